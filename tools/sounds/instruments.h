#pragma once
// The generator's instruments: each renders one note as a mono buffer that
// starts at the note's onset and may ring on past its written length.
#include <vector>

#include "dsp.h"

namespace soundgen {

enum class Instrument {
    Piano,    // felt piano: slightly stretched partials, soft hammer
    EPiano,   // electric piano: two-operator FM with a fading bite
    Pad,      // warm pad: three detuned soft saws, slow swell
    Pluck,    // plucked string (Karplus-Strong), a nylon guitar or harp
    Bell,     // glass bell / celesta: inharmonic partials, long ring
    Marimba,  // wooden bar: fundamental and tuned fourth partial, quick decay
    Vibes,    // vibraphone: metal bar with a slow tremolo
    Flute,    // breathy sine-like lead with delayed vibrato
    Reed,     // soft clarinet-like lead: odd harmonics
    Voice,    // wordless "ooh": harmonics shaped by two vowel formants
    Bass,     // round bass: fundamental with a little body
    Shaker,   // filtered noise tick
    Kick,     // soft low drum with a short pitch drop
    Brush,    // brushed snare swish
};

// `midi` is the pitch (a MIDI note number, fractional allowed; drums ignore
// it), `seconds` the written length, `velocity` 0..1.
std::vector<float> render_note(Instrument inst, double midi, double seconds, double velocity, Rng& rng);

}  // namespace soundgen
