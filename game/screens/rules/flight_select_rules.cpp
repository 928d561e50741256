/*
 * Decides what the flight selection screen may offer and draws what it leaves to chance, as plain
 * functions that keep no state. What must last between calls belongs to the caller and comes in by
 * reference: the re-draw counter, the weather table and the random generator. Data runs from the
 * save's owned maps through offered_maps and starting_map to one map name, from which
 * select_routes collects and draws the routes. The mode checks, price steps and offers stand apart
 * from that path and can be called in any order.
 */
#include "game/screens/rules/flight_select_rules.h"

#include <algorithm>
#include <cmath>

#include "game/data/career.h"

namespace orvanta::flight_select {

ModeGates mode_gates(double xp) {
    // Training keeps its default of true, so it is open even at 0 XP. Any XP above zero opens the
    // next three modes together, and the last two open as soon as their rank bucket is reached
    // exactly.
    ModeGates g;
    g.routes = g.free_flight = g.follow_flight = xp > 0;
    g.firefight = xp >= kRankBkts[1];
    g.cargo = xp >= kRankBkts[2];
    return g;
}

bool mode_can_run(Mode mode, const MissionContent& c) {
    // There is no default case, so a compiler can warn when a new Mode is not handled here. None
    // leaves the switch and gives false.
    switch (mode) {
        case Mode::Training:
            return c.training_scene;
        case Mode::Routes:
        case Mode::FreeFlight:
            return c.map_scene;
        case Mode::FollowFlight:
            return c.map_scene && c.circuit;
        case Mode::Firefight:
            return c.map_scene && c.fire;
        case Mode::Cargo:
            return c.map_scene && c.cargo_runways;
        case Mode::None:
            break;
    }
    return false;
}

namespace {
// Finds the first direct child with this name and does not search deeper. Nodes of the wrong shape
// are passed over rather than reported. The pointer leads into the given node, so it is good only
// while that node lives unchanged.
const orv::Value* child_named(const orv::Value& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    auto kids = node.find("children");
    if (kids == node.end() || !kids->is_array()) return nullptr;
    for (const orv::Value& c : *kids) {
        if (!c.is_object()) continue;
        auto n = c.find("name");
        if (n != c.end() && n->is_string() && n->get<std::string>() == name) return &c;
    }
    return nullptr;
}
}  // namespace

bool cargo_runways_in(const orv::Value& world_scene) {
    const orv::Value* runways = child_named(world_scene, "CargoRNWS");
    const orv::Value* beacons = child_named(world_scene, "ADF");
    if (!runways || !beacons) return false;
    auto kids = runways->find("children");
    // An empty list must fail here, because the loop below would find nothing to object to and
    // report runways that do not exist.
    if (kids == runways->end() || !kids->is_array() || kids->empty()) return false;
    for (const orv::Value& r : *kids) {
        // A child that is no object gets end() instead of a lookup, and the next test turns it
        // down before the iterator is read. One runway without a beacon of its name is enough to
        // refuse the whole map.
        auto n = r.is_object() ? r.find("name") : r.end();
        if (!r.is_object() || n == r.end() || !n->is_string() ||
            !child_named(*beacons, n->get<std::string>()))
            return false;
    }
    return true;
}

std::vector<const MapRecord*> offered_maps(const DataMaps& maps, const orv::Value& maps_owned,
                                           const std::vector<Route>& routes) {
    // The entries point into `maps`, so the list must not outlive that catalog.
    std::vector<const MapRecord*> out;
    if (!maps_owned.is_array()) return out;
    for (const orv::Value& v : maps_owned) {
        if (!v.is_number()) continue;
        const MapRecord* m = maps.find(v.get<long long>());
        // Repeats are found by comparing record pointers, so an ID stored twice gives one entry,
        // at the place where it first stood.
        if (!m || std::find(out.begin(), out.end(), m) != out.end()) continue;
        if (routes_of_map(routes, m->MAP).empty()) continue;
        out.push_back(m);
    }
    return out;
}

std::string starting_map(const std::vector<const MapRecord*>& offered) {
    for (const MapRecord* m : offered)
        if (m->MAP == kDefaultMap) return m->MAP;
    return offered.empty() ? std::string(kDefaultMap) : offered.front()->MAP;
}

std::vector<int> routes_of_map(const std::vector<Route>& routes, const std::string& map) {
    std::vector<int> ids;
    for (const Route& r : routes)
        if (r.MAP == map) ids.push_back(r.ID);
    return ids;
}

std::vector<int> draw_fleet_routes(const std::vector<int>& routes_array, size_t fleet_size, Rng& rng) {
    std::vector<int> fleet_routes;
    if (routes_array.empty()) return fleet_routes;
    const int64_t n = static_cast<int64_t>(routes_array.size());
    // The list starts with one entry, which uses up part of the allowance. With 5 routes the limit
    // is 3: the first two airliners draw distinct routes and grow the list to 3, and from the
    // third on any route will do. With 3 routes or fewer the limit is met from the start, so even
    // the training route can be drawn if the map holds it.
    std::vector<int> bad_numbers{kTrainingRoute};
    auto any_pick = [&] { return routes_array[static_cast<size_t>(rng.randi_range(0, n - 1))]; };
    for (size_t k = 0; k < fleet_size; ++k) {
        if (static_cast<int64_t>(bad_numbers.size()) < n - 2) {
            // Drawing until a pick is not excluded is the same as drawing among
            // the picks that are not; drawn that way the step is bounded.
            std::vector<int> open;
            for (int id : routes_array)
                if (std::find(bad_numbers.begin(), bad_numbers.end(), id) == bad_numbers.end())
                    open.push_back(id);
            // With distinct IDs at least three picks are still open here. The fallback matters
            // only if the list repeats IDs, and it keeps the index range from ending at -1.
            const int pick =
                open.empty()
                    ? any_pick()
                    : open[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(open.size()) - 1))];
            fleet_routes.push_back(pick);
            bad_numbers.push_back(pick);
        } else {
            // This pick is not added to the exclusion list, so the list stops growing and all
            // remaining airliners come through here too.
            fleet_routes.push_back(any_pick());
        }
    }
    return fleet_routes;
}

bool wants_redraw(size_t fleet_size, int counter, double xp, double route_km, double min_dist) {
    return fleet_size == 1 && counter < kMaxRedraws && xp < kBeginnerXP && route_km > min_dist;
}

SelectionDraw select_routes(const std::vector<Route>& routes, const std::string& map, size_t fleet_size,
                            double xp, double min_dist, int& counter, Rng& rng,
                            const std::function<double(int)>& distance) {
    SelectionDraw d;
    // The beginner re-draw repeats the whole draw; a loop bounded by the
    // visit's re-draw allowance (the counter only grows).
    for (;;) {
        d.routes_array = routes_of_map(routes, map);
        d.fleet_routes = draw_fleet_routes(d.routes_array, fleet_size, rng);
        // A map without routes or an empty fleet ends the draw here, since back() on an empty list
        // is undefined.
        if (d.fleet_routes.empty()) break;
        // A re-draw happens only for a fleet of one, so the last route is then the only one.
        // Without a distance function the length counts as 0, which no minimum of 0 or more treats
        // as too long.
        const double km = distance ? distance(d.fleet_routes.back()) : 0.0;
        if (!wants_redraw(fleet_size, counter, xp, km, min_dist)) break;
        // The caller's counter moves on, so later calls have fewer re-draws left. Entering at 38
        // allows two more draws; at 40 the route is kept however long it is.
        ++counter;
    }
    return d;
}

Weather roll_weather(double xp, std::vector<int>& array100, Rng& rng) {
    Weather w;
    // An empty table also means calm weather, and in both cases neither the table nor the
    // generator is touched.
    if (xp <= kWeatherXP || array100.empty()) return w;
    // Each draw shuffles the caller's table in place, so its order differs afterwards. The two
    // draws are separate, so both flags can be set at once.
    auto draw = [&] {
        rng.shuffle(array100);
        // Only the first 100 entries after the shuffle can be picked, and a shorter table lowers
        // the limit so that the index stays inside it. A value of 86 leaves the flag unset, while
        // 87 sets it.
        const int64_t last = std::min<int64_t>(99, static_cast<int64_t>(array100.size()) - 1);
        return array100[static_cast<size_t>(rng.randi_range(0, last))] > kWeatherThreshold;
    };
    w.windy = draw();
    w.badWeather = draw();
    return w;
}

int walk_step(int index, bool forward, int count) {
    // With a count of 0 neither direction moves an index of -1, so an empty list never yields a
    // position.
    if (forward) return index < count - 1 ? index + 1 : index;
    return index > 0 ? index - 1 : index;
}

int fleet_position(const std::vector<int>& fleetList, int slot) {
    auto it = std::find(fleetList.begin(), fleetList.end(), slot);
    return it == fleetList.end() ? -1 : static_cast<int>(it - fleetList.begin());
}

int stepped_ticket(int price, bool up) {
    // Clamping comes after the step, so a price off the grid can end on a limit: 1900 raised gives
    // 2100, cut to 2000, and lowering that gives 1800, not 1900.
    return std::clamp(price + (up ? kTicketStep : -kTicketStep), kTicketMin, kTicketMax);
}

std::string map_scene(const std::string& map) { return std::string(kScenesFolder) + map; }

std::string handover_scene(bool freeFlightMode, const std::string& map_selected) {
    return freeFlightMode ? map_scene(map_selected) : std::string(kPreFlight);
}

int rent_price(int64_t fireflights) {
    // Up to 2 missions cost the minimum of 1000, 7 cost 3500, and from 10 on the rent stays at
    // 5000. The clamp works on 64 bits, so the cast to int always fits.
    return static_cast<int>(std::clamp<int64_t>(fireflights * 500, 1000, 5000));
}

CargoOffer cargo_goods(double x) {
    struct Band {
        const char* goods;
        const char* picture;
    };
    // The picture numbers skip cargo4, so a picture cannot be worked out from the band's index.
    static constexpr Band kBands[] = {
        {"Groceries", "cargo0"}, {"Machinery", "cargo1"}, {"Medicine", "cargo2"}, {"Grains", "cargo3"},
        {"Pipes", "cargo5"},     {"Cofee", "cargo6"},     {"Engines", "cargo7"}};
    // An x of 250 gives band 2, Medicine. The clamp keeps the index inside the table even for 700
    // itself, which would otherwise give 7.
    const int band = std::clamp(static_cast<int>(std::floor(x / 100.0)), 0, 6);
    return {kBands[band].goods, kBands[band].picture, 0};
}

CargoOffer roll_cargo(Rng& rng) {
    // The goods are drawn first and come back with a prize of 0. The prize is a second draw that
    // does not depend on the goods, and swapping the two would change the results for a given
    // seed.
    CargoOffer o = cargo_goods(rng.randf_range(0.0, 700.0));
    o.prize = static_cast<int>(std::llround(rng.randf_range(16000.0, 56000.0)));
    return o;
}

long long plane_condition(double engine, double avionics, double hydraulics) {
    return std::llround((engine + avionics + hydraulics) / 3.0);
}

}  // namespace orvanta::flight_select
