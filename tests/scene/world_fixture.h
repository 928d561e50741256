#pragma once
// The headless tree in which the flight world tests run: the real scenes and
// generated assets, the three global objects, and helpers to open a flight
// world and find its nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace worldtest {

// Compass heading of a horizontal direction: 0 towards -z, 90 towards +x.
inline double heading_of(glm::vec3 dir) {
    double h = std::atan2(dir.x, -dir.z) * 180.0 / M_PI;
    return h < 0 ? h + 360 : h;
}

// Smallest difference between two headings, in degrees.
inline double heading_gap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

class WorldTree : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        orv::resources().clear();
        orv::os().set_profile({});
        orv::os().set_user_data_dir(user.str());
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        orvanta::boot_game(tree);
        gm = dynamic_cast<orvanta::GameManager*>(tree.global("GameManager"));
        ASSERT_NE(gm, nullptr);
        gm->rng.seed(20240302);
    }

    // Opens the flight scene of a world; null when it does not load.
    orvanta::world* open(const std::string& scene) {
        if (!tree.change_scene_now("Scenes/GamesScenes/" + scene)) return nullptr;
        // The flight scene places the plane and would shift the world back to
        // the origin around it; these tests look at the world where it lies.
        orvanta::show_world_alone(tree.current_scene());
        return dynamic_cast<orvanta::world*>(
            tree.current_scene()->get_node("ViewportContainer/Viewport/World"));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(1.0 / 60);
    }

    orvtest::TempDir user;
    orv::SceneTree tree;
    orvanta::GameManager* gm = nullptr;
};

}  // namespace worldtest
