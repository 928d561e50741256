#pragma once
// The lookup of the game's global state from any node, for code that only
// needs to name GameManager.
namespace orv {
class Node;
}  // namespace orv

namespace orvanta {

class GameManager;

// The tree's GameManager global, or null outside a game tree.
GameManager* game_manager_of(const orv::Node* anywhere);

}  // namespace orvanta
