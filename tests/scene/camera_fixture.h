#pragma once
// A small flight world in a headless tree for the camera rig and plane sound
// tests: the game's global state and input map, and under `World` the orbit
// rig (yaw pivot, pitch pivot `gear`, `Camera`), the fly-by camera and a
// plane `player` (the flight model, held still) with its body `CG` and
// cockpit camera `CG/Camera`.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/data/game_manager.h"
#include "game/gplay/cameras/CameraLook.h"
#include "game/gplay/cameras/PassByCam.h"
#include "game/gplay/cameras/orbit.h"
#include "game/plane/parts/FS.h"
#include "game/register_game.h"
#include "orv/audio/audio_server.h"
#include "orv/class_db.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace camtest {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDt = 1.0 / 60;

class FlightWorld : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        orv::register_engine_classes();
        orvanta::register_game_classes();
        orvtest::use_real_content();
        orv::resources().clear();
        orv::os().set_user_data_dir(user.str());
        orv::AudioServer::get().set_silent(true);
        orv::AudioServer::get().reset_buses();
        ASSERT_TRUE(tree.input().load_map_file(orvtest::source_content_dir() + "/input_map.json"));
        gm = static_cast<orvanta::GameManager*>(tree.add_global(std::make_unique<orvanta::GameManager>()));
        gm->mobile = false;
        gm->currentSCN = 2;
        gm->data = orv::Value::object();
        gm->data["options"] = {{"ctlr_sensitivity", 0.5}, {"dbmusic", -12}};

        auto scene = std::make_unique<orv::Node>("Scena");
        world = scene->add<orv::Node3D>("World");
        rig = world->add<orvanta::orbit>("orbit");
        gear = rig->add<orv::Node3D>("gear");
        outside = gear->add<orv::Camera3D>("Camera");
        outside->set_position({0, 0, 14});
        outside->fov = 40;
        flyby = world->add<orvanta::PassByCam>("PassByCam");
        flyby->set_position({0, 30, 0});
        plane = world->add<orvanta::FS>("player");
        plane->set_physics_process(false);  // the flight model is not under test: state is set by hand
        cg = plane->add<orv::Node3D>("CG");
        cockpit = cg->add<orvanta::CameraLook>("Camera");
        tree.change_scene_to_now(std::move(scene));
    }
    void TearDown() override {
        tree.input().release_all();
        orv::AudioServer::get().reset_buses();
        orv::AudioServer::get().set_silent(false);
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) tree.iteration(kDt);
    }
    void send(orv::InputEvent e) { tree.dispatch_input(e); }
    void mouse_button(bool pressed, int button = 1) {
        orv::InputEvent e;
        e.type = orv::InputEventType::MouseButton;
        e.button = button;
        e.pressed = pressed;
        send(e);
    }
    void wheel(bool up) {
        mouse_button(true, up ? 4 : 5);
        mouse_button(false, up ? 4 : 5);
    }
    void mouse_motion(glm::vec2 rel) {
        orv::InputEvent e;
        e.type = orv::InputEventType::MouseMotion;
        e.relative = rel;
        send(e);
    }
    // A plane of the traffic, beside the player's plane, with its pilot.
    orv::Node3D* add_ai_plane(const std::string& name, bool on_focus) {
        auto* p = world->add<orv::Node3D>(name);
        p->add_to_group("AIPlanes");
        p->add<orv::Node>("AIComander")->set_extra_property("onFocus", on_focus);
        return p;
    }
    static bool on_focus(const orv::Node3D* ai) {
        return ai->find_child("AIComander")->extra_properties().value("onFocus", false);
    }

    orvtest::TempDir user;
    orv::SceneTree tree;
    orvanta::GameManager* gm = nullptr;
    orv::Node3D* world = nullptr;
    orvanta::orbit* rig = nullptr;
    orv::Node3D* gear = nullptr;
    orv::Camera3D* outside = nullptr;
    orvanta::PassByCam* flyby = nullptr;
    orvanta::FS* plane = nullptr;
    orv::Node3D* cg = nullptr;
    orvanta::CameraLook* cockpit = nullptr;
};

}  // namespace camtest
