#pragma once
// WP: the route waypoint trigger, the script of "Scenes/TerrainNodes/WP". The
// flight scene puts one at every point of the route, in order, and gives it
// the point's index as `wpNumber`. When the player's plane flies through it
// in a route flight it sends ATC's heading and altitude for the next leg,
// leaves the next target for the co-pilot and the gauges in GameManager and,
// on the last legs, runs the approach: the skip-to-final offer, one flap step
// at a time, the approach throttle and the start of the final leg.
//
// WP_END is the trigger of the route's end marker, which does nothing.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "orv/physics/area_3d.h"

namespace orvanta {

class FS;
class GameManager;
class Scn_Scene;

// What the skip-to-final panel offers the trigger that shows it: the pad
// focus on its button, and whether it may be offered at all (not once the
// pilot has declined it or taken it).
class SkipOfferLink {
public:
    virtual ~SkipOfferLink() = default;
    virtual void focus_onSkip() = 0;
    virtual bool can_offer() const { return true; }
};

// Pieces the waypoint triggers and the runway approach points share.
namespace route_air {
// The player's plane: `player` under the world that holds `n`.
orv::Node* player_of(const orv::Node* n);
// Sets the player's throttle and the HUD's throttle slider from the
// approach table, by the player's speed (the throttle stands at 120 kt or less).
void apply_approach_throttle(const orv::Node* n, FS* player);
// The destination airport's approach point "AI_RWY/landing/WP<number>".
orv::Node3D* approach_point(const orv::Node* n, int number);
// A node's position in the world's own coordinates.
glm::vec3 world_position(const orv::Node* n, const orv::Node3D* node);
}  // namespace route_air

class WP : public orv::Area3D {
    ORV_CLASS(WP, orv::Area3D)
public:
    WP();
    ~WP() override;

    int wpNumber = 0;
    double escala = 200.0;              // radius of the trigger sphere and scale of its marker
    std::vector<glm::dvec3> waypoints;  // the route's points, taken at set-up
    std::vector<double> speeds;         // and their speed factors
    bool canSpeak = true;               // the instruction has not been sent yet

    // What the player's plane entering the trigger does; other bodies are ignored.
    virtual void on_body_entered(orv::Node* body);

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
    void _exit_tree() override;

private:
    Scn_Scene* scene() const;
    void speak(bool normal, double bearing, double altitude);
    void press_flap();
    void offer_skip();
    void runway_approach(int n);

    // A flap press is a one-tick pulse: pressed on entry, released on a later tick.
    bool flap_held_ = false;
    uint64_t flap_tick_ = 0;
};

class WP_END : public orv::Area3D {
    ORV_CLASS(WP_END, orv::Area3D)
public:
    double speedTarget = 0.0;
    const orv::PropertyTable<orv::Node>& properties() const override;
};

}  // namespace orvanta
