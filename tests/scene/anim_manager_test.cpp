// The animation managers on the game's own aircraft scenes: the gear moved
// by the `gear` action (one movement per command, the wheel shapes at the
// end, never locked out by a cut clip), flap easing, hydraulic failure, the
// stick-driven surfaces, the bounce and the door, and the AI plane's gear.
#include <cmath>
#include <string>

#include "anim_fixture.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/plane/parts/AnimManager_AI.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/animation/animation_player.h"

namespace {

using namespace animtest;
using orvanta::parts::height_in_plane;

constexpr const char* kA319 = "Assets/Fabs/Airliners/A319/A319";
constexpr const char* kAI_A319 = "Assets/Fabs/Airliners/A319/AI_A319";
// 1.5 / 0.3 = 5 seconds, or 300 frames; the tests wait a little longer so that the end of the clip
// has been handled.
constexpr double kGearSeconds = 1.5 / 0.3;  // the clip's length at its speed

class AnimSceneManager : public AnimScene {
protected:
    void place_player() {
        ASSERT_NE(place(kA319), nullptr);
        am = plane->get_node_as<AnimManagerK>("AnimManager");
        ap = plane->get_node_as<orv::AnimationPlayer>("AnimationPlayer");
        ASSERT_NE(am, nullptr);
        ASSERT_NE(ap, nullptr);
        // Connected once the plane is in the tree, so the list holds only clips started from here
        // on.
        ap->animation_started.connect([this](const std::string& n) { started.push_back(n); });
        plane->timer_onAir = 0;
        frames(1);
    }
    int starts_of(const std::string& clip) const {
        return static_cast<int>(std::count(started.begin(), started.end(), clip));
    }
    float height(const char* node) const {
        return height_in_plane(plane, plane->get_node_as<orv::Node3D>(node));
    }
    // The nose leg's downward axis: straight down when extended, folded forward
    // (about 95 degrees round) when retracted.
    static bool folded(const orv::Node3D* leg) {
        // Uses the leg's local transform, so the plane's 0.15 scale does not shorten the vector.
        // At 95 degrees z is about 0.996 and y about 0.09, which passes; the limit of 0.99 allows
        // roughly 82 to 98 degrees.
        return (leg->transform().basis * glm::vec3(0, -1, 0)).z > 0.99f;
    }
    static bool extended(const orv::Node3D* leg) {
        // The limit of -0.999 allows the leg to be about 2.5 degrees off straight down.
        return (leg->transform().basis * glm::vec3(0, -1, 0)).y < -0.999f;
    }
    const orv::Node3D* nose_leg() const { return plane->get_node_as<orv::Node3D>("moveParts/movePart_C"); }
    double z_of(const char* path) const {
        return plane->get_node_as<orv::Node3D>(path)->rotation_degrees().z;
    }

    AnimManagerK* am = nullptr;
    orv::AnimationPlayer* ap = nullptr;
    std::vector<std::string> started;
};

TEST_F(AnimSceneManager, GearDoublePressStartsOneMovementAndTheShapesFollowAtTheEnd) {
    place_player();
    // Taken before the gear moves. Collision_C serves as the raised height: the side shapes and
    // RayRef are expected to reach it once the gear is up.
    const float down_L = height("Collision_L"), down_ray = height("RayRef"), up = height("Collision_C");
    ASSERT_LT(down_L, up);
    EXPECT_EQ(am->gearFlag, 0);
    tap("gear");
    // Ten frames into a clip of about 300, so the second press falls well inside the movement.
    frames(10);
    tap("gear");
    EXPECT_EQ(starts_of("Gear"), 1) << "the second press is ignored while the gear moves";
    EXPECT_EQ(sounds->gears, 1);
    EXPECT_FALSE(am->canGear);
    EXPECT_EQ(am->gearFlag, 0) << "the flag changes when the clip ends";
    EXPECT_NEAR(height("Collision_L"), down_L, 1e-4);
    seconds(kGearSeconds + 0.2);
    EXPECT_TRUE(am->canGear);
    EXPECT_EQ(am->gearFlag, 1);
    EXPECT_TRUE(folded(nose_leg()));
    for (const char* n : {"Collision_L", "Collision_R", "RayRef"}) EXPECT_NEAR(height(n), up, 1e-4) << n;
    // And down again.
    tap("gear");
    // The count runs over the whole test, so the second movement makes it 2.
    EXPECT_EQ(starts_of("Gear"), 2);
    seconds(kGearSeconds + 0.2);
    EXPECT_EQ(am->gearFlag, 0);
    EXPECT_TRUE(extended(nose_leg()));
    EXPECT_NEAR(height("Collision_L"), down_L, 1e-4);
    EXPECT_NEAR(height("RayRef"), down_ray, 1e-4);
}

// The previews show the same plane: the briefing ignores both keys; the
// hangar ignores the gear but opens the door of the plane it shows.
class AnimPreviewKeys : public AnimSceneManager {
protected:
    // The scene number changes only after the plane is placed, so both previews start from the
    // same working plane. The wait covers a full gear movement, which would reveal a late start
    // through the flag.
    void press_both_in(int scene) {
        place_player();
        gm->currentSCN = scene;
        tap("gear");
        tap("door");
        seconds(kGearSeconds + 0.2);
        EXPECT_EQ(starts_of("Gear"), 0);
        EXPECT_EQ(am->gearFlag, 0);
    }
};

TEST_F(AnimPreviewKeys, TheBriefingIgnoresTheGearAndDoorKeys) {
    press_both_in(1);
    EXPECT_EQ(starts_of("Door"), 0);
    EXPECT_TRUE(am->door_is_up);
}

TEST_F(AnimPreviewKeys, TheHangarIgnoresTheGearButOpensTheDoor) {
    press_both_in(3);
    EXPECT_EQ(starts_of("Door"), 1);
    EXPECT_FALSE(am->door_is_up);
}

// However the "Gear" clip is cut off, the gear movement ends at once and the
// next command is taken.
TEST_F(AnimSceneManager, GearNeverSticksWhenItsClipIsCutOff) {
    const struct {
        const char* how;
        void (*cut)(orv::AnimationPlayer&);
        bool legs_at_end;  // false: the other clip drives the legs now
    } cuts[] = {
        {"another clip on the gear's tracks",
         [](orv::AnimationPlayer& p) {
             auto tow = std::make_shared<orv::Animation>();
             tow->set_length(2);
             const int t = tow->add_transform_track("moveParts/movePart_C");
             tow->add_rotation_key(t, 0, {0, 10, 0});
             p.add_animation("Tow", tow);
             p.play("Tow");
         },
         false},
        {"the player stopped", [](orv::AnimationPlayer& p) { p.stop(); }, true},
        {"the clip stopped where it was", [](orv::AnimationPlayer& p) { p.stop_animation("Gear", false); },
         true},
    };
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.how);
        // A new tree and plane for each case, so each cut starts with the gear down. SetUp does
        // not empty the list of started clips, so that is done by hand.
        SetUp();
        started.clear();
        place_player();
        tap("gear");
        // One second into the five, so the cut comes in the middle of the movement.
        seconds(1);
        ASSERT_TRUE(ap->is_playing_animation("Gear"));
        c.cut(*ap);
        frames(2);
        EXPECT_TRUE(am->canGear) << "the gear command is free again";
        // Only a fifth of the clip has played, yet the flag goes from 0 to 1 as if it had ended,
        // and the shapes are raised with it.
        EXPECT_EQ(am->gearFlag, 1) << "counted as retracted";
        EXPECT_NEAR(height("Collision_L"), height("Collision_C"), 1e-4);
        if (c.legs_at_end) {
            EXPECT_TRUE(folded(nose_leg())) << "the legs shown at the end of the movement";
        }
        // With the flag at 1 this command lowers the gear, and the Gear clip takes the legs back
        // even from the clip that cut it off.
        tap("gear");
        EXPECT_EQ(starts_of("Gear"), 2) << "a new command moves the gear";
        seconds(kGearSeconds + 0.2);
        EXPECT_EQ(am->gearFlag, 0);
        EXPECT_TRUE(extended(nose_leg()));
    }
}

TEST_F(AnimSceneManager, FlapsTakeFourAndAHalfSecondsAndHalfAtDoubleSpeed) {
    // 4.5 s at 60 frames a second are 270 frames; at double time scale each frame counts twice,
    // leaving 135.
    const struct {
        double game_speed;
        int frames;
    } cases[] = {{1, 270}, {2, 135}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game_speed);
        SetUp();
        place_player();
        tree().set_time_scale(c.game_speed);
        plane->currentFlap = 45;
        int n = 0;
        // currentFlap is positive while the angle is negative, so 45 is reached at -45. The cap of
        // 1000 frames ends the loop if the flaps never arrive.
        while (am->angleFlap > -45 + 0.01 && n < 1000) {
            frames(1);
            ++n;
        }
        EXPECT_NEAR(n, c.frames, 2);
        EXPECT_EQ(sounds->flaps, 1);
        // The left and right flaps turn with opposite signs for the same movement.
        EXPECT_NEAR(z_of("CG/body/flapIn_L"), -45, 0.02);
        EXPECT_NEAR(z_of("CG/body/flapEx_L"), -45, 0.02);
        EXPECT_NEAR(z_of("CG/body/flapIn_R"), 45, 0.02);
        EXPECT_NEAR(z_of("CG/body/flapEx_R"), 45, 0.02);
    }
}

TEST_F(AnimSceneManager, HydraulicFailureFreezesGearAndFlaps) {
    place_player();
    plane->currentFlap = 15;
    // Lets the flaps settle at 15 first, so any later movement must come from the command given
    // during the failure.
    seconds(2);
    ASSERT_NEAR(am->angleFlap, -15, 0.01);
    plane->hydroFail = true;
    plane->currentFlap = 45;
    tap("gear");
    seconds(kGearSeconds + 0.5);
    EXPECT_EQ(starts_of("Gear"), 0);
    EXPECT_TRUE(am->canGear);
    EXPECT_EQ(am->gearFlag, 0);
    // The target itself stays at -15: the new setting is not taken over while the hydraulics are
    // out.
    EXPECT_EQ(am->flapTarget, -15);
    EXPECT_NEAR(am->angleFlap, -15, 0.01);
    EXPECT_EQ(sounds->flaps, 1) << "only the change made before the failure";
    // currentFlap still says 45, so the flaps move on from -15 to -45 without a new command.
    plane->hydroFail = false;
    seconds(4);
    EXPECT_NEAR(am->angleFlap, -45, 0.01);
}

TEST_F(AnimSceneManager, SurfacesFollowTheStickAndHoldWhileTheCoPilotFlies) {
    place_player();
    orv::Input& in = tree().input();
    // Full deflection is 40 degrees: right at 1.0 turns both ailerons to -40, and up at 0.5 turns
    // the prof pair to -20 and 20, mirrored.
    in.action_press("right", 1.0);
    in.action_press("up", 0.5);
    frames(2);
    EXPECT_NEAR(z_of("CG/body/aileron_L"), -40, 0.01);
    EXPECT_NEAR(z_of("CG/body/aileron_R"), -40, 0.01);
    EXPECT_NEAR(z_of("CG/body/prof_L"), -20, 0.01);
    EXPECT_NEAR(z_of("CG/body/prof_R"), 20, 0.01);
    // Own navigation: the co-pilot flag stays on (in radio-compass mode he
    // would hand back at once for want of a tuned beacon).
    gm->RadioCompassMode = false;
    gm->CoPilot_Mode = true;
    // With the stick released the surfaces would return to 0 if they still followed it, so
    // unchanged angles show that they are held.
    in.action_release("right");
    in.action_release("up");
    frames(5);
    EXPECT_NEAR(z_of("CG/body/aileron_L"), -40, 0.01) << "the co-pilot's surfaces keep their angles";
    EXPECT_NEAR(z_of("CG/body/prof_L"), -20, 0.01);
    gm->CoPilot_Mode = false;
    frames(2);
    EXPECT_NEAR(z_of("CG/body/aileron_L"), 0, 0.01);
    // The phone's thumb stick, found in the HUD.
    orv::Node* stick = scene->find_child("HUD")->add<orv::Node>("Virtual joystick");
    // The same 40 degrees apply here: roll 0.5 gives -20 on the ailerons, and pitch -0.25 gives 10
    // on the left prof and -10 on the right.
    stick->set_extra_property("rollAccel", 0.5);
    stick->set_extra_property("pitchAccel", -0.25);
    scene->vstick = true;
    frames(3);
    EXPECT_NEAR(z_of("CG/body/aileron_R"), -20, 0.01);
    EXPECT_NEAR(z_of("CG/body/prof_L"), 10, 0.01);
    EXPECT_NEAR(z_of("CG/body/prof_R"), -10, 0.01);
}

TEST_F(AnimSceneManager, TouchdownBouncesAndTheDoorWaitsForStillness) {
    place_player();
    // Speed times 0.036 is km/h, so this is 60 km/h, or about 1667 in the plane's own unit.
    plane->speed = 60 / 0.036;
    plane->push = 0.5;
    plane->timer_onAir = 5;  // in the air
    // Time in the air alone must not start the bounce; it comes in the frame after timer_onAir
    // drops back to 0.
    seconds(4);
    EXPECT_EQ(starts_of("Bounce"), 0);
    plane->timer_onAir = 0;  // touchdown, level, 60 km/h
    frames(1);
    EXPECT_EQ(starts_of("Bounce"), 1);
    EXPECT_TRUE(am->bouncing);
    // Speed and push are cleared first, so the bounce is what is left to hold the door shut. The
    // thrust check below likewise waits until the bounce is over.
    plane->speed = 0;
    plane->push = 0;
    tap("door");
    EXPECT_EQ(starts_of("Door"), 0) << "not while bouncing";
    seconds(1);
    EXPECT_FALSE(am->bouncing);
    plane->thrust = 0.6;
    tap("door");
    EXPECT_EQ(starts_of("Door"), 0) << "not with thrust set";
    plane->thrust = 0;
    tap("door");
    EXPECT_EQ(starts_of("Door"), 1);
    seconds(2.2);
    EXPECT_FALSE(am->door_is_up) << "open";
    tap("door");
    seconds(2.2);
    EXPECT_TRUE(am->door_is_up) << "closed again";
    EXPECT_NEAR(plane->get_node_as<orv::Node3D>("CG/body/Door")->position().z, 0, 1e-4);
}

TEST_F(AnimSceneManager, AIPlaneLowersItsGearOnceOnTheFinalLeg) {
    ASSERT_NE(place(kAI_A319), nullptr);
    auto* ai = plane->get_node_as<AnimManager_AI>("AnimManager");
    ASSERT_NE(ai, nullptr);
    frames(2);
    // As with the player's manager, 1 means retracted and 0 extended.
    EXPECT_EQ(ai->gearFlag, 1);
    auto* leg = plane->get_node_as<orv::Node3D>("moveParts/movePart_C");
    EXPECT_TRUE(folded(leg)) << "spawned with the gear up";
    // The property is set by name; the assertion catches a name the node does not accept, which
    // would otherwise look like gear that failed to move.
    ASSERT_TRUE(plane->get_node("AIComander")->set_property("finalLeg", true));
    frames(1);
    // Unlike the player's manager, which changes the flag at the end of the clip, this one changes
    // it as the movement starts, while the legs need the full clip to come down.
    EXPECT_EQ(ai->gearFlag, 0) << "at once";
    seconds(kGearSeconds + 0.3);
    EXPECT_TRUE(extended(leg));
    EXPECT_EQ(ai->gearFlag, 0);
}

}  // namespace
