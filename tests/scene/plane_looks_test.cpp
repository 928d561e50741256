// How the player's plane looks and sounds in the real flight scene: a plane
// parked on the runway raises no smoke or dust after its first touch, the
// vapour of a hard pull streams from both wing tips, and each aircraft's
// engines sound like its own kind of engine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "flight_game_fixture.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/plane/parts/FS.h"
#include "orv/audio/audio_playback.h"
#include "orv/class_db.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

class PlaneLooks : public flighttest::FlightTest {
protected:
    // Opens Scena_SEA in free flight with `plane` parked at the start.
    FS* park(const std::string& plane) {
        Scn_Scene* s = fly("free", plane);
        return s ? dynamic_cast<FS*>(s->world_node()->find_child("player")) : nullptr;
    }
    orv::CPUParticles3D* particles(FS* plane, const std::string& path) const {
        return plane->get_node_as<orv::CPUParticles3D>(path);
    }
};

TEST_F(PlaneLooks, AParkedPlaneSmokesOnlyAsItSettlesAndThenStandsClear) {
    for (const char* name : {"A319", "AC500"}) {
        SCOPED_TRACE(name);
        FS* plane = park(name);
        ASSERT_NE(plane, nullptr);
        orv::CPUParticles3D* smoke = particles(plane, "FX/SmkFX/Fx");
        orv::CPUParticles3D* dust = particles(plane, "FX/SmkFX3/Fx");
        ASSERT_NE(smoke, nullptr);
        ASSERT_NE(dust, nullptr);
        int settling = 0, parked = 0, dusty = 0;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            ui.frames(1);
            (frame < 90 ? settling : parked) += smoke->emitting();
            dusty += dust->emitting();
        }
        EXPECT_GT(settling, 0) << "the first touch of the wheels smokes";
        EXPECT_EQ(parked, 0) << "a plane standing still raises no smoke";
        EXPECT_EQ(dusty, 0);
        EXPECT_LT(plane->speedKPH, 1.0);
        EXPECT_TRUE(plane->grounded || plane->timer_onAir < 0.1) << "it stood on the runway all the while";
    }
}

// The engine loops an aircraft needs, from the engines its model is built
// with: a propeller on piston engines, a propeller on turbines, or jets.
std::string engine_sounds_for(const std::filesystem::path& design_file) {
    std::ifstream in(design_file);
    std::stringstream ss;
    ss << in.rdbuf();
    const orv::Value design = orv::Value::parse(ss.str(), nullptr, false);
    std::string folder;
    if (!design.is_object() || !design.contains("engines")) return "?";
    for (const orv::Value& e : design["engines"]) {
        const std::string kind = e.value("kind", std::string());
        const std::string f = kind == "radial" || kind == "piston" ? "plane/piston/"
                              : kind == "turboprop"                ? "plane/turboprop/"
                                                                   : "plane/";
        if (!folder.empty() && folder != f) return "mixed";
        folder = f;
    }
    return "Assets/Sounds/" + folder;
}

TEST_F(PlaneLooks, EachAircraftSoundsLikeItsOwnKindOfEngine) {
    const std::filesystem::path dir = orvtest::source_content_dir() + "/Assets/Fabs/Airliners";
    std::set<std::string> kinds;
    int planes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string folder = engine_sounds_for(entry.path() / "model" / "design.json");
        kinds.insert(folder);
        for (const std::string& scene : {name, "AI_" + name}) {
            if (!std::filesystem::exists(entry.path() / (scene + ".scene.json"))) continue;
            SCOPED_TRACE(scene);
            std::unique_ptr<orv::Node> root =
                orv::instantiate_scene("Assets/Fabs/Airliners/" + name + "/" + scene);
            ASSERT_NE(root, nullptr);
            orv::Node* sounds = root->find_child("Sounds");
            ASSERT_NE(sounds, nullptr);
            int loops = 0;
            for (const auto& c : sounds->children())
                if (auto* p = dynamic_cast<orv::AudioPlayback*>(c.get());
                    p && p->stream_path().find("/engine_") != std::string::npos) {
                    const std::string loop = p->stream_path().substr(p->stream_path().rfind('/') + 1);
                    EXPECT_EQ(p->stream_path(), folder + loop) << c->name();
                    EXPECT_TRUE(p->has_stream()) << p->stream_path();
                    ++loops;
                }
            EXPECT_EQ(loops, scene == name ? 3 : 1) << "outside, cockpit and fly-by; the traffic twin one";
        }
        ++planes;
    }
    EXPECT_EQ(planes, 14);
    EXPECT_EQ(kinds, (std::set<std::string>{"Assets/Sounds/plane/", "Assets/Sounds/plane/piston/",
                                            "Assets/Sounds/plane/turboprop/"}));
}

// The rain cones are the rain streaking at a camera: the plane's in front of
// its cockpit, the fly-by camera's in front of that camera. Each is drawn
// only by its own camera; seen from outside, a cone of streaks round the nose
// would read as a white cloud stuck to the plane.
TEST_F(PlaneLooks, EachRainConeIsSeenOnlyByItsOwnCamera) {
    std::unique_ptr<orv::Node> world = orv::instantiate_scene("Scenes/Worlds/WorldBase");
    ASSERT_NE(world, nullptr);
    auto* orbit = world->get_node_as<orv::Camera3D>("orbit/gear/Camera");
    auto* flyby = world->get_node_as<orv::Camera3D>("PassByCam");
    auto* flyby_rain = world->get_node_as<orv::VisualInstance3D>("PassByCam/rainCone");
    ASSERT_NE(orbit, nullptr);
    ASSERT_NE(flyby, nullptr);
    ASSERT_NE(flyby_rain, nullptr);
    const auto sees = [](const orv::Camera3D* cam, const orv::VisualInstance3D* v) {
        return (cam->cull_mask & v->layers()) != 0;
    };
    EXPECT_TRUE(sees(flyby, flyby_rain));
    EXPECT_FALSE(sees(orbit, flyby_rain));
    int planes = 0;
    const std::filesystem::path dir = orvtest::source_content_dir() + "/Assets/Fabs/Airliners";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::unique_ptr<orv::Node> plane =
            orv::instantiate_scene("Assets/Fabs/Airliners/" + name + "/" + name);
        ASSERT_NE(plane, nullptr);
        auto* cockpit = plane->get_node_as<orv::Camera3D>("CG/Camera");
        auto* rain = plane->get_node_as<orv::VisualInstance3D>("rainCone");
        auto* body = plane->get_node_as<orv::VisualInstance3D>("CG/body/Model");
        ASSERT_NE(cockpit, nullptr);
        ASSERT_NE(rain, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(sees(cockpit, rain));
        EXPECT_FALSE(sees(orbit, rain));
        EXPECT_FALSE(sees(flyby, rain));
        EXPECT_FALSE(sees(cockpit, flyby_rain));
        for (const orv::Camera3D* cam : {cockpit, orbit, flyby})
            EXPECT_TRUE(sees(cam, body)) << "every camera shows the plane";
        // The cockpit's inside (panel, gauges, yoke, throttle, monitors, the
        // crew figure) is behind painted glass: only the cockpit camera
        // draws it, so the outside views spend no draw calls on it.
        int inside = 0;
        std::function<void(orv::Node*)> walk = [&](orv::Node* n) {
            if (auto* v = dynamic_cast<orv::VisualInstance3D*>(n)) {
                SCOPED_TRACE(n->name());
                EXPECT_TRUE(sees(cockpit, v));
                EXPECT_FALSE(sees(orbit, v));
                EXPECT_FALSE(sees(flyby, v));
                ++inside;
            }
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(plane->get_node("CG/cockpit"));
        walk(plane->get_node("CG/pilots"));
        EXPECT_GE(inside, 20);
        ++planes;
    }
    EXPECT_EQ(planes, 14);
}

}  // namespace
