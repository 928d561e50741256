/*
 * Keeps the career document in memory, loads and saves it, and answers the game's questions about
 * it and about the aircraft, route and place records. Changes go into `data` first; save_game()
 * then stamps it, turns it into text and submits that to the writer, and code that touches the
 * save file directly waits for the writer beforehand. start_up() fills the aircraft records and
 * sets the save path, both of which load_game() uses. Each frame, _process() follows the connected
 * pads once the start screens are past.
 */
#include "game/data/game_manager.h"

#include <algorithm>

#include "game/data/aircraft_records.h"
#include "game/data/exact_cast.h"
#include "game/data/fleet.h"
#include "game/data/json_text.h"
#include "game/data/save_data.h"
#include "game/data/scene_paths.h"
#include "game/managers/route_generator.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/material.h"
#include "orv/scene_tree.h"
#include "orv/ui/gui.h"
#include "orv/ui/theme.h"

namespace orvanta {

namespace {
constexpr const char* kCircuitsFolder = scenes::kCircuitsFolder;
}  // namespace

GameManager::GameManager() : utc_clock([] { return orv::os().utc_now(); }) { set_name("GameManager"); }

const orv::Value& GameManager::default_data() const { return default_save_data(); }

// --- save -------------------------------------------------------------------------

void GameManager::set_save_path(const std::string& path) {
    // Text already submitted has to be finished with the old path before the path changes.
    writer_.wait();
    save_file_.set_path(path);
}

// Waiting first lets the caller see the file as the last submitted save left it. A save_game()
// made while the reference is still held can put the writer to work again.
SaveFile& GameManager::save_file() {
    writer_.wait();
    return save_file_;
}

void GameManager::load_game() {
    writer_.wait();
    SaveFile::LoadResult r = save_file_.load();
    if (r.status == SaveFile::LoadStatus::Loaded || r.status == SaveFile::LoadStatus::FromBackup) {
        data = std::move(r.data);
        // The check compares the save with the aircraft and maps known now, so
        // load_aircraft_records() has to run before this; otherwise the set of aircraft IDs is
        // empty.
        SaveCheckContext ctx;
        for (const auto& rec : dataGD_objects) ctx.aircraft_ids.insert(rec["plane"]["ID"].get<int64_t>());
        for (const auto& m : _dataMaps.maps()) ctx.map_ids.insert(m.ID);
        // Repairs hold for this run only; the file keeps what the player wrote
        // until the next save.
        for (const std::string& line : validate_save(data, ctx)) orv::log_warn(path() + ": " + line);
    } else {
        if (r.status == SaveFile::LoadStatus::NothingUsable)
            orv::log_warn("no usable save or backup; starting a new career");
        reset_data();
        save_game();
        // The new career's file time is read just below.
        writer_.wait();
    }
    // Read last, so that it is the time of the file just loaded or just created; 0 stands for no
    // time available.
    json_diaehora = save_file_.modified_time().value_or(0);
}

// An empty "player" object is enough to count as a career; its figures are not looked at.
bool GameManager::has_career() const {
    if (!data.is_object()) return false;
    auto p = data.find("player");
    return p != data.end() && p->is_object();
}

bool GameManager::save_game() {
    if (!has_career()) {
        // Writing an empty dictionary would replace the career on disk with nothing.
        orv::log_error("save_game: there is no career in memory to save");
        return false;
    }
    // The order matters: check_value() has to see the new stamp, and the text has to contain both.
    // A change to `data` between the check and the text would leave "vnumber" computed from other
    // contents.
    data["saved_on_Date"] = save_stamp(utc_clock());
    data["vnumber"] = check_value(data);
    // The text is complete before it is handed over, so later edits to `data` do not reach this
    // save. The true below means submitted; flush_saves() passes on the writer's own result.
    writer_.submit(to_json_line(data));
    return true;
}

bool GameManager::flush_saves() { return writer_.flush(); }

void GameManager::reset_data() { data = default_save_data(); }

// Afterwards memory holds a new default career but the file is gone; nothing is written until the
// next save_game().
void GameManager::delete_data() {
    // A save still waiting would bring the removed career back.
    writer_.wait();
    save_file_.remove();
    reset_data();
}

// --- per-flight values ---------------------------------------------------------------

void GameManager::default_() {
    reset_per_flight();
    restore_house_materials();
    if (orv::SceneTree* t = tree()) t->set_time_scale(1.0);
    // A brake still pressed when one flight ends would otherwise be carried into the next.
    if (orv::Input* in = input(); in && in->has_action("brake") && in->is_action_pressed("brake"))
        in->action_release("brake");
}

void GameManager::restore_house_materials() {
    // The three house materials are shared resources: the instance a night
    // flight changed is the cached one, so putting the day look on what the
    // cache gives back undoes the night look wherever it is still in use (and
    // a material loaded afresh already has its day look from its file).
    for (const HouseMaterialLook& look : kHouseDayLooks) {
        // The cast gives null for a material of another type as well as for a failed load, and
        // either one is passed over while the remaining looks are still applied.
        auto mat = std::dynamic_pointer_cast<orv::StandardMaterial3D>(orv::Material3D::load(look.material));
        if (!mat) continue;  // logged by the loader
        mat->set_albedo_texture_path(look.texture);
        mat->set_emission_texture_path(look.texture);
        mat->emission_enabled = true;
        mat->emission_energy = look.emission_energy;
    }
}

// --- career helpers -------------------------------------------------------------------

int64_t GameManager::xp_points() const {
    if (!data.is_object()) return 0;
    auto p = data.find("player");
    if (p == data.end() || !p->is_object()) return 0;
    auto xp = p->find("xpPoints");
    return (xp != p->end() && xp->is_number()) ? xp->get<int64_t>() : 0;
}

void GameManager::advance_the_day() {
    if (!has_career()) return;
    // One arm of the conditional is a temporary, so the result is a copy that the const reference
    // keeps alive; the assignment to "gameDate" below does not alter it.
    const orv::Value& stored =
        data.is_object() && data.contains("gameDate") ? data["gameDate"] : orv::Value();
    // A missing or unreadable date counts as GameDate{}, the same fallback get_the_day() uses, so
    // the date shown and the date advanced agree.
    const GameDate today = date_from_value(stored).value_or(GameDate{});
    data["gameDate"] = date_to_value(next_day(today));
    save_game();
}

std::string GameManager::get_the_day() const {
    const orv::Value& stored =
        data.is_object() && data.contains("gameDate") ? data["gameDate"] : orv::Value();
    return date_text(date_from_value(stored).value_or(GameDate{}));
}

// addXP() leaves playerRank alone, so the rank follows new points only when this runs again.
void GameManager::checkRank() { playerRank = rank_name(static_cast<double>(xp_points())); }

void GameManager::addXP(int64_t amount, bool save) {
    if (!has_career()) return;
    // xp_points() reads a missing or non-number figure as 0, so the sum starts from there. With
    // `save` false the new points stay in memory until some later save.
    data["player"]["xpPoints"] = xp_after(xp_points(), amount);
    if (save) save_game();
}

std::array<int, 9> GameManager::calc_CrewData(int slot) const {
    const FleetView fleet(data);
    // The stewardess goes before the steward here, the reverse of kSlotLists. All four arguments
    // are text, so swapping two would still compile.
    return crew_data(fleet.crew_record(slot, CrewPost::Pilot), fleet.crew_record(slot, CrewPost::Copilot),
                     fleet.crew_record(slot, CrewPost::Stewardess),
                     fleet.crew_record(slot, CrewPost::Steward));
}

double GameManager::get_routeDistance(int position) const {
    const Route* r = _dataRoutes.at(position);
    return r ? route_distance(*r) : 0.0;
}

// --- lookups ---------------------------------------------------------------------------------

orv::Value GameManager::get_airliner_key(int64_t id, std::string_view key) const {
    return airliner_key(dataGD_objects, id, key);
}

orv::Value GameManager::get_engine_key(int64_t id, std::string_view key) const {
    return engine_key(dataGD_objects, id, key);
}

// Goes from the position to the route and from its START code to the place; a position without a
// route gives nullptr.
const Place* GameManager::get_from(int position) const {
    const Route* r = _dataRoutes.at(position);
    return r ? _dataPlaces.find(r->START) : nullptr;
}

const Place* GameManager::get_to(int position) const {
    const Route* r = _dataRoutes.at(position);
    return r ? _dataPlaces.find(r->END) : nullptr;
}

std::optional<std::string> GameManager::get_adf(std::string_view code) const {
    const Place* p = _dataPlaces.find(code);
    if (!p) return std::nullopt;
    return p->adf_text();
}

std::optional<std::string> GameManager::get_course(std::string_view code) const {
    const Place* p = _dataPlaces.find(code);
    if (!p) return std::nullopt;
    return p->RWYCOURSE;
}

// Without a "maps_owned" entry the generator gets an empty list. It draws from `rng`, which
// start_up() seeds.
void GameManager::run_route_generator() {
    const orv::Value owned =
        data.is_object() && data.contains("maps_owned") ? data["maps_owned"] : orv::Value::array();
    run_route_generation(rng, owned, _dataMaps, _dataPlaces, gmData_routes, _dataRoutes);
}

// --- start-up -----------------------------------------------------------------------------------

void GameManager::load_aircraft_records() {
    AircraftScan scan = scan_aircraft_records(content_roots_reader());
    dataGD_objects = std::move(scan.records);
    filePaths = std::move(scan.paths);
}

void GameManager::count_circuits() {
    if (!orv::content().dir_exists(kCircuitsFolder)) {
        orv::log_warn("An error occurred when trying to access the path.");
        qtty_of_circuits = 0;
        return;
    }
    const auto all = orv::content().list_dir(kCircuitsFolder);
    const auto dirs = orv::content().list_dir(kCircuitsFolder, /*dirs_only=*/true);
    // Files are what is left after the folders: 12 entries with 2 folders make 10. The min() keeps
    // the unsigned subtraction from wrapping should the second listing be the longer one.
    qtty_of_circuits = static_cast<int>(all.size() - std::min(all.size(), dirs.size()));
}

void GameManager::start_up() {
    load_aircraft_records();
    count_circuits();
    // A focused button's ring takes the screens' highlight colour.
    orv::value_to_color(orv::Value(textVibe), orv::Theme::get().focus_outline);
    // The "Music" bus starts silent; the main menu sets the saved level. The
    // audio layer applies this when it creates its buses.
    const std::string os_name = orv::os().os_name();
    mobile = os_name == "Android" || os_name == "iOS";
    droid = os_name == "Android";
    // Seeding comes before the shuffle, which takes its order from this generator.
    rng.randomize();
    // 101 entries hold 0 to 100 inclusive, each once, so reading along the shuffled array gives no
    // repeats.
    array100.resize(101);
    for (int i = 0; i <= 100; ++i) array100[static_cast<size_t>(i)] = i;
    rng.shuffle(array100);
    // A path set before start-up is kept; the user folder is only the default.
    if (save_file_.path().empty()) set_save_path(orv::os().user_path(kSaveFileName));
}

void GameManager::_ready() { start_up(); }

void GameManager::_process(double /*delta*/) {
    const orv::Input* in = input();
    if (!in || !tree()) return;
    // The start screens keep the list their own way (the phone's does not
    // poll it at all); once past them, the list follows the pads.
    if (const orv::Node* screen = tree()->current_scene(); screen && screen->is_class("StartScreen")) return;
    std::vector<int> now;
    for (const orv::PadInfo& pad : in->connected_pads()) now.push_back(pad.device);
    if (now == seen_pads_) return;
    // Has to run before seen_pads_ is replaced. Going from {0} to {0, 1} counts as plugged in;
    // going from {0, 1} to {1} updates both lists but leaves the focus where it is.
    const bool plugged = std::any_of(now.begin(), now.end(), [this](int d) {
        return std::find(seen_pads_.begin(), seen_pads_.end(), d) == seen_pads_.end();
    });
    seen_pads_ = now;
    controllers = now;
    if (!plugged) return;
    if (orv::Gui* gui = orv::Gui::of(tree())) gui->focus_default();
}

namespace detail {

// `tree` must not be null, as it is used at once. A search that finds nothing is kept as well,
// with an empty handle and a null pointer, so no earlier manager stays behind.
GameManager* find_game_manager(const orv::SceneTree* tree) {
    GameManager* gm = exact_or_dynamic_cast<GameManager, GameManager>(tree->global("GameManager"));
    KeptGameManager& kept = kept_game_manager;
    kept.found.renew(tree);
    kept.node = gm ? gm->handle() : orv::Handle<orv::Node>();
    kept.gm = gm;
    return gm;
}

}  // namespace detail

}  // namespace orvanta
