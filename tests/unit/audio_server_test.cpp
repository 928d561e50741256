// The audio server's buses and levels, and sound files as resources.
#include "orv/audio/audio_server.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../scene/audio_test_wav.h"
#include "orv/audio/audio_stream.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "test_support.h"

namespace {

// Checks the gain arithmetic of the audio server and the loading of sound files, without playing
// anything. Level tests convert decibels to gains and back. Bus tests change volumes and mutes on
// the one shared server and read the resulting gain, in which the bus and the master are
// multiplied. Stream tests write small WAV files to a temporary directory, load them through the
// resource cache and read samples back.
struct DbCase {
    float db;
    float linear;
};

class AudioLevels : public ::testing::TestWithParam<DbCase> {};

TEST_P(AudioLevels, DecibelsAndGainsConvertBothWays) {
    const DbCase c = GetParam();
    EXPECT_NEAR(orv::db_to_linear(c.db), c.linear, 1e-5f);
    // The way back is checked only for real gains, since -120 and -400 dB both become 0 and the
    // original level can't be recovered.
    if (c.linear > 0) {
        EXPECT_NEAR(orv::linear_to_db(c.linear), c.db, 1e-3f);
    }
}

// The gain is 10^(dB / 20), so 20 dB is a factor of 10, -60 dB is 0.001 and -6.0206 dB is one
// half.
INSTANTIATE_TEST_SUITE_P(Table, AudioLevels,
                         ::testing::Values(DbCase{0.0f, 1.0f}, DbCase{-6.0206f, 0.5f}, DbCase{20.0f, 10.0f},
                                           DbCase{-60.0f, 0.001f},
                                           // -120 dB and below are silence, not a tiny gain.
                                           DbCase{-120.0f, 0.0f}, DbCase{-400.0f, 0.0f}));

// Zero and negative gains have no logarithm, so they map to the fixed floor. A NaN level becomes
// silence, which keeps it from spreading into a gain.
TEST(AudioLevels, SilenceAndNonsenseGiveTheFloor) {
    EXPECT_EQ(orv::linear_to_db(0.0f), orv::kSilentDb);
    EXPECT_EQ(orv::linear_to_db(-1.0f), orv::kSilentDb);
    EXPECT_EQ(orv::db_to_linear(std::nanf("")), 0.0f);
}

class AudioBuses : public ::testing::Test {
protected:
    // The server outlives each test, so the buses are reset on both sides: before, to start from
    // known levels, and after, to leave none behind.
    void SetUp() override { server.reset_buses(); }
    void TearDown() override { server.reset_buses(); }
    orv::AudioServer& server = orv::AudioServer::get();
};

TEST_F(AudioBuses, TheFourBusesExistAtFullLevel) {
    const std::vector<std::string> names = {"Master", "Music", "GPlay", "Engines"};
    ASSERT_EQ(server.bus_count(), 4);
    for (size_t i = 0; i < names.size(); ++i) {
        // The order is checked along with the names, because buses can also be addressed by index.
        EXPECT_EQ(server.get_bus_index(names[i]), static_cast<int>(i));
        EXPECT_EQ(server.get_bus_name(static_cast<int>(i)), names[i]);
        EXPECT_EQ(server.get_bus_volume_db(names[i]), 0.0f);
        EXPECT_FALSE(server.is_bus_mute(names[i]));
        EXPECT_EQ(server.bus_gain(names[i]), 1.0f);
    }
    EXPECT_EQ(server.get_bus_index("music"), -1) << "bus names are exact";
}

TEST_F(AudioBuses, GainsComeFromTheBusAndTheMaster) {
    server.set_bus_volume_db("Music", -6.0206f);
    server.set_bus_volume_db("Master", -6.0206f);
    // Two halvings multiply: 0.5 * 0.5 = 0.25. GPlay stays at 0 dB and so shows the master's 0.5
    // alone, and the master's own gain counts its level only once.
    EXPECT_NEAR(server.bus_gain("Music"), 0.25f, 1e-4f);
    EXPECT_NEAR(server.bus_gain("GPlay"), 0.5f, 1e-4f);
    EXPECT_NEAR(server.bus_gain("Master"), 0.5f, 1e-4f);
    // A player on a bus that does not exist plays through the master.
    EXPECT_NEAR(server.bus_gain("Radio"), 0.5f, 1e-4f);

    // The silent level has to give exactly 0, not a very small gain, so the check that follows
    // allows no tolerance.
    server.set_bus_volume_db("Music", orv::kSilentDb);
    EXPECT_EQ(server.bus_gain("Music"), 0.0f);
    EXPECT_NEAR(server.bus_gain("Engines"), 0.5f, 1e-4f);
}

TEST_F(AudioBuses, MuteSilencesWhateverTheLevelAndKeepsIt) {
    server.set_bus_volume_db("GPlay", 6.0f);
    // Mute is kept apart from the level. The gain drops to 0 while the stored 6 dB stays, so
    // unmuting brings back a gain of about 2 without setting the volume again.
    server.set_bus_mute("GPlay", true);
    EXPECT_EQ(server.bus_gain("GPlay"), 0.0f);
    EXPECT_EQ(server.get_bus_volume_db("GPlay"), 6.0f);
    server.set_bus_mute("GPlay", false);
    EXPECT_NEAR(server.bus_gain("GPlay"), orv::db_to_linear(6.0f), 1e-5f);

    // GPlay still holds its 6 dB here, which shows that a muted master wins over a raised bus.
    server.set_bus_mute("Master", true);
    for (const char* bus : {"Music", "GPlay", "Engines", "Master"})
        EXPECT_EQ(server.bus_gain(bus), 0.0f) << bus;
}

TEST_F(AudioBuses, UnknownBusesAreLoggedAndChangeNothing) {
    orvtest::LogCapture log;
    server.set_bus_volume_db("Radio", -10.0f);
    server.set_bus_mute("Radio", true);
    server.set_bus_volume_db(7, -10.0f);
    // One line for each of the three calls, whether the bus was given by name or by index.
    EXPECT_EQ(log.count_containing("bus"), 3u);
    for (int i = 0; i < server.bus_count(); ++i) {
        EXPECT_EQ(server.get_bus_volume_db(i), 0.0f);
        EXPECT_FALSE(server.is_bus_mute(i));
    }
    // Reading an index out of range falls back to 0 dB or an empty name.
    EXPECT_EQ(server.get_bus_volume_db(-1), 0.0f);
    EXPECT_EQ(server.get_bus_name(9), "");
}

class AudioStreams : public ::testing::Test {
protected:
    void SetUp() override {
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
        std::filesystem::create_directories(dir / "Assets/Sounds");
    }
    void TearDown() override { orv::resources().clear(); }
    // As a member, the directory exists before SetUp runs and until after TearDown, so the cache
    // is emptied while the files are still there.
    orvtest::TempDir dir;
};

TEST_F(AudioStreams, ShortSoundsAreDecodedOnceAndShared) {
    // A quarter second at 8000 Hz is 2000 frames, and two channels make that 4000 samples.
    orvtest::write_test_wav((dir / "Assets/Sounds/beep.wav").string(), 0.25, 8000, 2);
    auto a = orv::resources().load<orv::AudioStream>("Assets/Sounds/beep");
    auto b = orv::resources().load<orv::AudioStream>("Assets/Sounds/beep.wav");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->channels(), 2);
    EXPECT_EQ(a->sample_rate(), 8000);
    EXPECT_EQ(a->frame_count(), 2000);
    EXPECT_DOUBLE_EQ(a->length(), 0.25);
    EXPECT_TRUE(a->resident());
    EXPECT_EQ(a->pcm().size(), 4000u);
    auto again = orv::resources().load<orv::AudioStream>("Assets/Sounds/beep");
    // Compares the pointers, not the contents: while a is held, a second load of the same path has
    // to return the same object.
    EXPECT_EQ(a, again) << "one stream per path while it is held";
    ASSERT_TRUE(b);

    // A reader gives the same samples from any point on.
    auto r = a->open_reader();
    ASSERT_TRUE(r);
    std::vector<int16_t> buf(200);
    // Seeking counts frames, but pcm() is indexed by sample, so frame 1900 of a stereo sound
    // starts at sample 3800. The 100 frames left are then read in full, and the next read returns
    // 0.
    ASSERT_TRUE(r->seek(1900));
    EXPECT_EQ(r->read(buf.data(), 100), 100);
    EXPECT_EQ(buf[0], a->pcm()[3800]);
    EXPECT_EQ(r->read(buf.data(), 100), 0) << "nothing past the end";
}

TEST_F(AudioStreams, LongSoundsAreReadWhileTheyPlay) {
    orvtest::write_test_wav((dir / "Assets/Sounds/long.wav").string(), 10.0, 8000, 1);
    auto s = orv::resources().load<orv::AudioStream>("Assets/Sounds/long");
    ASSERT_TRUE(s);
    // Ten seconds is long enough for the samples to stay out of memory, unlike the quarter-second
    // sound. The length is still known before anything is read.
    EXPECT_FALSE(s->resident());
    EXPECT_DOUBLE_EQ(s->length(), 10.0);
    auto r = s->open_reader();
    ASSERT_TRUE(r);
    std::vector<int16_t> buf(8000);
    EXPECT_EQ(r->read(buf.data(), 8000), 8000);
}

TEST_F(AudioStreams, MissingOrBrokenFilesGiveNoStreamAndOneLine) {
    // The name ends in .wav but the content is plain text, so the file is found and it is the
    // decoding that fails.
    dir.write("Assets/Sounds/noise.wav", "this is not a sound");
    orvtest::LogCapture log;
    EXPECT_FALSE(orv::resources().load<orv::AudioStream>("Assets/Sounds/none"));
    EXPECT_EQ(log.count_containing("Assets/Sounds/none"), 1u);
    EXPECT_FALSE(orv::resources().load<orv::AudioStream>("Assets/Sounds/noise"));
    EXPECT_TRUE(log.contains("noise"));
}

}  // namespace
