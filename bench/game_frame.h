#pragma once
// What the frame benchmarks of the game's screens share: a 1920 x 1080
// engine on the asked backend with the game booted, skipped with a reason
// when no GL context (or, for a window, no display) is at hand, and a
// scratch user folder when the benchmark makes a career of its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/boot.h"
#include "game/fx/ViewportPixelation.h"
#include "game/fx/pixelation.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/managers/world_viewer.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/log.h"
#include "orv/os.h"

namespace orvbench {

// Null (and the state skipped) when the engine cannot draw. A non-empty
// `scratch` names a folder under the temporary folder used as the user
// folder, emptied first when `fresh`, so a player's save is never touched.
inline std::unique_ptr<orv::Engine> start_game_engine(benchmark::State& state,
                                                      orv::EngineConfig::Backend backend,
                                                      const std::string& scratch = {}, bool fresh = true) {
    orv::set_log_quiet(true);
    if (!scratch.empty()) {
        const std::filesystem::path user = std::filesystem::temp_directory_path() / scratch;
        if (fresh) std::filesystem::remove_all(user);
        std::filesystem::create_directories(user);
        orv::os().set_user_data_dir(user.string());
    }
    orv::EngineConfig cfg;
    cfg.backend = backend;
    cfg.width = 1920;
    cfg.height = 1080;
    auto engine = std::make_unique<orv::Engine>(cfg);
    if (!engine->init(orv::executable_path()) || !engine->renderer3d()) {
        state.SkipWithError(backend == orv::EngineConfig::Backend::Sdl ? "no window (run under Xvfb)"
                                                                       : "no headless GL context");
        return nullptr;
    }
    orvanta::boot_game(engine->tree());
    return engine;
}

// The flight scene of `world_name` with its 3D view at `pixelation` (set
// before the first frame, which sizes the view from it) and the A319 parked
// at the world's first airport. Null (and the state skipped) when any of it
// is missing.
inline orvanta::world* open_parked_world(orv::Engine& engine, benchmark::State& state, const char* world_name,
                                         double pixelation,
                                         orvanta::ViewportPixelation** view_out = nullptr) {
    if (!engine.tree().change_scene_now(std::string("Scenes/GamesScenes/") + world_name)) {
        state.SkipWithError("the world scene did not open");
        return nullptr;
    }
    auto* view = engine.tree().current_scene()->find_of_type<orvanta::ViewportPixelation>();
    if (!view) {
        state.SkipWithError("the flight scene has no pixelated 3D view");
        return nullptr;
    }
    const auto& profile = orv::OS::get().profile();
    view->s = orvanta::render_scale(pixelation, profile.platform, profile.dpi);
    auto* w = dynamic_cast<orvanta::world*>(engine.tree().current_scene()->find_node("World"));
    const orvanta::WorldMap* map = orvanta::find_world_map(world_name);
    if (!w || !map || !orvanta::park_plane(w, "A319", map->airports.front())) {
        state.SkipWithError("no World or no start position");
        return nullptr;
    }
    if (view_out) *view_out = view;
    return w;
}

}  // namespace orvbench
