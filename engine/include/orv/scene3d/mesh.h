#pragma once
// Meshes: triangle lists on the CPU (positions, normals, uvs, colours,
// indices), shared as std::shared_ptr<Mesh>. A mesh is uploaded to the GPU
// once by the 3D renderer and again only when its data changes (version()).
//
// Building meshes:
//   - in code: fill a MeshData and call Mesh::create(data);
//   - primitives: Mesh::box(...), cylinder, sphere, capsule, plane, heightmap;
//   - in scene files and "*.mesh.json" files, by a description object
//     (Mesh::from_value). The "type" names and their fields (defaults in
//     brackets; lengths in world units, segment counts are whole numbers):
//
//     {"type": "BoxMesh", "size": [x, y, z] [1,1,1]}
//         centred on the origin; uvs 0..1 on every face.
//     {"type": "CylinderMesh", "top_radius": r [0.5], "bottom_radius": r [0.5],
//      "height": h [2], "radial_segments": n [16], "rings": n [1], "cap_top": b [true],
//      "cap_bottom": b [true]}
//         axis along y, centred; a radius of 0 gives a cone.
//     {"type": "SphereMesh", "radius": r [0.5], "height": h [1], "radial_segments": n [16],
//      "rings": n [8], "is_hemisphere": b [false]}
//         height != 2 * radius gives an ellipsoid; a hemisphere keeps y >= 0.
//     {"type": "CapsuleMesh", "radius": r [0.5], "height": h [2], "radial_segments": n [16],
//      "rings": n [4]}
//         height is the whole length, caps included; axis along y.
//     {"type": "PlaneMesh", "size": [x, z] [2,2], "subdivide_width": n [0],
//      "subdivide_depth": n [0], "center_offset": [x,y,z] [0,0,0]}
//         in the xz plane facing +y.
//     {"type": "QuadMesh", "size": [x, y] [1,1]}
//         in the xy plane facing +z (billboards, signs).
//     {"type": "HeightMapMesh", "image": "path.png" | "heights": [..], "columns": n,
//      "rows": n, "size": [x, z] [columns-1, rows-1], "height_scale": h [1],
//      "height_offset": h [0], "subdivisions": [nx, nz] [from the samples],
//      "uv_scale": [u, v] [1,1]}
//         terrain in the xz plane centred on the origin: sample (0, 0) is the
//         corner (-x/2, -z/2) (the image's top-left; columns go +x, rows +z);
//         y = height_offset + value * height_scale, value 0..1 (an 8- or 16-bit
//         grey picture, 16 bits kept; colour pictures are read as their
//         luminance; "heights" are used as given, times height_scale).
//         The mesh is split into square chunks of 16 x 16 quads, culled one by
//         one and drawn with less detail far away (every 2nd sample beyond about
//         one chunk, every 4th beyond 2.5).
//     {"type": "ArrayMesh", "vertices": [x,y,z, ...], "normals": [...], "uvs": [u,v, ...],
//      "colors": ["#rrggbb" | [r,g,b,a], ...], "indices": [...]}
//         flat arrays; normals are computed (flat per face when there are no
//         indices, smooth otherwise) when missing; no indices means 0, 1, 2, ...
//     {"type": "CompoundMesh", "parts": [{"mesh": <description>, "position": [..],
//      "rotation_degrees": [..], "scale": [..], "color": "#rrggbb"}, ...]}
//         several descriptions merged into ONE mesh (one draw call), each part
//         placed by its transform and tinted by its vertex colour. The way to
//         make a low-poly model from boxes and cylinders cheaply.
//   A string in place of a description names a mesh file by content path
//   ("Assets/.../wing" for "Assets/.../wing.mesh.json"), holding one of the
//   descriptions above; such meshes are cached and shared.
//   Counts are kept to what a mesh can use (Mesh::kMax... below): a count
//   past that is clamped, with a log line naming the file.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "orv/scene3d/aabb.h"
#include "orv/scene3d/transform3d.h"
#include "orv/value_fwd.h"

namespace orv {

class Image;

// Triangle list. normals, uvs and colors are either empty or one per position.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;  // multiplied with the material's albedo
    std::vector<uint32_t> indices;  // empty: 0, 1, 2, ... over the positions

    size_t vertex_count() const { return positions.size(); }
    size_t triangle_count() const { return (indices.empty() ? positions.size() : indices.size()) / 3; }
    AABB bounds() const;
    // Fills missing normals (smooth, area-weighted), uvs (0) and colours (white).
    void complete();
    // Appends another mesh placed by `t`, every vertex tinted by `color`.
    void append(const MeshData& other, const Transform3D& t = {}, glm::vec4 color = glm::vec4(1.0f));
    // False (with a reason) when an index is out of range or an array's size is wrong.
    bool validate(std::string* why = nullptr) const;
};

// A square part of a terrain, culled by its own bounds and drawn at a level
// of detail chosen by its distance from the camera.
struct MeshChunk {
    static constexpr int kMaxLevels = 3;
    // One level: a range of the index list holding the chunk's surface
    // triangles (the first surface_count indices) and then its skirts: walls
    // from its border down to below its lowest point, which hide the cracks
    // between neighbours drawn at different levels.
    struct Level {
        uint32_t first_index = 0;
        uint32_t index_count = 0;
        uint32_t surface_count = 0;
    };
    // [0] every sample, [1] every 2nd, [2] every 4th. Each level's ranges of
    // all chunks follow one another in chunk order, so neighbours at one
    // level draw in one call.
    Level levels[kMaxLevels];
    int level_count = 1;
    AABB bounds;  // skirts included
};

// A height field: columns x rows samples, row-major (row = z, column = x).
struct HeightMap {
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;

    bool empty() const { return columns < 2 || rows < 2 || heights.size() != size_t(columns) * rows; }
    float at(int column, int row) const;  // clamped to the edges
    // Bilinear sample at fractional sample coordinates (clamped).
    float sample(float column, float row) const;
    // A decoded picture, 0..1 per sample from its red channel.
    static HeightMap from_image(const Image& image);
    // Reads a picture file keeping 16-bit precision; empty + log on failure.
    static HeightMap load(const std::string& full_path);
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    explicit Mesh(MeshData data);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> create(MeshData data);

    // --- primitives (see the descriptions above) ------------------------------------
    static std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> cylinder(float top_radius, float bottom_radius, float height,
                                          int radial_segments = 16, int rings = 1, bool cap_top = true,
                                          bool cap_bottom = true);
    static std::shared_ptr<Mesh> sphere(float radius, float height, int radial_segments = 16, int rings = 8,
                                        bool hemisphere = false);
    static std::shared_ptr<Mesh> capsule(float radius, float height, int radial_segments = 16, int rings = 4);
    static std::shared_ptr<Mesh> plane(glm::vec2 size, int subdivide_width = 0, int subdivide_depth = 0);
    static std::shared_ptr<Mesh> quad(glm::vec2 size);
    // A terrain of `size` (x, z) from the samples (y = offset + h * scale),
    // with at most `subdivisions` quads per side (0: one quad per sample step).
    static std::shared_ptr<Mesh> heightmap(const HeightMap& map, glm::vec2 size, float height_scale = 1.0f,
                                           float height_offset = 0.0f, glm::ivec2 subdivisions = {0, 0},
                                           glm::vec2 uv_scale = {1.0f, 1.0f});

    // What a description may ask for: radial segments and rings of the round
    // primitives, subdivisions of a plane, quads per side of a heightmap (a
    // larger picture is sampled down to it), and vertices in all.
    static constexpr int kMaxSegments = 256;
    static constexpr int kMaxPlaneSubdivisions = 256;
    static constexpr int kMaxHeightmapQuads = 512;
    static constexpr size_t kMaxDescribedVertices = size_t{1} << 20;

    // From a description object or a mesh file path (see above). Null + log
    // when the description is bad or the file is missing. `where` names the
    // file the description comes from, for the log.
    static std::shared_ptr<Mesh> from_value(const Value& description, const std::string& where = "");
    // The same, as MeshData (CompoundMesh parts use it); false + log when bad.
    static bool data_from_value(const Value& description, MeshData& out, const std::string& where = "");
    // Loads "*.mesh.json" by content path (cached and shared).
    static std::shared_ptr<Mesh> load(const std::string& path);

    // The triangles (made again first when the CPU copy was dropped, see
    // set_rebuild).
    const MeshData& data() const;
    // Replaces the data (bounds, chunks and version follow). The mesh keeps
    // this copy for good.
    void set_data(MeshData data);
    // For a mesh that can be made again from what it was built from (a
    // terrain from its height samples, an ArrayMesh or CompoundMesh from its
    // description or its mesh file): once a renderer has uploaded it, the
    // CPU copy is dropped, and data() makes it again (the same triangles)
    // when someone asks later. `make` gives the data as set_data() takes it.
    void set_rebuild(std::function<MeshData()> make);
    // True while the triangles live only on the GPU.
    bool cpu_copy_dropped() const { return dropped_; }
    // Called by the renderer after it has uploaded the data.
    void uploaded();
    const AABB& bounds() const { return bounds_; }
    // Empty for most meshes: one piece. Heightmaps fill it.
    const std::vector<MeshChunk>& chunks() const { return chunks_; }
    void set_chunks(std::vector<MeshChunk> chunks) {
        chunks_ = std::move(chunks);
        ++version_;
    }
    size_t vertex_count() const { return vertex_count_; }

    // The description it was built from (null for meshes made in code);
    // MeshInstance3D's "mesh" property reads it back.
    const Value& description() const;
    void set_description(Value d);
    // Makes the mesh droppable (see set_rebuild) by describing it again from
    // description(): for descriptions whose triangles take more room than
    // the description itself (ArrayMesh, CompoundMesh). A later
    // set_description() keeps the triangles for good.
    void rebuild_from_description(const std::string& where);

    // Bumped by every change; the renderer re-uploads when it differs.
    uint64_t version() const { return version_; }
    // Unique per Mesh object for the life of the program (renderer caches).
    uint64_t id() const { return id_; }

    // For the renderer: a mesh that is a scaled copy of a shared unit mesh
    // (boxes, planes, quads, spheres and cylinders of one shape) names that
    // base and the scale, so all of them share one GPU buffer and batch into
    // one instanced draw. Null for every other mesh (and after set_data).
    const std::shared_ptr<Mesh>& draw_base() const { return base_; }
    glm::vec3 draw_base_scale() const { return base_scale_; }
    void set_draw_base(std::shared_ptr<Mesh> base, glm::vec3 scale) {
        base_ = std::move(base);
        base_scale_ = scale;
    }

    // Resource loading (ResourceCache).
    static std::vector<std::string> extensions() { return {".mesh.json"}; }
    static std::shared_ptr<Mesh> load_file(const std::string& full_path, const std::string& path);

private:
    mutable MeshData data_;
    mutable bool dropped_ = false;
    size_t vertex_count_ = 0;
    std::function<MeshData()> rebuild_;
    bool rebuild_reads_description_ = false;  // rebuild_ reads description(), so a new one ends it
    AABB bounds_;
    std::vector<MeshChunk> chunks_;
    std::unique_ptr<Value> description_;  // null until set: a null value
    std::shared_ptr<Mesh> base_;
    glm::vec3 base_scale_{1.0f};
    uint64_t version_ = 1;
    uint64_t id_ = next_id();
    static uint64_t next_id();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace orv
