// The sounds the build generates: the key clicks and the eight music tracks
// exist where the game looks for them, decode, and are well levelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "orv/audio/audio_stream.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "test_support.h"

namespace {

// Loads the real game sounds through the resource cache and checks their format, length and
// loudness. The measure function reads a stretch of a stream through its own reader and reduces it
// to a peak and an RMS level, which the tests hold against limits. Clicks are measured whole,
// music only in a stretch from its middle. The fixture points the content at the real files and
// empties the cache around each test.
struct Levels {
    double peak = 0;  // of full scale
    double rms_db = -200;
};

Levels measure(const orv::AudioStream& s, int64_t from, int64_t frames) {
    auto r = s.open_reader();
    // A non-fatal check, because the fatal ones return without a value and this function has to
    // return one. The default levels of a failed read then miss the callers' lower limits too.
    EXPECT_TRUE(r);
    if (!r || !r->seek(from)) return {};
    // Positions and lengths count frames, while the buffer holds one sample per channel: eight
    // seconds of stereo at 44100 Hz need 705600 samples.
    std::vector<int16_t> buf(static_cast<size_t>(frames * s.channels()));
    const int64_t got = r->read(buf.data(), frames);
    EXPECT_EQ(got, frames);
    Levels l;
    double sum = 0;
    for (int64_t i = 0; i < got * s.channels(); ++i) {
        // Dividing by 32768 puts the lowest 16-bit sample at exactly -1, so the peak stays within
        // 0 to 1.
        const double v = buf[static_cast<size_t>(i)] / 32768.0;
        l.peak = std::max(l.peak, std::abs(v));
        sum += v * v;
    }
    // The floor of 1e-20 keeps the logarithm away from zero, and pure silence reads as -200 dB.
    l.rms_db = 10 * std::log10(std::max(sum / static_cast<double>(got * s.channels()), 1e-20));
    return l;
}

class AudioAssets : public ::testing::Test {
protected:
    void SetUp() override {
        orvtest::use_real_content();
        orv::resources().clear();
    }
    void TearDown() override { orv::resources().clear(); }
};

TEST_F(AudioAssets, TheFourClicksAreShortAndUnclipped) {
    for (const char* name : {"key1", "key2", "key3", "type"}) {
        SCOPED_TRACE(name);
        auto s = orv::resources().load<orv::AudioStream>(std::string("Assets/Sounds/") + name);
        ASSERT_TRUE(s);
        EXPECT_TRUE(orv::content().resolve(std::string("Assets/Sounds/") + name + ".wav").has_value());
        EXPECT_EQ(s->channels(), 1);
        EXPECT_GT(s->length(), 0.02);
        // The typewriter plays one per character, many a second.
        EXPECT_LE(s->length(), 0.08);
        const Levels l = measure(*s, 0, s->frame_count());
        EXPECT_LT(l.peak, 0.99);
        EXPECT_GT(l.peak, 0.3);
    }
}

TEST_F(AudioAssets, EightMusicTracksOfOggVorbisEachOverAMinute) {
    std::vector<std::string> tracks;
    for (const std::string& f : orv::content().list_dir("Assets/Sounds/Music"))
        if (f.size() > 4 && f.ends_with(".ogg")) tracks.push_back(f);
    ASSERT_EQ(tracks.size(), 8u);
    std::set<int64_t> lengths;
    for (const std::string& f : tracks) {
        SCOPED_TRACE(f);
        const std::string path = "Assets/Sounds/Music/" + f;
        const auto file = orv::content().resolve(path);
        ASSERT_TRUE(file);
        std::ifstream in(*file, std::ios::binary);
        // The identification header sits in the first Ogg page, so both markers fall well within
        // 64 bytes.
        std::string head(64, '\0');
        in.read(head.data(), 64);
        EXPECT_EQ(head.substr(0, 4), "OggS");
        EXPECT_NE(head.find("vorbis"), std::string::npos);

        auto s = orv::resources().load<orv::AudioStream>(path);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->resident()) << "music is read while it plays";
        EXPECT_EQ(s->channels(), 2);
        EXPECT_EQ(s->sample_rate(), 44100);
        EXPECT_GE(s->length(), 60.0);
        // Lengths are compared in frames, so tracks that differ by less than a second still count
        // as different.
        lengths.insert(s->frame_count());
        // Eight seconds from the middle: loud enough to hear, never clipped.
        const Levels l = measure(*s, s->frame_count() / 2, 8 * 44100);
        EXPECT_LT(l.peak, 0.98);
        EXPECT_GT(l.rms_db, -30.0);
        EXPECT_LT(l.rms_db, -12.0);
    }
    EXPECT_EQ(lengths.size(), 8u) << "each track has its own tempo and so its own length";
}

}  // namespace
