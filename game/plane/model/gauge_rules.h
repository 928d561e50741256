#pragma once
// The cockpit instruments' rules without nodes: needle angles from the flight
// model's values, the arrival tests of route and cargo flights, the
// co-pilot's 20-km call, and the clocks of the gate area and of the
// destination's pulsing trail. Angles are degrees about a needle's dial axis.
#include <glm/vec2.hpp>
#include <optional>

namespace orvanta::gauges {

// Compass bearing from ground point p1 to p2, both (x, z): 0 toward -z
// (north), 90 toward +x (east); the result lies in [0, 360).
double compass_bearing(glm::dvec2 p1, glm::dvec2 p2);

// Knots from the flight model's `speed` (world units per second x 100).
double knots(double speed);

// What one update of the needles reads from the plane.
struct GaugeInputs {
    double hdg = 0;       // degrees
    double roll_deg = 0;  // attitude
    double pitch_rad = 0;
    double speed = 0;  // the flight model's `speed`
    double alt = 0;    // feet
    double push = 0;   // throttle
    bool avionicsFail = false;
};

// The needles that depend on one update's values only.
struct NeedleAngles {
    double compass = 0;  // compass card
    double horizon_roll = 0;
    double horizon_shift = 0;  // picture offset in texture heights
    double airspeed = 0;
    double alt_fast = 0;  // a full turn per 1000 ft
    double alt_slow = 0;  // a full turn per 10000 ft
    double engine = 0;
};
NeedleAngles needle_angles(const GaugeInputs& in);

// Vertical-speed needle from the altitude read now and at the last reading:
// half a turn for 100 ft, limited to -180..180.
double climb_needle(double alt_now, double alt_at_reading);

// The flap indicator for a flap setting; nothing for a setting that is not
// one of the indicator's four marks (the needle stays where it is).
std::optional<double> flap_needle(double currentFlap);

// Arrival of a route flight: near the destination beacon once, then on a
// runway and below 60 kt.
bool route_arrived(bool near_destination, bool on_runway, double knots);
// The kept beacon distance (km) makes the gauges count as near the destination.
bool near_destination(double adf_km);
// A cargo flight is delivered: within 8 km of the tuned beacon, on the ground.
bool cargo_arrived(double adf_km, double timer_onAir);
// The co-pilot's approach call: the beacon nearer than 20 km ...
bool approach_window(double adf_km);
// ... and the call allowed: the scene still lets it and the second-to-last
// route point has been passed.
bool approach_allowed(bool canCall2, int currentWP, int route_points);

// The gate area's clock. Enter with entered(); step() once per physics step.
struct GateClock {
    bool counter = false;  // a body has entered
    double timer = 0;      // seconds since the entry
    double timerBlink = 0;
    double interval = 1;  // blink half-period
    bool blink = false;
    bool done = false;  // the gate event happened; the area goes away

    struct Step {
        bool grant = false;         // XP, panel and check-list tick now
        bool remove = false;        // the area removes itself now
        std::optional<bool> brake;  // press (true) or release the brake
        bool flip_marker = false;   // the marker box's visibility flips
    };
    Step step(double dt, bool training, double speedKPH);
};

// The trail's pulse: alpha rises at 2 per second up to above 1, then fades
// at 1 per second to below 0.1, and again.
struct TrailPulse {
    bool rising = true;
    double alpha = 0;
    void step(double dt);
};

}  // namespace orvanta::gauges
