/*
 * Turns distances, speeds and heights into what the scenery nodes show, as functions of their
 * arguments alone. Only ScreenshotPause remembers something between calls: whether the pause is
 * its own.
 */
#include "game/gplay/scenery/rules/scenery_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta::scenery {

bool within_distance(double d, double proximity, double limit) { return proximity < d && d <= limit; }

double phone_distance(double distance, bool mobile) { return mobile ? distance / 2.0 : distance; }

double light_point_scale(double d) { return std::clamp((d * 0.00497 + 0.0503) / 5.0, 0.1, 10.0); }

LodView lod_view(double d, double l0, double l1, double l2, bool culling) {
    // The first limit that holds wins, so the limits must rise from l0 to l2.
    if (d <= l0) return {0, true};
    if (d <= l1) return {1, true};
    if (d <= l2) return {2, false};
    return culling ? LodView{-1, false} : LodView{2, false};
}

bool cloud_stays(int chance_entry) { return chance_entry <= 50; }

double rain_cone_tilt(double internal_speed) {
    // An internal speed of 1000 makes 19.4 knots and a lean of about 47.6 degrees; the cap of 70
    // is reached near 1815.
    const double knots = internal_speed / 100.0 * 3.6 * 0.539;
    return std::clamp(knots * 1.42 + 20.0, 20.0, 70.0);
}

bool terrain_follows(double rig_height_in_world) { return rig_height_in_world < kTerrainFollowCeiling; }

double terrain_offset(double rig_height, double sea_height, double alt_level_y, double level_factor) {
    const double feet = (rig_height - sea_height) * 3.28 / 2.0 * 15.0;
    return alt_level_y / 50.0 * (feet / 10000.0) * level_factor;
}

double flicker_next(double alpha) { return std::abs(alpha - 0.65) < 0.01 ? 0.85 : 0.65; }

ScreenshotPause::Step ScreenshotPause::release(bool hud_visible, bool tree_paused) {
    if (hud_visible) {
        const bool pause_now = !tree_paused;
        // Stays false when the tree was paused already, so the next release shows the HUD but
        // leaves that pause alone.
        paused_by_us = pause_now;
        return {false, pause_now, true};
    }
    const bool lift = paused_by_us;
    paused_by_us = false;
    return {true, lift, false};
}

}  // namespace orvanta::scenery
