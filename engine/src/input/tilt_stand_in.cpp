/*
 * Turns four held letter keys into a simulated device tilt, and a tilt into the gravity reading a
 * sensor would give. take() records which keys are down, update() moves the stored angles from
 * that state, and reading_of() converts an angle pair without touching the object. While a tilt
 * set through hold() is in force, update() leaves it alone.
 */
#include "orv/tilt_stand_in.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {
// SDL keycodes of the lower-case letters are their characters.
constexpr int kKeys[4] = {'i', 'k', 'j', 'l'};

float ease_axis(float angle, int drive, float dt) {
    if (drive != 0)
        return std::clamp(angle + static_cast<float>(drive) * TiltStandIn::kRate * dt, -TiltStandIn::kMaxTilt,
                          TiltStandIn::kMaxTilt);
    // Exponential decay makes the return independent of the frame rate: two steps of dt shrink the
    // angle as much as one step of 2 * dt.
    const float eased = angle * std::exp(-TiltStandIn::kEaseBack * dt);
    // Decay alone never reaches zero, so a rest below 0.05 snaps to level.
    return std::fabs(eased) < 0.05f ? 0.0f : eased;
}
}  // namespace

bool TiltStandIn::take(const InputEvent& e) {
    if (e.type != InputEventType::Key) return false;
    for (int i = 0; i < 4; ++i) {
        if (e.keycode != kKeys[i]) continue;
        // Key repeats are still consumed, but only a real press or release changes the state.
        if (!e.echo) down_[i] = e.pressed;
        return true;
    }
    return false;
}

int TiltStandIn::drive(int minus_key, int plus_key) const {
    // Opposite keys held together give 0, which ease_axis treats like no key at all.
    return (down_[plus_key] ? 1 : 0) - (down_[minus_key] ? 1 : 0);
}

void TiltStandIn::update(double dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (holding_ || !(dt > 0)) return;
    const float t = static_cast<float>(dt);
    tilt_.x = ease_axis(tilt_.x, drive(1, 0), t);  // I away (+), K towards (-)
    tilt_.y = ease_axis(tilt_.y, drive(2, 3), t);  // L right (+), J left (-)
}

void TiltStandIn::hold(float pitch, float roll) {
    holding_ = true;
    tilt_ = {std::clamp(pitch, -kMaxTilt, kMaxTilt), std::clamp(roll, -kMaxTilt, kMaxTilt)};
}

void TiltStandIn::release_keys() { std::fill(std::begin(down_), std::end(down_), false); }

glm::vec3 TiltStandIn::reading_of(glm::vec2 tilt_degrees) {
    constexpr float kRad = 3.14159265358979f / 180.0f;
    // Lean back from upright, then turn in the screen's plane (a wheel's turn).
    const float lean = (kRestLean + tilt_degrees.x) * kRad;
    const float turn = tilt_degrees.y * kRad;
    const float in_plane = std::cos(lean);
    // The three parts are a unit vector times kGravity, so a tilt changes the direction of the
    // reading and never its length.
    return glm::vec3(in_plane * std::sin(turn), in_plane * std::cos(turn), -std::sin(lean)) * kGravity;
}

}  // namespace orv
