/*
 * Builds the briefing's texts by appending coloured runs and line breaks to a page that is
 * returned by value. Nothing is kept between calls, so changed figures need a freshly built page.
 * On the route and flight plan pages the colour marks the role: captions take textItem, values
 * textInfo and units textDtl.
 */
#include "game/screens/rules/preflight_pages.h"

#include <cstdio>

#include "game/data/airports.h"
#include "game/data/career.h"
#include "game/data/crew_records.h"
#include "orv/translation.h"

namespace orvanta {

// Pads to at least six characters with two decimals: 5.5 gains two leading spaces before "5.50",
// while 1234.5 gives "1234.50" unpadded. snprintf cuts a text that would overrun the buffer.
std::string distance_text(double km) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%6.2f", km);
    return buf;
}

TextPage route_summary_page(const RouteSummary& s, const Palette& p) {
    TextPage page;
    page.add(p.textItem, orv::tr("K_ROUTE") + " :").breaks();
    page.add(p.textInfo, s.route_name).breaks(2);
    page.add(p.textItem, orv::tr("K_ONBOARD")).breaks();
    page.add(p.textInfo, std::to_string(s.passengers)).add(p.textDtl, " " + orv::tr("K_PSSGRS")).breaks(2);
    page.add(p.textItem, orv::tr("K_DISTANCE") + " :").breaks();
    page.add(p.textInfo, distance_text(s.distancia)).add(p.textDtl, " Km").breaks(2);
    page.add(p.textItem, orv::tr("K_HGR_GENERAL")).breaks();
    page.add(p.textInfo, std::to_string(s.condition)).add(p.textDtl, " %");
    return page;
}

namespace {

// A null place still gets its captions and breaks, only with empty values, so the block keeps its
// layout for an unknown airport.
void airport_lines(TextPage& page, const char* heading, const Place* place, const Palette& p) {
    page.add(p.textItem, heading).add(p.textInfo, place ? place->CODE : "").breaks(2);
    page.add(p.textItem, "ADF: ").add(p.textInfo, place ? place->adf_text() : "").breaks();
    page.add(p.textItem, "Runway: ").add(p.textInfo, place ? place->RUNWAY : "").breaks(2);
}

}  // namespace

TextPage flight_plan_page(const Place* from, const Place* to, const Palette& p) {
    TextPage page;
    page.add(p.textVibe, "FLIGHT :").breaks(2);
    airport_lines(page, "From:-->", from, p);
    airport_lines(page, "To:-->", to, p);
    return page;
}

namespace {

std::string whole(double v) { return std::to_string(round_half_away(v)); }

}  // namespace

TextPage expected_page(const ExpectedSheet& e, const Palette& p) {
    TextPage page;
    page.add(p.textVibe, "EXPECTED for the FLIGHT").breaks(2);
    page.add(p.textItem, "Passagers: ").add(p.textInfo, whole(e.passengers)).add(p.textDtl, " Ppl ").breaks();
    // The money rows share one layout. Passengers stay outside the table because they go through
    // whole() and carry another unit.
    const struct {
        const char* caption;
        double value;
    } rows[] = {{"Earnings: ", e.earnings},
                {"Costs: ", e.cost},
                {"Staff Costs: ", e.crewCost},
                {"Net Earnings: ", e.net}};
    // Rounding comes before the cast to a whole number; a bare cast would drop the fraction and
    // turn 99.7 into 99.
    for (const auto& r : rows)
        page.add(p.textItem, r.caption)
            .add(p.textInfo, format_number(static_cast<int64_t>(round_half_away(r.value))))
            .add(p.textDtl, " $ ")
            .breaks();
    return page;
}

TextPage crew_overall_page(const CrewOverall& c, const Palette& p) {
    // The title, two blank lines, then per post its name and its overall
    // attribute (the caption in the title colour, the figure as a warning
    // detail), and last the crew cost, whole and ungrouped.
    TextPage page;
    page.add(p.textVibe, "CREW ATTRIBUTES").breaks(3);
    // The name is a reference into c, which outlives this local table, so no string is copied.
    const struct {
        const char* post;
        const std::string& name;
        double att;
    } rows[] = {{"CoPilot: ", c.copilot, c.copilot_att},
                {"Steward: ", c.steward, c.steward_att},
                {"Stewardess: ", c.stewardess, c.stewardess_att}};
    for (const auto& r : rows) {
        page.add(p.textItem, r.post).add(p.textInfo, r.name).breaks();
        page.add(p.textVibe, "Overall Att: ").add(p.textDtl, whole(r.att)).breaks(2);
    }
    page.add(p.textVibe, "Crew Cost: ").add(p.textDtl, "$ " + whole(c.crewCost));
    return page;
}

}  // namespace orvanta
