/*
 * Passes the flight's figures or the crew summary, with the palette, to a page builder and fills
 * its own text box with the result.
 */
#include "game/panels/ExpectedResults.h"

#include "game/screens/rules/preflight_pages.h"

namespace orvanta {

ExpectedResults::ExpectedResults() { writer.setup.gate = TypeGate::Flag; }

void ExpectedResults::_call_menu(double passengers, double ticket, double earnings, double cost, double net,
                                 double crewCost, double xpoints) {
    fill_box(*this, expected_page({passengers, ticket, earnings, cost, net, crewCost, xpoints}, palette));
}

void ExpectedResults::_call_menu_overall(const std::string& copilot, double copilot_att,
                                         const std::string& steward, double steward_att,
                                         const std::string& stewardess, double stewardess_att,
                                         double crewCost) {
    // The arguments arrive as name and score pairs but are regrouped here as three names, then
    // three scores in the same order, then the cost. Two swapped scores would still compile.
    fill_box(*this, crew_overall_page(
                        {copilot, steward, stewardess, copilot_att, steward_att, stewardess_att, crewCost},
                        palette));
}

}  // namespace orvanta
