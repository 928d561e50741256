// The paged manual's page order and the navigation help's text.
#include "game/gplay/hud/rules/manual_pages.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/text/rules/palette.h"

namespace mp = orvanta::manual;

TEST(ManualPages, PagesCycleAndTheLastChildIsNoPage) {
    struct Case {
        int children;
        std::vector<int> shown;  // set-up, then successive presses
    };
    const Case cases[] = {
        {4, {0, 1, 2, 0, 1, 2, 0}}, {2, {0, 0, 0}}, {1, {-1, -1}},  // only the button bar: nothing to page
    };
    for (const Case& c : cases) {
        mp::Pager p;
        std::vector<int> got;
        for (size_t i = 0; i < c.shown.size(); ++i) got.push_back(p.next(c.children));
        EXPECT_EQ(got, c.shown) << c.children << " children";
    }
}

TEST(ManualPages, NavigationHelpHasFiveHeadedSections) {
    const auto segs = mp::navigation_help();
    ASSERT_EQ(segs.size(), 10u);
    const char* headings[] = {"NAVIGATION", "ADF", "CO-PILOT", "LANDING", "FINISHING THE FLIGHT"};
    for (size_t i = 0; i < 5; ++i) {
        const mp::Segment& h = segs[2 * i];
        const mp::Segment& p = segs[2 * i + 1];
        EXPECT_EQ(h.text, std::string(headings[i]) + "\n\n");
        EXPECT_EQ(h.color, orvanta::hex_color("#750000"));
        EXPECT_EQ(p.color, orvanta::hex_color("#646464"));
        EXPECT_GT(p.text.size(), 20u);
        // Every paragraph but the last is followed by a blank line.
        const bool last = i == 4;
        EXPECT_EQ(p.text.size() >= 2 && p.text.substr(p.text.size() - 2) == "\n\n", !last) << headings[i];
    }
}
