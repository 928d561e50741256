#include "game/gplay/hud/rules/tutorial_steps.h"

#include "game/gplay/hud/hud_fields.h"

namespace orvanta::tutorial {

bool training_complied(std::string_view atc_heading, int setHDG, int setAlt, std::string_view atc_altitude) {
    const int heading = whole_number_of(atc_heading);
    return heading != 0 && setHDG == heading &&
           static_cast<long long>(setAlt) * 25 == whole_number_of(atc_altitude);
}

StepFrame step_frame(int step, const Watch& w) {
    StepFrame f;
    switch (step) {
        case 1:
        case 2:
            f.throttle_zero = true;
            break;
        case 3:
            f.freeze = Freeze::Off;
            f.label = PauseLabel::Hidden;
            break;
        case 4:
            f.pitch_zero = w.phone && w.knots < kPhonePitchKnots;
            break;
        case 6:
        case 9:
        case 11:
            f.freeze = Freeze::On;
            f.label = PauseLabel::AsFrozen;
            break;
        case 7:
            if (w.step7_clock > kStep7FlyTime) {
                f.freeze = Freeze::On;
                f.label = PauseLabel::AsFrozen;
            } else {
                f.freeze = Freeze::Off;
                f.label = PauseLabel::Hidden;
            }
            break;
        case 8:
            f.freeze = Freeze::Off;
            f.label = PauseLabel::Hidden;
            break;
        default:
            break;
    }
    return f;
}

std::optional<Advance> step_goal(int step, const Watch& w) {
    Advance a;
    a.next = step + 1;
    switch (step) {
        case 1:
            if (!w.complied) return std::nullopt;
            a.tick = "NAV";
            a.xp = true;
            a.text = true;
            a.key = "V";
            return a;
        case 2:
            if (w.flaps < 15) return std::nullopt;
            a.tick = "FLAP15";
            a.text = true;
            a.key = "+";
            return a;
        case 3:
            if (w.push != 1.0) return std::nullopt;
            a.tick = "THRTUP";
            a.text = true;
            return a;
        case 4:
            if (!(w.knots > kLiftOffKnots)) return std::nullopt;
            a.text = true;
            return a;
        case 5:
            if (!(w.alt > kClimbFeet)) return std::nullopt;
            a.tick = "TKOFF";
            a.text = true;
            a.key = "G";
            return a;
        case 6:
            if (!w.gear_released) return std::nullopt;
            a.tick = "GEARUP";
            a.text = true;
            a.key = "P";
            return a;
        case 7:
            if (!w.copilot_on) return std::nullopt;
            a.tick = "APON";
            a.xp = true;
            a.text = true;
            return a;
        case 8:
            if (w.current_wp < w.waypoint_count - 4) return std::nullopt;
            a.text = true;
            return a;
        case 9:
            if (!w.complied) return std::nullopt;
            a.unfreeze = true;
            a.xp = true;
            a.text = true;
            return a;
        case 10:
            if (w.current_wp < w.waypoint_count - 3) return std::nullopt;
            return a;  // the text of step 10 stays
        case 11:
            if (!w.complied) return std::nullopt;
            a.unfreeze = true;
            a.start_final = true;
            return a;
        default:
            return std::nullopt;
    }
}

namespace {
// Title and text keys of steps 1 to 10 (step 11 keeps the text of step 10).
constexpr const char* kKeys[10][2] = {
    {"K_TUT_S1A", "K_TUT_S1B"},   {"K_TUT_S2A", "K_TUT_S2B"}, {"K_TUT_S3A", "K_TUT_S3B"},
    {"K_TUT_S4A", "K_TUT_S4B"},   {"K_TUT_S5A", "K_TUT_S5B"}, {"K_TUT_S6A", "K_TUT_S6B"},
    {"K_TUT_S7A", "K_TUT_S7B"},   {"K_TUT_S8A", "K_TUT_S8B"}, {"K_TUT_S9A", "K_TUT_S9B"},
    {"K_TUT_S10A", "K_TUT_S10B"},
};
std::string step_key(int step, int part) {
    return step >= 1 && step <= 10 ? kKeys[step - 1][part] : std::string();
}
}  // namespace

std::string title_key(int step) { return step_key(step, 0); }
std::string text_key(int step) { return step_key(step, 1); }

}  // namespace orvanta::tutorial
