// One frame of the game's own flight worlds: the flight scene of a map (its
// 3D view drawn at pixelation 0.7 of a 1920 x 1080 window), a plane parked at
// the first airport and the outside camera turning round it, as orvanta-dev
// --world shows it.
//
// Headless EGL needs no display; for the window figure run it under Xvfb:
// `Xvfb :7 -screen 0 1920x1080x24 & DISPLAY=:7 orv_world_bench`.
//
// To see what a part of the world costs, ORV_BENCH_HIDE=Towns,source/Trees
// hides those nodes (paths under the world's World node) before timing.
// ORV_BENCH_ONLY=Terrain,Sea hides every other 3D node under World (those
// that hold a camera stay), to see what one part costs alone.
// ORV_BENCH_HIDE_UI=HUD,CanvasTop hides those nodes of the flight scene
// (its layers and controls; ViewportContainer is the whole 3D view and its
// enlarged picture), to split the frame into the 3D view and the HUD.
// BM_EmptyWindow is the frame of a window with nothing in it: what the GL
// driver's clear and the window's present cost alone at 1920 x 1080.
// ORV_BENCH_SHOT=folder writes each world's last timed frame there as
// <world>_<headless|window|full|rain>.png, to compare pictures before and
// after a change of the drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_frame.h"
#include "game/fx/ViewportPixelation.h"
#include "game/fx/pixelation.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/managers/world_viewer.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/control.h"

namespace {

std::vector<std::string> split_list(const std::string& list) {
    std::vector<std::string> out;
    for (size_t at = 0; at <= list.size();) {
        const size_t end = std::min(list.find(',', at), list.size());
        if (end > at) out.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void run_world(benchmark::State& state, const char* world_name, orv::EngineConfig::Backend backend,
               double pixelation = 0.7, bool bad_weather_rain = false) {
    auto engine = orvbench::start_game_engine(state, backend);
    if (!engine) return;
    orvanta::ViewportPixelation* view = nullptr;
    orvanta::world* w = orvbench::open_parked_world(*engine, state, world_name, pixelation, &view);
    if (!w) return;
    // A clear day, or for the rain figure the rainy bad-weather night.
    w->apply_weather(bad_weather_rain ? 6 : 0, bad_weather_rain);
    w->canfind = true;
    if (bad_weather_rain) w->let_rain_fall();
    auto viewer = std::make_unique<orvanta::WorldOrbitViewer>();
    viewer->distance = 14;
    viewer->place(30);
    w->add_child(std::move(viewer));
    if (const char* hide = std::getenv("ORV_BENCH_HIDE")) {
        const std::string list = hide;
        for (size_t at = 0; at <= list.size();) {
            const size_t end = std::min(list.find(',', at), list.size());
            const std::string path = list.substr(at, end - at);
            if (auto* n = dynamic_cast<orv::Node3D*>(w->find_node(path)))
                n->hide();
            else
                std::fprintf(stderr, "ORV_BENCH_HIDE: no node '%s' under World\n", path.c_str());
            at = end + 1;
        }
    }
    if (const char* only = std::getenv("ORV_BENCH_ONLY")) {
        const std::vector<std::string> keep = split_list(only);
        for (const auto& c : w->children()) {
            auto* n = dynamic_cast<orv::Node3D*>(c.get());
            if (!n || std::find(keep.begin(), keep.end(), n->name()) != keep.end()) continue;
            if (dynamic_cast<orv::Camera3D*>(n) || n->find_of_type<orv::Camera3D>()) continue;
            n->hide();
        }
    }
    if (const char* hide_ui = std::getenv("ORV_BENCH_HIDE_UI")) {
        orv::Node* scene = engine->tree().current_scene();
        for (const std::string& name : split_list(hide_ui)) {
            orv::Node* n = scene->find_node(name);
            if (auto* layer = dynamic_cast<orv::CanvasLayer*>(n))
                layer->set_visible(false);
            else if (auto* control = dynamic_cast<orv::Control*>(n))
                control->hide();
            else
                std::fprintf(stderr, "ORV_BENCH_HIDE_UI: no layer or control '%s'\n", name.c_str());
        }
    }
    // Uploads happen here, not in the timed loop, and the flight's loading
    // cover (a full-window layer that fades out over the first second once
    // the plane stands on the ground) is gone: the timed frames are the
    // flight's own. ORV_BENCH_WARMUP=N sets another count (5 before).
    const char* warm = std::getenv("ORV_BENCH_WARMUP");
    const int warm_frames = warm ? std::max(std::atoi(warm), 0) : 90;
    for (int i = 0; i < warm_frames; ++i) engine->frame(1.0 / 60);
    // CPU time of the whole process over the timed frames: the game's thread
    // and the GL driver's raster threads together.
    const double cpu0 = process_cpu_seconds();
    for (auto _ : state) engine->frame(1.0 / 60);
    const double cpu = process_cpu_seconds() - cpu0;
    const auto& st = engine->stats();
    state.counters["cpu_ms_all_threads"] =
        state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(st.draw_calls);
    state.counters["draw_calls_3d"] = static_cast<double>(st.draw_calls_3d);
    state.counters["vertices_3d"] = static_cast<double>(st.vertices_3d);
    state.counters["view_width"] = static_cast<double>(view->size().x);
    if (const char* shots = std::getenv("ORV_BENCH_SHOT")) {
        const std::string kind = backend == orv::EngineConfig::Backend::Headless ? "headless"
                                 : bad_weather_rain                              ? "rain"
                                 : pixelation >= 1.0                             ? "full"
                                                                                 : "window";
        engine->screenshot(std::string(shots) + "/" + world_name + "_" + kind + ".png");
    }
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

// A window with an empty screen: the window's clear and present alone.
void BM_EmptyWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    auto engine = orvbench::start_game_engine(state, orv::EngineConfig::Backend::Sdl);
    if (!engine) return;
    engine->tree().change_scene_to_now(std::make_unique<orv::Control>());
    for (int i = 0; i < 30; ++i) engine->frame(1.0 / 60);
    const double cpu0 = process_cpu_seconds();
    for (auto _ : state) engine->frame(1.0 / 60);
    const double cpu = process_cpu_seconds() - cpu0;
    state.counters["cpu_ms_all_threads"] =
        state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(engine->stats().draw_calls);
}

// A rainy bad-weather night: the streaks, the night lights and the dark fog.
void BM_GameWorldWindowRain(benchmark::State& state, const char* world) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_world(state, world, orv::EngineConfig::Backend::Sdl, 0.7, true);
}

// The full-size 3D view (pixelation 1.0): the slowest setting, 30 fps at least.
void BM_GameWorldWindowFull(benchmark::State& state, const char* world) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_world(state, world, orv::EngineConfig::Backend::Sdl, 1.0);
}

BENCHMARK(BM_EmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameWorldHeadless, Scena_SEA, "Scena_SEA")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameWorldHeadless, Scena_BR, "Scena_BR")->Unit(benchmark::kMillisecond)->UseRealTime();
#define ORV_WORLD_WINDOW(bm)                                                                             \
    BENCHMARK_CAPTURE(bm, Scena_SEA, "Scena_SEA")->Unit(benchmark::kMillisecond)->UseRealTime();         \
    BENCHMARK_CAPTURE(bm, Scena_SS, "Scena_SS")->Unit(benchmark::kMillisecond)->UseRealTime();           \
    BENCHMARK_CAPTURE(bm, Scena_BR, "Scena_BR")->Unit(benchmark::kMillisecond)->UseRealTime();           \
    BENCHMARK_CAPTURE(bm, ScenaTraining, "ScenaTraining")->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(bm, Scena, "Scena")->Unit(benchmark::kMillisecond)->UseRealTime();                 \
    BENCHMARK_CAPTURE(bm, Scena2, "Scena2")->Unit(benchmark::kMillisecond)->UseRealTime();               \
    BENCHMARK_CAPTURE(bm, Scena3, "Scena3")->Unit(benchmark::kMillisecond)->UseRealTime()
ORV_WORLD_WINDOW(BM_GameWorldWindow);
ORV_WORLD_WINDOW(BM_GameWorldWindowFull);
BENCHMARK_CAPTURE(BM_GameWorldWindowRain, Scena_SEA, "Scena_SEA")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GameWorldWindowRain, Scena_BR, "Scena_BR")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GameWorldWindowRain, Scena_SS, "Scena_SS")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
