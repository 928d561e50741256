/*
 * Gives touches small stable finger numbers, lets a mouse act as up to two fingers, and turns a
 * sensor reading into gravity along the screen's axes. FingerSlots maps system touch ids to
 * indices from press() until lift(). MouseFingers keeps the held fingers in press order and emits
 * touch events from them.
 */
#include "orv/touch_fingers.h"

#include <algorithm>

namespace orv {

int FingerSlots::press(int64_t id) {
    if (int have = find(id); have >= 0) return have;
    // One entry more than there are touches guarantees a free index. With indices 0 and 2 taken,
    // the new finger gets 1.
    std::vector<bool> used(slots_.size() + 1, false);
    // After lifts an index can lie beyond the shorter table. If only index 2 is left, the table
    // has two entries, 2 is passed over and the new finger gets 0.
    for (const auto& [other, index] : slots_)
        if (index < static_cast<int>(used.size())) used[static_cast<size_t>(index)] = true;
    const int index = static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
    slots_[id] = index;
    return index;
}

int FingerSlots::find(int64_t id) const {
    auto it = slots_.find(id);
    return it == slots_.end() ? -1 : it->second;
}

int FingerSlots::lift(int64_t id) {
    auto it = slots_.find(id);
    if (it == slots_.end()) return -1;
    const int index = it->second;
    slots_.erase(it);
    return index;
}

int MouseFingers::finger_of_button(int button) { return button == 1 ? 0 : button == 3 ? 1 : kNoFinger; }

// The middle button is claimed too, although translate() makes no touch of it.
bool MouseFingers::takes(const InputEvent& mouse) {
    if (mouse.type == InputEventType::MouseMotion) return true;
    return mouse.type == InputEventType::MouseButton && mouse.button >= 1 && mouse.button <= 3;
}

std::vector<InputEvent> MouseFingers::translate(const InputEvent& mouse) {
    std::vector<InputEvent> out;
    InputEvent t;
    t.type = InputEventType::Touch;
    t.position = mouse.position;
    t.relative = mouse.relative;
    if (mouse.type == InputEventType::MouseMotion) {
        // Motion without a held button is hovering, which has no touch counterpart. Otherwise the
        // finger pressed last is the one that drags.
        if (held_.empty()) return out;
        t.finger = held_.back();
        t.pressed = true;
        t.is_drag = true;
        out.push_back(t);
        return out;
    }
    if (mouse.type != InputEventType::MouseButton) return out;
    const int finger = finger_of_button(mouse.button);
    if (finger == kNoFinger) return out;
    auto it = std::find(held_.begin(), held_.end(), finger);
    if (mouse.pressed) {
        if (it != held_.end()) return out;  // already down
        held_.push_back(finger);
    } else {
        // A release whose press was never recorded yields no event, so each touch end has a
        // matching start.
        if (it == held_.end()) return out;
        held_.erase(it);
    }
    t.finger = finger;
    t.pressed = mouse.pressed;
    out.push_back(t);
    return out;
}

// In the result y grows towards the bottom of the screen. Upright portrait with r = (0, 9.8, 0)
// gives g.y = -9.8 and returns y = 9.8; with the right edge up, r = (9.8, 0, 0) ends as y = 9.8 as
// well.
glm::vec3 screen_gravity(glm::vec3 r, int orientation) {
    const glm::vec3 g = -r;  // SDL points away from the earth; the game reads gravity
    switch (orientation) {
        case 1:  // landscape, the device's right edge up
            return {-g.y, -g.x, g.z};
        case 2:  // landscape, the left edge up
            return {g.y, g.x, g.z};
        case 4:  // portrait upside down
            return {-g.x, g.y, g.z};
        default:  // portrait, or not known
            return {g.x, -g.y, g.z};
    }
}

}  // namespace orv
