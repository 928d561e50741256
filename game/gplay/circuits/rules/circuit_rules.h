#pragma once
// The rules of a training circuit, free of nodes: which ring grants XP,
// the throttle the circuit sets at its two throttle rings, each ring's
// height above the ground, and when the flight through it is over.
#include <optional>
#include <vector>

namespace orvanta {

struct CircuitSettings {
    std::vector<int> pontosDeXp{3, 7, 12};  // rings that grant XP when they become the next ring
    double xpToGain = 10;                   // XP at each of them
    int cPush60 = 9;                        // throttle 0.6 (0.3 when fast)
    int cPush20 = 12;                       // throttle by speed; the approach rows tick while next
    std::vector<double> heights{0, 60, 60, 60, 60, 60, 60, 60, 60, 60, 10, 0};
};

// True when the ring numbered `active` grants XP as it becomes the next ring.
bool grants_xp(const CircuitSettings& s, int active);

// The throttle set when ring cPush60 becomes the next ring: 0.3 above 380 kt, else 0.6.
double push60_throttle(double speedKNT);
// The throttle set when ring cPush20 becomes the next ring: 0.5 below 160 kt,
// 0.3 up to 240 kt, 0.2 up to 280 kt, 0 above.
double push20_throttle(double speedKNT);

// The throttle the circuit sets as ring `active` becomes the next ring, if any.
std::optional<double> circuit_throttle(const CircuitSettings& s, int active, double speedKNT);

// The height above the ground of the ring at scene position `index` (from
// 0); nothing for a ring past the end of the list, which keeps its own.
std::optional<double> ring_height(const std::vector<double>& heights, size_t index);

// The flight through the circuit is over: every ring passed, and the plane
// stands on the ground (under 1 s in the air) slower than 60 km/h.
bool circuit_finished(int collected, int ring_count, double timer_onAir, double speedKPH);

// A ground reading that is due lifts a ring 20 units only while its ray is
// on and finds the ground; a ring whose ray is off (its reading taken) or
// finds nothing keeps its height.
bool ring_lifts(bool ray_enabled, bool ray_hits);

}  // namespace orvanta
