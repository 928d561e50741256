#pragma once
// What every program of the game does before its first screen: register the
// script classes and create the three global objects under the root.
#include <string>

#include "game/data/scene_paths.h"

namespace orv {
class SceneTree;
}

namespace orvanta {

// The first screen is scenes::start_scene() (the phones have their own).

// Registers the game's classes and adds GameManager, BgMusic and SteamSetup
// (root children 0, 1 and 2) to the tree.
void boot_game(orv::SceneTree& tree);

}  // namespace orvanta
