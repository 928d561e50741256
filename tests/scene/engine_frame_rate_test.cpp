// The engine's frame rate figure (`stats().fps`) in every way a program
// drives it: the headless loop's fixed steps, and frames given one by one
// with their own time step (the benchmarks and the developer tool's
// `--frames` runs), over less than a second, whole seconds, and a rate that
// changes from one second to the next.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "orv/content.h"
#include "orv/engine.h"
#include "orv/node.h"
#include "test_support.h"

namespace {

// A run of frames: `count` of them, by step() at the fixed step or by
// frame() with `dt`.
struct FrameRun {
    bool by_step;
    double dt;
    int count;
};

struct RateCase {
    const char* what;
    double fixed_delta;
    std::vector<FrameRun> runs;
    double fps;
};

std::unique_ptr<orv::Engine> headless_engine(double fixed_delta) {
    orv::EngineConfig cfg;
    cfg.backend = orv::EngineConfig::Backend::Headless;
    cfg.render = false;
    cfg.fixed_delta = fixed_delta;
    cfg.load_input_map = false;
    cfg.load_translations = false;
    auto engine = std::make_unique<orv::Engine>(cfg);
    if (!engine->init(orv::executable_path())) return nullptr;
    engine->tree().change_scene_to_now(std::make_unique<orv::Node>("Main"));
    return engine;
}

TEST(EngineFrameRate, StatsGiveTheRateOfTheFramesRunInEveryLoop) {
    orvtest::use_real_content();
    const RateCase cases[] = {
        {"steps, three seconds", 1.0 / 60, {{true, 0, 180}}, 60},
        {"steps, under a second", 1.0 / 60, {{true, 0, 20}}, 60},
        {"steps at 1/30", 1.0 / 30, {{true, 0, 75}}, 30},
        {"frames, two seconds", 1.0 / 60, {{false, 1.0 / 60, 120}}, 60},
        {"frames, under a second", 1.0 / 60, {{false, 1.0 / 50, 10}}, 50},
        {"frames at 1/25", 1.0 / 60, {{false, 1.0 / 25, 60}}, 25},
        {"the rate drops after a second", 1.0 / 60, {{false, 1.0 / 60, 60}, {false, 1.0 / 20, 30}}, 20},
        {"steps, then frames", 1.0 / 60, {{true, 0, 60}, {false, 1.0 / 40, 60}}, 40},
        {"frames, then steps", 1.0 / 60, {{false, 1.0 / 40, 40}, {true, 0, 90}}, 60},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = headless_engine(c.fixed_delta);
        ASSERT_NE(engine, nullptr);
        for (const FrameRun& r : c.runs) {
            if (r.by_step) {
                engine->step(r.count);
            } else {
                for (int i = 0; i < r.count; ++i) ASSERT_TRUE(engine->frame(r.dt));
            }
        }
        EXPECT_NEAR(engine->stats().fps, c.fps, 1e-6);
    }
}

TEST(EngineFrameRate, AFrameOfNoTimeLeavesTheRateFinite) {
    orvtest::use_real_content();
    auto engine = headless_engine(1.0 / 60);
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->frame(0.0));
    EXPECT_EQ(engine->stats().fps, 0.0) << "no time has passed: no rate yet";
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(engine->frame(1.0 / 60));
    // 31 frames in half a second.
    EXPECT_NEAR(engine->stats().fps, 62.0, 1e-6);
}

}  // namespace
