#pragma once
// The game booted for scene tests with the content roots already set: a
// fresh user folder, the real translations (English) and input map, the GUI
// attached, the three globals, GameManager's random stream seeded, and the
// save loaded (or a career started).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/gui.h"
#include "test_support.h"

#include "game/boot.h"
#include "game/data/game_manager.h"

namespace flighttest {

// Null (with a test failure) when the game could not be booted.
// `before_load` runs just before the save is loaded (a test's clock, say).
inline orvanta::GameManager* boot_game_for_flights(orv::SceneTree& tree, orv::Gui& gui, const orvtest::TempDir& user,
                                                   uint64_t seed = 20240302,
                                                   const std::function<void(orvanta::GameManager&)>& before_load = {}) {
    orv::resources().clear();
    orv::os().set_profile({});
    orv::os().set_user_data_dir(user.str());
    auto& tr = orv::TranslationServer::get();
    tr.load_csv_file(*orv::content().resolve("Translations/translations.csv"));
    tr.set_locale("en");
    if (!tree.input().load_map_file(*orv::content().resolve("input_map.json"))) {
        ADD_FAILURE() << "the input map did not load";
        return nullptr;
    }
    gui.attach();
    tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
    orvanta::boot_game(tree);
    auto* gm = dynamic_cast<orvanta::GameManager*>(tree.global("GameManager"));
    if (!gm) {
        ADD_FAILURE() << "no GameManager";
        return nullptr;
    }
    if (before_load) before_load(*gm);
    gm->rng.seed(seed);
    gm->load_game();
    return gm;
}

}  // namespace flighttest
