#include "game/gplay/cameras/CameraLook.h"

#include <algorithm>
#include <cstring>

#include "game/data/game_manager.h"
#include "game/gplay/cameras/camera_view.h"
#include "game/gplay/cameras/rules/camera_math.h"
#include "orv/input.h"
#include "orv/input_event.h"

namespace orvanta {

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kRight{1, 0, 0};
}  // namespace

CameraLook::CameraLook() = default;
CameraLook::~CameraLook() = default;

void CameraLook::_physics_process(double dt) {
    const HeadTurns turns = head_turns(dt);
    // Levelling and holding the view in its limits read the angles back from
    // the basis and build it again, which settles on a basis that the same two
    // steps leave exactly as it is. Once there, and while nothing has moved the
    // camera since (its transform serial is the one that tick left), a tick
    // without a head turn would give the same bits again: it is not made.
    if (turns.count == 0 && steady_ && transform_serial() == steady_serial_) {
        lens_shift(dt);
        return;
    }
    const orv::Transform3D before = transform();
    glm::vec3 r = rotation_degrees();
    r.z = 0.0f;
    set_rotation_degrees(r);
    for (int i = 0; i < turns.count; ++i) rotate_object_local(turns.axis[i], turns.amount[i]);
    lens_shift(dt);
    hold_in_limits();
    steady_ = turns.count == 0 && std::memcmp(&before, &transform(), sizeof(orv::Transform3D)) == 0;
    steady_serial_ = transform_serial();
}

CameraLook::HeadTurns CameraLook::head_turns(double dt) {
    // The four look actions and the four stick actions are each read as one run.
    static_assert(kLookDown - kLookLeft == 3 && kActions - kStickDown == 4);
    HeadTurns t;
    orv::Input* in = input();
    if (!in) return t;
    // The head stays put while the pad drives the HUD or the view shows an AI plane.
    if (const GameManager* gm = game_manager_near(this); gm && (gm->usingUI || gm->aiOnFocus)) return t;
    // The saved option is only read on a tick that turns the head.
    double s = 0.0;
    orv::Input::ActionReading look[4];
    in->read_actions(actions_.refs(*in) + kLookLeft, 4, look);
    const auto add = [&](Action a, glm::vec3 axis, float sign) {
        const orv::Input::ActionReading& r = look[a - kLookLeft];
        if (!r.pressed) return;
        if (t.count == 0) s = controller_sensitivity(this);
        t.axis[t.count] = axis;
        t.amount[t.count] = sign * static_cast<float>(r.strength * dt * s);
        ++t.count;
    };
    add(kLookLeft, kUp, 1.0f);
    add(kLookRight, kUp, -1.0f);
    add(kLookUp, kRight, 1.0f);
    add(kLookDown, kRight, -1.0f);
    return t;
}

void CameraLook::lens_shift(double dt) {
    if (orv::Input* in = input()) {
        orv::Input::ActionReading stick[4];
        in->read_actions(actions_.refs(*in) + kStickDown, 4, stick);
        const auto strength = [&](Action a) { return stick[a - kStickDown].strength; };
        v_target = (strength(kStickDown) - strength(kStickUp)) / 50.0;
        h_target = (strength(kStickRight) - strength(kStickLeft)) / 100.0;
    }
    const double w = std::min(1.0, dt);
    v_offset = static_cast<float>(v_offset + (v_target - v_offset) * w);
    h_offset = static_cast<float>(h_offset + (h_target - h_offset) * w);
}

void CameraLook::hold_in_limits() {
    glm::vec3 r = rotation_degrees();
    r.y = static_cast<float>(cam::cockpit_yaw(r.y));
    r.x = static_cast<float>(cam::cockpit_pitch(r.x));
    set_rotation_degrees(r);
}

void CameraLook::_input(orv::InputEvent& e) {
    if (e.type == orv::InputEventType::MouseButton && e.button != 4 && e.button != 5) dragging = e.pressed;
}

void CameraLook::_unhandled_input(orv::InputEvent& e) {
    if (e.type != orv::InputEventType::MouseMotion || !dragging || !camera_in_use(this)) return;
    if (cam::cockpit_yaw_free(rotation_degrees().y))
        rotate_object_local(kUp, static_cast<float>(e.relative.x * mouse_sensitivity));
    rotate_object_local(kRight, static_cast<float>(e.relative.y * mouse_sensitivity));
}

}  // namespace orvanta
