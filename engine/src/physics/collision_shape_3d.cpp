#include "orv/physics/collision_shape_3d.h"

#include "orv/log.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/value.h"

namespace orv {

CollisionShape3D::CollisionShape3D() = default;
CollisionShape3D::~CollisionShape3D() = default;

void CollisionShape3D::touch() {
    ++revision_;
    touched();
}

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
    return dynamic_cast<CollisionObject3D*>(parent());
}

void CollisionShape3D::_enter_tree() {
    if (!owner_object())
        log_warn("CollisionShape3D '" + path() +
                 "' is not a direct child of a collision object: it does nothing");
}

void CollisionShape3D::_exit_tree() {}

bool CollisionShape3D::set_property(std::string_view name, const Value& value) {
    if (name == "shape") {
        Shape3D s;
        if (!Shape3D::from_value(value, s, this->name())) return false;
        set_shape(std::move(s));
        return true;
    }
    if (name == "disabled") {
        bool d = false;
        if (!value_to_bool(value, d)) return false;
        set_disabled(d);
        return true;
    }
    return Base::set_property(name, value);
}

Value CollisionShape3D::get_property(std::string_view name) const {
    if (name == "shape") return shape_.to_value();
    if (name == "disabled") return disabled_;
    return Base::get_property(name);
}

}  // namespace orv
