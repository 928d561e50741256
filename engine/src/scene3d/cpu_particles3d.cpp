/*
 * Simulates particles on the CPU for a scene node and answers what drawing needs to know of each
 * one: scale, colour, world position and overall bounds. _process hands its delta to advance,
 * which first ages and moves the living particles and then spawns those that have come due.
 * Particles sit in a pool of `amount` slots that is refilled in the same order every cycle, so a
 * slot is dead or alive by its flag. The clock, the count emitted in the cycle and the shot flag
 * describe one cycle together, and are reset together by set_emitting and restart. Stored
 * positions and velocities are in node space with local_coords, otherwise in world space.
 */
#include "orv/scene3d/cpu_particles3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "orv/log.h"
#include "value3d.h"

namespace orv {

namespace {
const std::pair<const char*, CPUParticles3D::Shape> kShapes[] = {{"point", CPUParticles3D::Shape::Point},
                                                                 {"sphere", CPUParticles3D::Shape::Sphere},
                                                                 {"box", CPUParticles3D::Shape::Box}};

// Value at life fraction t of a list spread evenly over the life.
template <class T>
T ramp(const std::vector<T>& list, float t, T fallback) {
    // The two early returns also protect the index below: size() - 2 would wrap round for a list
    // shorter than two.
    if (list.empty()) return fallback;
    if (list.size() == 1) return list[0];
    // With three entries, t = 0.75 gives x = 1.5, so i = 1 and f = 0.5, halfway between the second
    // and third. At t = 1 the cap holds i at 1 and f becomes 1, which yields the last entry
    // without reading past the end.
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(list.size() - 1);
    const size_t i = std::min(static_cast<size_t>(x), list.size() - 2);
    const float f = x - static_cast<float>(i);
    return list[i] * (1.0f - f) + list[i + 1] * f;
}

// Any unit vector perpendicular to `d`.
glm::vec3 perpendicular(glm::vec3 d) {
    // The helper axis must not be nearly parallel to `d`, or the cross product would be close to
    // zero and could not be normalized. A `d` that is close to vertical therefore takes X instead
    // of Y. The 0.9 limit assumes that `d` has unit length.
    const glm::vec3 a = std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, a));
}
}  // namespace

CPUParticles3D::CPUParticles3D() {}

// Restarts the random sequence, so the same seed followed by the same steps and settings repeats
// the same effect. Particles already in flight keep their course.
void CPUParticles3D::set_seed(uint32_t seed) {
    rng_.seed(seed);
    seeded_ = true;
}

float CPUParticles3D::random01() {
    // Seeding waits for the first draw, so an emitter without a chosen seed gets one from its
    // address and two emitters alive together differ. The shift drops low bits that alignment
    // tends to leave equal.
    if (!seeded_) set_seed(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this) >> 4));
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

void CPUParticles3D::set_emitting(bool on) {
    // Only the change from off to on counts; a repeated call while emitting leaves the running
    // shot alone. A looping emitter keeps its clock and goes on where it stopped. Unlike restart,
    // this leaves living particles in place until their slot is reused or their life ends.
    if (on && !emitting_ && one_shot) {
        // A one-shot emitter set going again fires a fresh shot.
        clock_ = 0;
        emitted_in_cycle_ = 0;
        shot_done_ = false;
    }
    emitting_ = on;
}

// Begins again from an empty pool whatever the current state, for looping and one-shot emitters
// alike. The slots are only marked dead, so their storage stays.
void CPUParticles3D::restart() {
    for (auto& p : particles_) p.alive = false;
    clock_ = 0;
    emitted_in_cycle_ = 0;
    shot_done_ = false;
    emitting_ = true;
}

int CPUParticles3D::active_count() const {
    return static_cast<int>(
        std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

// Overwrites every field of the slot, so it may be given a dead or a living particle. Place and
// velocity are worked out in node space first and converted at the end if particles live in world
// space.
void CPUParticles3D::spawn(Particle& p) {
    glm::vec3 pos{0.0f};
    switch (emission_shape) {
        case Shape::Point:
            break;
        case Shape::Sphere: {
            // Uniform in the ball: a random direction and a cube-root radius.
            const float z = random01() * 2 - 1, a = random01() * glm::two_pi<float>();
            // An even z in -1 to 1 with an even angle covers the sphere's surface evenly. The cube
            // root offsets the volume growing with the radius cubed: a draw of 0.5 lands at about
            // 0.79 of the radius, with half the ball's volume inside it.
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            pos = glm::vec3(r * std::cos(a), z, r * std::sin(a)) * std::cbrt(random01()) *
                  emission_sphere_radius;
            break;
        }
        case Shape::Box:
            pos = (glm::vec3(random01(), random01(), random01()) * 2.0f - 1.0f) * emission_box_extents;
            break;
    }
    // A direction inside the cone of `spread` degrees around `direction`.
    glm::vec3 dir = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    const float cone = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's solid
    // angle instead of crowding them at the axis. A spread of 90 and a draw of 0.5 give cos_t =
    // 0.5, which is 60 degrees off the axis. A spread of 0 keeps the direction exactly, and 180
    // covers the whole sphere.
    const float cos_t = 1 - random01() * (1 - std::cos(cone));
    const float sin_t = std::sqrt(std::max(0.0f, 1 - cos_t * cos_t));
    const float phi = random01() * glm::two_pi<float>();
    const glm::vec3 u = perpendicular(dir), v = glm::cross(dir, u);
    dir = dir * cos_t + (u * std::cos(phi) + v * std::sin(phi)) * sin_t;
    // Randomness only takes speed away: a velocity of 8 with a random share of 0.25 gives speeds
    // from 6 to 8.
    const float speed = initial_velocity * (1 - initial_velocity_random * random01());
    glm::vec3 vel = dir * speed;
    if (!local_coords) {
        const Transform3D g = global_transform();
        // The position takes the whole transform, but the velocity only the orthonormalized basis,
        // so scaling the node moves the emission points without changing the speed.
        pos = g.xform(pos);
        vel = orthonormalized(g.basis) * vel;
    }
    p.position = pos;
    p.velocity = vel;
    p.age = 0;
    // Life is fixed at birth, so a later change of lifetime does not affect particles in flight.
    // The floor keeps the divisions by life in particle_scale and particle_color away from zero.
    p.life = std::max(lifetime, 1e-3f);
    p.alive = true;
}

// Old particles are moved before new ones are spawned, because a new one gets its own share of the
// step from its lateness and would otherwise be moved twice.
void CPUParticles3D::advance(double seconds) {
    const int n = std::max(amount, 0);
    // The pool follows `amount` here because the property writes that field directly. Shrinking
    // cuts off the highest slots together with the particles in them.
    if (static_cast<int>(particles_.size()) != n) particles_.resize(static_cast<size_t>(n));
    const float dt = static_cast<float>(seconds) * speed_scale;
    // Tested after the resize, so the pool has the right size even while time stands still. A
    // speed_scale of zero or less freezes the emitter.
    if (dt <= 0 || n == 0) return;
    // Gravity is given in world axes. For particles in node space it is turned by the transpose of
    // the orthonormal basis, which is its inverse, so they fall the same way however the node is
    // rotated.
    const glm::vec3 g =
        local_coords ? glm::transpose(orthonormalized(global_transform().basis)) * gravity : gravity;
    bool any_alive = false;
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        p.velocity += g * dt;
        if (damping > 0) {
            const float s = glm::length(p.velocity);
            // Damping takes a fixed amount of speed per second: speed 5 with damping 2 over 0.5 s
            // leaves 4. The floor at 0 stops a particle instead of reversing it, and the test of s
            // avoids dividing by zero.
            if (s > 0) p.velocity *= std::max(s - damping * dt, 0.0f) / s;
        }
        p.position += p.velocity * dt;
        any_alive = true;
    }
    // Emission: particle k of a cycle is due at k / amount of a lifetime,
    // pulled towards the cycle's start by explosiveness.
    if (emitting_ && !shot_done_) {
        clock_ += dt;
        // With a lifetime of 2, an amount of 4 and no explosiveness, particles are due at 0, 0.5,
        // 1 and 1.5. Explosiveness 0.5 halves these times, and 1 makes all of them due at 0.
        const double span = std::max(lifetime, 1e-3f) * (1.0 - std::clamp(explosiveness, 0.0f, 1.0f));
        // Emits everything that came due during the step, so a long step can spawn many particles
        // and run through more than one cycle.
        for (;;) {
            if (emitted_in_cycle_ >= n) {
                if (one_shot) {
                    shot_done_ = true;
                    break;
                }
                if (clock_ < lifetime) break;
                // The excess is carried over instead of the clock being zeroed, which keeps the
                // rate steady: with a lifetime of 2, a clock of 2.1 becomes 0.1 and the first
                // particle of the new cycle is 0.1 late.
                clock_ -= lifetime;
                emitted_in_cycle_ = 0;
            }
            const double due = span * emitted_in_cycle_ / n;
            if (clock_ < due) break;
            // The slot of the particle emitted n emissions ago.
            Particle& slot = particles_[static_cast<size_t>(emitted_in_cycle_)];
            spawn(slot);
            // It has already lived since it was due.
            const float late = static_cast<float>(clock_ - due);
            // Kept just below its life, so that even a very late particle is still alive when this
            // step ends. The catch-up uses the starting velocity alone; gravity and damping act
            // from the next step on.
            slot.age = std::min(late, slot.life * 0.999f);
            slot.position += slot.velocity * slot.age;
            ++emitted_in_cycle_;
            any_alive = true;
        }
    }
    // The shot ends when its last particle has died, not when the last one is emitted. emitting_
    // is cleared before the signal so that a handler calling set_emitting(true) is seen as a fresh
    // start.
    if (one_shot && shot_done_ && emitting_ && !any_alive) {
        emitting_ = false;
        finished.emit();
    }
}

void CPUParticles3D::_process(double delta) { advance(delta); }

float CPUParticles3D::particle_scale(const Particle& p) const {
    return scale_amount * ramp(scale_curve, p.age / p.life, 1.0f);
}

glm::vec4 CPUParticles3D::particle_color(const Particle& p) const {
    return color * ramp(color_ramp, p.age / p.life, glm::vec4(1.0f));
}

glm::vec3 CPUParticles3D::particle_world_position(const Particle& p) const {
    return local_coords ? global_transform().xform(p.position) : p.position;
}

AABB CPUParticles3D::local_bounds() const {
    // Conservative: where particles can get within one lifetime (in the
    // node's space), plus the emission volume; world-space particles are
    // tested by the renderer one by one instead.
    const float t = lifetime;
    // Distance from v * t + g * t * t / 2, plus the particle's size: velocity 5, gravity 9.8 and a
    // lifetime of 1 give 9.9 plus scale_amount. speed_scale has no place here, since it speeds up
    // ageing as much as motion.
    const float reach = std::abs(initial_velocity) * t + 0.5f * glm::length(gravity) * t * t + scale_amount;
    float ext = reach;
    if (emission_shape == Shape::Sphere) ext += emission_sphere_radius;
    if (emission_shape == Shape::Box)
        ext += std::max({emission_box_extents.x, emission_box_extents.y, emission_box_extents.z});
    return {glm::vec3(-ext), glm::vec3(2 * ext)};
}

const PropertyTable<Node>& CPUParticles3D::properties() const {
    using P = Props<CPUParticles3D>;
    using C = CPUParticles3D;
    // Built on the first call and shared by every emitter, so the entries must reach their data
    // through the object passed in and not through `this`.
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 P::accessor("emitting", &C::emitting, &C::set_emitting),
                                 P::field("amount", &C::amount),
                                 P::field("lifetime", &C::lifetime),
                                 P::field("one_shot", &C::one_shot),
                                 P::field("explosiveness", &C::explosiveness),
                                 P::field("speed_scale", &C::speed_scale),
                                 P::field("local_coords", &C::local_coords),
                                 P::field("direction", &C::direction),
                                 P::field("spread", &C::spread),
                                 P::field("initial_velocity", &C::initial_velocity),
                                 P::field("initial_velocity_random", &C::initial_velocity_random),
                                 P::field("gravity", &C::gravity),
                                 P::field("damping", &C::damping),
                                 enum_entry("emission_shape", &C::emission_shape, kShapes),
                                 P::field("emission_sphere_radius", &C::emission_sphere_radius),
                                 P::field("emission_box_extents", &C::emission_box_extents),
                                 P::field("scale_amount", &C::scale_amount),
                                 P::make(
                                     "scale_curve",
                                     [](const C& p) {
                                         Value a = Value::array();
                                         for (float x : p.scale_curve) a.push_back(x);
                                         return a;
                                     },
                                     [](C& p, const Value& v) {
                                         if (!v.is_array()) return false;
                                         // Collected aside and moved in at the end, so that a bad
                                         // element refuses the whole list and leaves the old curve
                                         // as it was.
                                         std::vector<float> list;
                                         for (const auto& x : v) {
                                             if (!x.is_number()) return false;
                                             list.push_back(x.get<float>());
                                         }
                                         p.scale_curve = std::move(list);
                                         return true;
                                     }),
                                 P::color("color", &C::color),
                                 P::make(
                                     "color_ramp",
                                     [](const C& p) {
                                         Value a = Value::array();
                                         for (const auto& c : p.color_ramp) a.push_back(color_value(c));
                                         return a;
                                     },
                                     [](C& p, const Value& v) {
                                         if (!v.is_array()) return false;
                                         std::vector<glm::vec4> list;
                                         for (const auto& x : v) {
                                             glm::vec4 c;
                                             if (!value_to_color(x, c)) return false;
                                             list.push_back(c);
                                         }
                                         p.color_ramp = std::move(list);
                                         return true;
                                     }),
                                 // null clears the mesh or the material (what an empty one reads as).
                                 P::make(
                                     "mesh", [](const C& p) { return mesh_value(p.mesh_); },
                                     [](C& p, const Value& v) { return value_to_mesh(v, p.mesh_); }),
                                 P::make(
                                     "material", [](const C& p) { return material_value(p.material_); },
                                     [](C& p, const Value& v) { return value_to_material(v, p.material_); }),
                                 // 0 seeds from the node's place in memory.
                                 P::make(
                                     "seed", [](const C& p) { return p.seed_; },
                                     [](C& p, const Value& v) {
                                         int s = 0;
                                         if (!value_to_int(v, s)) return false;
                                         p.seed_ = s;
                                         // A non-zero seed restarts the sequence at once, even
                                         // when the same number is set again.
                                         if (s != 0) p.set_seed(static_cast<uint32_t>(s));
                                         return true;
                                     }),
                             });
    return table;
}

}  // namespace orv
