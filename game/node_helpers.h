#pragma once
// The small node chores every script of the game repeats: showing and hiding
// a node whatever its kind, fading it, putting a text on it, holding it by a
// handle that tolerates a missing node, and finding the game's global state.
#include <cstdint>
#include <string>

#include "game/data/game_manager_of.h"
#include "orv/handle.h"
#include "orv/node.h"

namespace orvanta {

class GameManager;

// Shows or hides a 2D item, a canvas layer or a 3D node; other nodes and
// null are left alone.
void set_shown(orv::Node* n, bool on);
inline void show(orv::Node* n) { set_shown(n, true); }
inline void hide(orv::Node* n) { set_shown(n, false); }
// True when `n` is a shown 2D item, canvas layer or 3D node.
bool is_shown(const orv::Node* n);
// Sets the alpha of a canvas item's modulate (1 opaque, 0 transparent).
void set_alpha(orv::Node* n, float alpha);
// Puts `text` on a label or a button, else on a "text" property the node's
// class knows. Null is left alone.
void set_text(orv::Node* n, const std::string& text);

// A handle to `n` as a T: empty for null and for a node of another class.
template <class T>
orv::Handle<T> handle_to(orv::Node* n) {
    return n ? n->handle_as<T>() : orv::Handle<T>();
}

// Where a script last looked its parts up by name: the tree it was in and
// that tree's structure version, which moves whenever a node joins, leaves
// or is renamed. Scripts that reach their parts every tick look them up
// again only when `renew` says so.
class PartsStamp {
public:
    // True when the parts must be looked up again: never looked up, in
    // another tree, or the tree's structure changed since. The stamp then
    // takes `n`'s tree as it is now. Always true outside a tree.
    bool renew(const orv::Node& n);

private:
    const orv::SceneTree* tree_ = nullptr;
    uint64_t version_ = 0;
    bool valid_ = false;
};

// The tree's GameManager global, or null outside a game tree.
inline GameManager* gm(const orv::Node* anywhere) { return game_manager_of(anywhere); }

}  // namespace orvanta
