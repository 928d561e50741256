/*
 * Turns and zooms a viewing rig from two sides: each physics step clears roll and applies the
 * stick, while mouse events rotate the rig directly or change the camera's field of view. A drag
 * yaws and tilts the same node, which builds up roll, so the levelling in the next step takes it
 * out again.
 */
#include "game/gplay/cameras/Pivot.h"

#include "game/data/game_manager.h"
#include "game/gplay/cameras/camera_view.h"
#include "game/gplay/cameras/rules/camera_math.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"

namespace orvanta {

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kRight{1, 0, 0};
}  // namespace

Pivot::Pivot() = default;
Pivot::~Pivot() = default;

orv::Node3D* Pivot::pitch_pivot() const { return dynamic_cast<orv::Node3D*>(find_child("gear")); }

// Without a `gear` the search falls back to a camera under the rig itself.
orv::Camera3D* Pivot::camera() const {
    if (orv::Node3D* gear = pitch_pivot()) return gear->find_of_type<orv::Camera3D>();
    return find_of_type<orv::Camera3D>();
}

const orv::PropertyTable<orv::Node>& Pivot::properties() const {
    using P = orv::Props<Pivot>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("canDrag", &Pivot::canDrag),
                                 P::field("mouse_sensitivity", &Pivot::mouse_sensitivity),
                             });
    return table;
}

void Pivot::_physics_process(double dt) {
    glm::vec3 r = rotation_degrees();
    r.z = 0.0f;
    set_rotation_degrees(r);

    const GameManager* gm = game_manager_near(this);
    orv::Input* in = input();
    // Only the stick is skipped on mobile or without an Input; the levelling above has already
    // run.
    if ((gm && gm->mobile) || !in) return;
    steer_rig_by_stick(*this, pitch_pivot(), *in, dt);
}

void Pivot::_input(orv::InputEvent& e) {
    if (!canDrag) return;
    if (e.type == orv::InputEventType::MouseButton) {
        if (e.button == 4 || e.button == 5) {
            // A notch's release is dropped here, so one notch zooms once and leaves `dragging`
            // alone.
            if (!e.pressed) return;
            if (orv::Camera3D* cam = camera())
                cam->fov = static_cast<float>(cam::wheel_fov(cam->fov, e.button == 4, kFovMin, kFovMax));
        } else {
            dragging = e.pressed;
        }
    } else if (e.type == orv::InputEventType::MouseMotion && dragging) {
        rotate_object_local(kUp, static_cast<float>(-e.relative.x * mouse_sensitivity));
        rotate_object_local(kRight, static_cast<float>(e.relative.y * mouse_sensitivity));
    }
}

}  // namespace orvanta
