#pragma once
// FailureSys: the random failures of the player's plane, a child node of
// the plane (its parent carries the flight model FS). At set-up in the
// flight scene (or in its first frame there, when the scene marks itself as
// running after placing the plane) it draws, from the conditions of the flown fleet slot, which
// systems fail in this flight and when (game/plane/model/failure_rules.h);
// every frame it runs the failure clock and, when a failure fires, sets its
// flag on the plane and starts the alarm of the plane's `Sounds`. Training
// flights draw nothing; in fire-fighting flights nothing fires.
//
// Scene-file and test properties: "hydroFailTime", "engineFailTime",
// "avionicsFailTime" (seconds after set-up, 0 = none pending) and the
// read-only timers and conditions.
#include <array>
#include <optional>

#include "game/plane/model/failure_rules.h"
#include "orv/node.h"

namespace orvanta {

class FS;

class FailureSys : public orv::Node {
    ORV_CLASS(FailureSys, orv::Node)
public:
    FailureSys();
    ~FailureSys() override;

    // The conditions the draw used (nullopt when the flown slot had none).
    const std::array<std::optional<double>, 3>& conditions() const { return condition_; }
    const FailureClock& clock() const { return clock_; }
    // Sets a system's failure time and restarts its timer (tests and the
    // developer tool); a flight not drawn yet then keeps what was set.
    void schedule(FailSystem system, double seconds);
    // The systems that have failed in this flight.
    bool failed(FailSystem system) const { return failed_[fail_index(system)]; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    FS* plane() const;
    void draw();
    void fire(FailSystem system);

    std::array<std::optional<double>, 3> condition_{};
    FailureClock clock_;
    std::array<bool, 3> failed_{};
    bool drawn_ = false;
};

}  // namespace orvanta
