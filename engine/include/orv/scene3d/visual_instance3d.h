#pragma once
// Visual 3D nodes: what the 3D renderer draws.
//
// VisualInstance3D (base of everything drawn; a Node3D):
//   "layers"  int bit mask [1]: drawn by cameras whose cull_mask shares a bit.
//   plus Node3D's "position", "rotation_degrees", "scale", "visible".
//   A hidden node hides every 3D node below it.
//
// MeshInstance3D: one mesh with one material.
//   "mesh"      a mesh description object or a mesh file path (see mesh.h)
//   "material"  a material object or a material file path (see material.h);
//               none: a plain white lit material
//   "modulate"  colour [white]: multiplies this node's colour (per instance;
//               does not break batching)
//   Nodes with the same mesh and material are drawn together in one
//   instanced call, so many copies of one mesh and material are cheap.
//
// MultiMeshInstance3D: one mesh drawn at many transforms in one call (trees,
// lights, houses). Many copies spread wide (a world's houses) are grouped into
// cells by place: the renderer culls each cell on its own and still draws the
// cells it keeps in one call. Fewer copies, or a visible_instance_count that
// draws only the first ones, are culled as a whole. Copies wholly past the
// depth where the view's fog closes are not drawn: scattered scenery there
// would only be fog colour on fog-coloured ground.
//   "mesh", "material"  as above
//   "instances"  list; each entry is [x, y, z], or [x, y, z, yaw_degrees],
//                or [x, y, z, yaw_degrees, scale], or an object {"position": [..],
//                "rotation_degrees": [..], "scale": s or [..], "color": "#.."}
//                (all in the node's local space)
#include <algorithm>
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "orv/scene3d/aabb.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/node3d.h"

namespace orv {

class VisualInstance3D : public Node3D {
    ORV_CLASS(VisualInstance3D, Node3D)
public:
    uint32_t layers() const { return layers_; }
    void set_layers(uint32_t mask) { layers_ = mask; }
    bool layer(int bit) const { return (layers_ >> bit) & 1u; }
    void set_layer(int bit, bool on);

    // Bounds in the node's own space (empty box when there is nothing to draw).
    virtual AABB local_bounds() const { return {}; }
    // Bounds in world space (the local bounds through the global transform).
    AABB world_bounds() const { return local_bounds().transformed(global_transform()); }

    const PropertyTable<Node>& properties() const override;

private:
    uint32_t layers_ = 1;
};

class MeshInstance3D : public VisualInstance3D {
    ORV_CLASS(MeshInstance3D, VisualInstance3D)
public:
    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    const Material3DPtr& material() const { return material_; }
    // Shares the material (a shared one changed is seen by every user).
    void set_material(Material3DPtr m) { material_ = std::move(m); }
    // By content path; false (logged) when missing.
    bool set_material_path(const std::string& path);
    // Makes the material this node's own copy (first call only) and returns
    // it: changes to it then show on this node alone. Null without a material.
    Material3DPtr make_material_unique();

    glm::vec4 modulate{1.0f};

    AABB local_bounds() const override { return mesh_ ? mesh_->bounds() : AABB{}; }

    const PropertyTable<Node>& properties() const override;

private:
    MeshPtr mesh_;
    Material3DPtr material_;
    bool material_unique_ = false;
};

// Per-copy data of a MultiMesh.
struct MultiMeshInstance {
    Transform3D transform;
    glm::vec4 color{1.0f};
};

// A group of a MultiMesh's copies that stand close together: the copies
// order[first, first + count) of MultiMeshCells::order, inside `bounds`
// (the node's own space).
struct MultiMeshCell {
    int first = 0;
    int count = 0;
    AABB bounds;
};
struct MultiMeshCells {
    std::vector<int> order;  // copy indices, cell after cell
    std::vector<MultiMeshCell> cells;
};
// Groups copies on a grid over the ground plane (x, z) of at most
// `max_side` x `max_side` cells, about `per_cell` copies to a cell; empty
// cells are left out. Fewer than 2 * per_cell copies make no cells.
MultiMeshCells group_into_cells(const std::vector<MultiMeshInstance>& copies, const AABB& mesh_bounds,
                                int per_cell = 24, int max_side = 16);

class MultiMeshInstance3D : public VisualInstance3D {
    ORV_CLASS(MultiMeshInstance3D, VisualInstance3D)
public:
    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr mesh);
    const Material3DPtr& material() const { return material_; }
    void set_material(Material3DPtr m) { material_ = std::move(m); }
    bool set_material_path(const std::string& path);

    int instance_count() const { return static_cast<int>(instances_.size()); }
    // Resizing keeps the first copies; new ones are identity transforms.
    void set_instance_count(int n);
    // How many of the copies are drawn (-1: all) [-1]; "visible_instance_count".
    int visible_instance_count() const { return visible_count_; }
    void set_visible_instance_count(int n) {
        visible_count_ = n;
        touch();
    }
    // The copies drawn now.
    int drawn_instance_count() const {
        return visible_count_ < 0 ? instance_count() : std::min(visible_count_, instance_count());
    }
    const MultiMeshInstance& instance(int i) const { return instances_.at(i); }
    void set_instance_transform(int i, const Transform3D& t);
    void set_instance_color(int i, glm::vec4 c);
    void set_instances(std::vector<MultiMeshInstance> list);
    const std::vector<MultiMeshInstance>& instances() const { return instances_; }

    AABB local_bounds() const override;
    // The copies grouped by place (see group_into_cells); empty when the
    // node is drawn whole: few copies, or only the first ones drawn.
    const MultiMeshCells& cells() const;
    // Bumped when any copy changes (the renderer keeps its copy until then).
    uint64_t version() const { return version_; }

    const PropertyTable<Node>& properties() const override;

private:
    void touch() {
        ++version_;
        bounds_dirty_ = true;
    }
    MeshPtr mesh_;
    Material3DPtr material_;
    std::vector<MultiMeshInstance> instances_;
    int visible_count_ = -1;
    uint64_t version_ = 1;
    mutable AABB bounds_;
    mutable bool bounds_dirty_ = true;
    mutable MultiMeshCells cells_;
    mutable uint64_t cells_version_ = 0;
};

}  // namespace orv
