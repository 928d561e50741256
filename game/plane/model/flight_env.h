#pragma once
// What the scene gives the player's flight model for one update (FlightEnv)
// and what the update asks the scene to do (FlightEvents). The script fills
// the first from GameManager and its nodes and carries out the second; tests
// and benchmarks fill both by hand.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/plane/model/flight_hud.h"
#include "game/plane/model/flight_input.h"

namespace orvanta {

// One contact of the last move: the collider's layer and node name.
struct FlightContact {
    uint32_t layer = 1;
    std::string name;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // World space, from the collider towards the plane
};

struct FlightEnv {
    // --- scene kind, platform, shared flight values
    bool flight_scene = false;  // currentSCN is 2
    bool mobile = false;
    bool droid = false;
    bool arrivePause = false;
    bool aiOnFocus = false;
    bool CoPilot_Mode = false;  // read, and cleared by the model on the ground and in a stall
    bool usingVStick = false;
    bool RadioCompassMode = false;
    bool adf_tuned = false;       // a beacon is tuned (GameManager's adf)
    glm::vec2 adfPosition{0.0f};  // the tuned beacon, (x, z) in World space
    bool finalLeg = false;
    bool windy = false;
    double game_speed = 1.0;

    // --- what the last move and the last ray cast found (World space)
    std::vector<FlightContact> contacts;
    // The contacts are a move's report. False until the plane's first move
    // (a flight that starts frozen has none): the plane then stays as it was
    // set up, on the ground, instead of counting as airborne.
    bool moved = true;
    bool ray_hit = false;
    glm::vec3 ray_point{0.0f};
    glm::vec3 ray_normal{0.0f, 1.0f, 0.0f};
    double sea_level_y = 0.0;  // height of the world's SeaLevel
    int gearFlag = 0;          // 0 gear down, 1 up
    bool has_hud = false;      // the flight-data label was found
    glm::vec3 accelerometer{0.0f};
    // The world's wind for this flight (set_wind); empty when there is no world.
    std::function<glm::vec3()> set_wind;
};

struct FlightEvents {
    std::vector<TiltPress> tilt;     // presses of the tilt handler, in order
    std::vector<const char*> ticks;  // check-list step names, in order
    std::vector<bool> crashes;       // hitw of each crash call, in order
    bool stress = false;             // told to the plane's sounds (step 13)
    bool has_warnings = false;
    FlightWarnings warnings;
    bool has_hud_text = false;
    FlightHudText hud;
    bool has_debug_text = false;  // the early line's developer label
    std::string debug_text;
    void clear();
};

}  // namespace orvanta
