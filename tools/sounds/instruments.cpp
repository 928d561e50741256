/*
 * Renders single notes as mono float buffers, one synthesis recipe per instrument. A note's pitch
 * becomes a frequency and its velocity is clamped, then a switch hands both to the recipe. Struck
 * sounds are mostly sums of decaying sines, sustained ones read a wave table, and the plucked
 * string and the percussion start from noise or a swept sine. Pitched recipes finish with a shared
 * attack and release envelope, so their buffers run past the written length. The noisy recipes and
 * the pad draw from the caller's random source, so the order in which notes are rendered affects
 * the result.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace soundgen {

namespace {

struct Partial {
    double ratio;  // to the fundamental
    double amp;
    double decay;  // time constant of the exponential decay, seconds (0: none)
};

// The extra sample means the buffer is never empty, even for a zero or negative duration.
size_t samples_for(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate) + 1; }

// Adds decaying sine partials; those above the audible range are left out.
void add_partials(std::vector<float>& out, double freq, const std::vector<Partial>& partials, double gain) {
    const WaveTable& sine = WaveTable::sine();
    for (const Partial& p : partials) {
        const double f = freq * p.ratio;
        // Sines above half the sample rate, 22050 Hz, would fold back as false lower tones; the
        // limit stays clear of that.
        if (f > 18000.0) continue;
        // The decay becomes a factor per sample: for 0.05 s it is exp(-1/2205), about 0.99955,
        // which leaves 37% after 2205 samples.
        const float fall = static_cast<float>(p.decay > 0 ? std::exp(-1.0 / (p.decay * kRate)) : 1.0);
        float a = static_cast<float>(p.amp * gain);
        const uint32_t inc = Phase::increment(f);
        Phase ph;
        for (float& s : out) {
            s += a * sine.at(ph.step_by(inc));
            a *= fall;
            // Below 1e-5, about -100 dB, the rest of this partial is inaudible. A partial with
            // decay 0 keeps its level and runs to the end of the buffer.
            if (a < 1e-5f) break;
        }
    }
}

// Attack ramp and a release that falls by 60 dB within `release` seconds
// after the written length.
void shape(std::vector<float>& out, double attack, double length, double release) {
    // 6.9 is about ln 1000, the 60 dB fall; the lower bound keeps a zero release from dividing by
    // zero.
    const double k = 6.9 / std::max(release, 1e-3);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        float g = smooth_ramp(t, attack);
        // The ramp gives 0 at t = 0 even for a zero attack, which would mute the first sample.
        if (attack <= 0) g = 1.0f;
        // The release factor starts at exactly 1 when the length is reached, so the level does not
        // jump.
        if (t > length) g *= static_cast<float>(std::exp(-k * (t - length)));
        out[i] *= g;
    }
}

// Vibrato that fades in after `delay`: returns the frequency factor at t.
double vibrato(double t, double delay, double rate, double depth) {
    // Until the delay has passed the ramp is 0 and the factor exactly 1; the full depth is reached
    // 0.4 s later. A depth of 0.004 swings the pitch by about 7 cents each way.
    const double in = smooth_ramp(t - delay, 0.4);
    return 1.0 + depth * in * std::sin(kTwoPi * rate * t);
}

std::vector<float> piano(double f, double len, double vel) {
    const double release = 0.35;
    std::vector<float> out(samples_for(len + release), 0.0f);
    // Low notes ring longer: 3.2 s at 261.6 Hz, about 2.4 s an octave higher, held between 0.6 and
    // 6 s.
    const double base = std::clamp(3.2 * std::pow(261.6 / f, 0.4), 0.6, 6.0);
    std::vector<Partial> ps;
    for (int n = 1; n <= 7; ++n) {
        // Stiff strings have partials slightly sharp of whole multiples; here the seventh ends up
        // about 0.7% high.
        const double stretch = std::sqrt(1.0 + 0.0003 * n * n);
        // Velocity changes the tone as well as the level: the fourth partial's factor is 0.47 at
        // velocity 1 but 0.22 near 0.
        const double bright = std::exp(-(n - 1) * (0.5 - 0.25 * vel));
        ps.push_back({n * stretch, bright / std::pow(n, 1.3), base / (1.0 + 0.5 * (n - 1))});
    }
    // A second string a hair sharp: the slow beat that makes a piano warm.
    ps.push_back({1.0004, 0.45, base});
    // The stretched second partial lies near 2.0012, about 0.0004 of f away, so at 440 Hz the two
    // beat once in roughly 5.7 s.
    ps.push_back({2.0008, 0.2, base / 1.5});
    add_partials(out, f, ps, 0.5 * vel);
    shape(out, 0.004, len, release);
    return out;
}

// Phase modulation: one sine shifts the phase of another at the same frequency, which adds
// harmonics. The shift shrinks faster than the volume, so the note starts bright and mellows.
std::vector<float> epiano(double f, double len, double vel) {
    const double release = 0.25;
    std::vector<float> out(samples_for(len + release), 0.0f);
    const WaveTable& sine = WaveTable::sine();
    const double decay = 1.8 * std::pow(261.6 / f, 0.3);
    const double index0 = 0.3 + 1.1 * vel;
    Phase pc, pm;
    double amp = 0.55 * vel, mod_amp = index0;
    const double fall = std::exp(-1.0 / (decay * kRate)), mod_fall = std::exp(-1.0 / (0.35 * kRate));
    const uint32_t inc = Phase::increment(f);
    for (float& s : out) {
        const double m = sine.at(pm.step_by(inc));
        // The shift in radians becomes a fraction of 2^32. It goes through a signed type because m
        // can be negative, and adding it unsigned then wraps correctly. At full velocity it peaks
        // near 1.62 / 6.28 = 0.26 of a period, well inside the signed range.
        const uint32_t ph =
            pc.step_by(inc) +
            static_cast<uint32_t>(static_cast<int32_t>((mod_amp + 0.22) * m / kTwoPi * 4294967296.0));
        s = static_cast<float>(amp) * sine.at(ph);
        amp *= fall;
        mod_amp *= mod_fall;
    }
    add_partials(out, f, {{7.0, 0.06 * vel, 0.05}}, 1.0);  // the tine's bite
    shape(out, 0.003, len, release);
    return out;
}

std::vector<float> pad(double f, double len, double /*vel*/, Rng& rng) {
    // Built once, on the first call. The harmonics fall off faster than a true sawtooth's 1/n, for
    // a softer tone.
    static const WaveTable saw = [] {
        std::vector<double> h;
        for (int n = 1; n <= 12; ++n) h.push_back(1.0 / std::pow(n, 1.6));
        return WaveTable(h);
    }();
    const double release = 1.8;
    std::vector<float> out(samples_for(len + release), 0.0f);
    const double detune[3] = {-8.0, 0.0, 8.0};
    // This draw and the three start phases below come from the shared source, so reordering them
    // changes the sound.
    const double lfo_phase = rng.uniform();
    for (double cents : detune) {
        Phase ph;
        // Random start phases keep the three detuned voices from beginning in step. At 220 Hz,
        // neighbours 8 cents apart beat about once a second.
        ph.acc = Phase::of(rng.uniform());
        const uint32_t inc = Phase::increment(f * std::pow(2.0, cents / 1200.0));
        for (float& s : out) s += 0.3f * saw.at(ph.step_by(inc));
    }
    OnePole lp(2400.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double lfo = 1.0 + 0.08 * std::sin(kTwoPi * (0.15 * t + lfo_phase));
        out[i] = lp.low(out[i]) * static_cast<float>(lfo);
    }
    // A note shorter than the one-second attack begins its release before reaching full level.
    shape(out, 1.0, len, release);
    return out;
}

// A string modelled as a delay loop: a noise burst circulates once per period, and averaging
// neighbouring samples on each trip removes the high partials first.
std::vector<float> pluck(double f, double len, double vel, Rng& rng) {
    const double release = 0.25;
    std::vector<float> out(samples_for(len + release), 0.0f);
    const double period = static_cast<double>(kRate) / f;
    // The ring buffer must hold more than one period. 8192 samples reach down to about 5.4 Hz,
    // below MIDI note 0 at 8.2 Hz.
    const size_t hist = 8192;
    std::vector<float> h(hist, 0.0f);
    // The string starts as a burst of softened noise one period long.
    OnePole soft(900.0 + 2600.0 * vel);
    const size_t burst = static_cast<size_t>(period);
    const double t60 = std::clamp(3.0 * std::sqrt(220.0 / f), 0.8, 6.0);
    // The loop gain is applied once per trip, f times a second. At 220 Hz the 3 s decay takes 660
    // trips at about 0.9896 each, which together give -60 dB.
    const double ring = std::exp(-6.9 / (t60 * f));
    const double damped = std::exp(-6.9 / (0.12 * f));
    const double delay = period - 0.5;  // the averaging filter adds half a sample
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double g = t < len ? ring : damped;
        const double pos = static_cast<double>(n) - delay;
        float fb = 0.0f;
        // Nothing has come round the loop yet during the first period, and starting at 1 keeps i0
        // - 1 from going below zero.
        if (pos >= 1.0) {
            const size_t i0 = static_cast<size_t>(pos);
            const float fr = static_cast<float>(pos - static_cast<double>(i0));
            const float a = h[i0 % hist], b = h[(i0 + 1) % hist], c = h[(i0 - 1) % hist];
            const float d0 = a + fr * (b - a);  // at pos
            const float d1 = c + fr * (a - c);  // at pos - 1
            fb = static_cast<float>(g * 0.5 * (d0 + d1));
        }
        // Random numbers are drawn only during the burst, so a lower note uses up more of them.
        const float x = n < burst ? soft.low(rng.noise()) * static_cast<float>(vel) : 0.0f;
        const float y = x + fb;
        h[n % hist] = y;
        out[n] = y;
    }
    shape(out, 0.001, len, release);
    for (float& s : out) s *= 3.6f;
    return out;
}

std::vector<float> bell(double f, double len, double vel) {
    const double release = 1.5;
    std::vector<float> out(samples_for(len + release), 0.0f);
    // Decay times are scaled to 1 at 523.3 Hz; an octave lower they are about 1.23 times as long.
    // Higher partials die sooner, leaving mostly the fundamental.
    const double k = std::pow(523.3 / f, 0.3);
    add_partials(out, f,
                 {{1.0, 1.0, 2.4 * k},
                  {2.01, 0.35, 1.3 * k},
                  {3.0, 0.2, 0.8 * k},
                  {4.17, 0.12, 0.45 * k},
                  {5.43, 0.07, 0.28 * k},
                  {6.8, 0.04, 0.18 * k}},
                 0.42 * vel);
    shape(out, 0.002, len, release);
    return out;
}

std::vector<float> marimba(double f, double len, double vel, Rng& rng) {
    const double release = 0.2;
    // A struck bar rings on regardless of the written length, so short notes still get 0.6 s
    // before the release.
    std::vector<float> out(samples_for(std::max(len, 0.6) + release), 0.0f);
    add_partials(out, f,
                 {{1.0, 1.0, 0.55 * std::pow(440.0 / f, 0.35)}, {3.99, 0.28, 0.09}, {9.1, 0.05, 0.03}},
                 0.6 * vel);
    // The mallet: a few milliseconds of soft noise.
    OnePole lp(3000.0);
    // 130 samples are about 3 ms; the noise falls linearly to nothing over them.
    for (size_t i = 0; i < std::min<size_t>(out.size(), 130); ++i)
        out[i] += lp.low(rng.noise()) * static_cast<float>(0.06 * vel * (1.0 - i / 130.0));
    shape(out, 0.0015, std::max(len, 0.6), release);
    return out;
}

std::vector<float> vibes(double f, double len, double vel) {
    const double release = 0.5;
    std::vector<float> out(samples_for(len + release), 0.0f);
    add_partials(out, f, {{1.0, 1.0, 2.8}, {3.98, 0.22, 0.5}, {9.9, 0.04, 0.12}}, 0.5 * vel);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Tremolo rather than vibrato: the level moves between 0.7 and 1.0 while the pitch stays
        // fixed.
        out[i] *= static_cast<float>(0.85 + 0.15 * std::sin(kTwoPi * 5.2 * t));
    }
    shape(out, 0.002, len, release);
    return out;
}

std::vector<float> flute(double f, double len, double vel, Rng& rng) {
    static const WaveTable table({1.0, 0.22, 0.07, 0.025});
    const double release = 0.18;
    std::vector<float> out(samples_for(len + release), 0.0f);
    Phase ph;
    OnePole breath_lp(2500.0), breath_hp(600.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fr = f * vibrato(t, 0.25, 5.1, 0.004);
        const double swell = 0.9 + 0.1 * smooth_ramp(t, 0.5);
        // Breath noise between roughly 600 and 2500 Hz, strongest at the onset: its factor falls
        // from 0.20 towards a steady 0.05.
        const float breath = breath_hp.high(breath_lp.low(rng.noise())) *
                             static_cast<float>(0.05 + 0.15 * std::exp(-t / 0.06));
        out[i] =
            static_cast<float>(0.5 * vel * swell) * table.at(ph.step(fr)) + breath * static_cast<float>(vel);
    }
    shape(out, 0.07, len, release);
    return out;
}

std::vector<float> reed(double f, double len, double vel) {
    // The odd harmonics dominate, which gives the hollow sound of a clarinet-like reed.
    static const WaveTable table({1.0, 0.05, 0.42, 0.04, 0.22, 0.02, 0.11, 0.01, 0.05});
    const double release = 0.12;
    std::vector<float> out(samples_for(len + release), 0.0f);
    Phase ph;
    OnePole lp(3000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = lp.low(static_cast<float>(0.45 * vel) * table.at(ph.step(f * vibrato(t, 0.3, 4.6, 0.0025))));
    }
    shape(out, 0.05, len, release);
    return out;
}

std::vector<float> voice(double f, double len, double vel) {
    // Harmonics weighted by two vowel formants, as an "oo"-like open vowel.
    std::vector<double> h;
    // The formants stay fixed in Hz, so the weights depend on the note and the table is rebuilt
    // for each one. At 440 Hz the 8 kHz limit leaves 18 harmonics; from 8 kHz upwards there are
    // none and the note is silent.
    for (int n = 1; n <= 24 && n * f < 8000.0; ++n) {
        const double x = n * f;
        const double formants = std::exp(-std::pow((x - 450.0) / 200.0, 2)) +
                                0.5 * std::exp(-std::pow((x - 950.0) / 350.0, 2)) + 0.06;
        h.push_back(formants / n);
    }
    const WaveTable table(h);
    const double release = 0.6;
    std::vector<float> out(samples_for(len + release), 0.0f);
    // Both voices start in phase and drift apart; at 440 Hz, 12 cents between them beat about
    // three times a second.
    for (double cents : {-6.0, 6.0}) {
        Phase ph;
        const double fr = f * std::pow(2.0, cents / 1200.0);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(0.28 * vel) * table.at(ph.step(fr * vibrato(t, 0.3, 5.0, 0.005)));
        }
    }
    OnePole lp(3500.0);
    for (float& s : out) s = lp.low(s);
    shape(out, 0.25, len, release);
    return out;
}

std::vector<float> bass(double f, double len, double vel) {
    static const WaveTable table({1.0, 0.4, 0.15, 0.06, 0.03});
    const double release = 0.12;
    std::vector<float> out(samples_for(len + release), 0.0f);
    Phase ph;
    OnePole lp(900.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A quick drop for the pluck over a slow decay for the body: the level starts at 1 and is
        // about 0.67 after 0.25 s.
        const double env = (0.55 + 0.45 * std::exp(-t / 0.25)) * std::exp(-t / 3.5);
        out[i] = lp.low(static_cast<float>(0.7 * vel * env) * table.at(ph.step(f)));
    }
    shape(out, 0.008, len, release);
    return out;
}

std::vector<float> shaker(double vel, Rng& rng) {
    std::vector<float> out(samples_for(0.08), 0.0f);
    // Two high-passes in series cut the lows twice as steeply as one; the gain of 2.5 makes up for
    // the level they remove.
    OnePole hp1(5000.0), hp2(5000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = smooth_ramp(t, 0.006) * std::exp(-t / 0.025);
        out[i] = hp2.high(hp1.high(rng.noise())) * static_cast<float>(2.5 * vel * env);
    }
    return out;
}

std::vector<float> kick(double vel) {
    std::vector<float> out(samples_for(0.35), 0.0f);
    const WaveTable& sine = WaveTable::sine();
    Phase ph;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 118 Hz towards 48 Hz, passing about 74 Hz after 35 ms, which makes
        // the thump.
        const double f = 48.0 + 70.0 * std::exp(-t / 0.035);
        out[i] =
            static_cast<float>(0.8 * vel * smooth_ramp(t, 0.002) * std::exp(-t / 0.18)) * sine.at(ph.step(f));
    }
    return out;
}

std::vector<float> brush(double vel, Rng& rng) {
    std::vector<float> out(samples_for(0.3), 0.0f);
    OnePole lp(5000.0), hp(900.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 20 ms attack, longer than the shaker's 6 ms, makes a swish rather than a tick.
        const double env = smooth_ramp(t, 0.02) * std::exp(-t / 0.07);
        out[i] = hp.high(lp.low(rng.noise())) * static_cast<float>(1.2 * vel * env);
    }
    return out;
}

}  // namespace

// The pitched results outlast `seconds` by their release, so a caller must let notes overlap. The
// three percussion sounds ignore both pitch and duration.
std::vector<float> render_note(Instrument inst, double midi, double seconds, double velocity, Rng& rng) {
    const double f = midi_freq(midi);
    const double v = std::clamp(velocity, 0.0, 1.0);
    switch (inst) {
        case Instrument::Piano:
            return piano(f, seconds, v);
        case Instrument::EPiano:
            return epiano(f, seconds, v);
        case Instrument::Pad:
            return pad(f, seconds, v, rng);
        case Instrument::Pluck:
            return pluck(f, seconds, v, rng);
        case Instrument::Bell:
            return bell(f, seconds, v);
        case Instrument::Marimba:
            return marimba(f, seconds, v, rng);
        case Instrument::Vibes:
            return vibes(f, seconds, v);
        case Instrument::Flute:
            return flute(f, seconds, v, rng);
        case Instrument::Reed:
            return reed(f, seconds, v);
        case Instrument::Voice:
            return voice(f, seconds, v);
        case Instrument::Bass:
            return bass(f, seconds, v);
        case Instrument::Shaker:
            return shaker(v, rng);
        case Instrument::Kick:
            return kick(v);
        case Instrument::Brush:
            return brush(v, rng);
    }
    // Reached only by a value outside the listed instruments, which yields an empty buffer.
    return {};
}

}  // namespace soundgen
