#pragma once
// The two texts of the briefing's right column, built as pages so that tests
// read them without a tree: the route summary (route, passengers on board,
// distance, general condition of the flown plane) and the flight plan (codes,
// beacon frequencies and runways of both airports, fixed English texts).
// Translation keys are looked up in the current language when a page is built.
#include <string>

#include "game/panels/rules/text_page.h"
#include "game/text/rules/palette.h"

namespace orvanta {

struct Place;

struct RouteSummary {
    std::string route_name;
    int passengers = 0;
    double distancia = 0;  // km
    int condition = 0;     // general condition of the flown slot, percent
};
TextPage route_summary_page(const RouteSummary& s, const Palette& p);

// Either airport may be missing (a route naming an unknown code): its lines
// then carry no figures.
TextPage flight_plan_page(const Place* from, const Place* to, const Palette& p);

// The expected-results text: passengers, earnings, costs, staff costs and
// net earnings (ticket price and XP are handed over but not shown).
struct ExpectedSheet {
    double passengers = 0, ticket = 0, earnings = 0, cost = 0, net = 0, crewCost = 0, xpoints = 0;
};
TextPage expected_page(const ExpectedSheet& e, const Palette& p);

// The crew summary: co-pilot, steward and stewardess with their rounded
// overall attributes, and the crew cost.
struct CrewOverall {
    std::string copilot, steward, stewardess;
    double copilot_att = 0, steward_att = 0, stewardess_att = 0;
    double crewCost = 0;
};
TextPage crew_overall_page(const CrewOverall& c, const Palette& p);

// "%6.2f": the distance as the summary shows it.
std::string distance_text(double km);

}  // namespace orvanta
