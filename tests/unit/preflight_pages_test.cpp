// The briefing's texts as pages: the route summary, the flight plan, the
// expected results and the crew summary, each read back as its plain text.
// Without a translation table loaded, keys stand for their texts.
#include "game/screens/rules/preflight_pages.h"

#include <gtest/gtest.h>

#include "game/data/airports.h"
#include "game/text/rules/palette.h"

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
        EXPECT_EQ(page.plain(),
                  std::string("K_ROUTE :\nSEA to PTL\n\nK_ONBOARD\n38 K_PSSGRS\n\nK_DISTANCE :\n") + d.shown +
                      " Km\n\nK_HGR_GENERAL\n92 %");
    }
}

TEST(PreflightPages, FlightPlanListsBothAirportsAndCopesWithAMissingOne) {
    const Palette pal;
    const Place sea = place("SEA", 167.55, "16-34"), ptl = place("PTL", 322.75, "28-10");
    EXPECT_EQ(flight_plan_page(&sea, &ptl, pal).plain(),
              "FLIGHT :\n\nFrom:-->SEA\n\nADF: 167.55\nRunway: 16-34\n\nTo:-->PTL\n\nADF: 322.75\nRunway: "
              "28-10\n\n");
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
    EXPECT_NE(
        expected_page({2, 2000, 5600, 3000, -4500, 7100, 1}, pal).plain().find("Net Earnings: -4,500 $ "),
        std::string::npos);
}

TEST(PreflightPages, CrewSummaryLaysOutThePostsWithRoundedAttributesAndTheCost) {
    Palette pal;
    pal.textInfo = hex_color("#ebdbb2");
    pal.textItem = hex_color("#8ec07c");
    pal.textDtl = hex_color("#ff4e00");
    pal.textVibe = hex_color("#d39439");
    const TextPage page = crew_overall_page({"Ann Lee", "Bob Cole", "...", 50.67, 50.33, 0, 2412.5}, pal);
    // Title, two blank lines, three posts of two lines and a blank, then the cost.
    EXPECT_EQ(
        page.plain(),
        "CREW ATTRIBUTES\n\n\nCoPilot: Ann Lee\nOverall Att: 51\n\nSteward: Bob Cole\nOverall Att: 50\n\n"
        "Stewardess: ...\nOverall Att: 0\n\nCrew Cost: $ 2413");
    // Every piece in its colour: captions of the posts as items, names as
    // values, the attribute captions as titles and their figures as details.
    struct Piece {
        const char* text;
        glm::vec4 color;
    };
    const Piece pieces[] = {
        {"CREW ATTRIBUTES", pal.textVibe}, {"CoPilot: ", pal.textItem}, {"Ann Lee", pal.textInfo},
        {"Steward: ", pal.textItem},       {"Bob Cole", pal.textInfo},  {"Stewardess: ", pal.textItem},
        {"Overall Att: ", pal.textVibe},   {"51", pal.textDtl},         {"50", pal.textDtl},
        {"Crew Cost: ", pal.textVibe},     {"$ 2413", pal.textDtl},
    };
    for (const Piece& piece : pieces) {
        bool found = false;
        for (const PageSegment& seg : page.segments()) {
            const std::string bare = seg.text.substr(0, seg.text.find_last_not_of('\n') + 1);
            if (bare != piece.text) continue;
            found = true;
            EXPECT_EQ(seg.color, piece.color) << piece.text;
        }
        EXPECT_TRUE(found) << piece.text;
    }
    // A half rounds away from zero; the cost is never grouped.
    EXPECT_NE(crew_overall_page({"a", "b", "c", 49.5, 0, 0, 123456}, pal).plain().find("Att: 50\n"),
              std::string::npos);
    EXPECT_NE(crew_overall_page({"a", "b", "c", 0, 0, 0, 123456}, pal).plain().find("$ 123456"),
              std::string::npos);
}

}  // namespace
