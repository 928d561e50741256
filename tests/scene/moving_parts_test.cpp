// The plane's moving parts in a small flight world: the throttle knob and
// the yoke following the controls (keys on a PC, the tilt on a phone), the
// wheels and spinners turning with the speed, the door opening only on the
// ground with the engines idle and outside a bounce, the monitors
// flickering each on its own material, and a wheel shape following its node.
#include "camera_fixture.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/plane/parts/cockpit_parts.h"
#include "orv/animation/animation_player.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/scene3d/material.h"

namespace {

using namespace camtest;

class MovingParts : public FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        if (HasFatalFailure()) return;
        // The animation manager's bounce clip, as the aircraft scenes give it.
        player = plane->add<orv::AnimationPlayer>("AnimationPlayer");
        player->set_property("animations", {{"Bounce", "Assets/Fabs/PlaneParts/anims/Bounce"}});
        anim = plane->add<orvanta::AnimManagerK>("AnimManager");
        auto* cockpit = cg->add<orv::Node3D>("cockpit");
        knob = cockpit->add<orvanta::throttle_knob>("knob");
        yoke = cockpit->add<orvanta::yoke>("yoke");
        post = yoke->add<orv::Node3D>("post");
        wheel = post->add<orv::Node3D>("Yoke");
        auto* body = cg->add<orv::Node3D>("body");
        door = body->add<orvanta::doorActor>("Door");
        door->distance = 0.8;
        auto* gear_leg = plane->add<orv::Node3D>("moveParts")->add<orv::Node3D>("movePart_L");
        tyre = gear_leg->add<orvanta::weel>("wheelL");
        spinner = body->add<orvanta::weel>("prop1_cone");
    }
    void action(const char* name, bool pressed, float strength = 1.0f) {
        orv::InputEvent e;
        e.type = orv::InputEventType::Action;
        e.action = name;
        e.pressed = pressed;
        e.strength = pressed ? strength : 0.0f;
        send(e);
    }
    float z_deg(const orv::Node3D* n) const { return n->rotation_degrees().z; }

    orv::AnimationPlayer* player = nullptr;
    orvanta::AnimManagerK* anim = nullptr;
    orvanta::throttle_knob* knob = nullptr;
    orvanta::yoke* yoke = nullptr;
    orv::Node3D* post = nullptr;
    orv::Node3D* wheel = nullptr;
    orvanta::doorActor* door = nullptr;
    orvanta::weel* tyre = nullptr;
    orvanta::weel* spinner = nullptr;
};

TEST_F(MovingParts, ThrottleKnobFollowsTheThrottle) {
    const struct {
        double push;
        float deg;
    } cases[] = {{0, 0}, {0.25, -20}, {1, -80}, {0.2, -16}};
    for (const auto& c : cases) {
        plane->push = c.push;
        frames();
        EXPECT_NEAR(z_deg(knob), c.deg, 1e-3) << c.push;
    }
    gm->currentSCN = 3;  // the hangar's plane keeps its knob
    plane->push = 0.5;
    frames();
    EXPECT_NEAR(z_deg(knob), -16, 1e-3);
}

TEST_F(MovingParts, YokeFollowsTheKeysWithALag) {
    struct Case {
        const char* act;
        float column, wheel;
    };
    const Case cases[] = {{"left", 0, 40}, {"right", 0, -40}, {"up", -15, 0}, {"down", 10, 0}};
    for (const Case& c : cases) {
        action(c.act, true);
        frames(3);
        EXPECT_LT(std::abs(z_deg(wheel)) + std::abs(z_deg(post)), 10.0f) << c.act << ": it lags";
        frames(300);
        EXPECT_NEAR(z_deg(post), c.column, 0.05) << c.act;
        EXPECT_NEAR(z_deg(wheel), c.wheel, 0.05) << c.act;
        action(c.act, false);
        frames(300);
        EXPECT_NEAR(z_deg(post), 0, 0.05) << c.act << " released";
        EXPECT_NEAR(z_deg(wheel), 0, 0.05) << c.act << " released";
    }
}

TEST_F(MovingParts, YokeTurnsTheColumnAndWheelItHasNow) {
    action("left", true);
    frames(300);
    ASSERT_NEAR(z_deg(wheel), 40, 0.05);
    // A new column with its wheel in place of the old one: the new ones turn,
    // the one taken out stays as it was.
    std::unique_ptr<orv::Node> old_post = yoke->remove_child(post);
    auto* fresh_post = yoke->add<orv::Node3D>("post");
    auto* fresh_wheel = fresh_post->add<orv::Node3D>("Yoke");
    action("left", false);
    action("down", true);
    frames(300);
    EXPECT_NEAR(z_deg(fresh_post), 10, 0.05);
    EXPECT_NEAR(z_deg(fresh_wheel), 0, 0.05);
    EXPECT_NEAR(z_deg(wheel), 40, 0.05);
    EXPECT_NEAR(z_deg(post), 0, 0.05);
    // A renamed wheel is not turned, until it gets its name back.
    fresh_wheel->set_name("Spare");
    action("down", false);
    action("right", true);
    frames(300);
    EXPECT_NEAR(z_deg(fresh_wheel), 0, 0.05);
    fresh_wheel->set_name("Yoke");
    frames(300);
    EXPECT_NEAR(z_deg(fresh_wheel), -40, 0.05);
}

TEST_F(MovingParts, YokeFollowsThePhoneTiltAndTheControllerChoice) {
    gm->mobile = true;
    gm->umobCTRL = false;
    plane->rollAccel = 0.25;
    plane->pitchAccel = -0.4;
    frames(300);
    EXPECT_NEAR(z_deg(wheel), -20, 0.05) << "roll input twice the tilt";
    EXPECT_NEAR(z_deg(post), 8, 0.05);
    // The player switches to the pad in flight: the keys take over.
    gm->umobCTRL = true;
    action("left", true);
    frames(300);
    EXPECT_TRUE(yoke->umobCTRL);
    EXPECT_NEAR(z_deg(wheel), 40, 0.05);
    EXPECT_NEAR(z_deg(post), 0, 0.05);
    action("left", false);
}

TEST_F(MovingParts, WheelsTurnOnTheGroundWithGearDownAndSpinnersAlways) {
    struct Case {
        const char* what;
        bool grounded;
        int gear;
        bool wheel_turns;
    };
    const Case cases[] = {{"rolling", true, 0, true},
                          {"gear up on the ground", true, 1, false},
                          {"in the air", false, 0, false}};
    plane->speed = 1000;  // 10 m/s: 1/6 radian per step
    for (const Case& c : cases) {
        plane->grounded = c.grounded;
        anim->gearFlag = c.gear;
        const glm::mat3 w0 = tyre->transform().basis, s0 = spinner->transform().basis;
        frames();
        EXPECT_EQ(tyre->transform().basis != w0, c.wheel_turns) << c.what;
        EXPECT_NE(spinner->transform().basis, s0) << c.what << ": the spinner turns";
        // About the mesh's own x axis: that axis stays put.
        EXPECT_NEAR(glm::dot(spinner->transform().basis[0], s0[0]), 1.0f, 1e-4) << c.what;
    }
}

// A plane root without the player's flight state that gives its speed
// through the link an AI plane's model implements, with a manager giving
// its flags through the gear link.
struct LinkedPlane : orv::Node3D, orvanta::PlaneSpeedLink {
    double speed = 0;
    double plane_speed() const override { return speed; }
};
struct LinkedManager : orv::Node, orvanta::GearFlagLink {
    int flag = 0;
    bool on_ground = false;
    int gear_flag() const override { return flag; }
    bool manager_grounded() const override { return on_ground; }
};

TEST_F(MovingParts, WheelsOfOtherPlanesReadTheirLinksAsTheirProperties) {
    // The same plane twice: once through the links, once through plain
    // properties only (a preview's root); both wheels must turn alike.
    auto* linked = world->add<LinkedPlane>("Linked");
    auto* linked_am = linked->add<LinkedManager>("AnimManager");
    auto* linked_tyre = linked->add<orv::Node3D>("moveParts")->add<orvanta::weel>("wheelL");
    auto* plain = world->add<orv::Node3D>("Plain");
    auto* plain_am = plain->add<orv::Node>("AnimManager");
    auto* plain_tyre = plain->add<orv::Node3D>("moveParts")->add<orvanta::weel>("wheelL");
    struct Case {
        const char* what;
        double speed;
        bool grounded;
        int gear;
        bool turns;
    };
    const Case cases[] = {{"rolling", 1000, true, 0, true},
                          {"rolling faster", 2500, true, 0, true},
                          {"gear up on the ground", 1000, true, 1, false},
                          {"in the air", 1000, false, 0, false},
                          {"standing", 0, true, 0, false}};
    for (const Case& c : cases) {
        linked->speed = c.speed;
        linked_am->on_ground = c.grounded;
        linked_am->flag = c.gear;
        plain->set_extra_property("speed", c.speed);
        plain_am->set_extra_property("grounded", c.grounded);
        plain_am->set_extra_property("gearFlag", c.gear);
        const glm::mat3 before = linked_tyre->transform().basis;
        frames();
        EXPECT_EQ(linked_tyre->transform().basis != before, c.turns) << c.what;
        EXPECT_EQ(linked_tyre->transform().basis, plain_tyre->transform().basis) << c.what;
    }
    // The wheel moved to another plane follows the new one at once.
    auto* other = world->add<LinkedPlane>("Other");
    auto* other_am = other->add<LinkedManager>("AnimManager");
    other->speed = 1000;
    other_am->on_ground = true;
    std::unique_ptr<orv::Node> moved = linked_tyre->parent()->remove_child(linked_tyre);
    other->add_child(std::move(moved));
    linked->speed = 0;
    const glm::mat3 before = linked_tyre->transform().basis;
    frames();
    EXPECT_NE(linked_tyre->transform().basis, before) << "turns with its new plane";
}

TEST_F(MovingParts, DoorOpensOnlyOnTheGroundWithTheEnginesIdle) {
    struct Case {
        const char* what;
        bool grounded;
        double thrust;
        bool bouncing;
        bool opens;
    };
    const Case cases[] = {
        {"in the air", false, 0, false, false},
        {"thrust set", true, 0.6, false, false},
        {"bouncing", true, 0, true, false},
        {"parked", true, 0.2, false, true},
    };
    for (const Case& c : cases) {
        plane->grounded = c.grounded;
        plane->timer_onAir = c.grounded ? 0 : 5;  // what the animation manager goes by
        plane->thrust = c.thrust;
        if (c.bouncing) {
            player->play("Bounce");
            frames();
            ASSERT_TRUE(anim->bouncing);
        }
        action("door", true);
        frames();
        action("door", false);
        frames(600);
        if (c.opens) {
            EXPECT_FLOAT_EQ(door->position().z, -0.8f) << c.what << ": slid back by its distance";
            EXPECT_FALSE(door->moving()) << c.what << ": and stopped there";
        } else {
            EXPECT_FLOAT_EQ(door->position().z, 0.0f) << c.what;
        }
    }
}

TEST_F(MovingParts, SwingingDoorTurnsByItsAngle) {
    door->is_slide = false;
    door->angle = 75;
    action("door", true);
    frames();
    action("door", false);
    frames(60);
    EXPECT_GT(z_deg(door), 30.0f);
    EXPECT_LT(z_deg(door), 75.0f) << "with a lag";
    frames(900);
    EXPECT_FLOAT_EQ(z_deg(door), 75.0f);
    EXPECT_FLOAT_EQ(door->position().z, 0.0f);
}

TEST_F(MovingParts, MonitorsFlickerEachOnItsOwnMaterial) {
    // Two monitors loaded with one material file, as the aircraft scenes
    // give them, and one of another colour.
    const auto make = [&](const char* name, const std::string& material) {
        auto m = std::make_unique<orvanta::Monitor01>();
        m->set_name(name);
        EXPECT_TRUE(m->set_material_path(material)) << material;
        return static_cast<orvanta::Monitor01*>(cg->add_child(std::move(m)));
    };
    const std::string shared = "Assets/Fabs/PlaneParts/materials/monitor";
    auto* a = make("monitor_L", shared);
    auto* b = make("monitor_R", shared);
    auto* plain = make("monitor_plain", "Assets/Fabs/PlaneParts/materials/panel");
    ASSERT_NE(a->material(), b->material()) << "each monitor took its own copy";
    const auto colour = [](const orv::MeshInstance3D* m) {
        return dynamic_cast<const orv::StandardMaterial3D*>(m->material().get())->albedo_color;
    };
    const glm::vec4 panel = colour(plain);
    b->timer = 0.02;  // out of step with the other
    int a_changes = 0, b_changes = 0;
    glm::vec4 last_a = colour(a), last_b = colour(b);
    for (int i = 0; i < 60; ++i) {
        frames();
        a_changes += !orvanta::same_colour(colour(a), last_a);
        b_changes += !orvanta::same_colour(colour(b), last_b);
        last_a = colour(a);
        last_b = colour(b);
        EXPECT_TRUE(orvanta::same_colour(last_a, orvanta::kMonitorA) ||
                    orvanta::same_colour(last_a, orvanta::kMonitorB));
    }
    EXPECT_GE(a_changes, 25) << "about every 0.025 s (two frames)";
    EXPECT_GE(b_changes, 25);
    EXPECT_EQ(colour(plain), panel) << "a material of another colour never changes";
}

TEST_F(MovingParts, WheelShapeFollowsItsNode) {
    auto* target = plane->add<orv::Node3D>("follow_me");
    target->set_position({1, -2, 3});
    auto* shape = plane->add<orvanta::CollisionWheel>("ShapeWheel");
    shape->roda = "../follow_me";
    frames();
    EXPECT_EQ(shape->global_position(), target->global_position());
    target->set_position({0.5f, -1, 2});
    frames();
    EXPECT_EQ(shape->global_position(), target->global_position());
    shape->roda = "../missing";
    frames();  // logs once, stays where it was
    EXPECT_EQ(shape->global_position(), target->global_position());
}

}  // namespace
