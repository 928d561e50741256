#include "plane_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "dsp.h"

namespace soundgen {

namespace {

// Second-order filter (the usual audio-cookbook biquad), for the resonant
// bands a one-pole cannot give: fan tones, tyre squeal, hydraulic whine.
class Biquad {
public:
    enum class Kind { Low, Band, High };
    Biquad(Kind kind, double hz, double q) {
        const double w = kTwoPi * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case Kind::Low:
                b0 = (1 - c) / 2;
                b1 = 1 - c;
                b2 = (1 - c) / 2;
                break;
            case Kind::Band:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
            case Kind::High:
                b0 = (1 + c) / 2;
                b1 = -(1 + c);
                b2 = (1 + c) / 2;
                break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    float run(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

size_t samples_of(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }

// A noise bed of `n` samples that repeats without a seam: `make` is run for
// n + fade samples, and its tail is blended into its head with equal-power
// weights (the two ends are uncorrelated noise, so the level holds).
std::vector<float> looped_noise(size_t n, size_t fade, const std::function<float()>& make) {
    std::vector<float> raw(n + fade);
    for (float& s : raw) s = make();
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < fade; ++i) {
        const double a = static_cast<double>(i) / static_cast<double>(fade);
        out[i] =
            static_cast<float>(raw[i] * std::sin(a * kTwoPi / 4) + raw[n + i] * std::cos(a * kTwoPi / 4));
    }
    return out;
}

// Tones for a loop of `n` samples: every frequency is rounded to a whole
// number of cycles over the loop, so the tone's end meets its start. The
// phase is worked out exactly from the sample index (no running sum that
// could drift), then read from the sine table.
struct LoopTone {
    size_t n;
    double cycles(double hz) const { return std::max(1.0, std::round(hz * static_cast<double>(n) / kRate)); }
    // sin of `k` whole cycles across the loop at sample i, with a phase (0..1 of a cycle).
    float at(double k, size_t i, double phase = 0.0) const {
        const uint64_t nn = n;
        const uint64_t m =
            (static_cast<uint64_t>(k) * i + static_cast<uint64_t>(phase * static_cast<double>(nn))) % nn;
        return WaveTable::sine().at(static_cast<uint32_t>((m << 32) / nn));
    }
};

void normalise(std::vector<float>& v, float peak_wanted) {
    float peak = 0.0f;
    for (float s : v) peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
        for (float& s : v) s *= peak_wanted / peak;
}

// Fades a one-shot in over `in` and out over its last `out` seconds.
void edges(std::vector<float>& v, double in, double out) {
    const size_t a = samples_of(in), b = std::min(v.size(), samples_of(out));
    for (size_t i = 0; i < a && i < v.size(); ++i)
        v[i] *= smooth_ramp(static_cast<double>(i), static_cast<double>(a));
    for (size_t i = 0; i < b; ++i)
        v[v.size() - 1 - i] *= smooth_ramp(static_cast<double>(i), static_cast<double>(b));
}

// --- engines ---------------------------------------------------------------------------

struct EngineVoice {
    double seconds;
    uint64_t seed;
    double roar_cut;  // low-pass of the jet roar, Hz
    double roar;      // level of the roar
    double rumble;    // level of the low rumble band
    double whine_hz;  // fan blade-passing tone
    double whine;     // its level
    double buzz_hz;   // shaft-order "buzz-saw" fundamental
    double buzz;      // its level
    double hiss;      // high air hiss (exhaust, or airflow on the windows)
    double hiss_hz;   // centre of the hiss band
};

// A jet: broadband jet roar, the fans' whine (two engines a
// hair apart, so they beat slowly), the shaft-order buzz and air hiss; the
// level breathes a little, as engines heard over wind do.
std::vector<float> engine_loop(const EngineVoice& v) {
    const size_t n = samples_of(v.seconds);
    const size_t fade = samples_of(0.35);
    Rng rng(v.seed);

    OnePole lp1(v.roar_cut), lp2(v.roar_cut);
    Biquad rumble_band(Biquad::Kind::Band, 140.0, 0.8);
    Biquad hiss_band(Biquad::Kind::Band, v.hiss_hz, 0.7);
    OnePole hiss_lp(9000.0);
    const std::vector<float> roar = looped_noise(n, fade, [&] {
        const float w = rng.noise();
        return v.roar * lp2.low(lp1.low(w)) * 2.2f + v.rumble * rumble_band.run(w) * 1.6f;
    });
    const std::vector<float> hiss =
        looped_noise(n, fade, [&] { return v.hiss * hiss_lp.low(hiss_band.run(rng.noise())); });

    const LoopTone tone{n};
    const double k_whine = tone.cycles(v.whine_hz);
    const double k_whine2 = k_whine + 2;  // the other engine: a 0.5 Hz beat over a 4 s loop
    const double k_buzz = tone.cycles(v.buzz_hz);
    const double k_breath1 = 2, k_breath2 = 5, k_flutter = tone.cycles(7.0);
    // The buzz: many harmonics with falling, uneven levels and fixed random phases.
    struct Partial {
        double k, amp, phase;
    };
    std::vector<Partial> buzz;
    Rng prng(v.seed ^ 0xb0u);
    for (int h = 1; h <= 24; ++h)
        buzz.push_back({k_buzz * h, prng.range(0.4, 1.0) / std::pow(h, 0.9), prng.uniform()});

    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double breath = 1.0 + 0.12 * tone.at(k_breath1, i) + 0.06 * tone.at(k_breath2, i, 0.3);
        const double flutter = 1.0 + 0.05 * tone.at(k_flutter, i);
        double b = 0.0;
        for (const Partial& p : buzz) b += p.amp * tone.at(p.k, i, p.phase);
        const double w = tone.at(k_whine, i) + 0.8 * tone.at(k_whine2, i, 0.25) +
                         0.25 * tone.at(2 * k_whine, i, 0.1) + 0.12 * tone.at(3 * k_whine + 1, i, 0.6);
        out[i] = static_cast<float>(breath * (roar[i] + v.buzz * 0.12 * b * flutter) +
                                    v.whine * 0.1 * w * flutter + hiss[i]);
    }
    normalise(out, 0.7f);
    return out;
}

// A piston engine turning a propeller: the exhaust's bark at every firing,
// each a little louder or softer than the last (the uneven beat that makes
// a radial or a flat engine sound rough), the drone of the firing rate's
// harmonics, the propeller's blade beat with its swish, and the valve gear's
// clatter riding on the firings.
struct PistonVoice {
    double seconds;
    uint64_t seed;
    double fire_hz;   // firings per second
    double bark;      // level of the exhaust bark
    double bark_cut;  // its low-pass, Hz
    double drone;     // level of the firing rate's harmonics
    double prop_hz;   // blade-passing rate
    double prop;      // level of the blade beat and swish
    double clatter;   // level of the valve gear
    double hiss;      // airflow over the airframe
    double hiss_hz;
};

std::vector<float> piston_loop(const PistonVoice& v) {
    const size_t n = samples_of(v.seconds);
    const size_t fade = samples_of(0.35);
    Rng rng(v.seed);
    OnePole bark_lp1(v.bark_cut), bark_lp2(v.bark_cut * 1.5);
    Biquad clatter_band(Biquad::Kind::Band, 2600.0, 2.5);
    Biquad swish_band(Biquad::Kind::Band, 520.0, 0.9);
    Biquad hiss_band(Biquad::Kind::Band, v.hiss_hz, 0.7);
    const std::vector<float> bark =
        looped_noise(n, fade, [&] { return bark_lp2.low(bark_lp1.low(rng.noise())) * 3.0f; });
    const std::vector<float> clatter = looped_noise(n, fade, [&] { return clatter_band.run(rng.noise()); });
    const std::vector<float> swish = looped_noise(n, fade, [&] { return swish_band.run(rng.noise()); });
    const std::vector<float> hiss = looped_noise(n, fade, [&] { return hiss_band.run(rng.noise()); });

    const LoopTone tone{n};
    const double k_fire = tone.cycles(v.fire_hz), k_prop = tone.cycles(v.prop_hz);
    // Each firing's strength, fixed per firing of the loop so that the loop
    // repeats the same beat.
    std::vector<double> strength(static_cast<size_t>(k_fire));
    for (double& a : strength) a = rng.range(0.55, 1.0);
    const double k_lope = std::max(1.0, std::round(k_fire / 3.0));  // a slower rock every third firing
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double pos = k_fire * static_cast<double>(i) / static_cast<double>(n);  // firings so far
        const size_t k = static_cast<size_t>(pos) % strength.size();
        const double ph = pos - std::floor(pos);  // 0..1 within this firing
        const double pulse = strength[k] * std::exp(-ph / 0.22) * smooth_ramp(ph, 0.03);
        const double lope = 1.0 + 0.2 * tone.at(k_lope, i);
        double d = 0.0;
        for (int h = 1; h <= 10; ++h) d += tone.at(k_fire * h, i, 0.07 * h) / h;
        const double blade =
            tone.at(k_prop, i) + 0.5 * tone.at(2 * k_prop, i, 0.2) + 0.2 * tone.at(3 * k_prop, i, 0.5);
        const double chop = 0.6 + 0.4 * tone.at(k_prop, i, 0.25);
        out[i] =
            static_cast<float>(lope * (v.bark * pulse * bark[i] + v.drone * 0.25 * d * (0.6 + 0.4 * pulse)) +
                               v.prop * (0.25 * blade + 0.3 * chop * swish[i]) +
                               v.clatter * 0.5 * pulse * clatter[i] + v.hiss * hiss[i]);
    }
    normalise(out, 0.7f);
    return out;
}

// A turboprop: the turbine's steady whine (two engines a hair apart), the
// compressor's hiss, and the big propellers' beat, whose two blade rates
// drift in and out of step in a slow throb; no firing pulses, no jet roar.
struct TurbopropVoice {
    double seconds;
    uint64_t seed;
    double whine_hz;  // turbine whine
    double whine;
    double prop_hz;  // blade-passing rate
    double prop;     // level of the blade beat
    double rumble;   // low broadband rumble of the props' wash
    double hiss;     // compressor and airflow hiss
    double hiss_hz;
};

std::vector<float> turboprop_loop(const TurbopropVoice& v) {
    const size_t n = samples_of(v.seconds);
    const size_t fade = samples_of(0.35);
    Rng rng(v.seed);
    OnePole wash_lp1(260.0), wash_lp2(320.0);
    Biquad hiss_band(Biquad::Kind::Band, v.hiss_hz, 0.8);
    const std::vector<float> wash =
        looped_noise(n, fade, [&] { return wash_lp2.low(wash_lp1.low(rng.noise())) * 4.0f; });
    const std::vector<float> hiss = looped_noise(n, fade, [&] { return hiss_band.run(rng.noise()); });
    const LoopTone tone{n};
    const double k_whine = tone.cycles(v.whine_hz), k_prop = tone.cycles(v.prop_hz);
    const double k_prop2 = k_prop + 1;  // the other propeller: a throb once per loop second or so
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        double blades = 0.0;
        for (int h = 1; h <= 8; ++h) {
            const double a = 1.0 / (h * h * 0.6 + 0.4);
            blades += a * (tone.at(k_prop * h, i, 0.05 * h) + 0.85 * tone.at(k_prop2 * h, i, 0.3 + 0.05 * h));
        }
        const double chop = 0.85 + 0.15 * tone.at(k_prop, i, 0.1);
        const double w =
            tone.at(k_whine, i) + 0.7 * tone.at(k_whine + 3, i, 0.4) + 0.2 * tone.at(2 * k_whine, i, 0.2);
        out[i] = static_cast<float>(v.prop * 0.3 * blades + v.rumble * chop * wash[i] + v.whine * 0.15 * w +
                                    v.hiss * chop * hiss[i]);
    }
    normalise(out, 0.7f);
    return out;
}

// --- airframe strain --------------------------------------------------------------------

// Buffeting air and a groaning airframe: low rumbling gusts, a creak that
// wanders in pitch, and wind rushing over the skin.
std::vector<float> strain_loop() {
    const size_t n = samples_of(3.0);
    const size_t fade = samples_of(0.3);
    Rng rng(0x57e55);
    OnePole lp1(110.0), lp2(160.0);
    Biquad rush(Biquad::Kind::Band, 650.0, 0.6);
    const std::vector<float> gust =
        looped_noise(n, fade, [&] { return lp2.low(lp1.low(rng.noise())) * 6.0f; });
    const std::vector<float> wind = looped_noise(n, fade, [&] { return rush.run(rng.noise()) * 0.5f; });
    const LoopTone tone{n};
    const double k_groan = tone.cycles(72.0), k_wobble = 2, k_gust1 = 3, k_gust2 = 7, k_gust3 = 11;
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        const double g = 0.6 + 0.25 * tone.at(k_gust1, i) + 0.1 * tone.at(k_gust2, i, 0.4) +
                         0.05 * tone.at(k_gust3, i, 0.7);
        // The groan: a tone whose pitch wanders by frequency modulation; the
        // modulator also has whole cycles, so the loop closes.
        const double ph = k_groan * static_cast<double>(i) / static_cast<double>(n) +
                          0.9 * tone.at(k_wobble, i) / kTwoPi * 6;
        const double groan =
            std::sin(kTwoPi * ph) + 0.35 * std::sin(2 * kTwoPi * ph) + 0.15 * std::sin(3 * kTwoPi * ph);
        const double swell = 0.5 + 0.5 * tone.at(k_wobble, i, 0.25);
        out[i] = static_cast<float>(g * gust[i] + 0.18 * groan * swell * swell + (0.7 + 0.3 * g) * wind[i]);
    }
    normalise(out, 0.7f);
    return out;
}

// --- one-shots ---------------------------------------------------------------------------

// The gear: the hydraulic pump whines up, the legs swing with an air rush,
// and the gear locks with a heavy clunk.
std::vector<float> gear_sound() {
    std::vector<float> out(samples_of(2.8));
    Rng rng(0x6ea2);
    Biquad hyd(Biquad::Kind::Band, 420.0, 4.0);
    OnePole rush_lp(1800.0), thump_lp(300.0);
    Phase pump, pump2, clunk;
    const WaveTable& sine = WaveTable::sine();
    const double lock_at = 2.25;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double run = smooth_ramp(t, 0.35) * (t < lock_at ? 1.0 : std::exp(-(t - lock_at) / 0.08));
        const double f = 380.0 + 60.0 * std::min(1.0, t / 1.5);
        const double p = 0.22 * sine.at(pump.step(f)) + 0.1 * sine.at(pump2.step(2.01 * f));
        const double noise = rng.noise();
        const double h =
            0.8 * hyd.run(static_cast<float>(noise)) + 0.25 * rush_lp.low(static_cast<float>(noise));
        double k = 0.0;
        if (t >= lock_at) {
            const double u = t - lock_at;
            k = std::exp(-u / 0.09) * (0.9 * sine.at(clunk.step(58.0 + 40.0 * std::exp(-u / 0.02))) +
                                       1.4 * thump_lp.low(static_cast<float>(noise)) * std::exp(-u / 0.03));
        }
        out[i] = static_cast<float>(run * (p + h) + k);
    }
    edges(out, 0.005, 0.1);
    normalise(out, 0.7f);
    return out;
}

// The flaps: the electric drive motor runs up, holds and winds down, with the
// gearbox's rattle, then a small stop click.
std::vector<float> flap_sound() {
    std::vector<float> out(samples_of(1.7));
    Rng rng(0xf1a9);
    Biquad gearbox(Biquad::Kind::Band, 1250.0, 3.0);
    const WaveTable saw({1.0, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12});
    Phase motor, tick;
    const WaveTable& sine = WaveTable::sine();
    const double stop_at = 1.45;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = smooth_ramp(t, 0.2) * (t < stop_at ? 1.0 : std::exp(-(t - stop_at) / 0.05));
        const double f = 150.0 + 70.0 * smooth_ramp(t, 0.3) - 40.0 * smooth_ramp(t - 1.2, 0.25);
        const double m = 0.3 * saw.at(motor.step(f));
        const double r = 0.35 * gearbox.run(rng.noise()) * (0.6 + 0.4 * std::sin(kTwoPi * 31.0 * t));
        const double c =
            t >= stop_at ? 0.5 * std::exp(-(t - stop_at) / 0.01) * sine.at(tick.step(900.0)) : 0.0;
        out[i] = static_cast<float>(env * (m + r) + c);
    }
    edges(out, 0.005, 0.05);
    normalise(out, 0.6f);
    return out;
}

// Touchdown: the tyres' short squeal as they spin up, the thump of the main
// gear taking the weight, and the rumble of the first metres on the runway.
std::vector<float> touch_sound() {
    std::vector<float> out(samples_of(1.3));
    Rng rng(0x70c4);
    Biquad squeal(Biquad::Kind::Band, 1900.0, 8.0), squeal2(Biquad::Kind::Band, 2600.0, 10.0);
    OnePole thump_lp(220.0), roll_lp(400.0);
    Phase body;
    const WaveTable& sine = WaveTable::sine();
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float w = rng.noise();
        const double sq =
            std::exp(-t / 0.16) * (2.2 * squeal.run(w) + 1.4 * squeal2.run(w)) * smooth_ramp(t, 0.01);
        const double th = std::exp(-t / 0.12) * (0.9 * sine.at(body.step(52.0 + 30.0 * std::exp(-t / 0.03))) +
                                                 1.5 * thump_lp.low(w));
        const double roll = 0.5 * roll_lp.low(w) * smooth_ramp(t, 0.05) * std::exp(-t / 0.5);
        out[i] = static_cast<float>(sq + th + roll);
    }
    edges(out, 0.002, 0.2);
    normalise(out, 0.75f);
    return out;
}

// The stall warning: the stick shaker's heavy rattle, a motor spinning an
// off-centre weight, felt more than heard.
std::vector<float> stall_sound() {
    std::vector<float> out(samples_of(2.4));
    Rng rng(0x57a1);
    OnePole lp(500.0);
    Phase motor, rattle;
    const WaveTable& sine = WaveTable::sine();
    const WaveTable buzz({1.0, 0.6, 0.45, 0.3, 0.2});
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The motor spins up to about 26 knocks a second; each knock is a short
        // burst of its buzz.
        const double knock_phase =
            static_cast<double>(rattle.step(18.0 + 8.0 * smooth_ramp(t, 0.3))) / 4294967296.0;
        const double knock = std::exp(-knock_phase / 0.18);
        const double b =
            0.5 * buzz.at(motor.step(105.0)) + 0.2 * sine.at(static_cast<uint32_t>(motor.acc * 2u));
        out[i] = static_cast<float>(knock * (b + 0.9 * lp.low(rng.noise())));
    }
    edges(out, 0.05, 0.3);
    normalise(out, 0.7f);
    return out;
}

// The failure alarm: a two-tone chime once a second, three times. It starts
// and ends in silence, so a scene may also loop it cleanly.
std::vector<float> alarm_sound() {
    std::vector<float> out(samples_of(3.0));
    const WaveTable tone({1.0, 0.0, 0.3, 0.0, 0.12, 0.0, 0.05});
    Phase a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = std::fmod(static_cast<double>(i) / kRate, 1.0);
        double s = 0.0;
        if (t < 0.2) s += tone.at(a.step(960.0)) * smooth_ramp(t, 0.005) * smooth_ramp(0.2 - t, 0.01);
        if (t >= 0.24 && t < 0.44)
            s += tone.at(b.step(760.0)) * smooth_ramp(t - 0.24, 0.005) * smooth_ramp(0.44 - t, 0.01);
        out[i] = static_cast<float>(s);
    }
    normalise(out, 0.6f);
    return out;
}

// --- crash effects -------------------------------------------------------------------------

// A blast: the sharp crack, a deep boom that sinks in pitch, the rolling
// rumble and scattered crackle of debris.
std::vector<float> explosion_sound() {
    std::vector<float> out(samples_of(3.2));
    Rng rng(0xe8b1);
    OnePole crack_hp(2000.0), rumble1(260.0), rumble2(180.0), debris_bp(3000.0);
    Phase boom;
    const WaveTable& sine = WaveTable::sine();
    double debris_env = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float w = rng.noise();
        const double crack = 1.6 * crack_hp.high(w) * std::exp(-t / 0.015);
        const double bm = 1.3 * sine.at(boom.step(28.0 + 45.0 * std::exp(-t / 0.15))) * std::exp(-t / 0.6);
        const double rumble = 4.0 * rumble2.low(rumble1.low(w)) * std::exp(-t / 1.1) * smooth_ramp(t, 0.02);
        // Debris: random sharp ticks, thinning out over the first two seconds.
        if (rng.chance(0.0009 * std::exp(-t / 0.8))) debris_env = rng.range(0.3, 1.0);
        debris_env *= 0.9985;
        const double debris = debris_env * debris_bp.high(w);
        out[i] = static_cast<float>((crack + bm + rumble + debris) * smooth_ramp(t, 0.0005));
    }
    edges(out, 0.0, 0.4);
    normalise(out, 0.85f);
    return out;
}

// Hitting water: the slap of the impact, the spray hissing down and the
// bubbling as the water closes.
std::vector<float> splash_sound() {
    std::vector<float> out(samples_of(2.2));
    Rng rng(0x5b1a);
    Biquad slap(Biquad::Kind::Band, 500.0, 0.9);
    Biquad spray(Biquad::Kind::High, 3500.0, 0.7);
    OnePole low(200.0);
    const WaveTable& sine = WaveTable::sine();
    struct Bubble {
        double start, f, len;
        Phase p;
    };
    std::vector<Bubble> bubbles;
    for (int k = 0; k < 70; ++k) {
        const double start = 0.05 + 1.6 * std::pow(rng.uniform(), 1.7);
        bubbles.push_back({start, rng.range(350.0, 1400.0), rng.range(0.02, 0.07), Phase{}});
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float w = rng.noise();
        const double s1 = 2.5 * slap.run(w) * std::exp(-t / 0.07) * smooth_ramp(t, 0.003);
        const double s2 = 0.9 * spray.run(w) * std::exp(-t / 0.55) * smooth_ramp(t, 0.04);
        const double s3 = 2.5 * low.low(w) * std::exp(-t / 0.2);
        double bub = 0.0;
        for (Bubble& b : bubbles) {
            const double u = t - b.start;
            if (u < 0 || u > b.len * 4) continue;
            // A bubble rings at its size's pitch and rises as it closes.
            bub += 0.22 * std::exp(-u / b.len) * sine.at(b.p.step(b.f * (1.0 + 1.5 * u / b.len * 0.2)));
        }
        out[i] = static_cast<float>(s1 + s2 + s3 + bub);
    }
    edges(out, 0.0, 0.4);
    normalise(out, 0.8f);
    return out;
}

}  // namespace

std::vector<PlaneSound> plane_sounds() {
    // Outside: the full roar with the fans' whine and the buzz.
    const EngineVoice outside{4.0, 0xe0u, 900.0, 1.0, 0.6, 1850.0, 0.9, 96.0, 0.7, 0.35, 3800.0};
    // Cockpit: the engines far behind the bulkhead, the airflow on the windows in front.
    const EngineVoice cockpit{4.0, 0xe1u, 380.0, 0.9, 0.9, 1850.0, 0.25, 96.0, 0.35, 0.8, 1100.0};
    // The fly-by: the whine carries furthest and the buzz-saw is at its harshest.
    const EngineVoice flyby{4.0, 0xe3u, 1400.0, 0.8, 0.4, 2100.0, 1.3, 110.0, 1.0, 0.3, 4500.0};
    std::vector<PlaneSound> out;
    out.push_back({"plane/engine_out.wav", true, engine_loop(outside)});
    out.push_back({"plane/engine_in.wav", true, engine_loop(cockpit)});
    out.push_back({"plane/engine_3d.wav", true, engine_loop(flyby)});
    // Piston engines with propellers (the radials and the light twin's flat
    // engines): outside the bark and the blades, in the cockpit the drone
    // through the walls, and passing by the crackle of the exhausts.
    const PistonVoice piston_out{4.0, 0x91u, 46.0, 1.0, 1200.0, 0.8, 68.0, 0.6, 0.45, 0.1, 2500.0};
    const PistonVoice piston_in{4.0, 0x92u, 46.0, 0.7, 320.0, 1.0, 68.0, 0.45, 0.1, 0.45, 1100.0};
    const PistonVoice piston_flyby{4.0, 0x93u, 46.0, 1.2, 1600.0, 0.5, 68.0, 0.8, 0.6, 0.1, 3000.0};
    out.push_back({"plane/piston/engine_out.wav", true, piston_loop(piston_out)});
    out.push_back({"plane/piston/engine_in.wav", true, piston_loop(piston_in)});
    out.push_back({"plane/piston/engine_3d.wav", true, piston_loop(piston_flyby)});
    // Turboprops: outside the blades' beat over the turbines' whine, in the
    // cockpit the throb with the airflow, passing by the whine carries.
    const TurbopropVoice turboprop_out{4.0, 0xa1u, 3900.0, 0.8, 86.0, 1.0, 0.5, 0.3, 2800.0};
    const TurbopropVoice turboprop_in{4.0, 0xa2u, 3900.0, 0.25, 86.0, 1.0, 0.8, 0.6, 1200.0};
    const TurbopropVoice turboprop_flyby{4.0, 0xa3u, 4300.0, 1.4, 92.0, 0.8, 0.4, 0.4, 3600.0};
    out.push_back({"plane/turboprop/engine_out.wav", true, turboprop_loop(turboprop_out)});
    out.push_back({"plane/turboprop/engine_in.wav", true, turboprop_loop(turboprop_in)});
    out.push_back({"plane/turboprop/engine_3d.wav", true, turboprop_loop(turboprop_flyby)});
    out.push_back({"plane/stress.wav", true, strain_loop()});
    out.push_back({"plane/gear.wav", false, gear_sound()});
    out.push_back({"plane/flap.wav", false, flap_sound()});
    out.push_back({"plane/touch.wav", false, touch_sound()});
    out.push_back({"plane/stall.wav", false, stall_sound()});
    out.push_back({"plane/alarm.wav", true, alarm_sound()});
    out.push_back({"fx/explosion.wav", false, explosion_sound()});
    out.push_back({"fx/splash.wav", false, splash_sound()});
    return out;
}

}  // namespace soundgen
