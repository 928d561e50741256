#pragma once
// world: the script on the root `World` of every flight world. At its set-up
// it draws the flight's weather preset and gives the world its fog, sky, sun
// light and cloud pictures (good or bad weather, as the flight selection
// decided), and, in route and training flights, removes the on-screen markers
// of every airport but the destination. Once the flight scene has placed the
// plane (`canfind`), it starts the rain and the night look. It also hands the
// flight model its wind vector.
#include <glm/vec3.hpp>
#include <vector>

#include "game/data/catalogs.h"
#include "game/data/rng.h"
#include "game/managers/rules/passenger_reactions.h"
#include "game/managers/world_weather.h"
#include "orv/handle.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/node3d.h"
#include "orv/tree_stamp.h"

namespace orvanta {

class GameManager;

class world : public orv::Node3D {
    ORV_CLASS(world, orv::Node3D)
public:
    int wth = 0;                     // list position of the flight's weather preset
    bool canfind = false;            // set by the flight scene once the plane is placed
    orv::Handle<orv::Node> player;   // the plane, bound when canfind is handled
    glm::vec3 windVelocity{0.0f};    // the last wind vector handed out
    bool planeInstantiated = false;  // set by the flight model at its set-up

    // The passengers' reactions: the bank watch with the cabin's contentment
    // and the queue of speech bubbles (fresh for every flight scene).
    reactions::BankWatch bank_watch;
    reactions::BubbleQueue bubbles;
    static constexpr const char* kReactHolder = "React_Instancer";

    // A new wind vector for this flight (also kept in windVelocity).
    glm::vec3 set_wind();

    // The look the set-up gave (tests and the developer tool read it).
    const WeatherLook& look() const { return look_; }
    bool raining() const { return raining_; }
    bool night_applied() const { return night_applied_; }

    // Weather set-up for a given preset (the set-up draws one; the developer
    // tool and tests pick one).
    void apply_weather(int preset, bool bad_weather);
    // The night pictures and glow on the houses, city buildings and runways.
    void apply_night_look();
    // The light points of the night: runway edge, threshold and end lights
    // and the towns' street lights, in one node `NightLights` (made once).
    void light_up_night();
    static constexpr const char* kNightLightsNode = "NightLights";

    // Shows the rain: the cones of the plane and the fly-by camera and the
    // streaks round the camera in use (the rain set-up calls it when the
    // flight's rain falls; the developer tool forces it).
    void let_rain_fall();

    // The arrival reactions: one bubble per passenger, its mood drawn
    // against the cabin's contentment. `body` must be the player's plane.
    void arrival_reactions(orv::Node* body);

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    GameManager* game_manager() const;
    Rng& rng();
    const WeatherPreset* preset(int index) const;
    void prune_markers();
    void start_rain_and_night();
    orv::Material3DPtr material(const char* path);
    void reactions_step(double delta);
    void connect_arrival_area();
    void show_bubble(int mood);

    WeatherLook look_;
    bool raining_ = false;
    bool night_applied_ = false;
    Rng own_rng_;  // used when there is no GameManager
    DataWeather own_weather_;
    std::vector<orv::Material3DPtr> held_;  // the shared materials changed, kept for the flight
    bool reactions_started_ = false;
    bool arrival_connected_ = false;
    // The child named "player" the bank watch reads, found again when the
    // tree's structure (names included) changed.
    orv::TreeStamp flying_found_;
    orv::Handle<orv::Node> flying_;
};

}  // namespace orvanta
