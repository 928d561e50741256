// Traffic cost: the flight scene of Scena_SEA in a route flight of the A319
// with the fullest sky a career can have (13 airliners in the fleet, so 12
// fly beside the flown one, and 7 planes of other airlines) against the same
// flight with an empty sky. Reports the physics tick alone (`physics_tick_us`:
// every node's physics update, the flight models and their moves, the
// collision world) and, drawn at 1920 x 1080 with the outside camera on the
// player's plane, the whole frame (`fps`); the traffic-view variants draw the
// full sky with the traffic camera on an AI plane.
//
// `per_ai_plane_us` (the full sky's case, when the empty sky's ran before it
// in the same process) is what each AI plane in the air adds to the physics
// tick: the difference of the two ticks over the planes flying.
//
// Target: each AI plane in the air under 5 us, the tick with traffic under 4x the tick without, and the
// window frame with traffic at 60 fps or more on Mesa llvmpipe. The window figures need a display: `Xvfb :7
// -screen 0 1920x1080x24 & DISPLAY=:7 orv_traffic_bench`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "game/boot.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/traffic/AIManager.h"
#include "game/plane/ai/FS_AI.h"
#include "game/screens/rules/menu_rules.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"

namespace {

using namespace orvanta;

constexpr const char* kMap = "Scena_SEA";
// The shop opens while the fleet holds at most kShopFleetLimit airliners, so
// a career can own one more.
constexpr size_t kLargestFleet = kShopFleetLimit + 1;

struct Sky {
    std::unique_ptr<orv::Engine> engine;
    AIManager* manager = nullptr;
    std::string error;
};

// Opens the route flight; with `traffic` the fleet is the largest and seven
// other airlines fly, without it the flown airliner is the whole fleet and no
// other airline flies.
Sky open_sky(orv::EngineConfig::Backend backend, bool render, bool traffic, bool traffic_view = false) {
    Sky sky;
    orv::set_log_quiet(true);
    orv::EngineConfig cfg;
    cfg.backend = backend;
    cfg.render = render;
    cfg.width = 1920;
    cfg.height = 1080;
    sky.engine = std::make_unique<orv::Engine>(cfg);
    if (!sky.engine->init(orv::executable_path()) || (render && !sky.engine->renderer3d())) {
        sky.error =
            backend == orv::EngineConfig::Backend::Sdl ? "no window (run under Xvfb)" : "no GL context";
        return sky;
    }
    orv::SceneTree& tree = sky.engine->tree();
    boot_game(tree);
    auto* gm = dynamic_cast<GameManager*>(tree.global("GameManager"));
    if (!gm) {
        sky.error = "no GameManager";
        return sky;
    }
    gm->rng.seed(20240302);
    gm->reset_data();
    gm->data["company_ID"] = 4;
    FlightLaunch launch;
    launch.map = kMap;
    launch.mode = "route";
    launch.plane = "A319";
    std::string why;
    if (!prepare_flight(*gm, launch, &why)) {
        sky.error = why;
        return sky;
    }
    // The airliners: A319, then the other non-private models in turn.
    const int models[] = {8, 0, 1, 2, 3, 4, 5, 6, 7};
    Fleet fleet(gm->data);
    std::vector<int> routes;
    for (size_t i = 0; i < gm->routes().size(); ++i)
        if (gm->routes()[i].MAP == kMap && i != 0) routes.push_back(static_cast<int>(i));
    const size_t airliners = traffic ? kLargestFleet : 1;
    gm->fleetList.clear();
    gm->fleetRoutes.clear();
    for (size_t i = 0; i < airliners; ++i) {
        FleetSlot s;
        s.id = models[i % std::size(models)];
        s.condition = {100.0, 100.0, 100.0};
        s.crew = {"0/1/2/3/4/5/60/70/80/0", "0/1/2/3/4/5/60/70/80/0", "0/1/2/3/4/5/60/70/80",
                  "0/1/2/3/4/5/60/70/80"};
        s.prefix = "PR-" + std::to_string(i);
        fleet.add(s);
        gm->fleetList.push_back(static_cast<int>(fleet.size()) - 1);
        gm->fleetRoutes.push_back(routes[i % routes.size()]);
    }
    gm->arrayIDX = gm->fleetList.front();
    gm->playerinFleet = 0;
    gm->route_selected = gm->fleetRoutes.front();
    if (!tree.change_scene_now(flight_scene_path(kMap))) {
        sky.error = "the flight scene did not open";
        return sky;
    }
    auto* scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
    sky.manager = scn ? dynamic_cast<AIManager*>(scn->world_node()->find_child("AIManager")) : nullptr;
    if (!sky.manager) {
        sky.error = "no traffic manager";
        return sky;
    }
    sky.manager->other_count = traffic ? 7 : 0;
    // The traffic joins after the scene's set-up; a few frames settle the uploads.
    for (int i = 0; i < 10; ++i) sky.engine->frame(1.0 / 60);
    if (traffic_view)
        scn->traffic_cycle();  // the traffic camera on the first AI plane
    else
        scn->camera_cycle();  // the outside camera on the player's plane
    for (int i = 0; i < 5; ++i) sky.engine->frame(1.0 / 60);
    return sky;
}

// The empty sky's physics tick, once that case has run in this process: the
// full sky's case reports what each AI plane adds to it.
double g_empty_tick_us = -1;

void run_tick(benchmark::State& state, bool traffic) {
    Sky sky = open_sky(orv::EngineConfig::Backend::Headless, false, traffic);
    if (!sky.error.empty()) {
        state.SkipWithError(sky.error.c_str());
        return;
    }
    orv::SceneTree& tree = sky.engine->tree();
    tree.set_pass_timing(true);
    const orv::FrameClock before = tree.clock();
    for (auto _ : state) tree.iteration(1.0 / 60);
    tree.set_pass_timing(false);
    const orv::FrameClock& c = tree.clock();
    const double ticks = static_cast<double>(c.physics_ticks - before.physics_ticks);
    double tick_us = -1;
    if (ticks > 0) {
        tick_us = (c.physics_seconds - before.physics_seconds) * 1e6 / ticks;
        state.counters["physics_tick_us"] = tick_us;
        state.counters["frame_us"] = (c.process_seconds - before.process_seconds) * 1e6 / ticks;
    }
    // The planes still flying at the end (not arrived, not on the ground).
    int flying = 0;
    for (const auto& h : sky.manager->aiPlanes)
        if (const FS_AI* p = h.get(); p && !p->stopped() && !p->flight().grounded) ++flying;
    state.counters["ai_planes"] = static_cast<double>(sky.manager->aiPlanes.size());
    state.counters["ai_flying"] = flying;
    if (!traffic) {
        g_empty_tick_us = tick_us;
    } else if (g_empty_tick_us >= 0 && tick_us >= 0 && flying > 0) {
        // Target: under 5 us for each AI plane in the air.
        state.counters["per_ai_plane_us"] = (tick_us - g_empty_tick_us) / flying;
    }
}

void run_frame(benchmark::State& state, orv::EngineConfig::Backend backend, bool traffic,
               bool traffic_view = false) {
    if (backend == orv::EngineConfig::Backend::Sdl && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    Sky sky = open_sky(backend, true, traffic, traffic_view);
    if (!sky.error.empty()) {
        state.SkipWithError(sky.error.c_str());
        return;
    }
    for (auto _ : state) sky.engine->frame(1.0 / 60);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(sky.engine->stats().draw_calls);
    state.counters["ai_planes"] = static_cast<double>(sky.manager->aiPlanes.size());
}

void BM_TickEmptySky(benchmark::State& s) { run_tick(s, false); }
void BM_TickFullSky(benchmark::State& s) { run_tick(s, true); }
void BM_FrameHeadlessEmptySky(benchmark::State& s) {
    run_frame(s, orv::EngineConfig::Backend::Headless, false);
}
void BM_FrameHeadlessFullSky(benchmark::State& s) {
    run_frame(s, orv::EngineConfig::Backend::Headless, true);
}
void BM_FrameWindowEmptySky(benchmark::State& s) { run_frame(s, orv::EngineConfig::Backend::Sdl, false); }
void BM_FrameWindowFullSky(benchmark::State& s) { run_frame(s, orv::EngineConfig::Backend::Sdl, true); }
void BM_FrameHeadlessTrafficView(benchmark::State& s) {
    run_frame(s, orv::EngineConfig::Backend::Headless, true, true);
}
void BM_FrameWindowTrafficView(benchmark::State& s) {
    run_frame(s, orv::EngineConfig::Backend::Sdl, true, true);
}

// ORV_BENCH_TICKS=N runs the tick cases for exactly N ticks (10 000 without
// it): for counting instructions per tick under a profiler, e.g.
//   valgrind --tool=callgrind --collect-atstart=no
//            --toggle-collect='orv::SceneTree::run_physics*' orv_traffic_bench
// where the difference of two runs with different N is N ticks' cost
// without the set-up.
void tick_count(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond);
    long ticks = 10000;
    if (const char* n = std::getenv("ORV_BENCH_TICKS")) {
        const long env = std::strtol(n, nullptr, 10);
        if (env > 0) ticks = env;
    }
    b->Iterations(ticks);
}

BENCHMARK(BM_TickEmptySky)->Apply(tick_count);
BENCHMARK(BM_TickFullSky)->Apply(tick_count);
BENCHMARK(BM_FrameHeadlessEmptySky)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_FrameHeadlessFullSky)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_FrameWindowEmptySky)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_FrameWindowFullSky)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_FrameHeadlessTrafficView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK(BM_FrameWindowTrafficView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
