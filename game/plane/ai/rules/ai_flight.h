#pragma once
// The flight model of an AI plane, as pure functions over AiFlight: no pilot
// input, no HUD, no wind, no turbulence, no crash tests on the ground. The AI
// pilot writes the attitude; these steps turn throttle and attitude into
// speed, lift and the velocity of the move. Units and axes are those of the
// player's model (flight_state.h): speed in internal units (km/h = speed x
// 0.036), forces in the aircraft record's units, forward +z, up +y, a
// positive pitch nose down, a positive roll a right bank.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "orv/scene3d/transform3d.h"

namespace orvanta {

struct AiFlight {
    // --- aircraft values (code defaults until the record is read)
    double weight = 9600;
    double wingArea = 34.85;
    double wingSpan = 0;
    int engineNumer = 1;
    double thrustMax = 6080;  // engine thrust x number of engines
    double sMaxLW = 1200;
    double sMaxHI = 1960;
    double conerSpeed = 760;
    double stlSPD = 300;          // base stall speed, km/h
    double stollSPD = 300;        // current stall speed, km/h
    double stllSPD_origin = 300;  // the record's stall speed, for the wing factor

    // --- controls, written by the AI pilot
    double push = 1;         // throttle 0..1
    double currentFlap = 0;  // 0, or -45 on the final leg

    // --- motion and derived values
    double speed = 8000;  // 288 km/h
    double speedKPH = 0, speedKNT = 0;
    double alt = 0;  // feet above SeaLevel
    double drag = 0, thrust = 0, speedMax = 0, realDrag = 0, realThrust = 0, acel = 0;
    double lift = 0, lift2 = 0;
    double gravity = 0;  // vertical force of the move
    bool grounded = false;
    double timer_onAir = 0;
    double timerstall = 0, angleSPD = 0;
    bool callStall = false;
    bool destroyed = false;

    orv::Transform3D xform;  // relative to World
};

// One contact of the last move: the collider's layer bits and node name.
struct AiContact {
    uint32_t layers = 0;
    std::string name;
};

// Reads the record's values as the player's model does (wing area clamped to
// 0..88, thrust times the engines); every stall speed takes the record's.
struct AiRecord {
    double weight = 9600, wingArea = 34.85, wingSpan = 0, thrust = 6080, sMaxLW = 1200, sMaxHI = 1960,
           conerSpeed = 760, stall = 300;
    int engines = 1;
};
void ai_read_record(AiFlight& f, const AiRecord& r);

// Stall speed at an altitude: like the player's, but never beyond twice the record's.
double ai_stall_speed_at(double alt_feet, double stlSPD);
// speedKPH / (1.45 x the record's stall speed), limited to 0.9..1.3.
double ai_wing_factor(double kph, double stall_origin);
// 1 + 0.0035 x flap / (3 - 2 x throttle). With the AI's -45 flaps this runs
// from 0.9475 at idle down to 0.8425 at full throttle.
double ai_flap_lift(double flap, double push);

// Ground contact: a contact on layer 1, or with a body of the worlds' static
// ground name on any layer, puts the plane on the ground; contacts with other
// bodies only leave it as it was; no contact lifts it off.
void ai_ground_contact(AiFlight& f, const std::vector<AiContact>& contacts, bool moved);
// The force step; `sea_level_y` is the height of SeaLevel in World space.
void ai_force_step(AiFlight& f, double sea_level_y, double dt);
// The ground handling: rolling friction above 60 km/h whatever the throttle,
// and the attitude levelled while on the ground at low throttle.
void ai_ground_handling(AiFlight& f, double dt);
// The velocity of the move (World units per second, one dt already in it).
glm::vec3 ai_velocity(const AiFlight& f, double dt);
// After the move: the air timer and the stall sequence.
void ai_after_move(AiFlight& f, bool ground_ray_hit, double dt);
// One step of the stall sequence (angles change per update, not per second).
void ai_stall_step(AiFlight& f, bool ground_ray_hit, double dt);
// Wheels on the terrain: with the gear down and a hit of the ground ray, the
// plane is raised so the ray's origin stands as high above the hit as above
// the wheels' ground point. Heights in World space.
double ai_wheel_lift(double ray_origin_y, double pos_ground_y, double hit_y, double ray_ref_y);

}  // namespace orvanta
