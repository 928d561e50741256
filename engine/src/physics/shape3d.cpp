/*
 * Describes collision shapes as plain data and converts them to and from scene values. One struct
 * serves every kind: the type says which of the size, radius, height, points and heightmap fields
 * count. The factories fill those fields without checking them, and valid() is the gate that
 * from_value() passes before it hands a shape out and that build_shape() asks before it makes a
 * Bullet shape. Indexed meshes and height images are turned into triangle points and height
 * samples on the way in, so later code meets a single form of each.
 */
#include "orv/physics/shape3d.h"

#include <algorithm>
#include <cmath>

#include "orv/content.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/render/image.h"
#include "orv/scene3d/node3d.h"
#include "orv/value.h"

namespace orv {

// Samples lie row by row, with i running along the width. Indices outside the grid take the
// nearest edge sample: in a 3 by 2 field, at(5, 1) clamps i to 2 and reads sample 1 * 3 + 2 = 5,
// the last one.
float HeightmapData::at(int i, int j) const {
    if (width <= 0 || depth <= 0 || heights.empty()) return 0.0f;
    i = std::clamp(i, 0, width - 1);
    j = std::clamp(j, 0, depth - 1);
    const size_t k = static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i);
    // The sizes and the list are separate fields, so the list can be shorter than width times
    // depth says.
    return k < heights.size() ? heights[k] : 0.0f;
}

float HeightmapData::min_height() const {
    // The empty case must be caught first: min_element would give the end iterator, which may not
    // be dereferenced.
    return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float HeightmapData::max_height() const {
    return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

// The size is the full edge length along each axis; build_shape() halves it for Bullet.
Shape3D Shape3D::box(glm::vec3 size) {
    Shape3D s;
    s.type = ShapeType::Box;
    s.size = size;
    return s;
}

Shape3D Shape3D::sphere(float radius) {
    Shape3D s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
}

// The height is the whole length with both round caps. Radius 0.5 and height 2 leave a straight
// middle part of 2 - 2 * 0.5 = 1.
Shape3D Shape3D::capsule(float radius, float height) {
    Shape3D s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

Shape3D Shape3D::cylinder(float radius, float height) {
    Shape3D s;
    s.type = ShapeType::Cylinder;
    s.radius = radius;
    s.height = height;
    return s;
}

Shape3D Shape3D::convex(std::vector<glm::vec3> points) {
    Shape3D s;
    s.type = ShapeType::Convex;
    s.points = std::move(points);
    return s;
}

// Each run of three points is one triangle, and corners shared by triangles are repeated.
Shape3D Shape3D::concave(std::vector<glm::vec3> triangle_points) {
    Shape3D s;
    s.type = ShapeType::Concave;
    s.points = std::move(triangle_points);
    return s;
}

// Expands indexed triangles into three points each, in index order. If every triangle is dropped,
// the result has no points and valid() refuses it.
Shape3D Shape3D::concave_indexed(const std::vector<glm::vec3>& vertices,
                                 const std::vector<uint32_t>& indices) {
    std::vector<glm::vec3> soup;
    soup.reserve(indices.size());
    // One or two indices left over at the end are ignored: seven indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
            indices[i + 2] >= vertices.size())
            continue;  // a bad index drops its triangle only
        soup.push_back(vertices[indices[i]]);
        soup.push_back(vertices[indices[i + 1]]);
        soup.push_back(vertices[indices[i + 2]]);
    }
    return concave(std::move(soup));
}

Shape3D Shape3D::heightmap_from(HeightmapData data) {
    Shape3D s;
    s.type = ShapeType::Heightmap;
    s.heightmap = std::move(data);
    return s;
}

// Makes one height sample per pixel, image rows running along the depth. The 8-bit form reads red
// alone; the 16-bit form takes red as the high byte and green as the low one. An empty image gives
// a field without samples, which valid() refuses.
Shape3D Shape3D::heightmap_from_image(const Image& image, float cell_size, float height_min, float height_max,
                                      bool rg16) {
    HeightmapData d;
    d.cell_size = cell_size;
    if (!image.empty()) {
        d.width = image.width();
        d.depth = image.height();
        d.heights.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.depth));
        // The largest raw value, so that a full pixel lands on height_max: 255 * 256 + 255 =
        // 65535.
        const float top = rg16 ? 65535.0f : 255.0f;
        for (int j = 0; j < d.depth; ++j) {
            for (int i = 0; i < d.width; ++i) {
                const Rgba8 p = image.pixel(i, j);
                const float raw = rg16 ? static_cast<float>(p.r * 256 + p.g) : static_cast<float>(p.r);
                // With 8 bits, a range of -10 to 40 and red at 51, this gives -10 + 50 * (51 /
                // 255) = 0. A height_min above height_max simply turns the relief upside down.
                d.heights[static_cast<size_t>(j) * static_cast<size_t>(d.width) + static_cast<size_t>(i)] =
                    height_min + (height_max - height_min) * (raw / top);
            }
        }
    }
    return heightmap_from(std::move(d));
}

bool Shape3D::valid() const {
    // The finite test is there for infinity, which would pass as greater than zero.
    auto finite_pos = [](float f) { return std::isfinite(f) && f > 0.0f; };
    switch (type) {
        case ShapeType::None:
            return false;
        case ShapeType::Box:
            return finite_pos(size.x) && finite_pos(size.y) && finite_pos(size.z);
        case ShapeType::Sphere:
            return finite_pos(radius);
        case ShapeType::Capsule:
            // Equality is allowed: the straight part then has no length and the capsule is a
            // sphere.
            return finite_pos(radius) && std::isfinite(height) && height >= 2.0f * radius;
        case ShapeType::Cylinder:
            return finite_pos(radius) && finite_pos(height);
        case ShapeType::Convex:
            // Four points are the fewest that can enclose a volume.
            return points.size() >= 4;
        case ShapeType::Concave:
            return points.size() >= 3;
        case ShapeType::Heightmap:
            // Two samples a side make the smallest field, a single cell. The exact count matters
            // because build_shape() indexes the samples by width and depth without checking again.
            return heightmap.width >= 2 && heightmap.depth >= 2 && finite_pos(heightmap.cell_size) &&
                   heightmap.heights.size() ==
                       static_cast<size_t>(heightmap.width) * static_cast<size_t>(heightmap.depth);
    }
    return false;
}

// These names are also the "type" tags that to_value() writes and from_value() compares with, so a
// change here must be made there too.
const char* shape_type_name(ShapeType t) {
    switch (t) {
        case ShapeType::None:
            return "none";
        case ShapeType::Box:
            return "box";
        case ShapeType::Sphere:
            return "sphere";
        case ShapeType::Capsule:
            return "capsule";
        case ShapeType::Cylinder:
            return "cylinder";
        case ShapeType::Convex:
            return "convex";
        case ShapeType::Concave:
            return "concave";
        case ShapeType::Heightmap:
            return "heightmap";
    }
    return "none";
}

namespace {

// [[x,y,z], ...] or [x0, y0, z0, x1, ...].
bool read_points(const Value& v, std::vector<glm::vec3>& out) {
    if (!v.is_array()) return false;
    out.clear();
    // The first element decides which form is read, and the rest must follow it. An empty array
    // succeeds with no points, leaving the caller or valid() to refuse it. After a failure the
    // output may hold the points read so far.
    if (!v.empty() && v[0].is_number()) {
        if (v.size() % 3 != 0) return false;
        for (size_t i = 0; i < v.size(); i += 3) {
            if (!v[i].is_number() || !v[i + 1].is_number() || !v[i + 2].is_number()) return false;
            out.emplace_back(v[i].get<float>(), v[i + 1].get<float>(), v[i + 2].get<float>());
        }
        return true;
    }
    for (const auto& p : v) {
        glm::vec3 q;
        if (!value_to_vec3(p, q)) return false;
        out.push_back(q);
    }
    return true;
}

bool read_float(const Value& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;  // optional: keep the default
    // False means the key is there with something other than a number, null included, so callers
    // can tell a wrong value from an absent one.
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

Value points_value(const std::vector<glm::vec3>& pts) {
    Value a = Value::array();
    for (const auto& p : pts) a.push_back(vec3_value(p));
    return a;
}

}  // namespace

// Reads into a local shape and assigns the output only at the very end, so a failed read leaves
// the caller's shape as it was. Each failure is logged with its place, if one was given, and
// returns false.
bool Shape3D::from_value(const Value& v, Shape3D& out, const std::string& where) {
    auto fail = [&](const std::string& why) {
        log_error("collision shape" + (where.empty() ? std::string() : " at " + where) + ": " + why);
        return false;
    };
    if (!v.is_object()) return fail("\"shape\" must be an object");
    auto t = v.find("type");
    if (t == v.end() || !t->is_string()) return fail("\"type\" is missing");
    const std::string type = t->get<std::string>();
    Shape3D s;
    if (type == "box") {
        s.type = ShapeType::Box;
        // "size" wins if both keys are given, and with neither the default size stays.
        if (auto it = v.find("size"); it != v.end()) {
            if (!value_to_vec3(*it, s.size)) return fail("box \"size\" must be [x, y, z]");
        } else if (auto e = v.find("extents"); e != v.end()) {
            glm::vec3 half;
            if (!value_to_vec3(*e, half)) return fail("box \"extents\" must be [x, y, z]");
            // Extents are half sizes: [1, 2, 3] becomes a box of 2 by 4 by 6.
            s.size = half * 2.0f;
        }
    } else if (type == "sphere") {
        s.type = ShapeType::Sphere;
        if (!read_float(v, "radius", s.radius)) return fail("\"radius\" must be a number");
    } else if (type == "capsule" || type == "cylinder") {
        s.type = type == "capsule" ? ShapeType::Capsule : ShapeType::Cylinder;
        if (!read_float(v, "radius", s.radius) || !read_float(v, "height", s.height))
            return fail("\"radius\" and \"height\" must be numbers");
    } else if (type == "convex") {
        s.type = ShapeType::Convex;
        auto it = v.find("points");
        if (it == v.end() || !read_points(*it, s.points))
            return fail("convex \"points\" must be a list of points");
    } else if (type == "concave") {
        if (auto f = v.find("faces"); f != v.end()) {
            std::vector<glm::vec3> pts;
            // The count is of points, not numbers: nine plain numbers make three points, thus one
            // triangle.
            if (!read_points(*f, pts) || pts.size() % 3 != 0)
                return fail("concave \"faces\" must be three points per triangle");
            s = concave(std::move(pts));
        } else {
            auto vi = v.find("vertices");
            auto ii = v.find("indices");
            std::vector<glm::vec3> verts;
            if (vi == v.end() || ii == v.end() || !read_points(*vi, verts) || !ii->is_array())
                return fail("concave needs \"faces\" or \"vertices\" and \"indices\"");
            std::vector<uint32_t> idx;
            for (const auto& e : *ii) {
                // Tested while still signed, since -1 cast to unsigned would turn into a huge
                // index.
                if (!e.is_number_integer() || e.get<int64_t>() < 0) return fail("bad index");
                idx.push_back(static_cast<uint32_t>(e.get<int64_t>()));
            }
            // Checked here because concave_indexed() would drop the leftover indices without a
            // word.
            if (idx.size() % 3 != 0) return fail("\"indices\" must be three per triangle");
            s = concave_indexed(verts, idx);
        }
    } else if (type == "heightmap") {
        float cell = 1.0f;
        if (!read_float(v, "cell_size", cell)) return fail("\"cell_size\" must be a number");
        if (auto img = v.find("image"); img != v.end()) {
            if (!img->is_string()) return fail("\"image\" must be a content path");
            float lo = 0.0f, hi = 1.0f;
            if (!read_float(v, "height_min", lo) || !read_float(v, "height_max", hi))
                return fail("\"height_min\" and \"height_max\" must be numbers");
            std::string enc = "r8";
            if (auto e = v.find("image_encoding"); e != v.end()) {
                if (!e->is_string()) return fail("\"image_encoding\" must be \"r8\" or \"rg16\"");
                enc = e->get<std::string>();
            }
            if (enc != "r8" && enc != "rg16") return fail("\"image_encoding\" must be \"r8\" or \"rg16\"");
            auto full = content().resolve(img->get<std::string>(), {".png"});
            if (!full) return fail("height image not found: '" + img->get<std::string>() + "'");
            Image image = Image::load(*full);
            if (image.empty()) return fail("height image unreadable: '" + img->get<std::string>() + "'");
            s = heightmap_from_image(image, cell, lo, hi, enc == "rg16");
        } else {
            HeightmapData d;
            d.cell_size = cell;
            auto w = v.find("width");
            auto dp = v.find("depth");
            auto h = v.find("heights");
            if (w == v.end() || dp == v.end() || h == v.end() || !w->is_number_integer() ||
                !dp->is_number_integer() || !h->is_array())
                return fail("heightmap needs \"width\", \"depth\" and \"heights\", or \"image\"");
            d.width = w->get<int>();
            d.depth = dp->get<int>();
            for (const auto& e : *h) {
                if (!e.is_number()) return fail("\"heights\" must be numbers");
                d.heights.push_back(e.get<float>());
            }
            // The minimum comes first, so a negative width or depth is refused before the casts to
            // size_t could turn it into a huge number.
            if (d.width < 2 || d.depth < 2 ||
                d.heights.size() != static_cast<size_t>(d.width) * static_cast<size_t>(d.depth))
                return fail("\"heights\" must hold width x depth numbers (both at least 2)");
            s = heightmap_from(std::move(d));
        }
    } else {
        return fail("unknown shape type '" + type + "'");
    }
    // Catches what the branches let through, such as an empty point list or a capsule of radius 1
    // and height 1.5, which is shorter than its two caps.
    if (!s.valid())
        return fail(std::string("the ") + shape_type_name(s.type) + " has bad sizes or too few points");
    out = std::move(s);
    return true;
}

// Writes the form from_value() reads, but not always the one it was read from: extents come back
// as "size", indexed triangles as "faces" and a height image as its samples. A shape of type None
// gets the tag "none", which from_value() refuses.
Value Shape3D::to_value() const {
    Value v = Value::object();
    v["type"] = shape_type_name(type);
    switch (type) {
        case ShapeType::None:
            break;
        case ShapeType::Box:
            v["size"] = vec3_value(size);
            break;
        case ShapeType::Sphere:
            v["radius"] = radius;
            break;
        case ShapeType::Capsule:
        case ShapeType::Cylinder:
            v["radius"] = radius;
            v["height"] = height;
            break;
        case ShapeType::Convex:
            v["points"] = points_value(points);
            break;
        case ShapeType::Concave:
            v["faces"] = points_value(points);
            break;
        case ShapeType::Heightmap:
            v["width"] = heightmap.width;
            v["depth"] = heightmap.depth;
            v["cell_size"] = heightmap.cell_size;
            v["heights"] = heightmap.heights;
            break;
    }
    return v;
}

}  // namespace orv
