/*
 * Implements the 3D camera node, the frustum used for culling, and the lookup of the camera that
 * serves a view. A view is the tree below a SubViewport or below the topmost node, without the
 * SubViewports nested in it. Camera3D derives its matrices on request from its transform and
 * fields; projection, picking rays and the frustum all build on those matrices. Lookups are
 * remembered in g_memo, so code that changes which camera is current must raise g_camera_epoch.
 */
#include "orv/scene3d/camera3d.h"

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <typeinfo>
#include <vector>

#include "orv/properties.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace orv {

namespace {

// Screen positions taken and returned by the camera are in this fixed space, whatever the size of
// the real target.
constexpr float kDesignW = 1920.0f, kDesignH = 1080.0f;

glm::mat4 to_mat4(const Transform3D& t) {
    return glm::mat4(glm::vec4(t.basis[0], 0), glm::vec4(t.basis[1], 0), glm::vec4(t.basis[2], 0),
                     glm::vec4(t.origin, 1));
}

// Pre-order over the 3D nodes of one view: nested SubViewports are other views.
void each_in_view(Node* n, const std::function<bool(Node*)>& fn) {
    for (const auto& c : n->children()) {
        if (dynamic_cast<SubViewport*>(c.get())) continue;
        if (!fn(c.get())) return;
        each_in_view(c.get(), fn);
    }
}

}  // namespace

// --- Frustum ---------------------------------------------------------------------------------------

Frustum Frustum::from_matrix(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    // A visible point has -w <= x <= w in clip space, so w + x >= 0 is the left plane and w - x >=
    // 0 the right one. The other axes follow the same pattern, and all normals point inwards.
    f.planes[0] = row(3) + row(0);  // left
    f.planes[1] = row(3) - row(0);  // right
    f.planes[2] = row(3) + row(1);  // bottom
    f.planes[3] = row(3) - row(1);  // top
    f.planes[4] = row(3) + row(2);  // near
    f.planes[5] = row(3) - row(2);  // far
    for (auto& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        // With a unit normal the plane equation gives a true distance; a zero normal is left alone
        // to avoid dividing by zero.
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::intersects(const AABB& box) const {
    const glm::vec3 lo = box.min(), hi = box.max();
    for (const auto& p : planes) {
        // Picks the corner farthest along the normal, such as hi.x for a normal of (1, 0, 0). If
        // even that corner is outside, the whole box is. A box near an edge of the frustum can
        // pass without being visible, which costs only some extra drawing.
        const glm::vec3 far_corner{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (glm::dot(glm::vec3(p), far_corner) + p.w < 0) return false;
    }
    return true;
}

bool Frustum::contains(glm::vec3 pt) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), pt) + p.w < 0) return false;
    return true;
}

// --- views -------------------------------------------------------------------------------------------

namespace {
// Whether a node is a SubViewport depends on its class alone. view_root_of()
// is asked for many times a tick and a frame, with a `dynamic_cast` per
// ancestor; the answer is kept per class (the few dozen classes a tree holds)
// and found by the class's type record. A node under construction or
// destruction has its base's record, which gives that base's answer, as the
// cast would.
bool is_sub_viewport(const Node* n) {
    struct Known {
        const std::type_info* type;
        bool viewport;
    };
    // One list per thread, so no lock is needed.
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*n);
    for (const Known& k : known)
        if (k.type == type) return k.viewport;
    const bool viewport = dynamic_cast<const SubViewport*>(n) != nullptr;
    // Past 128 classes the answer is still right, only found by the cast each time.
    if (known.size() < 128) known.push_back({type, viewport});
    return viewport;
}
}  // namespace

// The search starts at the parent, so a SubViewport belongs to the view around it and not to its
// own. Without a SubViewport above, the topmost ancestor is returned, which is the node itself
// when it has no parent.
Node* view_root_of(const Node* node) {
    if (!node) return nullptr;
    const Node* n = node->parent();
    const Node* last = node;
    for (; n; last = n, n = n->parent())
        if (is_sub_viewport(n)) return const_cast<Node*>(n);
    return const_cast<Node*>(last);
}

namespace {
// view_camera() is asked for every tick (sounds, camera rigs): its answers are
// kept until a camera is made, destroyed or marked, or the tree's structure
// changes. A destroyed view root took its cameras with it, so a root at a
// reused address never meets a stale answer with a matching epoch.
uint64_t g_camera_epoch = 1;
struct ViewCameraMemo {
    const Node* root = nullptr;
    // The global epoch starts at 1, so an unused entry cannot match.
    uint64_t epoch = 0;
    uint64_t structure = 0;
    Camera3D* camera = nullptr;
};
ViewCameraMemo g_memo[4];
int g_memo_next = 0;
}  // namespace

// Prefers a camera marked current and falls back to the first one in the walk, or null when the
// view has none. Outside a tree there is no structure version to compare, so nothing is
// remembered.
Camera3D* view_camera(Node* view_root) {
    if (!view_root) return nullptr;
    const SceneTree* tree = view_root->tree();
    const uint64_t structure = tree ? tree->structure_version() : 0;
    if (tree)
        for (const ViewCameraMemo& m : g_memo)
            if (m.root == view_root && m.epoch == g_camera_epoch && m.structure == structure) return m.camera;
    Camera3D* first = nullptr;
    Camera3D* current = nullptr;
    each_in_view(view_root, [&](Node* n) {
        if (auto* c = dynamic_cast<Camera3D*>(n)) {
            if (!first) first = c;
            if (c->is_current()) {
                current = c;
                return false;
            }
        }
        return true;
    });
    Camera3D* found = current ? current : first;
    // The slots are replaced in turn. A null answer is stored too, so a view without cameras is
    // not searched again each time.
    if (tree) g_memo[g_memo_next++ % 4] = {view_root, g_camera_epoch, structure, found};
    return found;
}

// --- Camera3D -------------------------------------------------------------------------------------------

Camera3D::Camera3D() { ++g_camera_epoch; }
Camera3D::~Camera3D() { ++g_camera_epoch; }

void Camera3D::clear_current() {
    current_ = false;
    ++g_camera_epoch;
}

// Clears the mark on the other cameras of the same view only; cameras in other views keep theirs.
void Camera3D::make_current() {
    ++g_camera_epoch;
    Node* view = view_root_of(this);
    if (view)
        each_in_view(view, [&](Node* n) {
            if (auto* c = dynamic_cast<Camera3D*>(n); c && c != this) c->current_ = false;
            return true;
        });
    current_ = true;
}

void Camera3D::_enter_tree() {
    // The mark may have been set outside the tree, where the cameras of this view could not be
    // cleared.
    if (current_) make_current();
}

Transform3D Camera3D::eye_transform() const {
    Transform3D g = global_transform();
    // Scale and skew on the node or its ancestors must not distort the view, so only the rotation
    // is kept. The offsets then move the eye along its own right and up axes in world units.
    g.basis = orthonormalized(g.basis);
    g.origin += g.basis[0] * h_offset + g.basis[1] * v_offset;
    return g;
}

glm::vec3 Camera3D::forward() const { return -eye_transform().basis[2]; }

glm::mat4 Camera3D::view_matrix() const { return glm::inverse(to_mat4(eye_transform())); }

glm::mat4 Camera3D::projection_matrix() const {
    // Keeps the planes apart and the near one above zero, since the perspective formula divides by
    // their distance. With near and far both 0, they become 0.0001 and 0.0001001.
    const float n = std::max(near, 1e-4f);
    const float f = std::max(far, n * 1.001f);
    return glm::perspective(glm::radians(std::clamp(fov, 1.0f, 179.0f)), aspect_, n, f);
}

// The view matrix is included, so the planes are in world space and can be tested against world
// boxes.
Frustum Camera3D::frustum() const { return Frustum::from_matrix(projection_matrix() * view_matrix()); }

glm::vec2 Camera3D::project(glm::vec3 p) const {
    const glm::vec4 clip = projection_matrix() * view_matrix() * glm::vec4(p, 1.0f);
    // A point level with the eye has w near 0 and would divide by zero. Points behind the eye have
    // a negative w and come out mirrored, so pair this with is_position_behind.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    // y runs downwards on screen, hence the flip: the centre of the view gives (960, 540) and its
    // top left corner (0, 0).
    return {(ndc.x + 1.0f) * 0.5f * kDesignW, (1.0f - ndc.y) * 0.5f * kDesignH};
}

// Measured along the viewing direction against near, so a point in front of the eye but closer
// than near also counts as behind.
bool Camera3D::is_position_behind(glm::vec3 p) const {
    const Transform3D eye = eye_transform();
    return glm::dot(-eye.basis[2], p - eye.origin) < near;
}

bool Camera3D::is_on_screen(glm::vec3 p) const {
    // Must come before project, which returns coordinates for points behind the eye as well.
    if (is_position_behind(p)) return false;
    const Transform3D eye = eye_transform();
    if (glm::dot(-eye.basis[2], p - eye.origin) > far) return false;
    const glm::vec2 s = project(p);
    return s.x >= 0 && s.y >= 0 && s.x <= kDesignW && s.y <= kDesignH;
}

bool Camera3D::is_on_screen(const AABB& box) const { return frustum().intersects(box); }

// Undoes project at depth -1, so the ray starts on the near plane and not at the eye.
glm::vec3 Camera3D::project_ray_origin(glm::vec2 s) const {
    const glm::mat4 inv = glm::inverse(projection_matrix() * view_matrix());
    const glm::vec4 p = inv * glm::vec4(s.x / kDesignW * 2 - 1, 1 - s.y / kDesignH * 2, -1, 1);
    return glm::vec3(p) / p.w;
}

glm::vec3 Camera3D::project_ray_normal(glm::vec2 s) const {
    const glm::mat4 inv = glm::inverse(projection_matrix() * view_matrix());
    const glm::vec4 a = inv * glm::vec4(s.x / kDesignW * 2 - 1, 1 - s.y / kDesignH * 2, -1, 1);
    const glm::vec4 b = inv * glm::vec4(s.x / kDesignW * 2 - 1, 1 - s.y / kDesignH * 2, 1, 1);
    // The direction runs from the near plane to the far plane through the same screen point, each
    // divided by its own w first.
    return glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
}

const PropertyTable<Node>& Camera3D::properties() const {
    using P = Props<Camera3D>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::accessor("current", &Camera3D::is_current,
                        [](Camera3D& c, bool on) {
                            // Inside the tree the other cameras must give up the mark; outside it
                            // only the flag is kept, and _enter_tree does the rest.
                            if (on && c.is_inside_tree())
                                c.make_current();
                            else
                                c.current_ = on;
                            ++g_camera_epoch;
                        }),
            P::field("fov", &Camera3D::fov),
            P::field("near", &Camera3D::near),
            P::field("far", &Camera3D::far),
            P::field("h_offset", &Camera3D::h_offset),
            P::field("v_offset", &Camera3D::v_offset),
            P::make(
                "cull_mask", [](const Camera3D& c) { return static_cast<int64_t>(c.cull_mask); },
                [](Camera3D& c, const Value& v) {
                    int m = 0;
                    // A value that does not convert is refused and leaves the mask as it was.
                    if (!value_to_int(v, m)) return false;
                    c.cull_mask = static_cast<uint32_t>(m);
                    return true;
                }),
        });
    return table;
}

}  // namespace orv
