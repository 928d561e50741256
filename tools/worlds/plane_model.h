#pragma once
// Low-poly aircraft models built from an aircraft's design (its folder's
// "model/design.json": fuselage, wing, tails, engines, gear, cockpit, door,
// all in metres; the plane's axes: +z the nose, +y up, +x the left wing).
//
// Every part is a loft of simple sections (tubes, tapered slabs, boxes,
// discs) whose texture coordinates point into one livery picture, laid out
// in regions (see LiveryRegion), so a single livery paints the whole plane:
//   fuselage  u 0..1 round the body (0 belly, 0.25 left side, 0.5 top,
//             0.75 right side), v 0..0.625 nose to tail
//   wing      u 0..0.5,  v 0.625..0.8125  (u along the span, v along the chord)
//   tailplane u 0.5..1,  v 0.625..0.8125
//   fin       u 0..0.5,  v 0.8125..1      (u along the chord, v top to root)
//   engines   u 0.5..0.75, v 0.8125..1
//   dark parts (gear, intakes, glass) u 0.75..1, v 0.8125..1
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "orv/value.h"

namespace worldgen {

struct UvRect {
    double u0, v0, u1, v1;
    glm::dvec2 at(double s, double t) const { return {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}; }
};

namespace regions {
inline constexpr UvRect kFuselage{0.0, 0.0, 1.0, 0.625};
inline constexpr UvRect kWing{0.0, 0.625, 0.5, 0.8125};
inline constexpr UvRect kTailplane{0.5, 0.625, 1.0, 0.8125};
inline constexpr UvRect kFin{0.0, 0.8125, 0.5, 1.0};
inline constexpr UvRect kEngine{0.5, 0.8125, 0.75, 1.0};
inline constexpr UvRect kDark{0.75, 0.8125, 1.0, 0.90625};
inline constexpr UvRect kGlass{0.75, 0.90625, 1.0, 1.0};
}  // namespace regions

// A triangle soup: three entries per triangle.
struct Soup {
    std::vector<glm::dvec3> positions;
    std::vector<glm::dvec3> normals;
    std::vector<glm::dvec2> uvs;

    size_t triangles() const { return positions.size() / 3; }
    void tri(glm::dvec3 a, glm::dvec3 b, glm::dvec3 c, glm::dvec2 ua, glm::dvec2 ub, glm::dvec2 uc);
    // Triangle with its own normals (smooth parts).
    void tri(glm::dvec3 a, glm::dvec3 b, glm::dvec3 c, glm::dvec3 na, glm::dvec3 nb, glm::dvec3 nc,
             glm::dvec2 ua, glm::dvec2 ub, glm::dvec2 uc);
    // A flat quad facing away from `inside` (a point behind its face).
    void quad(glm::dvec3 a, glm::dvec3 b, glm::dvec3 c, glm::dvec3 d, glm::dvec2 ua, glm::dvec2 ub,
              glm::dvec2 uc, glm::dvec2 ud, glm::dvec3 inside);
    void append(const Soup& o);
    // The soup moved into a node's own space (`basis` columns are the node's
    // axes in plane space, `origin` its place).
    Soup to_local(const glm::dmat3& basis, glm::dvec3 origin) const;
    // {"type": "ArrayMesh", "vertices": [...], "normals": [...], "uvs": [...]}.
    orv::Value mesh_value() const;
};

// A part of the model placed as its own node (control surfaces, the door,
// gear legs, wheels, propellers, lights).
struct ModelNode {
    std::string name;
    std::string parent;      // "" for the scene's root, else a sibling node's name
    glm::dvec3 position{0};  // in the parent's space
    glm::dvec3 rotation{0};  // Euler degrees (x pitch, y yaw, z roll)
    Soup mesh;               // in the node's own space
    std::string material;    // "" for the plane's livery material
    std::string script;      // the node's script class, "" for none
    orv::Value settings;     // the script's settings (an object), or null
};

struct PlaneModel {
    std::string name;
    Soup body;                          // fuselage, wings, tails, nacelles: the node `Model`
    std::vector<ModelNode> body_parts;  // under `body`: surfaces, door, props, lights
    std::vector<ModelNode> gear;        // under `moveParts`: movePart_C/L/R and their wheels
    Soup all;                           // every part in plane space (thumbnails)
    double ground_y = 0;                // plane-space height of the ground under the wheels
    orv::Value design;
};

// Builds the model of a design; `design` is the parsed design.json.
PlaneModel build_plane_model(const orv::Value& design);

// Euler angles (x, y, z degrees, applied y then x then z) whose basis has
// the given z axis and no roll.
glm::dvec3 euler_for_z_axis(glm::dvec3 z_axis);
glm::dmat3 basis_from_euler_degrees(glm::dvec3 deg);

}  // namespace worldgen
