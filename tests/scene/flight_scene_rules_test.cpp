// The flight scene's small rules without a tree: modes, the circuit counter,
// the cargo draw, the fly-by spot, the origin test, the map icon, message
// numbers, keypad numbers, the crash wear and the camera cycle.
#include "game/gplay/scene/rules/flight_scene_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/data/rng.h"

namespace {

using namespace orvanta;

// Checks the flags against the kind they stand for, then goes from each mode name to its flags and
// on to the kind. In the rows the first flag is free mode and the last is training; the three
// between count only when the first is set.
TEST(FlightSceneRules, ModeFlagsNameOneKind) {
    struct Case {
        FlightModeFlags flags;
        FlightKind kind;
    };
    const Case cases[] = {
        {{false, false, false, false, false}, FlightKind::Route},
        {{false, false, false, false, true}, FlightKind::Training},
        {{false, true, true, true, false}, FlightKind::Route},  // the free-mode flags mean nothing then
        {{true, false, false, false, false}, FlightKind::Free},
        {{true, true, false, false, false}, FlightKind::FollowPath},
        {{true, false, true, false, false}, FlightKind::FireFight},
        {{true, false, false, true, false}, FlightKind::Cargo},
    };
    for (const Case& c : cases) EXPECT_EQ(flight_kind(c.flags), c.kind) << flight_mode_name(c.flags);
    // Four of the six names are free kinds. Route and training are the two that must not be.
    for (const char* name : {"free", "route", "training", "followpath", "fire", "cargo"}) {
        FlightModeFlags f;
        ASSERT_TRUE(flags_for_mode(name, f)) << name;
        EXPECT_EQ(is_free_kind(flight_kind(f)),
                  std::string(name) != "route" && std::string(name) != "training");
    }
    // Names are matched with their case, so "Free" is unknown. The cargo flag is set beforehand so
    // that a function clearing the flags before it fails would be caught.
    FlightModeFlags untouched;
    untouched.cargo = true;
    EXPECT_FALSE(flags_for_mode("Free", untouched));
    EXPECT_TRUE(untouched.cargo) << "an unknown name leaves the flags alone";
}

TEST(FlightSceneRules, CircuitCounterWrapsToOne) {
    struct Case {
        int stored, count, next;
    };
    // Stored 2 of 3 gives 3, and 3 of 3 starts again at 1. Values outside the range, such as 7 or
    // -5, also give 1, as does a map without circuits.
    const Case cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 3}, {3, 3, 1},
                          {7, 3, 1}, {0, 0, 1}, {4, 0, 1}, {-5, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(next_circuit(c.stored, c.count), c.next) << c.stored << "/" << c.count;
}

TEST(FlightSceneRules, CargoDrawNamesARunwayAndATwoDigitFraction) {
    // The fixed seed makes the draws the same in each run, so the check below that 400 of them
    // reach all five runways cannot fail by chance.
    Rng rng(7);
    const RandomReal random = [&](double a, double b) { return rng.randf_range(a, b); };
    std::set<int> runways;
    for (int i = 0; i < 400; ++i) {
        const CargoDraw d = draw_cargo(random);
        runways.insert(d.runway);
        const std::string prefix = std::to_string(d.runway) + ".";
        // For "175.42" the prefix is "175." and the fraction 42. The length check below allows
        // exactly two digits after the point, which stoi alone would not notice.
        ASSERT_EQ(d.beacon_text.rfind(prefix, 0), 0u) << d.beacon_text;
        const int fraction = std::stoi(d.beacon_text.substr(prefix.size()));
        EXPECT_GE(fraction, 10);
        EXPECT_LE(fraction, 90);
        EXPECT_EQ(d.beacon_text.size(), prefix.size() + 2);
    }
    EXPECT_EQ(runways, (std::set<int>{175, 222, 272, 348, 425}));
    // The ends of the random range still give one of the five.
    EXPECT_EQ(draw_cargo([](double a, double) { return a; }).runway, 175);
    // Just below the upper end, since a draw at the very end is not what this case is about; it
    // must still fall on the last runway.
    EXPECT_EQ(draw_cargo([](double, double b) { return b - 1e-9; }).runway, 425);
    // The heading is 180 minus the node's turn: 180 - (-90) = 270 and 180 - 45 = 135.
    EXPECT_DOUBLE_EQ(cargo_runway_heading(-90.0), 270.0);
    EXPECT_DOUBLE_EQ(cargo_runway_heading(45.0), 135.0);
}

TEST(FlightSceneRules, FlyBySpotWaitsAheadOfThePlane) {
    const glm::vec3 plane{100, 50, -20};
    const glm::vec3 z_axis{0, 0, 0.15f};  // the plane's z axis carries its scale
    // Lowest and highest draws bound the box.
    const glm::vec3 lo = passby_spot(plane, z_axis, [](double a, double) { return a; });
    const glm::vec3 hi = passby_spot(plane, z_axis, [](double, double b) { return b; });
    // Around the plane at 100, 50, -20 the box reaches 4 to either side in x and z but only
    // upwards in y, from 50 to 54, so the spot is never below the plane. The offset ahead is 90,
    // giving z from 66 to 74.
    EXPECT_FLOAT_EQ(lo.x, 96);
    EXPECT_FLOAT_EQ(lo.y, 50);
    EXPECT_FLOAT_EQ(lo.z, -24 + 90);
    EXPECT_FLOAT_EQ(hi.x, 104);
    EXPECT_FLOAT_EQ(hi.y, 54);
    EXPECT_FLOAT_EQ(hi.z, -16 + 90);
}

TEST(FlightSceneRules, OriginShiftsOnlyBeyondTheThreshold) {
    struct Case {
        glm::vec3 at;
        bool shift;
    };
    // The distance must exceed the threshold, so exactly 2000 does not shift. 1200 on all three
    // axes is about 2078 and shifts only because height is included; 1000 on two axes is about
    // 1414.
    const Case cases[] = {{{2000, 0, 0}, false},
                          {{2000.5f, 0, 0}, true},
                          {{1200, 1200, 1200}, true},  // height counts
                          {{1000, 1000, 0}, false},
                          {{0, -2001, 0}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(needs_origin_shift(c.at, 2000.0), c.shift) << c.at.x << "," << c.at.y;
}

TEST(FlightSceneRules, MapIconScalesThePositionAndTurnsWithThePlane) {
    // World x and z are divided by 100 and z becomes the map's y. The turn is 180 - 30 = 150, and
    // the height of 99 plays no part.
    const MapIcon m = map_icon_for({1234, 99, -567}, 30.0f);
    EXPECT_FLOAT_EQ(m.position.x, 12.34f);
    EXPECT_FLOAT_EQ(m.position.y, -5.67f);
    EXPECT_FLOAT_EQ(m.rotation_degrees, 150.0f);
}

TEST(FlightSceneRules, MessageTypesAndKeypadNumbers) {
    // The whole name has to match: "aproaching" gives 0 although "aproaching20" gives 6. Zero
    // stands for no known message.
    const std::pair<const char*, int> types[] = {{"pass_copilot", 1}, {"pass_pilot", 2},   {"cant", 3},
                                                 {"adfNotFound", 4},  {"aproaching20", 6}, {"atcOFF", 7},
                                                 {"atcON", 8},        {"aproaching", 0},   {"", 0}};
    for (const auto& [type, n] : types) EXPECT_EQ(copilot_message_number(type), n) << type;
    // Halves round up, and 359.6 becomes 360 rather than wrapping to 0.
    const std::pair<double, const char*> numbers[] = {{127.4, "127"}, {127.5, "128"}, {359.6, "360"},
                                                      {360.0, "360"}, {0.4, "0"},     {5000.0, "5000"}};
    for (const auto& [v, text] : numbers) EXPECT_EQ(whole_number_text(v), text) << v;
}

TEST(FlightSceneRules, CrashWearFallsOnTheFlownSlotOnly) {
    // Builds a new save at each call, so a result can be compared with one that no function has
    // touched.
    auto save = [] {
        orv::Value d = orv::Value::object();
        d["planes_condition"] = orv::Value::array({98, 90, 80});
        d["planes_conditionAV"] = orv::Value::array({97, 91, 81});
        d["planes_conditionHD"] = orv::Value::array({96, 92, 82});
        return d;
    };
    orv::Value d = save();
    // Position 1 in the fleet list holds slot 1, so the middle entry of each list loses 2: 90 to
    // 88, 91 to 89 and 92 to 90.
    ASSERT_TRUE(apply_crash_wear(d, {2, 1}, 1));
    EXPECT_EQ(d["planes_condition"], orv::Value::array({98, 88, 80}));
    EXPECT_EQ(d["planes_conditionAV"], orv::Value::array({97, 89, 81}));
    EXPECT_EQ(d["planes_conditionHD"], orv::Value::array({96, 90, 82}));
    EXPECT_TRUE(d["planes_condition"][1].is_number_integer()) << "whole percentages stay whole";

    struct Bad {
        const char* why;
        std::vector<int> fleet;
        int in_fleet;
    };
    // There are two lookups, position to slot and slot to condition, and each can miss at either
    // end. Every miss must return false and leave the save as it was.
    const Bad bad[] = {{"empty fleet list", {}, 0},
                       {"position past the list", {0, 1}, 2},
                       {"negative position", {0}, -1},
                       {"slot past the condition lists", {5}, 0},
                       {"negative slot", {-1}, 0}};
    for (const Bad& b : bad) {
        orv::Value untouched = save();
        EXPECT_FALSE(apply_crash_wear(untouched, b.fleet, b.in_fleet)) << b.why;
        EXPECT_EQ(untouched, save()) << b.why;
    }
    orv::Value short_list = save();
    // Slot 1 exists in the first two lists and is missing only in the third, so all three have to
    // be checked before any is changed.
    short_list["planes_conditionHD"] = orv::Value::array({96});
    const orv::Value before = short_list;
    EXPECT_FALSE(apply_crash_wear(short_list, {1}, 0)) << "one list too short changes none";
    EXPECT_EQ(short_list, before);
}

TEST(FlightSceneRules, CameraCycleAndTrafficWrap) {
    EXPECT_EQ(next_cam_view(CamView::Cockpit), CamView::Outside);
    EXPECT_EQ(next_cam_view(CamView::Outside), CamView::FlyBy);
    EXPECT_EQ(next_cam_view(CamView::FlyBy), CamView::Cockpit);
    EXPECT_EQ(next_cam_view(CamView::None), CamView::None);
    // Position, count and result. A position at or past the end starts again at 0, and a count of
    // zero gives 0 as well, where a plain remainder would divide by zero.
    const int cases[][3] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 0}, {9, 3, 0}, {0, 0, 0}, {1, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(traffic_position(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

}  // namespace
