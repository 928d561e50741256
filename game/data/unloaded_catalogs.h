#pragma once
// Two catalogs that no live screen loads: DataPlanes, every aircraft in one
// list indexed by plane ID, and DataEngines, the engines those aircraft
// name in POWERPLANT. The live game keeps one record per aircraft folder
// (aircraft_records.h) instead; only the early flight models read these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orv/value.h"

namespace orvanta {

struct CatalogPlane {
    int ID = 0;  // equal to the list position
    std::string NAME;
    double LENGTH = 0;  // metres
    int WEIGHT = 0;
    double WINGAREA = 0;     // square metres
    double WINGSPAN = 0;     // metres
    std::string POWERPLANT;  // NAME of one DataEngines entry
    int ENGINESNUMBER = 1;
    int SMAXLW = 0, SMAXHI = 0, CONERSPEED = 0, STOLLSPD = 0;  // km/h
    int FUELCPCTY = 0;                                         // gallons
    int PASSGRCAPACITY = 0;
    int DEGRADATION = 0;  // out of 100
    int PRICE = 0;        // dollars
    bool PRIVATE = false;
    std::string ABOUT;
};

struct CatalogEngine {
    int ID = 0;  // not unique: entries are told apart by position or NAME
    std::string NAME;
    int THRUSTMAX = 0;  // one engine, in the flight model's force units
    int ACEL = 30;
    int FUELCONSUNPTION = 400;
    bool JET = false;
};

class DataPlanes {
public:
    DataPlanes();
    const std::vector<CatalogPlane>& planes() const { return planes_; }
    // The entry at list position `id` (equal to its ID); nullptr outside the list.
    const CatalogPlane* find(int64_t id) const;
    // `data_planes`: {"planes": [ {18 keys}, ... ]}.
    orv::Value data_planes() const;

private:
    std::vector<CatalogPlane> planes_;
};

class DataEngines {
public:
    DataEngines();
    const std::vector<CatalogEngine>& engines() const { return engines_; }
    // The first entry with that NAME; nullptr when none has it.
    const CatalogEngine* find_by_name(std::string_view name) const;
    // `data_engines`: {"engines": [ {6 keys}, ... ]}.
    orv::Value data_engines() const;

private:
    std::vector<CatalogEngine> engines_;
};

// The one copy of each catalog, made on first use.
const DataPlanes& unloaded_planes();
const DataEngines& unloaded_engines();

// Total maximum thrust of a catalog aircraft: the THRUSTMAX of the engine its
// POWERPLANT names, times its ENGINESNUMBER. Nothing when the plane ID is
// outside the catalog or the engine is not listed.
std::optional<double> catalog_thrust_max(const DataPlanes& planes, const DataEngines& engines, int64_t id);

}  // namespace orvanta
