#pragma once
// Shape3D: the geometry of one collision shape, in the shape node's own
// space (its origin at the node, y up). Built in code with the named makers
// or read from a scene file's `shape` object:
//
//   {"type": "box",      "size": [x, y, z]}              full edge lengths (default 1,1,1)
//   {"type": "sphere",   "radius": r}                    (default 0.5)
//   {"type": "capsule",  "radius": r, "height": h}       along y; h is the TOTAL height,
//                                                        caps included (h >= 2r; default 0.5, 2)
//   {"type": "cylinder", "radius": r, "height": h}       along y (default 0.5, 2)
//   {"type": "convex",   "points": [[x,y,z], ...]}       the hull of the points (at least 4)
//   {"type": "concave",  "faces": [[x,y,z], ...]}        triangle soup, three points a triangle
//   {"type": "concave",  "vertices": [[x,y,z], ...], "indices": [i0, i1, i2, ...]}
//   {"type": "heightmap", ...}                           terrain, below
// Points may also be given as one flat list of numbers [x0, y0, z0, x1, ...].
//
// Heightmap (terrain). A grid of `width` x `depth` height samples (both >= 2),
// `cell_size` world units apart (default 1), centred on the node in x and z:
//   sample (i, j), i = 0..width-1 along x, j = 0..depth-1 along z, lies at
//   x = (i - (width - 1) / 2) * cell_size, z = (j - (depth - 1) / 2) * cell_size,
//   y = its height (heights are node-space y values, not recentred).
// Heights come either from
//   "heights": [h(0,0), h(1,0), ... h(width-1,0), h(0,1), ...]   row by row along z
// or from a picture, where pixel (i, j) (column i, row j from the top) is sample (i, j):
//   "image": "Assets/Terrain/Scena_SEA.png",   content path
//   "image_encoding": "r8" (default: red channel 0..255) or "rg16" (red high byte,
//                     green low byte: 0..65535),
//   "height_min": 0, "height_max": 1           the value 0 maps to height_min, the top
//                                              value (255 or 65535) to height_max
// With "image", `width` and `depth` come from the picture's size.
// A bad or missing shape description leaves the shape empty (collides with
// nothing) and logs one line.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "orv/value_fwd.h"

namespace orv {

class Image;

enum class ShapeType { None, Box, Sphere, Capsule, Cylinder, Convex, Concave, Heightmap };

struct HeightmapData {
    int width = 0;  // samples along x
    int depth = 0;  // samples along z
    float cell_size = 1.0f;
    std::vector<float> heights;  // width * depth, row by row along z
    // Height at sample (i, j); indexes are clamped to the grid.
    float at(int i, int j) const;
    float min_height() const;
    float max_height() const;
};

struct Shape3D {
    ShapeType type = ShapeType::None;
    glm::vec3 size{1.0f};           // box
    float radius = 0.5f;            // sphere, capsule, cylinder
    float height = 2.0f;            // capsule (total), cylinder
    std::vector<glm::vec3> points;  // convex: hull points; concave: three per triangle
    HeightmapData heightmap;

    static Shape3D box(glm::vec3 size);
    static Shape3D sphere(float radius);
    static Shape3D capsule(float radius, float height);
    static Shape3D cylinder(float radius, float height);
    static Shape3D convex(std::vector<glm::vec3> points);
    // Three points per triangle.
    static Shape3D concave(std::vector<glm::vec3> triangle_points);
    static Shape3D concave_indexed(const std::vector<glm::vec3>& vertices,
                                   const std::vector<uint32_t>& indices);
    static Shape3D heightmap_from(HeightmapData data);
    // Heights from an image as described above; an empty image gives an empty shape.
    static Shape3D heightmap_from_image(const Image& image, float cell_size, float height_min,
                                        float height_max, bool rg16 = false);

    // True when the shape can collide (right sizes, enough points).
    bool valid() const;
    // Reads a scene-file `shape` object; false and a log line when bad.
    static bool from_value(const Value& v, Shape3D& out, const std::string& where = "");
    // Scene-file form (heightmaps and meshes as inline lists).
    Value to_value() const;
};

const char* shape_type_name(ShapeType t);

}  // namespace orv
