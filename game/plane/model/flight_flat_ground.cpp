/*
 * Runs one update of the flight model over level ground. The ray is cast first, so both halves of
 * the update see the hit for the pose the plane has before its move. The plane moves only when
 * flight_update_begin returns a velocity, while flight_update_end runs either way.
 */
#include "game/plane/model/flight_flat_ground.h"

#include "game/plane/model/flight_step.h"

namespace orvanta {

void FlatGround::cast_ray(const FlightState& s, FlightEnv& env) const {
    const glm::vec3 o = s.xform.xform(s.ray_origin_local);
    env.ray_hit = o.y >= height && o.y - height <= ray_length;
    env.ray_point = env.ray_hit ? glm::vec3(o.x, height, o.z) : glm::vec3(0.0f);
    env.ray_normal = env.ray_hit ? glm::vec3(0, 1, 0) : glm::vec3(0.0f);
}

void FlatGround::move(FlightState& s, glm::vec3 velocity, double dt, FlightEnv& env) const {
    s.xform.origin += velocity * static_cast<float>(dt);
    env.contacts.clear();
    const float floor = height + body_bottom;
    // With the default sizes the floor is 0.5, so an origin at 0.5005 is snapped to 0.5 and still
    // reports contact.
    if (s.xform.origin.y <= floor + 0.001f) {
        s.xform.origin.y = floor;
        env.contacts.push_back({layer, name});
    }
}

void fly_update(FlightState& s, FlightInputs& in, FlightEnv& env, double dt, const FlatGround& ground,
                FlightEvents& ev) {
    ev.clear();
    ground.cast_ray(s, env);
    if (const auto v = flight_update_begin(s, in, env, dt, ev)) ground.move(s, *v, dt, env);
    flight_update_end(s, in, env, dt, ev);
    in.clear_edges();
}

}  // namespace orvanta
