// The node-free rules of the superseded copies, pinned where they differ from
// the live parts: the older co-pilot's turn, bank and slope (measured over the
// ground, so a north-south leg gets its real slope), the older waypoint
// trigger's calls, the slots the older hangar browses, what the older start
// screen reads of a save, the older font scaler's sizes and the flap
// experiment's swing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/bkp/rules/copilot_bkp_rules.h"
#include "game/bkp/rules/hangar_bkp_rules.h"
#include "game/bkp/rules/start_bkp_rules.h"
#include "game/bkp/rules/waypoint_bkp_rules.h"
#include "game/data/save_data.h"
#include "game/data/scene_paths.h"
#include "game/managers/rules/flap_experiment.h"
#include "game/plane/model/copilot_rules.h"
#include "game/text/rules/font_choice.h"
#include "game/text/rules/older_font_rules.h"

namespace {

using namespace orvanta;

// --- the older co-pilot ----------------------------------------------------------------------

TEST(OlderCoPilot, YawTowardTheTarget) {
    // A larger yaw is further left; yaw 180 points the nose north (-z).
    const struct {
        glm::dvec2 target;
        double yaw;
    } cases[] = {{{0, -500}, 180}, {{500, 0}, 90}, {{0, 500}, 0}, {{-500, 0}, 270}, {{500, -500}, 135}};
    for (const auto& c : cases)
        EXPECT_NEAR(old_yaw_to_target({0, 0}, c.target), c.yaw, 1e-9) << c.target.x << "," << c.target.y;
    EXPECT_DOUBLE_EQ(old_positive_yaw(-30), 330);
    EXPECT_DOUBLE_EQ(old_positive_yaw(30), 30);
}

TEST(OlderCoPilot, TurnAndBankDifferFromTheLiveHold) {
    const struct {
        double yaw, to_target;
        bool last_left, left;
        double bank;
    } cases[] = {
        {90, 120, false, true, -30},     // target at a larger yaw: left
        {120, 90, true, false, 30},      // at a smaller yaw: right
        {359, 1, false, true, -30},      // across north the unwrapped 358 degrees count: full bank, left
        {1, 359, true, false, 30},       // and the other way round: right
        {100, 107.9, false, true, 0},    // within 8 degrees no bank (the live hold banks past 3.2)
        {100, 108.1, false, true, -30},  // just beyond: the full bank
        {100, 100.4, true, true, 0},     // within half a degree the last decision stands
        {100, 100.4, false, false, 0},
        {180, 90, true, true, -30},  // a yaw of exactly 180 keeps the last decision
        {180, 270, false, false, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.yaw) + " -> " + std::to_string(c.to_target));
        const bool left = old_turn_left(c.yaw, c.to_target, c.last_left);
        EXPECT_EQ(left, c.left);
        EXPECT_DOUBLE_EQ(old_bank_target(c.yaw, c.to_target, left), c.bank);
    }
    // The live hold's rule at the 5-degree case banks already.
    EXPECT_DOUBLE_EQ(copilot_bank_target(true, 5.0 / 8.0), -30.0);
    EXPECT_DOUBLE_EQ(old_bank_target(100, 105, true), 0.0);
}

TEST(OlderCoPilot, PitchFollowsTheSlopeOverTheGroundOnLegsOfAnyDirection) {
    const double slope = std::atan(20.0 / 1000.0) * 180.0 / M_PI;  // 20 units over 1000: 1.146 degrees
    const struct {
        const char* what;
        glm::dvec3 plane;
        glm::dvec2 target;
        double height;  // of the target, world units
        double error;   // altitude error, ft
        double pitch;
    } cases[] = {
        {"east leg, point above: nose up", {0, 100, 0}, {1000, 0}, 120, 500, -slope},
        {"north leg, point above: its slope, not 90", {0, 100, 0}, {0, -1000}, 120, 500, -slope},
        {"south leg, point below: nose down", {0, 120, 0}, {0, 1000}, 100, -500, slope},
        {"diagonal leg over its ground distance", {0, 100, 0}, {600, 800}, 120, 500, -slope},
        {"straight above the point", {50, 100, 50}, {50, 50}, 0, -2500, 90},
        {"above the point but told to climb: nose up", {0, 120, 0}, {1000, 0}, 100, 300, -slope},
        {"level with the point", {0, 100, 0}, {0, -1000}, 100, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(old_pitch_target(c.plane, c.target, c.height, c.error), c.pitch, 1e-9) << c.what;
}

TEST(OlderCoPilot, OnTheFinalLegTheErrorIsTakenAgainst2500FtWhileTheSlopeUsesThePoint) {
    EXPECT_DOUBLE_EQ(old_target_altitude_ft(4000, true), 2500);
    EXPECT_DOUBLE_EQ(old_target_altitude_ft(4000, false), 4000);
    CoPilotHold hold;
    OldCoPilotSteer steer;
    OldCoPilotInputs in;
    in.plane = {0, 40, 0};  // 40 units up, above the point at 25 ft (1 unit)
    in.target = {0, -1000};
    in.altitude_ft = 1000;  // below 2500 ft: climb
    in.nextWP_Alt = 25;
    in.finalLeg = true;
    in.plane_yaw = 180;
    old_copilot_step(hold, steer, in, 1.0 / 60);
    EXPECT_NEAR(steer.angloAltToTarget, -std::atan(39.0 / 1000.0) * 180.0 / M_PI, 1e-9);
    in.finalLeg = false;  // now 1000 ft against 25 ft: descend along the same slope
    old_copilot_step(hold, steer, in, 1.0 / 60);
    EXPECT_NEAR(steer.angloAltToTarget, std::atan(39.0 / 1000.0) * 180.0 / M_PI, 1e-9);
}

TEST(OlderCoPilot, OneStepEasesPitchBankAndYawAtTheirOwnWeights) {
    CoPilotHold hold;
    hold.rotZ = 16;  // already banked right
    hold.ry = 100;
    OldCoPilotSteer steer;
    steer.rotY = 90;
    OldCoPilotInputs in;
    in.plane = {0, 100, 0};
    in.target = {-1000, 0};  // yaw 270 wanted
    in.plane_yaw = 100;
    in.altitude_ft = copilot_altitude_ft(100);
    in.nextWP_Alt = 100 * 25;
    const double dt = 0.5;
    old_copilot_step(hold, steer, in, dt);
    EXPECT_NEAR(steer.angloToTarget, 270, 1e-9);
    EXPECT_TRUE(hold.left);
    EXPECT_DOUBLE_EQ(hold.bnkTarget, -30);
    const double rotZ = 16 + (-30 - 16) * 0.2 * dt;
    EXPECT_DOUBLE_EQ(hold.rotZ, rotZ);
    const double ry = 100 + std::abs(rotZ) / 8.0 * dt;  // turning left raises the yaw
    EXPECT_DOUBLE_EQ(hold.ry, ry);
    EXPECT_DOUBLE_EQ(steer.rotY, 90 + (ry - 90) * 0.4 * dt);
    EXPECT_DOUBLE_EQ(hold.rotX, (steer.angloAltToTarget - 0) * 0.1 * dt);
}

// --- the older waypoint trigger --------------------------------------------------------------

TEST(OlderWaypoint, EachPointAnnouncesItsLegAndTheLastOneHeading270) {
    // A square: north, east, south, west, then the last point.
    const std::vector<glm::dvec3> route = {
        {0, 40, 0}, {0, 60, -1000}, {1000, 80, -1000}, {1000, 100, 0}, {0, 20, 0}};
    const struct {
        int n;
        bool norm;
        double heading, altitude;
        bool final_leg;
        glm::vec2 next;
    } cases[] = {
        {0, true, 0, 1500, false, {0, -1000}},
        {1, true, 90, 2000, false, {1000, -1000}},
        {2, true, 180, 2500, false, {1000, 0}},
        {3, true, 270, 500, true, {0, 0}},  // second-to-last: final leg, still its leg
        {4, false, 270, 0, false, {7, 8}},  // last: 270 at 0 ft, the point it held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const auto call = old_waypoint_call(c.n, route, {7, 8});
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->norm_wp, c.norm);
        EXPECT_NEAR(call->heading, c.heading, 1e-4);
        EXPECT_DOUBLE_EQ(call->altitude, c.altitude);
        EXPECT_EQ(call->final_leg, c.final_leg);
        EXPECT_EQ(call->nextWP, c.next);
    }
    EXPECT_FALSE(old_waypoint_call(5, route, {}).has_value());
    EXPECT_FALSE(old_waypoint_call(-1, route, {}).has_value());
    EXPECT_FALSE(old_waypoint_call(0, {}, {}).has_value());
}

// --- the older hangar ------------------------------------------------------------------------

TEST(OlderHangar, BrowsesTheMainMenusAirlinersOrTheSavesWhenThereAreNone) {
    const struct {
        const char* what;
        std::vector<int> fleetList;
        size_t fleet_size;
        std::vector<int> now, slots;
    } cases[] = {
        {"the main menu's list", {1, 3}, 4, {1, 2, 3}, {1, 3}},
        {"entries past the fleet go", {1, 3, 9, -1}, 4, {1}, {1, 3}},
        {"nothing left: the save's airliners", {5, 6}, 4, {0, 2}, {0, 2}},
        {"opened without the main menu", {}, 3, {2}, {2}},
        {"no airliner at all", {}, 2, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(older_hangar_slots(c.fleetList, c.fleet_size, c.now), c.slots) << c.what;
}

// --- the older start screen ------------------------------------------------------------------

TEST(OlderStart, EveryFieldItReadsIsCheckedAndAGapNamed) {
    EXPECT_TRUE(older_start_gaps(default_save_data()).empty());
    const struct {
        const char* key;
        orv::Value value;  // null: removed
        const char* named;
    } cases[] = {
        {"saved_on_Date", nullptr, "saved_on_Date"},
        {"saved_on_Date", 12, "saved_on_Date"},
        {"vnumber", nullptr, "vnumber"},
        {"vnumber", "x", "vnumber"},
        {"player", nullptr, "cash"},
        {"player", orv::Value::object(), "cash"},
        {"company_ID", nullptr, "company_ID"},
        {"company_ID", "3", "company_ID"},
    };
    for (const auto& c : cases) {
        orv::Value d = default_save_data();
        if (c.value.is_null())
            d.erase(c.key);
        else
            d[c.key] = c.value;
        const auto gaps = older_start_gaps(d);
        ASSERT_EQ(gaps.size(), 1u) << c.key;
        EXPECT_NE(gaps[0].find(c.named), std::string::npos) << gaps[0];
    }
    orv::Value no_planes = default_save_data();
    no_planes.erase(plane_ids_key());
    ASSERT_EQ(older_start_gaps(no_planes).size(), 1u);
    EXPECT_EQ(older_start_gaps(orv::Value::array()).size(), 1u);
}

TEST(OlderStart, NoAirlineOpensTheOfficeOnItsAirlinePage) {
    const struct {
        orv::Value company;
        std::string scene;
        int office_op;
    } cases[] = {{0, scenes::kOffice, 1},
                 {nullptr, scenes::kOffice, 1},
                 {"5", scenes::kOffice, 1},
                 {3, scenes::kMainMenu, -1},
                 {7.0, scenes::kMainMenu, -1}};
    for (const auto& c : cases) {
        orv::Value d = default_save_data();
        if (c.company.is_null())
            d.erase("company_ID");
        else
            d["company_ID"] = c.company;
        const OlderStartExit e = older_start_exit(d);
        EXPECT_EQ(e.scene, c.scene) << c.company;
        EXPECT_EQ(e.office_op, c.office_op) << c.company;
    }
}

// --- the older font scaler -------------------------------------------------------------------

TEST(OlderFontScaler, OneFactorFromTheSmallerSideNeverBelowOnePixel) {
    const struct {
        int w, h;
        double factor;
        int pix20, pix28;
    } cases[] = {
        {1920, 1080, 1.0, 20, 28},    {960, 540, 0.5, 10, 14},
        {2400, 1080, 1.0, 20, 28},     // the height decides (the live scaler takes the mean: 1.125)
        {3840, 2160, 2.0, 40, 56},     // no upper limit
        {1280, 720, 2.0 / 3, 13, 19},  // no lower limit of 0.85
        {40, 20, 1.0 / 54, 1, 1},      // 0.37 and 0.52 px would round to 0 and 1: never below 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const double f = fonts::older_factor(c.w, c.h);
        EXPECT_NEAR(f, c.factor, 1e-12);
        EXPECT_EQ(fonts::older_size(20, f), c.pix20);
        EXPECT_EQ(fonts::older_size(28, f), c.pix28);
    }
    EXPECT_NEAR(fonts::screen_factor(2400, 1080), 1.125, 1e-12) << "where the live scaler differs";
    EXPECT_EQ(fonts::older_size(25, 0.5), 13) << "halves round away from zero";
}

TEST(OlderFontScaler, AFontItGaveItsSizeIsScaledFromItsBaseAgain) {
    const fonts::ScaledFont seen{20, 10};
    EXPECT_EQ(fonts::older_base(false, {}, 20), 20);   // never scaled
    EXPECT_EQ(fonts::older_base(true, seen, 10), 20);  // still at the size it gave: no compounding
    EXPECT_EQ(fonts::older_base(true, seen, 24), 24);  // set by someone else since: from there
}

// --- the flap experiment ---------------------------------------------------------------------

TEST(FlapExperiment, SwingsToMinus80AndStopsOneFrameLater) {
    const struct {
        double fps;
        int frames_to_stop;
        double overshoot_max;
    } cases[] = {{60, 42, 1.91}, {30, 21, 3.82}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        const double dt = 1.0 / c.fps;
        double angle = 0;
        int frames = 0;
        while (flap_experiment_turn(angle, dt) != 0.0 && frames < 1000) {
            angle += flap_experiment_turn(angle, dt) * 180.0 / M_PI;
            ++frames;
        }
        EXPECT_EQ(frames, c.frames_to_stop);
        EXPECT_LE(angle, -80.0);
        EXPECT_GT(angle, -80.0 - c.overshoot_max);
        EXPECT_NEAR(frames * dt, 0.7, 0.05);
    }
    EXPECT_DOUBLE_EQ(flap_experiment_turn(-80.0, 1.0 / 60), 0.0);
    EXPECT_DOUBLE_EQ(flap_experiment_turn(-95.0, 1.0 / 60), 0.0);
    EXPECT_NEAR(flap_experiment_turn(0.0, 1.0 / 60) * 180.0 / M_PI, -1.9099, 1e-4);
}

}  // namespace
