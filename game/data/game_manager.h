#pragma once
// GameManager: the game's global state object, root child 0 from program
// start to exit. It holds the save dictionary and its file, the per-flight
// hand-over values (as its own members, from FlightValues), the catalogs, the
// aircraft records, the career helpers and the lookups every script uses.
// The work is done by the pure functions of game/data; this node only keeps
// the state together and runs the start-up at its set-up.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/airports.h"
#include "game/data/career.h"
#include "game/data/catalogs.h"
#include "game/data/flight_values.h"
#include "game/data/game_manager_of.h"
#include "game/data/rng.h"
#include "game/data/routes.h"
#include "game/data/save_file.h"
#include "game/data/save_writer.h"
#include "orv/node.h"
#include "orv/os.h"
#include "orv/value.h"

namespace orvanta {

class GameManager : public orv::Node, public FlightValues {
    ORV_CLASS(GameManager, orv::Node)

public:
    GameManager();

    // --- save dictionary and file ---------------------------------------------
    orv::Value data;  // empty until load_game or reset_data
    const orv::Value& default_data() const;
    int64_t json_diaehora = 0;  // the save file's modification time (Unix seconds)

    // The save file's location; set at start-up from the user data folder.
    // A new location takes effect once the saves already handed over are written.
    const std::string& path() const { return save_file_.path(); }
    void set_save_path(const std::string& path);
    // The file object, once no save is pending (it waits for the writer): use
    // it at once, before the next save_game.
    SaveFile& save_file();

    // Reads the save (or the backup in place of an unreadable one), checks it,
    // or starts and writes a new career when there is none. Waits for the
    // pending saves first, so it reads the newest career.
    void load_game();
    // Stamps the time and the check value, builds the save text here and hands
    // it to the save writer, which puts it on disk on its own thread: the
    // caller never waits for the disk. False when there is no career to save.
    // A failed write is logged by the writer (the previous file is unchanged)
    // and reported by the next flush_saves().
    bool save_game();
    // Waits until every save handed over is on disk. False when a write since
    // the last flush failed. The game's exit waits the same way.
    bool flush_saves();
    // True while a save is waiting to be written or being written.
    bool save_pending() const { return writer_.pending(); }
    void reset_data();
    // Removes the save file (the career is kept as the backup) and resets `data`; does not save.
    void delete_data();
    // True once `data` holds a career (after load_game or reset_data).
    bool has_career() const;
    // The UTC clock used for the save stamp (tests set a fixed one).
    std::function<orv::DateTime()> utc_clock;

    // --- per-flight values ---------------------------------------------------------
    // default(): resets the per-flight values, gives the house materials their
    // day look, sets the game speed back to 1 and releases a held "brake".
    void default_();

    // --- career helpers -------------------------------------------------------------
    std::string playerRank;
    static constexpr std::array<int, 6> rankBkts = kRankBkts;
    void advance_the_day();  // then saves
    std::string get_the_day() const;
    void checkRank();
    static std::string returnRank(double xp) { return rank_name(xp); }
    void addXP(int64_t amount, bool save);
    std::array<int, 9> calc_CrewData(int slot) const;
    static std::string format(double v) { return format_number(v); }
    static std::string format(int64_t v) { return format_number(v); }
    static std::string format(int v) { return format_number(static_cast<int64_t>(v)); }
    static std::string format(const orv::Value& v) { return format_value(v); }
    static std::string format(const std::string& text) { return format_text(text); }
    double get_routeDistance(int position) const;
    std::string get_flightMode() const { return flight_mode_name(mode_flags()); }

    static constexpr const auto& nomeM = kNomeM;
    static constexpr const auto& nomeF = kNomeF;
    static constexpr const auto& sobrenome = kSobrenome;
    static constexpr const auto& origem = kOrigem;

    // --- catalogs, records and lookups -----------------------------------------------------
    DataRoutes _dataRoutes;
    DataCompanies _dataCompanies;
    DataWeather _dataWeather;
    DataPlaces _dataPlaces;
    DataMaps _dataMaps;
    std::vector<orv::Value> dataGD_objects;  // aircraft records, folder-listing order
    std::vector<std::string> filePaths;
    std::vector<Route> gmData_routes;  // the generated routes, for the whole run

    // The route list in use (the generated one once the generator has run).
    const std::vector<Route>& routes() const { return _dataRoutes.routes(); }
    void run_route_generator();

    orv::Value get_airliner_key(int64_t id, std::string_view key) const;
    orv::Value get_engine_key(int64_t id, std::string_view key) const;
    const Airline* get_cpny(int64_t id) const { return _dataCompanies.find(id); }
    const Place* get_from(int position) const;
    const Place* get_to(int position) const;
    const Place* get_place(std::string_view code) const { return _dataPlaces.find(code); }
    std::optional<std::string> get_adf(std::string_view code) const;
    std::optional<std::string> get_course(std::string_view code) const;
    // Kept as the game has always had them: they look nothing up.
    orv::Value get_plane(int64_t /*id*/) const { return nullptr; }
    orv::Value get_thrustMax(int64_t /*id*/) const { return nullptr; }

    // --- run-wide values ------------------------------------------------------------------------
    int qtty_of_circuits = 0;
    bool mobile = false;
    bool droid = false;
    // Set by the developer tool (orvanta-dev) only: developer controls show in its flights.
    bool developer = false;
    std::vector<int> array100;
    static constexpr int scriptsOnAutoload = 3;
    // The connected game pads. Screens fill it when they open; besides,
    // every frame a pad plugged in or pulled out updates it, and a newly
    // plugged pad gets the screen's default control focused, as if the
    // screen had opened with it.
    std::vector<int> controllers;
    std::string goScene;
    int office_op = 0;
    bool firstMenu = true;
    Rng rng;

    static constexpr const char* c_bg = "#3d4139";
    static constexpr const char* c_bgDark = "#32302f";
    static constexpr const char* textInfo = "#ebdbb2";
    static constexpr const char* textItem = "#8ec07c";
    static constexpr const char* textDtl = "#ff4e00";
    static constexpr const char* textVibe = "#d39439";

    // The start-up of the global object (its set-up runs it): aircraft
    // records, circuit count, platform flags, random seed, chance table, and
    // the save path in the user data folder.
    void start_up();
    // The aircraft scan and the circuit count alone (tests call them with their own content).
    void load_aircraft_records();
    void count_circuits();

protected:
    void _ready() override;
    // Follows game pads plugged in or pulled out while any screen is open.
    void _process(double delta) override;

private:
    void restore_house_materials();
    // The pads seen at the last frame, to tell a newly plugged one.
    std::vector<int> seen_pads_;
    int64_t xp_points() const;

    SaveFile save_file_;
    // Declared after the file: destroyed first, it writes what is waiting
    // and stops its thread before the file goes.
    SaveWriter writer_{save_file_};
};

}  // namespace orvanta
