#pragma once
// Three small fixed catalogs: the airlines the player and the rivals fly for,
// the map worlds, and the weather presets a flight draws its sky from.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

struct Airline {
    int ID = 0;  // 1-7; "company_ID" 0 means none chosen yet
    std::string NAME;
    std::string DESCP;  // translation key of the airline's style text
};

class DataCompanies {
public:
    DataCompanies();
    const std::vector<Airline>& cps() const { return cps_; }
    const Airline* find(long long id) const;

private:
    std::vector<Airline> cps_;
};

struct MapRecord {
    int ID = 0;
    std::string NAME;  // shown in the map menu; unique
    std::string MAP;   // scene name of the flight world
    int CITIES = 0;
    std::string DESCP;
};

class DataMaps {
public:
    DataMaps();
    const std::vector<MapRecord>& maps() const { return maps_; }
    const MapRecord* find(long long id) const;
    const MapRecord* find_by_name(std::string_view name) const;

private:
    std::vector<MapRecord> maps_;
};

struct WeatherPreset {
    int ID = 0;               // equal to the list position
    std::string SKYNAME;      // picture in "Assets/Default/sky/"
    std::string FOG_COLOR;    // "#rrggbb"
    std::string LIGHT_COLOR;  // "#rrggbb"
    std::string CLOUD_TEX_MAIN;
    std::string CLOUD_TEX_LOW;
    double ENERGY = 1.0;
    bool NIGHT = false;
    int CAN_RAIN = 0;         // percent
    int CAN_SNOW = 0;         // percent
    std::string CLOUD_COLOR;  // "#aarrggbb"
};

class DataWeather {
public:
    DataWeather();
    const std::vector<WeatherPreset>& weather() const { return weather_; }

private:
    std::vector<WeatherPreset> weather_;
};

}  // namespace orvanta
