// The co-pilot's hold rules: turn direction, pitch and bank targets, the
// smoothing of the commanded attitude and the course re-aim.
#include "game/plane/model/copilot_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace orvanta;

TEST(CoPilotTurn, ShortWayRoundAndTheDeadBand) {
    const struct {
        double H, C;
        bool last_left, left;
    } cases[] = {
        {359, 1, true, false},  // across north to the right
        {1, 359, false, true},  // across north to the left
        {90, 120, true, false}, {90, 60, false, true},    {270, 240, false, true}, {270, 300, true, false},
        {90, 91, true, true},   {90, 91, false, false},    // within 2 degrees: the last decision stands
        {180, 90, true, true},  {180, 270, false, false},  // exactly south: the last decision stands
        {10, 190, true, true},                             // straight behind, heading below 180: left
    };
    for (const auto& c : cases)
        EXPECT_EQ(copilot_turn_left(c.H, c.C, c.last_left), c.left) << "H " << c.H << " C " << c.C;
}

TEST(CoPilotTargets, PitchByAltitudeErrorAndBankByHeadingError) {
    const struct {
        double error_ft, pitch;
    } pitch[] = {{0, 0}, {100, 0}, {101, -8}, {-100, 0}, {-101, 5}, {3000, -8}};
    for (const auto& c : pitch) EXPECT_DOUBLE_EQ(copilot_pitch_target(c.error_ft), c.pitch) << c.error_ft;

    // A heading 3 degrees off is not worth a bank; 4 degrees gets the full 30.
    EXPECT_DOUBLE_EQ(copilot_bank_target(false, 3.0 / 8.0), 0.0);
    EXPECT_DOUBLE_EQ(copilot_bank_target(false, 4.0 / 8.0), 30.0);
    EXPECT_DOUBLE_EQ(copilot_bank_target(true, 4.0 / 8.0), -30.0);
}

TEST(CoPilotHoldStep, HoldsLevelAtTheSetAltitudeAndClimbsOrDescendsOutsideTheBand) {
    // 5000 ft set (200 steps); the co-pilot's reading at, below and above it.
    const struct { double altitude_ft, pitchTarget; } cases[] = {{5000, 0}, {4899, -8}, {5101, 5}};
    for (const auto& c : cases) {
        CoPilotHold h;
        CoPilotInputs in;
        in.setHDG = 90;
        in.setAlt = 200;
        in.plane_yaw = 90;  // heading 180 - 90 = 90: on course
        in.altitude_ft = c.altitude_ft;
        for (int i = 0; i < 120; ++i) copilot_hold_step(h, in, 1.0 / 60.0);
        EXPECT_DOUBLE_EQ(h.pitchTarget, c.pitchTarget) << c.altitude_ft;
        EXPECT_DOUBLE_EQ(h.bnkTarget, 0.0);
        // The follower has reached the target; the commanded pitch trails towards it.
        EXPECT_NEAR(h.pitch_Follower, c.pitchTarget, 1.01);
        if (c.pitchTarget != 0) {
            EXPECT_GT(h.rotX * c.pitchTarget, 0.0) << "pitch moves towards the target";
            EXPECT_LT(std::abs(h.rotX), std::abs(c.pitchTarget));
        } else {
            EXPECT_DOUBLE_EQ(h.rotX, 0.0);
        }
    }
}

TEST(CoPilotHoldStep, BanksTowardsTheCourseAndTheBankTurnsTheNose) {
    CoPilotHold h;
    CoPilotInputs in;
    in.setHDG = 120;
    in.plane_yaw = 90;  // heading 90: turn right
    in.altitude_ft = 5000;
    for (int i = 0; i < 60; ++i) copilot_hold_step(h, in, 1.0 / 60.0);
    EXPECT_FALSE(h.left);
    EXPECT_DOUBLE_EQ(h.bnkTarget, 30.0);
    EXPECT_NEAR(h.bnk_Follower, 30.0, 1.34);
    EXPECT_GT(h.rotZ, 0.0);

    // With the plane in a 30-degree right bank the yaw falls 3.75 degrees a
    // second: the heading (180 - yaw) grows, a right turn.
    CoPilotHold t;
    t.ry = 90;
    in.plane_roll = 30;
    for (int i = 0; i < 60; ++i) copilot_hold_step(t, in, 1.0 / 60.0);
    EXPECT_NEAR(t.ry, 90 - 3.75, 1e-9);
}

TEST(CoPilotCourse, ReaimsOnlyAfterTheInstructionWasEnteredAndRestartsWhenFarOff) {
    const struct {
        int bearing, setHDG;
        bool ajusteON, restart;
        int new_hdg;  // -1: unchanged
    } cases[] = {
        {100, 90, true, true, 100}, {95, 90, true, false, 95}, {96, 90, false, true, -1},
        {90, 90, false, false, -1}, {10, 350, true, true, 10},
    };
    for (const auto& c : cases) {
        const CourseAdjust a = copilot_adjust_course(c.bearing, c.setHDG, c.ajusteON);
        EXPECT_EQ(a.restart_period, c.restart) << c.bearing << " vs " << c.setHDG;
        if (c.new_hdg < 0)
            EXPECT_FALSE(a.setHDG.has_value());
        else
            EXPECT_EQ(a.setHDG, c.new_hdg);
    }
    EXPECT_NEAR(copilot_altitude_ft(100), 100 * 3.28 / 2 * 15, 1e-9);
}

}  // namespace
