// The training tutorial's step machine without a tree: the compliance test
// on committed values, what each step holds while it waits, and what going
// on from it ticks, grants and shows.
#include "game/gplay/hud/rules/tutorial_steps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace orvanta::tutorial;

// The ATC values arrive as text and the player's as integers, with setAlt counted in steps of 25.
// So 119 stands for 2975 and misses 3000, while "270.4" is cut to 270 and 40 x 25 gives 1000. In
// the "000" case both heading and altitude agree, yet the result must still be false.
TEST(TutorialSteps, TheComplianceTestReadsCommittedValuesOnly) {
    struct Case {
        const char* heading;
        int setHDG;
        int setAlt;
        const char* altitude;
        bool complied;
    };
    const Case cases[] = {
        {"090", 90, 120, "3000", true},    // 120 x 25 = 3000
        {"090", 90, 119, "3000", false},   // altitude one step short
        {"090", 91, 120, "3000", false},   // heading off by one
        {"000", 0, 120, "3000", false},    // an ATC heading of 0 never counts
        {"", 0, 0, "", false},             // no instruction yet
        {"270.4", 270, 40, "1000", true},  // whole numbers of the box's texts
    };
    for (const Case& c : cases)
        EXPECT_EQ(training_complied(c.heading, c.setHDG, c.setAlt, c.altitude), c.complied)
            << c.heading << " " << c.setHDG << " " << c.setAlt << " " << c.altitude;
}

// Freeze and label go in fixed pairs in this table: Keep with Keep, Off with Hidden, On with
// AsFrozen. The throttle is held at zero in steps 1 and 2 only. Pitch is held only in step 4, on a
// phone, at 80 knots but no longer at 95. Step 7 runs free at 4.9 on its clock and is frozen at
// 5.1, so the change lies between those two values.
TEST(TutorialSteps, WhatEachStepHoldsWhileItWaits) {
    struct Case {
        int step;
        double step7_clock;
        bool phone;
        double knots;
        bool throttle_zero;
        bool pitch_zero;
        Freeze freeze;
        PauseLabel label;
    };
    const Case cases[] = {
        {1, 0, false, 0, true, false, Freeze::Keep, PauseLabel::Keep},
        {2, 0, false, 0, true, false, Freeze::Keep, PauseLabel::Keep},
        {3, 0, false, 0, false, false, Freeze::Off, PauseLabel::Hidden},
        {4, 0, true, 80, false, true, Freeze::Keep, PauseLabel::Keep},    // phone, slow roll
        {4, 0, true, 95, false, false, Freeze::Keep, PauseLabel::Keep},   // phone, fast enough
        {4, 0, false, 80, false, false, Freeze::Keep, PauseLabel::Keep},  // a computer never
        {5, 0, false, 0, false, false, Freeze::Keep, PauseLabel::Keep},
        {6, 0, false, 0, false, false, Freeze::On, PauseLabel::AsFrozen},
        {7, 4.9, false, 0, false, false, Freeze::Off, PauseLabel::Hidden},
        {7, 5.1, false, 0, false, false, Freeze::On, PauseLabel::AsFrozen},
        {8, 0, false, 0, false, false, Freeze::Off, PauseLabel::Hidden},
        {9, 0, false, 0, false, false, Freeze::On, PauseLabel::AsFrozen},
        {10, 0, false, 0, false, false, Freeze::Keep, PauseLabel::Keep},
        {11, 0, false, 0, false, false, Freeze::On, PauseLabel::AsFrozen},
    };
    for (const Case& c : cases) {
        // A fresh Watch for each case, so nothing set for one step reaches the next.
        Watch w;
        w.step7_clock = c.step7_clock;
        w.phone = c.phone;
        w.knots = c.knots;
        const StepFrame f = step_frame(c.step, w);
        EXPECT_EQ(f.throttle_zero, c.throttle_zero) << "step " << c.step;
        EXPECT_EQ(f.pitch_zero, c.pitch_zero) << "step " << c.step;
        EXPECT_EQ(f.freeze, c.freeze) << "step " << c.step;
        EXPECT_EQ(f.label, c.label) << "step " << c.step;
    }
}

// A watch that meets no goal: each case sets the one field that meets its step's goal.
Watch idle() {
    Watch w;
    // Below the full 1.0 that step 3 asks for, so that step waits as well.
    w.push = 0.5;
    // Steps 8 and 10 are judged against this count. With 10 points they need current_wp 6 and 7,
    // so changing it means working out the waypoint numbers in both tables below again.
    w.waypoint_count = 10;
    return w;
}

// Each step is asked twice: first with the idle watch, which must give no result, then after
// meet() has changed one field. This shows that the one field alone completes the step. Steps 1, 9
// and 11 share the same goal, complied, but differ in what follows: step 1 ticks "NAV", step 9
// unfreezes and grants XP, and step 11 unfreezes and starts the final clock.
TEST(TutorialSteps, EachGoalAndWhatGoingOnFromItDoes) {
    struct Case {
        int step;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*meet)(Watch&);
        const char* tick;
        bool xp;
        bool text;
        const char* key;
        bool unfreeze;
        bool final_clock;
    };
    const Case cases[] = {
        {1, [](Watch& w) { w.complied = true; }, "NAV", true, true, "V", false, false},
        {2, [](Watch& w) { w.flaps = 15; }, "FLAP15", false, true, "+", false, false},
        {3, [](Watch& w) { w.push = 1.0; }, "THRTUP", false, true, "", false, false},
        {4, [](Watch& w) { w.knots = 105.5; }, "", false, true, "", false, false},
        {5, [](Watch& w) { w.alt = 651; }, "TKOFF", false, true, "G", false, false},
        {6, [](Watch& w) { w.gear_released = true; }, "GEARUP", false, true, "P", false, false},
        {7, [](Watch& w) { w.copilot_on = true; }, "APON", true, true, "", false, false},
        {8, [](Watch& w) { w.current_wp = 6; }, "", false, true, "", false, false},
        {9, [](Watch& w) { w.complied = true; }, "", true, true, "", true, false},
        {10, [](Watch& w) { w.current_wp = 7; }, "", false, false, "", false, false},
        {11, [](Watch& w) { w.complied = true; }, "", false, false, "", true, true},
    };
    int xp = 0;
    for (const Case& c : cases) {
        Watch w = idle();
        EXPECT_FALSE(step_goal(c.step, w).has_value()) << "step " << c.step << " waits";
        c.meet(w);
        const auto a = step_goal(c.step, w);
        // Must be an ASSERT: the lines below dereference the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(a.has_value()) << "step " << c.step;
        EXPECT_EQ(a->next, c.step + 1);
        EXPECT_EQ(a->tick, c.tick) << "step " << c.step;
        EXPECT_EQ(a->xp, c.xp) << "step " << c.step;
        EXPECT_EQ(a->text, c.text) << "step " << c.step;
        EXPECT_EQ(a->key, c.key) << "step " << c.step;
        EXPECT_EQ(a->unfreeze, c.unfreeze) << "step " << c.step;
        EXPECT_EQ(a->start_final, c.final_clock) << "step " << c.step;
        if (a->xp) xp += kStepXP;
    }
    // Steps 1, 7 and 9 grant XP, so 3 x kStepXP = 60 and each is worth 20. Changing kStepXP or the
    // xp flag of a step changes this total.
    EXPECT_EQ(xp, 60) << "the steps grant 60 XP in all";
    EXPECT_FALSE(step_goal(12, idle()).has_value()) << "nothing past the last step";
}

// Together with the table above, these fix which limits are inclusive. Flaps count from 15 upward
// (14.9 fails, 15 and 45 pass), whereas speed and altitude must be exceeded: 105 knots and 650
// fail, 105.5 and 651 pass.
TEST(TutorialSteps, GoalsOnTheirEdges) {
    struct Case {
        int step;
        void (*set)(Watch&);
        bool met;
    };
    const Case cases[] = {
        {2, [](Watch& w) { w.flaps = 14.9; }, false},    {2, [](Watch& w) { w.flaps = 45; }, true},
        {3, [](Watch& w) { w.push = 0.99; }, false},  // full throttle, exactly 1
        {4, [](Watch& w) { w.knots = 105; }, false},     {5, [](Watch& w) { w.alt = 650; }, false},
        {8, [](Watch& w) { w.current_wp = 5; }, false},   // 10 points: 6 needed
        {10, [](Watch& w) { w.current_wp = 6; }, false},  // 7 needed
    };
    for (const Case& c : cases) {
        // Starting from idle() keeps the other fields short of their goals, so the result depends
        // on the value under test.
        Watch w = idle();
        c.set(w);
        EXPECT_EQ(step_goal(c.step, w).has_value(), c.met) << "step " << c.step;
    }
}

// The step number goes into the key without padding, followed by A for the title and B for the
// text. Step 11 is a real step but has no title key, which fits the false text flag on the move
// from step 10 to 11. Step 0 lies before the first step and gives an empty key, not a made-up one.
TEST(TutorialSteps, TextKeysOfTheSteps) {
    EXPECT_EQ(title_key(1), "K_TUT_S1A");
    EXPECT_EQ(text_key(1), "K_TUT_S1B");
    EXPECT_EQ(title_key(10), "K_TUT_S10A");
    EXPECT_EQ(text_key(10), "K_TUT_S10B");
    EXPECT_EQ(title_key(11), "");
    EXPECT_EQ(text_key(0), "");
}

}  // namespace
