/*
 * A scene node that holds one Shape3D and a disabled flag for the collision object directly above
 * it. Edits from code and from the property table both end in set_shape() or set_disabled(), which
 * store the value and then report it through touched().
 */
#include "orv/physics/collision_shape_3d.h"

#include "orv/log.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/properties.h"
#include "orv/value.h"

namespace orv {

// The collision world reads a shape's changes from its object's
// children_serial() instead of from every shape.
CollisionShape3D::CollisionShape3D() { report_changes_to_parent(); }
CollisionShape3D::~CollisionShape3D() = default;

// set_shape() comes through here, while set_disabled() calls touched() alone, so switching a shape
// off and on leaves revision_ as it was.
void CollisionShape3D::touch() {
    ++revision_;
    touched();
}

// The old shape is not compared: setting an equal one still raises revision_.
void CollisionShape3D::set_shape(Shape3D shape) {
    shape_ = std::move(shape);
    touch();
}

void CollisionShape3D::set_disabled(bool d) {
    if (d == disabled_) return;
    disabled_ = d;
    touched();  // the collision world looks at the shape again
}

CollisionObject3D* CollisionShape3D::owner_object() const {
    // Looks one level up only; a parent of another type, or none, gives null.
    return dynamic_cast<CollisionObject3D*>(parent());
}

void CollisionShape3D::_enter_tree() {
    if (!owner_object())
        log_warn("CollisionShape3D '" + path() +
                 "' is not a direct child of a collision object: it does nothing");
}

void CollisionShape3D::_exit_tree() {}

const PropertyTable<Node>& CollisionShape3D::properties() const {
    using P = Props<CollisionShape3D>;
    // Built once, on the first call, and shared by every instance, so the accessors take the node
    // as an argument.
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 P::make(
                                     "shape", [](const CollisionShape3D& c) { return c.shape_.to_value(); },
                                     [](CollisionShape3D& c, const Value& v) {
                                         // What a node without a shape reads as: clears it.
                                         if (v == Value{{"type", "none"}}) {
                                             c.set_shape(Shape3D{});
                                             return true;
                                         }
                                         // Parsed into a local first: input that fails leaves the
                                         // current shape and revision_ untouched.
                                         Shape3D s;
                                         if (!Shape3D::from_value(v, s, c.name())) return false;
                                         c.set_shape(std::move(s));
                                         return true;
                                     }),
                                 P::accessor(
                                     "disabled", [](const CollisionShape3D& c) { return c.disabled_; },
                                     [](CollisionShape3D& c, bool d) { c.set_disabled(d); }),
                             });
    return table;
}

}  // namespace orv
