#pragma once
// A phone's tilt played on the keyboard, for developer tools on a machine
// without an accelerometer: I and K tilt the phone's top away from / towards
// the player, J and L tilt it left / right (the left or the right edge
// down), at 40 degrees a second up to 40 degrees from rest; released, the
// phone eases back to rest. Rest is a phone held in landscape, leaning back
// 50 degrees from upright. The reading is the one the game reads from
// Input::accelerometer(): the direction of gravity in m/s2, x to the right of
// the screen, y down it, z out of it towards the player (see
// orv/touch_fingers.h screen_gravity); the game normalises it.
//
// With the game's tilt handler, top away (the phone flatter, z further below
// the calibrated rest) pushes the nose down, and the right edge down (x
// positive, as an Android phone reads it) banks right.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "orv/input_event.h"

namespace orv {

class TiltStandIn {
public:
    static constexpr float kRate = 40.0f;      // degrees per second while a key is held
    static constexpr float kMaxTilt = 40.0f;   // degrees from rest, each way
    static constexpr float kRestLean = 50.0f;  // degrees the phone leans back at rest
    static constexpr float kEaseBack = 4.0f;   // per second: how fast a released tilt returns
    static constexpr float kGravity = 9.81f;

    // Takes the tilt keys (down, up and repeats): true when the event is one
    // of them, which the caller then keeps from the game.
    bool take(const InputEvent& e);
    // Moves the tilt on by `dt` seconds of real time.
    void update(double dt);
    // Holds the tilt at (pitch, roll) degrees from rest, keys or not (tools
    // scripting a tilt); release_hold() lets it ease back.
    void hold(float pitch, float roll);
    void release_hold() { holding_ = false; }
    // Degrees from rest: x pitch (top away positive), y roll (right edge down positive).
    glm::vec2 tilt() const { return tilt_; }
    // The accelerometer reading of the phone as it is tilted now.
    glm::vec3 reading() const { return reading_of(tilt_); }
    static glm::vec3 reading_of(glm::vec2 tilt_degrees);
    // Lets go of every key (the window lost the focus).
    void release_keys();

private:
    // Which way each axis is driven by the keys held: -1, 0 or +1.
    int drive(int minus_key, int plus_key) const;
    bool down_[4] = {false, false, false, false};  // I, K, J, L
    glm::vec2 tilt_{0.0f};
    bool holding_ = false;
};

}  // namespace orv
