/*
 * Answers a circuit's questions from the values passed in and keeps no state, so equal input gives
 * equal answers. Circuit asks for height at set-up, for XP and throttle as a ring becomes next,
 * and for the finish on each frame.
 */
#include "game/gplay/circuits/rules/circuit_rules.h"

#include <algorithm>

namespace orvanta {

bool grants_xp(const CircuitSettings& s, int active) {
    return std::find(s.pontosDeXp.begin(), s.pontosDeXp.end(), active) != s.pontosDeXp.end();
}

double push60_throttle(double speedKNT) { return speedKNT > 380.0 ? 0.3 : 0.6; }

double push20_throttle(double speedKNT) {
    if (speedKNT < 160.0) return 0.5;
    if (speedKNT <= 240.0) return 0.3;
    if (speedKNT <= 280.0) return 0.2;
    return 0.0;
}

std::optional<double> circuit_throttle(const CircuitSettings& s, int active, double speedKNT) {
    // Checked in this order: a circuit that names one ring for both ends on the second.
    std::optional<double> t;
    // With both settings at ring 12 and a speed of 300 kt, t is first 0.6 and is then replaced by
    // 0.0.
    if (active == s.cPush60) t = push60_throttle(speedKNT);
    if (active == s.cPush20) t = push20_throttle(speedKNT);
    return t;
}

std::optional<double> ring_height(const std::vector<double>& heights, size_t index) {
    if (index >= heights.size()) return std::nullopt;
    return heights[index];
}

bool circuit_finished(int collected, int ring_count, double timer_onAir, double speedKPH) {
    // Without the ring_count test an empty circuit would pass the second one, since 0 >= 0 holds.
    return ring_count > 0 && collected >= ring_count && timer_onAir < 1.0 && speedKPH < 60.0;
}

bool ring_lifts(bool ray_enabled, bool ray_hits) { return ray_enabled && ray_hits; }

}  // namespace orvanta
