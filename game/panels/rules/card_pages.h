#pragma once
// The pages that the terminal texts and the information cards type: the main
// menu's terminal, the office's five pages, and the flight selection's plane
// sheet, route card and weather monitor; and the plane shop's spec sheet,
// which lists the same figures. Translation keys are looked up in the current
// language at the moment a page is built.
#include <functional>
#include <string>
#include <string_view>

#include "game/panels/rules/text_page.h"
#include "game/text/rules/palette.h"
#include "orv/value.h"

namespace orvanta {

inline constexpr const char* kTerminalBanner = "Orvanta Sys v1.0 Initialized...";

// The main menu's page: banner, the question, the five numbered choices that
// the menu also accepts as typed commands.
TextPage menu_terminal_page(const Palette& p);

// The office's pages by number: 0 main, 1 airlines, 2 character, 3 settings,
// 6 tips. Any other number gives the main page.
TextPage office_terminal_page(int page, const Palette& p);

// Looks up a key of the plane part of an aircraft record (null when missing).
using PlaneKeys = std::function<orv::Value(std::string_view key)>;

// The seven figure rows of a plane (caption, value, unit), shared by the
// flight selection's plane sheet and the plane shop's spec sheet.
struct PlaneRow {
    const char* caption_key;
    const char* field;
    const char* unit;  // "" for none
};
inline constexpr PlaneRow kPlaneRows[] = {
    {"K_BUYPL_WEIGHT", "WEIGHT", " Kg"},
    {"K_BUYPL_LENGHT", "LENGTH", " m"},
    {"K_BUYPL_CAPACITY", "PASSGRCAPACITY", " seats"},
    {"K_BUYPL_SPEED", "SMAXHI", " Km/h"},
    {"K_BUYPL_ENGINE", "POWERPLANT", ""},
    {"K_BUYPL_DURA", "DEGRADATION", " /100"},
    {"K_BUYPL_FUEL", "FUELCPCTY", " gal"},
};

// Flight selection: "Airplane :", the name, then the seven rows each after an
// empty line, closed by a line break.
TextPage plane_sheet_page(const PlaneKeys& plane, const Palette& p);
// Plane shop: three empty lines, then the seven rows with an empty line
// between them.
TextPage spec_sheet_page(const PlaneKeys& plane, const Palette& p);

// The route card in its own fixed colours.
struct RouteFigures {
    std::string name, map, distance, ticket;
};
TextPage route_card_page(const RouteFigures& r);

// The weather monitor: the calm text, and the warning text by the two flags.
TextPage weather_calm_page(const Palette& p);
TextPage weather_warning_page(bool windy, bool bad_weather, const Palette& p);

}  // namespace orvanta
