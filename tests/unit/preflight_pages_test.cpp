// The briefing's texts as pages: the route summary, the flight plan, the
// expected results and the crew summary, each read back as its plain text.
// Without a translation table loaded, keys stand for their texts.
#include <gtest/gtest.h>

#include "game/data/airports.h"
#include "game/screens/preflight_pages.h"

namespace {

using namespace orvanta;

Place place(const char* code, double adf, const char* runway) {
    Place p;
    p.CODE = code;
    p.ADF = adf;
    p.RUNWAY = runway;
    return p;
}

TEST(PreflightPages, RouteSummaryShowsRoutePassengersDistanceAndCondition) {
    const Palette pal;
    const struct {
        double km;
        const char* shown;
    } distances[] = {{446.1843, "446.18"}, {7.0, "  7.00"}, {1234.567, "1234.57"}};
    for (const auto& d : distances) {
        const TextPage page = route_summary_page({"SEA to PTL", 38, d.km, 92}, pal);
        EXPECT_EQ(page.plain(), std::string("K_ROUTE :\nSEA to PTL\n\nK_ONBOARD\n38 K_PSSGRS\n\nK_DISTANCE :\n") +
                                    d.shown + " Km\n\nK_HGR_GENERAL\n92 %");
    }
}

TEST(PreflightPages, FlightPlanListsBothAirportsAndCopesWithAMissingOne) {
    const Palette pal;
    const Place sea = place("SEA", 167.55, "16-34"), ptl = place("PTL", 322.75, "28-10");
    EXPECT_EQ(flight_plan_page(&sea, &ptl, pal).plain(),
              "FLIGHT :\n\nFrom:-->SEA\n\nADF: 167.55\nRunway: 16-34\n\nTo:-->PTL\n\nADF: 322.75\nRunway: 28-10\n\n");
    EXPECT_EQ(flight_plan_page(&sea, nullptr, pal).plain(),
              "FLIGHT :\n\nFrom:-->SEA\n\nADF: 167.55\nRunway: 16-34\n\nTo:-->\n\nADF: \nRunway: \n\n");
}

TEST(PreflightPages, ExpectedResultsGroupDigitsAndLeaveOutTicketAndXP) {
    const Palette pal;
    const TextPage page = expected_page({38, 800, 42560, 18926, 16434, 7200, 313}, pal);
    EXPECT_EQ(page.plain(),
              "EXPECTED for the FLIGHT\n\nPassagers: 38 Ppl \nEarnings: 42,560 $ \nCosts: 18,926 $ \n"
              "Staff Costs: 7,200 $ \nNet Earnings: 16,434 $ \n");
    // A loss keeps its sign in the grouping.
    EXPECT_NE(expected_page({2, 2000, 5600, 3000, -4500, 7100, 1}, pal).plain().find("Net Earnings: -4,500 $ "),
              std::string::npos);
}

TEST(PreflightPages, CrewSummaryRoundsTheAttributes) {
    const Palette pal;
    const TextPage page = crew_overall_page({"Ann Lee", "Bob Cole", "...", 66.5, 12.49, 0, 2412.6}, pal);
    EXPECT_EQ(page.plain(),
              "CREW ATTRIBUTES\n\nCoPilot: Ann Lee\nOverall Att: 67\n\nSteward: Bob Cole\nOverall Att: 12\n\n"
              "Stewardess: ...\nOverall Att: 0\n\nCrew Cost: $ 2413");
}

}  // namespace
