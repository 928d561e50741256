// Cameras: projection of world points into the 1920 x 1080 design space, the
// behind and on-screen tests, rays back through the screen, offsets, and which
// camera a view draws through.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace {

using orv::Camera3D;

struct ProjectionCase {
    glm::vec3 point;
    glm::vec2 screen;
};

// A camera at (0, 0, 10) looking down -z with a 90 degree vertical view and a
// 16:9 view: a point at depth d and height d lies on the top edge, and at
// width d * 16 / 9 on the right edge.
class Scene3DCameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(Scene3DCameraProjection, LandsWhereTheFrustumSays) {
    Camera3D cam;
    cam.fov = 90;
    cam.set_position({0, 0, 10});
    const auto& c = GetParam();
    const glm::vec2 s = cam.project(c.point);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f);
    EXPECT_NEAR(s.y, c.screen.y, 0.05f);
    EXPECT_FALSE(cam.is_position_behind(c.point));
    // The ray through that screen point passes through the world point.
    const glm::vec3 o = cam.project_ray_origin(s), n = cam.project_ray_normal(s);
    const glm::vec3 to = c.point - o;
    EXPECT_NEAR(glm::length(to - n * glm::dot(to, n)), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scene3D, Scene3DCameraProjection,
                         ::testing::Values(ProjectionCase{{0, 0, 0}, {960, 540}},            // straight ahead
                                           ProjectionCase{{0, 0, -90}, {960, 540}},          // far ahead
                                           ProjectionCase{{0, 10, 0}, {960, 0}},             // top edge
                                           ProjectionCase{{0, -5, 0}, {960, 810}},           // half way down
                                           ProjectionCase{{160.0f / 9, 0, 0}, {1920, 540}},  // right edge
                                           ProjectionCase{{-80.0f / 9, 5, 0}, {480, 270}}));

TEST(Scene3DCamera, BehindAndOnScreenFollowTheViewAndItsLimits) {
    Camera3D cam;
    cam.fov = 60;
    cam.near = 0.5f;
    cam.far = 100;
    struct Case {
        glm::vec3 p;
        bool behind, on_screen;
    } cases[] = {
        {{0, 0, -10}, false, true},   {{0, 0, 10}, true, false}, {{0, 0, -0.2f}, true, false},  // inside near
        {{0, 0, -150}, false, false},                                                           // past far
        {{50, 0, -10}, false, false},  // off to the side
        {{0, -5, -10}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cam.is_position_behind(c.p), c.behind) << c.p.z;
        EXPECT_EQ(cam.is_on_screen(c.p), c.on_screen) << c.p.x << " " << c.p.z;
    }
    EXPECT_TRUE(cam.is_on_screen(orv::AABB({-1, -1, -11}, {2, 2, 2})));
    EXPECT_TRUE(cam.is_on_screen(orv::AABB({-100, -1, -50}, {200, 2, 2})));  // straddles the view
    EXPECT_FALSE(cam.is_on_screen(orv::AABB({-1, -1, 5}, {2, 2, 2})));       // behind
    EXPECT_FALSE(cam.is_on_screen(orv::AABB({40, -1, -11}, {2, 2, 2})));     // beside
}

TEST(Scene3DCamera, TurningTheCameraTurnsWhatItSees) {
    Camera3D cam;
    cam.set_position({5, 2, 5});
    cam.look_at({5, 2, -20});  // looks north again, from elsewhere
    EXPECT_NEAR(cam.project({5, 2, -1}).x, 960, 0.01f);
    cam.set_rotation_degrees({0, 90, 0});  // now looks along -x
    EXPECT_TRUE(cam.is_on_screen(glm::vec3(-10, 2, 5)));
    EXPECT_TRUE(cam.is_position_behind({20, 2, 5}));
    EXPECT_NEAR(glm::length(cam.forward() - glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
}

TEST(Scene3DCamera, OffsetsShiftTheEyeAndAspectWidensTheView) {
    Camera3D cam;
    cam.h_offset = 2;
    cam.v_offset = 1;
    EXPECT_NEAR(glm::length(cam.eye_position() - glm::vec3(2, 1, 0)), 0.0f, 1e-6f);
    // A point straight ahead of the shifted eye is at the centre.
    const glm::vec2 c = cam.project({2, 1, -10});
    EXPECT_NEAR(c.x, 960, 0.01f);
    EXPECT_NEAR(c.y, 540, 0.01f);

    Camera3D wide, narrow;
    wide.set_aspect(2.0f);
    narrow.set_aspect(1.0f);
    const glm::vec3 p{5, 0, -10};
    EXPECT_LT(wide.project(p).x, narrow.project(p).x);  // a wider view puts it nearer the centre
    EXPECT_FLOAT_EQ(wide.project(p).y, narrow.project(p).y);
}

TEST(Scene3DCamera, AViewDrawsThroughItsCurrentCameraElseItsFirst) {
    orv::SceneTree tree;
    auto scene = std::make_unique<orv::Node>("Scene");
    auto* a = scene->add<Camera3D>("A");
    auto* b = scene->add<Camera3D>("B");
    auto* vp = scene->add<orv::SubViewport>("Viewport");
    auto* inner = vp->add<Camera3D>("Inner");
    tree.change_scene_to_now(std::move(scene));
    orv::Node* root = tree.root();

    EXPECT_EQ(orv::view_camera(root), a);  // none current: the first
    EXPECT_EQ(orv::view_camera(vp), inner);
    EXPECT_EQ(orv::view_root_of(inner), vp);
    EXPECT_EQ(orv::view_root_of(b), root);

    b->make_current();
    EXPECT_EQ(orv::view_camera(root), b);
    a->make_current();
    EXPECT_FALSE(b->is_current());  // one current camera per view
    EXPECT_EQ(orv::view_camera(root), a);
    EXPECT_TRUE(inner->is_current() == false && orv::view_camera(vp) == inner);  // other views untouched
    inner->make_current();
    EXPECT_TRUE(a->is_current());

    // A camera entering the tree marked current takes over its view.
    auto late = std::make_unique<Camera3D>();
    late->set_name("Late");
    ASSERT_TRUE(late->set_property("current", true));
    auto* l = static_cast<Camera3D*>(tree.current_scene()->add_child(std::move(late)));
    EXPECT_EQ(orv::view_camera(root), l);
    EXPECT_FALSE(a->is_current());
}

TEST(Scene3DCamera, PropertiesReadBackAsWritten) {
    Camera3D cam;
    const std::pair<const char*, orv::Value> props[] = {{"fov", 45.0},      {"near", 0.25},
                                                        {"far", 9000.0},    {"h_offset", 1.5},
                                                        {"v_offset", -2.0}, {"cull_mask", 5}};
    for (const auto& [k, v] : props) {
        ASSERT_TRUE(cam.set_property(k, v)) << k;
        EXPECT_EQ(cam.get_property(k), v) << k;
    }
    EXPECT_FALSE(cam.set_property("fov", "wide"));
}

}  // namespace
