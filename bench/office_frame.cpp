// One frame of the office screen: the office room drawn at pixelation 0.7 of
// a 1920 x 1080 window under the terminal, its text typing, as the main
// menu's office button opens it.
//
// Headless EGL needs no display; for the window figure run it under Xvfb:
// `Xvfb :7 -screen 0 1920x1080x24 & DISPLAY=:7 orv_office_bench`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/game_frame.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/scene3d/sub_viewport.h"

namespace {

void run_office(benchmark::State& state, orv::EngineConfig::Backend backend, int page, bool redraw) {
    auto engine = orvbench::start_game_engine(state, backend, "orv_office_bench", false);
    if (!engine) return;
    auto* gm = dynamic_cast<orvanta::GameManager*>(engine->tree().global("GameManager"));
    if (gm) {
        if (!gm->has_career()) gm->load_game();
        // The benchmark's pixelation, whatever the saved option says.
        gm->data["options"]["pixelation"] = 0.7;
        gm->office_op = page;
    }
    if (!engine->tree().change_scene_now(orvanta::scenes::kOffice)) {
        state.SkipWithError("the office scene did not open");
        return;
    }
    auto* view = dynamic_cast<orv::SubViewport*>(engine->tree().current_scene()->find_node("Viewport"));
    for (int i = 0; i < 5; ++i) engine->frame(1.0 / 60);  // uploads happen here, not in the timed loop
    for (auto _ : state) {
        // The room's own cost: drawn in every frame, as if it moved.
        if (redraw && view) view->update_mode = orv::SubViewport::UpdateMode::Always;
        engine->frame(1.0 / 60);
    }
    const auto& st = engine->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(st.draw_calls);
    if (view) state.counters["view_px_w"] = view->drawn_size().x;
}

void BM_OfficeHeadless(benchmark::State& state, int page, bool redraw) {
    run_office(state, orv::EngineConfig::Backend::Headless, page, redraw);
}

void BM_OfficeWindow(benchmark::State& state, int page, bool redraw) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_office(state, orv::EngineConfig::Backend::Sdl, page, redraw);
}

// The main page (the room in full view) and the airline page, as the game
// draws them (the still room drawn once), and the main page with the room
// drawn in every frame.
BENCHMARK_CAPTURE(BM_OfficeHeadless, main, 0, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OfficeHeadless, airline, 1, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OfficeHeadless, main_room_every_frame, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OfficeWindow, main, 0, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OfficeWindow, main_room_every_frame, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
