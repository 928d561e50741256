#pragma once
// The GPU copies the 3D renderer keeps: mesh buffers (by mesh, re-uploaded
// when the mesh's version changes), instance lists of multi-meshes (by node),
// and the render targets of the views (by SubViewport). Entries whose owner
// is gone are freed by prune(). Every call needs the GL context current.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "orv/render/texture.h"
#include "orv/scene3d/mesh.h"

namespace orv {
class MultiMeshInstance3D;
struct NodeLife;
}  // namespace orv

namespace orv::gl3d {

// Mesh buffers hold per vertex: position (3 floats), normal (3), uv (2) and,
// unless the mesh is white all over, colour (4); see GpuStore::mesh.
// Per-instance data: the rows of an affine transform, and a colour.
struct Instance3D {
    float rows[3][4];
    float color[4];
};

// A run of a mesh's indices, from `first_index` up to the next run's first
// index, kept as 16-bit offsets from `base_vertex`.
struct IndexRun {
    uint32_t first_index = 0;
    int32_t base_vertex = 0;
};

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    uint32_t index_count = 0;
    uint32_t vertex_count = 0;
    // Empty: 32-bit indices. Otherwise 16-bit ones, in these runs (the first
    // starts at index 0); see GpuStore::mesh.
    std::vector<IndexRun> short_runs;
    size_t index_bytes = 0;  // size of the index buffer
    std::weak_ptr<Mesh> owner;
};

// The 16-bit runs of a mesh's triangle list (see GpuStore::mesh); empty
// when it keeps 32-bit indices.
std::vector<IndexRun> short_index_runs(const std::vector<uint32_t>& indices);

// Draws indices [first, first + count) of `m` at `instances` instances, one
// call per 16-bit run the range crosses.
void draw_indexed(const GpuMesh& m, uint32_t first, uint32_t count, int instances);

struct GpuList {
    unsigned buffer = 0;
    uint64_t version = 0;
    int count = 0;
    std::weak_ptr<NodeLife> owner;
};

struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    glm::ivec2 size{0, 0};
    bool nearest = true;
    bool opaque = false;
    std::weak_ptr<int> token;
    std::weak_ptr<Texture> picture;
};

class GpuStore {
public:
    ~GpuStore();
    // The buffers of a mesh, uploaded now if missing or stale; null for an empty mesh.
    GpuMesh* mesh(const std::shared_ptr<Mesh>& m);
    // The instance list of a multi-mesh node (local transforms), uploaded when changed.
    GpuList* list(MultiMeshInstance3D& node);
    // A render target of `size` for a key; its picture follows it. An opaque
    // target keeps no alpha channel: its picture reads alpha 1 everywhere, so
    // the 2D pass can copy it over the window without blending it.
    Target* target(const void* key, const std::shared_ptr<int>& token, const TexturePtr& picture,
                   glm::ivec2 size, bool nearest, bool opaque);
    // Frees what belongs to owners that are gone.
    void prune();
    // Frees everything (pictures become empty).
    void clear();
    // Bytes of all mesh index buffers held.
    size_t index_bytes() const;

private:
    void free_target(Target& t);
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<const void*, GpuList> lists_;
    std::unordered_map<const void*, Target> targets_;
};

// Fills `out` with the rows of an affine transform (basis columns, origin).
void instance_rows(const Transform3D& t, Instance3D& out);

}  // namespace orv::gl3d
