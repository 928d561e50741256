// One physics tick of a flight scene with the player's plane, headless and
// without drawing: the real Scena_SEA world (terrain, airports, towns, trees,
// beacons) with the game's A319 and its flight model, parked at the first
// airport's start position, rolling down the runway at take-off speed, and
// flying at 3000 ft, and a whole 30-minute flight made of the three. The
// counters split each tick into the physics tick (`physics_tick_us`: every
// node's physics update, the flight model, the collision world's step) and
// the frame update after it (`frame_us`), and give what the collision world
// (Bullet and the node syncs around it) costs of the physics tick;
// `level_follow` is the share of the plane's moves that followed level slabs
// (or met nothing) instead of sweeping its shapes.
//
// kScenePath is the scene opened; when that scene places the plane itself
// (World/player exists once it is set up), the bench flies that plane instead
// of placing its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/managers/world_maps.h"
#include "game/managers/world_viewer.h"
#include "game/plane/parts/FS.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/physics/physics_world.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"

namespace {

using namespace orvanta;

// The scene the bench opens: the full flight scene, which places the plane
// itself ("Scenes/Worlds/Scena_SEA" is the world alone; the bench then places
// its own plane).
constexpr const char* kScenePath = "Scenes/GamesScenes/Scena_SEA";
constexpr const char* kMap = "Scena_SEA";
constexpr const char* kPlane = "A319";
constexpr double kDt = 1.0 / 60;
constexpr double kFeetPerUnit = 3.28 / 2 * 15;

// The aircraft scene with the flight model on its root (added here while the
// scene file does not name it yet), seeded so every run flies the same.
std::unique_ptr<orv::Node> load_plane() {
    const std::string rel = std::string("Assets/Fabs/Airliners/") + kPlane + "/" + kPlane;
    const auto full = orv::content().resolve(rel, orv::PackedScene::extensions());
    if (!full) return nullptr;
    std::ifstream file(*full);
    std::stringstream text;
    text << file.rdbuf();
    orv::Value data = orv::Value::parse(text.str(), nullptr, false);
    if (data.is_discarded()) return nullptr;
    if (!data.contains("script")) data["script"] = "FS";
    data["props"]["seed"] = 7;
    auto packed = orv::PackedScene::from_text(data.dump(), "A319 with its flight model");
    return packed ? packed->instantiate() : nullptr;
}

struct FlightSceneRig {
    orv::SceneTree tree;
    GameManager* gm = nullptr;
    orv::Node* world = nullptr;
    FS* fs = nullptr;
    orv::Transform3D parked;   // the start position, relative to World
    FlightState parked_state;  // the flight state there
    std::string error;

    FlightSceneRig() {
        orv::set_log_quiet(true);
        orv::register_engine_classes();
        orv::content().discover(orv::executable_path());
        orv::resources().clear();
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        boot_game(tree);
        tree.input().load_map_file(orv::content().resolve("input_map.json", {}).value_or("input_map.json"));
        gm = dynamic_cast<GameManager*>(tree.global("GameManager"));
        if (!gm) {
            error = "no GameManager";
            return;
        }
        gm->rng.seed(20240302);
        gm->currentSCN = 2;
        // Free flight in the A319, as the flight selection leaves it.
        FlightLaunch launch;
        launch.map = kMap;
        launch.mode = "free";
        launch.plane = kPlane;
        std::string why;
        if (!prepare_flight(*gm, launch, &why)) {
            error = "prepare_flight: " + why;
            return;
        }
        if (!tree.change_scene_now(kScenePath)) {
            error = std::string("the scene ") + kScenePath + " did not open";
            return;
        }
        orv::Node* scene = tree.current_scene();
        world = scene->name() == "World" ? scene : scene->find_node("World");
        if (!world) {
            error = "the scene has no World";
            return;
        }
        // A few ticks so the scene's own set-up and the plane's first-update
        // work (wind, contacts) are behind us; a flight scene has placed its
        // plane by then.
        for (int i = 0; i < 10; ++i) tree.iteration(kDt);
        fs = dynamic_cast<FS*>(world->find_child("player"));
        if (!fs) {
            if (!place_plane()) return;
            for (int i = 0; i < 10; ++i) tree.iteration(kDt);
        }
        parked = fs->transform();
        parked_state = *fs;
    }

    // As the flight scene places the plane: at <first airport>/INSTANCER,
    // scaled by 0.15 x its escala.
    bool place_plane() {
        const WorldMap* map = find_world_map(kMap);
        auto* instancer =
            map ? world->get_node_as<orv::Node3D>(map->airports.front() + "/INSTANCER") : nullptr;
        if (!instancer) {
            error = "no INSTANCER at the first airport";
            return false;
        }
        std::unique_ptr<orv::Node> plane = load_plane();
        auto* f = dynamic_cast<FS*>(plane.get());
        if (!f) {
            error = "the aircraft scene did not load with its flight model";
            return false;
        }
        f->set_name("player");
        const float scale = static_cast<float>(kFlightPlaneScale * f->escala);
        fs = static_cast<FS*>(world->add_child(std::move(plane)));
        orv::Transform3D t = instancer->global_transform();
        t.basis = orv::orthonormalized(t.basis) * scale;
        fs->set_global_transform(t);
        return true;
    }

    void release_all() {
        for (int i = 0; i < kFlightActionCount; ++i)
            tree.input().action_release(flight_action_name(static_cast<FlightAction>(i)));
    }
};

// The collision world's cost per tick, from its own timing counters.
void report_physics(benchmark::State& state, orv::PhysicsWorld* pw, const orv::PhysicsWorld::Timing& before) {
    if (!pw) return;
    const orv::PhysicsWorld::Timing& t = pw->timing();
    const double ticks = static_cast<double>(state.iterations());
    const double us = (t.seconds - before.seconds) * 1e6 / ticks;
    state.counters["collision_us"] = us;
    state.counters["queries"] = static_cast<double>(t.queries - before.queries) / ticks;
    state.counters["objects"] = static_cast<double>(pw->objects().size());
}

// A phase: `prepare` sets the plane up from its parked state; every `period`
// ticks (timing paused) the plane goes back to that state, so the phase is
// flown the same way for as long as the bench runs.
FlightSceneRig* shared_rig() {
    // One world for every phase (loading it takes seconds), kept to the end of
    // the program on purpose: the engine's own statics go before it would.
    static FlightSceneRig* rig = new FlightSceneRig();
    return rig;
}

template <class Prepare>
void run_phase(benchmark::State& state, Prepare prepare, int period) {
    FlightSceneRig* rig = shared_rig();
    if (!rig->error.empty()) {
        state.SkipWithError(rig->error.c_str());
        return;
    }
    FS* fs = rig->fs;
    rig->release_all();
    static_cast<FlightState&>(*fs) = rig->parked_state;
    fs->set_transform(rig->parked);
    prepare(*rig);
    // The plane keeps what its last move touched outside the flight state:
    // the first ticks after a jump from the parked start still read the
    // runway's contacts (a plane put at 3000 ft then holds there as parked).
    // A few ticks of the phase, then the phase's start again, so a run of N
    // ticks flies the phase from its first tick on, as every later run does.
    for (int i = 0; i < 3; ++i) rig->tree.iteration(kDt);
    static_cast<FlightState&>(*fs) = rig->parked_state;
    fs->set_transform(rig->parked);
    prepare(*rig);
    const FlightState start = *fs;
    const orv::Transform3D start_xform = fs->transform();
    for (int i = 0; i < 3; ++i) rig->tree.iteration(kDt);

    orv::PhysicsWorld* pw = orv::PhysicsWorld::of_tree(&rig->tree);
    if (pw) pw->set_timing(true);
    const orv::PhysicsWorld::Timing before = pw ? pw->timing() : orv::PhysicsWorld::Timing{};
    rig->tree.set_pass_timing(true);
    const orv::FrameClock clock_before = rig->tree.clock();
    const uint64_t level_before = fs->level_ground_moves(), swept_before = fs->swept_moves();
    int n = 0;
    double grounded = 0;
    for (auto _ : state) {
        rig->tree.iteration(kDt);
        grounded += fs->grounded ? 1 : 0;
        if (++n == period) {
            state.PauseTiming();
            if (pw) pw->set_timing(false);
            rig->tree.set_pass_timing(false);
            n = 0;
            static_cast<FlightState&>(*fs) = start;
            fs->set_transform(start_xform);
            if (pw) pw->set_timing(true);
            rig->tree.set_pass_timing(true);
            state.ResumeTiming();
        }
    }
    rig->tree.set_pass_timing(false);
    // The physics tick alone (every node's physics update, the plane's flight
    // model and moves, the collision world's step) and the frame update that
    // follows it in the game (HUD, cameras, sounds, animations).
    const orv::FrameClock& clock = rig->tree.clock();
    const double ticks = static_cast<double>(clock.physics_ticks - clock_before.physics_ticks);
    if (ticks > 0) {
        state.counters["physics_tick_us"] =
            (clock.physics_seconds - clock_before.physics_seconds) * 1e6 / ticks;
        state.counters["frame_us"] = (clock.process_seconds - clock_before.process_seconds) * 1e6 / ticks;
    }
    report_physics(state, pw, before);
    if (pw) pw->set_timing(false);
    state.counters["grounded"] = grounded / static_cast<double>(state.iterations());
    // The share of the plane's moves that followed level slabs without sweeping.
    const double level = static_cast<double>(fs->level_ground_moves() - level_before);
    const double swept = static_cast<double>(fs->swept_moves() - swept_before);
    if (level + swept > 0) state.counters["level_follow"] = level / (level + swept);
    state.counters["alt_ft"] = fs->alt;
    state.counters["kph"] = fs->speedKPH;
}

void prepare_parked(FlightSceneRig&) {}

// Full throttle down the runway, held just below the lift-off speed.
void prepare_rolling(FlightSceneRig& r) {
    r.fs->speed = 0.95 * r.fs->stollSPD / 0.036;
    r.fs->push = 1.0;
    r.fs->grounded = true;
}
constexpr int kRollingPeriod = 120;

// 3000 ft above the sea, in level cruise with the stick centred.
void prepare_flying(FlightSceneRig& r) {
    FS* fs = r.fs;
    orv::Transform3D t = fs->transform();
    t.origin.y = static_cast<float>(3000.0 / kFeetPerUnit);
    fs->set_transform(t);
    fs->speed = 450 / 0.036;
    fs->push = 0.7;
    fs->grounded = false;
    fs->timer_onAir = 10;
}
constexpr int kFlyingPeriod = 600;

void BM_FlightSceneTick_Parked(benchmark::State& state) { run_phase(state, prepare_parked, 1 << 30); }
void BM_FlightSceneTick_Rolling(benchmark::State& state) {
    run_phase(state, prepare_rolling, kRollingPeriod);
}
void BM_FlightSceneTick_Flying(benchmark::State& state) { run_phase(state, prepare_flying, kFlyingPeriod); }

// A 30-minute flight headless, 108 000 ticks: a minute parked, a minute on
// the runway, 28 minutes in the air. Reports the wall time of its physics
// ticks and of the whole run with the frame updates.
void BM_FlightThirtyMinutes(benchmark::State& state) {
    FlightSceneRig* rig = shared_rig();
    if (!rig->error.empty()) {
        state.SkipWithError(rig->error.c_str());
        return;
    }
    struct Segment {
        void (*prepare)(FlightSceneRig&);
        int ticks;
        int period;
    };
    constexpr int kMinute = 60 * 60;
    const Segment flight[] = {{prepare_parked, kMinute, 1 << 30},
                              {prepare_rolling, kMinute, kRollingPeriod},
                              {prepare_flying, 28 * kMinute, kFlyingPeriod}};
    FS* fs = rig->fs;
    for (auto _ : state) {
        double physics = 0, wall = 0;
        long ticks = 0;
        for (const Segment& seg : flight) {
            rig->release_all();
            static_cast<FlightState&>(*fs) = rig->parked_state;
            fs->set_transform(rig->parked);
            seg.prepare(*rig);
            const FlightState start = *fs;
            const orv::Transform3D start_xform = fs->transform();
            for (int i = 0; i < seg.ticks; ++i) {
                if (i > 0 && i % seg.period == 0) {
                    static_cast<FlightState&>(*fs) = start;
                    fs->set_transform(start_xform);
                }
                rig->tree.set_pass_timing(true);
                const double before = rig->tree.clock().physics_seconds;
                const auto t0 = std::chrono::steady_clock::now();
                rig->tree.iteration(kDt);
                wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                physics += rig->tree.clock().physics_seconds - before;
                rig->tree.set_pass_timing(false);
                ++ticks;
            }
        }
        state.counters["physics_s"] = physics;
        state.counters["with_frames_s"] = wall;
        state.counters["physics_tick_us"] = physics * 1e6 / static_cast<double>(ticks);
    }
}

// ORV_BENCH_TICKS=N flies each phase for exactly N ticks (after its 3 set-up
// ticks): for counting instructions per tick under a profiler, e.g.
//   valgrind --tool=callgrind --collect-atstart=no
//            --toggle-collect='orv::SceneTree::iteration*' orv_flight_bench
// where the count over N + 3 ticks is one phase's cost per tick.
void ticks_from_env(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("ORV_BENCH_TICKS")) {
        const long ticks = std::strtol(n, nullptr, 10);
        if (ticks > 0) b->Iterations(ticks);
    }
}

BENCHMARK(BM_FlightSceneTick_Parked)->Apply(ticks_from_env);
BENCHMARK(BM_FlightSceneTick_Rolling)->Apply(ticks_from_env);
BENCHMARK(BM_FlightSceneTick_Flying)->Apply(ticks_from_env);
BENCHMARK(BM_FlightThirtyMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
