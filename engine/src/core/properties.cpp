// Conversions between property values and the fields property tables name.
#include "orv/properties.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orv {

// This and the converters below return false on a mismatch and leave out untouched, so a field
// keeps its old value.
bool value_to_double(const Value& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}
bool value_to_float(const Value& v, float& out) {
    double d;
    if (!value_to_double(v, d)) return false;
    // Narrowing may round: 0.1 becomes the nearest float.
    out = static_cast<float>(d);
    return true;
}
bool value_to_int(const Value& v, int& out) {
    // A whole number an int can hold; anything past that is no int (a
    // conversion of it would be undefined).
    constexpr int64_t kLo = std::numeric_limits<int>::min(), kHi = std::numeric_limits<int>::max();
    // Tested first because the integer test below is also true for unsigned values, and a very
    // large one would not fit int64_t. 3000000000 is above 2147483647 and is refused.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(kHi)) return false;
        out = static_cast<int>(v.get<uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i < kLo || i > kHi) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range test is negated as a whole so that NaN, which fails every comparison, is
        // refused too. 2.0 gives 2, while 2.5 differs from its floor and is refused.
        if (!(d >= static_cast<double>(kLo) && d <= static_cast<double>(kHi)) || d != std::floor(d))
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}
bool value_to_bool(const Value& v, bool& out) {
    // Numbers are not taken as truth values: 0 and 1 are refused.
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool value_to_string(const Value& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool value_to_vec2(const Value& v, glm::vec2& out) {
    // The length must match exactly; a list of three is not cut down to two.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool value_to_vec3(const Value& v, glm::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!v[i].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

bool value_to_vec4(const Value& v, glm::vec4& out) {
    if (!v.is_array() || v.size() != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (!v[i].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return true;
}

// These write the same list form that the value_to_vec functions read, so a value can go out and
// back in.
Value vec2_value(glm::vec2 v) { return Value::array({v.x, v.y}); }
Value vec3_value(glm::vec3 v) { return Value::array({v.x, v.y, v.z}); }
Value vec4_value(glm::vec4 v) { return Value::array({v.x, v.y, v.z, v.w}); }

}  // namespace orv
