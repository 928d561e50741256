// The flight cameras in a small flight world: the orbit rig following the
// plane in focus, its keys, stick, drag and wheel, the phones' auto-trail and
// the one-time clearing of the AI focus; the cockpit camera's look limits and
// freezes; the plane-view rig's zoom and drag switch; the fly-by camera
// watching the plane; the follower.
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "camera_fixture.h"
#include "game/gplay/cameras/Pivot.h"
#include "game/gplay/cameras/camera_view.h"
#include "game/gplay/cameras/followPlayer.h"
#include "game/gplay/cameras/rules/camera_math.h"

namespace {

using namespace camtest;
using orvanta::orbit;

constexpr double kDeg = kPi / 180.0;

class CameraRigs : public FlightWorld {};

TEST_F(CameraRigs, OrbitFindsThePlaneAndFollowsItsPositionOnly) {
    plane->set_position({120, 35, -40});
    plane->set_rotation_degrees({10, 40, 5});
    frames();
    EXPECT_EQ(rig->player.get(), plane);
    EXPECT_TRUE(rig->focus_is_player());
    EXPECT_NEAR(glm::length(rig->global_position() - plane->global_position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(rig->rotation()), 0.0f, 1e-6f);  // the view keeps its own heading

    // The focus set from outside (the traffic view) is kept: the search is done.
    orv::Node3D* ai = add_ai_plane("AI_A320", false);
    ai->set_position({-300, 80, 500});
    rig->player = ai->handle_as<orv::Node3D>();
    frames();
    EXPECT_EQ(rig->player.get(), ai);
    EXPECT_NEAR(glm::length(rig->global_position() - ai->global_position()), 0.0f, 1e-4f);
}

TEST_F(CameraRigs, OrbitLookKeysTurnOneRadianPerSecond) {
    frames();
    const struct {
        const char* action;
        double sign;
    } cases[] = {{"look_R", 1.0}, {"look_L", -1.0}};
    for (const auto& c : cases) {
        rig->set_rotation({0, 0, 0});
        tree.input().action_press(c.action);
        frames(30);
        tree.input().action_release(c.action);
        EXPECT_NEAR(rig->rotation().y, c.sign * 0.5, 1e-3) << c.action;
    }
}

TEST_F(CameraRigs, StickTurnsTheOrbitViewOnlyInTheTrafficView) {
    orv::Node3D* ai = add_ai_plane("AI_A320", true);
    frames();
    const struct {
        bool traffic;
        const char* action;
        double yaw, pitch;  // radians after 0.5 s at full deflection, sensitivity 0.5
    } cases[] = {
        {true, "left", -0.25, 0}, {true, "right", 0.25, 0}, {true, "up", 0, -0.25},
        {true, "down", 0, 0.25},  {false, "left", 0, 0},    {false, "up", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << (c.traffic ? " in the traffic view" : " flying"));
        rig->player = c.traffic ? ai->handle_as<orv::Node3D>() : plane->handle_as<orv::Node3D>();
        rig->set_rotation({0, 0, 0});
        gear->set_rotation({0, 0, 0});
        tree.input().action_press(c.action, 1.0f);
        frames(30);
        tree.input().action_release(c.action);
        EXPECT_NEAR(rig->rotation().y, c.yaw, 2e-3);
        EXPECT_NEAR(gear->rotation().x, c.pitch, 2e-3);
    }
}

TEST_F(CameraRigs, PhoneOutsideCameraTrailsBehindThePlane) {
    gm->mobile = true;
    plane->set_rotation_degrees({0, 30, 0});
    rig->set_rotation_degrees({0, 170, 0});  // in front of the plane, on its left
    frames(600);
    // Behind: the plane's heading minus 180 degrees, reached the short way.
    EXPECT_NEAR(std::remainder(rig->rotation().y - (30 - 180) * kDeg, 2 * kPi), 0.0, 1e-3);
    EXPECT_NEAR(gear->rotation().x, orbit::kTrailPitch * kDeg, 1e-3);

    // A drag holds the view where the player puts it.
    mouse_button(true);
    rig->set_rotation_degrees({0, 90, 0});
    frames(60);
    EXPECT_NEAR(rig->rotation_degrees().y, 90.0f, 1e-3f);
    mouse_button(false);
    frames(60);
    // Swinging back behind the plane (the short way: 120 degrees to go).
    EXPECT_LT(std::abs(std::remainder(rig->rotation_degrees().y - (30.0 - 180.0), 360.0)), 10.0);
}

TEST_F(CameraRigs, OrbitDragAcceleratesAndFallsBack) {
    outside->make_current();
    frames();
    mouse_button(true);
    double turned = 0.0, expected = 0.0, s = 0.0001;
    for (int i = 0; i < 30; ++i) {
        mouse_motion({-1, 0});
        s = std::min(0.002, s + 0.0001);  // raised first, then used
        expected += s;                    // each pixel to the left turns by +sensitivity
    }
    turned = rig->rotation().y;
    EXPECT_NEAR(rig->mouse_sensitivity, 0.002, 1e-12);
    EXPECT_NEAR(turned, expected, 1e-5);
    frames();
    EXPECT_NEAR(rig->mouse_sensitivity, 0.002, 1e-12);  // still dragging
    mouse_button(false);
    frames();
    EXPECT_DOUBLE_EQ(rig->mouse_sensitivity, 0.0001);

    // Another camera in use: the drag does not turn the outside view.
    cockpit->make_current();
    const float before = rig->rotation().y;
    mouse_button(true);
    mouse_motion({-50, 20});
    mouse_button(false);
    EXPECT_FLOAT_EQ(rig->rotation().y, before);
}

TEST_F(CameraRigs, WheelZoomStopsAtTheLimits) {
    outside->make_current();
    auto* stage = world->add<orvanta::Pivot>("Pivot");
    auto* pgear = stage->add<orv::Node3D>("gear");
    auto* pcam = pgear->add<orv::Camera3D>("Camera");
    pcam->fov = 60;
    frames();
    const struct {
        bool up;
        float orbit_fov, pivot_fov;
    } cases[] = {{true, 20, 30}, {false, 80, 90}};
    for (const auto& c : cases) {
        for (int i = 0; i < 100; ++i) wheel(c.up);
        EXPECT_FLOAT_EQ(outside->fov, c.orbit_fov) << (c.up ? "up" : "down");
        EXPECT_FLOAT_EQ(pcam->fov, c.pivot_fov) << (c.up ? "up" : "down");
    }
    EXPECT_FALSE(rig->dragging);  // wheel notches are no drag
}

TEST_F(CameraRigs, PlaneViewDragOnlyWhileAllowed) {
    auto* stage = world->add<orvanta::Pivot>("Pivot");
    auto* pcam = stage->add<orv::Node3D>("gear")->add<orv::Camera3D>("Camera");
    pcam->fov = 60;
    frames();
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "canDrag" : "map panel open");
        stage->canDrag = allowed;
        stage->set_rotation({0, 0, 0});
        mouse_button(true);
        mouse_motion({-10, 0});
        mouse_button(false);
        wheel(true);
        EXPECT_NEAR(stage->rotation().y, allowed ? 0.08 : 0.0, 1e-5);
        EXPECT_FLOAT_EQ(pcam->fov, allowed ? 59.0f : 60.0f);
        EXPECT_FALSE(stage->dragging);
    }
}

TEST_F(CameraRigs, ReturningToThePlayerClearsTheAiFocusOnce) {
    frames();  // the rig finds the player's plane first
    orv::Node3D* a = add_ai_plane("AI_A", true);
    orv::Node3D* b = add_ai_plane("AI_B", true);
    rig->cancheck = true;  // as the traffic-camera cycle sets it
    gm->aiOnFocus = true;
    rig->player = a->handle_as<orv::Node3D>();
    frames(2);  // the focus is on an AI plane: nothing is cleared yet
    EXPECT_TRUE(gm->aiOnFocus);
    EXPECT_TRUE(on_focus(a));
    EXPECT_TRUE(rig->cancheck);

    rig->player = plane->handle_as<orv::Node3D>();
    frames();
    EXPECT_FALSE(gm->aiOnFocus);
    EXPECT_FALSE(on_focus(a));
    EXPECT_FALSE(on_focus(b));
    EXPECT_FALSE(rig->cancheck);

    // Once only: marks set again later are left alone until the next traffic view.
    a->find_child("AIComander")->set_extra_property("onFocus", true);
    gm->aiOnFocus = true;
    frames(3);
    EXPECT_TRUE(on_focus(a));
    EXPECT_TRUE(gm->aiOnFocus);
}

TEST_F(CameraRigs, CockpitYawBandAndPitchLimit) {
    const struct {
        float pitch, yaw, want_pitch, want_yaw;
    } cases[] = {
        {0, 30, 0, 80}, {0, -30, 0, -80}, {70, 180, 60, 180}, {-70, 150, -60, 150}, {20, -120, 20, -120},
    };
    gm->usingUI = true;  // no head look: only the limits act
    for (const auto& c : cases) {
        cockpit->set_rotation_degrees({c.pitch, c.yaw, 15});
        frames();
        const glm::vec3 r = cockpit->rotation_degrees();
        EXPECT_NEAR(r.x, c.want_pitch, 1e-3) << c.pitch << "/" << c.yaw;
        EXPECT_NEAR(std::remainder(r.y - c.want_yaw, 360.0), 0.0, 1e-3) << c.pitch << "/" << c.yaw;
        EXPECT_NEAR(r.z, 0.0, 1e-3);  // never rolls
    }
}

TEST_F(CameraRigs, CockpitHeadLookFreezesOnTheHudOrAnAiPlane) {
    const struct {
        bool using_ui, ai_on_focus, turns;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "usingUI " << c.using_ui << " aiOnFocus " << c.ai_on_focus);
        gm->usingUI = c.using_ui;
        gm->aiOnFocus = c.ai_on_focus;
        cockpit->set_rotation_degrees({0, 180, 0});
        tree.input().action_press("look_L", 1.0f);
        frames(30);
        tree.input().action_release("look_L");
        // 0.5 s x sensitivity 0.5: a quarter radian to the left.
        const double want = c.turns ? kPi + 0.25 : kPi;
        EXPECT_NEAR(std::remainder(cockpit->rotation().y - want, 2 * kPi), 0.0, 2e-3);
    }
}

TEST_F(CameraRigs, CockpitLensShiftFollowsTheStick) {
    gm->usingUI = true;
    tree.input().action_press("down", 1.0f);
    tree.input().action_press("right", 1.0f);
    frames(600);
    EXPECT_NEAR(cockpit->v_target, 1.0 / 50, 1e-9);
    EXPECT_NEAR(cockpit->h_target, 1.0 / 100, 1e-9);
    EXPECT_NEAR(cockpit->v_offset, 1.0 / 50, 1e-4);
    EXPECT_NEAR(cockpit->h_offset, 1.0 / 100, 1e-4);
    tree.input().release_all();
    frames(600);
    EXPECT_NEAR(cockpit->v_offset, 0.0, 1e-4);
}

TEST_F(CameraRigs, CockpitDragTurnsOnlyWhileCurrent) {
    cockpit->set_rotation_degrees({0, 180, 0});
    frames();
    mouse_button(true);
    mouse_motion({10, 0});  // not the camera in use: nothing
    EXPECT_NEAR(std::remainder(cockpit->rotation().y - kPi, 2 * kPi), 0.0, 1e-5);
    cockpit->make_current();
    mouse_motion({10, 5});
    mouse_button(false);
    EXPECT_NEAR(std::remainder(cockpit->rotation_degrees().y - (180.0 + 0.02 / kDeg), 360.0), 0.0, 0.05);
    EXPECT_GT(cockpit->rotation_degrees().x, 0.0f);
}

TEST_F(CameraRigs, FlyByCameraWatchesThePlanePass) {
    plane->set_position({0, 10, 0});
    flyby->set_position({40, 20, 200});
    frames();
    EXPECT_FALSE(flyby->target.valid());  // not asked to look for it yet
    flyby->canfind = true;
    frames();
    EXPECT_EQ(flyby->target.get(), plane);
    EXPECT_FALSE(flyby->canfind);
    const orv::Transform3D before = flyby->transform();
    frames();
    EXPECT_TRUE(flyby->transform() == before);  // not current: stands still

    flyby->make_current();
    for (glm::vec3 p : {glm::vec3(0, 10, 0), glm::vec3(30, 12, 180), glm::vec3(80, 15, 260)}) {
        plane->set_position(p);
        frames();
        const glm::vec3 want = glm::normalize(p - flyby->global_position());
        EXPECT_GT(glm::dot(flyby->forward(), want), 0.9999f);
        EXPECT_NEAR(glm::dot(flyby->global_transform().basis[0], glm::vec3(0, 1, 0)), 0.0f,
                    1e-4f);  // no roll
    }
}

TEST_F(CameraRigs, FollowerStaysOnTheShownPlane) {
    auto* view = tree.current_scene()->add<orv::Node>("View");
    auto* shown = view->add<orv::Node3D>("Stage")->add<orv::Node3D>("SJ100K");
    auto* follower = tree.current_scene()->add<orvanta::followPlayer>("follow");
    EXPECT_EQ(follower->followed.get(), shown);
    for (glm::vec3 p : {glm::vec3(1, 2, 3), glm::vec3(-40, 0, 9)}) {
        shown->set_position(p);
        frames();
        EXPECT_NEAR(glm::length(follower->global_position() - p), 0.0f, 1e-5f);
    }
}

}  // namespace

namespace {

TEST_F(CameraRigs, WorldBaseCarriesTheRigs) {
    std::unique_ptr<orv::Node> base = orv::instantiate_scene("Scenes/Worlds/WorldBase");
    ASSERT_NE(base, nullptr);
    auto* r = dynamic_cast<orbit*>(base->find_child("orbit"));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->pitch_pivot(), nullptr);
    EXPECT_NE(r->camera(), nullptr);
    EXPECT_NE(dynamic_cast<orvanta::PassByCam*>(base->find_child("PassByCam")), nullptr);
}

}  // namespace

// The cockpit camera, tick by tick, against the steps it makes spelled out on a
// bare node: level the roll, the head turn, hold the limits. A settled view
// makes no new basis; anything that moves the camera in between, or a head
// turn, must be followed exactly as before.
TEST_F(CameraRigs, CockpitViewIsExactlyWhatEveryTickWouldMake) {
    orv::Node3D plain;
    const auto plain_tick = [&](bool look_left) {
        const float turn = static_cast<float>(1.0 * kDt * orvanta::controller_sensitivity(cockpit));
        glm::vec3 r = plain.rotation_degrees();
        r.z = 0.0f;
        plain.set_rotation_degrees(r);
        if (look_left) plain.rotate_object_local({0, 1, 0}, turn);
        r = plain.rotation_degrees();
        r.y = static_cast<float>(orvanta::cam::cockpit_yaw(r.y));
        r.x = static_cast<float>(orvanta::cam::cockpit_pitch(r.x));
        plain.set_rotation_degrees(r);
    };
    const auto same_bits = [](const orv::Transform3D& a, const orv::Transform3D& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    const struct {
        const char* what;
        std::function<void(orv::Node3D&)> move;  // made on both, before the ticks
        bool look_left;
        int ticks;
    } steps[] = {
        {"rolled and pitched",
         [](orv::Node3D& n) {
             n.set_rotation_degrees({17.3f, 171.1f, 12.7f});
         },
         false, 5},
        {"settled", [](orv::Node3D&) {}, false, 20},
        {"head turned", [](orv::Node3D&) {}, true, 4},
        {"settled after the turn", [](orv::Node3D&) {}, false, 6},
        {"head turned at another sensitivity",
         [&](orv::Node3D&) { gm->data["options"]["ctlr_sensitivity"] = 1.25; }, true, 3},
        {"turned about its own axis",
         [](orv::Node3D& n) {
             n.rotate_object_local({0, 0, 1}, 0.31f);
         },
         false, 3},
        {"turned about the parent's axis",
         [](orv::Node3D& n) {
             n.rotate({1, 0, 0}, -0.2f);
         },
         false, 3},
        {"placed outside the limits",
         [](orv::Node3D& n) {
             orv::Transform3D t = n.transform();
             t.basis = orv::basis_from_euler(glm::radians(glm::vec3(-75.0f, 20.0f, -5.0f)));
             n.set_transform(t);
         },
         false, 4},
        {"levelled again by hand",
         [](orv::Node3D& n) {
             n.set_rotation_degrees({5.0f, 200.0f, 0.0f});
         },
         false, 4},
        {"head turned after the input map was loaded again",
         [&](orv::Node3D&) {
             ASSERT_TRUE(tree.input().load_map_file(orvtest::source_content_dir() + "/input_map.json"));
         },
         true, 3},
    };
    gm->usingUI = false;
    gm->aiOnFocus = false;
    for (const auto& s : steps) {
        s.move(*cockpit);
        s.move(plain);
        if (s.look_left) tree.input().action_press("look_L", 1.0f);
        for (int i = 0; i < s.ticks; ++i) {
            tree.iteration(kDt);
            plain_tick(s.look_left);
            EXPECT_TRUE(same_bits(cockpit->transform(), plain.transform())) << s.what << ", tick " << i;
        }
        tree.input().action_release("look_L");
    }
    // The stick still shifts the lens after the map was loaded again.
    tree.input().action_press("down", 1.0f);
    tree.input().action_press("left", 0.5f);
    frames();
    EXPECT_DOUBLE_EQ(cockpit->v_target, 1.0 / 50);
    EXPECT_DOUBLE_EQ(cockpit->h_target, -0.5 / 100);
}
