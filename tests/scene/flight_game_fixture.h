#pragma once
// The game booted for scene tests with the content roots already set: a
// fresh user folder, the real translations (English) and input map, the GUI
// attached, the three globals, GameManager's random stream seeded, and the
// save loaded (or a career started).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/gui.h"
#include "test_support.h"
#include "ui_driver.h"

namespace flighttest {

// The game shuffles its chance table at boot from the clock; a test's
// weather and draws come from its seed alone.
inline void seed_chances(orvanta::GameManager& gm, uint64_t seed) {
    gm.rng.seed(seed);
    for (size_t i = 0; i < gm.array100.size(); ++i) gm.array100[i] = static_cast<int>(i);
    gm.rng.shuffle(gm.array100);
}

// Null (with a test failure) when the game could not be booted.
// `before_load` runs just before the save is loaded (a test's clock, say).
// `profile` is the device the game boots on (the desktop unless a test
// plays on a phone; such a test puts the desktop back when it ends).
inline orvanta::GameManager* boot_game_for_flights(
    orv::SceneTree& tree, orv::Gui& gui, const orvtest::TempDir& user, uint64_t seed = 20240302,
    const std::function<void(orvanta::GameManager&)>& before_load = {},
    const orv::PlatformProfile& profile = {}) {
    orv::resources().clear();
    orv::os().set_profile(profile);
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
    seed_chances(*gm, seed);
    gm->load_game();
    return gm;
}

// A test on the booted game that opens flight scenes the way the flight
// selection leaves them. Tests that need more set-up call this SetUp first.
class FlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        boot();
    }
    // Boots the game on the content roots already set.
    void boot() {
        gm = boot_game_for_flights(tree, gui, user);
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->has_career());
    }

    // Sets the flight up as prepared by the flight selection and opens its
    // scene; null (with a test failure) when it did not open.
    orvanta::Scn_Scene* open(const orvanta::FlightLaunch& launch) {
        std::string error;
        EXPECT_TRUE(orvanta::prepare_flight(*gm, launch, &error)) << error;
        if (!tree.change_scene_now(orvanta::flight_scene_path(launch.map))) return nullptr;
        scn = dynamic_cast<orvanta::Scn_Scene*>(tree.current_scene());
        return scn;
    }
    // A flight of that mode in that aircraft on that map.
    orvanta::Scn_Scene* fly(const std::string& mode = "free", const std::string& plane = "A319",
                            const std::string& map = "Scena_SEA") {
        orvanta::FlightLaunch launch;
        launch.map = map;
        launch.mode = mode;
        launch.plane = plane;
        return open(launch);
    }
    orv::Node* hud(const std::string& name) const { return scn->find_child("HUD")->find_node(name); }

    orvtest::TempDir user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
    orvanta::GameManager* gm = nullptr;
    orvanta::Scn_Scene* scn = nullptr;
};

}  // namespace flighttest
