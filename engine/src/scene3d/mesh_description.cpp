// Meshes from scene-file descriptions (see mesh.h for the forms) and
// heightmap pictures.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <glm/trigonometric.hpp>

#include "orv/content.h"
#include "orv/log.h"
#include "orv/render/color.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/node3d.h"
#include "value3d.h"

namespace orv {

namespace {

float num(const Value& o, const char* key, float fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : fallback;
}
int whole(const Value& o, const char* key, int fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? static_cast<int>(it->get<double>()) : fallback;
}
bool flag(const Value& o, const char* key, bool fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
glm::vec2 vec2_of(const Value& o, const char* key, glm::vec2 fallback) {
    auto it = o.find(key);
    glm::vec2 v;
    return it != o.end() && value_to_vec2f(*it, v) ? v : fallback;
}
glm::vec3 vec3_of(const Value& o, const char* key, glm::vec3 fallback) {
    auto it = o.find(key);
    glm::vec3 v;
    return it != o.end() && value_to_vec3(*it, v) ? v : fallback;
}

bool float_array(const Value& o, const char* key, size_t group, std::vector<float>& out) {
    out.clear();
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_array() || it->size() % group != 0) return false;
    out.reserve(it->size());
    for (const auto& x : *it) {
        if (!x.is_number()) return false;
        out.push_back(x.get<float>());
    }
    return true;
}

bool array_mesh_data(const Value& o, MeshData& d) {
    std::vector<float> f;
    if (!float_array(o, "vertices", 3, f)) return false;
    for (size_t i = 0; i < f.size(); i += 3) d.positions.push_back({f[i], f[i + 1], f[i + 2]});
    if (!float_array(o, "normals", 3, f)) return false;
    for (size_t i = 0; i < f.size(); i += 3) d.normals.push_back({f[i], f[i + 1], f[i + 2]});
    if (!float_array(o, "uvs", 2, f)) return false;
    for (size_t i = 0; i < f.size(); i += 2) d.uvs.push_back({f[i], f[i + 1]});
    if (auto it = o.find("colors"); it != o.end()) {
        if (!it->is_array()) return false;
        for (const auto& c : *it) {
            glm::vec4 col;
            if (!value_to_color(c, col)) return false;
            d.colors.push_back(col);
        }
    }
    if (auto it = o.find("indices"); it != o.end()) {
        if (!it->is_array()) return false;
        for (const auto& i : *it) {
            if (!i.is_number_integer() || i.get<int64_t>() < 0) return false;
            d.indices.push_back(static_cast<uint32_t>(i.get<int64_t>()));
        }
    }
    std::string why;
    if (!d.validate(&why)) {
        log_error("ArrayMesh: " + why);
        return false;
    }
    return true;
}

std::shared_ptr<Mesh> heightmap_mesh(const Value& o) {
    HeightMap map;
    if (auto it = o.find("image"); it != o.end() && it->is_string()) {
        const auto& path = it->get_ref<const std::string&>();
        auto full = content().resolve(path);
        if (!full) {
            log_error("HeightMapMesh: picture not found: '" + path + "'");
            return nullptr;
        }
        map = HeightMap::load(*full);
    } else {
        std::vector<float> h;
        if (!float_array(o, "heights", 1, h)) {
            log_error("HeightMapMesh: \"heights\" must be a list of numbers");
            return nullptr;
        }
        map.columns = whole(o, "columns", 0);
        map.rows = whole(o, "rows", 0);
        map.heights = std::move(h);
    }
    if (map.empty()) {
        log_error("HeightMapMesh: needs a picture or columns x rows heights (at least 2 x 2)");
        return nullptr;
    }
    const glm::vec2 size = vec2_of(o, "size", {float(map.columns - 1), float(map.rows - 1)});
    glm::ivec2 sub{0, 0};
    if (auto it = o.find("subdivisions"); it != o.end()) value_to_ivec2(*it, sub);
    return Mesh::heightmap(map, size, num(o, "height_scale", 1), num(o, "height_offset", 0), sub,
                           vec2_of(o, "uv_scale", {1, 1}));
}

std::shared_ptr<Mesh> describe(const Value& o) {
    auto t = o.find("type");
    if (t == o.end() || !t->is_string()) {
        log_error("mesh description without a \"type\"");
        return nullptr;
    }
    const std::string& type = t->get_ref<const std::string&>();
    if (type == "BoxMesh") return Mesh::box(vec3_of(o, "size", glm::vec3(1.0f)));
    if (type == "CylinderMesh")
        return Mesh::cylinder(num(o, "top_radius", 0.5f), num(o, "bottom_radius", 0.5f), num(o, "height", 2.0f),
                              whole(o, "radial_segments", 16), whole(o, "rings", 1), flag(o, "cap_top", true),
                              flag(o, "cap_bottom", true));
    if (type == "SphereMesh")
        return Mesh::sphere(num(o, "radius", 0.5f), num(o, "height", 1.0f), whole(o, "radial_segments", 16),
                            whole(o, "rings", 8), flag(o, "is_hemisphere", false));
    if (type == "CapsuleMesh")
        return Mesh::capsule(num(o, "radius", 0.5f), num(o, "height", 2.0f), whole(o, "radial_segments", 16),
                             whole(o, "rings", 4));
    if (type == "PlaneMesh") {
        auto m = Mesh::plane(vec2_of(o, "size", {2, 2}), whole(o, "subdivide_width", 0), whole(o, "subdivide_depth", 0));
        const glm::vec3 off = vec3_of(o, "center_offset", glm::vec3(0.0f));
        if (off != glm::vec3(0.0f)) {
            MeshData d;
            d.append(m->data(), Transform3D(glm::mat3(1.0f), off));
            m = Mesh::create(std::move(d));
        }
        return m;
    }
    if (type == "QuadMesh") return Mesh::quad(vec2_of(o, "size", {1, 1}));
    if (type == "HeightMapMesh") return heightmap_mesh(o);
    if (type == "ArrayMesh" || type == "CompoundMesh") {
        MeshData d;
        if (!Mesh::data_from_value(o, d)) return nullptr;
        return Mesh::create(std::move(d));
    }
    log_error("unknown mesh type '" + type + "'");
    return nullptr;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::from_value(const Value& v) {
    if (v.is_string()) return load(v.get<std::string>());
    if (!v.is_object()) {
        log_error("a mesh is a description object or a mesh file path");
        return nullptr;
    }
    auto m = describe(v);
    if (m) m->set_description(v);
    return m;
}

bool Mesh::data_from_value(const Value& v, MeshData& out) {
    if (v.is_object()) {
        auto t = v.find("type");
        const std::string type = t != v.end() && t->is_string() ? t->get<std::string>() : "";
        if (type == "ArrayMesh") {
            if (!array_mesh_data(v, out)) {
                log_error("ArrayMesh: bad arrays");
                return false;
            }
            out.complete();
            return true;
        }
        if (type == "CompoundMesh") {
            auto parts = v.find("parts");
            if (parts == v.end() || !parts->is_array()) {
                log_error("CompoundMesh: \"parts\" must be a list");
                return false;
            }
            for (const auto& part : *parts) {
                auto mesh = part.is_object() ? part.find("mesh") : part.end();
                MeshData pd;
                if (mesh == part.end() || !data_from_value(*mesh, pd)) {
                    log_error("CompoundMesh: a part without a valid \"mesh\" is left out");
                    continue;
                }
                const glm::vec3 pos = vec3_of(part, "position", glm::vec3(0.0f));
                const glm::vec3 rot = vec3_of(part, "rotation_degrees", glm::vec3(0.0f));
                glm::vec3 scale{1.0f};
                if (auto s = part.find("scale"); s != part.end()) value_to_scale(*s, scale);
                glm::vec4 color{1.0f};
                if (auto c = part.find("color"); c != part.end()) value_to_color(*c, color);
                glm::mat3 b = basis_from_euler(glm::radians(rot));
                b = glm::mat3(b[0] * scale.x, b[1] * scale.y, b[2] * scale.z);
                out.append(pd, Transform3D(b, pos), color);
            }
            return true;
        }
    }
    auto m = from_value(v);
    if (!m) return false;
    out = m->data();
    return true;
}

HeightMap HeightMap::load(const std::string& full_path) {
    HeightMap m;
    int w = 0, h = 0, n = 0;
    if (stbi_is_16_bit(full_path.c_str())) {
        stbi_us* px = stbi_load_16(full_path.c_str(), &w, &h, &n, 1);
        if (px) {
            m.columns = w;
            m.rows = h;
            m.heights.resize(static_cast<size_t>(w) * h);
            for (size_t i = 0; i < m.heights.size(); ++i) m.heights[i] = px[i] / 65535.0f;
            stbi_image_free(px);
        }
    } else {
        stbi_uc* px = stbi_load(full_path.c_str(), &w, &h, &n, 1);
        if (px) {
            m.columns = w;
            m.rows = h;
            m.heights.resize(static_cast<size_t>(w) * h);
            for (size_t i = 0; i < m.heights.size(); ++i) m.heights[i] = px[i] / 255.0f;
            stbi_image_free(px);
        }
    }
    if (m.heights.empty()) log_error("heightmap: cannot read '" + full_path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    return m;
}

}  // namespace orv
