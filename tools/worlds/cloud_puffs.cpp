#include "cloud_puffs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "mesh_builder.h"

namespace worldgen {

namespace {

// An icosahedron's corners and faces, the rounder of the small solids.
const std::array<glm::dvec3, 12>& icosahedron_corners() {
    static const std::array<glm::dvec3, 12> c = [] {
        const double t = (1.0 + std::sqrt(5.0)) / 2.0;
        std::array<glm::dvec3, 12> p = {glm::dvec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                        {0, -1, t},           {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                        {t, 0, -1},           {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
        for (auto& q : p) q = glm::normalize(q);
        return p;
    }();
    return c;
}

constexpr int kIcosahedronFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};

// The shade baked into each face: lit tops white, sides a little grey and
// the flat undersides the layers' own shade, so the facets read without a
// light (clouds are drawn unlit in good weather).
glm::dvec3 face_shade(glm::dvec3 n) {
    const glm::dvec3 top(1.0), side(0.87, 0.88, 0.91), under(0.74, 0.76, 0.81);
    const double up = std::clamp(n.y, -1.0, 1.0);
    // In three hard steps rather than a smooth ramp.
    if (up > 0.35) return top;
    if (up > -0.45) return side;
    return under;
}

struct Blob {
    glm::dvec3 centre;
    glm::dvec3 radius;
};

// One puff: a few squashed, jittered icosahedra heaped on a flat base, about
// one unit across and 0.45 high before scaling.
orv::Value puff_mesh(const std::vector<Blob>& blobs, uint64_t seed) {
    MeshBuilder b;
    std::vector<double> colours;
    const auto& corners = icosahedron_corners();
    for (size_t k = 0; k < blobs.size(); ++k) {
        const Blob& bl = blobs[k];
        std::array<glm::dvec3, 12> p;
        for (size_t i = 0; i < corners.size(); ++i) {
            glm::dvec3 c = corners[i];
            const double lump = 0.82 + 0.36 * hash01(static_cast<int64_t>(k), static_cast<int64_t>(i), seed);
            c *= lump;
            c.y = std::max(c.y, -0.35);  // the flat underside of a fair-weather cloud
            p[i] = bl.centre + c * bl.radius;
        }
        for (const auto& f : kIcosahedronFaces) {
            const glm::dvec3 a = p[f[0]], c1 = p[f[1]], c2 = p[f[2]];
            const glm::dvec3 mid = (a + c1 + c2) / 3.0;
            const size_t before = b.v.size();
            b.face({a, c1, c2}, {{0, 0}, {1, 0}, {0, 1}}, mid - bl.centre);
            if (b.v.size() == before) continue;
            const size_t at = before / 3;
            const glm::dvec3 n(b.n[at * 3], b.n[at * 3 + 1], b.n[at * 3 + 2]);
            const glm::dvec3 s = face_shade(n);
            for (int corner = 0; corner < 3; ++corner)
                colours.insert(colours.end(),
                               {MeshBuilder::r3(s.x), MeshBuilder::r3(s.y), MeshBuilder::r3(s.z), 1.0});
        }
    }
    orv::Value mesh = b.value();
    orv::Value cols = orv::Value::array();
    for (size_t i = 0; i < colours.size(); i += 4)
        cols.push_back(orv::Value::array({colours[i], colours[i + 1], colours[i + 2], colours[i + 3]}));
    mesh["colors"] = cols;
    return mesh;
}

orv::Value vec3v(double x, double y, double z) { return orv::Value::array({x, y, z}); }
double round1(double v) { return std::round(v * 10) / 10; }

// Copies of one shape round the centre: at each layer height, spread evenly
// over a disc out to about the fog's end (nearer ones are never hidden by
// the fog, farther ones fade into it).
orv::Value scatter(int count, uint64_t seed) {
    const double heights[] = {255.0, 430.0, 790.0};
    const double reach = 5200.0, keep_clear = 350.0;
    orv::Value list = orv::Value::array();
    for (int i = 0; i < count; ++i) {
        const auto r = [&](int k) { return hash01(i, k, seed); };
        // Even over the disc: the radius from the square root of a uniform draw.
        const double d = keep_clear + (reach - keep_clear) * std::sqrt(r(0));
        const double a = r(1) * 2.0 * M_PI;
        const double y = heights[i % 3] + (r(2) - 0.5) * 50.0;
        const double width = 120.0 + 180.0 * r(3);
        const double height = width * (0.55 + 0.35 * r(4));
        const double depth = width * (0.6 + 0.4 * r(5));
        list.push_back({{"position", vec3v(round1(d * std::sin(a)), round1(y), round1(d * std::cos(a)))},
                        {"rotation_degrees", vec3v(0, std::round(r(6) * 360.0), 0)},
                        {"scale", vec3v(round1(width), round1(height), round1(depth))}});
    }
    return list;
}

}  // namespace

orv::Value cloud_puffs_scene() {
    // Two shapes: a long heap of four lumps and a rounder tower of three.
    const std::vector<Blob> heap = {{{-0.28, 0.02, 0.02}, {0.24, 0.2, 0.22}},
                                    {{-0.02, 0.1, -0.04}, {0.3, 0.28, 0.27}},
                                    {{0.26, 0.04, 0.05}, {0.25, 0.21, 0.22}},
                                    {{0.05, 0.02, 0.2}, {0.2, 0.16, 0.17}}};
    const std::vector<Blob> tower = {{{-0.16, 0.02, 0.0}, {0.26, 0.22, 0.25}},
                                     {{0.06, 0.2, 0.02}, {0.27, 0.3, 0.26}},
                                     {{0.22, 0.0, -0.08}, {0.22, 0.18, 0.21}}};
    const char* material = "Assets/Default/sky/CloudPuffs";
    orv::Value puffs2 = {
        {"name", "Puffs2"},
        {"type", "MultiMeshInstance3D"},
        {"props",
         {{"mesh", puff_mesh(tower, 702)}, {"material", material}, {"instances", scatter(16, 902)}}}};
    orv::Value puffs = {
        {"name", "Puffs"},
        {"type", "MultiMeshInstance3D"},
        {"props", {{"mesh", puff_mesh(heap, 701)}, {"material", material}, {"instances", scatter(24, 901)}}}};
    return {{"name", "CloudPuffs"}, {"type", "Node3D"}, {"children", orv::Value::array({puffs, puffs2})}};
}

bool write_cloud_puffs(const Output& out) { return out.text(kCloudPuffsScene, cloud_puffs_scene().dump()); }

}  // namespace worldgen
