#pragma once
// Helpers shared by the text panels: the screen a node belongs to, the game's
// random source, the key click and playing a sound on a screen's player.
#include <string>

#include "game/text/rules/type_clock.h"
#include "orv/node.h"

namespace orvanta {

// The screen a node is part of: its ancestor that sits directly under the
// tree's root (the current screen, or a global object). Outside a tree, the
// top of its branch.
orv::Node* screen_root_of(const orv::Node* node);

// Uniform reals from the game's random service (GameManager's), or from a
// fixed-seed stream of its own when no GameManager is in the tree.
TypeRandom game_random(const orv::Node* anywhere);

// Plays `stream` (a content path) on a sound player node, giving the player the
// stream first when it has none or another one. False, silently, when
// `player` is null or not a sound player.
bool play_on(orv::Node* player, const std::string& stream);
// Plays the player's own stream (the layout gives it), or `fallback` when it has none.
bool play_own_or(orv::Node* player, const std::string& fallback);

// The key click for r in [0, 100): at most 50 the first, at most 70 the
// second, above that the third (50 %, 20 % and 30 %).
const char* key_click_for(double r);
// keySound: one of the three key clicks on the screen's `AudioKeyboard`.
// Returns the sound played, or nullptr when the screen has no such player.
const char* keySound(orv::Node* screen, const TypeRandom& random);

}  // namespace orvanta
