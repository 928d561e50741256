// Units of the flight: speeds, altitude, heading and its display, beacon
// distance, and the guarded arithmetic used on record values.
#include "game/plane/model/flight_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace orvanta;

TEST(FlightUnits, ConversionsTable) {
    struct Case {
        const char* what;
        double got, want;
    };
    const Case cases[] = {
        {"1000 speed units are 36 km/h", kph_from_speed(1000), 36.0},
        {"skip-to-final speed", kph_from_speed(12884), 463.824},
        {"100 km/h in knots", knots_from_kph(100), 53.9},
        {"one world unit of height", feet_from_height(1), 24.6},
        {"below sea level", feet_from_height(-2), -49.2},
        {"yaw 0 flies south", hdg_from_yaw_degrees(0), 180},
        {"yaw 180 flies north", hdg_from_yaw_degrees(180), 0},
        {"yaw -90 flies west", hdg_from_yaw_degrees(-90), 270},
        {"yaw 90 flies east", hdg_from_yaw_degrees(90), 90},
        {"1000 world units to a beacon", ground_km({0, 0}, {600, 800}), 15.0},
        {"beacon distance ignores height", ground_km({10, 10}, {10, 10}), 0.0},
        {"km to miles", miles_from_km(100), 62.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-9) << c.what;
}

TEST(FlightUnits, DisplayedHeadingShowsNorthAs360) {
    struct Case {
        double hdg, shown;
    };
    const Case cases[] = {{0, 360}, {0.4, 0.4}, {90, 90}, {180, 180}, {359.6, 359.6}, {360, 0}, {-10, 350}};
    for (const auto& c : cases) EXPECT_NEAR(displayed_heading(c.hdg), c.shown, 1e-9) << c.hdg;
}

TEST(FlightUnits, GuardedDivisionAndLimits) {
    EXPECT_EQ(guarded_div(5, 0), 0.0);
    EXPECT_EQ(guarded_div(0, 0), 0.0);
    EXPECT_EQ(guarded_div(1e308, 1e-308), 0.0);  // an overflow is no number to fly on
    EXPECT_EQ(guarded_div(6, 3), 2.0);
    EXPECT_EQ(guarded_div(-6, 3), -2.0);

    EXPECT_EQ(clampd(5, 0, 10), 5);
    EXPECT_EQ(clampd(-1, 0, 10), 0);
    EXPECT_EQ(clampd(11, 0, 10), 10);
    // Reversed limits from a bad record: the lower one wins, never a crash.
    EXPECT_EQ(clampd(5, 8, 2), 8);
    EXPECT_EQ(clampd(1, 8, 2), 8);
}

}  // namespace
