#include "game/plane/model/flight_step.h"

#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_ground.h"
#include "game/plane/model/flight_hud.h"
#include "game/plane/model/flight_lineage.h"
#include "game/plane/model/flight_units.h"

namespace orvanta {

void FlightEvents::clear() {
    tilt.clear();
    ticks.clear();
    crashes.clear();
    stress = false;
    has_warnings = false;
    warnings.reset();
    has_hud_text = false;
    hud.top_set = false;
    has_debug_text = false;
    debug_text.clear();
}

std::optional<glm::vec3> flight_update_begin(FlightState& s, FlightInputs& in, FlightEnv& env, double dt,
                                             FlightEvents& ev) {
    // The early line flies its own steps.
    if (is_lineage(s.variant)) return lineage_update_begin(s, in, env, dt, ev);
    // A wreck no longer flies: the crash handler shows what follows, the HUD
    // reads a plane at rest and the hidden plane stays where it came down.
    if (s.destroyed) {
        wreck_stop(s);
        if (env.has_hud) {
            hud_texts(s, env.sea_level_y, ev.hud);
            ev.has_hud_text = true;
        }
        return std::nullopt;
    }
    // 1. Tilt turns into action presses on a phone flown by tilt.
    if (tilt_mode(s, env)) mobile_control(s, in, env, ev);
    // 2. The flight's wind, fetched while none is stored (in practice once).
    if (env.flight_scene && s.windVelocity == glm::vec3(0.0f) && env.set_wind)
        s.windVelocity = env.set_wind();
    // 3. Warnings and status labels.
    if (env.flight_scene) {
        warning_panel(s, env, ev.warnings);
        ev.has_warnings = true;
    }
    // 4. Speed units.
    s.speedKPH = kph_from_speed(s.speed);
    s.speedKNT = knots_from_kph(s.speedKPH);
    // 5. A body pitched steeply nose-up shakes the cockpit camera.
    if (s.cg_pitch < -15.0) cam_shake(s);
    // 6. Ground contact from the last move.
    ground_contact(s, env);
    // 7. Pilot input.
    get_input(s, in, env, dt, ev);
    // 8. Forces, ground handling, roll-rate limit, beacon distance.
    if (!env.arrivePause) {
        calc_parameters(s, env.sea_level_y, dt);
        calc_grounded(s, in, env, dt, ev);
        calc_roll_rate(s, env.mobile);
        s.adfdistance = ground_km({s.xform.origin.x, s.xform.origin.z}, env.adfPosition);
    }
    // 9. HUD texts.
    if (env.has_hud) {
        hud_texts(s, env.sea_level_y, ev.hud);
        ev.has_hud_text = true;
    }
    // 10. Turn and compose the move's velocity.
    if (env.arrivePause) return std::nullopt;
    turn_local(s.xform, {1, 0, 0}, s.pitch * dt);
    turn_local(s.xform, {0, 1, 0}, s.pitch2 * dt * 0.8);
    turn_world(s.xform, {0, 1, 0}, s.pitch2 * dt * 0.6);
    turn_local(s.xform, {0, 0, 1}, s.roll * dt);
    turn_local(s.xform, {0, 1, 0}, (s.yawR + s.yawL) * dt * 0.1);
    if (s.stabilize) {
        glm::vec3 att = attitude_degrees(s.xform);
        att.x = static_cast<float>(att.x - att.x * 0.5 * dt);
        att.z = static_cast<float>(att.z - att.z * 1.0 * dt);
        set_attitude_degrees(s.xform, att);
    }
    const glm::vec3 forward = forward_axis(s.xform);
    const glm::vec3 up = up_axis(s.xform);
    const glm::vec3 v = forward * static_cast<float>(s.speed / 15.0 * dt * s.GPAjuste) +
                        up * static_cast<float>(s.lift2 / 30.0 * dt) +
                        glm::vec3(0.0f, static_cast<float>(s.gravity.y / 30.0 * dt), 0.0f) + s.windOffset;
    return v;
}

void flight_update_end(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt, FlightEvents& ev) {
    if (is_lineage(s.variant)) {
        lineage_update_end(s, in, env, dt);
        return;
    }
    if (s.destroyed) {
        parking_hold(s);
        return;
    }
    // 11. Ground or air branch, by the contact found in step 6.
    if (s.grounded)
        ground_branch(s, env, dt);
    else
        air_branch(s, in, env, dt);
    // 12. Parking hold.
    parking_hold(s);
    // 13. The engines strain between half and twice the stall speed.
    ev.stress = s.speedKPH > 0.5 * s.stollSPD && s.speedKPH < 2.0 * s.stollSPD;
    // 14. Wind chase.
    wind_chase(s, env, dt);
    // 15. Check-list ticks.
    if (env.flight_scene) check_list_ticks(s, env, ev);
    tidy_basis(s.xform);
}

}  // namespace orvanta
