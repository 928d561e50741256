// Whole flights of the pure model: a circuit from take-off to a stop, the
// replay of the same inputs and seed bit for bit, and the step's growth
// with the game speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "flight_test_plane.h"

namespace {

using namespace orvanta;
using namespace flighttest;

struct Sample {
    glm::vec3 origin;
    glm::mat3 basis;
    double speed, cam_v, cam_h, push;
};

bool same_bits(const Sample& a, const Sample& b) {
    return std::memcmp(&a.origin, &b.origin, sizeof a.origin) == 0 &&
           std::memcmp(&a.basis, &b.basis, sizeof a.basis) == 0 &&
           std::memcmp(&a.speed, &b.speed, sizeof a.speed) == 0 &&
           std::memcmp(&a.cam_v, &b.cam_v, sizeof a.cam_v) == 0 &&
           std::memcmp(&a.cam_h, &b.cam_h, sizeof a.cam_h) == 0 &&
           std::memcmp(&a.push, &b.push, sizeof a.push) == 0;
}

// Flies the circuit for `updates` updates and records every one.
std::vector<Sample> fly_circuit(uint64_t seed, int updates, bool windy = true) {
    FlightState s = plane(a319_plane(), a319_engine(), seed);
    FlightEnv env = flight_scene_env();
    env.windy = windy;
    env.set_wind = [] { return glm::vec3(3.0f, 0.0f, -2.0f); };
    FlightInputs in;
    FlightEvents ev;
    CircuitPilot pilot;
    std::vector<Sample> path;
    path.reserve(static_cast<size_t>(updates));
    for (int i = 0; i < updates; ++i) {
        pilot.fly(s, in, env);
        fly_update(s, in, env, kDt, FlatGround{}, ev);
        path.push_back({s.xform.origin, s.xform.basis, s.speed, s.cam_v_offset, s.cam_h_offset, s.push});
    }
    return path;
}

TEST(FlightReplay, TheSameInputsAndSeedFlyTheSamePath) {
    constexpr int kUpdates = 60 * 120;  // two minutes: take-off, climb and the turn
    const std::vector<Sample> a = fly_circuit(42, kUpdates);
    const std::vector<Sample> b = fly_circuit(42, kUpdates);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(same_bits(a[i], b[i])) << "update " << i;
    EXPECT_GT(a.back().origin.y, 30.0f);  // it did fly

    // Another seed draws other turbulence and shakes: the path parts.
    const std::vector<Sample> c = fly_circuit(43, kUpdates);
    size_t first_difference = c.size();
    for (size_t i = 0; i < c.size(); ++i)
        if (!same_bits(a[i], c[i])) {
            first_difference = i;
            break;
        }
    EXPECT_LT(first_difference, c.size());
}

TEST(FlightReplay, ACircuitFromTakeOffToAStop) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    env.set_wind = [] { return glm::vec3(2.0f, 0.0f, 1.0f); };
    FlightInputs in;
    FlightEvents ev;
    CircuitPilot pilot;
    std::vector<std::string> ticks;
    double top_alt = 0, lift_off_kph = 0, touch_down_kph = 0;
    int phase_seen = 0;
    int i = 0;
    for (; i < 60 * 600; ++i) {
        const bool was_grounded = s.grounded;
        pilot.fly(s, in, env);
        fly_update(s, in, env, kDt, FlatGround{}, ev);
        ASSERT_TRUE(ev.crashes.empty()) << "crashed in phase " << pilot.phase << " at update " << i;
        ticks.insert(ticks.end(), ev.ticks.begin(), ev.ticks.end());
        top_alt = std::max(top_alt, s.alt);
        // Lift-off: a second in the air (rolling slowly with the throttle
        // coming up, the light parked press can let go of the ground for an update).
        if (s.timer_onAir > 1.0 && lift_off_kph == 0) lift_off_kph = s.speedKPH;
        if (!was_grounded && s.grounded && pilot.phase >= 4) touch_down_kph = s.speedKPH;
        phase_seen = std::max(phase_seen, pilot.phase);
        if (pilot.phase == 5 && s.speedKPH < 0.5) break;
    }
    EXPECT_EQ(phase_seen, 5);
    EXPECT_LT(i, 60 * 600) << "the plane never stopped";
    EXPECT_GT(lift_off_kph, s.stlSPD);  // flew off above the stall speed
    EXPECT_GT(top_alt, 1500);
    EXPECT_GT(touch_down_kph, 0);
    EXPECT_LT(touch_down_kph, 450);  // landed below the ground crash speed
    EXPECT_TRUE(s.grounded);
    EXPECT_FALSE(s.destroyed);
    EXPECT_NEAR(std::remainder(s.hdg - 180.0, 360.0), 90.0, 20.0);  // the right turn from south to about west
    // The take-off ticks, each once.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "THRTUP"), 1);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "GEARUP"), 1);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "TKOFF"), 1);
    // The wind was fetched once, in the first update.
    EXPECT_EQ(s.windVelocity, glm::vec3(2.0f, 0.0f, 1.0f));
}

TEST(FlightReplay, DoubleGameSpeedCoversFourTimesTheGroundPerStep) {
    double forward[2] = {0, 0};
    const double dts[2] = {kDt, 2 * kDt};
    for (int k = 0; k < 2; ++k) {
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        put_in_air(s, env, 500, 600);
        s.push = 0.7;
        FlightInputs in;
        FlightEvents ev;
        const auto v = flight_update_begin(s, in, env, dts[k], ev);
        ASSERT_TRUE(v.has_value());
        forward[k] = v->z * dts[k];  // the move multiplies by dt once more
    }
    EXPECT_NEAR(forward[1] / forward[0], 4.0, 0.01);
}

TEST(FlightReplay, TheFirstUpdateCountsAsAirborne) {
    // No move has happened yet, so there are no contacts.
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    env.contacts.clear();
    FlightInputs in;
    FlightEvents ev;
    flight_update_begin(s, in, env, kDt, ev);
    EXPECT_FALSE(s.grounded);
}

}  // namespace
