#pragma once
// AIComander: the AI pilot, the child `AIComander` of every AI plane scene.
// At its set-up it places its plane near the second point of its route,
// heading for the third, and paints the airline's livery; then it flies the
// route point by point and, for the last stretch, the destination's four
// runway approach points WP3 .. WP0 down to the runway, writing the plane's
// attitude and throttle (rules in game/plane/ai/rules/ai_pilot.h). On the
// last approach point it emits `arvd`, stops and hides the plane; on a crash
// it does the same without the signal. A destination without its approach
// points ends the plane's flight the same way as an arrival, with a log line.
//
// The traffic manager sets "local_route" (route position), "pssgrs",
// "cpy" (airline 1..7) and "otherAI" before the plane joins the world.
// Read by others: "finalLeg", "onFocus" (the traffic camera shows this
// plane), "nome", "destino", "wpNumber", "arrived".
#include <string>

#include "game/plane/ai/rules/ai_pilot.h"
#include "orv/handle.h"
#include "orv/node.h"
#include "orv/signal.h"

namespace orv {
class Node3D;
class RayCast3D;
}  // namespace orv

namespace orvanta {

class FS_AI;

class AIComander : public orv::Node {
    ORV_CLASS(AIComander, orv::Node)
public:
    AIComander();
    ~AIComander() override;

    int local_route = 0;
    int pssgrs = 0;
    int cpy = 1;
    bool otherAI = false;
    bool onFocus = false;
    std::string nome;
    std::string destino;

    orv::Signal<> arvd;

    bool arrived() const { return p_.arrived; }
    bool final_leg() const { return p_.finalLeg; }
    bool destroyed() const { return destroyed_; }
    int wp_number() const { return p_.wpNumber; }
    const AiPilot& pilot() const { return p_; }

    void _arrived();
    void _destroyed();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void paint_livery(const std::string& folder);
    void end_flight();
    std::optional<AiApproachPoint> approach_point(const std::string& name) const;

    AiPilot p_;
    bool destroyed_ = false;
    bool flying_ = false;  // set up with a route
    int front_ticks_ = 0;
    orv::Handle<FS_AI> plane_;
    orv::Handle<orv::Node3D> world_, destination_;
    orv::Handle<orv::RayCast3D> radar_, front_;
};

}  // namespace orvanta
