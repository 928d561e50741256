// Resident memory of a flight: the full flight scene of a world (its 3D view
// at pixelation 0.7 of a 1920 x 1080 window), the A319 parked at the first
// airport and the outside camera turning round it, run for a number of frames
// (ORV_BENCH_FRAMES, 300 unless told), then the process's resident set
// (`rss_mb`, VmRSS) and its peak (`peak_rss_mb`, VmHWM) from /proc/self/status;
// `rss_loaded_mb` is the resident set once the scene is loaded, before its
// first frame, and `heap_used_mb` / `heap_free_mb` what the C heap holds.
//
// The peak is the whole process's: run one case per process, e.g.
//   orv_memory_soak --benchmark_filter=Headless
//   Xvfb :7 -screen 0 1920x1080x24 & DISPLAY=:7 orv_memory_soak --benchmark_filter=Window
// Under a software GL driver the GPU copies of textures and buffers live in
// this process too and count here.
//
// For digging: ORV_BENCH_SMAPS=FILE writes /proc/self/smaps at the end (what
// each mapping holds), and ORV_BENCH_EXIT_AFTER=1 exits right after the
// figures, so a heap profiler's "leaked" list is what the flight held, e.g.
//   ORV_BENCH_EXIT_AFTER=1 heaptrack orv_memory_soak --benchmark_filter=Headless
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/game_frame.h"
#include "game/fx/ViewportPixelation.h"
#include "game/fx/pixelation.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/managers/world_viewer.h"
#include "orv/engine.h"
#include "orv/os.h"

namespace {

// A "VmRSS:   123456 kB" line of /proc/self/status, in MB (1e6 bytes); -1 when missing.
double status_mb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        return std::strtod(line.c_str() + prefix.size(), nullptr) * 1024.0 / 1e6;
    }
    return -1.0;
}

int frames_to_run() {
    const char* text = std::getenv("ORV_BENCH_FRAMES");
    const int n = text ? std::atoi(text) : 300;
    return n > 0 ? n : 300;
}

void run_flight(benchmark::State& state, const char* world_name, orv::EngineConfig::Backend backend) {
    state.counters["rss_before_mb"] = status_mb("VmRSS");
    auto engine = orvbench::start_game_engine(state, backend);
    if (!engine) return;
    orvanta::world* w = orvbench::open_parked_world(*engine, state, world_name, 0.7);
    if (!w) return;
    w->apply_weather(0, false);
    w->canfind = true;
    auto viewer = std::make_unique<orvanta::WorldOrbitViewer>();
    viewer->distance = 14;
    viewer->place(30);
    w->add_child(std::move(viewer));
    // Everything loaded, nothing drawn yet: what the frames add on top is
    // mostly the GPU side (under a software driver) and the glyphs.
    state.counters["rss_loaded_mb"] = status_mb("VmRSS");
    const int frames = frames_to_run();
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) engine->frame(1.0 / 60);
    }
    state.counters["frames"] = frames;
    state.counters["rss_mb"] = status_mb("VmRSS");
    state.counters["peak_rss_mb"] = status_mb("VmHWM");
    if (const char* out = std::getenv("ORV_BENCH_SMAPS")) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream(out) << in.rdbuf();
    }
#if defined(__GLIBC__)
    // What the C heap holds in use, and what it keeps free but resident.
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_used_mb"] = static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
    state.counters["heap_free_mb"] = static_cast<double>(heap.fordblks) / 1e6;
#endif
    // Under a heap profiler (heaptrack), what is still allocated at exit is
    // what the flight held when measured.
    if (std::getenv("ORV_BENCH_EXIT_AFTER")) std::_Exit(0);
}

void BM_FlightMemoryHeadless(benchmark::State& state, const char* world) {
    run_flight(state, world, orv::EngineConfig::Backend::Headless);
}

void BM_FlightMemoryWindow(benchmark::State& state, const char* world) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_flight(state, world, orv::EngineConfig::Backend::Sdl);
}

BENCHMARK_CAPTURE(BM_FlightMemoryHeadless, Scena_SEA, "Scena_SEA")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FlightMemoryWindow, Scena_SEA, "Scena_SEA")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
