#pragma once
// The airport catalog: one record per airport of every map world. Routes name
// their airports by CODE; the flight world has a node named by each CODE and
// a beacon node named by the first three characters of the ADF text.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

struct Place {
    int ID = 0;  // equal to the record's list position
    std::string NAME;
    std::string CODE;        // unique, 2 or 3 capital letters
    double ADF = 0;          // beacon frequency, kHz, two decimals
    glm::dvec3 POSITION{0};  // world units; y is 10 in every record
    std::string RUNWAY;      // "14-32"
    std::string RWYCOURSE;   // whole degrees as text
    std::string MAP;         // scene name of its map world; "sss" for the old maps
    std::string DESCRIPT_S;  // translation key of the short description (gate-arrival panel)
    std::string DESCRIPT_L;  // long description (English; nothing shows it)

    // "190.55": the frequency as the NAV panel and the flight plan show it.
    std::string adf_text() const;
    // "190": the name of the beacon's node in the flight world.
    std::string beacon_node() const { return adf_text().substr(0, 3); }
};

class DataPlaces {
public:
    DataPlaces();  // the game's catalog
    explicit DataPlaces(std::vector<Place> places) : places_(std::move(places)) {}
    const std::vector<Place>& places() const { return places_; }
    // First record whose CODE equals the code exactly (case and length count), or nullptr.
    const Place* find(std::string_view code) const;
    // The records of one map world, in catalog order.
    std::vector<const Place*> of_map(std::string_view map) const;

private:
    std::vector<Place> places_;
};

}  // namespace orvanta
