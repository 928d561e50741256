#pragma once
// FlightState: the whole flight state of the player's plane, in plain members
// that other scripts read and write directly (throttle, speed, rates,
// altitude, flaps, failure flags, timers). The script on the plane's root
// (FS) carries these as its own members; the pure update functions of
// game/plane work on them without a scene tree, so tests and benchmarks fly
// the model on its own.
//
// Conventions: every number is a 64-bit real unless it is a vector (32-bit
// parts, like the engine's transforms). The plane's axes: forward local +z,
// up +y, left wing +x. Euler angles in the order yaw (y), pitch (x), roll
// (z); a positive pitch is nose down, a positive roll a right bank. The
// transform `xform` is the plane's placement relative to the `World` node,
// which the floating origin moves as a whole, so positions held here across
// updates are never shifted by it.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "game/data/rng.h"
#include "orv/animation/curve.h"
#include "orv/scene3d/transform3d.h"

namespace orvanta {

// Curves the model samples. Any of them may be missing; the model then uses
// the plain fallback named next to it (see flight_forces.h and flight_input.h).
struct FlightCurves {
    std::shared_ptr<const orv::Curve> Rollcurva;        // wing span / 40 -> base roll rate (rad/s)
    std::shared_ptr<const orv::Curve> pitchAccelCurve;  // tilt pitch 0..1 -> press strength
    std::shared_ptr<const orv::Curve> bnkAccel_Roll;    // tilt roll 0..1 -> bank target / 90 degrees
    std::shared_ptr<const orv::Curve> bnkInput_Roll;    // bank difference 0..1 -> press strength
    std::shared_ptr<const orv::Curve> bnkDIF_Roll;      // bank difference 0..1 -> roll damping
};

// Which version of the flight model the plane flies. Live is the game's own;
// the others are earlier versions kept for developers, each differing from
// the live steps in a few places (flight_lineage.h holds the early line's
// steps; the December copy branches inside the live steps).
enum class FlightVariant {
    Live,
    December,         // the December copy: live but for its phone handling and wreck
    LineageBkp2,      // the early line's last member, with every feature of the line
    LineageMexido,    // raw stick strengths, no ramped body pitch, 300 km/h ground limit
    LineageBkp,       // as Mexido, with a heavier parked plane and the older ground attitude
    LineageOriginal,  // the first: no body pitch in the air and no attitude drag
};

struct FlightState {
    FlightVariant variant = FlightVariant::Live;
    // --- aircraft values (code defaults until the record is read) -----------------------
    double weight = 9600;
    double wingArea = 34.85;  // clamped to 0..88 when read
    double wingSpan = 0;      // as the record gives it
    int engineNumer = 1;
    double thrustMax = 6080;  // engine thrust x number of engines
    double sMaxLW = 1200;     // km/h
    double sMaxHI = 1960;     // km/h
    double conerSpeed = 760;  // km/h
    double stlSPD = 300;      // base stall speed at sea level, km/h
    double stollSPD = 300;    // current stall speed, km/h (by altitude)
    double GPAjuste = 1.3;    // forward-motion factor
    double escala = 1.0;      // model scale of the aircraft scene
    // Wing loading and thrust-to-weight ratio. They are taken before the
    // record is read, so they keep the code defaults and every aircraft shares
    // the same base turn rate; that is how the game has always flown.
    double wl = 0;
    double tw = 0;

    // --- pilot controls ---------------------------------------------------------------------
    double push = 0;         // throttle 0..capPush
    double capPush = 1;      // throttle ceiling (0.2 after an engine failure)
    double currentFlap = 0;  // 0, 15, 30 or 45 degrees
    double pitch = 0;        // commanded pitch rate, rad/s, positive nose down
    double roll = 0;         // commanded roll rate, rad/s, positive to the right
    double pitch2 = 0;       // turn rate caused by the bank, rad/s
    double yawR = 0, yawL = 0, yawDrag = 0;
    double zeUP = 0, zeDW = 0;  // smoothed strengths of "up" and "down"
    double turnDrag = 0;
    bool stabilize = false;    // auto-levelling of bank and pitch
    bool freezeInput = false;  // the December copy ignores stick and rudder while set
    bool useButtons = false;
    bool umobCTRL = false;
    double mobSense = 1;
    double pitchAccel = 0, rollAccel = 0;  // tilt inputs -1..1
    double neutralZ = 0;                   // calibrated tilt neutral, -1..0
    double mobAJST = 2;                    // input multiplier (2 on every platform)
    double bnkDif = 0;                     // bank difference of the tilt handler, 0..1

    // --- motion and derived values ---------------------------------------------------
    double speed = 0;  // internal units; km/h = speed x 0.036
    double speedKPH = 0;
    double speedKNT = 0;
    double alt = 0;             // feet above SeaLevel
    double hdg = 0;             // 0..360
    glm::vec3 rotAngles{0.0f};  // Euler angles after the input step, radians
    double thrust = 0, realThrust = 0, realDrag = 0, drag = 0, acel = 0, speedMax = 0;
    double lift = 0, lift2 = 0;
    glm::vec3 gravity{0.0f};  // only the vertical part is ever non-zero
    double turnRate = 0;      // pitch-rate limit, rad/s
    double rollRate = 0;      // roll-rate limit, rad/s
    double adfdistance = 0;   // km to the tuned beacon
    bool grounded = true;
    double timer_onAir = 0;
    double timerstall = 0;
    bool on_runway = false;
    bool hydroFail = false;
    bool avionicsFail = false;
    bool destroyed = false;
    // One-shot flags of the check-list ticks.
    bool ckPUSH = true, ckGEAR = true, ckOnAir = true, ckSPEED = true;
    bool ckFLAP45 = true, ckGEARDW = true, ckLANDED = true;

    // --- ground, stall, turbulence, wind ---------------------------------------------
    double rotaR = 0;      // nose-wheel steering, radians per update
    double rotaBRK = 0;    // brake dip target, degrees 0..1.2
    double rotaPICTH = 0;  // body tilt target, degrees -40..0
    double rr = 0;         // the early line's eased steering yaw, radians per update
    bool callStall = false;
    double angleSPD = 0;
    double timer3 = 0;
    double randtime = 0.5;
    double tblcRoll = 0;
    double seeker = 0;
    glm::vec3 windVelocity{0.0f};
    glm::vec3 windChase{0.0f};
    glm::vec3 windOffset{0.0f};  // added to the move's velocity
    double timerShake = 0;
    double shakeUpdate = 1;
    double shake_amountV = 0, shake_amountH = 0;
    bool shakeDue = true;  // new wind-shake amounts are drawn at the next shake
    // The parking hold: armed by the pilot's first throttle input.
    bool holdArmed = false;
    bool holdRecording = true;
    bool holdHasRecord = false;  // nothing to go back to before the first record
    orv::Transform3D holdTransform;
    std::string lastContactName;                    // collider of the last ground contact
    glm::vec3 lastContactNormal{0.0f, 1.0f, 0.0f};  // its normal (the early line aligns to it)

    // --- placement and the plane's parts (mirrored from and to the nodes) ----------
    orv::Transform3D xform;      // relative to World
    bool plane_shown = true;     // false once a crash hid the plane
    double cg_pitch = 0;         // degrees, the visible body CG
    double cg_roll = 0;          // degrees
    double moveParts_pitch = 0;  // degrees
    double fx_pitch = 0;         // degrees
    double cam_v_offset = 0;     // cockpit camera view offsets
    double cam_h_offset = 0;
    glm::mat3 follower{1.0f};  // GrdFollower's basis (relative to World)
    glm::vec3 follower_origin{0.0f};
    // Points of the plane in its own space: the ground ray's origin, the ray
    // reference point below it and the wheels' ground point PosGround. Only
    // the ground branch reads them, and only with the ray on the ground and
    // the gear down: the player's plane measures them at set-up and on the
    // updates that have both (they keep their last values on the others).
    glm::vec3 ray_origin_local{0.0f, 0.0f, 0.0f};
    glm::vec3 ray_ref_local{0.0f, -1.0f, 0.0f};
    glm::vec3 pos_ground_local{0.0f, -0.5f, 0.0f};

    // --- what the model samples and draws from -----------------------------------------
    FlightCurves curves;
    double rollCurveAtSpan = 0;  // Rollcurva(wingSpan / 40), refreshed when the record is read
    // Seeded streams, so a flight with the same inputs and seed replays exactly.
    Rng turbulenceRng{1};
    Rng shakeRng{2};
};

// Seeds the model's random streams from one number.
void seed_flight_streams(FlightState& s, uint64_t seed);

}  // namespace orvanta
