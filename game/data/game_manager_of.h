#pragma once
// The lookup of the game's global state from any node, for code that only
// needs to name GameManager.
#include "orv/handle.h"
#include "orv/node.h"
#include "orv/scene_tree.h"
#include "orv/tree_stamp.h"

namespace orvanta {

class GameManager;

namespace detail {

// Asked by many scripts every update: the global found in the last tree
// asked is kept while that tree's shape (its globals among it) stays the
// same and the global itself is alive there.
struct KeptGameManager {
    orv::TreeStamp found;
    orv::Handle<orv::Node> node;  // the global, as a node
    GameManager* gm = nullptr;
};
inline thread_local KeptGameManager kept_game_manager;

// The look-up itself, which also fills kept_game_manager.
GameManager* find_game_manager(const orv::SceneTree* tree);

}  // namespace detail

// The tree's GameManager global, or null outside a game tree.
inline GameManager* game_manager_of(const orv::Node* anywhere) {
    const orv::SceneTree* tree = anywhere ? anywhere->tree() : nullptr;
    if (!tree) return nullptr;
    const detail::KeptGameManager& kept = detail::kept_game_manager;
    if (kept.found.holds(tree, tree->structure_version()))
        if (const orv::Node* n = kept.node.get(); n && n->tree() == tree) return kept.gm;
    return detail::find_game_manager(tree);
}

}  // namespace orvanta
