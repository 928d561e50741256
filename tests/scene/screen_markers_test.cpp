// The markers that follow points of the 3D world: the distance-limited mark
// (limits, `ativo`, the cockpit interface switch, the ground in the way), the
// beacon marker, the following sprite and the sun glare, in a small world
// drawn through one camera inside a pixelated view.
#include "game/gplay/map/screen_markers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "game/data/game_manager.h"
#include "game/gplay/map/register_map.h"
#include "game/gplay/map/rules/marker_rules.h"
#include "game/managers/world_maps.h"
#include "orv/class_db.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"

namespace {

using namespace orvanta;

// The tree owns every node that joins it. `gm`, `view`, `world` and `cam` are borrowed pointers,
// valid as long as their nodes stay in the tree, so a test that takes one of them out must not use
// the pointer afterwards.
class ScreenMarkers : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        register_map_classes();
        // The global state joins the tree before any scene does, so a marker that looks for it
        // finds it from its first tick.
        gm = static_cast<GameManager*>(tree.add_global(std::make_unique<GameManager>()));
        auto root = std::make_unique<orv::Control>();
        root->set_name("Flight");
        auto* box = root->add<orv::SubViewportContainer>("ViewportContainer");
        view = box->add<orv::SubViewport>("Viewport");
        // Half scale makes the view's own pixels differ from the ones `project` answers in, whose
        // centre is x = 960. A distance of 400 in projected pixels is 200 in the view's, which the
        // glare test relies on.
        view->set_scale(0.5f);
        world = view->add<orv::Node3D>("World");
        cam = world->add<orv::Camera3D>("Camera");
        cam->far = 10000.0f;
        // The eye stands at y = 50, so a mark at {0, 50, -2000} is exactly 2000 units straight
        // ahead and the line to it is level. The distances and wall heights in the tests below
        // count on this.
        cam->set_position({0, 50, 0});  // looks along -z
        cam->make_current();
        // Only the ownership of the root moves here. The nodes stay where they are in memory, so
        // the pointers taken above remain good.
        tree.change_scene_to_now(std::move(root));
    }

    // A wall of ground (collision layer 1) across the view at depth z.
    void ground_wall(float z, float height) {
        auto* body = world->add<orv::StaticBody3D>("Ridge");
        body->set_collision_layer(orv::layer_bit(kLayerGround));
        auto* shape = body->add<orv::CollisionShape3D>("Shape");
        // The box is centred on y = 0 and is made twice `height` tall, so its top stands at
        // `height` and can be compared directly with the eye's 50.
        shape->set_shape(orv::Shape3D::box({4000, height * 2, 20}));
        shape->set_position({0, 0, z});
    }

    // The position is local to the parent, which is the world unless another is given. The tree
    // owns the mark, and the returned pointer is only for the test to reach it.
    MarkOn3D* mark_at(glm::vec3 p, orv::Node3D* parent = nullptr) {
        // Built whole before it joins the tree, as a scene file builds it.
        auto made = std::make_unique<MarkOn3D>();
        made->set_name("MarkOn3D");
        made->set_position(p);
        made->add<orv::Sprite2D>("Sprite");
        return static_cast<MarkOn3D*>((parent ? parent : world)->add_child(std::move(made)));
    }

    // Takes a node out of the tree at once.
    static void drop(orv::Node* n) { n->parent()->remove_child(n); }

    // Each step is 1/60 s, about 0.0167 s. A mark looks again after more than 0.025 s, so any two
    // steps in a row contain at least one look, and a test that changes something must run two or
    // more before it reads a mark.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(1.0 / 60);
    }

    orv::SceneTree tree;
    GameManager* gm = nullptr;
    orv::SubViewport* view = nullptr;
    orv::Node3D* world = nullptr;
    orv::Camera3D* cam = nullptr;
};

TEST(MarkerRules, MarkShowsOnlyInsideItsLimitsWhileActiveAndTheInterfaceIsOn) {
    struct Case {
        const char* what;
        // The values are, in order: on screen, distance, near limit, far limit, active, interface
        // on. They are filled by position, so a reordering of the struct's fields would silently
        // change what the cases mean.
        MarkInputs in;
        bool shown;
    };
    // The two limits differ at their edges: the far one still shows the mark (3000 of 3000), while
    // the near one hides it (50 of 50) and 51 is the first whole distance shown.
    const Case cases[] = {
        {"ring at 2000", {true, 2000, 0, 3000, true, true}, true},
        {"ring at 3500", {true, 3500, 0, 3000, true, true}, false},
        {"exactly at the limit", {true, 3000, 0, 3000, true, true}, true},
        {"not active", {true, 2000, 0, 3000, false, true}, false},
        {"interface off", {true, 2000, 0, 3000, true, false}, false},
        {"off screen", {false, 2000, 0, 3000, true, true}, false},
        {"at the near limit", {true, 50, 50, 3000, true, true}, false},
        {"past the near limit", {true, 51, 50, 3000, true, true}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(mark_shown(c.in), c.shown) << c.what;
}

TEST(MarkerRules, SunGlareFadesTurnsAndShrinksAwayFromTheCentre) {
    struct Case {
        double d;
        float opacity, rotation, size;
    };
    // The turn is the distance over 4 with no upper bound, so 1000 gives 250 degrees. The size
    // fits 1 - d / 400 with a floor of 0.7: 80 gives 0.8, 100 gives 0.75, and 320 is already at
    // the floor. The opacity holds 0.2 up to 320, is down to 0.1 at 360 and stays 0 from 400 on.
    const Case cases[] = {
        {0, 0.2f, 0, 1.0f},     {100, 0.2f, 25, 0.75f},  {320, 0.2f, 80, 0.7f}, {360, 0.1f, 90, 0.7f},
        {400, 0.0f, 100, 0.7f}, {1000, 0.0f, 250, 0.7f}, {80, 0.2f, 20, 0.8f},
    };
    for (const Case& c : cases) {
        const GlareLook g = sun_glare(c.d);
        EXPECT_NEAR(g.opacity, c.opacity, 1e-5) << c.d;
        EXPECT_NEAR(g.rotation, c.rotation, 1e-4) << c.d;
        EXPECT_NEAR(g.size, c.size, 1e-5) << c.d;
    }
    // With a divisor of 2, 100 / 2 gives 50 degrees, where the default gives 25.
    EXPECT_NEAR(sun_glare(100, 2).rotation, 50, 1e-4) << "the turn divisor is a setting";
}

TEST_F(ScreenMarkers, RingMarkShowsOverItsPointWithinTheLimitAndWhileActive) {
    MarkOn3D* mark = mark_at({0, 50, -2000});
    orv::CanvasItem* sprite = mark->sprite();
    ASSERT_NE(sprite, nullptr);
    ticks(3);
    ASSERT_TRUE(sprite->visible()) << "2000 units ahead, active";
    // The cast is unchecked. It holds because `mark_at` gives each mark a Sprite2D, which is a
    // Node2D.
    const glm::vec2 at = static_cast<orv::Node2D*>(sprite)->global_position();
    EXPECT_NEAR(at.x, cam->project(mark->global_position()).x, 0.01);
    EXPECT_NEAR(at.y, cam->project(mark->global_position()).y, 0.01);

    mark->ativo = false;
    ticks(3);
    EXPECT_FALSE(sprite->visible()) << "the circuit made another ring active";
    // Each condition is put back before the next one is broken, so a hidden sprite can have only
    // one cause.
    mark->ativo = true;
    gm->hudON = false;
    ticks(3);
    EXPECT_FALSE(sprite->visible()) << "the cockpit interface is off";
    gm->hudON = true;
    mark->set_position({0, 50, -3500});
    ticks(3);
    EXPECT_FALSE(sprite->visible()) << "beyond 3000 units";
    // At 2000 units the mark is inside its limit again, so only its being out of view can hide it.
    mark->set_position({0, 50, 2000});
    ticks(3);
    EXPECT_FALSE(sprite->visible()) << "behind the camera";
}

TEST_F(ScreenMarkers, RingMarkLooksAgainOnlyAfterMoreThanItsInterval) {
    // The ticks gather 0.0167 s, then 0.0333 s, which passes 0.025 and makes the mark look. The
    // count then starts from zero, so after `ativo` is cleared the third tick still shows the old
    // answer and the fourth brings the new one.
    MarkOn3D* mark = mark_at({0, 50, -2000});
    ticks(1);  // 1/60 s gathered: not yet more than 0.025 s
    EXPECT_FALSE(mark->sprite()->visible()) << "hidden until it first looks";
    ticks(1);
    ASSERT_TRUE(mark->sprite()->visible());
    mark->ativo = false;
    ticks(1);
    EXPECT_TRUE(mark->sprite()->visible()) << "the clock starts again after each look";
    ticks(1);
    EXPECT_FALSE(mark->sprite()->visible());
}

TEST_F(ScreenMarkers, GroundInTheWayHidesAMarkAtAnyDistance) {
    struct Case {
        float mark_z, wall_z, wall_height;
        bool shown;
    };
    // The line from the eye to each mark is level at y = 50. A ridge 20 high stays under it, and
    // one 200 high cuts it. The ridge at -2600 is tall enough to cut it too, but stands beyond the
    // mark's -2000, where the line has already ended.
    const Case cases[] = {
        {-2000, -1000, 200, false},  // a hill between the eye and the mark
        {-2000, -1000, 20, true},    // the line passes over a low ridge
        {-2000, -2600, 400, true},   // the ridge stands behind the mark
        {-8000, -5000, 300, false},  // far away, still behind the hill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark_z);
        MarkOn3D* mark = mark_at({0, 50, c.mark_z});
        // The last case is 8000 units away, past the default limit of 3000. Without a wider limit
        // that mark would be hidden by its distance, and the check with the ground ignored would
        // fail.
        mark->distance_limit = 9000;
        ground_wall(c.wall_z, c.wall_height);
        ticks(3);
        EXPECT_EQ(mark->sprite()->visible(), c.shown)
            << "wall at " << c.wall_z << " height " << c.wall_height;
        // The wall and the mark stay where they are, so if the mark shows now, it was the ground
        // alone that hid it.
        mark->terrain_occludes = false;
        ticks(3);
        EXPECT_TRUE(mark->sprite()->visible()) << "a mark told to ignore the ground shows";
        drop(mark);
        // The next case adds a wall of the same name. The old one has to go first, or it would
        // stand in the next mark's way and be the one found by name.
        drop(world->get_node("Ridge"));
    }
}

// A probe sees exactly the points the camera has on screen, and a mark
// stands where the camera shows its point, from cameras turned, shifted and
// with near and far limits, for points all around and at the view's edges.
TEST_F(ScreenMarkers, ProbesAndMarksAgreeWithTheCameraEverywhere) {
    struct Pose {
        glm::vec3 at, degrees;
        float h_offset, v_offset, near, far, fov;
    };
    const Pose poses[] = {
        {{0, 50, 0}, {0, 0, 0}, 0, 0, 0.05f, 10000, 70},
        {{120, 300, -40}, {-20, 35, 10}, 3, -2, 1, 2500, 50},
        {{-500, 20, 800}, {5, 170, -30}, -1.5f, 4, 10, 1500, 90},
    };
    std::vector<glm::vec3> offsets;  // from the camera, in its own axes
    // Negative z is ahead of the camera. The depths fall on different sides of the poses' limits:
    // 2600 is inside a far limit of 10000 but outside 2500 and 1500, and 0.5 is past a near limit
    // of 0.05 but not past 1 or 10. The points at +300 lie behind the eye.
    for (float x : {-2000.0f, -700.0f, -1.0f, 0.0f, 350.0f, 1500.0f})
        for (float y : {-900.0f, -200.0f, 0.0f, 400.0f})
            for (float z : {-2600.0f, -1000.0f, -29.0f, -0.5f, 300.0f}) offsets.push_back({x, y, z});
    // And one on each side of the left and the top border.
    const size_t count = offsets.size() + 4;
    std::vector<MarkOn3D*> marks;
    std::vector<OnScreenProbe*> probes;
    // One mark and one probe are made for each point and moved again for every pose. There are 6 *
    // 4 * 5 = 120 offsets plus 4 border points, 124 in all, and the points built in the loop below
    // must come to the same number, because all three lists are read with one index.
    for (size_t i = 0; i < count; ++i) {
        MarkOn3D* m = mark_at({0, 0, 0});
        m->terrain_occludes = false;
        // With the ground ignored and a limit no point reaches, the only thing left to decide
        // whether a mark shows is whether the camera has its point on screen.
        m->distance_limit = 1e9;
        marks.push_back(m);
        auto* probe = world->add<OnScreenProbe>("Probe");
        probe->terrain_occludes = false;
        probes.push_back(probe);
    }
    for (const Pose& pose : poses) {
        cam->set_position(pose.at);
        cam->set_rotation_degrees(pose.degrees);
        cam->h_offset = pose.h_offset;
        cam->v_offset = pose.v_offset;
        cam->near = pose.near;
        cam->far = pose.far;
        cam->fov = pose.fov;
        // Read only after the place, turn and lens shifts are set, since the points are laid out
        // from this eye.
        const orv::Transform3D eye = cam->eye_transform();
        std::vector<glm::vec3> points;
        for (glm::vec3 o : offsets) points.push_back(eye.origin + eye.basis * o);
        // Half the far limit keeps the border points well inside the depth range, so that only the
        // border decides about them. All three poses get 600, as even the shortest far limit gives
        // 750.
        const float depth = std::min(600.0f, pose.far * 0.5f);
        for (glm::vec2 border : {glm::vec2(0, 540), glm::vec2(960, 0)}) {
            const glm::vec3 dir = glm::normalize(cam->project_ray_origin(border) - eye.origin);
            // The step has to cross the border and not run along it: the camera's sideways axis
            // for the left border, its upward axis for the top one.
            const glm::vec3 across = border.x == 0 ? eye.basis[0] : eye.basis[1];
            for (float d : {-2e-3f, 2e-3f}) points.push_back(eye.origin + dir * depth + across * d);
        }
        for (size_t i = 0; i < count; ++i) {
            marks[i]->set_global_position(points[i]);
            probes[i]->set_global_position(points[i]);
        }
        ticks(2);
        int seen = 0;
        for (size_t i = 0; i < count; ++i) {
            const glm::vec3 p = points[i];
            const bool on = cam->is_on_screen(p);
            seen += on ? 1 : 0;
            EXPECT_EQ(probes[i]->seen_by(cam), on) << i;
            auto* sprite = static_cast<orv::Node2D*>(marks[i]->sprite());
            ASSERT_EQ(sprite->visible(), on) << i;
            if (!on) continue;
            // A fresh sprite placed at the camera's own projection gives the expected position.
            // The comparison is exact, with no tolerance, so even a difference in the last bits
            // counts as a failure.
            auto* reference = view->add<orv::Sprite2D>("Reference");
            place_on_screen(reference, cam->project(p));
            EXPECT_EQ(sprite->global_position(), reference->global_position()) << i;
            drop(reference);
        }
        // Agreement would prove little if every point were on screen or none were. Each pose must
        // have more than 5 of the 124 points on either side.
        EXPECT_GT(seen, 5);
        EXPECT_LT(seen, static_cast<int>(count) - 5);
    }
}

// Marks and probes share the camera's eye and projection between looks. After
// every change of what they are made from (the camera's own place, a place
// above it, its lens offsets and projection, the chain above it, another
// camera, a camera freed and made again), each mark is where the camera itself
// puts its point.
TEST_F(ScreenMarkers, MarksFollowEveryChangeOfTheCameraTheyLookThrough) {
    orv::Node3D* pivot = world->add<orv::Node3D>("Pivot");
    orv::Node3D* other_pivot = world->add<orv::Node3D>("OtherPivot");
    other_pivot->set_position({30, -10, 5});
    // This camera hangs under a pivot, so its eye can change without its own transform being
    // touched. It takes over from the fixture's `cam`, which stays in the world for the steps that
    // switch cameras.
    orv::Camera3D* eye = pivot->add<orv::Camera3D>("Eye");
    eye->far = 10000.0f;
    eye->make_current();
    std::vector<MarkOn3D*> marks;
    std::vector<OnScreenProbe*> probes;
    for (float x : {-900.0f, -300.0f, 0.0f, 250.0f, 800.0f})
        for (float y : {-300.0f, 0.0f, 200.0f}) {
            MarkOn3D* m = mark_at({x, y, -1200.0f});
            m->terrain_occludes = false;
            m->distance_limit = 1e9;
            marks.push_back(m);
            auto* probe = world->add<OnScreenProbe>("Probe");
            probe->terrain_occludes = false;
            probe->set_position({x, y, -1200.0f});
            probes.push_back(probe);
        }
    // The steps capture `current` by reference and read it when they run, so after a replacement
    // they act on the new camera. `eye` must not be used once the first replacement has freed its
    // node.
    orv::Camera3D* current = eye;
    // The owner that `remove_child` returns is dropped, which frees the camera at once. The new
    // one gets only its far limit set, so the turn, shifts and lens of the earlier steps are gone
    // with the old one.
    const auto replace_camera = [&](orv::Node3D* under) {
        current->parent()->remove_child(current);  // freed here
        current = under->add<orv::Camera3D>("Eye");
        current->far = 10000.0f;
        current->make_current();
    };
    // The steps run in this order and build on each other: a shift or a lens set in one stays in
    // force until a later step changes it or the camera is replaced. Moving a step changes what
    // the ones after it test.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first look", [] {}},
        {"the camera turned",
         [&] {
             current->set_rotation_degrees({4, 12, 0});
         }},
        {"the camera moved",
         [&] {
             current->set_position({40, 20, -10});
         }},
        {"the node above it turned", [&] { pivot->rotate_y(0.15f); }},
        {"the node above it moved",
         [&] {
             // Only the pivot moves. The camera's own transform stays the same, yet its eye in the
             // world does not.
             pivot->translate({-60, 5, 0});
         }},
        {"the lens shifted sideways", [&] { current->h_offset = 25.0f; }},
        {"the lens shifted up", [&] { current->v_offset = -30.0f; }},
        {"the sideways shift a negative zero", [&] { current->h_offset = -0.0f; }},
        {"a narrower lens", [&] { current->fov = 35.0f; }},
        {"another aspect", [&] { current->set_aspect(4.0f / 3.0f); }},
        {"a nearer far limit", [&] { current->far = 1250.0f; }},
        {"a farther near limit", [&] { current->near = 400.0f; }},
        {"the camera moved again",
         [&] {
             current->set_position({35, 25, -10});
         }},
        // The camera moved last, so it holds the largest serial of either chain.
        {"moved under another node",
         [&] { other_pivot->add_child(current->parent()->remove_child(current)); }},
        {"another camera current", [&] { cam->make_current(); }},
        {"that camera turned",
         [&] {
             // This turns the fixture's camera and not `current`, because the step before made
             // `cam` the one looked through.
             cam->set_rotation_degrees({0, -8, 0});
         }},
        {"back to the first one", [&] { current->make_current(); }},
        {"freed and made again at the pivot", [&] { replace_camera(pivot); }},
        {"freed and made again", [&] { replace_camera(pivot); }},
        {"nothing changed", [] {}},
    };
    for (const auto& step : steps) {
        step.change();
        ticks(2);
        // The camera is asked for from a mark and not taken from `current`, since for two of the
        // steps `cam` is the current one.
        const orv::Camera3D* looking = current_camera_of(marks.front());
        ASSERT_NE(looking, nullptr) << step.what;
        int seen = 0;
        for (size_t i = 0; i < marks.size(); ++i) {
            const glm::vec3 p = marks[i]->global_position();
            const bool on = looking->is_on_screen(p);
            seen += on ? 1 : 0;
            EXPECT_EQ(probes[i]->seen_by(looking), on) << step.what << ", " << i;
            auto* sprite = static_cast<orv::Node2D*>(marks[i]->sprite());
            ASSERT_EQ(sprite->visible(), on) << step.what << ", " << i;
            if (!on) continue;
            auto* reference = view->add<orv::Sprite2D>("Reference");
            place_on_screen(reference, looking->project(p));
            EXPECT_EQ(sprite->global_position(), reference->global_position()) << step.what << ", " << i;
            drop(reference);
        }
        // At least one mark must be on screen after every step, or no position would have been
        // compared for it.
        EXPECT_GT(seen, 0) << step.what;
    }
}

// The mark's picture is found again when the mark's children change.
TEST_F(ScreenMarkers, AMarkShowsThePictureItHasNow) {
    MarkOn3D* mark = mark_at({0, 50, -2000});
    // True only if the item is visible and within 0.01 of the mark's projected point on both axes.
    // The unchecked cast allows only Node2D items, and all three pictures here are Sprite2D.
    auto shows_its_point = [&](orv::CanvasItem* item) {
        if (!item->visible()) return false;
        const glm::vec2 p = cam->project(mark->global_position());
        const glm::vec2 at = static_cast<orv::Node2D*>(item)->global_position();
        return std::abs(at.x - p.x) < 0.01f && std::abs(at.y - p.y) < 0.01f;
    };
    orv::CanvasItem* first = mark->sprite();
    ticks(3);
    ASSERT_TRUE(shows_its_point(first));
    // Replaced by another picture: the new one shows, the old one is left alone.
    std::unique_ptr<orv::Node> old = mark->remove_child(first);
    // `old` still owns the sprite, so `first` can be used outside the tree. It is hidden by hand
    // so that it would show again if the mark went on driving it.
    first->hide();
    auto* second = mark->add<orv::Sprite2D>("Second");
    // A new sprite is hidden before the ticks, so if it is visible afterwards, the mark itself has
    // shown it.
    second->hide();
    ticks(3);
    EXPECT_TRUE(shows_its_point(second));
    EXPECT_FALSE(first->visible());
    // No picture, then one again.
    std::unique_ptr<orv::Node> second_kept = mark->remove_child(second);
    second->hide();
    // The mark has no child picture during these ticks and must get through them without touching
    // the one it had.
    ticks(3);
    EXPECT_FALSE(second->visible());
    auto* third = mark->add<orv::Sprite2D>("Third");
    third->hide();
    ticks(3);
    EXPECT_TRUE(shows_its_point(third));
    // The first one put back ahead of it: the first picture among the children is the one.
    mark->add_child(std::move(old));
    // `add_child` puts the sprite behind the third one. Moving it to index 0 makes it the first
    // picture, and from then on the third must stay hidden.
    mark->move_child(first, 0);
    third->hide();
    mark->set_position({0, 50, -1000});
    ticks(3);
    EXPECT_TRUE(shows_its_point(first));
    EXPECT_FALSE(third->visible());
}

TEST_F(ScreenMarkers, AMarkCarriedByAPlaneRemovesItself) {
    auto* plane = world->add<orv::KinematicBody3D>("player");
    // The mark is expected to be freed during the ticks. A handle can be asked whether its node
    // still exists, which a raw pointer cannot.
    orv::Handle<MarkOn3D> mark = mark_at({0, 0, 0}, plane)->handle_as<MarkOn3D>();
    ticks(2);
    EXPECT_FALSE(mark.valid());
    // A mark built the same way under the world stays, so it is the parent that makes the other
    // one go.
    orv::Handle<MarkOn3D> kept = mark_at({0, 50, -100})->handle_as<MarkOn3D>();
    ticks(2);
    EXPECT_TRUE(kept.valid());
}

TEST_F(ScreenMarkers, PlaceMarkControlIsCentredOnThePoint) {
    MarkOn3D* mark = mark_at({30, 80, -1500});
    // The sprite has to go first, because the mark uses the first picture among its children and
    // the label would come second.
    drop(mark->sprite());
    auto* label = mark->add<orv::Control>("Mark");
    label->set_size({120, 124});
    ticks(3);
    ASSERT_TRUE(label->visible());
    const glm::vec2 p = cam->project(mark->global_position());
    // A control's position is its top left corner, so its centre is half of 120 by 124 further on:
    // 60 across and 62 down.
    EXPECT_NEAR(label->global_position().x + 60, p.x, 0.01);
    EXPECT_NEAR(label->global_position().y + 62, p.y, 0.01);
}

TEST_F(ScreenMarkers, BeaconMarkerShowsExactlyWhileItsProbeSeesTheBeacon) {
    auto* beacon = world->add<orv::Node3D>("190");
    beacon->set_position({200, 10, -4000});
    auto* probe = beacon->add<OnScreenProbe>("OnScreen");
    probe->set_position({0, 6, 0});
    auto* marker = beacon->add<SpriteFollow3DADF>("ADFMark");
    // The path is read from the marker, so it leads to the probe beside it under the same beacon.
    marker->set_property("target", std::string("../OnScreen"));
    // One tick is enough throughout this test: unlike the distance-limited mark, this marker has
    // no interval to wait for.
    ticks(1);
    ASSERT_TRUE(marker->visible());
    EXPECT_NEAR(marker->global_position().x, cam->project(probe->global_position()).x, 0.01);
    EXPECT_GT(marker->global_position().x, 960) << "the beacon lies right of the centre";

    cam->set_rotation_degrees({0, 180, 0});  // looking away
    ticks(1);
    EXPECT_FALSE(marker->visible());
    cam->set_rotation_degrees({0, 0, 0});
    // The probe is at y = 10 + 6 = 16, so the line from the eye at 50 passes z = -2000 at about y
    // = 33, far below the wall's top at 300.
    ground_wall(-2000, 300);
    ticks(1);
    EXPECT_FALSE(marker->visible()) << "a mountain stands between";
    drop(world->get_node("Ridge"));
    ticks(1);
    EXPECT_TRUE(marker->visible());
    // This frees the marker's target while the marker lives on. It has to notice that and hide,
    // without reading the freed node.
    drop(probe);
    ticks(1);
    EXPECT_FALSE(marker->visible()) << "no probe, no marker";
}

TEST_F(ScreenMarkers, FollowingSpriteTracksItsTargetOnlyWhileVisible) {
    auto* sprite = world->add<SpriteFollow3D>("PlayerMark");
    ticks(1);
    EXPECT_EQ(sprite->global_position(), glm::vec2(0)) << "no target yet";
    // Nothing hands the sprite a target. It finds the node named "player" by itself, also when
    // that node joins the world after it.
    auto* plane = world->add<orv::Node3D>("player");
    plane->set_position({-100, 40, -800});
    ticks(1);
    const glm::vec2 first = sprite->global_position();
    EXPECT_NEAR(first.x, cam->project(plane->global_position()).x, 0.01);
    EXPECT_LT(first.x, 960);

    sprite->hide();
    // The plane crosses from left of the centre to right of it, so a sprite that went on following
    // while hidden would be caught by its position.
    plane->set_position({100, 40, -800});
    ticks(1);
    EXPECT_EQ(sprite->global_position(), first) << "a hidden sprite stays where it was";
    sprite->show();
    ticks(1);
    EXPECT_GT(sprite->global_position().x, 960);
}

TEST_F(ScreenMarkers, SunGlareWaitsForThePlaneAndFollowsTheSun) {
    auto* sun = world->add<orv::Node3D>("Sun");
    sun->set_position({0, 50, -7000});
    // The probe sits 150 above the sun's centre, so the point that decides whether the glare shows
    // is not the point the glare is drawn at. The position check further down tells the two apart.
    sun->add<OnScreenProbe>("OnScreen")->set_position({0, 150, 0});  // on the sun's upper rim
    auto made = std::make_unique<SpriteFollowSUN>();
    made->set_name("Glare");
    // Set before the sprite joins the tree, so it counts as the size the glare starts from. At the
    // centre the factor is 1, which leaves the scale at 2.
    made->scale = {2, 2};  // the scene's own size
    auto* glare = static_cast<SpriteFollowSUN*>(sun->add_child(std::move(made)));
    ticks(2);
    EXPECT_FALSE(glare->visible()) << "no plane yet";

    world->add<orv::Node3D>("player");
    ticks(1);
    ASSERT_TRUE(glare->visible());
    EXPECT_NEAR(glare->centre_distance(), 0.0, 0.5) << "the sun straight ahead";
    EXPECT_NEAR(glare->modulate().a, 0.2f, 1e-5);
    EXPECT_NEAR(glare->scale.x, 2.0f, 1e-5);

    // Off to the side: the distance is measured in the 3D view's pixels (scale 0.5).
    sun->set_position({1800, 50, -7000});
    ticks(1);
    ASSERT_TRUE(glare->visible());
    const glm::vec2 p = cam->project(sun->global_position());
    EXPECT_LT(glm::length(glare->global_position() - p), 0.01f) << "centred on the sun, not on its probe";
    // The sun is level with the eye, so it is off centre only sideways and the difference in x is
    // the whole distance.
    const double d = std::abs(p.x - 960.0) * 0.5;
    EXPECT_NEAR(glare->centre_distance(), d, 0.5);
    const GlareLook look = sun_glare(d);
    EXPECT_NEAR(glare->modulate().a, look.opacity, 1e-5);
    EXPECT_NEAR(glare->rotation_degrees, look.rotation, 1e-3);
    // The factor applies to the starting size of 2 and not to the scale left by the tick before.
    // Otherwise the glare would shrink further with every tick.
    EXPECT_NEAR(glare->scale.x, 2.0f * look.size, 1e-5) << "the scene's own size times the factor";

    sun->hide();  // bad weather takes the sun away
    ticks(1);
    EXPECT_FALSE(glare->visible());
}

}  // namespace
