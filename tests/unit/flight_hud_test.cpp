// HUD texts, status labels and check-list ticks of the flight model.
#include "game/plane/model/flight_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "flight_test_plane.h"

namespace {

using namespace orvanta;
using namespace flighttest;

// A plane showing these figures on the HUD.
FlightState showing(double knots, double push, double hdg, float height) {
    FlightState s = plane();
    s.speedKNT = knots;
    s.push = push;
    s.hdg = hdg;
    s.xform.origin.y = height;
    return s;
}

// The two formats break ties differently. fmt3 rounds half to even and pads to three characters,
// so 2.5 gives "  2"; rounded_text rounds half away from zero without padding and gives "3".
TEST(FlightHud, NumberFormats) {
    struct Case {
        double v;
        const char* fmt3;
        const char* rounded;
    };
    const Case cases[] = {
        {5, "  5", "5"},          {42.4, " 42", "42"}, {299.7, "300", "300"},
        {1234.2, "1234", "1234"}, {2.5, "  2", "3"},  // rounding half away from zero for the rounded texts
        {-2.5, " -2", "-3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fmt3(c.v), c.fmt3) << c.v;
        EXPECT_EQ(rounded_text(c.v), c.rounded) << c.v;
    }
}

// fmt3 writes what printf's "%3.0f" writes, for every kind of number.
TEST(FlightHud, Fmt3IsWhatPrintfWrites) {
    // Covers the places where a hand-written format tends to part from printf: ties (0.5 gives 0,
    // 1.5 and 2.5 both give 2), ties that add a digit (99.5 gives 100), negative zero with its
    // sign kept, very large values, infinities and not-a-number.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.4,
                                  -0.4,
                                  0.5,
                                  -0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  99.5,
                                  999.5,
                                  -999.5,
                                  1000.5,
                                  12345.6,
                                  1e14 + 0.5,
                                  999999999999999.0,
                                  1e15,
                                  -1e15,
                                  1e300,
                                  -1e300,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::denorm_min()};
    // The fixed seed repeats the same numbers in each run, so a failure can be reproduced.
    std::mt19937_64 rng(23);
    std::uniform_real_distribution<double> spread(-2000.0, 2000.0);
    for (int i = 0; i < 2000; ++i) values.push_back(spread(rng));
    // Multiples of 0.5 are exact in binary, so the 40 odd ones are true ties, which random numbers
    // would hardly hit.
    for (int i = -40; i <= 40; ++i) values.push_back(i * 0.5);
    for (double v : values) {
        // Room for 1e300, which "%3.0f" writes out as 301 digits, plus a sign and the terminator.
        char want[400];
        std::snprintf(want, sizeof want, "%3.0f", v);
        EXPECT_EQ(fmt3(v), want) << v;
    }
}

// Each row checks the two texts built from the same figures. The data text pads speed and throttle
// to three characters; the top bar pads only the speed.
TEST(FlightHud, FlightDataTextTable) {
    struct Case {
        const char* what;
        // The throttle is a fraction shown as a percentage. A heading of exactly 0 is shown as
        // 360, but 0.4 is shown as 0, so the swap looks at the heading before it is rounded.
        double knots, push, hdg;
        // The altitude shown is 24.6 times the height: 0.5 gives 12.3, shown as 12, and 200 gives
        // 4920.
        float height;
        const char* data;
        const char* top;
    };
    const Case cases[] = {
        {"slow taxi, heading north", 5, 0.3, 0, 0.5f, "Spd :  5 Kts\nRPM : 30%\nAlt :12\nHDG :360",
         "  5 Kts   12 ft   360 deg    30%"},
        {"cruise", 250.4, 0.85, 92.6, 200.0f, "Spd :250 Kts\nRPM : 85%\nAlt :4920\nHDG :93",
         "250 Kts   4920 ft   93 deg    85%"},
        {"just short of north rounds to 360", 120, 1, 359.6, 10.0f,
         "Spd :120 Kts\nRPM :100%\nAlt :246\nHDG :360", "120 Kts   246 ft   360 deg    100%"},
        {"just past north rounds to 0", 120, 1, 0.4, 10.0f, "Spd :120 Kts\nRPM :100%\nAlt :246\nHDG :0",
         "120 Kts   246 ft   0 deg    100%"},
    };
    for (const auto& c : cases) {
        FlightState s = showing(c.knots, c.push, c.hdg, c.height);
        FlightHudText out;
        hud_texts(s, 0.0, out);
        EXPECT_EQ(out.data, c.data) << c.what;
        // top_set reports whether this call wrote the top bar. Failed avionics leave it false, and
        // that is how a kept text is told from a new one.
        EXPECT_TRUE(out.top_set);
        EXPECT_EQ(out.top, c.top) << c.what;
    }
    // Avionics failed: dots, and the top bar keeps its last text.
    FlightState s = plane();
    s.avionicsFail = true;
    FlightHudText out;
    hud_texts(s, 0.0, out);
    EXPECT_EQ(out.data, "Spd :...\nRPM :...\nAlt :...\nHDG :...\n");
    EXPECT_FALSE(out.top_set);
}

// One HUD text kept from update to update gives, after every update, what a
// fresh one gives: the texts follow each shown figure across its rounding
// steps (one figure changing while the others stay, or several at once), the
// avionics failure and back, and a text written over in between.
TEST(FlightHud, KeptTextsFollowEveryShownFigure) {
    // The order of the steps is part of the test, because the kept text carries over what it
    // showed in the step before.
    struct Step {
        const char* what;
        double knots, push, hdg;
        float height;
        bool avionics_fail = false;
        // The shown figures stay the same in such a step, so comparing figures alone would wrongly
        // leave the foreign text in place.
        bool overwrite = false;  // something else wrote the texts before this update
    };
    // Some steps catch shortcuts in deciding whether a text has changed. A throttle of 0.125 is
    // 12.5 percent, shown as 12 in the data text and 13 in the top bar; a hair more gives 13 in
    // both, so only one text changes. Knots of -0.4 and 0.4 round to zeros that compare equal but
    // print as -0 and 0. A height that is not a number is unequal even to itself.
    const Step steps[] = {
        {"start", 5, 0.3, 0, 0.5f},
        {"same figures, other values", 5.2, 0.301, 0.2, 0.5001f},
        {"knots round up", 5.6, 0.301, 0.2, 0.5001f},
        {"knots half way rounds to even", 6.5, 0.301, 0.2, 0.5001f},
        {"knots half way up", 7.5, 0.301, 0.2, 0.5001f},
        {"negative zero knots", -0.4, 0.301, 0.2, 0.5001f},
        {"positive zero knots", 0.4, 0.301, 0.2, 0.5001f},
        {"throttle half way rounds differently in the two texts", 0.4, 0.125, 0.2, 0.5001f},
        {"throttle a hair more", 0.4, 0.12500001, 0.2, 0.5001f},
        {"altitude step", 0.4, 0.12500001, 0.2, 0.6f},
        {"heading past north", 0.4, 0.12500001, 359.6, 0.6f},
        {"avionics fail", 0.4, 0.12500001, 359.6, 0.6f, true},
        {"avionics back, same figures", 0.4, 0.12500001, 359.6, 0.6f},
        {"written over, same figures", 0.4, 0.12500001, 359.6, 0.6f, false, true},
        {"altitude not a number", 0.4, 0.12500001, 359.6, std::nanf("")},
        {"and back", 0.4, 0.12500001, 359.6, 0.6f},
        {"cruise", 250.4, 0.85, 92.6, 200.0f},
        {"climbing: only the altitude", 250.4, 0.85, 92.6, 230.0f},
        {"then only the knots", 251.6, 0.85, 92.6, 230.0f},
        {"then only the throttle", 251.6, 0.86, 92.6, 230.0f},
        {"then knots and altitude", 249.4, 0.86, 92.6, 260.0f},
        {"then throttle and heading", 249.4, 0.5, 93.6, 260.0f},
    };
    // Lives outside the loop so that it meets each step with the result of the last one, while the
    // fresh text is made anew.
    FlightHudText kept;
    kept.top = "from before";
    for (const Step& st : steps) {
        FlightState s = showing(st.knots, st.push, st.hdg, st.height);
        s.avionicsFail = st.avionics_fail;
        if (st.overwrite) {
            kept.data = "written over";
            kept.top = "written over";
        }
        FlightHudText fresh;
        // Failed avionics do not write the top bar, so both texts have to start from the same one
        // to be comparable afterwards.
        fresh.top = kept.top;
        hud_texts(s, 0.0, fresh);
        // Cleared by hand because a call that does not write the top bar would otherwise leave the
        // value of the step before.
        kept.top_set = false;
        hud_texts(s, 0.0, kept);
        EXPECT_EQ(kept.data, fresh.data) << st.what;
        EXPECT_EQ(kept.top_set, fresh.top_set) << st.what;
        EXPECT_EQ(kept.top, fresh.top) << st.what;
    }
}

// Each row starts from a default plane and scene, changes a few fields, and checks only the labels
// those fields affect.
TEST(FlightHud, WarningsTable) {
    struct Case {
        const char* what;
        // Takes both objects because the panel reads from both: failures, flaps and the stall
        // timer sit in the state, while gear, co-pilot and game speed sit in env.
        std::function<void(FlightState&, FlightEnv&)> set;
        std::function<void(const FlightWarnings&)> check;
    };
    const Case cases[] = {
        {"a fresh flight", [](FlightState&, FlightEnv&) {},
         [](const FlightWarnings& w) {
             // A label has a set flag besides its text, so "nothing to show" can be told from an
             // empty text that was written.
             EXPECT_FALSE(w.failure.set);
             EXPECT_EQ(w.autopilot.text, "Autopilot is OFF");
             EXPECT_STREQ(w.autopilot.color, kHudGreen);
             EXPECT_EQ(w.gear.text, "Gear is Down");
             EXPECT_STREQ(w.gear.color, kHudGreen);
             EXPECT_EQ(w.stall.text, "");
             EXPECT_EQ(w.time.text, "");
             EXPECT_EQ(w.flaps.text, "Flaps 0");
             EXPECT_EQ(w.beacon.text, "");
             EXPECT_EQ(w.distance.text, "0 miles");
             EXPECT_STREQ(w.distance.color, kHudSand);
             EXPECT_EQ(w.hide_check_list, 0);
         }},
        {"avionics and engine failed: the engine is shown last",
         [](FlightState& s, FlightEnv&) {
             s.avionicsFail = true;
             // An engine failure has no flag of its own here: a throttle cap below 1 stands for
             // it.
             s.capPush = 0.2;
         },
         [](const FlightWarnings& w) {
             // Both failures share one label, so the one written later is what the player sees.
             EXPECT_EQ(w.failure.text, "ENGINE FAIL");
             EXPECT_STREQ(w.failure.color, kHudRed);
             EXPECT_EQ(w.hide_check_list, 2);
         }},
        {"hydraulics failed", [](FlightState& s, FlightEnv&) { s.hydroFail = true; },
         [](const FlightWarnings& w) { EXPECT_EQ(w.failure.text, "HYDRAULICS FAIL"); }},
        {"co-pilot on, gear up, stalling, double speed, flaps 30",
         [](FlightState& s, FlightEnv& env) {
             env.CoPilot_Mode = true;
             env.gearFlag = 1;
             env.game_speed = 2;
             // The label follows the running stall timer. callStall is not touched in this row.
             s.timerstall = 0.5;
             s.currentFlap = 30;
         },
         [](const FlightWarnings& w) {
             EXPECT_EQ(w.autopilot.text, "Autopilot is ON");
             EXPECT_STREQ(w.autopilot.color, kHudAmber);
             EXPECT_EQ(w.gear.text, "Gear is Up");
             EXPECT_STREQ(w.gear.color, kHudAmber);
             EXPECT_EQ(w.stall.text, "== STALL ==");
             // Only a game speed of 2 is shown as this text; the row with 1.5 expects an empty
             // one.
             EXPECT_EQ(w.time.text, "TIME 2X");
             EXPECT_EQ(w.flaps.text, "Flaps 30");
         }},
        {"game speed 1.5 is no double speed", [](FlightState&, FlightEnv& env) { env.game_speed = 1.5; },
         [](const FlightWarnings& w) { EXPECT_EQ(w.time.text, ""); }},
        {"radio-compass mode without a beacon",
         [](FlightState&, FlightEnv& env) { env.RadioCompassMode = true; },
         [](const FlightWarnings& w) {
             EXPECT_EQ(w.beacon.text, "ADF NOT SET");
             EXPECT_STREQ(w.beacon.color, kHudAmber);
         }},
        {"radio-compass mode with a beacon 100 km away",
         [](FlightState& s, FlightEnv& env) {
             env.RadioCompassMode = true;
             env.adf_tuned = true;
             // The distance is in kilometres and is multiplied by 0.62, so 100 gives 62 miles.
             s.adfdistance = 100;
         },
         [](const FlightWarnings& w) {
             EXPECT_EQ(w.beacon.text, "ADF SET");
             EXPECT_STREQ(w.beacon.color, kHudGreen);
             EXPECT_EQ(w.distance.text, "62 miles");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        c.set(s, env);
        FlightWarnings w;
        warning_panel(s, env, w);
        c.check(w);
    }
}

// One set of warnings kept from update to update, reset before each as the
// flight model resets it, gives what fresh warnings give: the flaps and
// distance texts follow their rounded figures (half way, negative, not a
// number, infinite, back), and labels set on one update are unset on the next.
TEST(FlightHud, KeptWarningsAreTheFreshOnesEveryUpdate) {
    // Flags left out of a step are false, so a label set in one step is expected to be gone in the
    // next unless it is asked for again.
    struct Step {
        const char* what;
        double flap, km;
        bool fail = false, copilot = false, compass = false;
    };
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it rounds up to 1, so
    // rounding by "add a half and cut off" would show 1 instead of 0. Distances of 100 and
    // 100.0000001 both show 62 miles, while 101.5 gives 62.93 and shows 63.
    const Step steps[] = {
        {"start", 0, 0},
        {"same figures, other values", 0.3, 0.4},
        {"flaps half way", 0.5, 0.4},
        {"flaps just under half way", 0.49999999999999994, 0.4},
        {"flaps negative half way", -0.5, 0.4},
        {"flaps to 15, engine failed, autopilot on", 15, 0.4, true, true},
        {"failure and autopilot gone", 15, 0.4},
        {"distance 100 km, compass on", 15, 100, false, false, true},
        {"distance a hair on", 15, 100.0000001, false, false, true},
        {"distance to the next mile", 15, 101.5, false, false, true},
        {"distance not a number", 15, nan},
        {"distance infinite", 15, inf},
        {"distance minus infinite", 15, -inf},
        {"flaps not a number", nan, 5},
        {"flaps back", 15, 5},
        {"a long way out", 45, 1e7},
    };
    FlightWarnings kept;
    for (const Step& st : steps) {
        // The state and env are new in each step, so kept is the only thing that can carry
        // something over.
        FlightState s = plane();
        s.currentFlap = st.flap;
        s.adfdistance = st.km;
        // Any cap below 1 should read as an engine failure; 0.5 is one example.
        if (st.fail) s.capPush = 0.5;
        FlightEnv env = flight_scene_env();
        env.CoPilot_Mode = st.copilot;
        env.RadioCompassMode = st.compass;
        // The panel also writes to the state, for example the camera shake, so the fresh run works
        // on its own copy taken before either call.
        FlightState s_fresh = s;
        FlightWarnings fresh;
        warning_panel(s_fresh, env, fresh);
        // The panel sets labels but relies on this reset to unset them. Without it the engine
        // failure would still be showing in the step after it.
        kept.reset();
        warning_panel(s, env, kept);
        // Pairs up the labels so that one loop compares set flag, text and colour for each of
        // them.
        const std::pair<const HudLabelOut*, const HudLabelOut*> labels[] = {
            {&kept.failure, &fresh.failure}, {&kept.autopilot, &fresh.autopilot}, {&kept.gear, &fresh.gear},
            {&kept.stall, &fresh.stall},     {&kept.time, &fresh.time},           {&kept.flaps, &fresh.flaps},
            {&kept.beacon, &fresh.beacon},   {&kept.distance, &fresh.distance},
        };
        for (const auto& [k, f] : labels) {
            EXPECT_EQ(k->set, f->set) << st.what;
            EXPECT_EQ(k->text, f->text) << st.what;
            // The colours are C strings and this compares their addresses, which agree when both
            // labels point to the same colour constant.
            EXPECT_EQ(k->color, f->color) << st.what;
        }
        EXPECT_EQ(kept.hide_check_list, fresh.hide_check_list) << st.what;
    }
    // The texts as the player reads them, on the last steps.
    EXPECT_EQ(kept.flaps.text, "Flaps 45");
    // 1e7 km x 0.62, written out in full without an exponent or separators.
    EXPECT_EQ(kept.distance.text, "6200000 miles");
}

// The size of the shake varies, so the test checks only that there is one and that it stays within
// its bound.
TEST(FlightHud, StallWarningShakesTheCamera) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    s.cg_pitch = -20;  // the shake scales with the body's nose-up tilt
    s.timerstall = 1;
    FlightWarnings w;
    warning_panel(s, env, w);
    EXPECT_NE(s.cam_v_offset, 0.0);
    // With a tilt of 20 the bound is 20 / 10000 / 4 = 0.0005.
    EXPECT_LE(std::abs(s.cam_v_offset), 20.0 / 10000 / 4);
}

// Copies the ticks into strings so that the comparison is by text and not by pointer.
std::vector<std::string> ticks_of(const FlightEvents& ev) { return {ev.ticks.begin(), ev.ticks.end()}; }

// Expected ticks are compared in order, so a row fails on a missing tick, an extra one or a
// changed sequence.
TEST(FlightHud, CheckListTicksTable) {
    struct Case {
        const char* what;
        std::function<void(FlightState&, FlightEnv&)> set;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {"nothing on a parked plane far from the beacon",
         [](FlightState& s, FlightEnv&) { s.adfdistance = 200; },
         {}},
        {"throttle up",
         [](FlightState& s, FlightEnv&) {
             // The limit is strict: 0.81 ticks, and 0.8 in the next row does not.
             s.push = 0.81;
             s.adfdistance = 200;
         },
         {"THRTUP"}},
        {"throttle at 0.8 is not up",
         [](FlightState& s, FlightEnv&) {
             s.push = 0.8;
             s.adfdistance = 200;
         },
         {}},
        {"gear up and airborne",
         [](FlightState& s, FlightEnv& env) {
             env.gearFlag = 1;
             s.timer_onAir = 3.1;
             s.adfdistance = 200;
         },
         {"GEARUP", "TKOFF"}},
        {"near the beacon below 300 kt, even at the very start",
         [](FlightState& s, FlightEnv& env) {
             // A distance counts only with a tuned beacon. The row with 3 km and nothing tuned
             // expects no tick, although it is much nearer.
             env.adf_tuned = true;
             s.adfdistance = 80;
         },
         {"SPEED"}},
        {"slow and 'near' with no beacon tuned: the distance is to nowhere",
         [](FlightState& s, FlightEnv& env) {
             env.adf_tuned = false;
             s.adfdistance = 3;
         },
         {}},
        {"a tuned beacon near, but 300 kt or more",
         [](FlightState& s, FlightEnv& env) {
             env.adf_tuned = true;
             s.adfdistance = 3;
             // The speed has to be below 300 knots, so exactly 300 already fails.
             s.speedKNT = 300;
         },
         {}},
        {"without the final leg, no landing ticks",
         [](FlightState& s, FlightEnv&) {
             // 200 km keeps the SPEED tick out of rows that are about something else.
             s.adfdistance = 200;
             s.currentFlap = 45;
             s.timer_onAir = 0;
         },
         {}},
        {"the final leg: flaps 45, gear down, landed",
         [](FlightState& s, FlightEnv& env) {
             // finalLeg unlocks the landing ticks. The row before has the same flaps and is on the
             // ground too, yet expects none.
             env.finalLeg = true;
             s.adfdistance = 200;
             s.currentFlap = 45;
             s.speedKPH = 40;
         },
         {"FLAP45", "GEARDW", "LANDED"}},
        {"landed needs a stop below 45 km/h",
         [](FlightState& s, FlightEnv& env) {
             env.finalLeg = true;
             // Gear up replaces the gear-down tick with GEARUP, which does not need the plane to
             // be flying, and 46 km/h is just too fast for LANDED.
             env.gearFlag = 1;
             s.adfdistance = 200;
             s.speedKPH = 46;
         },
         {"GEARUP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        c.set(s, env);
        FlightEvents ev;
        check_list_ticks(s, env, ev);
        EXPECT_EQ(ticks_of(ev), c.ticks);
        // Each tick goes once per flight.
        FlightEvents again;
        // A new event list goes in with the same state and env, so what has already been ticked
        // must be remembered outside the events.
        check_list_ticks(s, env, again);
        EXPECT_TRUE(again.ticks.empty());
    }
}

}  // namespace
