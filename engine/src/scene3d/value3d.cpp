/*
 * Turns scene-file values into typed vectors, meshes and materials, and writes meshes and
 * materials back as values. The pair, quad, mesh and material readers return false for a value of
 * the wrong shape and assign the output only once the whole value has passed, so a setter can hand
 * them a live member directly.
 */
#include "value3d.h"

#include <cmath>
#include <limits>

#include "orv/render/color.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/node3d.h"

namespace orv {

namespace {
// Accepts an array of lo to hi elements, all of them numbers. The callers index straight into the
// array afterwards, so this check has to come first.
bool numbers(const Value& v, size_t lo, size_t hi) {
    if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
    for (const auto& x : v)
        if (!x.is_number()) return false;
    return true;
}
}  // namespace

bool value_to_vec2f(const Value& v, glm::vec2& out) {
    if (!numbers(v, 2, 2)) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool value_to_ivec2(const Value& v, glm::ivec2& out) {
    if (!numbers(v, 2, 2)) return false;
    // Whole values are taken as they are, fractions cut towards zero; a value
    // no int can hold makes the pair unreadable.
    glm::ivec2 r;
    for (int k = 0; k < 2; ++k) {
        const double d = std::trunc(v[static_cast<size_t>(k)].get<double>());
        // The range is tested as a double because casting an out-of-range double to int is
        // undefined. Truncation comes first, so 2147483647.5 still passes, and the negated test
        // also refuses NaN, which fails both comparisons.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return false;
        r[k] = static_cast<int>(d);
    }
    out = r;
    return true;
}

bool value_to_vec4f(const Value& v, glm::vec4& out) {
    if (!numbers(v, 4, 4)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return true;
}

bool value_to_scale(const Value& v, glm::vec3& out) {
    if (v.is_number()) {
        out = glm::vec3(v.get<float>());
        return true;
    }
    return value_to_vec3(v, out);
}

bool value_to_mesh(const Value& v, std::shared_ptr<Mesh>& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    auto m = Mesh::from_value(v);
    if (!m) return false;
    out = std::move(m);
    return true;
}

bool value_to_material(const Value& v, std::shared_ptr<Material3D>& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    auto m = Material3D::from_value(v);
    if (!m) return false;
    out = std::move(m);
    return true;
}

Value mesh_value(const std::shared_ptr<Mesh>& mesh) { return mesh ? mesh->description() : Value(nullptr); }

Value material_value(const std::shared_ptr<Material3D>& material) {
    if (!material) return nullptr;
    // An empty path marks a material without a file, so its values have to be written out.
    return material->path().empty() ? material->to_value() : Value(material->path());
}

}  // namespace orv
