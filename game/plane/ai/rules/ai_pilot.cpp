/*
 * Steers an AI plane along its route and then down the approach points, returning the wanted
 * attitude and throttle without touching the plane. After a start delay each step first checks, at
 * intervals, whether the current target is reached and picks the next one, then steers towards it.
 * All memory is in AiPilot, which must be set up with the route and spawn heading first. Arrival
 * or a missing approach point ends the step before any steering output is written.
 */
#include "game/plane/ai/rules/ai_pilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/data/routes.h"

namespace orvanta {

namespace {

constexpr double kRadToDeg = 57.29577951308232;

double lerp_toward(double from, double to, double weight) { return from + (to - from) * weight; }

// The 2D points hold world x and z, so b.y is a z coordinate and height plays no part in the
// distance.
double ground_distance(glm::dvec3 a, glm::dvec2 b) { return glm::length(glm::dvec2(a.x, a.z) - b); }

// Aims at the next approach point. False when the world does not have it.
bool switch_approach(AiPilot& p, const AiPlaneView& plane, const ApproachLookup& approach, AiPilotOut& out) {
    // Holds the factor for the leg about to start: the target of the approach point just reached
    // or, on the first call, the last route speed used.
    p.nexWPSpeed = std::clamp(p.nexWPSpeed, 0.0, 1.4);
    const std::string name = ai_approach_name(p.phisicalWPnumber);
    const std::optional<AiApproachPoint> point = approach ? approach(name) : std::nullopt;
    if (!point) {
        out.approach_lost = true;
        out.missing_point = name;
        return false;
    }
    // The glide line starts at the plane itself, not at the point just passed, so the ideal height
    // does not jump when the leg changes.
    p.currentWPWorld = plane.position;
    p.wpnoWorld = point->position;
    p.nextWP = {point->position.x, point->position.z};
    // Stored as height x 25; steer divides by 25 again.
    p.nextWP_Alt = point->position.y * 25.0;
    p.nextWpString = name;
    p.nextPwpSpeed = point->speedTarget;
    p.phisicalWPnumber -= 1;
    return true;
}

void next_route_point(AiPilot& p, const AiPlaneView& plane, const ApproachLookup& approach, AiPilotOut& out) {
    const int n = p.wpNumber + 1;
    // The last route point is not flown to. With 10 points the approach starts on reaching index
    // 8. The cast to int keeps a route shorter than two points from wrapping to a huge size.
    if (p.wpNumber >= static_cast<int>(p.route.size()) - 2) {
        p.finalLeg = true;
        out.full_flaps = true;
        switch_approach(p, plane, approach, out);
        return;
    }
    const glm::dvec3 pt = p.route[static_cast<size_t>(n)];
    p.nextWP = {pt.x, pt.z};
    p.nextWP_Alt = pt.y * 25.0;
    p.nexWPSpeed = static_cast<size_t>(n) < p.RSpeeds.size() ? p.RSpeeds[static_cast<size_t>(n)] : 1.0;
    p.wpNumber = n;
}

void distance_check(AiPilot& p, const AiPlaneView& plane, const ApproachLookup& approach, AiPilotOut& out) {
    double d = ground_distance(plane.position, p.nextWP);
    if (!p.finalLeg) {
        if (d < 500.0) next_route_point(p, plane, approach, out);
        return;
    }
    p.radar_on = true;
    if (d < p.dist) {
        if (p.nextWpString == "WP0") {
            out.arrive = true;
            return;
        }
        // Once WP2 is reached the capture radius shrinks to 40, so WP1 and WP0 must be met more
        // closely.
        if (p.nextWpString == "WP2") p.dist = 40.0;
        p.nexWPSpeed = p.nextPwpSpeed;
        if (!switch_approach(p, plane, approach, out)) return;
        // The glide line below belongs to the new leg: measure to its end.
        d = ground_distance(plane.position, p.nextWP);
    }
    p.altIdeal = ai_glide_height(p.currentWPWorld, p.wpnoWorld, d);
    p.altKnown = true;
}

void steer(AiPilot& p, const AiPlaneView& plane, double dt, AiPilotOut& out) {
    const double a = ai_wrap_yaw(plane.yaw);
    const double t = ai_yaw_toward({plane.position.x, plane.position.z}, p.nextWP);
    const double c = std::fabs(a - t) / 8.0;
    // Within 0.1 degrees the last turn direction is kept, so the plane does not flip sides around
    // its target heading.
    if (std::fabs(a - t) >= 0.1) p.left = ai_turn_grows(a, t, p.left);

    const double L = ground_distance(plane.position, p.nextWP);
    double theta = ai_pitch_target(p.nextWP_Alt / 25.0 - plane.position.y, L);
    double k = 0.2;
    // Negative pitch is nose up, so both cases raise the nose. adjustNose wins over underAlt,
    // whose larger correction is blended in more slowly.
    if (p.adjustNose) {
        theta -= 7.0;
    } else if (p.underAlt) {
        theta -= 20.0;
        k = 0.05;
    }
    p.rotX = p.pullUP ? lerp_toward(p.rotX, -20.0, dt * 0.5) : lerp_toward(p.rotX, theta, dt * k);

    // Beyond 0.8 degrees of heading error the full 30 degree bank is asked for, negative when the
    // yaw is to grow.
    p.bnkTarget = c > 0.1 ? (p.left ? -30.0 : 30.0) : 0.0;
    if (p.pullUP) p.bnkTarget = 0.0;
    p.rotZ = lerp_toward(p.rotZ, p.bnkTarget, dt * 0.2);
    // The turn comes from the bank actually reached: 30 degrees give 3.75 degrees per second. ry
    // is not wrapped at 360, so rotY can follow it without a jump.
    p.ry += (p.left ? 1.0 : -1.0) * std::fabs(p.rotZ) / 8.0 * dt;
    p.rotY = lerp_toward(p.rotY, p.ry, dt * 0.4);

    // Until a second after lift-off only a small yaw nudge is given, which leaves pitch and bank
    // to the ground handling.
    if (plane.timer_onAir > 1.0) {
        out.attitude = true;
        out.pitch_yaw_bank = {p.rotX, p.rotY, p.rotZ};
    } else if (c > 0.1) {
        out.yaw_nudge = (p.left ? 1.0 : -1.0) * 0.05 * dt;
    }

    // finalLeg is set one distance check before the first ideal height is computed; altKnown keeps
    // the comparison off until then.
    if (p.finalLeg && p.altKnown) {
        p.underAlt = plane.position.y < p.altIdeal;
        p.altFactor = p.underAlt ? 0.3 : -0.2;
    }
    const double demand = ai_throttle_demand(plane.stall_kph, p.nexWPSpeed, plane.kph, p.pFactor, p.altFactor,
                                             p.adjustNose, plane.grounded);
    out.set_push = true;
    // The weight is capped at 1, so a tick longer than half a second cannot overshoot the demand.
    out.push = lerp_toward(plane.push, demand, std::min(dt * 2.0, 1.0));
}

}  // namespace

double ai_wrap_yaw(double yaw) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    double y = std::fmod(yaw, 360.0);
    if (y < 0.0) y += 360.0;
    return y;
}

double ai_yaw_toward(glm::dvec2 from, glm::dvec2 to) {
    // With x as the first argument, yaw 0 points along +z and 90 along +x.
    return ai_wrap_yaw(std::atan2(to.x - from.x, to.y - from.y) * kRadToDeg);
}

// True when the shorter way from a to t is a growing yaw. From 350 to 10 it grows through 360;
// from 10 to 350 it shrinks. At exactly 180 the previous direction stays.
bool ai_turn_grows(double a, double t, bool previous) {
    if (a < 180.0) return a < t && t < a + 180.0;
    if (a > 180.0) return !(a - 180.0 < t && t < a);
    return previous;
}

double ai_pitch_target(double dh, double ground_distance) {
    if (dh == 0.0) return 0.0;
    // Negated because a climb needs a negative pitch: 100 up over 1000 gives about -5.7 degrees.
    return -std::atan2(dh, ground_distance) * kRadToDeg;
}

double ai_throttle_demand(double stall_kph, double factor, double kph, double pFactor, double altFactor,
                          bool adjustNose, bool grounded) {
    if (grounded) return 0.15;
    if (adjustNose) return 0.0;
    // With stall 300, factor 1.2, speed 300 and pFactor 0.38 the result is 60 x 0.005 + 0.38 =
    // 0.68; an altFactor of 0.3 would make 0.98, cut to 0.9.
    return std::clamp((stall_kph * factor - kph) * 0.005 + pFactor + altFactor, 0.0, 0.9);
}

double ai_glide_height(glm::dvec3 S, glm::dvec3 E, double d) {
    const double len = glm::length(glm::dvec2(S.x - E.x, S.z - E.z));
    // Written as a negation so that a NaN length also returns the end height instead of dividing.
    // Otherwise, from 300 down to 100 over 2000, 500 before the end gives 150.
    if (!(len > 1e-9)) return E.y;
    return E.y + d / len * (S.y - E.y);
}

std::string ai_approach_name(int phisicalWPnumber) {
    // 4 gives WP3 and 1 gives WP0; lower numbers stay at WP0.
    return "WP" + std::to_string(std::max(phisicalWPnumber - 1, 0));
}

AiSpawn ai_spawn(const Route& route, double dx, double dz) {
    AiSpawn s;
    if (route.WAYPOINTS.empty()) return s;
    const size_t n = route.WAYPOINTS.size();
    // The indices are limited to the last point, so a route of one or two points still gives a
    // position.
    const glm::dvec3 p1 = route.WAYPOINTS[std::min<size_t>(1, n - 1)];
    const glm::dvec3 p2 = route.WAYPOINTS[std::min<size_t>(2, n - 1)];
    s.position = {p1.x + dx, route.START == "AOT" ? 610.0 : p1.y, p1.z + dz};
    // Measured from the shifted position, so the plane heads for the third point whatever the
    // offset.
    s.yaw = ai_yaw_toward({s.position.x, s.position.z}, {p2.x, p2.z});
    return s;
}

void ai_pilot_setup(AiPilot& p, const Route& route, double spawn_yaw) {
    p.route = route.WAYPOINTS;
    p.RSpeeds = route.SPDTARGET;
    const size_t n = p.route.size();
    p.wpNumber = 2;
    if (n > 0) {
        const glm::dvec3 target = p.route[std::min<size_t>(2, n - 1)];
        p.nextWP = {target.x, target.z};
    }
    p.nexWPSpeed = p.RSpeeds.size() > 2 ? p.RSpeeds[2] : 1.0;
    // The first leg aims at a height of 280, not at the height of its route point.
    p.nextWP_Alt = 280.0 * 25.0;
    p.rotX = p.rotZ = 0.0;
    // Both yaw values start at the spawn heading; otherwise the plane would swing round from 0 in
    // its first seconds.
    p.rotY = p.ry = spawn_yaw;
}

AiPilotOut ai_pilot_step(AiPilot& p, const AiPlaneView& plane, const ApproachLookup& approach, double dt) {
    AiPilotOut out;
    if (p.arrived) return out;
    p.timer += dt;
    if (p.timer > 3.0) {
        p.bnkTarget = p.rotX = p.rotZ = 0.0;
        p.canGO = true;
    }
    if (!p.canGO) return out;
    // The timer advances twice per step once canGO is set, so the distance check comes about every
    // half second. Its reset also keeps the start block above from running again at normal tick
    // lengths.
    p.timer += dt;
    if (p.timer > 1.0) {
        distance_check(p, plane, approach, out);
        p.timer = 0.0;
        if (out.arrive || out.approach_lost) return out;
    }
    steer(p, plane, dt, out);
    if (plane.timer_onAir < 1.0) {
        p.adjustNose = false;
    } else {
        // adjustNose stays set after the radar clears, until the air timer is below one second
        // again.
        if (p.radar_on && plane.radar_hit) p.adjustNose = true;
        if (!p.finalLeg && plane.front_hit) p.pullUP = true;
    }
    if (p.pullUP) {
        p.pullTimer += dt;
        // The pull-up lasts 12 seconds even if the obstacle is gone sooner, and starts anew if the
        // front ray still hits afterwards.
        if (p.pullTimer > 12.0) {
            p.pullUP = false;
            p.pullTimer = 0.0;
        }
    }
    return out;
}

}  // namespace orvanta
