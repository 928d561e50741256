/*
 * Works out the traffic's choices, numbers and texts without touching a node. The draws advance
 * the caller's Rng, so the order of calls decides the traffic; draw_route() also adds to its
 * `taken` list, while the other functions just return a result. Where nothing fits, the answer is
 * -1, 0 or an empty path, which callers must expect.
 */
#include "game/gplay/traffic/rules/traffic_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "orv/value.h"

namespace orvanta {

FleetTraffic trim_fleet(const std::vector<int>& fleetList, const std::vector<int>& fleetRoutes,
                        bool flown_private, int flown_slot) {
    FleetTraffic t{fleetList, fleetRoutes};
    if (flown_private) return t;
    const auto it = std::find(t.slots.begin(), t.slots.end(), flown_slot);
    if (it == t.slots.end()) return t;
    // The position is taken before erase() makes `it` invalid. Slots {0, 2, 5} with routes {11,
    // 14, 9} and flown slot 2 become {0, 5} and {11, 9}.
    const auto i = it - t.slots.begin();
    t.slots.erase(it);
    if (i < static_cast<std::ptrdiff_t>(t.routes.size())) t.routes.erase(t.routes.begin() + i);
    return t;
}

int draw_other_count(Rng& rng) { return static_cast<int>(std::lround(rng.randf_range(1.0, 7.0))); }

int draw_model_position(int n, Rng& rng) {
    if (n <= 0) return -1;
    return static_cast<int>(std::lround(rng.randf_range(0.0, n - 1.0)));
}

int draw_route(std::vector<int>& taken, const std::vector<int>& map_routes, Rng& rng) {
    const int m = static_cast<int>(map_routes.size());
    if (m == 0) return -1;
    const auto any = [&] { return map_routes[static_cast<size_t>(rng.randi_range(0, m - 1))]; };
    if (static_cast<int>(taken.size()) >= m - 2) return any();
    const auto is_taken = [&](int r) { return std::find(taken.begin(), taken.end(), r) != taken.end(); };
    // Starting from a taken route forces at least one draw. The loop can end because fewer than m
    // - 2 are taken: with 10 different routes and 7 taken, 3 are still free.
    int candidate = taken.empty() ? any() : taken.front();
    while (is_taken(candidate)) candidate = any();
    taken.push_back(candidate);
    return candidate;
}

int draw_airline(int airlines, int player_airline, Rng& rng) {
    // With the player's airline as the only one, the loop below would never find another.
    if (airlines < 1 || (airlines == 1 && player_airline == 1)) return 0;
    for (;;) {
        const int a = static_cast<int>(rng.randi_range(0, airlines));
        if (a != 0 && a != player_airline) return a;
    }
}

int draw_passengers(double capacity, Rng& rng) {
    return static_cast<int>(std::lround(rng.randf_range(5.0, std::max(capacity, 5.0))));
}

int valid_airline(const orv::Value& v, int airlines) {
    if (!v.is_number()) return 0;
    const double d = v.get<double>();
    // 3.0 passes as 3, while 3.5, 0 and NaN give 0.
    if (!(d >= 1.0 && d <= airlines) || d != std::floor(d)) return 0;
    return static_cast<int>(d);
}

double beacon_km(glm::dvec2 plane, glm::dvec2 beacon) { return glm::length(plane - beacon) * 15.0 / 1000.0; }

std::string distance_text(double km, bool arrived_below_2) {
    if (arrived_below_2 && km < 2.0) return "ARRIVED";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3.2f", km);
    return std::string(buf) + " KM";
}

std::string thumbnail_path(const std::string& plane_name) {
    return "Assets/Fabs/Airliners/" + plane_name + "/thumb/SView.png";
}

std::string logo_path(int airline, int airlines) {
    if (airline < 1 || airline > airlines) return "";
    return "Assets/UI/logos/lgo" + std::to_string(airline) + ".png";
}

InfoBoxTexts info_box_texts(const std::string& nome, int pssgrs, const std::string& destino, double push,
                            int wpNumber) {
    InfoBoxTexts t;
    t.plane = nome;
    t.passengers = "Passengers: " + std::to_string(pssgrs);
    t.to = "to -> " + destino;
    // A push of 0.85 and a wpNumber of 3 read "RPM: 85% :: 3".
    t.push = "RPM: " + std::to_string(std::lround(push * 100.0)) + "% :: " + std::to_string(wpNumber);
    return t;
}

}  // namespace orvanta
