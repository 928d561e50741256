// The engine loops the build generates for the three kinds of engine: jets,
// turboprops and piston engines each have an outside, a cockpit and a
// fly-by loop that decode, repeat without a click and sit at a sensible
// level; the kinds sound apart (their spectra differ), and only a piston
// engine beats with the pulses of its firings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "orv/audio/audio_stream.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "test_support.h"

namespace {

constexpr double kPi = 3.141592653589793;

std::vector<double> samples_of(const std::string& path) {
    auto s = orv::resources().load<orv::AudioStream>(path);
    EXPECT_TRUE(s) << path;
    if (!s) return {};
    EXPECT_EQ(s->channels(), 1) << path;
    EXPECT_EQ(s->sample_rate(), 44100) << path;
    auto r = s->open_reader();
    EXPECT_TRUE(r);
    if (!r) return {};
    std::vector<int16_t> buf(static_cast<size_t>(s->frame_count()));
    const int64_t got = r->read(buf.data(), s->frame_count());
    EXPECT_EQ(got, s->frame_count());
    std::vector<double> out(static_cast<size_t>(std::max<int64_t>(got, 0)));
    for (size_t i = 0; i < out.size(); ++i) out[i] = buf[i] / 32768.0;
    return out;
}

// The spectrum's shape in octave bands from 63 Hz to 8 kHz: each band's
// power in dB (a second-order band-pass one octave wide at its centre, over
// the loop's first second), relative to the loudest band.
std::vector<double> octave_profile(const std::vector<double>& x) {
    const size_t n = std::min<size_t>(x.size(), 44100);
    std::vector<double> bands;
    for (double centre = 90; centre < 8000; centre *= 2) {
        const double w = 2 * kPi * centre / 44100.0, q = 1.41;
        const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        const double b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, p = 0;
        for (size_t i = 0; i < n; ++i) {
            const double y = b0 * x[i] + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x[i];
            y2 = y1;
            y1 = y;
            p += y * y;
        }
        bands.push_back(10 * std::log10(p / static_cast<double>(n) + 1e-20));
    }
    const double top = *std::max_element(bands.begin(), bands.end());
    for (double& b : bands) b -= top;
    return bands;
}

// How much the loudness above 400 Hz swings from one 5 ms slice to the
// next, relative to its mean: the firing pulses of a piston engine against
// the steady hiss and whine of a turbine. (Below that, a propeller's or a
// fan's low tone would swing within a slice by itself.)
double pulsing(const std::vector<double>& x) {
    const double a = 1 - std::exp(-2 * kPi * 400.0 / 44100.0);
    double low = 0;
    const size_t win = 220;
    std::vector<double> env;
    double e = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        low += a * (x[i] - low);
        const double high = x[i] - low;
        e += high * high;
        if ((i + 1) % win == 0) {
            env.push_back(std::sqrt(e / win));
            e = 0;
        }
    }
    // Slice to slice, so that slow beats between two engines do not count.
    double mean = 0, swing = 0;
    for (size_t i = 0; i < env.size(); ++i) {
        mean += env[i];
        if (i > 0) swing += std::abs(env[i] - env[i - 1]);
    }
    return swing / mean;
}

struct Kind {
    const char* name;
    const char* folder;  // under Assets/Sounds/
};
const Kind kKinds[] = {{"jet", "plane/"}, {"turboprop", "plane/turboprop/"}, {"piston", "plane/piston/"}};

class PlaneEngineSounds : public ::testing::Test {
protected:
    void SetUp() override {
        orvtest::use_real_content();
        orv::resources().clear();
    }
    void TearDown() override { orv::resources().clear(); }
};

TEST_F(PlaneEngineSounds, EveryKindHasThreeSeamlessWellLevelledLoops) {
    for (const Kind& k : kKinds)
        for (const char* loop : {"engine_out", "engine_in", "engine_3d"}) {
            const std::string path = std::string("Assets/Sounds/") + k.folder + loop;
            SCOPED_TRACE(path);
            ASSERT_TRUE(orv::content().resolve(path + ".wav").has_value());
            const std::vector<double> x = samples_of(path);
            ASSERT_GT(x.size(), 44100u * 2) << "long enough not to be heard repeating";
            double peak = 0, sum = 0, step = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                peak = std::max(peak, std::abs(x[i]));
                sum += x[i] * x[i];
                if (i > 0) step = std::max(step, std::abs(x[i] - x[i - 1]));
            }
            EXPECT_LT(peak, 0.99);
            const double rms_db = 10 * std::log10(sum / static_cast<double>(x.size()));
            EXPECT_GT(rms_db, -30.0);
            EXPECT_LT(rms_db, -6.0);
            // The jump from the last sample back to the first is no bigger
            // than the loop's own sample-to-sample steps.
            EXPECT_LE(std::abs(x.front() - x.back()), step);
        }
}

TEST_F(PlaneEngineSounds, TheThreeKindsSoundApart) {
    std::vector<std::vector<double>> profiles;
    std::vector<double> pulses;
    for (const Kind& k : kKinds) {
        const std::vector<double> x = samples_of(std::string("Assets/Sounds/") + k.folder + "engine_out");
        ASSERT_FALSE(x.empty()) << k.name;
        profiles.push_back(octave_profile(x));
        pulses.push_back(pulsing(x));
    }
    for (size_t a = 0; a < profiles.size(); ++a)
        for (size_t b = a + 1; b < profiles.size(); ++b) {
            double widest = 0;
            for (size_t i = 0; i < profiles[a].size(); ++i)
                widest = std::max(widest, std::abs(profiles[a][i] - profiles[b][i]));
            EXPECT_GT(widest, 6.0) << kKinds[a].name << " and " << kKinds[b].name
                                   << " differ by at least 6 dB in some octave";
        }
    // Only the piston engine beats: its loudness swings far more than either
    // turbine's.
    EXPECT_GT(pulses[2], 2 * pulses[0]);
    EXPECT_GT(pulses[2], 2 * pulses[1]);
}

}  // namespace
