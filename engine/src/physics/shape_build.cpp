// Bullet shapes from our shape descriptions.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "orv/physics/area_3d.h"
#include "physics_internal.h"

namespace orv {

btMatrix3x3 to_bt(const glm::mat3& m) {
    // glm is column-major (m[col][row]); btMatrix3x3 takes rows.
    return btMatrix3x3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
}

glm::mat3 to_glm(const btMatrix3x3& m) {
    glm::mat3 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r[c][row] = m[row][c];
    return r;
}

namespace detail {

namespace {
// Hull points get a thin margin of their own: Bullet's default of 0.04 would
// swell small hulls visibly.
constexpr float kHullMargin = 0.005f;
}  // namespace

BuiltShape build_shape(const Shape3D& s) {
    BuiltShape b;
    if (!s.valid()) return b;
    switch (s.type) {
        case ShapeType::None:
            break;
        case ShapeType::Box:
            b.shape = std::make_unique<btBoxShape>(to_bt(s.size * 0.5f));
            b.convex = true;
            break;
        case ShapeType::Sphere:
            b.shape = std::make_unique<btSphereShape>(s.radius);
            b.convex = true;
            break;
        case ShapeType::Capsule:
            b.shape = std::make_unique<btCapsuleShape>(s.radius, s.height - 2.0f * s.radius);
            b.convex = true;
            break;
        case ShapeType::Cylinder:
            b.shape = std::make_unique<btCylinderShape>(btVector3(s.radius, s.height * 0.5f, s.radius));
            b.convex = true;
            break;
        case ShapeType::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const auto& p : s.points) hull->addPoint(to_bt(p), false);
            hull->recalcLocalAabb();
            hull->initializePolyhedralFeatures();  // its faces, for exact contact normals
            hull->setMargin(kHullMargin);
            b.shape = std::move(hull);
            b.convex = true;
            break;
        }
        case ShapeType::Concave: {
            b.mesh = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i + 2 < s.points.size(); i += 3)
                b.mesh->addTriangle(to_bt(s.points[i]), to_bt(s.points[i + 1]), to_bt(s.points[i + 2]),
                                    false);
            b.shape = std::make_unique<btBvhTriangleMeshShape>(b.mesh.get(), true, true);
            break;
        }
        case ShapeType::Heightmap: {
            const auto& h = s.heightmap;
            b.heights = h.heights;
            float lo = h.min_height(), hi = h.max_height();
            if (hi - lo < 1e-4f) hi = lo + 1e-4f;  // a flat field still needs a box to live in
            auto field = std::make_unique<btHeightfieldTerrainShape>(h.width, h.depth, b.heights.data(), lo,
                                                                     hi, 1, false);
            // Bullet centres the field on the middle of its height range;
            // our heights are node-space y values.
            b.pivot = {0.0f, (lo + hi) * 0.5f, 0.0f};
            b.base_scale = {h.cell_size, 1.0f, h.cell_size};
            b.grid_width = h.width;
            b.grid_depth = h.depth;
            b.height_lo = lo;
            b.height_hi = hi;
            const int cells_x = std::max(h.width - 1, 1), cells_z = std::max(h.depth - 1, 1);
            b.blocks_x = (cells_x + BuiltShape::kBlock - 1) / BuiltShape::kBlock;
            b.blocks_z = (cells_z + BuiltShape::kBlock - 1) / BuiltShape::kBlock;
            b.block_max.assign(static_cast<size_t>(b.blocks_x * b.blocks_z), lo);
            // A block holds the samples on its edges too: the cells it covers.
            for (int j = 0; j < h.depth; ++j)
                for (int i = 0; i < h.width; ++i) {
                    const float v = b.heights[static_cast<size_t>(j * h.width + i)];
                    for (int bj = std::max(0, (j - 1) / BuiltShape::kBlock);
                         bj <= std::min(b.blocks_z - 1, j / BuiltShape::kBlock); ++bj)
                        for (int bi = std::max(0, (i - 1) / BuiltShape::kBlock);
                             bi <= std::min(b.blocks_x - 1, i / BuiltShape::kBlock); ++bi) {
                            float& m = b.block_max[static_cast<size_t>(bj * b.blocks_x + bi)];
                            m = std::max(m, v);
                        }
                }
            b.shape = std::move(field);
            break;
        }
    }
    return b;
}

void QueryFilter::set_reach(const btVector3& lo, const btVector3& hi, btScalar pad) {
    has_reach = true;
    reach_min = lo - btVector3(pad, pad, pad);
    reach_max = hi + btVector3(pad, pad, pad);
}

namespace {

bool same_placement(const btTransform& a, const btTransform& b) { return lanes::equal_xyz(a, b); }

// The slot's kept inverse, made again when the slot was placed elsewhere.
// (A placement equal in value gives an inverse equal in value.)
const ShapeSlot::TerrainFrame& terrain_frame_of(const ShapeSlot& s) {
    const btTransform& xf = s.object.getWorldTransform();
    if (!s.terrain_frame)
        s.terrain_frame = std::make_unique<ShapeSlot::TerrainFrame>();
    else if (same_placement(s.terrain_frame->placed, xf))
        return *s.terrain_frame;
    ShapeSlot::TerrainFrame& f = *s.terrain_frame;
    f.placed = xf;
    f.inverse = xf.inverse();
    const btMatrix3x3& m = f.inverse.getBasis();
    f.level = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1 : 0)) f.level = false;
    return f;
}

}  // namespace

bool terrain_may_reach(const ShapeSlot& s, const btVector3& lo, const btVector3& hi, bool quick) {
    const BuiltShape& b = s.built;
    if (b.block_max.empty() || !b.shape) return true;
    // The box in the field's own space (its grid centred on the origin, the
    // middle of its height range at 0, scaled by the shape's scaling).
    btVector3 llo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), lhi = -llo;
    if (quick) {
        const ShapeSlot::TerrainFrame& f = terrain_frame_of(s);
        if (f.level) {
            // Turning by the identity gives each coordinate back as it was.
            llo = lo + f.inverse.getOrigin();
            lhi = hi + f.inverse.getOrigin();
        } else {
            // Each coordinate of a turned point is a sum of one term per
            // coordinate of the point, each growing or shrinking with it,
            // and rounding keeps a sum in order: along each axis the corner
            // that takes every term at its least (most) gives the least
            // (most) of all eight, to the bit, by the very same sums.
            const btMatrix3x3& m = f.inverse.getBasis();
            for (int i = 0; i < 3; ++i) {
                btVector3 a, b;
                for (int j = 0; j < 3; ++j) {
                    const bool up = m[i][j] >= 0;
                    a[j] = up ? lo[j] : hi[j];
                    b[j] = up ? hi[j] : lo[j];
                }
                llo[i] = f.inverse(a)[i];
                lhi[i] = f.inverse(b)[i];
            }
        }
    } else {
        const btTransform inv = s.object.getWorldTransform().inverse();
        for (int c = 0; c < 8; ++c) {
            const btVector3 p(c & 1 ? hi.x() : lo.x(), c & 2 ? hi.y() : lo.y(), c & 4 ? hi.z() : lo.z());
            const btVector3 q = inv(p);
            llo.setMin(q);
            lhi.setMax(q);
        }
    }
    const btVector3 scale = b.shape->getLocalScaling();
    if (scale.x() <= 0 || scale.y() <= 0 || scale.z() <= 0) return true;
    const float mid = (b.height_lo + b.height_hi) * 0.5f;
    const float half_w = (b.grid_width - 1) * 0.5f, half_d = (b.grid_depth - 1) * 0.5f;
    auto cell = [](float v, float half) { return static_cast<int>(std::floor(v + half)); };
    const int i0 = cell(llo.x() / scale.x(), half_w), i1 = cell(lhi.x() / scale.x(), half_w);
    const int j0 = cell(llo.z() / scale.z(), half_d), j1 = cell(lhi.z() / scale.z(), half_d);
    const int cells_x = std::max(b.grid_width - 1, 1), cells_z = std::max(b.grid_depth - 1, 1);
    if (i1 < 0 || j1 < 0 || i0 >= cells_x || j0 >= cells_z) return false;  // beside the field
    const int bi0 = std::max(i0, 0) / BuiltShape::kBlock,
              bi1 = std::min(i1, cells_x - 1) / BuiltShape::kBlock;
    const int bj0 = std::max(j0, 0) / BuiltShape::kBlock,
              bj1 = std::min(j1, cells_z - 1) / BuiltShape::kBlock;
    // A box over many blocks is left to the full query.
    constexpr int kMostBlocks = 256;
    if ((bi1 - bi0 + 1) * (bj1 - bj0 + 1) > kMostBlocks) return true;
    float top = b.height_lo;
    for (int bj = bj0; bj <= bj1; ++bj)
        for (int bi = bi0; bi <= bi1; ++bi)
            top = std::max(top, b.block_max[static_cast<size_t>(bj * b.blocks_x + bi)]);
    // The field's own margin lies on top of its triangles.
    const float ground = (top - mid) * scale.y() + b.shape->getMargin();
    return llo.y() <= ground;
}

bool terrain_top_over(const ShapeSlot& s, const btVector3& lo, const btVector3& hi, btScalar& top,
                      bool quick) {
    const BuiltShape& b = s.built;
    if (b.heights.empty() || !b.shape || b.grid_width < 2 || b.grid_depth < 2) return false;
    // Only a field lying level (turned about the vertical at most).
    const btTransform& xf = s.object.getWorldTransform();
    const btMatrix3x3& m = xf.getBasis();
    if (btFabs(m[1][0]) > btScalar(1e-6) || btFabs(m[1][2]) > btScalar(1e-6) || m[1][1] < btScalar(0.999999))
        return false;
    const btVector3 scale = b.shape->getLocalScaling();
    if (scale.x() <= 0 || scale.y() <= 0 || scale.z() <= 0) return false;
    // The box's corners in the field's grid (cells of one unit, the first sample at 0).
    const float half_w = (b.grid_width - 1) * 0.5f, half_d = (b.grid_depth - 1) * 0.5f;
    btScalar u0 = BT_LARGE_FLOAT, u1 = -BT_LARGE_FLOAT, v0 = BT_LARGE_FLOAT, v1 = -BT_LARGE_FLOAT;
    const ShapeSlot::TerrainFrame* frame = quick ? &terrain_frame_of(s) : nullptr;
    if (frame && frame->level) {
        // Not turned: a corner's grid place is its coordinates moved by the
        // inverse's origin, and it grows with them, so the least and the most
        // are those of the box's lowest and highest corners.
        const btVector3& o = frame->inverse.getOrigin();
        u0 = (lo.x() + o.x()) / scale.x() + half_w;
        u1 = (hi.x() + o.x()) / scale.x() + half_w;
        v0 = (lo.z() + o.z()) / scale.z() + half_d;
        v1 = (hi.z() + o.z()) / scale.z() + half_d;
    } else {
        const btTransform inv = frame ? frame->inverse : xf.inverse();
        for (int c = 0; c < 4; ++c) {
            const btVector3 q = inv(btVector3(c & 1 ? hi.x() : lo.x(), lo.y(), c & 2 ? hi.z() : lo.z()));
            const btScalar u = q.x() / scale.x() + half_w, v = q.z() / scale.z() + half_d;
            u0 = std::min(u0, u);
            u1 = std::max(u1, u);
            v0 = std::min(v0, v);
            v1 = std::max(v1, v);
        }
    }
    const int cells_x = b.grid_width - 1, cells_z = b.grid_depth - 1;
    // Beside the field: nothing under the box.
    if (u1 < 0 || v1 < 0 || u0 > cells_x || v0 > cells_z) {
        top = -BT_LARGE_FLOAT;
        return true;
    }
    const int i0 = std::max(0, static_cast<int>(std::floor(u0))),
              i1 = std::min(cells_x - 1, static_cast<int>(std::floor(u1)));
    const int j0 = std::max(0, static_cast<int>(std::floor(v0))),
              j1 = std::min(cells_z - 1, static_cast<int>(std::floor(v1)));
    constexpr int kMostCells = 16;
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMostCells) return false;
    auto at = [&](int i, int j) { return b.heights[static_cast<size_t>(j * b.grid_width + i)]; };
    float best = -BT_LARGE_FLOAT;
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
            // The part of the box over this cell, in the cell's own units.
            const float a0 = std::clamp(static_cast<float>(u0) - i, 0.0f, 1.0f);
            const float a1 = std::clamp(static_cast<float>(u1) - i, 0.0f, 1.0f);
            const float c0 = std::clamp(static_cast<float>(v0) - j, 0.0f, 1.0f);
            const float c1 = std::clamp(static_cast<float>(v1) - j, 0.0f, 1.0f);
            // Each of the cell's two triangles (either diagonal) is a plane: over
            // that part its highest point is at a corner of the part.
            for (float x : {a0, a1})
                for (float z : {c0, c1}) {
                    best = std::max(best, h00 + (h10 - h00) * x + (h01 - h00) * z);
                    best = std::max(best, h11 + (h01 - h11) * (1 - x) + (h10 - h11) * (1 - z));
                    best = std::max(best, h00 + (h10 - h00) * x + (h11 - h10) * z);
                    best = std::max(best, h00 + (h11 - h01) * x + (h01 - h00) * z);
                }
        }
    const float mid = (b.height_lo + b.height_hi) * 0.5f;
    // The field's own margin lies on top of its triangles.
    top = xf.getOrigin().y() + (best - mid) * scale.y() + b.shape->getMargin();
    return true;
}

bool QueryFilter::accepts(const ShapeSlot* s) const {
    if (!s || !s->owner || s->owner == self) return false;
    const CollisionObject3D* o = s->owner;
    if ((o->collision_layer() & mask) == 0) return false;
    if (o->is_body()) {
        if (!bodies) return false;
    } else {
        if (!areas) return false;
        if (areas_must_be_monitorable && !static_cast<const Area3D*>(o)->is_monitorable()) return false;
    }
    return accepts_of_kind(s);
}

bool QueryFilter::accepts_of_kind(const ShapeSlot* s) const {
    const CollisionObject3D* o = s->owner;
    for (const Node* e : exclude)
        if (e == o) return false;
    if (also_exclude)
        for (const Node* e : *also_exclude)
            if (e == o) return false;
    if (has_reach && !s->built.block_max.empty() && !terrain_may_reach(*s, reach_min, reach_max, quick_reach))
        return false;
    return true;
}

}  // namespace detail
}  // namespace orv
