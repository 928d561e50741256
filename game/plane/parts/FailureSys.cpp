/*
 * Draws a flight's system failures once, then counts them down each frame and applies those that
 * come due to the parent plane. The drawn_ flag joins the two ways a failure gets its time: a
 * random draw from the fleet slot's conditions, or a time set through schedule() or a property,
 * which cancels the draw. Both write clock_, which _process advances only while currentSCN is 2,
 * handing each system that fires to fire().
 */
#include "game/plane/parts/FailureSys.h"

#include <cmath>
#include <string>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/Sounds.h"
#include "orv/log.h"
#include "orv/properties.h"

namespace orvanta {

namespace {
PlaneSystem plane_system(FailSystem s) {
    switch (s) {
        case FailSystem::Hydraulics:
            return PlaneSystem::Hydraulics;
        case FailSystem::Engine:
            return PlaneSystem::Engine;
        case FailSystem::Avionics:
            break;
    }
    // Avionics leaves the switch by break, so every path returns a value without a default case.
    return PlaneSystem::Avionics;
}

const char* system_name(FailSystem s) {
    switch (s) {
        case FailSystem::Hydraulics:
            return "hydraulics";
        case FailSystem::Engine:
            return "engine";
        case FailSystem::Avionics:
            break;
    }
    return "avionics";
}

std::optional<double> condition_at(const orv::Value& data, int slot, FailSystem s) {
    return FleetView(data).condition(slot, plane_system(s));
}
}  // namespace

FailureSys::FailureSys() = default;
FailureSys::~FailureSys() = default;

// Null when there is no parent or it is not an FS; draw() and fire() then do nothing to the plane.
FS* FailureSys::plane() const { return dynamic_cast<FS*>(parent()); }

// One call settles the whole flight: setting only the engine to 90 s before the draw leaves the
// other two systems without a random failure.
void FailureSys::schedule(FailSystem system, double seconds) {
    clock_.fail_at[fail_index(system)] = seconds;  // 0 or less: nothing pending
    clock_.timer[fail_index(system)] = 0;
    drawn_ = true;  // a failure set by hand is not drawn over
}

void FailureSys::_ready() {
    Base::_ready();
    const GameManager* g = gm(this);
    if (g && g->currentSCN == 2 && !drawn_) draw();
}

void FailureSys::draw() {
    // Set ahead of the early returns, so a training flight or a plane without a slot is not tried
    // again every frame.
    drawn_ = true;
    GameManager* g = gm(this);
    if (!g || g->trainingSession || !plane()) return;
    const std::optional<int> slot =
        flown_slot(g->data, g->fleetList, g->playerinFleet, g->arrayIDX, g->plane_selected);
    if (!slot) {
        if (g->currentSCN == 2)
            orv::log_info("FailureSys: the flown aircraft " + std::to_string(g->plane_selected) +
                          " has no fleet slot; no failures drawn");
        return;
    }
    for (FailSystem s : kFailSystems) condition_[fail_index(s)] = condition_at(g->data, *slot, s);
    // Replaces the whole clock, times and timers alike, and takes its random numbers from
    // GameManager's shared stream.
    clock_ = draw_failures(condition_, g->rng);
}

void FailureSys::_process(double delta) {
    Base::_process(delta);
    const GameManager* g = gm(this);
    if (!g || g->currentSCN != 2) return;
    // The flight scene places the plane before it marks itself as running:
    // a plane placed that way draws in its first frame of the flight.
    if (!drawn_) draw();
    const FailuresFired fired = advance_failures(clock_, delta, g->fireFightMode);
    for (FailSystem s : kFailSystems)
        if (fired[fail_index(s)]) fire(s);
}

void FailureSys::fire(FailSystem system) {
    FS* p = plane();
    // Without a plane the failure is not recorded in failed_ either.
    if (!p) return;
    apply_failure(*p, system);
    failed_[fail_index(system)] = true;
    orv::log_info(std::string("FailureSys: ") + system_name(system) + " failure");
    // The alarm is optional: a plane without a Sounds child still gets the failure.
    if (auto* sounds = dynamic_cast<Sounds*>(p->find_child("Sounds"))) sounds->alarm(true);
}

const orv::PropertyTable<orv::Node>& FailureSys::properties() const {
    using P = orv::Props<FailureSys>;
    // The setter goes through schedule(), so even a time of 0 in the scene file counts as set by
    // hand and stops the random draw. Text, NaN or infinity is refused and leaves the clock as it
    // was.
    const auto time_of = [](FailSystem s) {
        return P::make(
            std::string(s == FailSystem::Hydraulics ? "hydro" : system_name(s)) + "FailTime",
            [s](const FailureSys& f) { return orv::Value(f.clock_.fail_at[fail_index(s)]); },
            [s](FailureSys& f, const orv::Value& v) {
                if (!v.is_number() || !std::isfinite(v.get<double>())) return false;
                f.schedule(s, v.get<double>());
                return true;
            });
    };
    const auto timer_of = [](FailSystem s) {
        return P::read_only(std::string(s == FailSystem::Hydraulics ? "hydro" : system_name(s)) + "Timer",
                            [s](const FailureSys& f) { return f.clock_.timer[fail_index(s)]; });
    };
    // Built on the first call and shared by all instances; the lambdas hold their system by value,
    // so they stay valid after this function returns.
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         time_of(FailSystem::Hydraulics),
                                                         time_of(FailSystem::Engine),
                                                         time_of(FailSystem::Avionics),
                                                         timer_of(FailSystem::Hydraulics),
                                                         timer_of(FailSystem::Engine),
                                                         timer_of(FailSystem::Avionics),
                                                     });
    return table;
}

}  // namespace orvanta
