// The node-free rules of the training circuits: the throttle the circuit
// sets by speed at its two throttle rings, the XP rings, the heights list
// that is never read past its end, and when a ring is lifted.
#include "game/gplay/circuits/rules/circuit_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace orvanta;

// The throttle rings by speed, at their edges.
TEST(CircuitRules, ThrottleBySpeed) {
    const CircuitSettings s;
    const struct {
        int active;
        double knots;
        std::optional<double> push;
    } cases[] = {{9, 379.9, 0.6},        {9, 380, 0.6},  {9, 380.1, 0.3},        {12, 159.9, 0.5},
                 {12, 160, 0.3},         {12, 240, 0.3}, {12, 240.1, 0.2},       {12, 280, 0.2},
                 {12, 280.1, 0.0},       {12, 600, 0.0}, {1, 300, std::nullopt}, {8, 300, std::nullopt},
                 {11, 300, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(circuit_throttle(s, c.active, c.knots), c.push) << c.active << " at " << c.knots << " kt";
}

TEST(CircuitRules, HeightsNeverReadPastTheList) {
    const std::vector<double> h{0, 60, 10};
    EXPECT_EQ(ring_height(h, 0), 0.0);
    EXPECT_EQ(ring_height(h, 2), 10.0);
    EXPECT_EQ(ring_height(h, 3), std::nullopt);
    EXPECT_EQ(ring_height({}, 0), std::nullopt);
    EXPECT_TRUE(ring_lifts(true, true));
    EXPECT_FALSE(ring_lifts(false, true)) << "a ring whose reading is taken keeps its height";
    EXPECT_FALSE(ring_lifts(true, false));
}

TEST(CircuitRules, XpRingsAndTheEnd) {
    const CircuitSettings s;
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(grants_xp(s, n), n == 3 || n == 7 || n == 12) << n;
    const struct {
        int collected, rings;
        double on_air, kph;
        bool over;
    } cases[] = {{12, 12, 0, 59, true},  {12, 12, 0, 60, false}, {12, 12, 1, 10, false},
                 {12, 12, 0.9, 0, true}, {11, 12, 0, 0, false},  {0, 0, 0, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(circuit_finished(c.collected, c.rings, c.on_air, c.kph), c.over)
            << c.collected << "/" << c.rings << " " << c.on_air << " s " << c.kph << " km/h";
}

}  // namespace
