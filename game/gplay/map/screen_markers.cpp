#include "game/gplay/map/screen_markers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <optional>

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/data/game_manager_of.h"
#include "game/gplay/map/rules/marker_rules.h"
#include "game/managers/world_maps.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene_tree.h"
#include "orv/ui/control.h"

namespace orvanta {

namespace {

// Ground hits this near the point itself do not hide it: a probe on a mast
// or a mark over a runway sits just above the ground it belongs to.
constexpr float kGroundMargin = 3.0f;

bool ground_between(const orv::Node* from, glm::vec3 eye, glm::vec3 point) {
    orv::PhysicsWorld* world = orv::PhysicsWorld::of(from);
    if (!world) return false;
    const float length = glm::length(point - eye);
    if (length <= kGroundMargin) return false;
    orv::RayQuery q;
    q.from = eye;
    q.to = point;
    q.mask = orv::layer_bit(kLayerGround);
    const auto hit = world->intersect_ray(q);
    return hit && hit->fraction * length < length - kGroundMargin;
}

template <class T>
orv::Handle<T> find_handle(const orv::Node* from, const std::string& path) {
    T* n = from ? from->get_node_as<T>(path) : nullptr;
    return n ? n->template handle_as<T>() : orv::Handle<T>();
}

}  // namespace

orv::Camera3D* current_camera_of(const orv::Node* n) {
    return n ? orv::view_camera(orv::view_root_of(n)) : nullptr;
}

void place_on_screen(orv::CanvasItem* item, glm::vec2 point) {
    if (auto* n2d = exact_or_dynamic_cast<orv::Node2D, orv::Sprite2D>(item)) {
        n2d->set_global_position(point);
    } else if (auto* ctl = exact_or_dynamic_cast<orv::Control, orv::Control>(item)) {
        // The rectangle's place is relative to the controls above it.
        const glm::vec2 above = ctl->global_position() - ctl->position();
        ctl->set_position(point - ctl->size() * 0.5f - above);
    }
}

// --- CameraView --------------------------------------------------------------

namespace {

// The eye and the projection of the camera looked through last. Every mark and
// probe looks through the same camera in a tick, and most ticks it has not
// moved, so they are kept while nothing they are made from has changed: the
// same camera (alive) in the same tree, the tree's structure unchanged (so the
// chain of 3D nodes above it is the same), no transform on that chain touched
// since (every change gives a node a serial larger than any before, so the
// chain's largest serial would be new), the same lens offsets (compared bit by
// bit) and, for the projection, the same lens.
// What the camera's projection is made of.
struct Lens {
    float fov = 0.0f, near = 0.0f, far = 0.0f, aspect = 0.0f;
};

struct ViewMemo {
    orv::Handle<orv::Node> camera;
    const orv::SceneTree* tree = nullptr;
    uint64_t version = 0;
    uint64_t serial = 0;
    float h_offset = 0.0f;
    float v_offset = 0.0f;
    orv::Transform3D eye;
    bool clip_known = false;
    Lens lens;
    glm::mat4 clip_from_world{1.0f};
};

thread_local ViewMemo t_view;

template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

uint64_t chain_serial(const orv::Node3D* n) {
    uint64_t s = 0;
    for (; n; n = n->parent_3d()) s = std::max(s, n->transform_serial());
    return s;
}

// The memo for this camera, made again if anything it holds may have changed;
// nullptr for a camera outside a tree.
ViewMemo* view_memo(const orv::Camera3D& c) {
    const orv::SceneTree* t = c.tree();
    if (!t) return nullptr;
    ViewMemo& m = t_view;
    const uint64_t version = t->structure_version();
    const uint64_t serial = chain_serial(&c);
    if (m.camera.get() != &c || m.tree != t || m.version != version || m.serial != serial ||
        !same_bits(m.h_offset, c.h_offset) || !same_bits(m.v_offset, c.v_offset)) {
        m.camera = const_cast<orv::Camera3D&>(c).handle();  // a weak reference only
        m.tree = t;
        m.version = version;
        m.serial = serial;
        m.h_offset = c.h_offset;
        m.v_offset = c.v_offset;
        m.eye = c.eye_transform();
        m.clip_known = false;
    }
    return &m;
}

}  // namespace

// The camera's own tests for a point (Camera3D::is_on_screen and project),
// with its eye and its projection worked out once instead of in each test.
struct CameraView {
    const orv::Camera3D& cam;
    ViewMemo* const memo;
    const orv::Transform3D eye;

    explicit CameraView(const orv::Camera3D& c)
        : cam(c), memo(view_memo(c)), eye(memo ? memo->eye : c.eye_transform()) {}

    glm::vec2 project(glm::vec3 p) const {
        // The projection is only worked out for a look that needs it.
        if (!clip_known_) {
            const Lens lens{cam.fov, cam.near, cam.far, cam.aspect()};
            if (memo && memo->clip_known && same_bits(memo->lens, lens)) {
                clip_from_world_ = memo->clip_from_world;
            } else {
                clip_from_world_ = cam.projection_matrix() * cam.view_matrix();
                if (memo) {
                    memo->lens = lens;
                    memo->clip_from_world = clip_from_world_;
                    memo->clip_known = true;
                }
            }
            clip_known_ = true;
        }
        const glm::vec4 clip = clip_from_world_ * glm::vec4(p, 1.0f);
        const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
        const glm::vec2 ndc{clip.x / w, clip.y / w};
        return {(ndc.x + 1.0f) * 0.5f * orv::kDesignWidth, (1.0f - ndc.y) * 0.5f * orv::kDesignHeight};
    }

    // In front of the camera, within its depth range and inside the view.
    bool on_screen(glm::vec3 p, glm::vec2& screen) const {
        const float depth = glm::dot(-eye.basis[2], p - eye.origin);
        if (depth < cam.near || depth > cam.far) return false;
        screen = project(p);
        return screen.x >= 0 && screen.y >= 0 && screen.x <= orv::kDesignWidth &&
               screen.y <= orv::kDesignHeight;
    }

private:
    mutable bool clip_known_ = false;
    mutable glm::mat4 clip_from_world_{1.0f};
};

// --- OnScreenProbe -----------------------------------------------------------

bool OnScreenProbe::seen_in(const CameraView& view, glm::vec3 p, glm::vec2& screen) const {
    if (!is_inside_tree() || !is_visible_in_tree()) return false;
    if (!view.on_screen(p, screen)) return false;
    return !terrain_occludes || !ground_between(this, view.eye.origin, p);
}

bool OnScreenProbe::seen_by(const orv::Camera3D* cam) const {
    if (!cam) return false;
    glm::vec2 screen;
    return seen_in(CameraView(*cam), global_position(), screen);
}

bool OnScreenProbe::is_on_screen() const { return seen_by(current_camera_of(this)); }

const orv::PropertyTable<orv::Node>& OnScreenProbe::properties() const {
    using P = orv::Props<OnScreenProbe>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("terrain_occludes", &OnScreenProbe::terrain_occludes),
                             });
    return table;
}

// --- MarkOn3D ----------------------------------------------------------------

orv::CanvasItem* MarkOn3D::sprite() const { return find_of_type<orv::CanvasItem>(false); }

const orv::PropertyTable<orv::Node>& MarkOn3D::properties() const {
    using P = orv::Props<MarkOn3D>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("distance_limit", &MarkOn3D::distance_limit),
                                 P::field("near_limit", &MarkOn3D::near_limit),
                                 P::field("ativo", &MarkOn3D::ativo),
                             });
    return table;
}

void MarkOn3D::_ready() {
    Base::_ready();
    // A mark carried by a plane would only ever sit on the camera's own plane.
    if (dynamic_cast<orv::KinematicBody3D*>(parent())) {
        queue_free();
        return;
    }
    if (orv::CanvasItem* s = sprite()) s->hide();
}

void MarkOn3D::_physics_process(double delta) {
    Base::_physics_process(delta);
    gathered_ += delta;
    if (gathered_ <= kMarkInterval) return;
    gathered_ = 0.0;
    look();
}

orv::CanvasItem* MarkOn3D::marker() {
    if (marker_found_.renew(*this) || !marker_) {
        orv::CanvasItem* s = sprite();
        marker_ = s ? s->handle_as<orv::CanvasItem>() : orv::Handle<orv::CanvasItem>();
    }
    return marker_.get();
}

void MarkOn3D::look() {
    orv::CanvasItem* s = marker();
    if (!s) return;
    const GameManager* gm = game_manager_of(this);
    const orv::Camera3D* cam = current_camera_of(this);
    MarkInputs in;
    in.hud_on = !gm || gm->hudON;
    in.ativo = ativo;
    in.near_limit = near_limit;
    in.far_limit = distance_limit;
    bool placed = false;
    glm::vec2 screen(0.0f);
    const glm::vec3 p = global_position();
    std::optional<CameraView> view;
    if (cam && in.hud_on && ativo) {
        view.emplace(*cam);
        in.distance = glm::length(p - view->eye.origin);
        // The distance is cheap; the ground test is only worth making within the limits.
        in.on_screen = in.distance > near_limit && in.distance <= distance_limit && seen_in(*view, p, screen);
        placed = in.on_screen;
    }
    const bool shown = mark_shown(in);
    s->set_visible(shown);
    if (!shown) return;
    if (!placed) screen = view ? view->project(p) : cam->project(p);
    place_on_screen(s, screen);
}

// --- FollowTarget ------------------------------------------------------------

orv::Node3D* FollowTarget::get(const orv::Node* from) {
    if (!node_ && from) node_ = find_handle<orv::Node3D>(from, path);
    return node_.get();
}

bool FollowTarget::set_path(const orv::Value& v) {
    if (!orv::value_to_string(v, path)) return false;
    node_ = {};
    return true;
}

// --- SpriteFollow3D ----------------------------------------------------------

const orv::PropertyTable<orv::Node>& SpriteFollow3D::properties() const {
    using P = orv::Props<SpriteFollow3D>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::make(
                "target", [](const SpriteFollow3D& s) { return s.target.path; },
                [](SpriteFollow3D& s, const orv::Value& v) { return s.target.set_path(v); }),
            P::field("near_limit", &SpriteFollow3D::near_limit),
        });
    return table;
}

void SpriteFollow3D::_process(double delta) {
    Base::_process(delta);
    if (!visible()) return;
    orv::Node3D* t = target.get(this);
    const orv::Camera3D* cam = current_camera_of(this);
    drawable_ = false;
    if (!t || !cam) return;
    const glm::vec3 p = t->global_position();
    // A point behind the eye has no place on the screen.
    drawable_ = !cam->is_position_behind(p) && glm::length(p - cam->eye_position()) > near_limit;
    if (drawable_) set_global_position(cam->project(p));
}

void SpriteFollow3D::draw(orv::DrawList& list) {
    if (drawable_) Base::draw(list);
}

// --- SpriteFollow3DADF -------------------------------------------------------

const orv::PropertyTable<orv::Node>& SpriteFollow3DADF::properties() const {
    using P = orv::Props<SpriteFollow3DADF>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::make(
                "target", [](const SpriteFollow3DADF& s) { return s.target.path; },
                [](SpriteFollow3DADF& s, const orv::Value& v) { return s.target.set_path(v); }),
            // A new path is looked up again on the next frame.
            P::make(
                "probe", [](const SpriteFollow3DADF& s) { return s.probe_path; },
                [](SpriteFollow3DADF& s, const orv::Value& v) {
                    if (!orv::value_to_string(v, s.probe_path)) return false;
                    s.probe_ = {};
                    return true;
                }),
        });
    return table;
}

void SpriteFollow3DADF::_process(double delta) {
    Base::_process(delta);
    if (!probe_) probe_ = find_handle<OnScreenProbe>(this, probe_path);
    set_visible(probe_ && probe_->is_on_screen());
    orv::Node3D* t = target.get(this);
    const orv::Camera3D* cam = current_camera_of(this);
    if (t && cam) set_global_position(cam->project(t->global_position()));
}

// --- SpriteFollowSUN ---------------------------------------------------------

const orv::PropertyTable<orv::Node>& SpriteFollowSUN::properties() const {
    using P = orv::Props<SpriteFollowSUN>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 // A new path is looked up again on the next frame.
                                 P::make(
                                     "probe", [](const SpriteFollowSUN& s) { return s.probe_path; },
                                     [](SpriteFollowSUN& s, const orv::Value& v) {
                                         if (!orv::value_to_string(v, s.probe_path)) return false;
                                         s.probe_ = {};
                                         return true;
                                     }),
                                 P::field("turn_divisor", &SpriteFollowSUN::turn_divisor),
                             });
    return table;
}

void SpriteFollowSUN::_ready() {
    Base::_ready();
    base_scale_ = scale;
    hide();
}

bool SpriteFollowSUN::player_exists() const {
    for (const orv::Node* at = parent(); at; at = at->parent())
        if (at->find_child("player")) return true;
    return false;
}

void SpriteFollowSUN::_process(double delta) {
    Base::_process(delta);
    if (!player_exists()) return;
    if (!probe_) probe_ = find_handle<OnScreenProbe>(this, probe_path);
    const orv::Camera3D* cam = current_camera_of(this);
    const bool seen = probe_ && probe_->seen_by(cam);
    set_visible(seen);
    if (!seen) return;
    // The glare centres on the sun itself (the node it hangs under); the probe
    // may sit on the sun's upper rim so that a sun half set still shines.
    const auto* sun = dynamic_cast<const orv::Node3D*>(parent());
    const glm::vec2 p = cam->project(sun ? sun->global_position() : probe_->global_position());
    set_global_position(p);
    // The glare's rules are in pixels of the 3D view, which is drawn at the
    // pixelation scale of the design space.
    const auto* view = dynamic_cast<const orv::SubViewport*>(orv::view_root_of(this));
    const float pixels_per_unit = view ? view->scale() : 1.0f;
    const glm::vec2 centre{orv::kDesignWidth * 0.5f, orv::kDesignHeight * 0.5f};
    centre_distance_ = glm::length(p - centre) * pixels_per_unit;
    const GlareLook look = sun_glare(centre_distance_, turn_divisor);
    glm::vec4 m = modulate();
    m.a = look.opacity;
    set_modulate(m);
    rotation_degrees = look.rotation;
    scale = base_scale_ * look.size;
}

}  // namespace orvanta
