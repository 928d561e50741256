// The action state. Every edge is stamped with the counters of the next frame
// update and the next physics tick (frames + 1, physics_ticks + 1 at the time
// of the edge). The tree increments each counter as its pass starts, so the
// stamp matches during exactly one frame update and exactly one physics tick,
// whether a frame runs zero, one or several ticks, and whether the edge came
// from an event between frames or from code inside an update.
#include "orv/input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "orv/log.h"
#include "orv/scene_tree.h"

namespace orv {

namespace {

// A source is one physical control (or the code press) that can hold an
// action. Pad controls carry the device so two pads holding the same button
// release independently.
enum class SourceKind : uint64_t { Key = 1, Mouse = 2, PadButton = 3, PadAxis = 4, Code = 5 };

// Packs one control into a key: kind in the top 8 bits, device in the next 16, the axis half in
// bit 32 and the code in the low 32. The negative half of axis 1 on pad 2 gives
// 0x0400020100000001. A press and its release must build the same id, or the source stays held.
uint64_t source_id(SourceKind kind, int code, int device = 0, int sign = 1) {
    return (static_cast<uint64_t>(kind) << 56) | ((static_cast<uint64_t>(device) & 0xffffu) << 40) |
           (static_cast<uint64_t>(sign < 0 ? 1 : 0) << 32) | static_cast<uint32_t>(code);
}

SourceKind kind_of(uint64_t id) { return static_cast<SourceKind>(id >> 56); }
// Gives back only the 16 bits source_id kept, so device -1 reads as 65535. Compare it with a
// device number masked the same way, as pad_disconnected does.
int device_of(uint64_t id) { return static_cast<int>((id >> 40) & 0xffffu); }

// All code presses of an action share this one source, so two action_press calls are undone by a
// single action_release.
constexpr uint64_t kCodeSource = static_cast<uint64_t>(SourceKind::Code) << 56;

}  // namespace

float axis_action_strength(float value, int sign, float deadzone) {
    if (!std::isfinite(value)) return 0.0f;
    float v = sign < 0 ? -value : value;
    // The cap of 0.99 keeps the divisor below from reaching zero.
    deadzone = std::clamp(deadzone, 0.0f, 0.99f);
    if (v <= deadzone) return 0.0f;
    return std::clamp((v - deadzone) / (1.0f - deadzone), 0.0f, 1.0f);
}

Input::Input(const FrameClock& clock) : clock_(clock) {}

void Input::add_action(ActionDef def) {
    // The name is copied first because def is moved from on the next line.
    std::string name = def.name;
    defs_[name] = std::move(def);
    ActionState& st = states_[name];
    // Adding a name again starts it afresh: whatever held the action is forgotten, and no release
    // edge is stamped for it.
    st = ActionState{};
    // key_ramp is in seconds and is kept as physics ticks: 0.25 s at 60 ticks per second is 15. A
    // zero, negative or non-finite ramp becomes 0, which parse_event takes as full strength at
    // once.
    st.ramp_ticks = std::isfinite(defs_[name].key_ramp) && defs_[name].key_ramp > 0.0f
                        ? defs_[name].key_ramp * static_cast<float>(SceneTree::kPhysicsHz)
                        : 0.0f;
    state_index_[name] = &st;
    forget_lookups();
}

bool Input::has_action(const std::string& name) const { return defs_.count(name) != 0; }

std::vector<std::string> Input::action_names() const {
    std::vector<std::string> out;
    out.reserve(defs_.size());
    for (const auto& [name, def] : defs_) out.push_back(name);
    return out;
}

const ActionDef* Input::action_def(const std::string& name) const {
    auto it = defs_.find(name);
    return it == defs_.end() ? nullptr : &it->second;
}

// Looks in a small memo before state_index_, as updates may ask for the same names many times a
// frame. It is const to callers but still writes the memos and the set of logged names. An unknown
// name gives null and is warned about once; it is not kept in a memo.
const Input::ActionState* Input::find_state(const std::string& action) const {
    if (action.size() <= 16) {
        // The characters and the length name the action exactly.
        char chars[16] = {};
        // Short names are compared as two 8-byte words. The zero padding makes the unused bytes
        // equal for equal names, and the size tells apart names that differ only in trailing zero
        // characters.
        std::memcpy(chars, action.data(), action.size());
        uint64_t head = 0, tail = 0;
        std::memcpy(&head, chars, 8);
        std::memcpy(&tail, chars + 8, 8);
        const auto size = static_cast<uint32_t>(action.size());
        uint64_t mix = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ size) * 0xFF51AFD7ED558CCDull;
        // Two slots a name may be kept in, so that two names that meet in
        // one slot do not keep pushing each other out.
        const size_t slot = (mix >> 57) & 127;
        ShortMemo& first = short_memo_[slot];
        ShortMemo& second = short_memo_[slot ^ 1];
        const auto holds = [&](const ShortMemo& m) {
            return m.size == size && m.head == head && m.tail == tail;
        };
        if (holds(first)) return first.state;
        if (holds(second)) return second.state;
        auto it = state_index_.find(action);
        if (it != state_index_.end()) {
            // A size of UINT32_MAX marks a free slot; no name on this path can have it. The first
            // slot is taken when it is free or when both are full, otherwise the free second one.
            ShortMemo& put = first.size == UINT32_MAX || second.size != UINT32_MAX ? first : second;
            put = {head, tail, size, it->second};
            return it->second;
        }
        if (unknown_logged_.insert(action).second) log_warn("input: unknown action '" + action + "'");
        return nullptr;
    }
    // Long names are found by the address of their characters. The text is compared as well, since
    // the same buffer may hold another name by the next call.
    LookupMemo& memo = lookup_memo_[(reinterpret_cast<uintptr_t>(action.data()) >> 4 ^ action.size()) & 63];
    if (memo.data == action.data() && memo.name && *memo.name == action) return memo.state;
    auto it = state_index_.find(action);
    if (it != state_index_.end()) {
        memo = {action.data(), &it->first, it->second};
        return it->second;
    }
    if (unknown_logged_.insert(action).second) log_warn("input: unknown action '" + action + "'");
    return nullptr;
}

Input::ActionState* Input::find_state(const std::string& action) {
    return const_cast<ActionState*>(static_cast<const Input*>(this)->find_state(action));
}

// Sources are keyed by id, so a repeated press replaces the strength and does not stack. A source
// of strength 0 still counts as held, because refresh looks at whether sources exist and not at
// how strong they are.
void Input::hold_source(ActionState& st, uint64_t source, float strength) {
    st.sources[source] = std::clamp(std::isfinite(strength) ? strength : 0.0f, 0.0f, 1.0f);
    refresh(st);
}

void Input::drop_source(ActionState& st, uint64_t source) {
    st.ramp_since.erase(source);
    // A release from a source that held nothing changes no state and makes no edge. This matters
    // because dispatch_input passes on releases whose press the GUI took.
    if (st.sources.erase(source)) refresh(st);
}

// The strongest source wins, each key limited by its own ramp. Sources without a ramp entry, such
// as a pad button, count in full at once. Entries exist only where ramp_ticks is above zero, so
// the division holds.
float Input::ramped_strength(const ActionState& st) const {
    float strength = 0.0f;
    for (const auto& [id, s] : st.sources) {
        float v = s;
        auto it = st.ramp_since.find(id);
        if (it != st.ramp_since.end()) {
            // Ticks since the key went down, counting the first tick that sees it.
            const uint64_t now = clock_.physics_ticks + (clock_.in_physics ? 0 : 1);
            // With a ramp of 15 ticks, a key pressed between frames after tick 100 is stored as
            // 100. Tick 101 reads 1/15 and tick 115 reads full strength. Outside physics the
            // coming tick is used, so a frame update after tick 101 reads 2/15.
            const float ticks = static_cast<float>(now > it->second ? now - it->second : 0);
            v = std::min(s, ticks / st.ramp_ticks);
        }
        strength = std::max(strength, v);
    }
    return strength;
}

// Must run after each change to sources, as it derives pressed, strength and the edge stamps from
// them. Only going from no source to some, or back, is an edge: a second key pressed while the
// first is held gives no new press, and letting go of one of them gives no release.
void Input::refresh(ActionState& st) {
    const bool held = !st.sources.empty();
    float strength = 0.0f;
    for (const auto& [id, s] : st.sources) strength = std::max(strength, s);
    st.strength = held ? strength : 0.0f;
    // A tap that goes down and up before the next pass leaves both stamps on the same frame and
    // tick. That pass then sees just pressed and just released together, with pressed false, so
    // the tap is not lost.
    if (held && !st.pressed) {
        st.pressed_frame = clock_.frames + 1;
        st.pressed_tick = clock_.physics_ticks + 1;
    } else if (!held && st.pressed) {
        st.released_frame = clock_.frames + 1;
        st.released_tick = clock_.physics_ticks + 1;
    }
    st.pressed = held;
}

void Input::parse_event(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Key: {
            // Key repeats must change nothing. After release_all, a key still held down therefore
            // does not press its action again until a fresh press arrives.
            if (e.echo) return;
            if (e.pressed)
                keys_down_.insert(e.keycode);
            else
                keys_down_.erase(e.keycode);
            const uint64_t id = source_id(SourceKind::Key, e.keycode);
            // The search does not stop at the first match, since one key may be bound to several
            // actions and must hold or release them all.
            for (const auto& [name, def] : defs_)
                for (const auto& b : def.bindings)
                    if (b.kind == ActionBinding::Kind::Key && b.code == e.keycode) {
                        ActionState& st = states_[name];
                        if (e.pressed) {
                            // The ramp starts only if the key is not already a source, so a second
                            // press without a release does not restart it. The final - 1 makes the
                            // first tick that sees the key count as 1, also when the press comes
                            // from inside a tick.
                            if (st.ramp_ticks > 0.0f && !st.sources.count(id))
                                st.ramp_since[id] = clock_.physics_ticks + (clock_.in_physics ? 0 : 1) - 1;
                            hold_source(st, id, 1.0f);
                        } else {
                            drop_source(st, id);
                        }
                    }
            return;
        }
        case InputEventType::MouseButton: {
            if (e.pressed)
                mouse_down_.insert(e.button);
            else
                mouse_down_.erase(e.button);
            const uint64_t id = source_id(SourceKind::Mouse, e.button);
            for (const auto& [name, def] : defs_)
                for (const auto& b : def.bindings)
                    if (b.kind == ActionBinding::Kind::MouseButton && b.code == e.button) {
                        if (e.pressed)
                            hold_source(states_[name], id, 1.0f);
                        else
                            drop_source(states_[name], id);
                    }
            return;
        }
        case InputEventType::PadButton: {
            const uint64_t id = source_id(SourceKind::PadButton, e.button, e.device);
            for (const auto& [name, def] : defs_)
                for (const auto& b : def.bindings)
                    if (b.kind == ActionBinding::Kind::PadButton && b.code == e.button) {
                        if (e.pressed)
                            hold_source(states_[name], id, 1.0f);
                        else
                            drop_source(states_[name], id);
                    }
            return;
        }
        case InputEventType::PadAxis: {
            for (const auto& [name, def] : defs_)
                for (const auto& b : def.bindings)
                    if (b.kind == ActionBinding::Kind::PadAxis && b.code == e.axis) {
                        // The bound half is part of the id, so the two halves of a stick are
                        // separate sources. A jump from 0.8 to -0.8 in one event drops the
                        // positive half and holds the negative one, whatever the order of the
                        // bindings.
                        const uint64_t id = source_id(SourceKind::PadAxis, e.axis, e.device, b.axis_sign);
                        const float s = axis_action_strength(e.axis_value, b.axis_sign, def.deadzone);
                        if (s > 0.0f)
                            hold_source(states_[name], id, s);
                        else
                            drop_source(states_[name], id);
                    }
            return;
        }
        case InputEventType::Touch:
            // A press or a drag means the finger is down; a lift frees it.
            if (e.pressed || e.is_drag)
                fingers_down_.insert(e.finger);
            else
                fingers_down_.erase(e.finger);
            return;
        case InputEventType::Action:
            // An Action event acts as a press from code, so it shares its source with action_press
            // and action_release.
            if (e.pressed)
                action_press(e.action, e.strength);
            else
                action_release(e.action);
            return;
        case InputEventType::MouseMotion:
        case InputEventType::TextInput:
            return;
    }
}

bool Input::is_action_pressed(const std::string& action) const {
    const ActionState* st = find_state(action);
    return st && st->pressed;
}

// Compares the stamp with the counter of the pass that is running. In an input handler the frame
// counter has not moved on yet, so a press parsed for this event already reads as pressed but
// becomes just pressed only in the coming passes.
bool Input::is_action_just_pressed(const std::string& action) const {
    const ActionState* st = find_state(action);
    if (!st) return false;
    return clock_.in_physics ? st->pressed_tick == clock_.physics_ticks : st->pressed_frame == clock_.frames;
}

bool Input::is_action_just_released(const std::string& action) const {
    const ActionState* st = find_state(action);
    if (!st) return false;
    return clock_.in_physics ? st->released_tick == clock_.physics_ticks
                             : st->released_frame == clock_.frames;
}

float Input::get_action_strength(const std::string& action) const {
    const ActionState* st = find_state(action);
    if (!st) return 0.0f;
    // The stored strength knows nothing of ramps, so while a ramped key is held the value is
    // worked out anew for each read.
    return st->ramp_since.empty() ? st->strength : ramped_strength(*st);
}

Input::ActionReading Input::reading_of(const ActionState& st) const {
    return reading_at(st, clock_.in_physics, clock_.in_physics ? clock_.physics_ticks : clock_.frames);
}

// physics and now must belong together: the tick counter when physics is true, the frame counter
// otherwise. The ramped strength reads the clock itself.
Input::ActionReading Input::reading_at(const ActionState& st, bool physics, uint64_t now) const {
    ActionReading r;
    r.pressed = st.pressed;
    r.just_pressed = (physics ? st.pressed_tick : st.pressed_frame) == now;
    r.just_released = (physics ? st.released_tick : st.released_frame) == now;
    r.strength = st.ramp_since.empty() ? st.strength : ramped_strength(st);
    return r;
}

Input::ActionReading Input::read_action(const std::string& action) const {
    const ActionState* st = find_state(action);
    return st ? reading_of(*st) : ActionReading{};
}

// Spares callers the name lookup on later reads. For an unknown name the state is null, and
// reading the ref gives an empty reading.
Input::ActionRef Input::action_ref(const std::string& action) const {
    return {find_state(action), map_version_};
}

Input::ActionReading Input::read_action(const ActionRef& action) const {
    // The version is checked before the state is touched, so a ref from an older action map reads
    // as not pressed and its pointer is not followed.
    if (!action.state || action.version != map_version_) return {};
    return reading_of(*static_cast<const ActionState*>(action.state));
}

// Reads the clock once for the whole batch. out needs room for count entries; each is written,
// with an empty reading for a null or outdated ref.
void Input::read_actions(const ActionRef* refs, size_t count, ActionReading* out) const {
    const bool physics = clock_.in_physics;
    const uint64_t now = physics ? clock_.physics_ticks : clock_.frames;
    for (size_t i = 0; i < count; ++i) {
        const ActionRef& a = refs[i];
        out[i] = a.state && a.version == map_version_
                     ? reading_at(*static_cast<const ActionState*>(a.state), physics, now)
                     : ActionReading{};
    }
}

// Judges the event alone, not the held state. The result says the event concerns the action,
// releases and key repeats included; presses says it would press it.
bool Input::binding_matches(const ActionDef& def, const InputEvent& e, bool& presses) const {
    presses = false;
    bool matched = false;
    for (const auto& b : def.bindings) {
        switch (e.type) {
            case InputEventType::Key:
                if (b.kind == ActionBinding::Kind::Key && b.code == e.keycode) {
                    matched = true;
                    presses = presses || (e.pressed && !e.echo);
                }
                break;
            case InputEventType::MouseButton:
                if (b.kind == ActionBinding::Kind::MouseButton && b.code == e.button) {
                    matched = true;
                    presses = presses || e.pressed;
                }
                break;
            case InputEventType::PadButton:
                if (b.kind == ActionBinding::Kind::PadButton && b.code == e.button) {
                    matched = true;
                    presses = presses || e.pressed;
                }
                break;
            case InputEventType::PadAxis:
                // The bound half of the axis, or the centre (which releases either half).
                if (b.kind == ActionBinding::Kind::PadAxis && b.code == e.axis) {
                    const float v = b.axis_sign < 0 ? -e.axis_value : e.axis_value;
                    // For the positive half with deadzone 0.2: 0.6 matches and presses, 0.1 and
                    // -0.1 match without pressing, and -0.5 does not match at all.
                    if (v > 0.0f || std::fabs(e.axis_value) <= def.deadzone) matched = true;
                    if (axis_action_strength(e.axis_value, b.axis_sign, def.deadzone) > 0.0f) presses = true;
                }
                break;
            default:
                break;
        }
    }
    return matched;
}

bool Input::event_is_action(const InputEvent& e, const std::string& action) const {
    // Action events are compared by name only, so this also works for a name that was never added.
    if (e.type == InputEventType::Action) return e.action == action;
    auto it = defs_.find(action);
    if (it == defs_.end()) {
        find_state(action);  // logs the unknown name once
        return false;
    }
    bool presses = false;
    return binding_matches(it->second, e, presses);
}

bool Input::event_is_action_pressed(const InputEvent& e, const std::string& action) const {
    if (e.type == InputEventType::Action) return e.action == action && e.pressed;
    auto it = defs_.find(action);
    if (it == defs_.end()) {
        // Called only for its warning about the unknown name.
        find_state(action);
        return false;
    }
    bool presses = false;
    return binding_matches(it->second, e, presses) && presses;
}

void Input::action_press(const std::string& action, float strength) {
    // Code presses have no ramp and reach the given strength at once. Pressing again while held
    // only updates the strength.
    if (ActionState* st = find_state(action)) hold_source(*st, kCodeSource, strength);
}

void Input::action_release(const std::string& action) {
    // Lets go of the code press alone; the action stays pressed while a key or pad still holds it.
    if (ActionState* st = find_state(action)) drop_source(*st, kCodeSource);
}

// Answers for any key, bound or not, but a press that the GUI handled does not reach parse_event
// and so reads as up here.
bool Input::is_key_pressed(int keycode) const { return keys_down_.count(keycode) != 0; }
bool Input::is_mouse_button_pressed(int button) const { return mouse_down_.count(button) != 0; }
bool Input::is_touch_down(int finger) const { return fingers_down_.count(finger) != 0; }

void Input::pad_connected(int device, const std::string& name) {
    for (auto& p : pads_)
        if (p.device == device) {
            // A device number appears once in the list; connecting it again only renames it.
            p.name = name;
            return;
        }
    pads_.push_back(PadInfo{device, name});
}

void Input::pad_disconnected(int device) {
    pads_.erase(
        std::remove_if(pads_.begin(), pads_.end(), [&](const PadInfo& p) { return p.device == device; }),
        pads_.end());
    // A pad that goes away sends no releases: let go of whatever it held.
    for (auto& [name, st] : states_) {
        bool changed = false;
        for (auto it = st.sources.begin(); it != st.sources.end();) {
            const SourceKind k = kind_of(it->first);
            if ((k == SourceKind::PadButton || k == SourceKind::PadAxis) &&
                device_of(it->first) == (device & 0xffff)) {
                it = st.sources.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        // One refresh after the loop stamps a release only if nothing else still holds the action.
        if (changed) refresh(st);
    }
}

void Input::set_accelerometer(float x, float y, float z) {
    accel_[0] = x;
    accel_[1] = y;
    accel_[2] = z;
}

// Lets go of every action and forgets keys, mouse buttons and fingers. Connected pads and the
// accelerometer values stay.
void Input::release_all() {
    for (auto& [name, st] : states_) {
        st.ramp_since.clear();
        // Actions that were not held are skipped. The others get their release edge from refresh,
        // so code waiting for just released still sees it; the real key release that comes later
        // finds no source and adds no second edge.
        if (st.sources.empty()) continue;
        st.sources.clear();
        refresh(st);
    }
    keys_down_.clear();
    mouse_down_.clear();
    fingers_down_.clear();
}

}  // namespace orv
