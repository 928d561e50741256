#include "game/boot.h"

#include <memory>

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/managers/playList.h"
#include "game/register_game.h"
#include "game/steam/SteamSetup.h"
#include "game/steam/SteamSetupMOBILE.h"
#include "orv/audio/audio_server.h"
#include "orv/os.h"
#include "orv/scene_tree.h"

namespace orvanta {

void boot_game(orv::SceneTree& tree) {
    register_game_classes();
    // The global objects exist before any screen and until the program ends.
    tree.add_global(std::make_unique<GameManager>());
    // The "Music" bus starts silent, as part of GameManager's start-up; the
    // main menu later sets the saved level.
    orv::AudioServer::get().set_bus_volume_db("Music", orv::kSilentDb);
    tree.add_global(std::make_unique<playList>());
    if (orv::os().is_phone())
        tree.add_global(std::make_unique<SteamSetupMOBILE>());
    else
        tree.add_global(std::make_unique<SteamSetup>());
    // A screen that cannot be opened (a missing or broken scene file) leads
    // back to the main menu instead of leaving the player on the old screen,
    // which for the loading screen would be a loading text for ever.
    tree.set_fallback_scene(scenes::kMainMenu);
}

}  // namespace orvanta
