// BgMusic, the music player: the tracks of the music folder in one shuffled
// order for the whole run, the next track as soon as one ends, round and
// round in the same order, the flight scene's "next track", and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio_test_wav.h"
#include "game/data/game_manager.h"
#include "game/managers/playList.h"
#include "game/register_game.h"
#include "orv/audio/audio_server.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

constexpr double kDt = 1.0 / 64;

class MusicPlayer : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        orv::register_engine_classes();
        orvanta::register_game_classes();
        // Eight short tracks of different lengths (in quarters of a second),
        // so that the frame a track ends tells which one it was.
        std::filesystem::create_directories(dir / "Assets/Sounds/Music");
        for (int k = 0; k < 8; ++k)
            orvtest::write_test_wav((dir / ("Assets/Sounds/Music/t" + std::to_string(k) + ".ogg")).string(),
                                    0.25 * (k + 1));
        dir.write("Assets/Sounds/Music/notes.txt", "not music");
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
        orv::os().set_user_data_dir(user.str());
        orv::AudioServer::get().set_use_null_output(GetParam());  // the null output as the device
        orv::AudioServer::get().set_silent(!GetParam());
    }
    void TearDown() override {
        orv::AudioServer::get().set_silent(false);
        orv::AudioServer::get().set_use_null_output(false);
        orv::AudioServer::get().reset_buses();
    }
    // The two first globals, with the game's random service seeded.
    orvanta::playList* boot(uint64_t seed) {
        auto gm = std::make_unique<orvanta::GameManager>();
        auto* g = static_cast<orvanta::GameManager*>(tree.add_global(std::move(gm)));
        g->rng.seed(seed);
        auto* music = static_cast<orvanta::playList*>(tree.add_global(std::make_unique<orvanta::playList>()));
        // BgMusic's own handler runs first and has started the next track.
        music->finished.connect([this, music] {
            EXPECT_TRUE(music->is_playing());
            ended.push_back(music->stream_path());
        });
        return music;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(kDt);
    }

    orvtest::TempDir dir, user;
    orv::SceneTree tree;
    std::vector<std::string> ended;  // the track that started as the previous one ended
};

TEST_P(MusicPlayer, PlaysTheShuffledOrderRoundAndRound) {
    orvanta::playList* music = boot(7);
    EXPECT_EQ(music->name(), "BgMusic");
    EXPECT_EQ(music->bus, "Music");
    ASSERT_EQ(music->tracks.size(), 8u) << "only the music files of the folder";
    std::vector<std::string> sorted = music->tracks;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"t0.ogg", "t1.ogg", "t2.ogg", "t3.ogg", "t4.ogg", "t5.ogg",
                                                "t6.ogg", "t7.ogg"}));
    EXPECT_FALSE(music->is_playing()) << "the first track starts right after the set-up";
    frames(1);
    ASSERT_TRUE(music->is_playing());
    EXPECT_EQ(music->stream_path(), "Assets/Sounds/Music/" + music->tracks[0]);
    EXPECT_EQ(music->counter, 1);

    // Three times round: 3 x 9 s of music, each track starting as the last one ends.
    frames(3 * 9 * 64 + 8);
    ASSERT_GE(ended.size(), 24u);
    for (size_t i = 0; i < 24; ++i)
        EXPECT_EQ(ended[i], "Assets/Sounds/Music/" + music->tracks[(i + 1) % 8]) << "track " << i + 1;
    EXPECT_TRUE(music->is_playing()) << "never silent between tracks";
}

TEST_P(MusicPlayer, TheOrderIsShuffledOnceFromTheGamesRandomService) {
    orvanta::playList* music = boot(7);
    const std::vector<std::string> first = music->tracks;
    orv::SceneTree other;
    auto* g = static_cast<orvanta::GameManager*>(other.add_global(std::make_unique<orvanta::GameManager>()));
    g->rng.seed(7);
    auto* again = static_cast<orvanta::playList*>(other.add_global(std::make_unique<orvanta::playList>()));
    EXPECT_EQ(again->tracks, first) << "the same seed gives the same order";
    std::vector<std::string> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NE(first, sorted) << "a shuffled order";
    frames(9 * 64 + 4);
    EXPECT_EQ(music->tracks, first) << "never shuffled again";
}

TEST_P(MusicPlayer, EachFlightMovesThePlaylistOn) {
    orvanta::playList* music = boot(3);
    frames(1);
    const std::string first = music->stream_path();
    // Two flight scenes in a row each ask for a new track.
    music->changeMusic();
    const std::string second = music->stream_path();
    music->changeMusic();
    EXPECT_NE(first, second);
    EXPECT_NE(second, music->stream_path());
    EXPECT_EQ(music->stream_path(), "Assets/Sounds/Music/" + music->tracks[2]);
    EXPECT_TRUE(ended.empty()) << "a track that is replaced has not ended";
    for (int k = 0; k < 6; ++k) music->changeMusic();
    EXPECT_EQ(music->stream_path(), "Assets/Sounds/Music/" + music->tracks[0])
        << "after the eighth, the first";
}

TEST_P(MusicPlayer, PausesWithTheGameAndStartsOverWhenStarted) {
    orvanta::playList* music = boot(5);
    frames(10);
    const double at = music->playback_position();
    tree.set_paused(true);
    frames(600);
    EXPECT_DOUBLE_EQ(music->playback_position(), at);
    EXPECT_TRUE(ended.empty());
    tree.set_paused(false);
    frames(1);
    EXPECT_GT(music->playback_position(), at);
    // The start screen stops it, then starts the current track from its beginning.
    music->stop();
    EXPECT_FALSE(music->is_playing());
    music->play();
    EXPECT_EQ(music->playback_position(), 0.0);
    EXPECT_EQ(music->stream_path(), "Assets/Sounds/Music/" + music->tracks[0]);
}

TEST_P(MusicPlayer, AnEmptyMusicFolderIsLoggedAndPlaysNothing) {
    orv::content().set_roots({user.str()});
    orvtest::LogCapture log;
    orvanta::playList* music = boot(1);
    frames(5);
    EXPECT_TRUE(music->tracks.empty());
    EXPECT_FALSE(music->is_playing());
    EXPECT_TRUE(log.contains("no music"));
    music->changeMusic();
    EXPECT_FALSE(music->is_playing());
}

INSTANTIATE_TEST_SUITE_P(Output, MusicPlayer, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NullDevice" : "NoDevice"; });

}  // namespace
