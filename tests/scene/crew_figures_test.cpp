// The crew figures `CG/pilots` of every aircraft scene: a low-poly crew in
// the cockpit, at the height of the cockpit view, wholly inside the plane's
// own body, and seated the same way in the AI scene of the type.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "world_fixture.h"

namespace {

// The airliners fly as AI traffic too; the private planes only as the player's.
const std::vector<std::string> kAirliners = {"CV240",   "AN-26",  "EMB-120", "Fokker70", "Yak-40",
                                             "EMB-135", "TU-134", "SSJ-100", "A319"};
// Copies the airliner list and appends the five private planes, so an airliner added to
// `kAirliners` is covered by both suites without a change here.
std::vector<std::string> all_planes() {
    std::vector<std::string> v = kAirliners;
    for (const char* p : {"Bae-Hawk", "GlosterFk8", "AC500", "A-26C", "IL28"}) v.push_back(p);
    return v;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, and the names
// must be unique within a suite. "AN-26" becomes "AN_26"; two planes differing only in '-' against
// '_' would clash.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
}

struct Triangle {
    glm::vec3 a, b, c;
};

// The triangles of a mesh node in world space.
std::vector<Triangle> world_triangles(const orv::MeshInstance3D& node) {
    std::vector<Triangle> out;
    const orv::MeshData& d = node.mesh()->data();
    const orv::Transform3D t = node.global_transform();
    // A mesh without indices is read as a plain vertex list, so corner `i` is then position `i`
    // itself.
    const auto at = [&](size_t i) { return t.xform(d.positions[d.indices.empty() ? i : d.indices[i]]); };
    // Writing `i + 2 <` keeps the unsigned arithmetic from wrapping on an empty mesh, and drops an
    // incomplete last triangle: 7 indices give the triangles at 0 and 3.
    for (size_t i = 0; i + 2 < (d.indices.empty() ? d.positions.size() : d.indices.size()); i += 3)
        out.push_back({at(i), at(i + 1), at(i + 2)});
    return out;
}

// Whether a ray from `o` along `dir` meets a triangle (either side).
bool hits(const Triangle& t, glm::vec3 o, glm::vec3 dir) {
    const glm::vec3 e1 = t.b - t.a, e2 = t.c - t.a;
    const glm::vec3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle's plane or the triangle
    // has no area; dividing by it would give meaningless coordinates.
    if (std::abs(det) < 1e-9f) return false;
    const glm::vec3 s = o - t.a;
    const float u = glm::dot(s, p) / det;
    if (u < 0 || u > 1) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    if (v < 0 || u + v > 1) return false;
    // The distance is in lengths of `dir`, and only crossings ahead count. For a triangle 2 above
    // `o`, the direction (0, 1, 0) gives 2 and a hit, while (0, -1, 0) gives -2 and a miss.
    return glm::dot(e2, q) / det > 0;
}

class CrewFigures : public worldtest::WorldTree, public ::testing::WithParamInterface<std::string> {
protected:
    // Puts the scene under a fresh holder that replaces the current scene, so node pointers from
    // an earlier call must not be used after it. The tree owns the plane; the result is null if
    // the scene is absent, fails to build or has a root that is no Node3D.
    orv::Node3D* load(const std::string& scene) {
        auto root = std::make_unique<orv::Node3D>();
        root->set_name("Holder");
        tree.change_scene_to_now(std::move(root));
        const std::string path = "Assets/Fabs/Airliners/" + GetParam() + "/" + scene;
        if (!orv::content().resolve(path + ".scene.json")) return nullptr;
        std::unique_ptr<orv::Node> plane = orv::instantiate_scene(path);
        if (!plane) return nullptr;
        return dynamic_cast<orv::Node3D*>(tree.current_scene()->add_child(std::move(plane)));
    }
};

TEST_P(CrewFigures, SitInTheCockpitInsideTheBody) {
    orv::Node3D* plane = load(GetParam());
    ASSERT_NE(plane, nullptr);
    auto* crew = plane->get_node_as<orv::MeshInstance3D>("CG/pilots");
    ASSERT_NE(crew, nullptr) << "the career screens hide the crew by this path";
    ASSERT_NE(crew->mesh(), nullptr);
    EXPECT_TRUE(crew->is_visible_in_tree());
    const std::vector<Triangle> figure = world_triangles(*crew);
    ASSERT_GT(figure.size(), 100u) << "a figure of a few dozen blocks";

    auto* model = plane->get_node_as<orv::MeshInstance3D>("CG/body/Model");
    ASSERT_NE(model, nullptr);
    const std::vector<Triangle> body = world_triangles(*model);
    // Every corner of the crew has the body round it: above, below and on both sides.
    const glm::vec3 dirs[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    // Counts open pairs of corner and direction, not corners: one corner open on two sides adds 2,
    // and again for each triangle that shares it.
    int outside = 0;
    for (const Triangle& t : figure)
        for (glm::vec3 corner : {t.a, t.b, t.c})
            for (glm::vec3 dir : dirs) {
                bool met = false;
                for (const Triangle& b : body)
                    if (hits(b, corner, dir)) {
                        met = true;
                        break;
                    }
                // The `&&` raises the count only for a ray that met nothing, and comparing with 1
                // prints just the first such ray instead of thousands.
                if (!met && ++outside == 1)
                    ADD_FAILURE() << "a corner at " << corner.x << ", " << corner.y << ", " << corner.z
                                  << " is open towards " << dir.x << ", " << dir.y;
            }
    EXPECT_EQ(outside, 0) << "corner rays that leave the plane without meeting its body";

    // The crew's heads are at the height of the cockpit view, around its eye.
    auto* cam = plane->get_node_as<orv::Camera3D>("CG/Camera");
    ASSERT_NE(cam, nullptr);
    float top = -1e9f;
    for (const Triangle& t : figure) top = std::max({top, t.a.y, t.b.y, t.c.y});
    const float eye = cam->global_position().y;
    EXPECT_GT(top, eye) << "the heads reach above the eye";
    EXPECT_LT(top - eye, 0.35f) << "but not far above it";
    const orv::AABB box = crew->mesh()->bounds();
    // `position` is the box's lowest corner, so the sum halved is its middle: position 1 and size
    // 4 give (1 + 1 + 4) / 2 = 3. The bounds are in mesh space, hence the transform before
    // comparing with the camera.
    const glm::vec3 centre = crew->global_transform().xform((box.position + box.position + box.size) * 0.5f);
    EXPECT_LT(std::abs(centre.z - cam->global_position().z), 1.2f) << "in the cockpit, not the cabin";
}

// A suite of its own, so that it can run over the airliners alone while sharing `load`.
class CrewFiguresAI : public CrewFigures {};

TEST_P(CrewFiguresAI, TrafficCarriesTheSameCrew) {
    orv::Node3D* flown = load(GetParam());
    ASSERT_NE(flown, nullptr);
    auto* crew = flown->get_node_as<orv::MeshInstance3D>("CG/pilots");
    ASSERT_NE(crew, nullptr);
    // Seat, scale and mesh are copied out now because the second `load` replaces the scene that
    // holds `crew`. The transform is the local one, so the comparison is relative to each crew's
    // parent node.
    const orv::Transform3D seat = crew->transform();
    const glm::vec3 size = crew->scale();
    const auto mesh = crew->mesh();
    orv::Node3D* ai = load("AI_" + GetParam());
    ASSERT_NE(ai, nullptr);
    auto* ai_crew = ai->get_node_as<orv::MeshInstance3D>("CG/pilots");
    ASSERT_NE(ai_crew, nullptr);
    EXPECT_EQ(ai_crew->mesh(), mesh) << "one shared crew mesh";
    EXPECT_LT(glm::length(ai_crew->transform().origin - seat.origin), 1e-4f);
    EXPECT_LT(glm::length(ai_crew->scale() - size), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Aircraft, CrewFigures, ::testing::ValuesIn(all_planes()), test_name);
INSTANTIATE_TEST_SUITE_P(Airliners, CrewFiguresAI, ::testing::ValuesIn(kAirliners), test_name);

}  // namespace
