// The developer map viewer's and the scratch tests' rules: the world point
// under the pointer, the readout, the calendar run, the course and turn
// angles, and the small texts the scratch nodes write.
#include <gtest/gtest.h>

#include "game/dev/rules/map_viewer_rules.h"
#include "game/dev/rules/scratch_rules.h"

namespace {

using namespace orvanta;

TEST(MapViewerRules, PointerToWorld) {
    struct Case {
        glm::vec2 pointer, camera;
        glm::dvec2 world;
    };
    const Case cases[] = {
        {{850, 850}, {0, 0}, {0, 0}},     // the map's origin
        {{855, 850}, {0, 0}, {100, 0}},   // one map unit = 5 canvas pixels = 100 world units
        {{850, 845}, {0, 0}, {0, -100}},  // the second axis is the world's z
        {{851, 849}, {0, 0}, {20, -20}},  // one canvas pixel is 20 world units
        {{800, 900}, {50, -50}, {0, 0}},  // the camera's position is added
        {{0, 0}, {0, 0}, {-17000, -17000}}, {{850.125f, 850}, {0, 0}, {3, 0}},  // 2.5 rounds away from zero
        {{849.875f, 850}, {0, 0}, {-3, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewer_world_point(c.pointer, c.camera), c.world) << c.pointer.x << "," << c.pointer.y;
}

TEST(MapViewerRules, ReadoutLines) {
    EXPECT_EQ(viewer_readout({0, 0}, {100, 0}, {850, 850}), "(0, 0)\n(100, 0)\n(340, 340)\n(0, 0)");
    EXPECT_EQ(viewer_readout({12, -3.5f}, {-20, 40}, {850, 850}),
              "(-12, 3.5)\n(-20, 40)\n(340, 340)\n(12, -3.5)");
}

TEST(ScratchRules, CalendarWritesADayEachSecond) {
    ScratchCalendar cal;  // the default game date
    EXPECT_EQ(cal.first_line(), "Sun, April 7, 1986");
    std::vector<std::string> lines;
    for (int frame = 0; frame < 64 * 2; ++frame)  // two seconds at 64 frames a second
        if (auto l = cal.step(1.0 / 64)) lines.push_back(*l);
    EXPECT_EQ(lines, (std::vector<std::string>{"Mon, April 8, 1986", "Tue, April 9, 1986"}));
    // Month and year ends, by the game's own calendar (February has 29 days).
    struct Case {
        GameDate from;
        const char* next;
    };
    for (const Case& c :
         {Case{{6, 1, 1987, 28}, "Sun, February 29, 1987"}, Case{{0, 1, 1987, 29}, "Mon, March 1, 1987"},
          Case{{3, 11, 1986, 31}, "Thu, Jan 1, 1987"}}) {
        ScratchCalendar day{c.from, 0.0};
        EXPECT_EQ(day.step(1.0), c.next);
    }
}

TEST(ScratchRules, CourseBetweenTwoPoints) {
    struct Case {
        glm::dvec3 p, q;
        double course;
    };
    const Case cases[] = {
        {{10, 0, 0}, {0, 0, 0}, 270},        // a = 0
        {{0, 0, 10}, {0, 0, 0}, 360},        // a = 90 is not above 90
        {{-10, 0, 10}, {0, 0, 0}, 45},       // a = 135
        {{10, 0, 10}, {0, 0, 0}, 315},       // a = 45
        {{0, 0, -10}, {0, 0, 0}, 180},       // a = -90
        {{-10, 0, 0}, {0, 0, 0}, 450},       // a = 180 is not below 180
        {{5, 99, 5}, {5, -99, 0}, 360},      // heights are dropped: a = 90
        {{-10, 0, -0.0001}, {0, 0, 0}, 90},  // a just above -180
    };
    for (const Case& c : cases) EXPECT_NEAR(angulo_course(c.p, c.q), c.course, 1e-3) << c.p.x << "," << c.p.z;
}

TEST(ScratchRules, TurnsTowardATarget) {
    // Facing yaw: +z toward the target.
    EXPECT_DOUBLE_EQ(facing_yaw({0, 0, 0}, {0, 0, 10}), 0);
    EXPECT_DOUBLE_EQ(facing_yaw({0, 0, 0}, {10, 0, 0}), 90);
    EXPECT_DOUBLE_EQ(facing_yaw({0, 0, 0}, {0, 0, -10}), 180);
    EXPECT_DOUBLE_EQ(facing_yaw({0, 0, 0}, {-10, 0, 0}), -90);  // the yaw runs from -90 to 270
    // Easing: a yaw at or below 0 takes a facing yaw above 180 the short way.
    EXPECT_DOUBLE_EQ(ease_yaw(0, 90, 0.5), 45);
    EXPECT_DOUBLE_EQ(ease_yaw(0, 270, 0.5), -45);
    EXPECT_DOUBLE_EQ(ease_yaw(10, 270, 0.5), 140);
    // The look-at yaw in radians, none on one point.
    EXPECT_DOUBLE_EQ(*look_at_yaw({0, 0, 0}, {10, 5, 0}), std::atan2(10.0, 0.0));
    EXPECT_FALSE(look_at_yaw({1, 0, 1}, {1, 9, 1}).has_value());
    // The banking turn: the first frame sets the rate, turns left toward a
    // target on the left and banks the other way round.
    TurnTowards turn;
    const glm::dvec3 r = turn.step({0, 0, 0}, {10, 0, 0}, 0, 1.0);
    // t = -(atan2(0 - 0, 0 - 10) + 90) = -270 -> 90; p = 0; rate = 90 / 8 x 0.5.
    EXPECT_DOUBLE_EQ(turn.rate, 90.0 / 8 * 0.5);
    EXPECT_FALSE(turn.right);
    EXPECT_DOUBLE_EQ(r.y, turn.rate);
    EXPECT_DOUBLE_EQ(r.z, -2 * turn.rate);
    // Within half a degree nothing turns.
    TurnTowards still;
    still.turning_yaw = 90;
    EXPECT_DOUBLE_EQ(still.step({0, 0, 0}, {10, 0, 0}, 90.2, 1.0).y, 90);
}

TEST(ScratchRules, TextsAndShapes) {
    EXPECT_EQ(input_readout(0, 1, {}), "01[]");
    EXPECT_EQ(input_readout(0.5f, 0, {0, 3}), "0.50[0, 3]");
    EXPECT_EQ(scratch_point({11, 11, 11}), "(11, 11, 11)");
    FlightValuesView v;
    v.map_selected = "Scena";
    v.fleetRoutes = {2, 5};
    v.fleetList = {0};
    v.END = "NHY";
    v.START = "YKT";
    EXPECT_EQ(flight_values_text(v),
              "Scena\nGameManager.route_selected : 0\nGameManager.fleetRoutes : [2, 5]\n"
              "GameManager.fleetList : [0]\nEND : NHY\nSTART : YKT\nGameManager.playerinFleet : 0\n"
              "GameManager.plane_selected : 0\nGameManager.arrayIDX  : 0\n");
    // The scroll ladder stops at Pix16 and leaves fonts off it alone.
    EXPECT_EQ(scroll_ladder_next(fonts::Pix28), fonts::Pix22);
    EXPECT_EQ(scroll_ladder_next(fonts::Pix18), fonts::Pix16);
    EXPECT_FALSE(scroll_ladder_next(fonts::Pix16).has_value());
    EXPECT_FALSE(scroll_ladder_next(fonts::Pix40).has_value());
    EXPECT_FALSE(scroll_ladder_next(fonts::Pix15).has_value());
    const std::vector<glm::vec2> circle = circle_outline(2.0, 4);
    ASSERT_EQ(circle.size(), 4u);
    EXPECT_NEAR(circle[0].y, 2.0f, 1e-6f);
    EXPECT_NEAR(circle[1].x, 2.0f, 1e-6f);
    EXPECT_NEAR(circle[2].y, -2.0f, 1e-6f);
    // The ribbon: 8 vertices, 8 units wide across the trail, from start to end.
    const std::vector<RibbonVertex> strip = ribbon_strip({0, 0, 0}, {0, 0, 30});
    ASSERT_EQ(strip.size(), 8u);
    EXPECT_EQ(strip[0].position, glm::vec3(-4, 0, 0));
    EXPECT_EQ(strip[1].position, glm::vec3(4, 0, 0));
    EXPECT_EQ(strip[7].position, glm::vec3(4, 0, 30));
    EXPECT_EQ(strip[2].uv, glm::vec2(1, 1.0f / 3));
    EXPECT_EQ(lerp_step({0, 0, 0}, {10, 0, 0}, 0.25), glm::dvec3(5, 0, 0));
}

}  // namespace
