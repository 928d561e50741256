#pragma once
// WP_BKP: the older route waypoint trigger, kept beside the live WP and used
// on the waypoint scene when a developer picks it. Every time the player's
// plane enters its sphere, in any flight mode, it has the flight scene give
// ATC's heading and altitude for the next leg and hands the next point to the
// co-pilot through GameManager's `nextWP` and `nextWP_Alt`; the trigger of the
// second-to-last point marks the final leg. It offers no skip-to-final, sets
// no flaps, throttle or target speed and never aims at the runway approach
// point. Other bodies (the traffic) are ignored, as by the live trigger.
#include "game/gplay/route/WP.h"

namespace orvanta {

class WP_BKP : public WP {
    ORV_CLASS(WP_BKP, WP)
public:
    glm::vec2 point2{0.0f};  // the target handed on last time
    int calls = 0;           // instructions given by this trigger

    void on_body_entered(orv::Node* body) override;

    const orv::PropertyTable<orv::Node>& properties() const override;
};

}  // namespace orvanta
