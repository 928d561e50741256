#include "clicks.h"

#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace soundgen {

namespace {

struct ClickShape {
    double length;      // seconds
    double body_hz;     // resonance of the key cap
    double body_decay;  // seconds
    double thock_hz;    // the key hitting bottom
    double thock_decay;
    double noise_decay;
    double second_hit;  // seconds after the first (0: none): the key's return
    uint64_t seed;
};

std::vector<float> render_click(const ClickShape& c) {
    Rng rng(c.seed);
    std::vector<float> out(static_cast<size_t>(c.length * kRate), 0.0f);
    OnePole hp(1800.0), lp(9000.0);
    const WaveTable& sine = WaveTable::sine();
    Phase body, thock;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hit =
            std::exp(-t / c.noise_decay) + (c.second_hit > 0 && t >= c.second_hit
                                                ? 0.45 * std::exp(-(t - c.second_hit) / c.noise_decay)
                                                : 0.0);
        const float noise = lp.low(hp.high(rng.noise())) * static_cast<float>(hit);
        const float b = sine.at(body.step(c.body_hz)) * static_cast<float>(0.5 * std::exp(-t / c.body_decay));
        const float k =
            sine.at(thock.step(c.thock_hz)) * static_cast<float>(0.6 * std::exp(-t / c.thock_decay));
        // A short ramp keeps the very first sample from popping.
        out[i] = (0.8f * noise + b + k) * smooth_ramp(t, 0.0004);
    }
    // The tail fades to true silence before the end.
    const size_t fade = out.size() / 4;
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

// Clicks sit 3 dB under full scale: loud enough to hear over the music,
// never clipped.
std::vector<float> normalised(std::vector<float> v) {
    float peak = 0.0f;
    for (float s : v) peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
        for (float& s : v) s *= 0.7f / peak;
    return v;
}

}  // namespace

std::vector<float> key_click(int which) {
    static const ClickShape shapes[3] = {
        // A mid, rounded click.
        {0.045, 2300.0, 0.008, 190.0, 0.012, 0.0025, 0.0, 0xc1},
        // A light, high tick.
        {0.032, 3500.0, 0.005, 260.0, 0.006, 0.0015, 0.0, 0xc2},
        // A lower click with the key's soft return.
        {0.060, 1500.0, 0.010, 150.0, 0.015, 0.003, 0.018, 0xc3},
    };
    return normalised(render_click(shapes[(which >= 1 && which <= 3) ? which - 1 : 0]));
}

std::vector<float> typing_click() {
    // The type bar striking the platen: a sharp strike, a brief metallic
    // ring, and the dull knock of the platen.
    Rng rng(0x7e);
    std::vector<float> out(static_cast<size_t>(0.07 * kRate), 0.0f);
    OnePole hp(2500.0), lp(7000.0);
    const WaveTable& sine = WaveTable::sine();
    Phase ring1, ring2, ring3, knock;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float strike = lp.low(hp.high(rng.noise())) * static_cast<float>(1.2 * std::exp(-t / 0.0018));
        const float ring = static_cast<float>(std::exp(-t / 0.012)) *
                           (0.16f * sine.at(ring1.step(3150.0)) + 0.1f * sine.at(ring2.step(4720.0)) +
                            0.06f * sine.at(ring3.step(6330.0)));
        const float k = sine.at(knock.step(125.0 + 60.0 * std::exp(-t / 0.004))) *
                        static_cast<float>(0.55 * std::exp(-t / 0.014));
        out[i] = (strike + ring + k) * smooth_ramp(t, 0.0003);
    }
    const size_t fade = out.size() / 4;
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return normalised(std::move(out));
}

}  // namespace soundgen
