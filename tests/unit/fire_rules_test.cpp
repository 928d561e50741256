// The fire mission's rules: the difficulty by fire flights won, the random
// adjustment, the countdown text, what a fire check decides and the panel's
// hint; the water bomber's dispenser frames and the mini radar's dots.
#include "game/gplay/fire/rules/fire_rules.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "game/plane/model/water_rules.h"

namespace {

using namespace orvanta;

// The rows sit on both sides of each step, so moving a limit by one fails a row. Fires and
// countdown step at different counts: 4 and 5 wins already give 2 extra fires but still 800
// seconds, and 6 wins is where both rise. Past 50 wins the extra fires jump from 9 to 12, while
// the countdown has stayed at 2000 since 26.
TEST(FireRules, LevelGrowsWithTheFireFlightsWon) {
    struct Case {
        int64_t won;
        int extra;
        double countdown;
    };
    const Case cases[] = {
        {0, 1, 800},   {3, 1, 800},   {4, 2, 800},   {5, 2, 800},    {6, 3, 1200},
        {7, 3, 1200},  {8, 4, 1200},  {10, 4, 1200}, {11, 5, 1600},  {15, 5, 1600},
        {16, 6, 1600}, {20, 6, 1600}, {21, 7, 1600}, {25, 7, 1600},  {26, 8, 2000},
        {30, 8, 2000}, {31, 9, 2000}, {50, 9, 2000}, {51, 12, 2000}, {900, 12, 2000},
    };
    for (const Case& c : cases) {
        const FireLevel l = fire_level(c.won);
        EXPECT_EQ(l.extra_fires, c.extra) << c.won << " won";
        EXPECT_EQ(l.countdown, c.countdown) << c.won << " won";
    }
}

// The draw splits at 30 and 70, and both limits belong to the middle band that changes nothing:
// 29.99 takes a fire, 30.0 and 70.0 keep the count, 70.01 adds one. With 0 extra fires a draw of
// 10 would give -1, so it stays 0. The top level's 12 is no ceiling, as a draw of 80 makes it 13.
TEST(FireRules, RandomAdjustmentTakesOrAddsOneFireNeverBelowZero) {
    struct Case {
        int extra;
        double r;
        int out;
    };
    const Case cases[] = {
        {1, 1.0, 0},   {1, 29.99, 0}, {1, 30.0, 1}, {1, 50.0, 1},   {1, 70.0, 1},
        {1, 70.01, 2}, {1, 99.9, 2},  {0, 10.0, 0}, {12, 80.0, 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(adjusted_extra_fires(c.extra, c.r), c.out) << c.extra << " at " << c.r;
}

// Minutes do not roll over into hours, and the last pair is hundredths of a second: 61.25 is 1
// minute, 1 second and 25 hundredths. An overrun clock, such as -3, reads as zero.
TEST(FireRules, CountdownShowsMinutesSecondsAndHundredths) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {800, "13:20:00"}, {1200, "20:00:00"}, {1600, "26:40:00"}, {2000, "33:20:00"}, {61.25, "01:01:25"},
        {9.5, "00:09:50"}, {0.07, "00:00:07"}, {0, "00:00:00"},    {-3, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(countdown_text(c.seconds), c.text) << c.seconds;
}

// The inputs run: fires burning, fires placed, checks already made, on the ground, speed in km/h.
// The third number starts at 0, so 3 means the fourth check, the earliest that may end the fight.
// Stopping the countdown needs all placed fires out; winning also needs the plane on the ground
// below 80 km/h. Zero burning out of zero placed is no victory, however late the check.
TEST(FireRules, OnlyALaterCheckWithEveryPlacedFireOutEndsTheFight) {
    struct Case {
        const char* what;
        FireCheckInput in;
        bool stop, won;
    };
    const Case cases[] = {
        {"first check, nothing burns, parked", {0, 2, 0, true, 0}, false, false},
        {"third check, nothing burns, parked", {0, 2, 2, true, 0}, false, false},
        {"fourth check, all out, still flying", {0, 2, 3, false, 300}, true, false},
        {"fourth check, all out, parked", {0, 2, 3, true, 10}, true, true},
        {"all out, rolling at 80 km/h", {0, 2, 7, true, 80}, true, false},
        {"all out, rolling at 79 km/h", {0, 2, 7, true, 79.9}, true, true},
        {"one still burns, parked", {1, 2, 9, true, 0}, false, false},
        {"no fire placed yet by the fourth check", {0, 0, 3, true, 0}, false, false},
        {"no fire placed yet, much later", {0, 0, 40, true, 0}, false, false},
    };
    for (const Case& c : cases) {
        const FireCheckResult r = fire_check(c.in);
        EXPECT_EQ(r.stop_countdown, c.stop) << c.what;
        EXPECT_EQ(r.won, c.won) << c.what;
    }
}

// The arguments are fires burning and loads left. No fire burning is decided first, so an empty
// dispenser then still gives the order to land, not to reload.
TEST(FireRules, PanelHint) {
    EXPECT_EQ(fire_panel_hint(0, 7), FirePanelHint::LandThePlane) << "before the first check";
    EXPECT_EQ(fire_panel_hint(0, 0), FirePanelHint::LandThePlane);
    EXPECT_EQ(fire_panel_hint(2, 3), FirePanelHint::Counters);
    EXPECT_EQ(fire_panel_hint(2, 0), FirePanelHint::LandToReload);
}

TEST(DispenserRules, OnePressDropsOneLoadOnlyInTheAir) {
    DispenserState s;
    // On the ground and in the first second off it nothing drops.
    for (double t : {0.0, 0.5, 0.99}) {
        const DispenserFrame f = dispenser_frame(s, t, true);
        EXPECT_FALSE(f.airborne || f.spray || f.drop) << t;
    }
    // The state starts with seven loads, and presses on the ground cost none of them.
    EXPECT_EQ(s.loads, 7);
    // In the air: a press drops one, holding drops nothing more.
    EXPECT_FALSE(dispenser_frame(s, 2, false).drop);
    int dropped = 0;
    // Eight presses against seven loads: the last one must neither spray nor take the count below
    // zero.
    for (int press = 0; press < 8; ++press) {
        const DispenserFrame f = dispenser_frame(s, 2, true);
        EXPECT_EQ(f.spray, press < 7) << "press " << press + 1;
        dropped += f.drop;
        // This released frame lets the next turn of the loop count as a new press.
        EXPECT_FALSE(dispenser_frame(s, 2, false).drop);
    }
    EXPECT_EQ(dropped, 7);
    EXPECT_EQ(s.loads, 0);
    // A press held over several frames (a press in each frame without a release) drops once.
    DispenserState held;
    dispenser_frame(held, 2, false);
    EXPECT_TRUE(dispenser_frame(held, 2, true).drop);
    EXPECT_FALSE(dispenser_frame(held, 2, true).drop);
    EXPECT_EQ(held.loads, 6);
}

// Local +x is left and +z is ahead, while on the radar right and down are positive, so both signs
// flip. The divisor is 150, or 80 in a circuit: 1500 ahead gives -10 or -18.75. A dot at exactly
// 50 is still opaque, and one at 50.0125 has alpha 0 yet stays shown. A fire put out is the
// reverse: not shown, alpha still 1.
TEST(RadarRules, DotTable) {
    struct Case {
        const char* what;
        glm::vec3 local;
        bool ativo, follow;
        glm::vec2 at;
        bool shown;
        float alpha;
    };
    const Case cases[] = {
        {"a fire 1500 ahead", {0, 0, 1500}, true, false, {0, -10}, true, 1},
        {"a fire 1500 to the left", {1500, 30, 0}, true, false, {-10, 0}, true, 1},
        {"a fire behind to the right", {-3000, 0, -4500}, true, false, {20, 30}, true, 1},
        {"the same distance in a circuit", {0, 0, 1500}, true, true, {0, -18.75f}, true, 1},
        {"a fire 8000 ahead: past the edge", {0, 0, 8000}, true, false, {0, -53.333f}, true, 0},
        {"a ring 4000 to the right: past the edge", {-4000, 0, 0}, true, true, {50, 0}, true, 1},
        {"a ring 4001 to the right", {-4001, 0, 0}, true, true, {50.0125f, 0}, true, 0},
        {"a fire put out", {100, 0, 100}, false, false, {-0.6667f, -0.6667f}, false, 1},
    };
    for (const Case& c : cases) {
        const RadarDot d = radar_dot(c.local, c.ativo, c.follow);
        EXPECT_NEAR(d.position.x, c.at.x, 1e-3) << c.what;
        EXPECT_NEAR(d.position.y, c.at.y, 1e-3) << c.what;
        EXPECT_EQ(d.shown, c.shown) << c.what;
        EXPECT_EQ(d.alpha, c.alpha) << c.what;
    }
}

TEST(RadarRules, PointsAroundAScaledPlaneKeepTheirDistance) {
    // A plane scaled 0.15 and turned 90 degrees to the left (its nose toward -x).
    const glm::mat3 turn = orv::basis_from_euler({0.0f, glm::radians(-90.0f), 0.0f});
    // The scale sits in the basis, so a plain inverse of this transform would turn 1500 units into
    // 10000. The radar needs world distances, which is why the scale must be taken out first.
    const orv::Transform3D plane(turn * 0.15f, {100.0f, 50.0f, -20.0f});
    const glm::vec3 ahead = point_in_body_frame(plane, {100.0f - 1500.0f, 50.0f, -20.0f});
    EXPECT_NEAR(ahead.z, 1500.0f, 1e-2);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-2);
    const glm::vec3 above = point_in_body_frame(plane, {100.0f, 80.0f, -20.0f});
    EXPECT_NEAR(above.y, 30.0f, 1e-3);
}

}  // namespace
