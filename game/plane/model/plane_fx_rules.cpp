/*
 * Turns the plane's reported speed, contacts and throttle into effect answers for one step. Both
 * step functions add up dt in members, so the caller must keep the object alive and step it once
 * per update; the crash and vapour tests hold no state.
 */
#include "game/plane/model/plane_fx_rules.h"

#include <algorithm>

namespace orvanta {

bool crash_hits_water(std::string_view body_name) { return body_name == "water"; }

RunwayActions RunwayDetector::step(const RunwayInputs& in, double dt) {
    RunwayActions out;
    const bool off_runway = in.runways_in_world && in.runway_bodies == 0;
    const bool off_runway_or_belly = off_runway || in.gearFlag == 1;
    const bool rolling = in.timer_onAir < 1;

    dust_timer_ += dt;
    // Between these one-second checks out.dust stays unset, so the caller leaves the dust as it
    // is.
    if (dust_timer_ > 1) {
        dust_timer_ = 0;
        const double kmh = in.speed * 0.036;
        if (in.speed > 20 && kmh < in.stollSPD && rolling && off_runway_or_belly) {
            out.dust = true;
            out.cut_throttle = true;
        } else {
            out.dust = false;
        }
    }

    runway_timer_ += dt;
    if (runway_timer_ > 0.1) {
        runway_timer_ = 0;
        if (rolling) {
            out.shake = off_runway_or_belly && in.push < 0.7;
            out.on_runway = in.runway_bodies == 1;
        }
    }
    return out;
}

TouchdownActions TouchdownSmoke::step(double dt) {
    TouchdownActions out;
    scene_timer_ = std::min(10.0, scene_timer_ + dt);
    if (in_contact()) {
        ground_timer_ += dt;
        if (ground_timer_ < 1) {
            out.smoke = true;
            if (armed_ && scene_timer_ > 5) {
                out.touch = true;
                armed_ = false;
            }
        } else {
            // Air time is cleared only after a full second of contact, so hops add up: 1.2 s, a
            // brief touch and 1.2 s more arm the sound again.
            air_timer_ = 0;
        }
    } else {
        ground_timer_ = 0;
        air_timer_ += dt;
        if (air_timer_ > 2) armed_ = true;
    }
    return out;
}

bool vapour_on(double down_strength, double speed) {
    return down_strength > 0.8 && speed * 0.036 * 0.539 > 260;
}

}  // namespace orvanta
