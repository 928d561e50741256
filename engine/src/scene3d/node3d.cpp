#include "orv/scene3d/node3d.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orv {

namespace {
// Scenes are also built on loading threads.
std::atomic<uint64_t> g_transform_serial{0};

// A fold of a chain leaves out the products with a parent whose local
// transform is exactly the identity, where the product would give the inner
// factor back bit for bit: each coordinate comes out as itself times 1 plus
// the others times 0 (plus the parent's +0 origin), and x + (+/-0) is x for
// every finite x but -0 (-0 + +0 is +0), while a non-finite coordinate times
// 0 is NaN. So the inner factor must be "plain": finite, and no -0 anywhere.
static_assert(sizeof(Transform3D) == 12 * sizeof(float), "Transform3D is packed floats");

#if defined(__SSE2__)
// Four coordinates as their bits.
inline __m128i bits4(const float* v) { return _mm_castps_si128(_mm_loadu_ps(v)); }
inline bool plain4(__m128i u) {
    const __m128i minus_zero = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i exponent = _mm_set1_epi32(0x7f800000);
    const __m128i bad =
        _mm_or_si128(_mm_cmpeq_epi32(u, minus_zero), _mm_cmpeq_epi32(_mm_and_si128(u, exponent), exponent));
    return _mm_movemask_epi8(bad) == 0;
}
inline bool same4(__m128i a, __m128i b) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xffff; }
bool plain_transform(const Transform3D& t) {
    const float* v = &t.basis[0][0];
    return plain4(bits4(v)) && plain4(bits4(v + 4)) && plain4(bits4(v + 8));
}
// The identity's very bits (+0 off the diagonal and in the origin, as a
// node's default transform has them).
bool identity_transform(const Transform3D& t) {
    const float* v = &t.basis[0][0];
    return same4(bits4(v), _mm_setr_epi32(0x3f800000, 0, 0, 0)) &&
           same4(bits4(v + 4), _mm_setr_epi32(0x3f800000, 0, 0, 0)) &&
           same4(bits4(v + 8), _mm_setr_epi32(0x3f800000, 0, 0, 0));
}
#else
bool plain_transform(const Transform3D& t) {
    const float* v = &t.basis[0][0];
    for (int i = 0; i < 12; ++i) {
        uint32_t u;
        std::memcpy(&u, v + i, sizeof u);
        if (u == 0x80000000u || (u & 0x7f800000u) == 0x7f800000u) return false;
    }
    return true;
}
bool identity_transform(const Transform3D& t) {
    static const Transform3D one{};
    return std::memcmp(&t, &one, sizeof(Transform3D)) == 0;
}
#endif
}  // namespace

Transform3D Node3D::folded_chain(const SceneTree* t, uint64_t version) const {
    Transform3D g = local_;
    bool plain = false;  // g is known to be plain (see above)
    for (const Node3D* p = parent_3d_in(t, version); p; p = p->parent_3d_in(t, version)) {
        if (identity_transform(p->local_) && (plain || (plain = plain_transform(g)))) continue;
        g = p->local_ * g;
        plain = false;
    }
    return g;
}

uint64_t Node3D::next_transform_serial() {
    return g_transform_serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Node3D::report_to_parent() {
    if (auto* p = dynamic_cast<Node3D*>(parent())) p->children_serial_ = serial_;
}

uint64_t Node3D::last_transform_serial() { return g_transform_serial.load(std::memory_order_relaxed); }

glm::vec3 Node3D::rotation() const { return euler_from_basis(local_.basis); }
glm::vec3 Node3D::rotation_degrees() const { return glm::degrees(rotation()); }
void Node3D::set_rotation_degrees(glm::vec3 deg) { set_rotation(glm::radians(deg)); }

void Node3D::set_rotation(glm::vec3 radians) {
    const glm::vec3 s = scale();
    glm::mat3 r = basis_from_euler(radians);
    local_.basis = glm::mat3(r[0] * s.x, r[1] * s.y, r[2] * s.z);
    touched();
}

void Node3D::set_scale(glm::vec3 s) {
    const glm::mat3 r = orthonormalized(local_.basis);
    local_.basis = glm::mat3(r[0] * s.x, r[1] * s.y, r[2] * s.z);
    touched();
}

Node3D* Node3D::parent_3d() const {
    const SceneTree* t = tree();
    if (t && t == parent3d_tree_ && t->structure_version() == parent3d_version_) return parent3d_;
    // A plain node between two 3D nodes keeps the chain: only 3D nodes move their children.
    Node3D* found = nullptr;
    for (Node* p = parent(); p && !found; p = p->parent()) found = dynamic_cast<Node3D*>(p);
    parent3d_ = found;
    parent3d_tree_ = t;
    parent3d_version_ = t ? t->structure_version() : 0;
    return found;
}

// Kept from call to call: the same products in the same order give the same
// bits, so the kept value is the one a fresh walk would make, as long as no
// local transform of the chain changed. Serials are never given twice and only
// grow, so any change in the chain makes its largest serial new; while the
// serial counter itself is unchanged no node anywhere changed, and the chain
// is not even read.
Transform3D Node3D::global_transform() const {
    const SceneTree* t = tree();
    if (!t) return folded_chain(nullptr, 0);
    const uint64_t now = last_transform_serial();
    const uint64_t version = t->structure_version();
    const bool same_chain = global_tree_ == t && global_version_ == version;
    if (same_chain && global_checked_ == now) return global_;
    uint64_t stamp = serial_;
    for (const Node3D* p = parent_3d_in(t, version); p; p = p->parent_3d_in(t, version))
        stamp = std::max(stamp, p->serial_);
    if (!(same_chain && stamp == global_stamp_)) {
        global_ = folded_chain(t, version);
        global_tree_ = t;
        global_version_ = version;
        global_stamp_ = stamp;
        global_inverse_valid_ = false;
    }
    global_checked_ = now;
    return global_;
}

Transform3D Node3D::global_transform_inverse() const {
    const Transform3D g = global_transform();
    if (!tree()) return g.affine_inverse();
    if (!global_inverse_valid_) {
        global_inverse_ = g.affine_inverse();
        global_inverse_valid_ = true;
    }
    return global_inverse_;
}

void Node3D::set_global_transform(const Transform3D& t) {
    const Node3D* p = parent_3d();
    const Transform3D local = p ? p->global_transform_inverse() * t : t;
    if (local == local_) return;
    local_ = local;
    touched();
}

void Node3D::set_global_position(glm::vec3 pos) {
    Transform3D g = global_transform();
    g.origin = pos;
    set_global_transform(g);
}

void Node3D::translate_object_local(glm::vec3 offset) {
    local_.origin += local_.basis * offset;
    touched();
}

void Node3D::rotate(glm::vec3 axis, float radians) {
    local_.basis = basis_from_axis_angle(axis, radians) * local_.basis;
    touched();
}

void Node3D::rotate_object_local(glm::vec3 axis, float radians) {
    local_.basis = local_.basis * basis_from_axis_angle(axis, radians);
    touched();
}

void Node3D::look_at(glm::vec3 target, glm::vec3 up) {
    Transform3D g = global_transform();
    const glm::vec3 s = basis_scale(g.basis);
    Transform3D looking = Transform3D::looking_at(g.origin, target, up);
    looking.basis = glm::mat3(looking.basis[0] * s.x, looking.basis[1] * s.y, looking.basis[2] * s.z);
    set_global_transform(looking);
}

bool Node3D::is_visible_in_tree() const {
    for (const Node3D* n = this; n; n = n->parent_3d())
        if (!n->visible_) return false;
    return true;
}

const PropertyTable<Node>& Node3D::properties() const {
    using P = Props<Node3D>;
    auto position = [](const char* name) {
        return P::accessor(name, &Node3D::position, &Node3D::set_position);
    };
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            position("position"),
            position("translation"),
            P::accessor("rotation_degrees", &Node3D::rotation_degrees, &Node3D::set_rotation_degrees),
            P::accessor("scale", &Node3D::scale, &Node3D::set_scale),
            P::field("visible", &Node3D::visible_),
        });
    return table;
}

}  // namespace orv
