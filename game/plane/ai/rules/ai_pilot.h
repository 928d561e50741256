#pragma once
// The AI pilot's rules, without nodes: where a plane of the traffic starts,
// how it steers toward its next route point or runway approach point, the
// throttle it asks for, and when it has reached the runway. The script
// (AIComander) reads the plane into an AiPlaneView, runs ai_pilot_step once
// per fixed-rate update and writes the answer back to the plane.
//
// Angles in degrees: yaw 0 flies along +z and a growing yaw turns the plane
// left; a negative pitch raises the nose; a negative bank is a left bank.
// Heights are world units; the target height `nextWP_Alt` is kept x 25.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvanta {

struct Route;

// A runway approach point of the destination, in World coordinates.
struct AiApproachPoint {
    glm::dvec3 position{0.0};
    double speedTarget = 1.1;
};
// Finds an approach point ("WP3" .. "WP0") of the destination; nothing when the world lacks it.
using ApproachLookup = std::function<std::optional<AiApproachPoint>(const std::string& name)>;

struct AiPilot {
    std::vector<glm::dvec3> route;  // the route's points
    std::vector<double> RSpeeds;    // their speed factors
    int wpNumber = 2;               // index of the route point flown to
    glm::dvec2 nextWP{0.0};         // target (x, z)
    double nextWP_Alt = 280.0 * 25.0;
    double nexWPSpeed = 1.0;
    bool finalLeg = false;
    int phisicalWPnumber = 4;                        // the next approach point is "WP" + this - 1
    std::string nextWpString;                        // approach point flown to
    double nextPwpSpeed = 1.1;                       // its speed target
    double dist = 80.0;                              // capture radius on the final leg
    glm::dvec3 currentWPWorld{0.0}, wpnoWorld{0.0};  // start and end of the approach leg
    bool altKnown = false;
    double altIdeal = 0.0;
    bool underAlt = false;
    double altFactor = 0.0;
    bool adjustNose = false;  // flare
    bool pullUP = false;      // terrain pull-up
    double pullTimer = 0.0;
    double rotX = 0.0, rotY = 0.0, rotZ = 0.0, ry = 0.0, bnkTarget = 0.0;
    bool left = false;  // the yaw must grow
    bool canGO = false;
    double timer = 0.0;
    bool arrived = false;
    bool radar_on = false;  // the radar-altimeter ray is enabled
    double pFactor = 0.38;
};

// What the pilot sees of its plane in one update.
struct AiPlaneView {
    glm::dvec3 position{0.0};  // World coordinates
    double yaw = 0.0;          // degrees, any range
    double timer_onAir = 0.0;
    bool grounded = false;
    double stall_kph = 300.0;  // the current stall speed
    double kph = 0.0;
    double push = 1.0;
    bool radar_hit = false;  // the radar-altimeter ray touches the ground
    bool front_hit = false;  // the front ray touches something
};

// What the pilot asks of its plane after one update.
struct AiPilotOut {
    bool attitude = false;  // write (pitch, yaw, bank) below
    glm::dvec3 pitch_yaw_bank{0.0};
    double yaw_nudge = 0.0;  // degrees added to the yaw (on the ground)
    bool set_push = false;
    double push = 0.0;
    bool full_flaps = false;     // the final leg began: flaps to -45
    bool arrive = false;         // the last approach point is reached
    bool approach_lost = false;  // the next approach point does not exist
    std::string missing_point;   // its name
};

// Yaw from a point toward another (atan2(dx, dz) in degrees), in 0..360.
double ai_yaw_toward(glm::dvec2 from, glm::dvec2 to);
// A yaw brought into 0..360.
double ai_wrap_yaw(double yaw);
// The turn decision: true when the yaw must grow (turn left) to reach `target`
// from `yaw` (both 0..360); at exactly 180 the previous decision stays.
bool ai_turn_grows(double yaw, double target, bool previous);
// Pitch toward a height difference over a ground distance: -atan2(dh, L).
double ai_pitch_target(double dh, double ground_distance);
// The throttle the pilot asks for.
double ai_throttle_demand(double stall_kph, double factor, double kph, double pFactor, double altFactor,
                          bool adjustNose, bool grounded);
// Height of the straight glide line from the leg's start S to its end E at
// ground distance d from E. A leg of no ground length gives E's height.
double ai_glide_height(glm::dvec3 S, glm::dvec3 E, double d);
// "WP3" .. "WP0" for the approach counter (below 1 counts as "WP0").
std::string ai_approach_name(int phisicalWPnumber);

// Where and how a plane of the route starts: route point 1 moved by (dx, dz),
// at point 1's height (610 when the route starts at "AOT"), heading for point 2.
struct AiSpawn {
    glm::dvec3 position{0.0};
    double yaw = 0.0;
};
AiSpawn ai_spawn(const Route& route, double dx, double dz);

// The pilot's set-up from its route (first target: point 2 at height 280).
void ai_pilot_setup(AiPilot& p, const Route& route, double spawn_yaw);
// One fixed-rate update.
AiPilotOut ai_pilot_step(AiPilot& p, const AiPlaneView& plane, const ApproachLookup& approach, double dt);

}  // namespace orvanta
