/*
 * Gives the drawable 3D nodes their scene-file properties and prepares many copies of one mesh for
 * drawing. In the multi-mesh node, setters that change the mesh or the copies end with touch(),
 * while local_bounds() and cells() are worked out on demand and cached, the first behind a dirty
 * flag and the second behind a version number. The property tables are static, built on the first
 * call and shared by all nodes of the class, and each one extends the table of its base class.
 */
#include "orv/scene3d/visual_instance3d.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "orv/log.h"
#include "value3d.h"

namespace orv {

// --- VisualInstance3D ----------------------------------------------------------------------------

void VisualInstance3D::set_layer(int bit, bool on) {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so other bits
    // are ignored. The unsigned 1u below makes bit 31 usable.
    if (bit < 0 || bit > 31) return;
    if (on)
        layers_ |= 1u << bit;
    else
        layers_ &= ~(1u << bit);
}

const PropertyTable<Node>& VisualInstance3D::properties() const {
    using P = Props<VisualInstance3D>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::make(
                "layers", [](const VisualInstance3D& n) { return static_cast<int64_t>(n.layers_); },
                [](VisualInstance3D& n, const Value& v) {
                    int bits = 0;
                    if (!value_to_int(v, bits)) return false;
                    n.layers_ = static_cast<uint32_t>(bits);
                    return true;
                }),
        });
    return table;
}

// --- MeshInstance3D --------------------------------------------------------------------------------

bool MeshInstance3D::set_material_path(const std::string& path) {
    auto m = Material3D::load(path);
    if (!m) return false;
    set_material(std::move(m));
    // The flag describes the material held now: a freshly loaded one counts as shared, so the next
    // make_material_unique() copies it again.
    material_unique_ = false;
    return true;
}

// Gives the node a private material that can be edited without touching other holders of the same
// pointer. The first call swaps in a duplicate, later calls return that same duplicate, and the
// flag starts over when a material is assigned by path or by property. Null when the node has no
// material.
Material3DPtr MeshInstance3D::make_material_unique() {
    if (!material_) return nullptr;
    if (!material_unique_) {
        material_ = material_->duplicate();
        material_unique_ = true;
    }
    return material_;
}

const PropertyTable<Node>& MeshInstance3D::properties() const {
    using P = Props<MeshInstance3D>;
    // Builds the same entry under different names. "material" and "material_override" both read
    // and write material_, so when both are set, the later one wins.
    auto material = [](const char* name) {
        return P::make(
            name, [](const MeshInstance3D& n) { return material_value(n.material_); },
            [](MeshInstance3D& n, const Value& v) {
                if (!value_to_material(v, n.material_)) return false;
                // Reached only after a successful read, so a refused value leaves both the
                // material and its flag as they were.
                n.material_unique_ = false;
                return true;
            });
    };
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::make(
                "mesh", [](const MeshInstance3D& n) { return mesh_value(n.mesh_); },
                [](MeshInstance3D& n, const Value& v) { return value_to_mesh(v, n.mesh_); }),
            material("material"),
            material("material_override"),
            P::color("modulate", &MeshInstance3D::modulate),
        });
    return table;
}

// --- MultiMeshInstance3D -----------------------------------------------------------------------------

void MultiMeshInstance3D::set_mesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    touch();
}

// Loads into a local first, so a failed load keeps the current material. No touch() is needed, as
// neither the bounds nor the cells depend on the material.
bool MultiMeshInstance3D::set_material_path(const std::string& path) {
    auto m = Material3D::load(path);
    if (!m) return false;
    material_ = std::move(m);
    return true;
}

// A negative count is treated as 0. Growing keeps the existing copies and appends default ones;
// shrinking drops copies from the end.
void MultiMeshInstance3D::set_instance_count(int n) {
    instances_.resize(static_cast<size_t>(std::max(n, 0)));
    touch();
}

void MultiMeshInstance3D::set_instance_transform(int i, const Transform3D& t) {
    if (i < 0 || i >= instance_count()) return;
    instances_[i].transform = t;
    touch();
}

void MultiMeshInstance3D::set_instance_color(int i, glm::vec4 c) {
    if (i < 0 || i >= instance_count()) return;
    instances_[i].color = c;
    touch();
}

void MultiMeshInstance3D::set_instances(std::vector<MultiMeshInstance> list) {
    instances_ = std::move(list);
    touch();
}

// Sorts copies into a grid on the x/z plane and returns, for each occupied cell, a run in `order`
// and the box around its copies. The copies themselves stay in place: `order` holds indices into
// them. Height plays no part in the grouping, though the boxes do include it.
MultiMeshCells group_into_cells(const std::vector<MultiMeshInstance>& copies, const AABB& mesh_bounds,
                                int per_cell, int max_side) {
    MultiMeshCells out;
    const int n = static_cast<int>(copies.size());
    per_cell = std::max(per_cell, 1);
    // Too few copies to fill two cells: the empty result means there is no grouping.
    if (n < 2 * per_cell) return out;
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const auto& c : copies) {
        const glm::vec2 p(c.transform.origin.x, c.transform.origin.z);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Square cells, as many as the copies call for, on the longer side first.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-3f));
    const float target = static_cast<float>(n) / static_cast<float>(per_cell);
    // The area of one cell is the total area divided by the wanted number of cells. For 4000
    // copies, 100 per cell, spread over 100 by 40 units: target is 40, cell is sqrt(4000 / 40) =
    // 10, which gives nx = 10 and nz = 4.
    const float cell = std::sqrt(span.x * span.y / target);
    // Caps the grid on each axis. Copies along a thin line make `cell` tiny, and the cell count
    // would otherwise grow far beyond the target.
    const int side = std::clamp(max_side, 1, 256);
    const int nx = std::clamp(static_cast<int>(std::ceil(span.x / cell)), 1, side);
    const int nz = std::clamp(static_cast<int>(std::ceil(span.y / cell)), 1, side);
    auto index = [&](const MultiMeshInstance& c) {
        // A copy on the far edge gives a ratio of 1 and so the index nx, one too many; the clamp
        // puts it in the last cell.
        const int ix = std::clamp(static_cast<int>((c.transform.origin.x - lo.x) / span.x * nx), 0, nx - 1);
        const int iz = std::clamp(static_cast<int>((c.transform.origin.z - lo.y) / span.y * nz), 0, nz - 1);
        return iz * nx + ix;
    };
    // Counting sort. Counts are stored one slot late, so the running sum turns them into start
    // offsets: cells with 2, 0 and 3 copies give {0, 2, 0, 3}, then {0, 2, 2, 5}. Cell k owns the
    // range from counts[k] up to counts[k + 1].
    std::vector<int> counts(static_cast<size_t>(nx * nz) + 1, 0);
    for (const auto& c : copies) ++counts[static_cast<size_t>(index(c)) + 1];
    for (size_t k = 1; k < counts.size(); ++k) counts[k] += counts[k - 1];
    // A second set of offsets that advances as copies are placed; `counts` must stay unchanged for
    // the loop over the cells. Copies of one cell keep their original relative order.
    std::vector<int> at(counts.begin(), counts.end() - 1);
    out.order.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.order[static_cast<size_t>(at[static_cast<size_t>(index(copies[i]))]++)] = i;
    for (int k = 0; k < nx * nz; ++k) {
        const int first = counts[static_cast<size_t>(k)], count = counts[static_cast<size_t>(k) + 1] - first;
        if (count == 0) continue;
        MultiMeshCell c;
        c.first = first;
        c.count = count;
        for (int j = first; j < first + count; ++j) {
            const AABB b = mesh_bounds.transformed(
                copies[static_cast<size_t>(out.order[static_cast<size_t>(j)])].transform);
            // The first box replaces the default one instead of merging with it, so the default
            // box cannot stretch the result.
            c.bounds = j == first ? b : c.bounds.merged(b);
        }
        out.cells.push_back(c);
    }
    return out;
}

// Returns the cached grouping while the version is unchanged. The stamp is also updated when the
// result is empty, so that outcome is cached too.
const MultiMeshCells& MultiMeshInstance3D::cells() const {
    if (cells_version_ == version_) return cells_;
    cells_version_ = version_;
    cells_ = {};
    // The grouping covers the full list of copies, so it is left empty when only part of the list
    // is drawn.
    if (mesh_ && drawn_instance_count() == instance_count())
        cells_ = group_into_cells(instances_, mesh_->bounds());
    return cells_;
}

// Merges the mesh's box under the transform of each drawn copy, counted from the start of the
// list. Without a mesh or copies the result is a default box, and that is cached as well.
AABB MultiMeshInstance3D::local_bounds() const {
    if (!bounds_dirty_) return bounds_;
    bounds_dirty_ = false;
    bounds_ = {};
    if (!mesh_ || instances_.empty()) return bounds_;
    const AABB mb = mesh_->bounds();
    bool first = true;
    const int n = drawn_instance_count();
    for (int i = 0; i < n; ++i) {
        const AABB b = mb.transformed(instances_[i].transform);
        bounds_ = first ? b : bounds_.merged(b);
        first = false;
    }
    return bounds_;
}

namespace {
// Reads one copy in short or long form. The array [1, 0, 2, 90, 2] means position (1, 0, 2), a
// turn of 90 degrees about y and a uniform scale of 2; the last two numbers may be left off. In an
// object every key is optional, but a key that is present must be readable.
bool instance_from_value(const Value& v, MultiMeshInstance& out) {
    glm::vec3 pos{0.0f}, rot{0.0f}, scale{1.0f};
    if (v.is_array()) {
        if (v.size() < 3 || v.size() > 5) return false;
        for (const auto& x : v)
            if (!x.is_number()) return false;
        pos = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        if (v.size() >= 4) rot.y = v[3].get<float>();
        if (v.size() == 5) scale = glm::vec3(v[4].get<float>());
    } else if (v.is_object()) {
        if (auto it = v.find("position"); it != v.end() && !value_to_vec3(*it, pos)) return false;
        if (auto it = v.find("rotation_degrees"); it != v.end() && !value_to_vec3(*it, rot)) return false;
        if (auto it = v.find("scale"); it != v.end() && !value_to_scale(*it, scale)) return false;
        if (auto it = v.find("color"); it != v.end() && !value_to_color(*it, out.color)) return false;
    } else {
        return false;
    }
    glm::mat3 b = basis_from_euler(glm::radians(rot));
    // Scaling the columns of the rotation stretches the mesh along its own axes before it is
    // turned.
    out.transform = Transform3D(glm::mat3(b[0] * scale.x, b[1] * scale.y, b[2] * scale.z), pos);
    return true;
}
}  // namespace

const PropertyTable<Node>& MultiMeshInstance3D::properties() const {
    using P = Props<MultiMeshInstance3D>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            // null clears the mesh or the material (what an empty one reads as).
            P::make(
                "mesh", [](const MultiMeshInstance3D& n) { return mesh_value(n.mesh_); },
                [](MultiMeshInstance3D& n, const Value& v) {
                    // Read into a local and passed through set_mesh(), so that touch() runs;
                    // writing n.mesh_ directly would skip it.
                    MeshPtr m;
                    if (!value_to_mesh(v, m)) return false;
                    n.set_mesh(std::move(m));
                    return true;
                }),
            P::make(
                "material", [](const MultiMeshInstance3D& n) { return material_value(n.material_); },
                [](MultiMeshInstance3D& n, const Value& v) { return value_to_material(v, n.material_); }),
            P::make(
                "instances",
                [](const MultiMeshInstance3D& n) {
                    Value out = Value::array();
                    for (const auto& i : n.instances_) {
                        // Stored transforms hold no separate angles or scale, so both are
                        // recovered from the basis. The angles can differ from those in the file
                        // while describing the same rotation.
                        const glm::vec3 r = glm::degrees(euler_from_basis(i.transform.basis));
                        out.push_back(Value{{"position", vec3_value(i.transform.origin)},
                                            {"rotation_degrees", vec3_value(r)},
                                            {"scale", vec3_value(basis_scale(i.transform.basis))},
                                            {"color", color_value(i.color)}});
                    }
                    return out;
                },
                [](MultiMeshInstance3D& n, const Value& v) {
                    if (!v.is_array()) return false;
                    std::vector<MultiMeshInstance> list;
                    list.reserve(v.size());
                    for (const auto& e : v) {
                        MultiMeshInstance inst;
                        if (!instance_from_value(e, inst)) {
                            // Only the bad entry is dropped and the property still counts as set.
                            // Later copies move up: if the second of three is bad, the third ends
                            // up at index 1.
                            log_warn("MultiMeshInstance3D: a bad entry of \"instances\" is left out");
                            continue;
                        }
                        list.push_back(inst);
                    }
                    n.set_instances(std::move(list));
                    return true;
                }),
            P::accessor(
                "visible_instance_count", [](const MultiMeshInstance3D& n) { return n.visible_count_; },
                &MultiMeshInstance3D::set_visible_instance_count),
        });
    return table;
}

}  // namespace orv
