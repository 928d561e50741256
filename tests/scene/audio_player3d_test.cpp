// The 3D sound player: placed in the world through its Node3D parents, heard
// from the listener, on the same stream clock as the plain player.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_wav.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream_player_3d.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

// A 64th of a second is exact in binary, so 16 frames sum to exactly 0.25 s and the tests can name
// the very frame on which a sound ends.
constexpr double kDt = 1.0 / 64;

// With the parameter true, OpenAL's null output counts as a device and players get voices; with
// false the server is silent and they keep only their clocks.
class AudioPlayer3D : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        orv::register_engine_classes();
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
        std::filesystem::create_directories(dir / "Assets/Sounds");
        orvtest::write_test_wav((dir / "Assets/Sounds/engine.wav").string(), 0.5, 8000, 2);
        // The parents only translate, so engine ends up at (100, 20, -50) + (0, 0, 4) + (2, 0, 0)
        // = (102, 20, -46).
        dir.write("Scenes/Plane.scene.json", R"({"name": "Plane", "type": "Node3D",
          "props": {"position": [100, 20, -50]}, "children": [
            {"name": "Sounds", "type": "Node3D", "props": {"position": [0, 0, 4]}, "children": [
              {"name": "engine", "type": "AudioStreamPlayer3D",
               "props": {"stream": "Assets/Sounds/engine", "bus": "Engines", "loop": true, "autoplay": true,
                         "unit_size": 25, "max_distance": 4000, "position": [2, 0, 0]}},
              {"name": "touch", "type": "AudioStreamPlayer3D", "props": {"stream": "Assets/Sounds/engine"}}
            ]}]})");
        // The output is chosen before the scene is entered, because engine autoplays on entry and
        // would otherwise start under the settings of an earlier test.
        orv::AudioServer::get().set_use_null_output(GetParam());  // the null output as the device
        orv::AudioServer::get().set_silent(!GetParam());
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        ASSERT_TRUE(tree.change_scene_now("Scenes/Plane"));
        engine = tree.current_scene()->get_node_as<orv::AudioStreamPlayer3D>("Sounds/engine");
        touch = tree.current_scene()->get_node_as<orv::AudioStreamPlayer3D>("Sounds/touch");
        ASSERT_TRUE(engine && touch);
    }
    // The server is one shared object that outlives the fixture, so its listener and output mode
    // are put back for the next test.
    void TearDown() override {
        orv::AudioServer::get().set_listener({0, 0, 0});
        orv::AudioServer::get().set_silent(false);
        orv::AudioServer::get().set_use_null_output(false);
    }
    orvtest::TempDir dir;
    orv::SceneTree tree;
    orv::AudioStreamPlayer3D* engine = nullptr;
    orv::AudioStreamPlayer3D* touch = nullptr;
};

TEST_P(AudioPlayer3D, ASceneFileGivesTheSoundItsPlaceAndItsFade) {
    EXPECT_TRUE(engine->is_playing());
    EXPECT_TRUE(engine->loop);
    EXPECT_EQ(engine->bus, "Engines");
    EXPECT_FLOAT_EQ(engine->unit_size, 25.0f);
    EXPECT_FLOAT_EQ(engine->max_distance, 4000.0f);
    EXPECT_EQ(engine->get_property("unit_size"), 25.0f);
    EXPECT_EQ(engine->global_position(), glm::vec3(102, 20, -46));
    EXPECT_EQ(engine->has_voice(), GetParam()) << "a stereo stream plays folded to one channel";
}

TEST_P(AudioPlayer3D, TheClockAndFinishedAreThoseOfThePlainPlayer) {
    int done = 0;
    touch->finished.connect([&] { ++done; });
    touch->pitch_scale = 2.0f;
    touch->play();
    // At double pitch the 0.5 s sound lasts 0.25 s, or 16 frames: after 15 the clock stands at
    // 0.46875 s, and one more frame ends it.
    for (int f = 0; f < 15; ++f) tree.iteration(kDt);
    EXPECT_EQ(done, 0);
    tree.iteration(kDt);
    EXPECT_EQ(done, 1);
    tree.set_paused(true);
    // The looping engine has run 16 frames at normal pitch, so it is held midway, at 0.25 s, not
    // at a start or an end.
    const double at = engine->playback_position();
    for (int f = 0; f < 30; ++f) tree.iteration(kDt);
    EXPECT_EQ(engine->playback_position(), at);
    orv::AudioServer::get().update();
    EXPECT_FALSE(engine->is_sounding());
}

TEST_P(AudioPlayer3D, TheListenerIsWhereTheCameraPutsIt) {
    orv::AudioServer& server = orv::AudioServer::get();
    server.set_listener({10, 2, 3}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(server.listener_position(), glm::vec3(10, 2, 3));
    EXPECT_EQ(server.listener_forward(), glm::vec3(1, 0, 0));
    // The server keeps its own copy of the listener in both runs; OpenAL can be asked for its copy
    // only when a device is open.
    if (!server.has_device()) return;
    ALfloat x = 0, y = 0, z = 0;
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_EQ(glm::vec3(x, y, z), glm::vec3(10, 2, 3));
    ALfloat o[6] = {};
    // OpenAL returns the forward vector in the first three floats and the up vector in the last
    // three, so o[0] is forward x and o[4] is up y.
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_EQ(o[0], 1.0f);
    EXPECT_EQ(o[4], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Output, AudioPlayer3D, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NullDevice" : "NoDevice"; });

}  // namespace
