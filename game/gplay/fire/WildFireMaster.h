#pragma once
// WildFireMaster: the fire-fighting mission, a child of the world. In a
// fire-fighting flight it sets the difficulty from the fire flights won,
// places the fires one by one around the start airport (a spot is taken
// when its ray `RayCast` finds ground, not the sea "water" or nothing),
// refills the water bomber's dispenser on the ground, counts down, checks
// the fires every 6 s and ends the flight: won (every placed fire out from
// the fourth check on, and the plane slow on the ground) or lost (time out),
// with the game paused and the achievement card shown. In any other flight
// it hides the fire panel's labels and removes itself.
//
// HUD nodes: `FireTimer` with `TimerLabel`, `CounterLbl`, `CounterLbl2`,
// `CounterLoads`, `LandLabel`; the plane's `Dispenser`; the card
// `AchievePanel` of `CanvasTop`; the map `MAPA` of the HUD's map panel.
#include <string>
#include <vector>

#include "game/gplay/fire/rules/fire_rules.h"
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orv {
class RayCast3D;
}

namespace orvanta {

class FS;
class Dispenser;

class WildFireMaster : public orv::Node3D {
    ORV_CLASS(WildFireMaster, orv::Node3D)
public:
    static constexpr const char* kFireScene = "Assets/Fabs/Fx/WildFire";
    static constexpr const char* kMapIconScene = "Assets/Fabs/Props/Fire";
    static constexpr double kPlaceAfter = 2.0;    // seconds after the plane appeared
    static constexpr double kRayEvery = 1.0;      // seconds between ray readings
    static constexpr double kCheckEvery = 6.0;    // seconds between fire checks
    static constexpr double kSpotRange = 2000.0;  // spots within +-range of the airport
    static constexpr double kNextSpot = 100.0;    // the next fire within +-this of the last

    int extraFires = 0;
    double counterTime = 0;
    bool counting = true;
    bool checking = true;

    int fires_placed() const { return fire_counter_ - 1; }
    int checks_made() const { return checks_; }
    const std::vector<std::string>& burning() const { return burning_; }
    bool ended() const { return ended_; }
    // Runs one fire check now (as the 6-s clock does).
    void fire_check();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    orv::Node* hud(const char* name) const;
    void show_panel(bool on);
    void place_step(double delta);
    void new_spot();
    orv::Node3D* start_airport() const;
    void place_fire();
    void update_panel();
    void end_flight(bool won);

    orv::Handle<FS> plane_;
    orv::Handle<Dispenser> dispenser_;
    orv::Handle<orv::RayCast3D> ray_;
    glm::vec3 spot_{0.0f};
    bool need_spot_ = true, may_place_ = true, moved_to_airport_ = false;
    double ray_clock_ = 0, plane_clock_ = 0, check_clock_ = 0;
    int fire_counter_ = 1;
    int checks_ = 0;
    bool checked_once_ = false;
    bool ended_ = false;
    std::vector<std::string> burning_;
};

}  // namespace orvanta
