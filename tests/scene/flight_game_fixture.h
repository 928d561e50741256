#pragma once
// The game booted for flight scene tests: a fresh user folder with a saved
// career, the real translations (English) and input map, the GUI attached,
// the three globals, and GameManager's random stream seeded.
#include <gtest/gtest.h>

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
inline orvanta::GameManager* boot_game_for_flights(orv::SceneTree& tree, orv::Gui& gui, const orvtest::TempDir& user) {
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
    gm->rng.seed(20240302);
    gm->load_game();
    return gm;
}

}  // namespace flighttest
