// One frame of the game's own flight worlds: the flight scene of a map (its
// 3D view drawn at pixelation 0.7 of a 1920 x 1080 window), a plane parked at
// the first airport and the outside camera turning round it, as orvanta-dev
// --world shows it.
//
// Headless EGL needs no display; for the window figure run it under Xvfb:
// `Xvfb :7 -screen 0 1920x1080x24 & DISPLAY=:7 orv_world_bench`. ORV_BENCH_PIXELATION=1.0
// draws the 3D view at the full window size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "bench/game_frame.h"
#include "game/data/game_manager.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/managers/world_viewer.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"

namespace {

void run_world(benchmark::State& state, const char* world_name, orv::EngineConfig::Backend backend,
               bool bad_weather_rain = false) {
    auto engine = orvbench::start_game_engine(state, backend);
    if (!engine) return;
    // Pixelation 0.7 (the default) unless ORV_BENCH_PIXELATION asks for another (1.0: the full window).
    double pixelation = 0.7;
    if (const char* p = std::getenv("ORV_BENCH_PIXELATION")) pixelation = std::clamp(std::atof(p), 0.1, 1.0);
    if (auto* gm = dynamic_cast<orvanta::GameManager*>(engine->tree().global("GameManager"))) {
        if (!gm->has_career()) gm->load_game();
        gm->data["options"]["pixelation"] = pixelation;
    }
    if (!engine->tree().change_scene_now(std::string("Scenes/GamesScenes/") + world_name)) {
        state.SkipWithError("the world scene did not open");
        return;
    }
    auto* w = dynamic_cast<orvanta::world*>(engine->tree().current_scene()->find_node("World"));
    const orvanta::WorldMap* map = orvanta::find_world_map(world_name);
    if (!w || !map || !orvanta::park_plane(w, "A319", map->airports.front())) {
        state.SkipWithError("no World or no start position");
        return;
    }
    // Rain in bad weather at night is the heaviest sky: streaks, night lights, grey fog.
    w->apply_weather(bad_weather_rain ? 6 : 0, bad_weather_rain);
    w->canfind = true;
    if (bad_weather_rain) w->let_rain_fall();
    auto viewer = std::make_unique<orvanta::WorldOrbitViewer>();
    viewer->distance = 14;
    viewer->place(30);
    w->add_child(std::move(viewer));
    for (int i = 0; i < 5; ++i) engine->frame(1.0 / 60);  // uploads happen here, not in the timed loop
    for (auto _ : state) engine->frame(1.0 / 60);
    const auto& st = engine->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(st.draw_calls);
    state.counters["vertices_3d"] = static_cast<double>(st.vertices_3d);
}

void BM_GameWorldHeadless(benchmark::State& state, const char* world) {
    run_world(state, world, orv::EngineConfig::Backend::Headless);
}

void BM_GameWorldWindow(benchmark::State& state, const char* world) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_world(state, world, orv::EngineConfig::Backend::Sdl);
}

void BM_GameWorldWindowRain(benchmark::State& state, const char* world) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_world(state, world, orv::EngineConfig::Backend::Sdl, true);
}

// Every flight world, headless and in a window.
#define ORV_WORLD_BENCH(name)                                                                           \
    BENCHMARK_CAPTURE(BM_GameWorldHeadless, name, #name)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(BM_GameWorldWindow, name, #name)->Unit(benchmark::kMillisecond)->UseRealTime()
ORV_WORLD_BENCH(Scena_SEA);
ORV_WORLD_BENCH(Scena_SS);
ORV_WORLD_BENCH(Scena_BR);
ORV_WORLD_BENCH(ScenaTraining);
ORV_WORLD_BENCH(Scena);
ORV_WORLD_BENCH(Scena2);
ORV_WORLD_BENCH(Scena3);
BENCHMARK_CAPTURE(BM_GameWorldWindowRain, Scena_SEA, "Scena_SEA")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GameWorldWindowRain, Scena_BR, "Scena_BR")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameWorldWindowRain, Scena_SS, "Scena_SS")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
