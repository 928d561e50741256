#pragma once
// The game on an engine that draws offscreen, for the tests that take and
// check pictures: the headless backend at a size, a fresh user folder, and
// the three globals booted.
#include <memory>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/resource.h"

namespace orvtest {

// Null when the engine did not start. Whether it can draw is `renders()`:
// a test skips when it cannot (no offscreen GL on the machine).
inline std::unique_ptr<orv::Engine> offscreen_game(const std::string& user_dir, int width = 1920,
                                                   int height = 1080) {
    orv::resources().clear();
    orv::os().set_user_data_dir(user_dir);
    orv::EngineConfig cfg;
    cfg.backend = orv::EngineConfig::Backend::Headless;
    cfg.width = width;
    cfg.height = height;
    auto engine = std::make_unique<orv::Engine>(cfg);
    if (!engine->init(orv::executable_path())) return nullptr;
    orvanta::boot_game(engine->tree());
    return engine;
}

inline orvanta::GameManager* game_manager(orv::Engine& engine) {
    return static_cast<orvanta::GameManager*>(engine.tree().global("GameManager"));
}

}  // namespace orvtest
