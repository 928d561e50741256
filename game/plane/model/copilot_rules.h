#pragma once
// The co-pilot's heading and altitude hold and its course re-aim, without
// nodes. Angles are in degrees; the plane's pitch is positive nose down and
// its roll positive in a right bank, as the flight model keeps them.
#include <optional>

namespace orvanta {

// The attitude the co-pilot commands and the followers that smooth it.
struct CoPilotHold {
    double rotX = 0, ry = 0, rotZ = 0;  // commanded pitch, yaw, roll
    double pitchTarget = 0, bnkTarget = 0;
    double pitch_Follower = 0, bnk_Follower = 0;
    bool left = false;  // turn direction; false turns right
};

// What one hold step reads of the plane and the NAV keypad.
struct CoPilotInputs {
    int setHDG = 0;          // whole degrees
    int setAlt = 200;        // altitude in steps of 25 ft
    double plane_yaw = 0;    // the plane's yaw angle
    double plane_roll = 0;   // the plane's roll angle
    double altitude_ft = 0;  // the co-pilot's own altitude reading
};

// The compass heading the co-pilot reads from the plane's yaw angle.
inline double copilot_heading(double yaw_deg) { return 180.0 - yaw_deg; }
// The co-pilot's altitude in feet from its height above sea level in world units.
inline double copilot_altitude_ft(double height_above_sea) { return height_above_sea * 3.28 / 2.0 * 15.0; }

// The turn direction (true: left) towards course C from heading H; a heading
// within 2 degrees of the course, or exactly 180, keeps the last decision.
bool copilot_turn_left(double H, double C, bool last_left);
// Pitch target by the altitude error (target minus altitude, feet): 8 degrees
// nose up more than 100 ft low, 5 nose down more than 100 ft high, else level.
double copilot_pitch_target(double altitude_error_ft);
// Bank target: a full 30 degrees towards the turn once the heading is more
// than 3.2 degrees off (the error |H - C| / 8 above 0.4), else wings level.
double copilot_bank_target(bool left, double heading_error);

// One hold step of dt seconds: it updates the targets, followers and the
// commanded attitude in `h`.
void copilot_hold_step(CoPilotHold& h, const CoPilotInputs& in, double dt);

// The re-aim at the next route target: `bearing` is the whole-degree bearing
// from the plane to that target.
struct CourseAdjust {
    bool restart_period = false;  // the bearing is more than 5 degrees off the set heading
    std::optional<int> setHDG;    // the new set heading, when the pilot has entered the ATC instruction
};
CourseAdjust copilot_adjust_course(int bearing, int setHDG, bool ajusteON);

}  // namespace orvanta
