// One frame of the hangar: the hangar room with an A319 in the airline's
// livery, its 3D view drawn at the saved pixelation (0.7 by default) of a
// 1920 x 1080 window and the plane-view camera turning round the plane, as
// the player sees it with a career of two planes and a hired engineer.
//
// Headless EGL needs no display; for the window figure run it under Xvfb:
// `Xvfb :7 -screen 0 1920x1080x24 & DISPLAY=:7 orv_hangar_bench`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/game_frame.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"

namespace {

void run_hangar(benchmark::State& state, orv::EngineConfig::Backend backend, double pixelation) {
    auto engine = orvbench::start_game_engine(state, backend, "orv_hangar_bench");
    if (!engine) return;
    auto* gm = orvanta::game_manager_of(engine->tree().root());
    if (!gm) {
        state.SkipWithError("no GameManager");
        return;
    }
    gm->load_game();
    gm->data["company_ID"] = 3;
    gm->data["engineer"] = "2/1/5/0/3/4/70/60/80";
    gm->data["options"]["pixelation"] = pixelation;
    for (const auto& list : orvanta::kSlotLists) gm->data[list.key] = orv::Value::array();
    orvanta::Fleet fleet(gm->data);
    for (int id : {8, 0}) {
        orvanta::FleetSlot s;
        s.id = id;
        s.condition = {80.0, 90.0, 85.0};
        for (auto& member : s.crew) member = "2/3/17/0/5/9/57.5/12.5/88/";
        s.prefix = "OR-BENCH";
        fleet.add(s);
    }
    if (!engine->tree().change_scene_now(orvanta::scenes::kHangar)) {
        state.SkipWithError("the hangar did not open");
        return;
    }
    auto* pivot = dynamic_cast<orv::Node3D*>(
        engine->tree().current_scene()->get_node("ViewportContainer/Viewport/World/Pivot"));
    for (int i = 0; i < 90; ++i) engine->frame(1.0 / 60);  // uploads and the curtain, not timed
    float yaw = 0;
    for (auto _ : state) {
        if (pivot) pivot->set_rotation_degrees({0, yaw += 0.5f, 0});
        engine->frame(1.0 / 60);
    }
    const auto& st = engine->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(st.draw_calls);
    engine.reset();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "orv_hangar_bench");
}

void BM_HangarHeadless(benchmark::State& state) {
    run_hangar(state, orv::EngineConfig::Backend::Headless, state.range(0) / 100.0);
}

void BM_HangarWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_hangar(state, orv::EngineConfig::Backend::Sdl, state.range(0) / 100.0);
}

// The argument is the saved pixelation in hundredths: the default 0.7 and the sharpest, 0.85.
BENCHMARK(BM_HangarHeadless)->Arg(70)->Arg(85)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HangarWindow)->Arg(70)->Arg(85)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
