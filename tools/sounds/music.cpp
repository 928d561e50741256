/*
 * Composes a track as notes on a beat grid and mixes it down to stereo at a common loudness.
 * Composer turns a TrackPlan into Parts: the plan's chords are spread over a fixed 28-bar form,
 * pad, accompaniment and bass voice those chords, and the melody walks scale degrees that lean on
 * them. render_track then renders each note, pans it, feeds one shared reverb and levels the
 * result. The random draws all come from generators seeded by the plan, so the order in which
 * parts and notes are made is part of the result: an added, dropped or moved draw changes what
 * follows it.
 */
#include "music.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace soundgen {

namespace {

// --- harmony -------------------------------------------------------------------------

const std::array<int, 7>& mode_steps(Mode m) {
    // Semitones above the tonic for degrees 0 to 6. In dorian, degree 2 lies 3 semitones up.
    static const std::array<int, 7> ionian{0, 2, 4, 5, 7, 9, 11}, dorian{0, 2, 3, 5, 7, 9, 10},
        lydian{0, 2, 4, 6, 7, 9, 11}, mixolydian{0, 2, 4, 5, 7, 9, 10}, aeolian{0, 2, 3, 5, 7, 8, 10};
    switch (m) {
        case Mode::Ionian:
            return ionian;
        case Mode::Dorian:
            return dorian;
        case Mode::Lydian:
            return lydian;
        case Mode::Mixolydian:
            return mixolydian;
        case Mode::Aeolian:
            return aeolian;
    }
    // Reached only if `m` holds a value outside the enumerators.
    return ionian;
}

// C++ division and remainder round towards zero, which would misplace degrees below the tonic.
// These two round down instead (for b > 0): degree -1 becomes octave -1, step 6, where plain / and
// % would give octave 0, step -1, an invalid index.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int mod(int a, int b) { return ((a % b) + b) % b; }

// MIDI note of a scale degree counted from the tonic (negative: below it).
int degree_midi(const TrackPlan& s, int degree) {
    // In ionian with root 60, degree 9 is octave 1, step 2: 60 + 12 + 4 = 76. Degree -2 is octave
    // -1, step 5: 60 - 12 + 9 = 57.
    return s.root + 12 * floor_div(degree, 7) + mode_steps(s.mode)[static_cast<size_t>(mod(degree, 7))];
}

// Scale degrees (0..6) of the chord built in thirds on `root_degree`.
std::vector<int> chord_degrees(const TrackPlan& s, int root_degree) {
    std::vector<int> d{root_degree, root_degree + 2, root_degree + 4};
    if (s.sevenths) d.push_back(root_degree + 6);
    // Folding into one octave keeps the order root, third, fifth, seventh, but not ascending
    // values: a triad on 5 gives 5, 7, 9 and so 5, 0, 2.
    for (int& x : d) x = mod(x, 7);
    return d;
}

// The same chord as pitch classes 0..11, still in stacking order, which voice_chord needs in order
// to build its inversions.
std::vector<int> chord_pitch_classes(const TrackPlan& s, int root_degree) {
    std::vector<int> pcs;
    for (int d : chord_degrees(s, root_degree)) pcs.push_back(mod(degree_midi(s, d), 12));
    return pcs;
}

// `degree` may lie in any octave, also below the tonic, since it is folded to 0..6 before the
// search.
bool is_chord_degree(const TrackPlan& s, int chord, int degree) {
    const auto cd = chord_degrees(s, chord);
    return std::find(cd.begin(), cd.end(), mod(degree, 7)) != cd.end();
}

// Close-position voicings of a chord with their lowest note in [lo, lo + 12),
// picking the one nearest the previous voicing (smooth voice leading).
std::vector<int> voice_chord(const std::vector<int>& pcs, int lo, const std::vector<int>& previous,
                             double centre) {
    std::vector<int> best;
    double best_cost = 1e9;
    // Twelve consecutive starts meet each pitch class once, so each inversion is tried once. For
    // pitch classes 0, 4, 7 with lo 53 the candidates are 55-60-64, 60-64-67 and 64-67-72.
    for (int start = lo; start < lo + 12; ++start) {
        if (std::find(pcs.begin(), pcs.end(), mod(start, 12)) == pcs.end()) continue;
        // Stack the chord's other tones upwards in order from this one.
        std::vector<int> v{start};
        const auto it = std::find(pcs.begin(), pcs.end(), mod(start, 12));
        const size_t first = static_cast<size_t>(it - pcs.begin());
        for (size_t k = 1; k < pcs.size(); ++k) {
            const int pc = pcs[(first + k) % pcs.size()];
            // Starting one above the last note keeps the voicing strictly ascending, with each
            // tone at its first place above the one before.
            int n = v.back() + 1;
            while (mod(n, 12) != pc) ++n;
            v.push_back(n);
        }
        double cost = 0;
        // Voices are compared pairwise from the bottom, which only works for equal counts. The
        // first chord of a part, with no previous voicing, is chosen by its mean instead: for the
        // candidates above and centre 62 the means are 59.7, 63.7 and 67.7, so 60-64-67 wins.
        if (previous.size() == v.size()) {
            for (size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - previous[k]);
        } else {
            const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
            cost = std::abs(mean - centre);
        }
        // Strictly less, so the lower voicing wins a tie.
        if (cost < best_cost) {
            best_cost = cost;
            best = v;
        }
    }
    return best;
}

// --- parts ----------------------------------------------------------------------------

struct Note {
    // Times are in quarter-note beats, four to a bar, and become seconds only in render_track.
    double beat;   // onset, from the start of the track
    double beats;  // written length
    double midi;
    double vel;
};

// One instrument's notes with its place in the mix. The reverb send is taken after `gain` but
// before panning, so changing `gain` moves the dry and the wet sound together.
struct Part {
    Instrument inst;
    float gain;
    float pan;   // -1 left .. 1 right
    float send;  // to the room
    std::vector<Note> notes;
};

// Bar layout of the form.
constexpr int kIntroBars = 2, kSectionBars = 8, kOutroBars = 2;
// 2 + 3 * 8 + 2 = 28 bars, or 112 beats.
constexpr int kBars = kIntroBars + 3 * kSectionBars + kOutroBars;
enum class Section { Intro, A, B, A2, Outro };

// Bars 0-1 are the intro, 2-9 A, 10-17 B, 18-25 A2 and 26-27 the outro.
Section section_of(int bar) {
    if (bar < kIntroBars) return Section::Intro;
    if (bar < kIntroBars + kSectionBars) return Section::A;
    if (bar < kIntroBars + 2 * kSectionBars) return Section::B;
    if (bar < kIntroBars + 3 * kSectionBars) return Section::A2;
    return Section::Outro;
}

// One chord root, as a scale degree, for each bar. The form needs kBars entries, which
// progressions of four chords give: 2 + 8 + 8 + 8 + 2 = 28. The intro borrows the first two chords
// of A and the outro stays on the tonic chord. Another progression length would shift the chords
// against section_of.
std::vector<int> chords_per_bar(const TrackPlan& s) {
    std::vector<int> c;
    c.push_back(s.prog_a[0]);
    c.push_back(s.prog_a[1]);
    for (int rep = 0; rep < 2; ++rep)
        for (int x : s.prog_a) c.push_back(x);
    for (int rep = 0; rep < 2; ++rep)
        for (int x : s.prog_b) c.push_back(x);
    for (int rep = 0; rep < 2; ++rep)
        for (int x : s.prog_a) c.push_back(x);
    c.push_back(0);
    c.push_back(0);
    return c;
}

// Writes the whole score of one plan. It keeps a reference to the plan, which must outlive it, and
// one random generator shared by the part writers. compose() advances that generator, so a second
// call on the same object would give a different score.
class Composer {
public:
    explicit Composer(const TrackPlan& s) : s_(s), rng_(s.seed), chords_(chords_per_bar(s)) {}

    std::vector<Part> compose() {
        std::vector<Part> parts;
        if (s_.pad) parts.push_back(pad());
        parts.push_back(accompaniment());
        parts.push_back(bass());
        Part lead{s_.lead, 0.9f, 0.08f, 0.35f, {}};
        Part color{s_.color, 0.32f, 0.35f, 0.55f, {}};
        melody(lead, color);
        parts.push_back(std::move(lead));
        if (!color.notes.empty()) parts.push_back(std::move(color));
        // The drums append their own parts, and humanize has to come last: it touches every part,
        // and the writers before it work on exact beat positions.
        drums(parts);
        humanize(parts);
        return parts;
    }

private:
    // The clamp keeps a beat outside the form on the first or last bar's chord instead of indexing
    // past the table.
    int chord_at_beat(double beat) const {
        const int bar = std::clamp(static_cast<int>(beat / 4.0), 0, kBars - 1);
        return chords_[static_cast<size_t>(bar)];
    }

    Part pad() {
        Part p{Instrument::Pad, 0.2f, 0.0f, 0.5f, {}};
        std::vector<int> prev;
        for (int bar = 0; bar < kBars; ++bar) {
            const std::vector<int> v =
                voice_chord(chord_pitch_classes(s_, chords_[static_cast<size_t>(bar)]), 53, prev, 62);
            // A chord held over several bars is one long note, not restruck.
            int len = 1;
            // The section test makes the pad restrike where a new section begins, even if the
            // chord carries over. In the outro both bars share a chord and a section, so they
            // become one note of 2 * 4 - 0.1 = 7.9 beats.
            while (bar + len < kBars &&
                   chords_[static_cast<size_t>(bar + len)] == chords_[static_cast<size_t>(bar)] &&
                   section_of(bar + len) == section_of(bar))
                ++len;
            for (int n : v) p.notes.push_back({bar * 4.0, len * 4.0 - 0.1, static_cast<double>(n), 0.6});
            prev = v;
            // Skips the bars already covered; the loop's own ++bar supplies the remaining step.
            bar += len - 1;
        }
        return p;
    }

    Part accompaniment() {
        Part p{s_.accomp, 0.5f, -0.3f, 0.32f, {}};
        std::vector<int> prev;
        for (int bar = 0; bar < kBars; ++bar) {
            const int chord = chords_[static_cast<size_t>(bar)];
            const double b0 = bar * 4.0;
            const Section sec = section_of(bar);
            const bool last = bar == kBars - 1;
            if (last) break;  // the close rings out from the bar before
            const bool close = sec == Section::Outro;
            const std::vector<int> v = voice_chord(chord_pitch_classes(s_, chord), 55, prev, 64);
            prev = v;
            auto strike = [&](double at, double len, double vel) {
                for (int n : v) p.notes.push_back({b0 + at, len, static_cast<double>(n), vel});
            };
            if (close) {
                // 7.5 beats from the first outro bar reach almost to the end of the second, which
                // adds nothing of its own.
                strike(0, 7.5, 0.5);
                continue;
            }
            switch (s_.accomp_style) {
                case Accomp::Block:
                    strike(0, 1.8, 0.55);
                    strike(2, 1.8, 0.45);
                    break;
                case Accomp::Syncopated:
                    strike(0, 1.2, 0.55);
                    strike(1.5, 1.2, 0.4);
                    strike(3, 0.9, 0.45);
                    break;
                case Accomp::Arpeggio: {
                    // Broken chord in eighths, up and back, the first of each beat a little stronger.
                    static const int up_down[8] = {0, 1, 2, 3, 4, 3, 2, 1};
                    static const int rolling[8] = {0, 2, 1, 3, 2, 4, 3, 1};
                    const int* shape = sec == Section::B ? rolling : up_down;
                    // Strings ring low; bars and bells sound best higher up.
                    const int floor = s_.accomp == Instrument::Pluck     ? 48
                                      : s_.accomp == Instrument::Marimba ? 55
                                                                         : 60;
                    // With no previous voicing passed in, the chord is placed around floor + 7
                    // afresh in each bar, so the same chord gives the same figure and the arpeggio
                    // cannot drift away from its register.
                    const std::vector<int> low =
                        voice_chord(chord_pitch_classes(s_, chord), floor, {}, floor + 7);
                    std::vector<int> tones = low;
                    // The chord again an octave up gives six tones for a triad and eight for a
                    // seventh chord. The shapes reach index 4: the second tone of the upper octave
                    // in a triad, the lowest one in a seventh chord.
                    for (int n : low) tones.push_back(n + 12);
                    for (int k = 0; k < 8; ++k) {
                        const int n = tones[static_cast<size_t>(shape[k]) % tones.size()];
                        // Each note lasts 1.4 beats but the next starts after 0.5, so neighbouring
                        // notes overlap and blend.
                        p.notes.push_back(
                            {b0 + 0.5 * k, 1.4, static_cast<double>(n), k % 2 == 0 ? 0.6 : 0.45});
                    }
                    break;
                }
                case Accomp::Sparse: {
                    const std::vector<int> high = voice_chord(chord_pitch_classes(s_, chord), 67, {}, 74);
                    // Picks among the three lowest tones, which exist because chord_degrees gives
                    // at least three.
                    p.notes.push_back(
                        {b0, 2.5, static_cast<double>(high[static_cast<size_t>(rng_.pick(3))]), 0.5});
                    p.notes.push_back(
                        {b0 + 2.5, 1.5, static_cast<double>(high[static_cast<size_t>(rng_.pick(3))]), 0.4});
                    break;
                }
            }
        }
        return p;
    }

    // Folds any degree into the octave from 36 up: pitch class 7 gives 36 + 7 = 43. Octave
    // relations are lost, so bass() lifts chord tones that end up below the root.
    int bass_note(int degree) const {
        const int pc = mod(degree_midi(s_, degree), 12);
        return 36 + mod(pc - 36, 12);  // in 36..47
    }

    Part bass() {
        Part p{Instrument::Bass, 0.7f, 0.0f, 0.05f, {}};
        // The bass enters in the second intro bar. Stopping before the last bar also keeps
        // chords_[bar + 1] in range.
        for (int bar = 1; bar < kBars - 1; ++bar) {
            const int chord = chords_[static_cast<size_t>(bar)];
            const int next = chords_[static_cast<size_t>(bar + 1)];
            const double b0 = bar * 4.0;
            const int root = bass_note(chord);
            // A fifth folded below the root goes up an octave: root 43 with fifth 38 gives 50, so
            // the interval still rises.
            const int fifth = bass_note(chord + 4) < root ? bass_note(chord + 4) + 12 : bass_note(chord + 4);
            const Section sec = section_of(bar);
            if (sec == Section::Intro || sec == Section::Outro || s_.bass == BassLine::Long) {
                p.notes.push_back({b0, sec == Section::Outro ? 7.5 : 3.8, static_cast<double>(root), 0.7});
                // The note just written lasts 7.5 beats and covers both outro bars.
                if (sec == Section::Outro) break;
                continue;
            }
            switch (s_.bass) {
                case BassLine::RootFifth:
                    p.notes.push_back({b0, 1.8, static_cast<double>(root), 0.75});
                    p.notes.push_back(
                        {b0 + 2, 1.6, static_cast<double>(rng_.chance(0.6) ? fifth : root), 0.6});
                    break;
                case BassLine::Pulse:
                    p.notes.push_back({b0, 1.3, static_cast<double>(root), 0.75});
                    p.notes.push_back({b0 + 1.5, 0.4, static_cast<double>(root), 0.45});
                    p.notes.push_back({b0 + 2, 1.3, static_cast<double>(fifth), 0.6});
                    // The octave jump is only taken up to 52, that is from roots up to 40; higher
                    // roots repeat at their own pitch.
                    p.notes.push_back(
                        {b0 + 3.5, 0.4, static_cast<double>(root + 12 <= 52 ? root + 12 : root), 0.45});
                    break;
                case BassLine::Walking: {
                    // Root, a chord tone, a scale tone, then a step into the next root.
                    const int third =
                        bass_note(chord + 2) < root ? bass_note(chord + 2) + 12 : bass_note(chord + 2);
                    const int target = bass_note(next);
                    // The last beat leads into the next bar's root, from a semitone below it or a
                    // whole tone above. For a target of 43 that is 42 or 45.
                    const int approach = rng_.chance(0.5) ? target - 1 : target + (target + 2 <= 50 ? 2 : -2);
                    const int walk[4] = {root, third, fifth, approach};
                    for (int k = 0; k < 4; ++k)
                        p.notes.push_back({b0 + k, 0.9, static_cast<double>(walk[k]), k == 0 ? 0.75 : 0.6});
                    break;
                }
                case BassLine::Long:
                    break;
            }
        }
        return p;
    }

    // --- melody ------------------------------------------------------------------------

    struct Cell {
        // `degrees` has exactly one entry for each positive value in `rhythm`. sequence() and
        // place() step through both together with a separate index, so a rhythm and its degrees
        // must be changed as a pair.
        std::vector<double> rhythm;  // beats; negative = rest
        std::vector<int> degrees;    // one per sounding note
    };

    // Every pattern fills two bars: its values, rests counted by size, add up to 8 beats, as
    // phrase() relies on when it spaces its cells 8 beats apart. Each has a sounding note, so
    // degrees.back() is valid later. All lengths are multiples of 0.5, which a double holds
    // exactly. The returned reference stays good across later picks because the tables are static.
    const std::vector<double>& pick_rhythm(int pace) {
        static const std::vector<std::vector<double>> slow = {
            {2, 2, 3, -1}, {3, 1, 4}, {2, 1, 1, 4}, {-2, 2, 2, 2}};
        static const std::vector<std::vector<double>> medium = {
            {1.5, 0.5, 2, 1, 1, 2}, {2, 1, 1, 1.5, 0.5, 2}, {1, 1, 2, 1, 1, -2}, {-1, 1, 1, 1, 3, 1}};
        static const std::vector<std::vector<double>> lively = {{1, 0.5, 0.5, 1, 1, 1.5, 0.5, 2},
                                                                {0.5, 0.5, 1, 1, 1, 1, 1, 2},
                                                                {1.5, 0.5, 1, 1, 1.5, 0.5, 2},
                                                                {1, 1, 0.5, 0.5, 1, 2, -2}};
        const auto& set = pace <= 0 ? slow : pace == 1 ? medium : lively;
        return set[static_cast<size_t>(rng_.pick(static_cast<int>(set.size())))];
    }

    // Applied to the passing notes in walk(); notes on strong positions are chosen from the chord
    // instead.
    bool avoided(int degree) const {
        return std::find(s_.avoid.begin(), s_.avoid.end(), mod(degree, 7)) != s_.avoid.end();
    }

    // The chord tone nearest `from` (ties and near-ties go either way);
    // `avoid` (when not -99) is left out so that the line keeps moving.
    int nearest_chord_tone(int chord, int from, int lo, int hi, int avoid = -99) {
        std::vector<std::pair<int, int>> cands;
        for (int d = lo; d <= hi; ++d)
            if (is_chord_degree(s_, chord, d) && d != avoid) cands.push_back({std::abs(d - from), d});
        // Sorts by distance, then by degree, so the lower of two equally near tones comes first.
        // For a triad on 0 and `from` 5 in -2..9, degree 4 is 1 away and 7 is 2 away; the gap of 1
        // counts as a near-tie, so 7 is taken 35 times in 100.
        std::sort(cands.begin(), cands.end());
        if (cands.empty()) return std::clamp(from, lo, hi);
        if (cands.size() > 1 && cands[1].first - cands[0].first <= 1 && rng_.chance(0.35))
            return cands[1].second;
        return cands[0].second;
    }

    // Walks the scale through one two-bar cell starting at `beat`, drifting
    // in `direction`; strong beats and long notes land on chord tones.
    Cell walk(const std::vector<double>& rhythm, double beat, int& prev, int direction, int lo, int hi) {
        Cell c{rhythm, {}};
        double t = beat;
        for (double d : rhythm) {
            if (d < 0) {
                // d is negative for a rest, so subtracting it moves time forward.
                t -= d;
                continue;
            }
            const int chord = chord_at_beat(t);
            // The exact comparison with 0.0 works because onsets here are whole multiples of half
            // a beat. Beats 1 and 3 of a bar are strong, and so is any note of 1.5 beats or more.
            const bool strong = std::fmod(t, 2.0) == 0.0 || d >= 1.5;
            int n;
            if (strong) {
                // A held or accented note on the same pitch as the last one
                // makes a line stand still: mostly move to another chord tone.
                n = nearest_chord_tone(chord, prev + direction, lo, hi, rng_.chance(0.8) ? prev : -99);
            } else {
                const double r = rng_.uniform();
                // Mostly single steps: 42% up one, 38% down one, and 10% each for up two and down
                // two. In 30% of cases the drift direction then replaces the step.
                int step = r < 0.42 ? 1 : r < 0.8 ? -1 : r < 0.9 ? 2 : -2;
                if (direction != 0 && rng_.chance(0.3)) step = direction;
                n = prev + step;
                // Moves one degree further the same way, so the line passes over the avoided
                // degree instead of turning back.
                if (avoided(n)) n += step >= 0 ? 1 : -1;
            }
            // Folds the line back at the edge of its range: with hi 9, a step to 11 becomes 7.
            // Clamping would pile up repeated notes on the edge.
            if (n > hi) n = hi - (n - hi);
            if (n < lo) n = lo + (lo - n);
            c.degrees.push_back(n);
            prev = n;
            t += d;
        }
        return c;
    }

    // The motif again two bars later, moved with the harmony.
    Cell sequence(const Cell& motif, double beat, int shift, int lo, int hi) {
        // Keeps the motif's rhythm and rough contour. Weak notes are only shifted and held within
        // the range, while strong ones that miss the new chord are pulled to a chord tone.
        Cell c{motif.rhythm, {}};
        double t = beat;
        size_t k = 0;
        for (double d : motif.rhythm) {
            if (d < 0) {
                t -= d;
                continue;
            }
            int n = std::clamp(motif.degrees[k++] + shift, lo, hi);
            const bool strong = std::fmod(t, 2.0) == 0.0 || d >= 1.5;
            if (strong && !is_chord_degree(s_, chord_at_beat(t), n))
                n = nearest_chord_tone(chord_at_beat(t), n, lo, hi);
            c.degrees.push_back(n);
            t += d;
        }
        return c;
    }

    // Eight bars of melody from `bar`: motif, its sequence, a new answer, and
    // a cadence that comes to rest on a chord tone (the tonic when it can).
    std::vector<Cell> phrase(int bar, int pace, int lo, int hi, int& prev) {
        std::vector<Cell> cells;
        const double b = bar * 4.0;
        const auto& r1 = pick_rhythm(pace);
        cells.push_back(walk(r1, b, prev, 1, lo, hi));
        // How far the chord root moves between the motif's first bar and the bar two later, taken
        // the short way round. From chord 0 to 5 mod gives 5, which becomes -2: the motif moves
        // down two degrees, not up five. The result lies in -3..3.
        int shift = mod(chords_[static_cast<size_t>(bar + 2)] - chords_[static_cast<size_t>(bar)], 7);
        if (shift > 3) shift -= 7;
        cells.push_back(sequence(cells[0], b + 8, shift, lo, hi));
        // walk() starts from `prev`, so it has to be set to where the sequence ended before the
        // next cell is made.
        prev = cells[1].degrees.back();
        cells.push_back(walk(pick_rhythm(pace), b + 16, prev, 1, lo, hi));
        // The cadence takes up the motif's rhythm again but drifts downwards.
        Cell cad = walk(r1, b + 24, prev, -1, lo, hi);
        // The last note comes to rest on the root of its chord, near where the line is.
        const int last_chord = chords_[static_cast<size_t>(bar + 7)];
        int best = cad.degrees.back();
        int best_dist = 99;
        for (int d = lo; d <= hi; ++d)
            if (mod(d, 7) == mod(last_chord, 7) && std::abs(d - cad.degrees.back()) < best_dist) {
                best = d;
                best_dist = std::abs(d - cad.degrees.back());
            }
        // Some chords have just one root in range: for chord 4 in -2..9 it is degree 4, since -3
        // and 11 fall outside. From degree 9 that would be a drop of 5, so the nearest chord tone
        // is used instead.
        if (best_dist > 4) best = nearest_chord_tone(last_chord, cad.degrees.back(), lo, hi);
        cad.degrees.back() = best;
        prev = best;
        cells.push_back(cad);
        return cells;
    }

    // Turns cells into notes from `bar` on. Time runs on from cell to cell, so each lands two bars
    // after the one before. Notes sound for 92% of their length, which leaves a small gap, and
    // those on beats 1 and 3 are a little louder.
    void place(const std::vector<Cell>& cells, int bar, Part& out, double vel, int transpose) {
        double t = bar * 4.0;
        for (const Cell& c : cells) {
            size_t k = 0;
            for (double d : c.rhythm) {
                if (d < 0) {
                    t -= d;
                    continue;
                }
                const bool strong = std::fmod(t, 2.0) == 0.0;
                out.notes.push_back({t, d * 0.92,
                                     static_cast<double>(degree_midi(s_, c.degrees[k++]) + transpose),
                                     vel + (strong ? 0.1 : 0.0)});
                t += d;
            }
        }
    }

    void melody(Part& lead, Part& color) {
        // Scale degrees, not MIDI notes: from a third below the tonic to a third above its octave.
        // The middle section sits two degrees higher and, where the pace allows, moves one level
        // slower.
        const int lo = -2, hi = 9;
        int prev = 4;
        const int bar_a = kIntroBars, bar_b = kIntroBars + kSectionBars,
                  bar_a2 = kIntroBars + 2 * kSectionBars;
        const std::vector<Cell> theme = phrase(bar_a, s_.pace, lo, hi, prev);
        prev = 6;
        const std::vector<Cell> middle = phrase(bar_b, std::max(0, s_.pace - 1), lo + 2, hi + 2, prev);
        place(theme, bar_a, lead, 0.62, 0);
        place(middle, bar_b, lead, 0.66, 0);
        // The theme is composed once and placed again, so A2 repeats its pitches exactly; only the
        // level and the later humanizing differ.
        place(theme, bar_a2, lead, 0.64, 0);
        // The second voice doubles the theme an octave up while that stays sweet, else in unison.
        if (s_.color != s_.lead) place(theme, bar_a2, color, 0.55, s_.root <= 64 ? 12 : 0);
        // The last word: the tonic, held over the close.
        lead.notes.push_back(
            {(kBars - kOutroBars) * 4.0, 6.0, static_cast<double>(degree_midi(s_, 0)), 0.55});
    }

    // Appends only the parts that received notes. The drums play in the three main sections and
    // stay out of the intro and outro.
    void drums(std::vector<Part>& parts) {
        if (s_.drums == Drums::None) return;
        Part shaker{Instrument::Shaker, 0.5f, 0.4f, 0.15f, {}};
        Part kick{Instrument::Kick, 0.45f, 0.0f, 0.05f, {}};
        Part brush{Instrument::Brush, 0.4f, -0.2f, 0.2f, {}};
        static const double accents[8] = {0.55, 0.25, 0.4, 0.25, 0.5, 0.25, 0.4, 0.3};
        for (int bar = kIntroBars; bar < kBars - kOutroBars; ++bar) {
            // The middle section starts with four bars of rest from the drums: a breath.
            const int in_section = (bar - kIntroBars) % kSectionBars;
            if (section_of(bar) == Section::B && in_section < 4) continue;
            const double b0 = bar * 4.0;
            if (s_.drums == Drums::Shaker || s_.drums == Drums::ShakerKick) {
                for (int k = 0; k < 8; ++k)
                    shaker.notes.push_back({b0 + 0.5 * k, 0.25, 0, accents[k] * rng_.range(0.85, 1.1)});
            }
            if (s_.drums == Drums::ShakerKick || s_.drums == Drums::Brushes) {
                kick.notes.push_back({b0, 0.5, 0, 0.7});
                kick.notes.push_back({b0 + 2.5, 0.5, 0, 0.45});
            }
            if (s_.drums == Drums::Brushes) {
                brush.notes.push_back({b0 + 1, 0.5, 0, 0.6});
                brush.notes.push_back({b0 + 3, 0.5, 0, 0.6});
                for (int k = 0; k < 4; ++k) shaker.notes.push_back({b0 + k + 0.5, 0.25, 0, 0.2});
            }
        }
        for (Part* p : {&shaker, &kick, &brush})
            if (!p->notes.empty()) parts.push_back(std::move(*p));
    }

    void humanize(std::vector<Part>& parts) {
        for (Part& p : parts)
            for (Note& n : p.notes) {
                // Moves onsets by up to 0.012 beats, about 9 ms at 80 bpm. Notes at beat 0 stay
                // put, so no onset becomes negative.
                if (n.beat > 0) n.beat += rng_.range(-0.012, 0.012);
                n.vel = std::clamp(n.vel * rng_.range(0.92, 1.06), 0.05, 1.0);
            }
    }

    const TrackPlan& s_;
    Rng rng_;
    std::vector<int> chords_;
};

}  // namespace

// Renders one plan from score to finished samples. Its buffers, generators and reverb are local to
// the call, so no mixing state passes from one track to another.
StereoTrack render_track(const TrackPlan& plan) {
    const std::vector<Part> parts = Composer(plan).compose();
    const double spb = 60.0 / plan.bpm;
    const double tail = 3.5;
    // 112 beats plus 3.5 seconds for the last notes and the room to ring. At 80 bpm that is 84 +
    // 3.5 = 87.5 seconds.
    const size_t total = static_cast<size_t>((kBars * 4 * spb + tail) * kRate);
    StereoTrack out;
    out.left.assign(total, 0.0f);
    out.right.assign(total, 0.0f);
    std::vector<float> send(total, 0.0f);
    // A generator of its own, so the draws made while rendering do not depend on how many the
    // composer used. Every note shares it, so render order still matters.
    Rng note_rng(plan.seed ^ 0x5eedull);
    for (const Part& p : parts) {
        // Constant-power pan.
        const double angle = (p.pan + 1.0) * kTwoPi / 8.0;
        const float gl = static_cast<float>(std::cos(angle)) * p.gain,
                    gr = static_cast<float>(std::sin(angle)) * p.gain;
        int voice = 0;
        for (const Note& n : p.notes) {
            const std::vector<float> buf = render_note(p.inst, n.midi, n.beats * spb, n.vel, note_rng);
            const size_t at = static_cast<size_t>(std::max(0.0, n.beat * spb) * kRate);
            // Pads spread their voices across the field.
            float l = gl, r = gr;
            if (p.inst == Instrument::Pad) {
                // Successive notes alternate between 0.45 left and 0.45 right of the part's pan,
                // so the tones of one chord spread to both sides. The clamp keeps the angle within
                // the quarter circle where both gains are non-negative.
                const double a =
                    (std::clamp(p.pan + (voice++ % 2 ? 0.45 : -0.45), -1.0, 1.0) + 1.0) * kTwoPi / 8.0;
                l = static_cast<float>(std::cos(a)) * p.gain;
                r = static_cast<float>(std::sin(a)) * p.gain;
            }
            // Ringing is cut at the end of the track. Testing total > at first matters because the
            // sizes are unsigned and the subtraction would otherwise wrap to a huge count.
            const size_t n_samples = std::min(buf.size(), total > at ? total - at : 0);
            for (size_t i = 0; i < n_samples; ++i) {
                out.left[at + i] += buf[i] * l;
                out.right[at + i] += buf[i] * r;
                send[at + i] += buf[i] * p.gain * p.send;
            }
        }
    }
    // One reverb serves the whole mix and carries its state from sample to sample, so the send
    // must be complete before this loop and run through it once, in order.
    Reverb room(0.84, 0.35);
    const float wet = static_cast<float>(2.2 * plan.reverb);
    for (size_t i = 0; i < total; ++i) {
        float l, r;
        room.process(send[i], l, r);
        out.left[i] += wet * l;
        out.right[i] += wet * r;
    }
    // Fade in and out, then bring every track to the same loudness with headroom.
    const size_t fade_in = kRate / 2, fade_out = static_cast<size_t>(4.0 * kRate);
    double sum = 0, peak = 0;
    for (size_t i = 0; i < total; ++i) {
        float g = 1.0f;
        if (i < fade_in) g = smooth_ramp(static_cast<double>(i), static_cast<double>(fade_in));
        // Written as a sum because total - fade_out would wrap for a track shorter than the fade.
        // The fade lasts 4 seconds against a 3.5 second tail, so it begins half a second before
        // the last bar ends.
        if (i + fade_out > total)
            g *= smooth_ramp(static_cast<double>(total - i), static_cast<double>(fade_out));
        out.left[i] *= g;
        out.right[i] *= g;
        sum +=
            static_cast<double>(out.left[i]) * out.left[i] + static_cast<double>(out.right[i]) * out.right[i];
        peak = std::max(
            {peak, std::abs(static_cast<double>(out.left[i])), std::abs(static_cast<double>(out.right[i]))});
    }
    const double rms = std::sqrt(sum / (2.0 * static_cast<double>(total)));
    const double target_rms = std::pow(10.0, -18.0 / 20.0), ceiling = std::pow(10.0, -1.5 / 20.0);
    // The smaller gain wins, so a track with high peaks ends up quieter than -18 dB RMS instead of
    // passing -1.5 dB. With rms 0.2 and peak 1.5 the choices are about 0.63 and 0.56, and 0.56 is
    // used. A silent track keeps a gain of 1, which avoids dividing by zero.
    const double gain = std::min(rms > 0 ? target_rms / rms : 1.0, peak > 0 ? ceiling / peak : 1.0);
    for (size_t i = 0; i < total; ++i) {
        out.left[i] = static_cast<float>(out.left[i] * gain);
        out.right[i] = static_cast<float>(out.right[i] * gain);
    }
    return out;
}

}  // namespace soundgen
