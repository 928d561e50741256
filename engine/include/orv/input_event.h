#pragma once
// One input event as the engine passes it around: from a backend (SDL or a
// test) through the GUI to unhandled-input handlers and the action map.
#include <glm/vec2.hpp>
#include <string>

namespace orv {

enum class InputEventType {
    Key,          // keyboard key down/up; `keycode` is an SDL keycode value
    MouseButton,  // `button` 1 left, 2 middle, 3 right, 4/5 wheel up/down
    MouseMotion,  // `position` and `relative`
    PadButton,    // `device`, `button` (SDL game controller button index)
    PadAxis,      // `device`, `axis` (SDL game controller axis index), `axis_value` -1..1
    Touch,        // `finger`, `position`, `pressed` (false on lift); motion has `is_drag`
    TextInput,    // `text` (UTF-8) typed by the player
    Action,       // an action pressed or released from code: `action`, `strength`
};

// Modifier bits of `InputEvent::mods` (SDL's values).
inline constexpr int kModShift = 0x0003;
inline constexpr int kModCtrl = 0x00c0;
inline constexpr int kModAlt = 0x0300;

struct InputEvent {
    InputEventType type = InputEventType::Key;
    bool pressed = false;  // key/button down, touch down
    bool echo = false;     // key repeat
    int keycode = 0;
    int mods = 0;
    int button = 0;
    int device = 0;
    int axis = 0;
    float axis_value = 0.0f;
    int finger = 0;
    bool is_drag = false;
    glm::vec2 position{0.0f};  // in the 1920 x 1080 design space
    glm::vec2 relative{0.0f};
    std::string text;
    std::string action;
    float strength = 1.0f;
    // Set by a control (or any handler) that consumed the event; later stages skip it.
    bool handled = false;
};

// Keycode names as SDL spells them ("A", "Space", "Return", "Keypad Enter", "Left").
int key_from_name(const std::string& name);  // 0 when unknown
std::string key_name(int keycode);
// Game controller buttons and axes as SDL spells them ("a", "dpleft", "start";
// "leftx", "righttrigger"); -1 when unknown.
int pad_button_from_name(const std::string& name);
int pad_axis_from_name(const std::string& name);
// The names the two lookups above read ("a", "leftx"); empty when unknown.
std::string pad_button_name(int button);
std::string pad_axis_name(int axis);

}  // namespace orv
