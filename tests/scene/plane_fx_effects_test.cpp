// The plane-bound effects on the game's own aircraft and effect scenes: the
// crash trigger, the runway detector with its dust and throttle cut, the
// touchdown smoke and sound, the vapour, the crash effects that follow the
// plane, and the self-running explosion and splash.
#include <cmath>
#include <string>

#include "anim_fixture.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/plane/parts/SDW.h"
#include "game/plane/parts/Splash.h"
#include "orv/audio/audio_stream_player_3d.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"

namespace {

using namespace animtest;

// Scene path without an extension, handed to place() by place_player.
constexpr const char* kA319 = "Assets/Fabs/Airliners/A319/A319";
// Layer values are powers of two, so each one has a bit of its own in a collision mask.
constexpr int kGround = 1, kRunway = 2, kWater = 4;

// The fixture for tests that fly the real aircraft. A test calls place_player first, because fx()
// looks its paths up below the plane.
class PlaneFxScene : public AnimScene {
protected:
    // The ASSERT here returns from this helper alone, so a failed placing does not by itself end
    // the calling test. The air timer is set to 0 so that time in the air counts from the placing.
    void place_player() {
        ASSERT_NE(place(kA319), nullptr);
        plane->timer_onAir = 0;
    }
    orv::CPUParticles3D* fx(const char* path) const { return plane->get_node_as<orv::CPUParticles3D>(path); }
    // A runway slab under the plane's wheels (or elsewhere).
    orv::StaticBody3D* runway(const std::string& name, glm::vec3 at = {0, -0.05f, 0}) {
        // The slab is 0.1 thick and centred at -0.05, so its top lies at y = 0, the height the
        // plane is placed at in the touchdown test.
        return add_body(name, kRunway, {3, 0.1f, 3}, at);
    }
};

// The plane hangs at y = 20, away from anything else, and a body 1 high centred at 20.4 is put
// around it, reaching from 19.9 to 20.9. The recorded entry is true for water and false for the
// other two.
TEST_F(PlaneFxScene, CrashAreaTellsWaterFromAnyOtherBody) {
    const struct {
        const char* name;
        int layer;
        bool water;
    } bodies[] = {{"water", kWater, true}, {"StaticGround", kGround, false}, {"Hangar", kGround, false}};
    for (const auto& b : bodies) {
        SCOPED_TRACE(b.name);
        // Builds the scene anew for each case; otherwise the crash recorded for one body would
        // still be in the list for the next.
        SetUp();
        place_player();
        plane->set_position({0, 20, 0});
        frames(2);
        ASSERT_TRUE(plane->crashes.empty());
        add_body(b.name, b.layer, {6, 1, 8}, {0, 20.4f, 0});
        frames(2);
        // The overlap lasts two frames but must give a single entry.
        ASSERT_EQ(plane->crashes.size(), 1u);
        EXPECT_EQ(plane->crashes[0], b.water);
    }
}

TEST_F(PlaneFxScene, WhileAreaDirtTouchesABodyTheCrashTriggerIsOff) {
    place_player();
    orv::StaticBody3D* slab = runway("Runway");
    frames(2);
    auto* crash = plane->get_node_as<orv::Area3D>("FX/AreaDestruc");
    ASSERT_TRUE(crash->shapes().front()->is_disabled());
    // This body spans 0.4 to 0.6, above the runway slab's top at 0, and it stays put for the rest
    // of the test.
    add_body("StaticGround", kGround, {6, 0.2f, 8}, {0, 0.5f, 0});  // reaches into the crash area
    frames(3);
    EXPECT_TRUE(plane->crashes.empty());
    // Moving the slab away frees the dirt area. The ground body was inside the crash area before
    // the trigger came back on, so an overlap that already exists must count as a crash too.
    slab->set_position({500, 0, 0});
    frames(3);
    EXPECT_FALSE(crash->shapes().front()->is_disabled());
    ASSERT_EQ(plane->crashes.size(), 1u);
    EXPECT_FALSE(plane->crashes[0]);
}

// Two runway bodies at once count as not on the runway, the same as none.
TEST_F(PlaneFxScene, OnRunwayWithExactlyOneRunwayBody) {
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        SetUp();
        place_player();
        // Starts the flag at the opposite of the expected value, so the check passes only if the
        // detector really writes it.
        plane->on_runway = n != 1;
        runway("Far", {800, 0, 0});  // there are runways in this world
        for (int i = 0; i < n; ++i) runway("Runway" + std::to_string(i));
        seconds(0.5);
        EXPECT_EQ(plane->on_runway, n == 1);
        EXPECT_FALSE(fx("FX/SmkFX3/Fx")->emitting()) << "standing still: no dust";
    }
}

TEST_F(PlaneFxScene, RollingSlowlyOffTheRunwayOrOnTheBellyRaisesDustAndCutsTheThrottle) {
    place_player();
    runway("Far", {800, 0, 0});
    auto* cam = plane->get_node_as<orv::Camera3D>("CG/Camera");
    const glm::vec2 still{cam->h_offset, cam->v_offset};
    // One unit of speed is 0.036 km/h, so 1000 gives 36 km/h.
    plane->speed = 1000;  // 36 km/h
    plane->push = 0.5;
    seconds(1.2);
    EXPECT_EQ(plane->push, 0) << "off the runway";
    EXPECT_TRUE(fx("FX/SmkFX3/Fx")->emitting());
    EXPECT_NE(glm::vec2(cam->h_offset, cam->v_offset), still) << "the cockpit rumbles";
    // Onto the runway: the throttle holds and the dust settles.
    runway("Runway");
    plane->push = 0.5;
    // Longer than the 1.2 s that was enough for the cut, so a throttle still at exactly 0.5 was
    // left alone, and the dust has had time to stop.
    seconds(2.2);
    EXPECT_EQ(plane->push, 0.5);
    EXPECT_FALSE(fx("FX/SmkFX3/Fx")->emitting());
    EXPECT_TRUE(plane->on_runway);
    // On the runway with the gear up, as off it.
    plane->get_node_as<AnimManagerK>("AnimManager")->gearFlag = 1;
    // The throttle is still 0.5 from the check above, so the 0 below is a new cut, made although
    // the plane has not left the runway.
    seconds(1.2);
    EXPECT_EQ(plane->push, 0);
    EXPECT_TRUE(fx("FX/SmkFX3/Fx")->emitting());
}

TEST_F(PlaneFxScene, TouchdownSmokesAndSoundsOnceButNeverInTheFirstFiveSeconds) {
    place_player();
    add_body("StaticGround", kGround, {40, 1, 40}, {0, -0.5f, 0});
    int smoking = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        frames(1);
        // Adds 1 for each frame with smoke, so at 60 frames a second the total of about 60 means
        // one second, wherever in the eight it falls.
        smoking += fx("FX/SmkFX/Fx")->emitting();
    }
    EXPECT_EQ(sounds->touches, 0) << "the plane started on the ground";
    EXPECT_NEAR(smoking, 60, 3) << "one second of smoke";
    // The sound counts are running totals. A hop of 3 s sounds, one of 1 s smokes but adds no
    // sound, and one of 2.5 s brings the total to 2.
    const struct {
        double air_seconds;
        int sounds;
    } hops[] = {{3, 1}, {1, 1}, {2.5, 2}};
    for (const auto& h : hops) {
        SCOPED_TRACE(h.air_seconds);
        plane->set_position({0, 5, 0});
        seconds(h.air_seconds);
        EXPECT_FALSE(fx("FX/SmkFX/Fx")->emitting());
        plane->set_position({0, 0, 0});
        frames(3);
        EXPECT_TRUE(fx("FX/SmkFX/Fx")->emitting());
        // Outlasts the one second of smoke, so the next hop starts with the emitter off.
        seconds(1.5);
        EXPECT_FALSE(fx("FX/SmkFX/Fx")->emitting());
        EXPECT_EQ(sounds->touches, h.sounds);
    }
}

TEST_F(PlaneFxScene, VapourOnlyOnAHardPullAboveTwoHundredSixtyKnots) {
    place_player();
    // Speed units per knot: 1 / 0.036 gives the units in 1 km/h, and 1 km/h is about 0.539 knots,
    // so a knot is about 51.5 units and 300 knots about 15460.
    const double per_knot = 1 / 0.036 / 0.539;
    // The cases without vapour break one condition each: 0.7 is too soft a pull, 250 knots too
    // slow, and at 400 knots nothing is pulled. A case without vapour follows one with it, so the
    // emitter must also switch off.
    const struct {
        double down;
        double knots;
        bool vapour;
    } cases[] = {{1, 300, true}, {0.9, 270, true}, {0.7, 300, false}, {1, 250, false}, {0, 400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.down << " at " << c.knots << " kt");
        plane->speed = c.knots * per_knot;
        if (c.down > 0)
            tree().input().action_press("down", c.down);
        else
            tree().input().action_release("down");
        frames(2);
        EXPECT_EQ(fx("FX/SmkFX2")->emitting(), c.vapour);
    }
}

// The crash effects in a world's `source`, as the world scenes hold them.
class PlaneFxCrashEffects : public AnimScene {
protected:
    // Call after SetUp. The player stands away from the origin, so an effect that has not followed
    // it is plainly elsewhere. Each effect is hidden before it joins the tree, since showing it is
    // what sets it off.
    void build() {
        player = world->add<orv::Node3D>("player");
        player->set_position({120, 30, -40});
        source = world->add<orv::Node3D>("source");
        for (const char* name : {"Splash", "BRND"}) {
            std::unique_ptr<orv::Node> fx = orv::instantiate_scene(std::string("Assets/Fabs/Fx/") + name);
            ASSERT_NE(fx, nullptr) << name;
            static_cast<orv::Node3D*>(fx.get())->set_visible(false);
            // A sound that is surely there, whatever the sound set holds.
            auto* snd = fx->get_node_as<orv::AudioStreamPlayer3D>("AudioExplo");
            ASSERT_NE(snd, nullptr);
            snd->set_stream("Assets/Sounds/key1");
            source->add_child(std::move(fx));
        }
    }
    orv::Node3D* effect(const char* name) const { return source->get_node_as<orv::Node3D>(name); }
    orv::AudioStreamPlayer3D* sound(const char* name) const {
        return source->get_node_as<orv::AudioStreamPlayer3D>(std::string(name) + "/AudioExplo");
    }
    orv::Node3D* player = nullptr;
    orv::Node3D* source = nullptr;
};

TEST_F(PlaneFxCrashEffects, ShownEffectFollowsThePlaneAndSoundsOnce) {
    for (const char* name : {"Splash", "BRND"}) {
        SCOPED_TRACE(name);
        SetUp();
        build();
        frames(5);
        EXPECT_NE(effect(name)->global_position(), player->global_position()) << "hidden: it waits";
        EXPECT_FALSE(sound(name)->is_playing());
        effect(name)->show();
        frames(1);
        EXPECT_EQ(effect(name)->global_position(), player->global_position());
        EXPECT_TRUE(sound(name)->is_playing());
        // Stopped by hand, so that a sound found playing later could only have been started again.
        sound(name)->stop();
        player->set_position({140, 25, -60});
        frames(3);
        EXPECT_EQ(effect(name)->global_position(), player->global_position());
        EXPECT_FALSE(sound(name)->is_playing()) << "its sound plays once";
        const bool splash = std::string(name) == "Splash";
        if (splash) {
            EXPECT_TRUE(source->get_node_as<orv::CPUParticles3D>("Splash/Fx")->emitting());
            EXPECT_TRUE(source->get_node_as<orv::CPUParticles3D>("Splash/Fx2")->emitting());
        }
        // The other one stays where it was.
        const char* other = splash ? "BRND" : "Splash";
        EXPECT_NE(effect(other)->global_position(), player->global_position());
    }
}

TEST_F(PlaneFxCrashEffects, GroundCrashSetsOffItsExplosionsOnceAndTheyClearThemselves) {
    build();
    effect("BRND")->show();
    frames(3);
    ASSERT_NE(source->find_child("afx2_Explo"), nullptr);
    ASSERT_NE(source->find_child("SmkFXexplo"), nullptr);
    EXPECT_EQ(source->get_node_as<orv::Node3D>("afx2_Explo")->global_position(), player->global_position());
    // Counted after both explosions have joined the source, so a second set would raise the
    // number.
    const int children = source->child_count();
    frames(30);
    EXPECT_EQ(source->child_count(), children) << "set off once";
    auto* shells = source->get_node_as<orv::Node3D>("afx2_Explo/Explo/ANimeEFCTS3");
    ASSERT_NE(shells, nullptr);
    auto curve = orv::Curve::from_value_or_path("Assets/Fabs/Fx/curves/explo_dissolve_OUT");
    ASSERT_NE(curve, nullptr);
    seconds(2);
    auto* out = shells->get_node_as<orv::MeshInstance3D>("sfx_OUT");
    auto* mat = dynamic_cast<orv::ShaderMaterial3D*>(out->material().get());
    ASSERT_NE(mat, nullptr);
    const orv::ShaderUniform* u = mat->uniform("dissolve_amount");
    ASSERT_NE(u, nullptr);
    // 3 + 30 frames and then 2 s (120 frames) make 153 frames, or 2.55 s; at half speed the curve
    // is read at 1.275. Changing the waits above means changing this sum.
    const double t2 = (33 + 120) / 60.0 / 2;  // frames since it was set off, at half speed
    EXPECT_NEAR(std::get<float>(*u), curve->sample(static_cast<float>(t2)), 0.02);
    auto shared = orv::Material3D::load("Assets/Fabs/Fx/materials/explo_OUT");
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared.get(), mat) << "each explosion dissolves on its own";
    // Brings the total to about 11 s, past the 10 s after which the explosion goes.
    seconds(8.5);
    EXPECT_EQ(source->find_child("afx2_Explo"), nullptr) << "removed after 10 s";
}

TEST_F(PlaneFxCrashEffects, ExplosionDissolvesTheShellsItHasNow) {
    build();
    effect("BRND")->show();
    frames(3);
    auto* shells = source->get_node_as<orv::Node3D>("afx2_Explo/Explo/ANimeEFCTS3");
    ASSERT_NE(shells, nullptr);
    // Gives null if the node is no mesh, has no shader material or lacks the uniform. Otherwise
    // the pointer leads to the live value, so callers copy it to compare over time.
    const auto dissolve = [](const orv::Node* mesh) -> const orv::ShaderUniform* {
        auto* m = dynamic_cast<const orv::MeshInstance3D*>(mesh);
        auto* mat = m ? dynamic_cast<const orv::ShaderMaterial3D*>(m->material().get()) : nullptr;
        return mat ? mat->uniform("dissolve_amount") : nullptr;
    };
    // A shell put in place of another one dissolves; the one taken out is left as it was.
    std::unique_ptr<orv::Node> old_out = shells->remove_child(shells->find_child("sfx_OUT"));
    const orv::ShaderUniform* before = dissolve(old_out.get());
    ASSERT_NE(before, nullptr);
    const orv::ShaderUniform kept = *before;
    auto* fresh = shells->add<orv::MeshInstance3D>("sfx_OUT");
    // A new material of its own, so the value found on it later was put there by the running
    // explosion.
    fresh->set_material(orv::ShaderMaterial3D::create());
    frames(30);
    EXPECT_EQ(*dissolve(old_out.get()), kept);
    ASSERT_NE(dissolve(fresh), nullptr);
    EXPECT_NE(*dissolve(fresh), kept);

    // A renamed shell is no longer one, until it gets its name back.
    auto* mid = shells->find_child("sfx_MID");
    mid->set_name("haze");
    // Copied after the renaming and before any frame runs, so any later change would come from the
    // explosion still driving the renamed shell.
    const orv::ShaderUniform mid_then = *dissolve(mid);
    frames(30);
    EXPECT_EQ(*dissolve(mid), mid_then);
    mid->set_name("sfx_MID");
    frames(30);
    EXPECT_NE(*dissolve(mid), mid_then);
}

TEST_F(PlaneFxCrashEffects, WaterLoadSplashBurstsAndRemovesItself) {
    auto splash = orv::instantiate_scene("Assets/Fabs/Fx/Splash2");
    ASSERT_NE(splash, nullptr);
    orv::Node* s = world->add_child(std::move(splash));
    // The splash frees itself, which would leave the plain pointer dangling; the handle can still
    // be asked afterwards.
    const orv::Handle<orv::Node> h = s->handle();
    EXPECT_TRUE(s->get_node_as<orv::CPUParticles3D>("Fx")->emitting());
    EXPECT_TRUE(s->get_node_as<orv::CPUParticles3D>("Fx2")->emitting());
    seconds(4);
    EXPECT_FALSE(h.valid());
}

TEST_F(PlaneFxCrashEffects, ExplosionSmokeTurnsToItsOwnYaw) {
    std::vector<float> yaws;
    for (int seed : {1, 2, 3}) {
        orv::Value data = read_scene_data("Assets/Fabs/Fx/SmkFXexplo");
        // Writes a different seed into the scene data before it is instantiated, so the three
        // smokes differ in nothing else.
        data["props"]["seed"] = seed;
        auto packed = orv::PackedScene::from_text(data.dump(), "smoke");
        auto* n = static_cast<orv::Node3D*>(world->add_child(packed->instantiate()));
        EXPECT_TRUE(n->get_node_as<orv::CPUParticles3D>("Fx")->emitting());
        // A turn by angle a about the vertical takes +Z to (sin a, 0, cos a), so y stays 0 and
        // atan2(x, z) gives a back; a quarter turn gives (1, 0, 0).
        const glm::vec3 fwd = n->transform().basis * glm::vec3(0, 0, 1);
        EXPECT_NEAR(fwd.y, 0, 1e-5) << "a turn about the vertical only";
        yaws.push_back(std::atan2(fwd.x, fwd.z));
    }
    EXPECT_NE(yaws[0], yaws[1]);
    EXPECT_NE(yaws[1], yaws[2]);
}

}  // namespace
