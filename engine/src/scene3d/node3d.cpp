#include "orv/scene3d/node3d.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "orv/properties.h"
#include "orv/scene3d/exact_products.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace orv {

namespace {
// Scenes are also built on loading threads.
std::atomic<uint64_t> g_transform_serial{0};

// A fold of a chain leaves out the products with a parent whose local
// transform is exactly the identity, while the product so far is plain (see
// orv/scene3d/exact_products.h): the product would give it back bit for bit.
using exact_products::identity_transform;
using exact_products::plain_transform;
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
    if (!parent3d_found_.renew(tree())) return parent3d_;
    // A plain node between two 3D nodes keeps the chain: only 3D nodes move their children.
    Node3D* found = nullptr;
    for (Node* p = parent(); p && !found; p = p->parent()) found = dynamic_cast<Node3D*>(p);
    parent3d_ = found;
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
