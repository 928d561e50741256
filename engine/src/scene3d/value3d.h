#pragma once
// Reading scene-file values for the 3D nodes and resources: vectors, colours
// ("#rrggbb[aa]" or [r, g, b(, a)] in 0..1) and enumerations by name.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "orv/properties.h"
#include "orv/value.h"

namespace orv {

bool value_to_vec2f(const Value& v, glm::vec2& out);
bool value_to_ivec2(const Value& v, glm::ivec2& out);
bool value_to_vec4f(const Value& v, glm::vec4& out);
// A number or [x, y, z] (a number s means [s, s, s]).
bool value_to_scale(const Value& v, glm::vec3& out);

class Mesh;
class Material3D;
// A mesh or material as a scene file gives it: the mesh's description, the
// material's file path or its values in full; null without one.
Value mesh_value(const std::shared_ptr<Mesh>& mesh);
Value material_value(const std::shared_ptr<Material3D>& material);
// Their readers: null reads as none; false (and `out` left alone) when the
// description is refused.
bool value_to_mesh(const Value& v, std::shared_ptr<Mesh>& out);
bool value_to_material(const Value& v, std::shared_ptr<Material3D>& out);

// Looks a name up in a table of (name, value); false when it is not there.
template <class E, size_t N>
bool value_to_enum(const Value& v, const std::pair<const char*, E> (&table)[N], E& out) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    for (const auto& [name, e] : table)
        if (s == name) {
            out = e;
            return true;
        }
    return false;
}
template <class E, size_t N>
Value enum_value(const std::pair<const char*, E> (&table)[N], E e) {
    for (const auto& [name, value] : table)
        if (value == e) return name;
    return nullptr;
}

// A table entry for an enumeration member written by the names of `names`.
template <class T, class E, size_t N>
auto enum_entry(std::string name, E T::*member, const std::pair<const char*, E> (&names)[N]) {
    const auto* list = &names;
    return Props<T>::make(
        std::move(name), [member, list](const T& o) { return enum_value(*list, o.*member); },
        [member, list](T& o, const Value& v) { return value_to_enum(v, *list, o.*member); });
}

}  // namespace orv
