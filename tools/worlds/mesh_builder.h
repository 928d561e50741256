#pragma once
// Builds the generator's own meshes face by face, as the "ArrayMesh"
// description the engine reads (flat normals, texture coordinates).
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "orv/value.h"

namespace worldgen {

struct MeshBuilder {
    std::vector<double> v, n, uv;
    std::vector<int> idx;

    // A flat convex polygon with one texture coordinate per corner; its
    // winding is turned so that its front faces `outward`.
    void face(std::vector<glm::dvec3> p, std::vector<glm::dvec2> t, glm::dvec3 outward) {
        glm::dvec3 nrm = glm::cross(p[1] - p[0], p[2] - p[0]);
        for (size_t k = 3; glm::length(nrm) < 1e-12 && k < p.size(); ++k)
            nrm = glm::cross(p[1] - p[0], p[k] - p[0]);
        if (glm::length(nrm) < 1e-12) return;
        if (glm::dot(nrm, outward) < 0) {
            std::reverse(p.begin(), p.end());
            std::reverse(t.begin(), t.end());
            nrm = -nrm;
        }
        nrm = glm::normalize(nrm);
        const int base = static_cast<int>(v.size() / 3);
        for (size_t k = 0; k < p.size(); ++k) {
            v.insert(v.end(), {r3(p[k].x), r3(p[k].y), r3(p[k].z)});
            n.insert(n.end(), {r3(nrm.x), r3(nrm.y), r3(nrm.z)});
            uv.insert(uv.end(), {r5(t[k].x), r5(t[k].y)});
        }
        for (size_t k = 1; k + 1 < p.size(); ++k)
            idx.insert(idx.end(), {base, base + static_cast<int>(k), base + static_cast<int>(k) + 1});
    }

    static double r3(double x) { return std::round(x * 1000) / 1000; }
    static double r5(double x) { return std::round(x * 100000) / 100000; }

    orv::Value value() const {
        return {{"type", "ArrayMesh"}, {"vertices", v}, {"normals", n}, {"uvs", uv}, {"indices", idx}};
    }
};

}  // namespace worldgen
