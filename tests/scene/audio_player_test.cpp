// Sound players in a headless tree, on OpenAL's null device and with no
// device at all: the stream clock, `finished`, looping, pitch, the tree's
// pause, the player's own pause, and players made from scene files. Every
// case runs both ways and must give the same frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "audio_test_wav.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

constexpr double kDt = 1.0 / 64;  // exact in binary: clock sums stay exact

class AudioPlayer : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // OpenAL Soft opens no device on a machine without sound hardware
        // unless it is told to use its null output.
        setenv("ALSOFT_DRIVERS", "null", 0);
        orv::register_engine_classes();
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
        std::filesystem::create_directories(dir / "Assets/Sounds");
        orvtest::write_test_wav((dir / "Assets/Sounds/half.wav").string(), 0.5);
        orvtest::write_test_wav((dir / "Assets/Sounds/quarter.wav").string(), 0.25, 8000, 2);
        server.reset_buses();
        // With a device: OpenAL's null output, taken as one.
        server.set_use_null_output(with_device());
        server.set_silent(!with_device());
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        tree.change_scene_to_now(std::make_unique<orv::Node>("Main"));
    }
    void TearDown() override {
        server.set_silent(false);
        server.set_use_null_output(false);
        server.reset_buses();
    }
    bool with_device() const { return GetParam(); }
    orv::AudioStreamPlayer* make_player(const std::string& stream) {
        auto* p = tree.current_scene()->add<orv::AudioStreamPlayer>("Player");
        p->set_stream(stream);
        p->finished.connect([this] { finished_frames.push_back(frame); });
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            tree.iteration(kDt);
            server.update();
        }
    }
    void expect_voice(const orv::AudioStreamPlayer* p, bool sounding) {
        if (!with_device()) {
            EXPECT_FALSE(p->has_voice());
            return;
        }
        ASSERT_TRUE(server.has_device());
        EXPECT_EQ(p->is_sounding(), sounding);
    }

    orvtest::TempDir dir;
    orv::AudioServer& server = orv::AudioServer::get();
    orv::SceneTree tree;
    int frame = 0;
    std::vector<int> finished_frames;
};

struct ClockCase {
    const char* name;
    float pitch;
    double time_scale;
    int finish_frame;  // 1/64-s frames until the 0.5-s sound ends
};

TEST_P(AudioPlayer, FinishedComesOnceWhenTheClockReachesTheEnd) {
    // Sound runs in real time: pitch speeds it up, the game speed does not.
    const ClockCase cases[] = {
        {"plain", 1.0f, 1.0, 32},      {"double pitch", 2.0f, 1.0, 16},
        {"half pitch", 0.5f, 1.0, 64}, {"double game speed", 1.0f, 2.0, 32},
        {"slow game", 1.0f, 0.5, 32},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        finished_frames.clear();
        frame = 0;
        tree.set_time_scale(c.time_scale);
        auto* p = make_player("Assets/Sounds/half");
        p->pitch_scale = c.pitch;
        ASSERT_TRUE(p->has_stream());
        EXPECT_DOUBLE_EQ(p->stream_length(), 0.5);
        p->play();
        EXPECT_TRUE(p->is_playing());
        expect_voice(p, true);
        frames(c.finish_frame - 1);
        EXPECT_TRUE(p->is_playing());
        EXPECT_TRUE(finished_frames.empty());
        EXPECT_NEAR(p->playback_position(), (c.finish_frame - 1) * kDt * c.pitch, 1e-9);
        frames(1);
        EXPECT_EQ(finished_frames, std::vector<int>{c.finish_frame});
        EXPECT_FALSE(p->is_playing());
        EXPECT_FALSE(p->has_voice()) << "a finished sound gives its device voice back";
        frames(40);
        EXPECT_EQ(finished_frames.size(), 1u);
        p->queue_free();
        frames(1);
    }
    EXPECT_EQ(server.active_voice_count(), 0);
}

TEST_P(AudioPlayer, LoopingSoundsGoRoundAndNeverFinish) {
    auto* p = make_player("Assets/Sounds/quarter");
    p->loop = true;
    p->play();
    frames(100);  // 1.5625 s: six times round and 0.0625 s into the seventh
    EXPECT_TRUE(finished_frames.empty());
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->playback_position(), 0.0625, 1e-9);
    expect_voice(p, true);
}

TEST_P(AudioPlayer, TheTreesPauseHoldsTheSoundWhereItIs) {
    auto* p = make_player("Assets/Sounds/half");
    auto* keeps_going = make_player("Assets/Sounds/half");
    keeps_going->set_pause_mode(orv::PauseMode::Process);
    p->play();
    keeps_going->play();
    frames(10);
    tree.set_paused(true);
    frames(50);
    EXPECT_NEAR(p->playback_position(), 10 * kDt, 1e-9);
    EXPECT_TRUE(p->is_playing());
    expect_voice(p, false);
    expect_voice(keeps_going, false);  // it has finished by now, and holds no voice
    EXPECT_EQ(finished_frames, std::vector<int>{32}) << "only the player that runs while paused";
    tree.set_paused(false);
    frames(1);
    expect_voice(p, true);
    frames(21);
    EXPECT_EQ(finished_frames, (std::vector<int>{32, 82}));
}

TEST_P(AudioPlayer, ItsOwnPauseHoldsTheClockAndKeepsItPlaying) {
    auto* p = make_player("Assets/Sounds/half");
    p->play();
    frames(8);
    p->set_stream_paused(true);
    frames(100);
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->playback_position(), 8 * kDt, 1e-9);
    EXPECT_TRUE(finished_frames.empty());
    expect_voice(p, false);
    p->set_stream_paused(false);
    frames(24);
    EXPECT_EQ(finished_frames, std::vector<int>{132});
}

TEST_P(AudioPlayer, PlayFromAPointStopAndANewStream) {
    auto* p = make_player("Assets/Sounds/half");
    p->play(0.25);
    frames(16);
    EXPECT_EQ(finished_frames, std::vector<int>{16});

    p->play(9.0);  // past the end: clamped, so it ends on the next frame
    EXPECT_DOUBLE_EQ(p->playback_position(), 0.5);
    frames(1);
    EXPECT_EQ(finished_frames.size(), 2u);

    p->play();
    frames(5);
    p->stop();
    EXPECT_FALSE(p->is_playing());
    EXPECT_EQ(p->playback_position(), 0.0);
    EXPECT_FALSE(p->has_voice());
    p->play();
    frames(5);
    p->set_stream("Assets/Sounds/quarter");  // a new stream stops the old one, without `finished`
    EXPECT_FALSE(p->is_playing());
    frames(40);
    EXPECT_EQ(finished_frames.size(), 2u);
    EXPECT_EQ(p->stream_path(), "Assets/Sounds/quarter");
}

TEST_P(AudioPlayer, AFinishedHandlerCanStartTheNextSoundAtOnce) {
    auto* p = make_player("Assets/Sounds/quarter");
    int started = 0;
    p->finished.connect([&] {
        if (++started < 3) {
            p->set_stream(started % 2 ? "Assets/Sounds/half" : "Assets/Sounds/quarter");
            p->play();
        }
    });
    p->play();
    frames(200);
    // 0.25 s, then 0.5 s, then 0.25 s: 16, 48 and 64 frames.
    EXPECT_EQ(finished_frames, (std::vector<int>{16, 48, 64}));
    EXPECT_FALSE(p->is_playing());
}

TEST_P(AudioPlayer, AMissingSoundIsLoggedAndPlaysNothing) {
    orvtest::LogCapture log;
    auto* p = make_player("Assets/Sounds/none");
    EXPECT_EQ(log.count_containing("Assets/Sounds/none"), 1u);
    EXPECT_FALSE(p->has_stream());
    EXPECT_EQ(p->stream_length(), 0.0);
    p->play();
    EXPECT_FALSE(p->is_playing());
    frames(5);
    EXPECT_TRUE(finished_frames.empty());
}

TEST_P(AudioPlayer, LeavingTheTreeStopsTheSound) {
    auto* p = make_player("Assets/Sounds/half");
    p->play();
    frames(3);
    std::unique_ptr<orv::Node> out = tree.current_scene()->remove_child(p);
    EXPECT_FALSE(p->is_playing());
    EXPECT_FALSE(p->has_voice());
    orvtest::LogCapture log;
    p->play();  // outside the tree: refused with a line
    EXPECT_FALSE(p->is_playing());
    EXPECT_TRUE(log.contains("outside the scene tree"));
}

TEST_P(AudioPlayer, ScenePropertiesSetTheStreamAndAutoplayStartsIt) {
    dir.write("Scenes/Sound.scene.json", R"({"name": "Sound", "type": "Node", "children": [
      {"name": "Click", "type": "AudioStreamPlayer",
       "props": {"stream": "Assets/Sounds/quarter", "bus": "GPlay", "volume_db": -6.5,
                 "pitch_scale": 2.0, "autoplay": true}},
      {"name": "Idle", "type": "AudioStreamPlayer", "props": {"stream": "Assets/Sounds/half", "loop": true}}
    ]})");
    ASSERT_TRUE(tree.change_scene_now("Scenes/Sound"));
    auto* click = tree.current_scene()->get_node_as<orv::AudioStreamPlayer>("Click");
    auto* idle = tree.current_scene()->get_node_as<orv::AudioStreamPlayer>("Idle");
    ASSERT_TRUE(click && idle);
    EXPECT_TRUE(click->is_playing());
    EXPECT_FALSE(idle->is_playing());
    EXPECT_EQ(click->bus, "GPlay");
    EXPECT_FLOAT_EQ(click->volume_db, -6.5f);
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(click->get_property("stream"), "Assets/Sounds/quarter");
    EXPECT_EQ(click->get_property("playing"), true);
    EXPECT_FALSE(click->set_property("volume_db", "loud"));
    int done = 0;
    click->finished.connect([&] { ++done; });
    frames(8);  // 0.25 s at double pitch
    EXPECT_EQ(done, 1);
}

TEST_P(AudioPlayer, ClosingTheDeviceLeavesTheClockRunning) {
    auto* p = make_player("Assets/Sounds/half");
    p->play();
    frames(10);
    server.shutdown();
    EXPECT_FALSE(p->has_voice());
    frames(22);
    EXPECT_EQ(finished_frames, std::vector<int>{32});
    p->play();  // the next sound opens the device again
    expect_voice(p, true);
}

INSTANTIATE_TEST_SUITE_P(Output, AudioPlayer, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NullDevice" : "NoDevice"; });

// Where the sound goes nowhere, nothing is decoded for it: OpenAL's null
// output (a headless run, a machine without sound) counts as no device, and
// the players keep only their clocks. A long sound is decoded as it plays, a
// short one is copied from memory; neither is fed to anything.
TEST(AudioWithoutDevice, PlayersDecodeNothingAndKeepTheirClocks) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    orv::register_engine_classes();
    orvtest::TempDir dir;
    orv::content().set_roots({dir.str()});
    orv::resources().clear();
    std::filesystem::create_directories(dir / "Assets/Sounds");
    orvtest::write_test_wav((dir / "Assets/Sounds/long.wav").string(), 12.0);
    orvtest::write_test_wav((dir / "Assets/Sounds/half.wav").string(), 0.5);
    orv::AudioServer& server = orv::AudioServer::get();
    struct Case {
        const char* what;
        bool silent;  // no device at all, or OpenAL's null output
    };
    for (const Case& c : {Case{"the null output", false}, Case{"no device at all", true}}) {
        SCOPED_TRACE(c.what);
        server.set_silent(c.silent);
        orv::SceneTree tree;
        tree.change_scene_to_now(std::make_unique<orv::Node>("Main"));
        auto* music = tree.current_scene()->add<orv::AudioStreamPlayer>("Music");
        music->set_stream("Assets/Sounds/long");
        auto* engine = tree.current_scene()->add<orv::AudioStreamPlayer>("Engine");
        engine->set_stream("Assets/Sounds/half");
        engine->loop = true;
        ASSERT_TRUE(music->has_stream() && engine->has_stream());
        const int64_t fed = server.fed_frames();
        music->play();
        engine->play();
        for (int i = 0; i < 300; ++i) {
            tree.iteration(kDt);
            server.update();
        }
        EXPECT_EQ(server.fed_frames(), fed) << "nothing decoded or copied for a device";
        EXPECT_FALSE(server.has_device());
        EXPECT_FALSE(music->has_voice());
        EXPECT_FALSE(engine->has_voice());
        EXPECT_TRUE(music->is_playing());
        EXPECT_TRUE(engine->is_playing());
        EXPECT_NEAR(music->playback_position(), 300 * kDt, 1e-9) << "the clock runs as with a device";
        EXPECT_NEAR(engine->playback_position(), std::fmod(300 * kDt, 0.5), 1e-9);
    }
    server.set_silent(false);

    // The same null output taken as a device (as the voice tests do) is fed.
    server.set_use_null_output(true);
    orv::SceneTree tree;
    tree.change_scene_to_now(std::make_unique<orv::Node>("Main"));
    auto* music = tree.current_scene()->add<orv::AudioStreamPlayer>("Music");
    music->set_stream("Assets/Sounds/long");
    const int64_t fed = server.fed_frames();
    music->play();
    tree.iteration(kDt);
    EXPECT_TRUE(server.has_device());
    EXPECT_TRUE(music->has_voice());
    EXPECT_GT(server.fed_frames(), fed);
    server.set_use_null_output(false);
}

}  // namespace
