#pragma once
// The music: each track is written from a small description (key, mode,
// tempo, two chord progressions, the instruments and their styles) by a
// composer that voices the chords, walks a bass line, writes a melody from
// the scale with a motif, its sequence and a cadence, and mixes the parts
// with a room reverb. The form is the same for all: a two-bar intro, the
// theme (A, eight bars), a contrasting middle (B), the theme again with a
// second instrument doubling it, and a two-bar close on the tonic.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "instruments.h"

namespace soundgen {

enum class Mode { Ionian, Dorian, Lydian, Mixolydian, Aeolian };
enum class Accomp { Block, Syncopated, Arpeggio, Sparse };
enum class BassLine { RootFifth, Long, Walking, Pulse };
enum class Drums { None, Shaker, ShakerKick, Brushes };

struct TrackPlan {
    std::string file;  // file name without extension
    int root = 60;     // tonic as a MIDI note; the melody moves around it
    Mode mode = Mode::Ionian;
    double bpm = 80;
    uint64_t seed = 1;
    std::array<int, 4> prog_a{};  // chords of the theme, one per bar, as scale degrees 0..6
    std::array<int, 4> prog_b{};  // chords of the middle section
    bool sevenths = false;        // four-note chords
    Instrument lead = Instrument::Flute;
    Instrument accomp = Instrument::EPiano;
    Accomp accomp_style = Accomp::Block;
    Instrument color = Instrument::Bell;  // doubles the theme when it returns
    BassLine bass = BassLine::RootFifth;
    Drums drums = Drums::None;
    bool pad = true;
    int pace = 1;            // melody rhythm: 0 slow, 1 medium, 2 lively
    std::vector<int> avoid;  // scale degrees the melody passes over on weak beats
    double reverb = 1.0;     // room level
};

// The eight tracks of the game, in their fixed order.
const std::vector<TrackPlan>& track_plans();

struct StereoTrack {
    std::vector<float> left, right;
    double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

StereoTrack render_track(const TrackPlan& plan);

}  // namespace soundgen
