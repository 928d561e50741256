// The plane sounds in a small flight world, with the generated sound files
// and no sound device (the players keep their own clocks): the engine sound
// chosen by the camera in use, its pitch by the throttle, the strain level on
// the ground, in a pull and in a stall, the crash silencing the engines, the
// strain and alarm coming back after the traffic view, the music level at
// set-up, the one-shots, and the AI plane heard only in the traffic view.
#include <filesystem>

#include "camera_fixture.h"
#include "game/plane/parts/Sounds.h"
#include "game/plane/parts/Sounds_AI.h"
#include "orv/audio/audio_playback.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/audio/audio_stream_player_3d.h"

namespace {

using namespace camtest;
using orvanta::Sounds;
using orvanta::Sounds_AI;
namespace strain = orvanta::strain;

constexpr const char* kPlayers[] = {"Audio_engine_out", "Audio_engine_in", "Audio_stress", "Audio_gear",
                                    "Audio_flap",       "Audio_touch",     "Audio_stall",  "Audio_Alarm"};
constexpr const char* kFiles[] = {"engine_out", "engine_in", "stress", "gear",
                                  "flap",       "touch",     "stall",  "alarm"};

template <class P>
P* add_player(orv::Node* under, const std::string& name, const std::string& file) {
    auto p = std::make_unique<P>();
    p->set_name(name);
    p->set_stream("Assets/Sounds/plane/" + file);
    return static_cast<P*>(under->add_child(std::move(p)));
}

class PlaneSounds : public FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        if (HasFatalFailure()) return;
        // As the aircraft scene lays the node out; it is set up when it joins the plane.
        auto node = std::make_unique<Sounds>();
        node->set_name("Sounds");
        for (size_t i = 0; i < std::size(kPlayers); ++i)
            add_player<orv::AudioStreamPlayer>(node.get(), kPlayers[i], kFiles[i]);
        add_player<orv::AudioStreamPlayer3D>(node.get(), "Audio_engine_3d", "engine_3d");
        sounds = static_cast<Sounds*>(plane->add_child(std::move(node)));
        plane->stollSPD = 250;
    }
    bool playing(const char* name) const {
        orv::AudioPlayback* p = sounds->player(name);
        return p && p->is_playing();
    }
    float volume(const char* name) const { return sounds->player(name)->volume_db; }
    // What the flight scene does when it shows the traffic.
    void stop_every_player() {
        for (const auto& c : sounds->children())
            if (auto* p = dynamic_cast<orv::AudioPlayback*>(c.get())) p->stop();
    }
    float curve(float x) const { return sounds->audioStress_curve->sample(x); }

    Sounds* sounds = nullptr;
};

TEST_F(PlaneSounds, SetUpStartsTheCockpitLoopTheStrainAndTheMusicLevel) {
    for (const char* name : kPlayers) ASSERT_NE(sounds->player(name), nullptr) << name;
    ASSERT_TRUE(sounds->player("Audio_engine_in")->has_stream()) << "generated sound missing";
    ASSERT_NE(sounds->audioStress_curve, nullptr);
    EXPECT_TRUE(playing("Audio_engine_in"));
    EXPECT_FALSE(playing("Audio_engine_out"));
    EXPECT_TRUE(playing("Audio_stress"));
    EXPECT_FLOAT_EQ(volume("Audio_stress"), strain::kStart);
    EXPECT_FLOAT_EQ(orv::AudioServer::get().get_bus_volume_db("Music"), -12.0f);
    for (const char* name : {"Audio_engine_out", "Audio_engine_in", "Audio_engine_3d", "Audio_stress"})
        EXPECT_TRUE(sounds->player(name)->loop) << name;
}

TEST_F(PlaneSounds, MusicLevelIsLeftAloneInTheHangar) {
    orv::AudioServer::get().reset_buses();
    gm->currentSCN = 3;
    auto* other = world->add<orvanta::FS>("player2");
    other->set_physics_process(false);
    other->add<Sounds>("Sounds");
    EXPECT_FLOAT_EQ(orv::AudioServer::get().get_bus_volume_db("Music"), 0.0f);
}

TEST_F(PlaneSounds, EngineSoundFollowsTheCameraInTheNextFrame) {
    const struct {
        orv::Camera3D* cam;
        const char* heard;
    } cases[] = {{outside, "Audio_engine_out"}, {flyby, "Audio_engine_3d"}, {cockpit, "Audio_engine_in"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cam->name());
        c.cam->make_current();
        sounds->canplay = true;
        frames();
        for (const char* loop : {"Audio_engine_out", "Audio_engine_in", "Audio_engine_3d"})
            EXPECT_EQ(playing(loop), std::string(loop) == c.heard) << loop;
        EXPECT_FALSE(sounds->canplay);
    }
    // Without a view change the choice is not made again.
    outside->make_current();
    frames(3);
    EXPECT_TRUE(playing("Audio_engine_in"));
    EXPECT_FALSE(playing("Audio_engine_out"));
}

TEST_F(PlaneSounds, LoopPitchFollowsTheThrottle) {
    for (const auto& c : {std::pair{0.0, 1.0f}, std::pair{0.5, 1.25f}, std::pair{1.0, 1.5f}}) {
        plane->push = c.first;
        frames();
        EXPECT_FLOAT_EQ(sounds->player("Audio_engine_in")->pitch_scale, c.second) << c.first;
        EXPECT_FLOAT_EQ(sounds->player("Audio_engine_out")->pitch_scale, c.second) << c.first;
    }
}

TEST_F(PlaneSounds, StrainOnTheGroundFollowsTheSpeedCurve) {
    plane->grounded = true;
    const struct {
        double kph;
        float x;
    } cases[] = {{0, 0}, {50, 0}, {75, 0}, {0.3 * 250 + 0.5 * 1.7 * 250, 0.5f}, {500, 1}, {900, 1}};
    for (const auto& c : cases) {
        plane->speed = c.kph / 0.036;
        frames();
        EXPECT_NEAR(volume("Audio_stress"), curve(c.x), 1e-3) << c.kph << " km/h";
    }
    EXPECT_LT(curve(0), curve(0.5f));
    EXPECT_LT(curve(0.5f), curve(1));
}

TEST_F(PlaneSounds, StrainInTheAirFollowsThePull) {
    plane->grounded = false;
    plane->timerstall = 0;
    const struct {
        float body_pitch;  // degrees, positive nose down
        float db;
    } cases[] = {{-20, 0}, {-30, 0}, {0, -30}, {15, -30}, {-10, -15}};
    for (const auto& c : cases) {
        cg->set_rotation_degrees({c.body_pitch, 0, 0});
        frames();
        EXPECT_NEAR(volume("Audio_stress"), c.db, 1e-4) << c.body_pitch;
    }
}

TEST_F(PlaneSounds, StallRaisesThenFadesTheStrainAndSoundsOnce) {
    plane->grounded = false;
    plane->timerstall = 0;
    cg->set_rotation_degrees({0, 0, 0});
    frames();
    ASSERT_NEAR(volume("Audio_stress"), -30.0f, 1e-4);
    plane->timerstall = 1;
    frames(60);  // one second rising
    EXPECT_NEAR(volume("Audio_stress"), -23.0f, 0.05);
    EXPECT_TRUE(playing("Audio_stall"));
    EXPECT_FALSE(sounds->canplayStall);
    sounds->player("Audio_stall")->stop();
    frames(10);
    EXPECT_FALSE(playing("Audio_stall"));  // once per stall
    plane->timerstall = 3.5;
    const float before = volume("Audio_stress");
    frames(30);
    EXPECT_NEAR(volume("Audio_stress"), before - 3.5f, 0.05);
    // Recovered: the stall sound stops and may come again with the next stall.
    plane->timerstall = 0;
    frames();
    EXPECT_TRUE(sounds->canplayStall);
    // Limits of the stall level.
    EXPECT_DOUBLE_EQ(strain::stall_db(11.9, 1.0, 1.0), 12.0);
    EXPECT_DOUBLE_EQ(strain::stall_db(-59.0, 4.0, 1.0), -60.0);
}

TEST_F(PlaneSounds, CrashSilencesTheEnginesForGood) {
    outside->make_current();
    sounds->canplay = true;
    frames();
    ASSERT_TRUE(playing("Audio_engine_out"));
    plane->destroyed = true;
    frames();
    for (orv::Camera3D* cam :
         {static_cast<orv::Camera3D*>(cockpit), outside, static_cast<orv::Camera3D*>(flyby)}) {
        cam->make_current();
        sounds->canplay = true;
        frames();
        for (const char* loop : {"Audio_engine_out", "Audio_engine_in", "Audio_engine_3d"})
            EXPECT_FALSE(playing(loop)) << loop << " with " << cam->name();
    }
}

TEST_F(PlaneSounds, StrainAndAlarmComeBackAfterTheTrafficView) {
    orv::Node3D* ai = add_ai_plane("AI_A320", true);
    sounds->alarm(true);
    frames();
    ASSERT_TRUE(playing("Audio_Alarm"));

    // The traffic view: every plane sound stops, the outside camera shows the AI plane.
    stop_every_player();
    rig->player = ai->handle_as<orv::Node3D>();
    outside->make_current();
    frames(5);
    EXPECT_FALSE(playing("Audio_stress"));
    sounds->canplay = true;  // a view change while the AI plane is still in focus
    frames();
    EXPECT_FALSE(playing("Audio_stress"));
    EXPECT_FALSE(playing("Audio_Alarm"));

    // Back on the player's plane (the camera cycle): the strain and the alarm play again.
    rig->player = plane->handle_as<orv::Node3D>();
    flyby->make_current();
    sounds->canplay = true;
    frames();
    EXPECT_TRUE(playing("Audio_stress"));
    EXPECT_TRUE(playing("Audio_Alarm"));
    EXPECT_TRUE(playing("Audio_engine_3d"));

    // An alarm switched off before the traffic view stays off after it.
    sounds->alarm(false);
    frames();
    stop_every_player();
    sounds->canplay = true;
    frames();
    EXPECT_TRUE(playing("Audio_stress"));
    EXPECT_FALSE(playing("Audio_Alarm"));
}

TEST_F(PlaneSounds, OneShotsPlayTheirSounds) {
    const struct {
        void (Sounds::*call)();
        const char* player;
    } cases[] = {{&Sounds::gear, "Audio_gear"},
                 {&Sounds::flap, "Audio_flap"},
                 {&Sounds::touch, "Audio_touch"},
                 {&Sounds::stall, "Audio_stall"}};
    plane->grounded = true;  // no stall logic in the way
    for (const auto& c : cases) {
        EXPECT_FALSE(playing(c.player)) << c.player;
        (sounds->*c.call)();
        EXPECT_TRUE(playing(c.player)) << c.player;
    }
    // The strain hook is there for the flight model and changes nothing.
    const float v = volume("Audio_stress");
    sounds->stress(true);
    EXPECT_FLOAT_EQ(volume("Audio_stress"), v);
    // One-shots end by themselves.
    frames(60 * 4);
    for (const auto& c : cases) EXPECT_FALSE(playing(c.player)) << c.player;
}

TEST_F(PlaneSounds, AiEngineHeardOnlyWhenFocusedInTheOutsideView) {
    orv::Node3D* ai = add_ai_plane("AI_A320", false);
    auto* ai_sounds = ai->add<Sounds_AI>("Sounds");
    auto* loop = add_player<orv::AudioStreamPlayer3D>(ai_sounds, "Audio_engine", "engine_3d");
    const struct {
        bool focus;
        bool outside_view;
        bool heard;
    } cases[] = {{false, true, false},
                 {true, false, false},
                 {true, true, true},
                 {false, false, false},
                 {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.focus << " outside " << c.outside_view);
        ai->find_child("AIComander")->set_extra_property("onFocus", c.focus);
        (c.outside_view ? static_cast<orv::Camera3D*>(outside) : cockpit)->make_current();
        frames();
        EXPECT_EQ(loop->is_playing(), c.heard);
        EXPECT_EQ(ai_sounds->canplay, !c.heard);
    }
    // The AI pilot silences it on arrival: no restart while canplay is clear.
    loop->stop();
    ai_sounds->canplay = false;
    frames(3);
    EXPECT_FALSE(loop->is_playing());
}

// Every aircraft scene's sound node carries the right script, and each of its
// players finds its generated sound.
TEST_F(PlaneSounds, AircraftScenesFindTheirSounds) {
    const std::filesystem::path dir = orvtest::source_content_dir() + "/Assets/Fabs/Airliners";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        for (const std::string& scene : {name, "AI_" + name}) {
            if (!std::filesystem::exists(entry.path() / (scene + ".scene.json"))) continue;
            SCOPED_TRACE(scene);
            std::unique_ptr<orv::Node> root =
                orv::instantiate_scene("Assets/Fabs/Airliners/" + name + "/" + scene);
            ASSERT_NE(root, nullptr);
            orv::Node* node = root->find_child("Sounds");
            ASSERT_NE(node, nullptr);
            const bool ai = scene.rfind("AI_", 0) == 0;
            EXPECT_EQ(std::string(node->class_name()), ai ? "Sounds_AI" : "Sounds");
            int players = 0;
            for (const auto& c : node->children())
                if (auto* p = dynamic_cast<orv::AudioPlayback*>(c.get())) {
                    EXPECT_TRUE(p->has_stream()) << c->name() << ": " << p->stream_path();
                    ++players;
                }
            EXPECT_GE(players, ai ? 1 : 9);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
