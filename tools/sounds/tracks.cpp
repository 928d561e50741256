#include "music.h"

namespace soundgen {

// Eight calm tracks for an airline career, each in its own key, mode, tempo
// and set of instruments. Degrees: 0 = I, 1 = ii, 2 = iii, 3 = IV, 4 = V,
// 5 = vi, 6 = vii (in the track's mode).
const std::vector<TrackPlan>& track_plans() {
    static const std::vector<TrackPlan> plans = [] {
        std::vector<TrackPlan> t;
        TrackPlan s;

        // Early morning at the gate: bright D major, flute over electric piano.
        s = {};
        s.file = "departure";
        s.root = 62, s.mode = Mode::Ionian, s.bpm = 84, s.seed = 0x0d1;
        s.prog_a = {0, 4, 5, 3}, s.prog_b = {3, 0, 1, 4};
        s.lead = Instrument::Flute, s.accomp = Instrument::EPiano, s.accomp_style = Accomp::Block;
        s.color = Instrument::Bell, s.bass = BassLine::RootFifth, s.drums = Drums::Shaker, s.pace = 1;
        t.push_back(s);

        // Level at cruise: floating F lydian, felt piano over glassy bells.
        s = {};
        s.file = "cruise";
        s.root = 65, s.mode = Mode::Lydian, s.bpm = 76, s.seed = 0xc2;
        s.prog_a = {0, 1, 0, 1}, s.prog_b = {5, 2, 1, 0};
        s.lead = Instrument::Piano, s.accomp = Instrument::Bell, s.accomp_style = Accomp::Arpeggio;
        s.color = Instrument::Vibes, s.bass = BassLine::Long, s.drums = Drums::None, s.pace = 0;
        s.reverb = 1.25;
        t.push_back(s);

        // A seaside airport: A dorian, marimba tune over a nylon-string guitar.
        s = {};
        s.file = "harbour";
        s.root = 57, s.mode = Mode::Dorian, s.bpm = 92, s.seed = 0xa3;
        s.prog_a = {0, 3, 0, 3}, s.prog_b = {6, 3, 0, 4};
        s.lead = Instrument::Marimba, s.accomp = Instrument::Pluck, s.accomp_style = Accomp::Arpeggio;
        s.color = Instrument::Flute, s.bass = BassLine::RootFifth, s.drums = Drums::ShakerKick, s.pace = 2;
        s.pad = false;
        t.push_back(s);

        // Pushed along: G mixolydian, a soft reed with electric piano and brushes.
        s = {};
        s.file = "tailwind";
        s.root = 67, s.mode = Mode::Mixolydian, s.bpm = 100, s.seed = 0x74;
        s.prog_a = {0, 6, 3, 0}, s.prog_b = {1, 3, 6, 4};
        s.lead = Instrument::Reed, s.accomp = Instrument::EPiano, s.accomp_style = Accomp::Syncopated;
        s.color = Instrument::Marimba, s.bass = BassLine::Pulse, s.drums = Drums::Brushes, s.pace = 2;
        s.pad = false;
        t.push_back(s);

        // Dusk over the runway lights: slow E minor, electric piano over a pad.
        s = {};
        s.file = "blue_hour";
        s.root = 64, s.mode = Mode::Aeolian, s.bpm = 70, s.seed = 0xb5;
        s.prog_a = {0, 5, 2, 6}, s.prog_b = {3, 0, 5, 4};
        s.lead = Instrument::EPiano, s.accomp = Instrument::Bell, s.accomp_style = Accomp::Sparse;
        s.color = Instrument::Voice, s.bass = BassLine::Long, s.drums = Drums::None, s.pace = 0;
        s.reverb = 1.3;
        t.push_back(s);

        // Rows of fair-weather clouds: C major pentatonic bells and marimba.
        s = {};
        s.file = "cloud_streets";
        s.root = 72, s.mode = Mode::Ionian, s.bpm = 88, s.seed = 0xc6;
        s.prog_a = {0, 2, 3, 0}, s.prog_b = {5, 3, 0, 4};
        s.lead = Instrument::Bell, s.accomp = Instrument::Marimba, s.accomp_style = Accomp::Arpeggio;
        s.color = Instrument::Flute, s.bass = BassLine::RootFifth, s.drums = Drums::Shaker, s.pace = 1;
        s.avoid = {3, 6};
        t.push_back(s);

        // Waiting between flights: B-flat major sevenths, vibraphone, walking bass.
        s = {};
        s.file = "layover";
        s.root = 58, s.mode = Mode::Ionian, s.bpm = 80, s.seed = 0x17;
        s.prog_a = {0, 5, 1, 4}, s.prog_b = {2, 5, 1, 4};
        s.sevenths = true;
        s.lead = Instrument::Vibes, s.accomp = Instrument::EPiano, s.accomp_style = Accomp::Syncopated;
        s.color = Instrument::Piano, s.bass = BassLine::Walking, s.drums = Drums::Brushes, s.pace = 1;
        s.pad = false;
        t.push_back(s);

        // The overnight flight: a hushed A-flat lullaby, a wordless voice over harp.
        s = {};
        s.file = "red_eye";
        s.root = 56, s.mode = Mode::Ionian, s.bpm = 72, s.seed = 0x8e;
        s.prog_a = {0, 3, 5, 4}, s.prog_b = {1, 4, 0, 5};
        s.lead = Instrument::Voice, s.accomp = Instrument::Pluck, s.accomp_style = Accomp::Arpeggio;
        s.color = Instrument::Bell, s.bass = BassLine::Long, s.drums = Drums::None, s.pace = 0;
        s.reverb = 1.2;
        t.push_back(s);
        return t;
    }();
    return plans;
}

}  // namespace soundgen
