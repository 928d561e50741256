#pragma once
// What the player's flight model calls on nodes that other scripts own. Each
// of those scripts derives from the matching interface; the flight model
// finds the node by its path, cross-casts it, and skips the call (with one
// log line) when the node or the interface is not there, as in the hangar
// and pre-flight previews.
#include <string>

#include "orv/signal.h"

namespace orvanta {

// The flight scene's check list, on its HUD: takes the
// step names "FLAP15", "THRTUP", "TKOFF", "GEARUP", "SPEED", "FLAP45",
// "GEARDW", "LANDED".
class CheckListLink {
public:
    virtual ~CheckListLink() = default;
    virtual void set_param(const std::string& step) = 0;
};

// The flight scene root (Scn_Scene), root child number scriptsOnAutoload.
class FlightSceneLink {
public:
    virtual ~FlightSceneLink() = default;
    // Emitted just before the world is shifted back to the origin, and one
    // deferred call after it.
    orv::Signal<> desativaCollider;
    orv::Signal<> ativaCollider;
    // Shows the crash; acts on its first call only.
    virtual void call_destruct(bool hitwater) = 0;
    // The scene's check list `check_list`, or nullptr.
    virtual CheckListLink* check_list_link() = 0;
    // The on-screen thumb stick is in use (usingVStick).
    virtual bool using_vstick() const = 0;
    // Moves the traffic camera on to the next AI plane (an AI plane in view
    // whose flight ends calls it).
    virtual void traffic_cycle() {}
};

// The plane's sound node `Sounds` (the player's `Sounds`, an AI plane's
// `Sounds_AI`): the one-shot sounds that the animation manager and the plane's
// effects trigger, and the strain hook the flight model calls every update.
class PlaneSoundsLink {
public:
    virtual ~PlaneSoundsLink() = default;
    virtual void stress(bool on) = 0;
    virtual void gear() {}
    virtual void flap() {}
    virtual void touch() {}
    virtual void stall() {}
};

// The plane's animation manager `AnimManager`: 0 gear down, 1 gear up.
class GearFlagLink {
public:
    virtual ~GearFlagLink() = default;
    virtual int gear_flag() const = 0;
    // The manager's own ground flag (the plane's timer_onAir below 1 s), as
    // its "grounded" property reads.
    virtual bool manager_grounded() const = 0;
};

// The root of a plane that does not carry the player's flight state (an AI
// plane): its speed in internal units, as its "speed" property reads.
class PlaneSpeedLink {
public:
    virtual ~PlaneSpeedLink() = default;
    virtual double plane_speed() const = 0;
};

}  // namespace orvanta
