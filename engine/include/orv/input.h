#pragma once
// Action state: named actions bound in content/input_map.json to keys, mouse
// buttons, pad buttons and pad axes. An edge (press or release) is "just" for
// exactly the next frame update and exactly the next physics tick after it,
// however many ticks a frame runs (none, one or several), so both kinds of
// update see each edge once. An action is held while any of its sources (a
// key, a button, an axis, a code press) holds it; its strength is the largest.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "input_event.h"

namespace orv {

struct FrameClock;

struct ActionBinding {
    enum class Kind { Key, MouseButton, PadButton, PadAxis } kind = Kind::Key;
    int code = 0;       // keycode, mouse button, pad button or axis index
    int axis_sign = 1;  // PadAxis: +1 or -1, which half of the axis
};

struct ActionDef {
    std::string name;
    float deadzone = 0.5f;
    std::vector<ActionBinding> bindings;
    // Seconds a key takes to bring the action to full strength (0: at once).
    // A key is all or nothing; a short rise lets a tap give a small input
    // and a held key a full one, as a stick would. The action is pressed from
    // the first moment; only its strength rises, over real time (physics
    // ticks), whatever the game speed. Pads, mouse buttons and code presses
    // are not ramped.
    float key_ramp = 0.0f;
};

struct PadInfo {
    int device = 0;
    std::string name;
};

class Input {
public:
    explicit Input(const FrameClock& clock);

    // Replaces the action map; returns false (and logs) on a malformed file.
    bool load_map_file(const std::string& path);
    bool load_map_json(const std::string& text, const std::string& origin = "input map");
    void add_action(ActionDef def);
    bool has_action(const std::string& name) const;
    std::vector<std::string> action_names() const;
    // The definition of an action (its deadzone and bindings), or nullptr.
    const ActionDef* action_def(const std::string& name) const;

    // Feeds one event into the action, key, button and touch state. Key
    // repeats (echo) change nothing.
    void parse_event(const InputEvent& event);

    bool is_action_pressed(const std::string& action) const;
    // The strength now: the largest of the sources that hold the action, a
    // key of an action with a key ramp counting by how long it has been down.
    bool is_action_just_pressed(const std::string& action) const;
    bool is_action_just_released(const std::string& action) const;
    float get_action_strength(const std::string& action) const;
    // The four readings above at once, for one look-up of the action instead
    // of four (a flight model reads every action it knows each tick).
    struct ActionReading {
        bool pressed = false;
        bool just_pressed = false;
        bool just_released = false;
        float strength = 0.0f;
    };
    ActionReading read_action(const std::string& action) const;
    // An action found once, for code that reads the same actions every
    // update. It stays good while map_version() is the one it was found at
    // (the version changes when a map is loaded or an action is added); a
    // stale or unknown one reads as released.
    struct ActionRef {
        const void* state = nullptr;
        uint64_t version = UINT64_MAX;
    };
    ActionRef action_ref(const std::string& action) const;
    ActionReading read_action(const ActionRef& action) const;
    // `count` actions found once, read in one call: out[i] is what
    // read_action(refs[i]) gives (code that reads a set of actions every update).
    void read_actions(const ActionRef* refs, size_t count, ActionReading* out) const;
    uint64_t map_version() const { return map_version_; }
    // Does this event press or release that action? (Key repeats of a bound
    // key count as the action; event_is_action_pressed excludes them.)
    bool event_is_action(const InputEvent& event, const std::string& action) const;
    bool event_is_action_pressed(const InputEvent& event, const std::string& action) const;

    // Code presses, as a touch control or a test would do them. A code press is
    // one more source: it does not cancel a held key, and releasing it leaves
    // the action held while another source still holds it. Strength is clamped to 0..1.
    void action_press(const std::string& action, float strength = 1.0f);
    void action_release(const std::string& action);

    bool is_key_pressed(int keycode) const;
    bool is_mouse_button_pressed(int button) const;

    // Game pads (hot-plug is reported by the backend).
    void pad_connected(int device, const std::string& name);
    void pad_disconnected(int device);
    const std::vector<PadInfo>& connected_pads() const { return pads_; }

    // Touch fingers currently down, and the accelerometer reading.
    bool is_touch_down(int finger) const;
    void set_accelerometer(float x, float y, float z);
    const float* accelerometer() const { return accel_; }

    // Releases everything (focus loss, scene reset in tests).
    void release_all();

private:
    struct ActionState {
        bool pressed = false;
        float strength = 0.0f;
        uint64_t pressed_frame = UINT64_MAX;
        uint64_t pressed_tick = UINT64_MAX;
        uint64_t released_frame = UINT64_MAX;
        uint64_t released_tick = UINT64_MAX;
        // Sources that hold the action down (a binding or a code press).
        std::map<uint64_t, float> sources;
        // Ramped keys: the physics tick counter when each went down.
        std::map<uint64_t, uint64_t> ramp_since;
        float ramp_ticks = 0.0f;  // the action's key ramp in physics ticks
    };
    float ramped_strength(const ActionState& st) const;
    void hold_source(ActionState& st, uint64_t source, float strength);
    void drop_source(ActionState& st, uint64_t source);
    void refresh(ActionState& st);
    // The state of a known action; logs an unknown name once.
    const ActionState* find_state(const std::string& action) const;
    ActionState* find_state(const std::string& action);
    bool binding_matches(const ActionDef& def, const InputEvent& event, bool& presses) const;

    const FrameClock& clock_;
    std::map<std::string, ActionDef> defs_;
    std::map<std::string, ActionState> states_;
    // Name -> state, for the lookups every update makes (the map above keeps
    // its entries in place, so the pointers stay good until it is cleared).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, ActionState*, NameHash, std::equal_to<>> state_index_;
    // The last lookups by where the asked name's characters lie: scripts ask
    // with the same name strings every update, and a hit is checked against
    // the action's own name, so it costs a compare instead of a hash.
    struct LookupMemo {
        const char* data = nullptr;
        const std::string* name = nullptr;
        const ActionState* state = nullptr;
    };
    mutable std::array<LookupMemo, 64> lookup_memo_{};
    // Names of up to 16 characters (every action the game has) are kept by
    // their characters instead: scripts often ask with a temporary string,
    // whose characters lie in the same stack slot whatever the name.
    struct ShortMemo {
        uint64_t head = 0, tail = 0;  // the characters, zero-padded
        uint32_t size = UINT32_MAX;   // UINT32_MAX: empty slot
        const ActionState* state = nullptr;
    };
    mutable std::array<ShortMemo, 128> short_memo_{};
    void forget_lookups() {
        lookup_memo_.fill(LookupMemo{});
        short_memo_.fill(ShortMemo{});
        ++map_version_;
    }
    uint64_t map_version_ = 0;
    ActionReading reading_of(const ActionState& st) const;
    // The same, with the clock's side (physics tick or frame) and its count given.
    ActionReading reading_at(const ActionState& st, bool physics, uint64_t now) const;
    std::set<int> keys_down_;
    std::set<int> mouse_down_;
    std::set<int> fingers_down_;
    std::vector<PadInfo> pads_;
    float accel_[3] = {0, 0, 0};
    mutable std::set<std::string> unknown_logged_;
};

// Strength of a pad axis for one half of it: 0 inside the deadzone, then
// rescaled so that the edge of the deadzone is 0 and the end of travel is 1.
// `sign` picks the half (+1 or -1).
float axis_action_strength(float value, int sign, float deadzone);

}  // namespace orv
