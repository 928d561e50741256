/*
 * Holds the flight selection's rows, read by ScreenLocalizer through texts(). The two headings,
 * FModeLbl and MapLbl, carry their marks in the table and not in the translation: a translation
 * "Map" is shown as "== Map ==". Keys such as K_GO and K_PLANE also serve other screens, so their
 * wording has to fit there too.
 */
#include "game/localize/localizeSelectPlane.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"FModeLbl", "flightMode/FModeLbl", "K_SLCTPL_FMODE", "== ", " =="},
    {"TextoMode1", "flightMode/TextoMode1", "K_SLCTPL_FREEFLIGHT_D"},
    {"TextoMode2", "flightMode/TextoMode2", "K_SLCTPL_ROUTES_D"},
    {"FreeFlight", "flightMode/FreeFlight", "K_SLCTPL_FREEFLIGHT"},
    {"Routes", "flightMode/Routes", "K_SLCTPL_ROUTES"},
    {"Firefight", "flightMode/Firefight", "K_SLCTPL_FIRE"},
    {"FollowFlight", "flightMode/FollowFlight", "K_SLCTPL_FLW"},
    {"NavFlight", "flightMode/NavFlight", "K_SLCTPL_NAV"},
    {"Cargo", "flightMode/Cargo", "K_CARGO"},
    {"Info", "flightMode/Info", "K_SLCTPL_INFO"},
    {"MapLbl", "flightMode/mapMenu/MapLbl", "K_MAP", "== ", " =="},
    {"planeName", "MainContainer/panelRight/Panel_Keys/planeName", "K_SELECT"},
    {"GO", "MainContainer/panelRight/Panel_Keys/GO", "K_GO"},
    {"col3", "MainContainer/PanelRoutes/C1/0/col3", "K_PLANE"},
    {"cond", "MainContainer/PanelRoutes/C1/0/condLBL", "K_COND"},
    {"prefix", "MainContainer/PanelRoutes/C1/0/prefixLBL", "K_PREFIX"},
    {"route", "MainContainer/PanelRoutes/C1/0/routeLBL", "K_ROUTE"},
    {"distance", "MainContainer/PanelRoutes/C1/0/distLBL", "K_DISTANCE"},
};
}  // namespace

// Refers to kTable in place, so the rows must keep static storage.
const std::span<const ScreenText> localizeSelectPlane::kTexts{kTable};

}  // namespace orvanta
