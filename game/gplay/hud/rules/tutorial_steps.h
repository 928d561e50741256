#pragma once
// The training tutorial's step machine, free of nodes: what each of the
// eleven steps does every frame while it waits, when it is done, and what
// going on from it does (check-list tick, XP, the next text and key hint).
// The panel script `TuTorialPanel` feeds it what it watches in the cockpit.
#include <optional>
#include <string>
#include <string_view>

namespace orvanta::tutorial {

inline constexpr int kFirstStep = 1;
inline constexpr int kLastStep = 11;
inline constexpr double kFirstTextDelay = 8.0;  // seconds before the first text shows
inline constexpr double kStep7FlyTime = 5.0;    // seconds the plane flies before step 7 freezes it
inline constexpr double kFinalDelay = 10.0;     // seconds from the last step to the card
inline constexpr int kStepXP = 20;              // XP granted at steps 1, 7 and 9
inline constexpr double kLiftOffKnots = 105.0;
inline constexpr double kPhonePitchKnots = 90.0;
inline constexpr double kClimbFeet = 650.0;

// The committed navigation against the last ATC instruction: the message
// box's heading is not 0, the committed heading equals it, and the committed
// altitude (in steps of 25 ft) equals the box's altitude. Typed values that
// were never accepted are not seen here.
bool training_complied(std::string_view atc_heading, int setHDG, int setAlt, std::string_view atc_altitude);

// What the panel watches in a frame.
struct Watch {
    bool complied = false;       // training_complied on the current values
    double flaps = 0;            // plane currentFlap
    double push = 0;             // plane throttle
    double knots = 0;            // plane speedKNT
    double alt = 0;              // plane altitude, ft
    bool gear_released = false;  // the "gear" action was released this frame
    bool copilot_on = false;     // CoPilot_Mode
    int current_wp = 0;          // last route point passed
    int waypoint_count = 0;      // points of the training route
    bool phone = false;
    double step7_clock = 0;  // seconds spent in step 7 so far
};

// How a step treats the freeze and the pause label while it waits.
enum class Freeze { Keep, On, Off };
enum class PauseLabel { Keep, Hidden, AsFrozen };  // AsFrozen: shown unless the phone pad is up

struct StepFrame {
    bool throttle_zero = false;  // hold plane and slider throttle at 0
    bool pitch_zero = false;     // hold the plane's pitch at 0 (phones, slow take-off roll)
    Freeze freeze = Freeze::Keep;
    PauseLabel label = PauseLabel::Keep;
};
StepFrame step_frame(int step, const Watch& w);

// Going on from a step.
struct Advance {
    int next = 0;              // the step after it
    std::string tick;          // check-list step to tick ("" none)
    bool xp = false;           // +kStepXP with an XP icon
    bool text = false;         // the next step's text shows
    std::string key;           // key hint of that text ("" hides the hint box)
    bool unfreeze = false;     // freeze off and pause label hidden
    bool start_final = false;  // the final clock starts
};
// Nothing when the step's goal is not met yet (or the step is past the last).
std::optional<Advance> step_goal(int step, const Watch& w);

// Translation keys of a step's title and text ("K_TUT_S3A", "K_TUT_S3B");
// "" for a step without a text of its own.
std::string title_key(int step);
std::string text_key(int step);

}  // namespace orvanta::tutorial
