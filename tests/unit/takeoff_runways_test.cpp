// Every aircraft gets off the ground before the runway ends, from the start
// position of every airport of every flight world: the pure flight model
// rolls each plane at full throttle down the runway the world's airports are
// built with, at the flight's default game speed and at double speed, in calm
// air and with the strongest tail wind that calm weather brings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flight_test_plane.h"
#include "game/managers/world_maps.h"
#include "game/register_game.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/resource.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_file.h"
#include "test_support.h"

namespace {

using namespace orvanta;
using namespace flighttest;

orv::Value read_json(const std::string& content_path) {
    const auto file = orv::content().resolve(content_path);
    if (!file) return {};
    std::ifstream in(*file);
    std::stringstream ss;
    ss << in.rdbuf();
    return orv::Value::parse(ss.str(), nullptr, false);
}

// Where a take-off starts and how much runway lies ahead of it.
struct Runway {
    double ahead = 0;     // from the start position to the runway's end, World units
    double ground_y = 0;  // the start position's height above the airport node
};

// Reads the runway of an airport scene: the runway body's strip and the start
// position `INSTANCER` facing down it.
Runway runway_of(const std::string& airport_scene) {
    Runway r;
    std::unique_ptr<orv::Node> airport = orv::instantiate_scene(airport_scene);
    EXPECT_NE(airport, nullptr) << airport_scene;
    if (!airport) return r;
    auto* root = dynamic_cast<orv::Node3D*>(airport.get());
    auto* strip = root ? root->get_node_as<orv::CollisionShape3D>("Runway/Shape") : nullptr;
    auto* start = root ? root->get_node_as<orv::Node3D>("INSTANCER") : nullptr;
    EXPECT_NE(strip, nullptr);
    EXPECT_NE(start, nullptr);
    if (!strip || !start) return r;
    const orv::Transform3D st = strip->global_transform(), it = start->global_transform();
    const glm::vec3 axis = glm::normalize(st.basis[2]);
    const glm::vec3 facing = glm::normalize(it.basis[2]);
    const double half = strip->shape().size.z / 2;
    const double along = glm::dot(it.origin - st.origin, axis);
    const double sense = glm::dot(facing, axis) > 0 ? 1.0 : -1.0;
    r.ahead = half - sense * along;
    r.ground_y = it.origin.y;
    return r;
}

// One take-off roll: the throttle pushed to the stop, the nose raised to 8
// degrees once the plane has reached its stall speed (the ground handling
// keeps it on its wheels until then). Returns the distance rolled and flown
// until the plane has been a full second in the air, or a negative number
// when it never got there (or crashed) within two minutes.
double take_off_distance(const orv::Value& record, double ground_y, double game_speed, float tail_wind) {
    FlightState s = plane(record["plane"], record["engine"]);
    FlatGround ground;
    ground.height = static_cast<float>(ground_y);
    s.xform.origin.y = ground.height + ground.body_bottom;
    const glm::vec3 start = s.xform.origin;
    FlightEnv env = flight_scene_env();
    // Along the nose; the model only asks for a wind while its own is zero.
    env.set_wind = [tail_wind] { return glm::vec3(0.0f, 0.0f, tail_wind != 0.0f ? tail_wind : 1e-6f); };
    FlightInputs in;
    FlightEvents ev;
    TestPilot pilot;
    pilot.target_push = 1;
    const double dt = game_speed / 60.0;
    for (int i = 0; i < 60 * 120; ++i) {
        if (s.speedKPH >= s.stollSPD) pilot.target_pitch = -8;
        pilot.fly(s, in);
        fly_update(s, in, env, dt, ground, ev);
        if (!ev.crashes.empty() || s.destroyed) return -1;
        if (s.timer_onAir > 1.0)
            return glm::length(glm::vec2(s.xform.origin.x - start.x, s.xform.origin.z - start.z));
    }
    return -1;
}

const char* const kAircraft[] = {"CV240",   "AN-26", "EMB-120",  "Fokker70",   "Yak-40", "EMB-135", "TU-134",
                                 "SSJ-100", "A319",  "Bae-Hawk", "GlosterFk8", "AC500",  "A-26C",   "IL28"};

TEST(TakeOffRunways, EveryAircraftLiftsOffBeforeTheRunwayEndsFromEveryStart) {
    orv::register_engine_classes();
    register_game_classes();
    orvtest::use_real_content();
    orv::resources().clear();

    // The airports of every world: where each stands and which scene builds it.
    struct Start {
        std::string world, code, scene;
        double height = 0;
    };
    std::vector<Start> starts;
    for (const WorldMap& m : world_maps()) {
        const orv::Value world = read_json("Scenes/Worlds/" + m.scene + ".scene.json");
        ASSERT_TRUE(world.is_object() && world.contains("children")) << m.scene;
        const orv::Value& children = world["children"];
        for (const std::string& code : m.airports) {
            const orv::Value* node = nullptr;
            for (const orv::Value& c : children)
                if (c.value("name", std::string()) == code) node = &c;
            ASSERT_NE(node, nullptr) << m.scene << " has no airport " << code;
            const orv::Value pos = node->value("props", orv::Value::object()).value("position", orv::Value());
            ASSERT_TRUE(pos.is_array() && pos.size() == 3) << m.scene << " " << code;
            starts.push_back({m.scene, code, node->value("instance", std::string()), pos[1].get<double>()});
        }
    }
    ASSERT_GE(starts.size(), 30u);

    std::map<std::string, Runway> runways;
    for (const Start& st : starts) {
        ASSERT_FALSE(st.scene.empty()) << st.world << " " << st.code;
        if (!runways.count(st.scene)) runways[st.scene] = runway_of(st.scene);
        ASSERT_GT(runways[st.scene].ahead, 0) << st.scene;
    }

    // Game speeds: the option's default and the double-speed switch; tail
    // winds: none, and calm weather's strongest (5 units along the nose).
    const double speeds[] = {1.1, 2.0};
    const float winds[] = {0.0f, 5.0f};
    std::map<std::string, double> rolled;  // the same plane, height, speed and wind roll the same way
    for (const char* name : kAircraft) {
        const orv::Value record = read_json(std::string("Assets/Fabs/Airliners/") + name + "/data/data");
        ASSERT_TRUE(record.is_object()) << name;
        for (const Start& st : starts) {
            const Runway& rw = runways[st.scene];
            for (double speed : speeds)
                for (float wind : winds) {
                    SCOPED_TRACE(::testing::Message() << name << " from " << st.code << " in " << st.world
                                                      << " at x" << speed << ", tail wind " << wind);
                    std::ostringstream key;
                    key << name << '|' << st.height + rw.ground_y << '|' << speed << '|' << wind;
                    if (!rolled.count(key.str()))
                        rolled[key.str()] = take_off_distance(record, st.height + rw.ground_y, speed, wind);
                    const double d = rolled[key.str()];
                    EXPECT_GT(d, 0) << "never got off the ground";
                    EXPECT_LT(d, rw.ahead) << "still on the ground, or just off it, past the runway's end";
                }
        }
    }
}

// The test's own yardstick: the roll grows with the game speed (the distance
// per update grows with its square while the speed gained grows with it
// once), so a longer runway is needed at double speed; and a plane that
// cannot rotate never gets off within the test's time.
TEST(TakeOffRunways, TheRollLengthensWithTheGameSpeedAndATailWind) {
    orvtest::use_real_content();
    const orv::Value record = read_json("Assets/Fabs/Airliners/A319/data/data");
    ASSERT_TRUE(record.is_object());
    const double base = take_off_distance(record, 10.03, 1.1, 0.0f);
    ASSERT_GT(base, 0);
    EXPECT_NEAR(take_off_distance(record, 10.03, 2.0, 0.0f) / base, 2.0 / 1.1, 0.15);
    EXPECT_GT(take_off_distance(record, 10.03, 1.1, 5.0f), base);
    orv::Value weak = record;
    weak["engine"]["THRUSTMAX"] = 100;  // never reaches its stall speed
    EXPECT_LT(take_off_distance(weak, 10.03, 1.1, 0.0f), 0);
}

}  // namespace
