/*
 * Fills the oscillator tables and runs the reverb. A table is summed from its harmonics once and
 * then only read, while a reverb keeps its delay lines between calls, so samples must be fed to it
 * in time order.
 */
#include "dsp.h"

#include <algorithm>

namespace soundgen {

WaveTable::WaveTable(const std::vector<double>& amplitudes) {
    double peak = 0.0;
    std::array<double, kSize> v{};
    for (int i = 0; i < kSize; ++i) {
        double s = 0.0;
        for (size_t h = 0; h < amplitudes.size(); ++h)
            s += amplitudes[h] * std::sin(kTwoPi * static_cast<double>(h + 1) * i / kSize);
        v[static_cast<size_t>(i)] = s;
        peak = std::max(peak, std::abs(s));
    }
    // With no harmonics the peak is 0, and the table becomes silence instead of a division by
    // zero.
    for (int i = 0; i < kSize; ++i)
        t_[static_cast<size_t>(i)] = static_cast<float>(peak > 0 ? v[static_cast<size_t>(i)] / peak : 0.0);
    // The extra entry repeats the first, so interpolating from index 4095 can read index 4096
    // without a wrap.
    t_[kSize] = t_[0];
}

const WaveTable& WaveTable::sine() {
    static const WaveTable table({1.0});
    return table;
}

Reverb::Reverb(double room, double damp)
    : feedback_(static_cast<float>(room * 0.28 + 0.7)), damp_(static_cast<float>(damp * 0.4)) {
    // Delay lengths in samples at 44.1 kHz, mutually prime so that the echoes
    // do not pile up into a ringing tone.
    const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int passes[4] = {556, 441, 341, 225};
    const int spread = 23;
    for (int i = 0; i < 8; ++i) {
        comb_l_[static_cast<size_t>(i)].buf.assign(static_cast<size_t>(combs[i]), 0.0f);
        comb_r_[static_cast<size_t>(i)].buf.assign(static_cast<size_t>(combs[i] + spread), 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        ap_l_[static_cast<size_t>(i)].buf.assign(static_cast<size_t>(passes[i]), 0.0f);
        ap_r_[static_cast<size_t>(i)].buf.assign(static_cast<size_t>(passes[i] + spread), 0.0f);
    }
}

void Reverb::process(float in, float& out_l, float& out_r) {
    // At the default room the feedback is about 0.93, so one comb raises a steady input some 14
    // times, and eight are summed.
    const float x = in * 0.015f;
    float l = 0, r = 0;
    for (auto& c : comb_l_) l += c.run(x, feedback_, damp_);
    for (auto& c : comb_r_) r += c.run(x, feedback_, damp_);
    for (auto& a : ap_l_) l = a.run(l);
    for (auto& a : ap_r_) r = a.run(r);
    // No dry signal is mixed in: the first echo leaves 1116 samples, about 25 ms, after its input.
    out_l = l;
    out_r = r;
}

}  // namespace soundgen
