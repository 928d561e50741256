/*
 * Keeps two constant tables, one of scenes to open and one of script swaps, and turns rows of the
 * second into substitutions in the class registry. A switch name is looked up, its live and old
 * class names go to orv::ClassDB, and after the run the same registry is asked how often each live
 * name was used. That registry is the state these steps share, so installing has to come before
 * the scenes open and the check for unused switches after. The printing functions walk the same
 * tables, so a new row appears in their output with no further code.
 */
#include "dev_launcher.h"

#include "orv/class_db.h"

namespace orvanta::dev {

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// views point at string literals; a row made from a temporary string would dangle.
const std::vector<DevScene>& dev_scenes() {
    static const std::vector<DevScene> table = {
        // Developer tools and scratch scenes.
        {"Scenes/Dev/MapViewer",
         "map viewer: Scena3 with a route and its airports, world x/z under the pointer"},
        {"Scenes/Dev/Notepad", "Taskrill, the to-do notepad (add T, list, remove N, ok N, still N, clear)"},
        {"Scenes/Dev/ScratchText",
         "scratch text and console tests: labels, calendar, per-flight values, input"},
        {"Scenes/Dev/ScratchMotion",
         "scratch motion and geometry tests: easing, turning, ribbon, wind, cameras"},
        {"Scenes/Dev/SettingsPanel", "the settings panel on its own"},
        {"Scenes/Dev/TextSample", "typing texts and fonts on a sample terminal"},
        // Superseded flight models, each flying the A319 on a flat developer field.
        {"Scenes/Dev/FlightLineage",
         "early flight-model line, last member (FSBKP2): take-off roll on a flat field"},
        {"Scenes/Dev/FlightMexido", "early flight-model line, FS_MEXIDO: raw stick, 300 km/h ground limit"},
        {"Scenes/Dev/FlightBkp",
         "early flight-model line, FSBKP: heavier parked plane, older ground attitude"},
        {"Scenes/Dev/FlightOriginal",
         "early flight-model line, FS_ORIGINAL: no body pitch, no attitude drag"},
        {"Scenes/Dev/FlightDecember", "December flight-model copy (FS_COPIA_DEZ2025) on the flat field"},
        {"Scenes/Dev/VariantFlightBase",
         "the live flight model on the flat field (with --old fs-*: a superseded one)"},
        {"Scenes/Dev/TestFlyer",
         "early test flyer (FS3): acel / desacel drive ahead, up/down/left/right turn"},
        // Superseded copies with scenes of their own.
        {"Scenes/Dev/OlderStart",
         "older start screen: boot text, save-data check (access word: the scene's setting), office or menu"},
        {"Scenes/Dev/OlderHangar",
         "older hangar: the airliners of the main menu's fleet list, one at a time"},
        {"Scenes/Dev/FlapExperiment",
         "flap animation experiment: an A319 whose left flap swings to -80 degrees"},
    };
    return table;
}

// find_old_switch hands out pointers into this vector, which hold because it is const and never
// grows. A row may list several pairs; one switch then swaps them all together.
const std::vector<OldSwitch>& old_switches() {
    static const std::vector<OldSwitch> table = {
        // The plane root's flight model. The early line finds the ground by the
        // collider name "StaticBody", which only the developer field uses.
        {"fs-lineage",
         {{"FS", "FSBKP2"}},
         "Scenes/Dev/VariantFlightBase",
         "the plane flies the early flight-model line's last member"},
        {"fs-mexido",
         {{"FS", "FS_MEXIDO"}},
         "Scenes/Dev/VariantFlightBase",
         "the plane flies the early line's FS_MEXIDO"},
        {"fs-bkp",
         {{"FS", "FSBKP"}},
         "Scenes/Dev/VariantFlightBase",
         "the plane flies the early line's FSBKP"},
        {"fs-original",
         {{"FS", "FS_ORIGINAL"}},
         "Scenes/Dev/VariantFlightBase",
         "the plane flies the early line's first member"},
        {"fs-december",
         {{"FS", "FS_COPIA_DEZ2025"}},
         "--flight Scena_SEA --direct",
         "the plane flies the December flight-model copy"},
        // Superseded copies of live scripts, swapped into the live scenes.
        {"copilot",
         {{"CoPilot", "CoPilotBKP"}},
         "--flight Scena_SEA --mode route --direct",
         "older co-pilot: straight at the next route point, 30-degree bank, pitch along the slope"},
        {"waypoint",
         {{"WP", "WP_BKP"}},
         "--flight Scena_SEA --mode route --direct",
         "older waypoint trigger: every entry of the player's plane announces its leg; no approach steps"},
        {"thumbstick",
         {{"VirtualJoystick", "virtual_joystickBKP"}},
         "--phone --flight Scena_SEA --direct",
         "older thumb stick on the flight HUD (phone): pitch by up/down everywhere, bank set within 80 "
         "degrees"},
        {"fonts",
         {{"adjustFonts", "adjustFontsBKP"}},
         "Scenes/Dev/TextSample",
         "older font scaler (phones only): every font in use times the smaller of W/1920 and H/1080"},
        {"hangar",
         {{"Scn_Hangar", "Scn_HangarBKP"}},
         "Scenes/GamesScenes/Hangar",
         "older hangar script on the live hangar scene"},
        {"start",
         {{"Scn_InicialSteam", "Scn_InicialBKP"}},
         "Scenes/GamesScenes/Start",
         "older start screen script on the live start scene (its access word setting)"},
    };
    return table;
}

// Compares whole names with case, so "Copilot" does not find "copilot". Null means unknown:
// install_old_switches makes that an error, warn_unused_old_switches skips the name.
const OldSwitch* find_old_switch(std::string_view name) {
    for (const OldSwitch& s : old_switches())
        if (s.name == name) return &s;
    return nullptr;
}

// Starts from an empty set and clears it again at the first failure. With {"copilot", "nope"} the
// CoPilot pair is set, then "nope" is not found and the pair is removed before false comes back.
// An empty list clears what was installed and succeeds.
bool install_old_switches(const std::vector<std::string>& names, std::string* error) {
    // Shared exit for both failures; `error` may be null when the caller wants just the result.
    auto fail = [&](std::string why) {
        orv::ClassDB::get().clear_script_substitutes();
        if (error) *error = std::move(why);
        return false;
    };
    orv::ClassDB& db = orv::ClassDB::get();
    db.clear_script_substitutes();
    for (const std::string& name : names) {
        const OldSwitch* s = find_old_switch(name);
        if (!s) return fail("unknown --old switch '" + name + "'");
        // A refused pair is reported by the class that is missing: the live name if that one is
        // not registered, otherwise the old name.
        for (const ScriptSubstitute& sub : s->substitutes)
            if (!db.set_script_substitute(std::string(sub.live), std::string(sub.old)))
                return fail("--old " + name + ": class '" +
                            std::string(db.exists(std::string(sub.live)) ? sub.old : sub.live) +
                            "' is not registered");
    }
    return true;
}

// Reads the registry's use counts, so it has to run after the scenes were opened. It counts pairs,
// not switches: a switch with two unused pairs adds 2.
int warn_unused_old_switches(const std::vector<std::string>& names) {
    int unused = 0;
    for (const std::string& name : names)
        if (const OldSwitch* s = find_old_switch(name))
            for (const ScriptSubstitute& sub : s->substitutes)
                if (orv::ClassDB::get().script_substitute_uses(std::string(sub.live)) == 0) {
                    // A string_view need not end in a zero byte, so it is printed by length; %.*s
                    // wants that length as an int.
                    std::fprintf(stderr, "WARNING: --old %s: no scene opened named the script %.*s\n",
                                 name.c_str(), static_cast<int>(sub.live.size()), sub.live.data());
                    ++unused;
                }
    return unused;
}

namespace {

// Joins a switch's pairs for both printers, which differ in the marks: the copilot row becomes
// "CoPilot -> CoPilotBKP" in the help and "CoPilot>CoPilotBKP" in the list. No pairs give an empty
// string.
std::string substitutes_text(const OldSwitch& s, const char* arrow, const char* sep) {
    std::string out;
    for (const ScriptSubstitute& sub : s.substitutes) {
        if (!out.empty()) out += sep;
        out += std::string(sub.live) + arrow + std::string(sub.old);
    }
    return out;
}

}  // namespace

void print_tables(std::FILE* out) {
    std::fprintf(out, "developer scenes (orvanta-dev [options] PATH):\n");
    // The width 28 is the length of the longest path, Scenes/Dev/VariantFlightBase. A longer one
    // would not be cut, but would push its description out of the column.
    for (const DevScene& d : dev_scenes())
        std::fprintf(out, "  %-28.*s %.*s\n", static_cast<int>(d.path.size()), d.path.data(),
                     static_cast<int>(d.description.size()), d.description.data());
    std::fprintf(
        out, "\n  --old NAME          open the scene with superseded copies of scripts; may be repeated:\n");
    if (old_switches().empty()) std::fprintf(out, "  (none yet)\n");
    for (const OldSwitch& s : old_switches()) {
        std::fprintf(out, "  %-18.*s %.*s\n", static_cast<int>(s.name.size()), s.name.data(),
                     static_cast<int>(s.description.size()), s.description.data());
        // The empty string padded to 18 indents this second line to where the description starts.
        std::fprintf(out, "  %-18s %s; e.g. with %.*s\n", "", substitutes_text(s, " -> ", ", ").c_str(),
                     static_cast<int>(s.opens.size()), s.opens.data());
    }
    std::fprintf(out, "  --list-dev          print both tables, one row a line, tab-separated\n");
}

// The first field tells the rows apart, since a scene row has three fields and an old row five.
// Nothing is escaped, so a tab or line break inside a table text would shift the fields.
void print_list(std::FILE* out) {
    for (const DevScene& d : dev_scenes())
        std::fprintf(out, "scene\t%.*s\t%.*s\n", static_cast<int>(d.path.size()), d.path.data(),
                     static_cast<int>(d.description.size()), d.description.data());
    for (const OldSwitch& s : old_switches())
        std::fprintf(out, "old\t%.*s\t%s\t%.*s\t%.*s\n", static_cast<int>(s.name.size()), s.name.data(),
                     substitutes_text(s, ">", ",").c_str(), static_cast<int>(s.opens.size()), s.opens.data(),
                     static_cast<int>(s.description.size()), s.description.data());
}

}  // namespace orvanta::dev
