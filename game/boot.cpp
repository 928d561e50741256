#include "game/boot.h"

#include <memory>

#include "game/data/game_manager.h"
#include "game/register_game.h"
#include "orv/scene_tree.h"

namespace orvanta {

void boot_game(orv::SceneTree& tree) {
    register_game_classes();
    // The global objects exist before any screen and until the program ends.
    // BgMusic and SteamSetup are plain nodes until their own systems land.
    tree.add_global(std::make_unique<GameManager>());
    tree.add_global(std::make_unique<orv::Node>("BgMusic"));
    tree.add_global(std::make_unique<orv::Node>("SteamSetup"));
}

}  // namespace orvanta
