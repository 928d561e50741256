#pragma once
// Small signal-processing pieces for the sound generator: a seeded random
// source that gives the same numbers everywhere, table oscillators, one-pole
// filters and a stereo room reverb. Everything is plain float arithmetic so
// the same generator always writes the same sounds.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

// SplitMix64: tiny, fast, and the same sequence on every platform (the
// standard library's distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int pick(int n) { return static_cast<int>(uniform() * n) % n; }
    bool chance(double p) { return uniform() < p; }
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }

private:
    uint64_t s_;
};

// One period of a waveform, read with linear interpolation.
class WaveTable {
public:
    static constexpr int kSize = 4096;
    // Sum of harmonics: amplitudes[i] is harmonic i + 1. Normalised to a peak of 1.
    explicit WaveTable(const std::vector<double>& amplitudes);
    static const WaveTable& sine();
    // `phase` is a fixed-point fraction of the period (2^32 = one period).
    float at(uint32_t phase) const {
        const uint32_t i = phase >> 20;  // 12 bits: the table's 4096 entries
        const float f = static_cast<float>(phase & 0xfffffu) * (1.0f / 1048576.0f);
        return t_[i] + f * (t_[i + 1] - t_[i]);
    }

private:
    std::array<float, kSize + 1> t_{};
};

// A running phase as a 32-bit fixed-point fraction of the period: it wraps
// by itself, exactly, and is cheap to step.
struct Phase {
    uint32_t acc = 0;
    static uint32_t increment(double freq) {
        return static_cast<uint32_t>(static_cast<int64_t>(std::llround(freq / kRate * 4294967296.0)));
    }
    static uint32_t of(double fraction) {
        return static_cast<uint32_t>(static_cast<int64_t>(std::llround(fraction * 4294967296.0)));
    }
    uint32_t step(double freq) { return step_by(increment(freq)); }
    uint32_t step_by(uint32_t inc) {
        const uint32_t v = acc;
        acc += inc;
        return v;
    }
};

// One-pole low-pass; `high` gives the complementary high-pass.
class OnePole {
public:
    explicit OnePole(double cutoff_hz = 1000.0) { set(cutoff_hz); }
    void set(double cutoff_hz) { a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff_hz / kRate)); }
    float low(float x) { return y_ += a_ * (x - y_); }
    float high(float x) { return x - low(x); }

private:
    float a_ = 0.1f, y_ = 0.0f;
};

// Stereo room reverb after the well-known Schroeder-Moorer design: eight
// damped feedback combs and four all-passes per side, the right side tuned
// slightly apart for width.
class Reverb {
public:
    Reverb(double room = 0.82, double damp = 0.3);
    void process(float in, float& out_l, float& out_r);

private:
    struct Comb {
        std::vector<float> buf;
        size_t i = 0;
        float store = 0;
        float run(float x, float feedback, float damp) {
            const float y = buf[i];
            store = y * (1 - damp) + store * damp;
            buf[i] = x + store * feedback;
            if (++i == buf.size()) i = 0;
            return y;
        }
    };
    struct AllPass {
        std::vector<float> buf;
        size_t i = 0;
        float run(float x) {
            const float b = buf[i];
            buf[i] = x + b * 0.5f;
            if (++i == buf.size()) i = 0;
            return b - x;
        }
    };
    std::array<Comb, 8> comb_l_, comb_r_;
    std::array<AllPass, 4> ap_l_, ap_r_;
    float feedback_, damp_;
};

// Smooth 0..1 ramp over [0, len].
inline float smooth_ramp(double t, double len) {
    if (t <= 0) return 0.0f;
    if (t >= len) return 1.0f;
    const double x = t / len;
    return static_cast<float>(x * x * (3 - 2 * x));
}

inline double midi_freq(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace soundgen
