// The player's flight model: one physics tick of the pure model (forces,
// input, ground and air handling, wind, HUD texts and warnings), in cruise
// with a pilot on the stick and in a take-off roll. A whole flight-scene tick
// adds the body's move and the scene's own work on top of this.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/data/game_manager.h"
#include "game/plane/model/flight_flat_ground.h"
#include "game/plane/model/flight_record.h"
#include "game/plane/model/flight_step.h"
#include "game/plane/parts/FS.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"

namespace {

using namespace orvanta;

orv::Value a319() {
    return {{"WEIGHT", 39500}, {"WINGAREA", 122.4}, {"WINGSPAN", 34.1},   {"ENGINESNUMBER", 2},
            {"SMAXLW", 820},   {"SMAXHI", 871},     {"CONERSPEED", 2600}, {"STOLLSPD", 220}};
}

RecordLookup lookup(orv::Value part) {
    return [part](std::string_view k) {
        auto it = part.find(std::string(k));
        return it == part.end() ? orv::Value() : *it;
    };
}

FlightState a319_state() {
    FlightState s;
    flight_setup_defaults(s);
    read_aircraft(s, lookup(a319()), lookup({{"THRUSTMAX", 9800}}));
    seed_flight_streams(s, 1);
    return s;
}

FlightEnv scene_env() {
    FlightEnv env;
    env.flight_scene = true;
    env.has_hud = true;
    env.RadioCompassMode = true;
    env.adf_tuned = true;
    env.adfPosition = {5000, -8000};
    env.set_wind = [] { return glm::vec3(3, 0, -2); };
    return env;
}

void BM_FlightTickCruise(benchmark::State& state) {
    FlightState s = a319_state();
    s.xform.origin = {0, 400, 0};
    s.speed = 700 / 0.036;
    s.push = 0.8;
    s.grounded = false;
    s.timer_onAir = 10;
    FlightEnv env = scene_env();
    FlightInputs in;
    FlightEvents ev;
    const FlatGround ground;
    long n = 0;
    for (auto _ : state) {
        // A gentle weave on the stick so every input branch runs.
        if ((n / 120) % 2) {
            in.hold(FlightAction::Right, 0.4f);
            in.release(FlightAction::Left);
        } else {
            in.hold(FlightAction::Left, 0.4f);
            in.release(FlightAction::Right);
        }
        fly_update(s, in, env, 1.0 / 60, ground, ev);
        benchmark::DoNotOptimize(s.xform.origin);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlightTickCruise);

void BM_FlightTickTakeOffRoll(benchmark::State& state) {
    FlightState start = a319_state();
    start.xform.origin = {0, 0.5f, 0};
    FlightState s = start;
    FlightEnv env = scene_env();
    env.contacts = {{1, "ground"}};
    FlightInputs in;
    in.hold(FlightAction::PushUp);
    FlightEvents ev;
    const FlatGround ground;
    for (auto _ : state) {
        fly_update(s, in, env, 1.0 / 60, ground, ev);
        if (s.speedKPH > 200) {
            state.PauseTiming();
            s = start;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(s.speed);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlightTickTakeOffRoll);

// The script on a real body in a headless tree: one tree tick with the
// plane rolling on terrain (the move, the ground ray and the physics step
// included), as a flight scene's tick has it without the scene's other nodes.
void BM_FlightTickBodyInTree(benchmark::State& state) {
    orv::register_engine_classes();
    orv::content().discover(orv::executable_path());
    orv::SceneTree tree;
    tree.input().load_map_file(orv::content().resolve("input_map.json", {}).value_or("input_map.json"));
    auto* gm = static_cast<GameManager*>(tree.add_global(std::make_unique<GameManager>()));
    gm->currentSCN = 2;
    gm->plane_selected = 8;
    auto scene = std::make_unique<orv::Node>("Scena");
    auto* world = scene->add<orv::Node3D>("World");
    orv::HeightmapData terrain;
    terrain.width = terrain.depth = 401;
    terrain.cell_size = 10;
    terrain.heights.assign(401 * 401, 0.0f);
    world->add<orv::StaticBody3D>("ground")->add<orv::CollisionShape3D>("Shape")->set_shape(
        orv::Shape3D::heightmap_from(terrain));
    world->add<orv::Node3D>("SeaLevel");
    auto plane = std::make_unique<FS>();
    plane->set_name("player");
    plane->set_property("seed", int64_t{3});
    auto* shape = plane->add<orv::CollisionShape3D>("Shape");
    shape->set_shape(orv::Shape3D::box({2, 1, 4}));
    plane->add<orv::Node3D>("CG")->add<orv::Camera3D>("Camera");
    plane->add<orv::Node3D>("GrdFollower");
    auto* ray = plane->add<orv::RayCast3D>("RayCast");
    ray->set_cast_to({0, -3, 0});
    ray->add<orv::Node3D>("RayRef")->set_position({0, -1, 0});
    plane->add<orv::Node3D>("PosGround")->set_position({0, -0.5f, 0});
    plane->set_position({0, 0.502f, -1500});
    auto* fs = static_cast<FS*>(world->add_child(std::move(plane)));
    tree.change_scene_to_now(std::move(scene));
    tree.input().action_press("push", 0.3f);  // a slow taxi that stays on the terrain
    for (auto _ : state) {
        tree.iteration(1.0 / 60);
        if (fs->position().z > 1500) {
            state.PauseTiming();
            fs->set_position({0, 0.502f, -1500});
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlightTickBodyInTree);

}  // namespace
