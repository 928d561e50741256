/*
 * Fills three fixed catalogs in their constructors and looks entries up by walking the list from
 * the front. The lookups return a pointer into the vector the catalog object owns, or null when
 * nothing matches, so a result must not outlive its catalog.
 */
#include "game/data/catalogs.h"

namespace orvanta {

// The IDs 1 to 7 are also written as plain bounds in generate_npcs and read_rival, so another
// airline needs those ranges widened too.
DataCompanies::DataCompanies()
    : cps_{{1, "Lifthans Ailines", "K_DTA_LIFT_DESCP"}, {2, "Aviasia", "K_DTA_AVI_DESCP"},
           {3, "Nordic", "K_DTA_NORD_DESCP"},           {4, "Air Classic", "K_DTA_CLSSC_DESCP"},
           {5, "AeroFleet", "K_DTA_AERO_DESCP"},        {6, "AirGoal", "K_DTA_GOAL_DESCP"},
           {7, "Green Bird", "K_DTA_GREEN_DESCP"}} {}

const Airline* DataCompanies::find(long long id) const {
    for (const Airline& a : cps_)
        if (a.ID == id) return &a;
    return nullptr;
}

DataMaps::DataMaps()
    : maps_{{0, "Pacific NW", "Scena_SEA", 4,
             "Sounds, islands and volcanoes along the northwest coast, from Portland to Vancouver."},
            {1, "Europe - Alpes", "Scena_SS", 5,
             "High valleys and lakes between Geneva, Zurich, Turin and the sea at Nice."},
            {2, "Brazil SW", "Scena_BR", 6,
             "Beaches, coastal range and mining hills between Rio de Janeiro and Sao Paulo."},
            {3, "Europe - Lodon", "parisLondon", 6,
             "The Channel and its two capitals; no airport is open on this map yet."}} {}

// Map IDs start at 0, so 0 finds "Pacific NW" here, while the same number finds no airline.
const MapRecord* DataMaps::find(long long id) const {
    for (const MapRecord& m : maps_)
        if (m.ID == id) return &m;
    return nullptr;
}

// The whole name must match, including case and blanks.
const MapRecord* DataMaps::find_by_name(std::string_view name) const {
    for (const MapRecord& m : maps_)
        if (m.NAME == name) return &m;
    return nullptr;
}

// Each ID repeats the entry's position, so inserting a preset in the middle means renumbering
// those after it.
DataWeather::DataWeather()
    : weather_{
          {0, "sky1.png", "#96937b", "#f7f5eb", "clouds_b.png", "clouds2_b.png", 1.0, false, 0, 30,
           "#16d2cec2"},
          {1, "sky2.png", "#96937b", "#f7f5eb", "clouds.png", "clouds2.png", 1.0, false, 30, 30, "#16d8c8b3"},
          {2, "sky3.png", "#789299", "#f7f5eb", "clouds_b.png", "clouds2_b.png", 1.0, false, 0, 30,
           "#16d2cec2"},
          {3, "sky4.png", "#789299", "#f7f5eb", "clouds_b.png", "clouds2_b.png", 1.0, false, 30, 50,
           "#16d2cec2"},
          {4, "sky5.png", "#73683c", "#757059", "clouds.png", "clouds2.png", 1.0, true, 50, 0, "#16c6ad98"},
          {5, "sky6.png", "#646c58", "#f7f5eb", "clouds_b.png", "clouds2_b.png", 1.0, false, 70, 30,
           "#16d2cec2"},
          {6, "sky7.png", "#6a7a83", "#757059", "clouds_c.png", "clouds2_c.png", 1.0, true, 70, 30,
           "#16a9a69d"},
      } {}

}  // namespace orvanta
