/*
 * Keeps the rig on the plane in focus and turns the view around it. Each physics step looks for
 * the player's plane if it has not been found, copies the focus position, then lets the mobile
 * trail or the keys and stick turn the rig. Events set `dragging` in _input; _unhandled_input uses
 * it to rotate, and zooms by the wheel, but only while this rig's camera is the one in view. Yaw
 * goes to the rig and pitch to `gear`, and `dragging` also holds off the trail.
 */
#include "game/gplay/cameras/orbit.h"

#include <algorithm>
#include <cmath>

#include "game/data/game_manager.h"
#include "game/gplay/cameras/camera_view.h"
#include "game/gplay/cameras/rules/camera_math.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kRight{1, 0, 0};

// The AI pilot's focus mark. The pilot script may know the property; until it
// does, the mark is kept as a plain value on the node.
void clear_focus_mark(orv::Node* pilot) {
    if (!pilot) return;
    if (!pilot->set_property("onFocus", false)) pilot->set_extra_property("onFocus", false);
}
}  // namespace

orbit::orbit() = default;
orbit::~orbit() = default;

orv::Node3D* orbit::pitch_pivot() const { return dynamic_cast<orv::Node3D*>(find_child("gear")); }

orv::Camera3D* orbit::camera() const {
    orv::Node3D* gear = pitch_pivot();
    if (!gear) return nullptr;
    // A camera named `Camera` is preferred; the search by type serves only when that lookup gives
    // none.
    if (auto* cam = dynamic_cast<orv::Camera3D*>(gear->find_child("Camera"))) return cam;
    return gear->find_of_type<orv::Camera3D>(false);
}

bool orbit::focus_is_player() const {
    const orv::Node3D* p = player.get();
    return p && p->name() == "player";
}

void orbit::_ready() {}

const orv::PropertyTable<orv::Node>& orbit::properties() const {
    using P = orv::Props<orbit>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("cancheck", &orbit::cancheck),
                                 P::field("dragging", &orbit::dragging),
                                 P::field("mouse_sensitivity", &orbit::mouse_sensitivity),
                             });
    return table;
}

void orbit::_physics_process(double dt) {
    // Once the plane is found this search stops for good, so code that points `player` at another
    // plane is not overruled here.
    if (!found_ && parent()) {
        if (auto* p = dynamic_cast<orv::Node3D*>(parent()->find_child("player"))) {
            player = p->handle_as<orv::Node3D>();
            found_ = true;
        }
    }
    follow_focus();

    GameManager* gm = game_manager_near(this);
    const bool mobile = gm && gm->mobile;
    // focus_is_player also proves that the handle is live, which trail_behind relies on.
    if (focus_is_player() && !dragging && mobile) trail_behind(dt);
    if (cancheck && focus_is_player()) clear_ai_focus();
    if (!mobile) steer_by_keys(dt);
    // Each drag starts from the base speed again, since the value is raised only by motion events
    // while dragging.
    if (!dragging) mouse_sensitivity = cam::kDragSensitivityStart;
}

void orbit::follow_focus() {
    // Position only: the view keeps its own heading while the plane turns.
    if (orv::Node3D* p = player.get()) set_global_position(p->global_position());
}

void orbit::trail_behind(double dt) {
    orv::Node3D* p = player.get();
    // The plane's heading as seen from the rig's parent (the world).
    orv::Transform3D plane = p->global_transform();
    // Taking out the parent's transform puts the heading in the same space as rotation(), which it
    // is blended with below.
    if (orv::Node3D* up = parent_3d()) plane = up->global_transform_inverse() * plane;
    const double plane_yaw = orv::euler_from_basis(plane.basis).y;

    glm::vec3 r = rotation();
    // The half turn puts the rig behind the plane: a heading of 90 degrees gives a goal of -90. At
    // dt 0.02 the weight is 0.06, so a 50 degree gap closes by 3.
    r.y = static_cast<float>(cam::lerp_angle(r.y, plane_yaw - 180.0 * kDegToRad, 3.0 * dt));
    set_rotation(r);
    if (orv::Node3D* gear = pitch_pivot()) {
        glm::vec3 g = gear->rotation();
        // At dt 0.02 a level gear moves 2% of the way, to -0.24 degrees; the cap keeps a long step
        // from overshooting.
        g.x = static_cast<float>(g.x + (kTrailPitch * kDegToRad - g.x) * std::min(1.0, dt));
        gear->set_rotation(g);
    }
}

void orbit::clear_ai_focus() {
    if (GameManager* gm = game_manager_near(this)) gm->aiOnFocus = false;
    if (tree())
        for (orv::Node* plane : tree()->nodes_in_group("AIPlanes"))
            clear_focus_mark(plane->find_child("AIComander"));
    // Lowering the flag makes the group walk happen once per raise, not on every step.
    cancheck = false;
}

void orbit::steer_by_keys(double dt) {
    orv::Input* in = input();
    if (!in) return;
    const float step = static_cast<float>(dt);
    if (look_keys_.read(*in, 0).pressed) rotate_object_local(kUp, step);
    if (look_keys_.read(*in, 1).pressed) rotate_object_local(kUp, -step);

    // In the traffic view the stick has no plane to fly: it moves the view.
    const orv::Node3D* p = player.get();
    // The name only has to contain "player", a wider match than focus_is_player; with no plane in
    // focus the stick does turn the view.
    if (p && p->name().find("player") != std::string::npos) return;
    steer_rig_by_stick(*this, pitch_pivot(), *in, dt);
}

void orbit::_input(orv::InputEvent& e) {
    // The wheel's notches come as press-and-release pairs: they zoom, not drag.
    const bool wheel = e.type == orv::InputEventType::MouseButton && (e.button == 4 || e.button == 5);
    if ((e.type == orv::InputEventType::MouseButton && !wheel) || e.type == orv::InputEventType::Action)
        dragging = e.pressed;
}

void orbit::_unhandled_input(orv::InputEvent& e) {
    orv::Camera3D* cam = camera();
    if (!camera_in_use(cam)) return;
    if (e.type == orv::InputEventType::MouseMotion && dragging) {
        mouse_sensitivity = cam::next_drag_sensitivity(mouse_sensitivity);
        rotate_object_local(kUp, static_cast<float>(-e.relative.x * mouse_sensitivity));
        if (orv::Node3D* gear = pitch_pivot())
            gear->rotate_object_local(kRight, static_cast<float>(-e.relative.y * mouse_sensitivity));
    } else if (e.type == orv::InputEventType::MouseButton && e.pressed && (e.button == 4 || e.button == 5)) {
        cam->fov = static_cast<float>(cam::wheel_fov(cam->fov, e.button == 4, kFovMin, kFovMax));
    }
}

}  // namespace orvanta
