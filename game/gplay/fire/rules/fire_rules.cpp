/*
 * Plain functions that keep nothing between calls: the caller brings the random draw and the
 * number of earlier checks.
 */
#include "game/gplay/fire/rules/fire_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanta {

FireLevel fire_level(int64_t won) {
    struct Row {
        int64_t up_to;  // last count of the row
        int extra;
        double base;  // half the countdown
    };
    // Rows must stay in rising order of `up_to`, as the first that fits is taken: 4 wins skip the
    // first row and get 2 extra fires; 51 fit none and get 12.
    static constexpr Row kRows[] = {
        {3, 1, 400},  {5, 2, 400},  {7, 3, 600},   {10, 4, 600},  {15, 5, 800},
        {20, 6, 800}, {25, 7, 800}, {30, 8, 1000}, {50, 9, 1000},
    };
    for (const Row& r : kRows)
        if (won <= r.up_to) return {r.extra, r.base * 2};
    return {12, 2000};
}

int adjusted_extra_fires(int extra, double r) {
    if (r < 30) --extra;
    if (r > 70) ++extra;
    return std::max(0, extra);
}

std::string countdown_text(double seconds) {
    const double t = std::max(0.0, seconds);
    const auto minutes = static_cast<long long>(std::floor(t / 60));
    const auto secs = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
    // Only the part within the second is kept: 75.5 s makes 7550, leaving 50, so the text is
    // "01:15:50".
    const auto hundredths = static_cast<long long>(std::floor(std::fmod(t * 100.0, 100.0)));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", minutes, secs, hundredths);
    return buf;
}

FireCheckResult fire_check(const FireCheckInput& in) {
    FireCheckResult r;
    // `checks_before` is 3 at the fourth check, the first that can pass.
    if (in.burning > 0 || in.placed <= 0 || in.checks_before <= 2) return r;
    r.stop_countdown = true;
    r.won = in.grounded && in.speed_kph < 80;
    return r;
}

FirePanelHint fire_panel_hint(int burning, int loads) {
    if (burning <= 0) return FirePanelHint::LandThePlane;
    return loads > 0 ? FirePanelHint::Counters : FirePanelHint::LandToReload;
}

}  // namespace orvanta
