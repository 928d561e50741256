#pragma once
// Node3D: a node with a place in 3D space. Its transform is relative to the
// nearest Node3D above it; a Node3D with no Node3D ancestor is placed in the
// world directly. Rotations are Euler angles in degrees applied yaw, pitch,
// roll (y, then x, then z).
#include <cstdint>
#include <glm/vec3.hpp>

#include "orv/node.h"
#include "orv/scene3d/transform3d.h"
#include "orv/tree_stamp.h"

namespace orv {

class Node3D : public Node {
    ORV_CLASS(Node3D, Node)
public:
    // --- local transform (relative to the parent Node3D) -------------------
    const Transform3D& transform() const { return local_; }
    void set_transform(const Transform3D& t) {
        if (t == local_) return;  // a transform set again unchanged moves nothing
        local_ = t;
        touched();
    }
    glm::vec3 position() const { return local_.origin; }
    void set_position(glm::vec3 p) {
        if (p == local_.origin) return;
        local_.origin = p;
        touched();
    }
    glm::vec3 rotation_degrees() const;
    void set_rotation_degrees(glm::vec3 deg);
    glm::vec3 rotation() const;  // radians
    void set_rotation(glm::vec3 radians);
    glm::vec3 scale() const { return basis_scale(local_.basis); }
    void set_scale(glm::vec3 s);

    // --- world transform ------------------------------------------------------
    Transform3D global_transform() const;
    // Exactly global_transform().affine_inverse(), kept with the global
    // transform until that changes.
    Transform3D global_transform_inverse() const;
    void set_global_transform(const Transform3D& t);
    glm::vec3 global_position() const { return global_transform().origin; }
    void set_global_position(glm::vec3 p);
    // The parent Node3D (nullptr when this one is placed in the world).
    Node3D* parent_3d() const;

    // --- moves -----------------------------------------------------------------
    // Moves along the node's own axes (local space).
    void translate_object_local(glm::vec3 offset);
    // Moves in the parent's space.
    void translate(glm::vec3 offset) {
        local_.origin += offset;
        touched();
    }
    // Turns about an axis of the parent's space, through the node's origin.
    void rotate(glm::vec3 axis, float radians);
    void rotate_x(float radians) { rotate({1, 0, 0}, radians); }
    void rotate_y(float radians) { rotate({0, 1, 0}, radians); }
    void rotate_z(float radians) { rotate({0, 0, 1}, radians); }
    // Turns about one of the node's own axes.
    void rotate_object_local(glm::vec3 axis, float radians);
    // Turns the node so that its -z axis points at a world point.
    void look_at(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    // Changes with every change of the local transform, to a value no node
    // had before: a set of nodes whose largest serial is unchanged has not
    // moved (the collision world skips syncing such objects).
    uint64_t transform_serial() const { return serial_; }
    // The last serial given to any node: while it is unchanged, no node
    // anywhere has moved or changed.
    static uint64_t last_transform_serial();
    // The serial last given to a child of this node that reports its changes
    // to its parent (see report_changes_to_parent), while it was a child here.
    // It changes whenever such a child gets a new serial, so the node's own
    // and this one together tell whether the node or one of those children
    // changed, without reading the children.
    uint64_t children_serial() const { return children_serial_; }

    glm::vec3 to_local(glm::vec3 global_point) const {
        return global_transform_inverse().xform(global_point);
    }
    glm::vec3 to_global(glm::vec3 local_point) const { return global_transform().xform(local_point); }

    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    // Visible and every Node3D above it visible.
    bool is_visible_in_tree() const;

    const PropertyTable<Node>& properties() const override;

protected:
    // Gives the node a new transform serial (also for changes that move what
    // the node stands for without moving the node, like a new collision shape).
    void touched() {
        serial_ = next_transform_serial();
        if (reports_to_parent_) report_to_parent();
    }
    // From now on every new serial of this node is also passed to its parent
    // (if that is a Node3D) as its children_serial(). For children whose
    // changes their parent stands for, like the shapes of a collision object.
    void report_changes_to_parent() { reports_to_parent_ = true; }

private:
    static uint64_t next_transform_serial();
    void report_to_parent();
    // The product of the local transforms from this node up its chain, in
    // that order, leaving out the products that surely give their inner
    // factor back bit for bit.
    // t and version are the tree's and its structure version, read once for
    // the whole chain.
    Transform3D folded_chain(const SceneTree* t, uint64_t version) const;
    // parent_3d() for a caller that has read the tree and its structure
    // version already (the same answer; the remembered one without reading
    // the tree again).
    Node3D* parent_3d_in(const SceneTree* t, uint64_t version) const {
        if (parent3d_found_.holds(t, version)) return parent3d_;
        return parent_3d();
    }

    Transform3D local_;
    uint64_t serial_ = 0;
    uint64_t children_serial_ = 0;
    bool visible_ = true;
    bool reports_to_parent_ = false;
    // The nearest 3D ancestor, remembered while the tree's structure is unchanged
    // (every global transform asks for it once per level).
    mutable Node3D* parent3d_ = nullptr;
    mutable TreeStamp parent3d_found_;
    // The last global transform worked out, with what it was made from: the
    // tree and its structure version (so the same chain of 3D ancestors), the
    // largest transform serial over the node and that chain, and the serial
    // counter when it was last found current (see global_transform).
    mutable Transform3D global_;
    mutable Transform3D global_inverse_;  // of global_, when global_inverse_valid_
    mutable bool global_inverse_valid_ = false;
    mutable const SceneTree* global_tree_ = nullptr;
    mutable uint64_t global_version_ = 0;
    mutable uint64_t global_stamp_ = 0;
    mutable uint64_t global_checked_ = 0;
};

}  // namespace orv
