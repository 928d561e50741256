/*
 * Decides a mark's visibility and the glare's look from the passed values alone, keeping no state.
 */
#include "game/gplay/map/rules/marker_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

bool mark_shown(const MarkInputs& in) {
    if (!in.hud_on || !in.ativo || !in.on_screen) return false;
    return in.distance > in.near_limit && in.distance <= in.far_limit;
}

GlareLook sun_glare(double d, double turn_divisor) {
    GlareLook g;
    // At d = 120 fade is 0.7 and size stops shrinking; opacity holds 0.2 until 320, then reaches 0
    // at 400.
    const double fade = 1.0 - 0.0025 * d;
    g.opacity = static_cast<float>(std::clamp(fade, 0.0, 0.2));
    g.rotation = static_cast<float>(turn_divisor != 0.0 ? d / turn_divisor : 0.0);
    g.size = static_cast<float>(std::clamp(fade, 0.7, 1.0));
    return g;
}

}  // namespace orvanta
