#pragma once
// The flap animation experiment's one rule, without nodes: the left flap
// swings down at 2 radians a second until its angle about its own x axis is
// -80 degrees or below; the frame that gets it there may pass -80 by up to
// one frame's turn.
namespace orvanta {

inline constexpr double kFlapExperimentStop = -80.0;  // degrees
inline constexpr double kFlapExperimentRate = -2.0;   // radians a second

// The turn in radians for this frame, from the flap's angle in degrees: 0 once it is at -80 or below.
inline double flap_experiment_turn(double angle_deg, double dt) {
    return angle_deg > kFlapExperimentStop ? kFlapExperimentRate * dt : 0.0;
}

}  // namespace orvanta
