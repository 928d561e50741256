#pragma once
// The typewriter's clocks: the one rule by which every typing text of the game
// reveals its characters. A text is revealed one character per tick, in
// bursts of typing time separated by pauses of just over a second; the first
// burst of a panel lasts 2.5 s, every later one a fresh random 1 to 5 s.
//
// This is pure logic: the panels own one TypeClock each, step it once per
// update and reveal a character when it says so. Tests step it directly.
#include <functional>

namespace orvanta {

// The parameters of one member of the typewriter family.
struct TypeTiming {
    double tick = 0.01;          // T: a tick happens once the tick clock exceeds it
    double tick_factor = 1.0;    // kt: how fast the tick clock runs
    double typing_factor = 1.0;  // kp: how fast the typing clock runs
    bool pauses = true;          // false: the text never pauses
    // True when ticks come from outside (a repeating timer), not from the tick clock.
    bool external_ticks = false;
};

// A uniformly random real in [from, to).
using TypeRandom = std::function<double(double from, double to)>;

// True while characters of the text are still hidden. A visible count of -1
// (a text laid out fully shown) counts as below a non-empty total: its first
// tick hides the text and typing starts from the first character.
inline bool text_incomplete(int visible, int total) { return total > 0 && visible < total; }

class TypeClock {
public:
    static constexpr double kFirstBurst = 2.5;   // typing time before the first pause
    static constexpr double kPauseLength = 1.0;  // a pause ends once its clock exceeds this
    static constexpr double kBurstMin = 1.0;     // later bursts: uniform in [min, max)
    static constexpr double kBurstMax = 5.0;

    double timerK = 0.0;                 // tick clock: time since the last tick
    double timer = 0.0;                  // typing clock: typing time since the last pause
    bool pausaFlag = false;              // a pause is running
    double pausa = 0.0;                  // pause clock: time since the pause began
    double tempoPraPausa = kFirstBurst;  // typing time after which the next pause begins

    // One update with frame (or step) time dt, for a text showing `visible` of
    // `total` characters. Returns true when this update ticks; the caller then
    // calls reveals() to learn whether the tick shows a character.
    bool advance(double dt, int visible, int total, const TypeTiming& timing, const TypeRandom& random);
    // A tick shows a character unless a pause runs or the text is complete
    // (then it is used up without effect).
    bool reveals(int visible, int total) const { return !pausaFlag && text_incomplete(visible, total); }
};

}  // namespace orvanta
