/*
 * Builds triangle geometry on the CPU and manages the Mesh objects that own it. A builder fills a
 * MeshData, then Mesh::create() passes it to set_data(), which validates it, fills in absent
 * attributes and caches the bounds and vertex count. Draw bases, terrain chunks and rebuild
 * functions are attached after that, because set_data() clears all three. A mesh with a rebuild
 * function gives up its CPU copy in uploaded(), and data() makes the triangles again on demand.
 * Terrain additionally gets index ranges for several levels of detail, with skirts around its
 * chunks.
 */
#include "orv/scene3d/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/matrix.hpp>
#include <map>

#include "orv/log.h"
#include "orv/render/image.h"
#include "orv/resource.h"
#include "orv/value.h"

namespace orv {

namespace {

constexpr float kPi = glm::pi<float>();

// Every primitive builder writes vertices and then triangles through this,
// flipping any triangle whose winding disagrees with its vertex normals, so
// front faces are counter-clockwise whatever order a builder lists corners in.
void fix_winding(MeshData& d) {
    // Without one normal per vertex there is nothing to compare the winding with, so the data is
    // left as it is.
    if (d.indices.empty() || d.normals.size() != d.positions.size()) return;
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        const uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
        const glm::vec3 n = glm::cross(d.positions[b] - d.positions[a], d.positions[c] - d.positions[a]);
        // The sign of the dot product is all that matters, so the sum needs no normalizing. A
        // triangle with no area, as at a sphere's pole, gives 0 and is not swapped.
        const glm::vec3 want = d.normals[a] + d.normals[b] + d.normals[c];
        if (glm::dot(n, want) < 0) std::swap(d.indices[i + 1], d.indices[i + 2]);
    }
}

void add_vertex(MeshData& d, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    d.positions.push_back(p);
    d.normals.push_back(n);
    d.uvs.push_back(uv);
}

// A grid of (cols + 1) x (rows + 1) vertices from `at(u, v)`; two triangles per cell.
template <class F>
void add_grid(MeshData& d, int cols, int rows, F at) {
    // Indices count from the vertices already present, so a grid can be added to data that is not
    // empty.
    const auto base = static_cast<uint32_t>(d.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            // Both ends are included, so on a closed shape the last column repeats the positions
            // of the first with u = 1 instead of 0, which lets a texture wrap without running
            // backwards in the last cell. cols and rows must be at least 1; the builders clamp
            // them before calling.
            const float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
            glm::vec3 p, n;
            at(u, v, p, n);
            add_vertex(d, p, n, {u, v});
        }
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // With base 0 and cols = 2 the stride is 3, so the cell at r = 0, c = 1 has corners 1,
            // 2, 4, 5 and gives the triangles (1, 4, 2) and (2, 4, 5).
            const uint32_t i0 = base + r * stride + c, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            d.indices.insert(d.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
}

// A disc at height y facing `up` (+1 or -1).
void add_cap(MeshData& d, float radius, float y, float up, int segments) {
    // A cone's tip has radius 0 and gets no disc.
    if (radius <= 0) return;
    const auto center = static_cast<uint32_t>(d.positions.size());
    add_vertex(d, {0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
    // The rim has segments + 1 vertices, the last repeating the first, so the fan's highest index,
    // center + segments + 1, exists. The rim is not shared with the cylinder's side, whose normals
    // point outwards rather than along y.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * s / segments;
        const float x = std::sin(a), z = std::cos(a);
        add_vertex(d, {x * radius, y, z * radius}, {0, up, 0}, {0.5f + x * 0.5f, 0.5f - z * 0.5f});
    }
    // The corner order is the same for both directions and faces +y as written; the caller's
    // fix_winding() turns a downward cap over.
    for (int s = 0; s < segments; ++s)
        d.indices.insert(d.indices.end(), {center, center + 1 + s, center + 2 + s});
}

MeshData box_data(glm::vec3 size) {
    MeshData d;
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const auto base = static_cast<uint32_t>(d.positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Corners are not shared between faces, 24 vertices in all, so that each face keeps its
        // own flat normal.
        for (const glm::vec2& c : corners) {
            // The sum has -1 or 1 in each component and h scales it to the box. For size (2, 4,
            // 6), h is (1, 2, 3), and the first corner of the +x face is (1, -1, 1) * h = (1, -2,
            // 3).
            const glm::vec3 p = (f[0] + f[1] * c.x + f[2] * c.y) * h;
            add_vertex(d, p, f[0], {(c.x + 1) * 0.5f, (1 - c.y) * 0.5f});
        }
        d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    fix_winding(d);
    return d;
}

MeshData cylinder_data(float top, float bottom, float height, int segs, int rings, bool cap_top,
                       bool cap_bottom) {
    MeshData d;
    segs = std::max(segs, 3);
    rings = std::max(rings, 1);
    // The y part of the side normal before normalizing. With top 0, bottom 1 and height 2 it is
    // 0.5, so the normals of a cone lean upwards; equal radii give 0. A height of 0 or less also
    // gives 0 and avoids the division.
    const float slope = height > 0 ? (bottom - top) / height : 0.0f;
    add_grid(d, segs, rings, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        const float a = 2 * kPi * u;
        const float r = top + (bottom - top) * v;
        const float x = std::sin(a), z = std::cos(a);
        p = {x * r, height * 0.5f - height * v, z * r};
        // Built from the angle and not from the position, so the normals stay valid at a tip where
        // r is 0 and all positions of the row coincide.
        n = glm::normalize(glm::vec3(x, slope, z));
    });
    if (cap_top) add_cap(d, top, height * 0.5f, 1, segs);
    if (cap_bottom) add_cap(d, bottom, -height * 0.5f, -1, segs);
    fix_winding(d);
    return d;
}

MeshData sphere_data(float radius, float height, int segs, int rings, bool hemisphere) {
    MeshData d;
    segs = std::max(segs, 3);
    rings = std::max(rings, 2);
    const float half_h = height * 0.5f;
    // A hemisphere stops at the equator, so height still means that of the full sphere: with
    // height 2 it spans y from 0 to 1. No disc is added to close it.
    const float theta_end = hemisphere ? kPi * 0.5f : kPi;
    add_grid(d, segs, rings, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        const float a = 2 * kPi * u, t = theta_end * v;
        const glm::vec3 unit{std::sin(t) * std::sin(a), std::cos(t), std::sin(t) * std::cos(a)};
        p = {unit.x * radius, unit.y * half_h, unit.z * radius};
        // The normal of an ellipsoid: the unit direction divided by the axes.
        n = glm::normalize(glm::vec3(unit.x / std::max(radius, 1e-6f), unit.y / std::max(half_h, 1e-6f),
                                     unit.z / std::max(radius, 1e-6f)));
    });
    fix_winding(d);
    return d;
}

MeshData capsule_data(float radius, float height, int segs, int rings) {
    MeshData d;
    segs = std::max(segs, 3);
    rings = std::max(rings, 1);
    // The height includes both round ends: radius 0.5 and height 2 give mid = 0.5 and a top at y =
    // 1. A height below two radii gives mid = 0, which leaves a sphere of that radius.
    const float mid = std::max(height * 0.5f - radius, 0.0f);
    // Rows: top hemisphere (rings), one straight band, bottom hemisphere (rings).
    const int rows = rings * 2 + 1;
    add_grid(d, segs, rows, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        const float a = 2 * kPi * u;
        // Turns v back into a row number. With rings = 2 there are 5 rows of cells: vertex rows 0
        // to 2 form the top, 3 to 5 the bottom, and the cells between 2 and 3 are the straight
        // band.
        const float row = v * rows;
        float t, y_off;
        if (row <= rings) {
            t = kPi * 0.5f * row / rings;
            y_off = mid;
        } else if (row >= rings + 1) {
            t = kPi * 0.5f + kPi * 0.5f * (row - rings - 1) / rings;
            y_off = -mid;
        } else {
            // Vertex rows fall here only when rounding puts v * rows just past rings or just short
            // of rings + 1. The formula meets the two hemispheres at those ends, so such a row
            // still lands where it should, within rounding.
            t = kPi * 0.5f;
            y_off = mid - 2 * mid * (row - rings);
        }
        const glm::vec3 unit{std::sin(t) * std::sin(a), std::cos(t), std::sin(t) * std::cos(a)};
        p = unit * radius + glm::vec3(0, y_off, 0);
        n = unit;
    });
    fix_winding(d);
    return d;
}

MeshData plane_data(glm::vec2 size, int sw, int sd) {
    MeshData d;
    // sw and sd count extra cuts, so 0 gives a single cell along that side and 3 gives four.
    // Negative values count as 0.
    add_grid(d, std::max(sw, 0) + 1, std::max(sd, 0) + 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        p = {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y};
        n = {0, 1, 0};
    });
    fix_winding(d);
    return d;
}

MeshData quad_data(glm::vec2 size) {
    MeshData d;
    add_grid(d, 1, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
        p = {(u - 0.5f) * size.x, (0.5f - v) * size.y, 0};
        n = {0, 0, 1};
    });
    fix_winding(d);
    return d;
}

// Shared unit meshes, kept while any mesh names them as its draw base.
std::shared_ptr<Mesh> shared_base(const std::string& key, const std::function<MeshData()>& make) {
    // Weak pointers keep the map from holding unused unit meshes alive; an expired entry is
    // replaced at the next request. The key must name everything that changes the unit shape,
    // since a live mesh found under it is returned without calling make.
    static std::map<std::string, std::weak_ptr<Mesh>> bases;
    if (auto it = bases.find(key); it != bases.end())
        if (auto sp = it->second.lock()) return sp;
    auto m = Mesh::create(make());
    bases[key] = m;
    return m;
}

std::shared_ptr<Mesh> with_base(MeshData data, const std::string& key, const std::function<MeshData()>& unit,
                                glm::vec3 scale) {
    auto m = Mesh::create(std::move(data));
    // Must follow create(), because set_data() resets the draw base and its scale. The mesh keeps
    // its own full-size triangles as well as naming the shared unit mesh.
    m->set_draw_base(shared_base(key, unit), scale);
    return m;
}

// Grid lines of a chunk at one level: every `step`th line from `lo`, and `hi` always.
std::vector<int> level_lines(int lo, int hi, int step) {
    // From 0 to 10 with step 4 the lines are 0, 4, 8, 10: the last cell is narrower, but the
    // chunk's edge is kept. A step wider than the chunk leaves just lo and hi.
    std::vector<int> v;
    for (int i = lo; i < hi; i += step) v.push_back(i);
    v.push_back(hi);
    return v;
}

// Terrain chunks of kTerrainChunk quads: for every level, the surface
// triangles over that level's grid lines and the skirts, chunk after chunk;
// then the next level. Skirt vertices are appended to the mesh (copies of the
// border vertices moved down to below the chunk).
constexpr int kTerrainChunk = 16;

// Expects the (nx + 1) x (nz + 1) surface vertices to be in d already, row by row, and chunks to
// be empty, since chunks[k] is paired with spans[k].
void add_terrain_chunks(MeshData& d, int nx, int nz, std::vector<MeshChunk>& chunks) {
    const auto stride = static_cast<uint32_t>(nx + 1);
    struct Span {
        int c0, c1, r0, r1;
        float bottom;
    };
    // Filled in a first pass over the chunks, because the second pass runs level by level and
    // needs each chunk's skirt depth again at every level.
    std::vector<Span> spans;
    for (int r0 = 0; r0 < nz; r0 += kTerrainChunk)
        for (int c0 = 0; c0 < nx; c0 += kTerrainChunk) {
            // The last chunk of a row or column may be smaller: 40 quads split into 0-16, 16-32
            // and 32-40. Neighbours use the same border vertices, so their surfaces meet exactly
            // at equal levels.
            Span sp{c0, std::min(c0 + kTerrainChunk, nx), r0, std::min(r0 + kTerrainChunk, nz), 0};
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (int r = sp.r0; r <= sp.r1; ++r)
                for (int c = sp.c0; c <= sp.c1; ++c) {
                    lo = glm::min(lo, d.positions[r * stride + c]);
                    hi = glm::max(hi, d.positions[r * stride + c]);
                }
            // Below the lowest point by a little, so a skirt is never flat.
            sp.bottom = lo.y - std::max(0.01f * (hi.y - lo.y), 0.5f);
            MeshChunk ch;
            ch.level_count = MeshChunk::kMaxLevels;
            // The box reaches down to the skirt's lower edge. With heights from 0 to 100 the
            // margin is 1 and the bottom is -1; on flat ground the margin is 0.5.
            ch.bounds = AABB::from_min_max({lo.x, sp.bottom, lo.z}, hi);
            chunks.push_back(ch);
            spans.push_back(sp);
        }
    for (int level = 0; level < MeshChunk::kMaxLevels; ++level) {
        const int step = 1 << level;
        for (size_t k = 0; k < spans.size(); ++k) {
            const Span& sp = spans[k];
            MeshChunk::Level& lv = chunks[k].levels[level];
            lv.first_index = static_cast<uint32_t>(d.indices.size());
            const std::vector<int> cols = level_lines(sp.c0, sp.c1, step),
                                   rows = level_lines(sp.r0, sp.r1, step);
            for (size_t r = 0; r + 1 < rows.size(); ++r)
                for (size_t c = 0; c + 1 < cols.size(); ++c) {
                    // Coarser levels index the same surface vertices and skip some of them, so a
                    // level adds indices and skirt vertices but no new surface points.
                    const uint32_t i0 = rows[r] * stride + cols[c], i1 = rows[r] * stride + cols[c + 1];
                    const uint32_t i2 = rows[r + 1] * stride + cols[c],
                                   i3 = rows[r + 1] * stride + cols[c + 1];
                    // Already counter-clockwise from above for a positive size: rows advance along
                    // +z, columns along +x, and z cross x is +y. fix_winding() is not used on
                    // terrain; skirts carry copied surface normals, which say nothing about the
                    // way a skirt faces.
                    d.indices.insert(d.indices.end(), {i0, i2, i1, i1, i2, i3});
                }
            // Both counts start at first_index: surface_count leaves the skirts out and
            // index_count includes them. The skirt indices must therefore directly follow the
            // surface of the same chunk and level.
            lv.surface_count = static_cast<uint32_t>(d.indices.size()) - lv.first_index;
            // The border walked so that its outside is on the right seen from
            // above (-z side along +x, +x side along +z, ...): then (a, b, b')
            // and (a, b', a') face outwards.
            std::vector<uint32_t> ring;
            for (int c : cols) ring.push_back(sp.r0 * stride + c);
            for (size_t r = 1; r < rows.size(); ++r) ring.push_back(rows[r] * stride + sp.c1);
            // Testing before decrementing starts this at the second last column, as the corner is
            // in the ring already. The last loop ends on the first corner again, so the ring is
            // closed and pairs of neighbours cover all four sides. A full chunk at step 16 gives 5
            // entries and 4 edges.
            for (size_t c = cols.size() - 1; c-- > 0;) ring.push_back(sp.r1 * stride + cols[c]);
            for (size_t r = rows.size() - 1; r-- > 0;) ring.push_back(rows[r] * stride + sp.c0);
            const auto base = static_cast<uint32_t>(d.positions.size());
            for (uint32_t top : ring) {
                // Only the height changes, so the skirt hangs straight down. It takes the border's
                // normal and uv, so it is shaded and textured like the edge above it.
                d.positions.push_back({d.positions[top].x, sp.bottom, d.positions[top].z});
                d.normals.push_back(d.normals[top]);
                d.uvs.push_back(d.uvs[top]);
            }
            for (size_t e = 0; e + 1 < ring.size(); ++e) {
                const uint32_t a = ring[e], b = ring[e + 1];
                const uint32_t a2 = base + static_cast<uint32_t>(e), b2 = a2 + 1;
                d.indices.insert(d.indices.end(), {a, b, b2, a, b2, a2});
            }
            lv.index_count = static_cast<uint32_t>(d.indices.size()) - lv.first_index;
        }
    }
}

}  // namespace

// --- MeshData ------------------------------------------------------------------------------

AABB MeshData::bounds() const {
    if (positions.empty()) return {};
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return AABB::from_min_max(lo, hi);
}

void MeshData::complete() {
    const size_t n = positions.size();
    // An array of the right length is kept; any other length is replaced as a whole.
    if (normals.size() != n) {
        normals.assign(n, glm::vec3(0.0f));
        if (indices.empty()) {
            for (size_t i = 0; i + 2 < n; i += 3) {
                const glm::vec3 f =
                    glm::cross(positions[i + 1] - positions[i], positions[i + 2] - positions[i]);
                // Without indices no vertex is shared, so each triangle gets one flat normal.
                normals[i] = normals[i + 1] = normals[i + 2] = f;
            }
        } else {
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
                // append() calls complete() without validate(), so indices past the end can arrive
                // here and are skipped.
                if (a >= n || b >= n || c >= n) continue;
                const glm::vec3 f = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
                // The cross product is left unnormalized: its length is twice the triangle's area,
                // so larger triangles weigh more in a shared vertex's normal.
                normals[a] += f;
                normals[b] += f;
                normals[c] += f;
            }
        }
        // A vertex that no triangle uses, or whose triangles have no area, sums to zero and gets
        // the up direction instead of a division by zero.
        for (glm::vec3& v : normals) v = glm::length(v) > 0 ? glm::normalize(v) : glm::vec3(0, 1, 0);
    }
    if (uvs.size() != n) uvs.assign(n, glm::vec2(0.0f));
    if (colors.size() != n) colors.assign(n, glm::vec4(1.0f));
}

void MeshData::append(const MeshData& other, const Transform3D& t, glm::vec4 color) {
    // Working on a copy leaves the argument untouched and also allows appending a mesh to itself,
    // as the loops then never read the arrays they grow.
    MeshData o = other;
    o.complete();
    // All attribute arrays must match positions in length before anything is pushed, or the added
    // normals, uvs and colors would line up with the wrong vertices.
    complete();
    const auto base = static_cast<uint32_t>(positions.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Scaling x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0), whereas the basis itself would give (2, 1,
    // 0).
    const glm::mat3 normal_m = glm::transpose(glm::inverse(t.basis));
    const bool mirrored = glm::determinant(t.basis) < 0;
    for (size_t i = 0; i < o.positions.size(); ++i) {
        positions.push_back(t.xform(o.positions[i]));
        const glm::vec3 n = normal_m * o.normals[i];
        normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : n);
        uvs.push_back(o.uvs[i]);
        colors.push_back(o.colors[i] * color);
    }
    // Keep the flat 0, 1, 2... form only when both parts use it.
    if (indices.empty() && base > 0) {
        for (uint32_t i = 0; i < base; ++i) indices.push_back(i);
    }
    const size_t first = indices.size();
    // Either form of the added part is written as explicit indices shifted by base: three flat
    // vertices after three existing ones give 3, 4, 5.
    if (o.indices.empty()) {
        for (uint32_t i = 0; i < o.positions.size(); ++i) indices.push_back(base + i);
    } else {
        for (uint32_t i : o.indices) indices.push_back(base + i);
    }
    if (mirrored)  // a mirroring transform turns the faces inside out: put the winding back
        for (size_t i = first; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

// Attributes may be absent altogether, since complete() supplies them, but not partly filled.
// Without indices every three vertices form a triangle. Empty data is valid, and why may be null.
bool MeshData::validate(std::string* why) const {
    auto fail = [&](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return fail("normals and vertices differ in count");
    if (!uvs.empty() && uvs.size() != n) return fail("uvs and vertices differ in count");
    if (!colors.empty() && colors.size() != n) return fail("colors and vertices differ in count");
    if (indices.empty() && n % 3 != 0) return fail("vertex count is not a multiple of 3");
    if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= n) return fail("index " + std::to_string(i) + " is out of range");
    return true;
}

// --- HeightMap --------------------------------------------------------------------------------

float HeightMap::at(int c, int r) const {
    if (empty()) return 0.0f;
    // Positions outside the map repeat its edge, which lets sample() ask for c0 + 1 and r0 + 1 on
    // the last column and row.
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    return heights[static_cast<size_t>(r) * columns + c];
}

float HeightMap::sample(float c, float r) const {
    if (empty()) return 0.0f;
    c = std::clamp(c, 0.0f, static_cast<float>(columns - 1));
    r = std::clamp(r, 0.0f, static_cast<float>(rows - 1));
    const int c0 = static_cast<int>(std::floor(c)), r0 = static_cast<int>(std::floor(r));
    const float fc = c - c0, fr = r - r0;
    const float top = at(c0, r0) * (1 - fc) + at(c0 + 1, r0) * fc;
    const float bottom = at(c0, r0 + 1) * (1 - fc) + at(c0 + 1, r0 + 1) * fc;
    return top * (1 - fr) + bottom * fr;
}

// Makes one sample per pixel from the red channel alone, divided by 255, so 51 becomes 0.2. Image
// row 0 becomes map row 0, which heightmap_data() places at the -z edge.
HeightMap HeightMap::from_image(const Image& image) {
    HeightMap m;
    if (image.empty()) return m;
    m.columns = image.width();
    m.rows = image.height();
    m.heights.resize(static_cast<size_t>(m.columns) * m.rows);
    for (int r = 0; r < m.rows; ++r)
        for (int c = 0; c < m.columns; ++c)
            m.heights[static_cast<size_t>(r) * m.columns + c] = image.pixel(c, r).r / 255.0f;
    return m;
}

// --- Mesh -----------------------------------------------------------------------------------------

uint64_t Mesh::next_id() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

Mesh::Mesh() = default;
Mesh::~Mesh() = default;
Mesh::Mesh(MeshData data) { set_data(std::move(data)); }

const Value& Mesh::description() const {
    static const Value kNone;
    return description_ ? *description_ : kNone;
}
void Mesh::set_description(Value d) {
    // A rebuild that reads the description would produce different triangles once it is replaced.
    // Making the data now and removing the function means the mesh keeps its CPU copy until
    // another rebuild is set.
    if (rebuild_reads_description_) {
        data();  // made from the old description while it is still here
        rebuild_ = nullptr;
        rebuild_reads_description_ = false;
    }
    if (description_)
        *description_ = std::move(d);
    else
        description_ = std::make_unique<Value>(std::move(d));
}

std::shared_ptr<Mesh> Mesh::create(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }

// Const for callers, yet it may run the rebuild function and fill data_. uploaded() sets dropped_
// only when rebuild_ exists, and the setters restore the data before they change rebuild_, so the
// call here has a function to run.
const MeshData& Mesh::data() const {
    if (dropped_) {
        // Cleared first, so a data() call made from within the rebuild does not start it again.
        dropped_ = false;
        data_ = rebuild_();
        data_.complete();  // as set_data() left it
    }
    return data_;
}

void Mesh::set_rebuild(std::function<MeshData()> make) {
    data();  // a dropped copy comes back before the way to make it changes
    rebuild_ = std::move(make);
    rebuild_reads_description_ = false;
}

void Mesh::rebuild_from_description(const std::string& where) {
    // Reads the description when run rather than capturing a copy. Capturing this works because
    // the function is stored in the same mesh.
    set_rebuild([this, where] {
        MeshData d;
        data_from_value(description(), d, where);
        return d;
    });
    // Must come after set_rebuild(), which clears the flag.
    rebuild_reads_description_ = true;
}

// Without a rebuild function the CPU copy is the sole source of the triangles and stays. The
// cached bounds and vertex count remain readable after a drop.
void Mesh::uploaded() {
    if (!rebuild_ || dropped_) return;
    data_ = MeshData();
    dropped_ = true;
}

void Mesh::set_data(MeshData data) {
    std::string why;
    // Has to precede complete(), which would overwrite arrays of the wrong length and so hide the
    // mismatch.
    if (!data.validate(&why)) {
        log_error("Mesh: bad mesh data (" + why + "); the mesh is left empty");
        data = {};
    }
    data.complete();
    data_ = std::move(data);
    dropped_ = false;
    rebuild_ = nullptr;
    rebuild_reads_description_ = false;
    vertex_count_ = data_.vertex_count();
    bounds_ = data_.bounds();
    // Chunks hold index ranges into the replaced triangles and the draw base stands for the
    // replaced shape, so neither may outlive them.
    chunks_.clear();
    base_.reset();
    base_scale_ = glm::vec3(1.0f);
    // Counts replacements of the data. Making a dropped copy again in data() does not raise it, as
    // the function is expected to return the same triangles.
    ++version_;
}

std::shared_ptr<Mesh> Mesh::box(glm::vec3 size) {
    size = glm::max(size, glm::vec3(0.0f));
    return with_base(
        box_data(size), "box", [] { return box_data(glm::vec3(1.0f)); }, size);
}

std::shared_ptr<Mesh> Mesh::cylinder(float top, float bottom, float height, int segs, int rings, bool cap_top,
                                     bool cap_bottom) {
    top = std::max(top, 0.0f);
    bottom = std::max(bottom, 0.0f);
    MeshData d = cylinder_data(top, bottom, height, segs, rings, cap_top, cap_bottom);
    // The comparison is exact on purpose: even a slight taper tilts the normals, which the shared
    // straight cylinder does not have. A radius of 0 keeps its own mesh.
    if (top == bottom && top > 0) {
        // Straight sides keep their normals under an (r, h, r) scale: share a unit one.
        const std::string key = "cyl/" + std::to_string(segs) + "/" + std::to_string(rings) + "/" +
                                std::to_string(cap_top) + std::to_string(cap_bottom);
        return with_base(std::move(d), key,
                         [=] { return cylinder_data(1, 1, 1, segs, rings, cap_top, cap_bottom); },
                         {top, height, top});
    }
    return create(std::move(d));
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, float height, int segs, int rings, bool hemisphere) {
    MeshData d = sphere_data(radius, height, segs, rings, hemisphere);
    // Only true spheres share a base, since one uniform scale then fits. The tolerance grows with
    // the radius above 1: at radius 10 the height may differ from 20 by less than 0.00001. The
    // unit mesh has radius 1 and therefore height 2.
    if (radius > 0 && std::abs(height - 2 * radius) < 1e-6f * std::max(1.0f, radius)) {
        const std::string key =
            "sphere/" + std::to_string(segs) + "/" + std::to_string(rings) + "/" + std::to_string(hemisphere);
        return with_base(
            std::move(d), key, [=] { return sphere_data(1, 2, segs, rings, hemisphere); }, glm::vec3(radius));
    }
    return create(std::move(d));
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segs, int rings) {
    // Gets no shared base: stretching a unit capsule to another ratio of height to radius would
    // distort its round ends.
    return create(capsule_data(radius, height, segs, rings));
}

std::shared_ptr<Mesh> Mesh::plane(glm::vec2 size, int sw, int sd) {
    const std::string key = "plane/" + std::to_string(sw) + "/" + std::to_string(sd);
    // The y scale is 1 because the plane is flat; a 0 there would make the scale impossible to
    // invert.
    return with_base(plane_data(size, sw, sd), key,
                     [=] {
                         return plane_data({1, 1}, sw, sd);
                     },
                     {size.x, 1.0f, size.y});
}

std::shared_ptr<Mesh> Mesh::quad(glm::vec2 size) {
    return with_base(quad_data(size), "quad", [] { return quad_data({1, 1}); }, {size.x, size.y, 1.0f});
}

namespace {

// The triangles of a terrain of nx x nz quads, and its chunks.
MeshData heightmap_data(const HeightMap& map, glm::vec2 size, float height_scale, float height_offset, int nx,
                        int nz, glm::vec2 uv_scale, std::vector<MeshChunk>& chunks) {
    MeshData d;
    d.positions.reserve(static_cast<size_t>(nx + 1) * (nz + 1));
    // Maps a grid position to a sample position, so the grid may be finer or coarser than the map.
    // With nx = 4 and 9 columns, i = 1 reads column 1 / 4 * 8 = 2.
    auto height = [&](float i, float j) {
        return height_offset + height_scale * map.sample(i / nx * (map.columns - 1), j / nz * (map.rows - 1));
    };
    const float dx = size.x / nx, dz = size.y / nz;
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            const float fi = static_cast<float>(i), fj = static_cast<float>(j);
            d.positions.push_back({-size.x * 0.5f + fi * dx, height(fi, fj), -size.y * 0.5f + fj * dz});
            // Central differences over one grid step.
            const float hx = height(std::min(fi + 1, float(nx)), fj) - height(std::max(fi - 1, 0.0f), fj);
            const float hz = height(fi, std::min(fj + 1, float(nz))) - height(fi, std::max(fj - 1, 0.0f));
            // The span matches the heights compared: two steps inside the grid, one at an edge,
            // where the clamped neighbour is the vertex itself. Heights 0, 1, 3 at dx = 1 give the
            // middle vertex a slope of 3 / 2 = 1.5.
            const float sx = (std::min(fi + 1, float(nx)) - std::max(fi - 1, 0.0f)) * dx;
            const float sz = (std::min(fj + 1, float(nz)) - std::max(fj - 1, 0.0f)) * dz;
            d.normals.push_back(glm::normalize(glm::vec3(-hx / sx, 1.0f, -hz / sz)));
            d.uvs.push_back(glm::vec2(fi / nx, fj / nz) * uv_scale);
        }
    add_terrain_chunks(d, nx, nz, chunks);
    return d;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::heightmap(const HeightMap& map, glm::vec2 size, float height_scale,
                                      float height_offset, glm::ivec2 subdivisions, glm::vec2 uv_scale) {
    if (map.empty()) {
        log_error("Mesh: a heightmap needs at least 2 x 2 samples");
        return create({});
    }
    // A picture larger than a mesh can hold is sampled down to it.
    const int want_x = subdivisions.x > 0 ? subdivisions.x : map.columns - 1;
    // A subdivision of 0 or less means one quad between neighbouring samples, so 257 rows give 256
    // quads.
    const int want_z = subdivisions.y > 0 ? subdivisions.y : map.rows - 1;
    const int nx = std::min(want_x, kMaxHeightmapQuads), nz = std::min(want_z, kMaxHeightmapQuads);
    if (nx != want_x || nz != want_z)
        log_warn("Mesh: a heightmap of " + std::to_string(want_x) + " x " + std::to_string(want_z) +
                 " quads is made with " + std::to_string(nx) + " x " + std::to_string(nz));
    std::vector<MeshChunk> chunks;
    auto m = create(heightmap_data(map, size, height_scale, height_offset, nx, nz, uv_scale, chunks));
    // Chunks and the rebuild function are attached after create(), whose set_data() call would
    // otherwise clear them.
    m->set_chunks(std::move(chunks));
    // The samples are a fraction of the triangles made from them (a 257 x
    // 257 picture: 0.26 MB against about 9 MB), so the mesh keeps them and
    // drops its triangles once they are on the GPU.
    m->set_rebuild([map, size, height_scale, height_offset, nx, nz, uv_scale] {
        // The chunks set above still apply, because the same inputs give the same index layout;
        // this second list is thrown away. nx and nz are captured after limiting for the same
        // reason.
        std::vector<MeshChunk> unused;
        return heightmap_data(map, size, height_scale, height_offset, nx, nz, uv_scale, unused);
    });
    return m;
}

std::shared_ptr<Mesh> Mesh::load(const std::string& path) { return resources().load<Mesh>(path); }

std::shared_ptr<Mesh> Mesh::load_file(const std::string& full_path, const std::string& path) {
    auto text = content().read_text(path, extensions());
    if (!text) return nullptr;
    Value v = parse_json(*text);
    if (v.is_discarded()) {
        log_error("Mesh: '" + full_path + "' is not valid JSON (or nested too deep)");
        return nullptr;
    }
    auto m = from_value(v, full_path);
    if (!m) return nullptr;
    // Read before set_description(), which clears the flag. That call also brings the triangles
    // back if needed and removes the old rebuild, which would otherwise try to parse the path as
    // mesh data.
    const bool droppable = m->rebuild_reads_description_;
    m->set_description(path);
    if (droppable) {
        // Made again from the file: the description is now only its path.
        m->set_rebuild([full_path, path] {
            MeshData d;
            // Read again only when data() needs the triangles, so neither the text nor the parsed
            // JSON is kept in memory meanwhile.
            const auto again = content().read_text(path, extensions());
            const Value parsed = again ? parse_json(*again) : Value();
            if (parsed.is_discarded() || !data_from_value(parsed, d, full_path))
                log_error("Mesh: '" + full_path + "' cannot be read again; the mesh is left empty");
            return d;
        });
    }
    return m;
}

}  // namespace orv
