// Meshes from scene-file descriptions (see mesh.h for the forms) and
// heightmap pictures.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <glm/trigonometric.hpp>
#include <limits>

#include "orv/content.h"
#include "orv/log.h"
#include "orv/render/color.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/node3d.h"
#include "value3d.h"

namespace orv {

namespace {

// Reads one description object. Counts are kept within what the builders
// can take; a count past that is clamped and logged with the file it comes from.
struct Reader {
    // Both members are references, so the description and the file name must outlive the Reader.
    // It is built for the length of one call and never stored.
    const Value& o;
    const std::string& where;

    void clamped(const char* key, double given, double used) const {
        log_warn("mesh description in '" + (where.empty() ? std::string("(inline)") : where) + "': \"" + key +
                 "\" " + number_text(given) + " is out of range; using " + number_text(used));
    }
    static std::string number_text(double d) {
        Value v = d;
        return v.dump();
    }

    // A missing key and a value of the wrong type are treated alike: the fallback is used and
    // nothing is logged. No range is checked here, unlike in whole().
    float num(const char* key, float fallback) const {
        auto it = o.find(key);
        return it != o.end() && it->is_number() ? it->get<float>() : fallback;
    }
    // Fractions are cut off, so 7.9 gives 7. The range test is made on the double, before the
    // cast, because casting a double that does not fit an int is undefined. With lo 0, a given -3
    // is logged and becomes 0.
    int whole(const char* key, int fallback, int lo, int hi) const {
        auto it = o.find(key);
        if (it == o.end() || !it->is_number()) return fallback;
        const double d = it->get<double>();
        if (d >= lo && d <= hi) return static_cast<int>(d);
        const int used = d < lo ? lo : hi;
        clamped(key, d, used);
        return used;
    }
    int segments(const char* key, int fallback) const { return whole(key, fallback, 0, Mesh::kMaxSegments); }
    bool flag(const char* key, bool fallback) const {
        auto it = o.find(key);
        return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
    }
    glm::vec2 vec2_of(const char* key, glm::vec2 fallback) const {
        auto it = o.find(key);
        glm::vec2 v;
        return it != o.end() && value_to_vec2f(*it, v) ? v : fallback;
    }
    glm::vec3 vec3_of(const char* key, glm::vec3 fallback) const {
        auto it = o.find(key);
        glm::vec3 v;
        return it != o.end() && value_to_vec3(*it, v) ? v : fallback;
    }
    // Two whole numbers in [lo, hi] each; false when the value is no pair of numbers.
    bool whole_pair(const char* key, int lo, int hi, glm::ivec2& out) const {
        auto it = o.find(key);
        if (it == o.end() || !it->is_array() || it->size() != 2) return false;
        for (int k = 0; k < 2; ++k) {
            const Value& x = (*it)[static_cast<size_t>(k)];
            if (!x.is_number()) return false;
            const double d = x.get<double>();
            // Each component is clamped and logged on its own: with a range of 0 to 100, [5, 250]
            // gives {5, 100} and one warning.
            out[k] = d >= lo && d <= hi ? static_cast<int>(d) : (d < lo ? lo : hi);
            if (d < lo || d > hi) clamped(key, d, out[k]);
        }
        return true;
    }

    // A missing key counts as success with an empty list, so false means only that the value is
    // malformed: not an array, a length that is no multiple of group (7 numbers for group 3), or
    // an element that is no number. Clearing out first lets a caller reuse one vector for several
    // keys.
    bool float_array(const char* key, size_t group, std::vector<float>& out) const {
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
};

// Appends to d and stops at the first bad array, so after false d may be partly filled and must be
// thrown away. Missing arrays are no error at this stage; whether the arrays fit together is left
// to validate() at the end.
bool array_mesh_data(const Reader& r, MeshData& d) {
    const Value& o = r.o;
    std::vector<float> f;
    if (!r.float_array("vertices", 3, f)) return false;
    for (size_t i = 0; i < f.size(); i += 3) d.positions.push_back({f[i], f[i + 1], f[i + 2]});
    if (!r.float_array("normals", 3, f)) return false;
    for (size_t i = 0; i < f.size(); i += 3) d.normals.push_back({f[i], f[i + 1], f[i + 2]});
    if (!r.float_array("uvs", 2, f)) return false;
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
            // The range is tested on the 64-bit value before narrowing; otherwise -1 would wrap to
            // 4294967295 and pass for an index.
            if (!i.is_number_integer() || i.get<int64_t>() < 0 || i.get<int64_t>() > UINT32_MAX) return false;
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

std::shared_ptr<Mesh> heightmap_mesh(const Reader& r) {
    const Value& o = r.o;
    HeightMap map;
    // A string in "image" wins over "heights"; the list is read only when there is no such string.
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
        if (!r.float_array("heights", 1, h)) {
            log_error("HeightMapMesh: \"heights\" must be a list of numbers");
            return nullptr;
        }
        // The heights must number columns x rows, so neither can pass their count.
        const int most = static_cast<int>(std::min<size_t>(h.size(), INT32_MAX));
        // The limit was taken from h before h is moved into the map below; a moved-from vector no
        // longer has a size to rely on. For 12 heights, columns and rows are each held to 0..12.
        map.columns = r.whole("columns", 0, 0, most);
        map.rows = r.whole("rows", 0, 0, most);
        map.heights = std::move(h);
    }
    // One check serves both sources: HeightMap::load reports failure by returning a map without
    // heights, and an absent "heights" list also arrives here empty.
    if (map.empty()) {
        log_error("HeightMapMesh: needs a picture or columns x rows heights (at least 2 x 2)");
        return nullptr;
    }
    // By default a quad is one unit wide: 5 columns x 3 rows have 4 x 2 quads between them, so the
    // size is 4 x 2.
    const glm::vec2 size = r.vec2_of("size", {float(map.columns - 1), float(map.rows - 1)});
    glm::ivec2 sub{0, 0};
    // The result can be ignored because sub starts at {0, 0} and keeps that when the key is
    // absent.
    r.whole_pair("subdivisions", 0, Mesh::kMaxHeightmapQuads, sub);
    return Mesh::heightmap(map, size, r.num("height_scale", 1), r.num("height_offset", 0), sub,
                           r.vec2_of("uv_scale", {1, 1}));
}

// Picks the builder by the exact spelling of "type" and returns null, after logging, when there is
// none that fits. Keys that are absent take the defaults written at each call.
std::shared_ptr<Mesh> describe(const Value& o, const std::string& where) {
    auto t = o.find("type");
    if (t == o.end() || !t->is_string()) {
        log_error("mesh description without a \"type\"");
        return nullptr;
    }
    const Reader r{o, where};
    const std::string& type = t->get_ref<const std::string&>();
    if (type == "BoxMesh") return Mesh::box(r.vec3_of("size", glm::vec3(1.0f)));
    if (type == "CylinderMesh")
        return Mesh::cylinder(r.num("top_radius", 0.5f), r.num("bottom_radius", 0.5f), r.num("height", 2.0f),
                              r.segments("radial_segments", 16), r.segments("rings", 1),
                              r.flag("cap_top", true), r.flag("cap_bottom", true));
    if (type == "SphereMesh")
        return Mesh::sphere(r.num("radius", 0.5f), r.num("height", 1.0f), r.segments("radial_segments", 16),
                            r.segments("rings", 8), r.flag("is_hemisphere", false));
    if (type == "CapsuleMesh")
        return Mesh::capsule(r.num("radius", 0.5f), r.num("height", 2.0f), r.segments("radial_segments", 16),
                             r.segments("rings", 4));
    if (type == "PlaneMesh") {
        auto m = Mesh::plane(r.vec2_of("size", {2, 2}),
                             r.whole("subdivide_width", 0, 0, Mesh::kMaxPlaneSubdivisions),
                             r.whole("subdivide_depth", 0, 0, Mesh::kMaxPlaneSubdivisions));
        const glm::vec3 off = r.vec3_of("center_offset", glm::vec3(0.0f));
        // The offset is baked into the vertices by copying the plane through a pure translation
        // into a second mesh. A zero offset skips that and keeps the mesh Mesh::plane returned.
        if (off != glm::vec3(0.0f)) {
            MeshData d;
            d.append(m->data(), Transform3D(glm::mat3(1.0f), off));
            m = Mesh::create(std::move(d));
        }
        return m;
    }
    if (type == "QuadMesh") return Mesh::quad(r.vec2_of("size", {1, 1}));
    if (type == "HeightMapMesh") return heightmap_mesh(r);
    // data_from_value() handles these two types itself and sends the others back through
    // from_value() to here. A type sent there from this branch must therefore have its own case
    // there, or the two functions would call each other without end.
    if (type == "ArrayMesh" || type == "CompoundMesh") {
        MeshData d;
        if (!Mesh::data_from_value(o, d, where)) return nullptr;
        return Mesh::create(std::move(d));
    }
    log_error("unknown mesh type '" + type + "'");
    return nullptr;
}

}  // namespace

// A string is taken as a file path and the loaded mesh is returned as it is; only meshes made from
// an object get the description attached below. Null means failure in the object case, with the
// reason already logged.
std::shared_ptr<Mesh> Mesh::from_value(const Value& v, const std::string& where) {
    if (v.is_string()) return load(v.get<std::string>());
    if (!v.is_object()) {
        log_error("a mesh is a description object or a mesh file path");
        return nullptr;
    }
    auto m = describe(v, where);
    if (!m) return nullptr;
    m->set_description(v);
    // Arrays and compounds are made again from the description when asked
    // after upload; the primitives share unit meshes and keep their copies.
    const auto t = v.find("type");
    const bool listed = t != v.end() && t->is_string() &&
                        (t->get_ref<const std::string&>() == "ArrayMesh" ||
                         t->get_ref<const std::string&>() == "CompoundMesh");
    if (listed && m->vertex_count() > 0) m->rebuild_from_description(where);
    return m;
}

// Collects plain mesh data, calling itself for the parts of a compound, so compounds may be
// nested. Arrays and compounds add to out while the other forms replace it, which is why callers
// pass an empty MeshData. A compound with a valid "parts" list succeeds even if every part was
// left out.
bool Mesh::data_from_value(const Value& v, MeshData& out, const std::string& where) {
    if (v.is_object()) {
        auto t = v.find("type");
        const std::string type = t != v.end() && t->is_string() ? t->get<std::string>() : "";
        if (type == "ArrayMesh") {
            if (!array_mesh_data(Reader{v, where}, out)) {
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
                // For a part that is no object, part.end() stands for "not found". The test below
                // then stops before the iterator is dereferenced, and the part is dropped like one
                // that lacks the key.
                auto mesh = part.is_object() ? part.find("mesh") : part.end();
                // Each part is gathered in its own buffer, so one that fails halfway leaves
                // nothing behind in out.
                MeshData pd;
                if (mesh == part.end() || !data_from_value(*mesh, pd, where)) {
                    log_error("CompoundMesh: a part without a valid \"mesh\" is left out");
                    continue;
                }
                // Tested before appending, so a part goes in whole or not at all. The loop ends
                // here, so a later part is not tried even if it is small enough to fit. A nested
                // compound counts its own vertices in the same way first.
                if (out.positions.size() + pd.positions.size() > kMaxDescribedVertices) {
                    log_warn("mesh description in '" + (where.empty() ? std::string("(inline)") : where) +
                             "': CompoundMesh has more than " + std::to_string(kMaxDescribedVertices) +
                             " vertices; the remaining parts are left out");
                    break;
                }
                const Reader pr{part, where};
                const glm::vec3 pos = pr.vec3_of("position", glm::vec3(0.0f));
                const glm::vec3 rot = pr.vec3_of("rotation_degrees", glm::vec3(0.0f));
                // Without a "scale" or "color" key the part keeps its size and gets a white tint.
                glm::vec3 scale{1.0f};
                if (auto s = part.find("scale"); s != part.end()) value_to_scale(*s, scale);
                glm::vec4 color{1.0f};
                if (auto c = part.find("color"); c != part.end()) value_to_color(*c, color);
                glm::mat3 b = basis_from_euler(glm::radians(rot));
                // Scaling the columns makes the part scale along its own axes first, then rotate,
                // then move. With scale (2, 1, 1) and 90 degrees about y, the point (1, 0, 0)
                // becomes (2, 0, 0) and then (0, 0, -2), before pos is added.
                b = glm::mat3(b[0] * scale.x, b[1] * scale.y, b[2] * scale.z);
                out.append(pd, Transform3D(b, pos), color);
            }
            return true;
        }
    }
    // Primitives and file paths are built as a full mesh first, and their data is then copied out
    // of it.
    auto m = from_value(v);
    if (!m) return false;
    out = m->data();
    return true;
}

// Asks stb_image for one channel, so a colour picture is reduced to grey. Heights come out between
// 0 and 1 for either bit depth, row after row in picture order, and scaling is left to the mesh
// builder.
HeightMap HeightMap::load(const std::string& full_path) {
    HeightMap m;
    int w = 0, h = 0, n = 0;
    // A 16-bit picture is read at full depth because reducing it to 8 bits would leave 256 height
    // steps instead of 65536, which shows as terraces on gentle slopes.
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
            // The cast comes before the product so that it is computed in size_t and not in int.
            m.heights.resize(static_cast<size_t>(w) * h);
            // A pixel of 51 gives 0.2 and 255 gives 1, the same scale as the 16-bit branch.
            for (size_t i = 0; i < m.heights.size(); ++i) m.heights[i] = px[i] / 255.0f;
            stbi_image_free(px);
        }
    }
    // No heights means that decoding failed in whichever branch ran. The reason is checked for
    // null because a std::string cannot be built from a null pointer.
    if (m.heights.empty())
        log_error("heightmap: cannot read '" + full_path +
                  "': " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
    return m;
}

}  // namespace orv
