#pragma once
// The pure pieces of touch input, kept apart from the window so that tests
// reach them: small touch indexes for the platform's finger ids, the mouse
// standing in for fingers on a phone without a touch screen, and the
// accelerometer reading turned into the screen's axes.
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <vector>

#include "orv/input_event.h"

namespace orv {

// Finger ids are arbitrary 64-bit numbers; the game sees touch indexes: the
// lowest index free when the finger goes down, held until it lifts.
class FingerSlots {
public:
    // The index of a finger going down. A finger already down keeps its own.
    int press(int64_t id);
    // The index of a finger that is down, or -1.
    int find(int64_t id) const;
    // Frees the finger's index and returns it; -1 when it was not down.
    int lift(int64_t id);
    size_t down() const { return slots_.size(); }
    void clear() { slots_.clear(); }

private:
    std::map<int64_t, int> slots_;
};

// The mouse as fingers: the left button is touch index 0 and the right one
// index 1 (press, drag while held, lift); a motion drags the finger of the
// button pressed last among those held. Positions stay as they are (design space).
class MouseFingers {
public:
    static constexpr int kNoFinger = -1;
    static int finger_of_button(int button);  // 1 -> 0, 3 -> 1, else kNoFinger
    // Whether the mouse event is one this stand-in takes from the mouse
    // (buttons and motion; the wheel stays a wheel).
    static bool takes(const InputEvent& mouse);
    // The touch events the mouse event stands for (none for the middle
    // button, for a motion with no finger down, for a lift of a button that
    // was never pressed here).
    std::vector<InputEvent> translate(const InputEvent& mouse);
    void clear() { held_.clear(); }

private:
    std::vector<int> held_;  // touch indexes down, in press order
};

// An accelerometer reading as SDL gives it (device axes of the natural
// portrait orientation, pointing away from the earth at rest) in the axes the
// game reads: the direction of gravity, x to the right of the screen as it
// shows, y down the screen, z out of the screen towards the player (a
// phone flat on its back reads (0, 0, -g)). `orientation` is SDL's display
// orientation (0 unknown, 1 landscape, 2 landscape flipped, 3 portrait,
// 4 portrait flipped).
glm::vec3 screen_gravity(glm::vec3 sdl_reading, int orientation);

}  // namespace orv
