#pragma once
// The plane animation managers' rules as plain functions: touchdown bounce,
// flap easing and the control-surface angles. AnimManagerK (the player's
// plane) and AnimManager_AI (traffic) feed them the plane's values and apply
// what comes back to the animation player and the surface meshes.

namespace orvanta {

// What the bounce rules remember between updates.
struct BounceState {
    double timer = 0;  // seconds accumulated while not grounded
    int flag = 0;      // 1 after a level-touchdown bounce; back to 0 after 2 s in the air
};

struct BounceInputs {
    bool grounded = true;  // the plane's timer_onAir is below 1 s
    double speed_kmh = 0;  // the plane's speed x 0.036
    double throttle = 0;   // the plane's push
    double bank_deg = 0;   // roll angle
    double pitch_deg = 0;  // pitch angle
};

// Runs both bounce rules once, in order; returns how many of them fired
// (0, 1 or 2). Each fired rule plays "Bounce" once. Rule A: more than 3 s of
// air time, grounded, above 50 km/h and throttle below 0.6 (resets the
// timer). Rule B: the same on a level plane (bank and pitch within 2 degrees)
// while the flag is clear (sets it).
int bounce_step(BounceState& s, const BounceInputs& in, double dt);

// The flap meshes swing at 10 degrees per second.
constexpr double kFlapDegPerSecond = 10.0;

// The player's flap target from the flight model's currentFlap (0..45 down
// is 0..-45 on the meshes); a hydraulic failure keeps the previous target.
// Limited to -45..0.
double player_flap_target(double previous_target, double currentFlap, bool hydroFail);
// The AI's target is its currentFlap as it stands (0 or -45), limited to -45..0.
double ai_flap_target(double currentFlap);
// True while the flap meshes still have to move.
bool flap_moving(double angleFlap, double target);
// One easing step towards the target; never passes it.
double flap_step(double angleFlap, double target, double dt);

// Aileron and elevator angles (degrees about the meshes' z axes). Ailerons
// take the same angle on both sides, elevators opposite ones.
struct SurfaceAngles {
    double aileron = 0;     // both ailerons
    double elevator_L = 0;  // the right elevator takes -elevator_L
};
// From the stick actions' strengths.
SurfaceAngles surfaces_from_stick(double right, double left, double up, double down);
// From the phone thumb stick's roll and pitch (-1..1).
SurfaceAngles surfaces_from_thumb_stick(double rollAccel, double pitchAccel);

}  // namespace orvanta
