#pragma once
// CoPilotBKP: the older co-pilot, kept beside the live CoPilot and used on
// its node (`player/CoPilot`) when a developer picks it. While the player
// has handed over it flies the plane straight at GameManager's `nextWP`:
// it banks 30 degrees toward it, lets the bank turn the nose and pitches
// along the slope toward the point's height, writing the plane's attitude
// after the flight model's own update. The first time it flies it aims at
// the destination's outer approach point; after that the waypoint triggers
// move the target on. Unlike the live co-pilot it has no NAV heading or
// altitude hold, no radio-compass condition and no failure or stall checks
// of its own.
//
// Its altitude is measured from the world's `Terrain` (the world origin
// when the world has none). Each active tick adds a line to a short trace,
// the last kTraceLines of which it keeps (read-only property "trace").
#include <deque>
#include <string>

#include "game/bkp/rules/copilot_bkp_rules.h"
#include "game/plane/parts/CoPilot.h"

namespace orvanta {

class CoPilotBKP : public CoPilot {
    ORV_CLASS(CoPilotBKP, CoPilot)
public:
    static constexpr size_t kTraceLines = 12;

    OldCoPilotSteer steer;
    bool canCall = true;  // the approach point is still to be fetched

    // The older co-pilot has no heading hold, so nothing to re-aim.
    void adjustCourse() override {}

    const std::deque<std::string>& trace() const { return trace_; }
    std::string trace_text() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;

private:
    void fetch_approach_point();
    void steer_tick(double dt);
    double datum_height() const;
    void add_trace(const std::string& line);

    std::deque<std::string> trace_;
    bool told_no_terrain_ = false;
};

}  // namespace orvanta
