// The developer scenes of the superseded flight models, opened headless on
// the booted game: each puts the A319 under its World with the variant's
// script, takes the throttle and rolls down the runway for a few seconds
// without an error logged; the test flyer falls onto its floor and drives
// ahead on "acel".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/bkp/FS3.h"
#include "game/bkp/dev_flight_scene.h"
#include "game/plane/parts/FS.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/scene_tree.h"

namespace {

using namespace orvanta;

// Collects the error lines logged while alive.
class ErrorCapture {
public:
    ErrorCapture() {
        previous_ = orv::set_log_sink([this](orv::LogLevel level, std::string_view t) {
            if (level == orv::LogLevel::Error) errors.emplace_back(t);
            if (previous_) previous_(level, t);
        });
    }
    ~ErrorCapture() { orv::set_log_sink(previous_); }
    std::vector<std::string> errors;

private:
    orv::LogSink previous_;
};

class SupersededFlightScenes : public flighttest::FlightTest {};

struct VariantScene {
    const char* path;
    const char* script;
    FlightVariant variant;
};

TEST_F(SupersededFlightScenes, EachVariantRollsOutWithoutAnError) {
    const VariantScene cases[] = {
        {"Scenes/Dev/FlightOriginal", "FS_ORIGINAL", FlightVariant::LineageOriginal},
        {"Scenes/Dev/FlightBkp", "FSBKP", FlightVariant::LineageBkp},
        {"Scenes/Dev/FlightMexido", "FS_MEXIDO", FlightVariant::LineageMexido},
        {"Scenes/Dev/FlightLineage", "FSBKP2", FlightVariant::LineageBkp2},
        {"Scenes/Dev/FlightDecember", "FS_COPIA_DEZ2025", FlightVariant::December},
    };
    for (const VariantScene& c : cases) {
        SCOPED_TRACE(c.path);
        ErrorCapture log;
        ASSERT_TRUE(tree.change_scene_now(c.path));
        auto* root = dynamic_cast<DevFlightScene*>(tree.current_scene());
        ASSERT_NE(root, nullptr);
        auto* plane = dynamic_cast<FS*>(root->plane_node());
        ASSERT_NE(plane, nullptr);
        EXPECT_STREQ(plane->class_name(), c.script);
        EXPECT_EQ(plane->variant, c.variant);
        EXPECT_EQ(gm->currentSCN, 2);
        const glm::vec3 from = plane->global_position();
        tree.input().action_press("pushUP");
        ui.frames(240);
        tree.input().action_release("pushUP");
        const glm::vec3 to = plane->global_position();
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_TRUE(root->crashes.empty());
        EXPECT_GT(plane->push, 0.5);
        EXPECT_GT(plane->speedKPH, 20.0);
        EXPECT_TRUE(plane->grounded);
        EXPECT_GT(to.z - from.z, 1.0f) << "rolled along its nose";
    }
    // The scene gives the run back as it found it.
    ASSERT_TRUE(tree.change_scene_now("Scenes/Dev/TextSample"));
    EXPECT_NE(gm->currentSCN, 2);
}

TEST_F(SupersededFlightScenes, TheTestFlyerLandsAndDrivesAhead) {
    ErrorCapture log;
    ASSERT_TRUE(tree.change_scene_now("Scenes/Dev/TestFlyer"));
    auto* flyer = dynamic_cast<FS3*>(tree.current_scene()->find_node("Flyer"));
    ASSERT_NE(flyer, nullptr);
    ui.frames(180);
    const glm::vec3 landed = flyer->global_position();
    EXPECT_LT(landed.y, 20.0f) << "it fell";
    EXPECT_NEAR(flyer->velocity.y, 0.0f, 0.5f) << "and stopped falling on the floor";
    tree.input().action_press("acel");
    ui.frames(30);
    tree.input().action_release("acel");
    EXPECT_GT(flyer->global_position().z - landed.z, 50.0f);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
