#pragma once
// The traffic manager's rules, without nodes: which fleet planes fly beside
// the player, the draws of the other airlines' planes (how many, which
// model, which route, which airline, how many passengers), and the texts of
// the traffic list and the AI info box.
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/rng.h"
#include "orv/value_fwd.h"

namespace orvanta {

// The fleet entries that fly as traffic: fleet slots and their routes.
struct FleetTraffic {
    std::vector<int> slots;
    std::vector<int> routes;
};
// Leaves out the flown plane: a non-private flown plane is found in the fleet
// list by its own fleet slot, and that entry (and its route) is dropped; a
// private one is not in the list, so every entry flies.
FleetTraffic trim_fleet(const std::vector<int>& fleetList, const std::vector<int>& fleetRoutes,
                        bool flown_private, int flown_slot);

// 1 to 7 planes of other airlines (1 and 7 half as likely as the others).
int draw_other_count(Rng& rng);
// A position in a list of n models (end positions half as likely); -1 for an empty list.
int draw_model_position(int n, Rng& rng);
// A route for one other-airline plane from the map's routes. `taken` starts
// as the flight's fleet routes (a copy; the shared list is never changed) and
// grows by every route drawn while fewer than all but two are taken; from
// then on repeats are allowed. -1 when the map has no route.
int draw_route(std::vector<int>& taken, const std::vector<int>& map_routes, Rng& rng);
// An airline 1..airlines that is not the player's (an invalid player airline excludes none).
int draw_airline(int airlines, int player_airline, Rng& rng);
// Passengers of an AI plane: 5 up to its capacity.
int draw_passengers(double capacity, Rng& rng);

// The airline ID of the save (`company_ID`): a whole number 1..airlines, else 0 (none).
int valid_airline(const orv::Value& v, int airlines);

// Kilometres between a plane and a beacon ((x, z) in world units, 15 m each).
double beacon_km(glm::dvec2 plane, glm::dvec2 beacon);
// "15.00 KM"; with `arrived_below_2`, a distance below 2 km reads "ARRIVED".
std::string distance_text(double km, bool arrived_below_2);

// Picture paths of the list and the info box.
std::string thumbnail_path(const std::string& plane_name);
// "" for an airline outside 1..airlines.
std::string logo_path(int airline, int airlines);

struct InfoBoxTexts {
    std::string plane, passengers, to, push;
};
InfoBoxTexts info_box_texts(const std::string& nome, int pssgrs, const std::string& destino, double push,
                            int wpNumber);

}  // namespace orvanta
