// Bullet shapes from our shape descriptions.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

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
                b.mesh->addTriangle(to_bt(s.points[i]), to_bt(s.points[i + 1]), to_bt(s.points[i + 2]), false);
            b.shape = std::make_unique<btBvhTriangleMeshShape>(b.mesh.get(), true, true);
            break;
        }
        case ShapeType::Heightmap: {
            const auto& h = s.heightmap;
            b.heights = h.heights;
            float lo = h.min_height(), hi = h.max_height();
            if (hi - lo < 1e-4f) hi = lo + 1e-4f;  // a flat field still needs a box to live in
            auto field = std::make_unique<btHeightfieldTerrainShape>(h.width, h.depth, b.heights.data(), lo, hi,
                                                                     1, false);
            // Bullet centres the field on the middle of its height range;
            // our heights are node-space y values.
            b.pivot = {0.0f, (lo + hi) * 0.5f, 0.0f};
            b.base_scale = {h.cell_size, 1.0f, h.cell_size};
            b.shape = std::move(field);
            break;
        }
    }
    return b;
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
    for (const Node* e : exclude)
        if (e == o) return false;
    return true;
}

}  // namespace detail
}  // namespace orv
