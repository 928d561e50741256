#pragma once
// Reading scene-file values for the 3D nodes and resources: vectors, colours
// ("#rrggbb[aa]" or [r, g, b(, a)] in 0..1) and enumerations by name.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "orv/ui/control.h"  // value_to_color, color_value, vec2_value
#include "orv/value.h"

namespace orv {

bool value_to_vec2f(const Value& v, glm::vec2& out);
bool value_to_ivec2(const Value& v, glm::ivec2& out);
bool value_to_vec4f(const Value& v, glm::vec4& out);
// A number or [x, y, z] (a number s means [s, s, s]).
bool value_to_scale(const Value& v, glm::vec3& out);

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

}  // namespace orv
