// The rankings board's rules without a scene: who competes, the order by XP
// with its ties (rivals in save order before the player), the one comparison
// a step, and the XP label and rank icon of a row.
#include "game/screens/rules/rankings_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace orvanta::rankings;

// A rival record of the save with this XP text and airline.
std::string rival(const std::string& xp, int airline = 2, int surname = 3) {
    return "1/2/3/0/4/" + std::to_string(surname) + "/" + xp + "/" + std::to_string(airline);
}

orv::Value rivals(const std::vector<std::string>& xps) {
    orv::Value list = orv::Value::array();
    for (size_t i = 0; i < xps.size(); ++i) list.push_back(rival(xps[i], static_cast<int>(i) + 2));
    return list;
}

// The board from the top as labels: "P" for the player, "R<n>" for the n-th rival of the save (from 0).
std::vector<std::string> board(const orv::Value& npcs, double player_xp) {
    const std::vector<Competitor> list = competitors(npcs, player_xp);
    std::vector<std::string> out;
    for (size_t i : ranking_order(list))
        out.push_back(list[i].player ? "P" : "R" + std::to_string(list[i].rival));
    return out;
}

struct OrderCase {
    const char* what;
    std::vector<std::string> rival_xp;
    double player_xp;
    std::vector<std::string> expected;
};

const OrderCase kOrders[] = {
    {"new career: the player last, rivals by XP",
     {"1", "2", "3", "4", "5", "6"},
     0,
     {"R5", "R4", "R3", "R2", "R1", "R0", "P"}},
    {"player ahead of everyone",
     {"1", "2", "3", "4", "5", "6"},
     700,
     {"P", "R5", "R4", "R3", "R2", "R1", "R0"}},
    {"player tied with a rival: the rival first, the player just below",
     {"10", "300", "40", "5", "6", "7"},
     300,
     {"R1", "P", "R2", "R0", "R5", "R4", "R3"}},
    {"two rivals tied: the earlier in the save first",
     {"50", "90", "50", "20", "90", "1"},
     60,
     {"R1", "R4", "P", "R0", "R2", "R3", "R5"}},
    {"everyone tied: save order, then the player",
     {"8", "8", "8", "8", "8", "8"},
     8,
     {"R0", "R1", "R2", "R3", "R4", "R5", "P"}},
    {"an unreadable or negative XP counts as 0",
     {"abc", "-40", "3", "", "2", "1"},
     0,
     {"R2", "R4", "R5", "R0", "R1", "R3", "P"}},
    {"fractions of an edited save sort as reals",
     {"2.5", "2.25", "3", "1", "1", "1"},
     2.5,
     {"R2", "R0", "P", "R1", "R3", "R4", "R5"}},
};

}  // namespace

TEST(RankingsRules, OrderByXpWithTiesInListOrder) {
    for (const OrderCase& c : kOrders) {
        const std::vector<std::string> got = board(rivals(c.rival_xp), c.player_xp);
        EXPECT_EQ(got, c.expected) << c.what;
        // Everyone appears exactly once.
        std::vector<std::string> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << c.what;
        EXPECT_EQ(got.size(), c.rival_xp.size() + 1) << c.what;
    }
}

TEST(RankingsRules, CompetitorsAreTheTextRivalsInSaveOrderThenThePlayer) {
    orv::Value npcs = orv::Value::array();
    npcs.push_back(rival("40"));
    npcs.push_back(12);  // no record: left out
    npcs.push_back(rival("7"));
    const std::vector<Competitor> list = competitors(npcs, 55);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0].player);
    EXPECT_EQ(list[0].rival, 0u);
    EXPECT_EQ(list[0].xp, 40);
    EXPECT_EQ(list[1].rival, 2u);
    EXPECT_EQ(list[1].xp, 7);
    EXPECT_TRUE(list[2].player);
    EXPECT_EQ(list[2].xp, 55);
    // No list at all: the player alone.
    EXPECT_EQ(competitors(orv::Value(), 3).size(), 1u);
    // A player XP that is no finite number counts as 0.
    EXPECT_EQ(competitors(orv::Value(), std::numeric_limits<double>::quiet_NaN()).back().xp, 0);
}

TEST(RankingsRules, TheSortTakesOneComparisonAStepAndEnds) {
    // Player 0 and rivals 1..6: each position walks from the top past the
    // competitors already placed, so the steps are counted exactly.
    RankingSort sort(competitors(rivals({"1", "2", "3", "4", "5", "6"}), 0));
    int steps = 0;
    while (!sort.done()) {
        sort.step();
        ++steps;
        ASSERT_LT(steps, 1000);
    }
    // Position 1 (XP 6) compares rivals 0..5: 6 steps; position 2 compares 0..4: 5; ...
    // position 7 (the player, XP 0) compares only the player: 1.
    EXPECT_EQ(steps, 6 + 5 + 4 + 3 + 2 + 1 + 1);
    EXPECT_EQ(sort.xps(), (std::vector<double>{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(sort.step());  // done stays done
    EXPECT_EQ(sort.order().size(), 7u);
}

TEST(RankingsRules, XpLabelIsPlainDigits) {
    EXPECT_EQ(xp_text(0), "0");
    EXPECT_EQ(xp_text(26000), "26000");
    EXPECT_EQ(xp_text(1234567), "1234567");
    EXPECT_EQ(xp_text(160.5), "160.5");
    EXPECT_EQ(xp_text(-5), "0");
}

TEST(RankingsRules, RankIconsByXpWithSeniorOnRnk5AndMasterOnRnk4) {
    const std::pair<double, const char*> kIcons[] = {
        {0, "Assets/UI/Icons/empty.png"},     {0.5, "Assets/UI/Icons/empty.png"},  // taken as a whole number
        {1, "Assets/UI/Icons2/Rnk0.png"},     {599, "Assets/UI/Icons2/Rnk0.png"},
        {599.9, "Assets/UI/Icons2/Rnk0.png"}, {600, "Assets/UI/Icons2/Rnk1.png"},
        {1999, "Assets/UI/Icons2/Rnk1.png"},  {2000, "Assets/UI/Icons2/Rnk2.png"},
        {5000, "Assets/UI/Icons2/Rnk3.png"},  {11999, "Assets/UI/Icons2/Rnk3.png"},
        {12000, "Assets/UI/Icons2/Rnk5.png"}, {25999, "Assets/UI/Icons2/Rnk5.png"},
        {26000, "Assets/UI/Icons2/Rnk4.png"}, {1e30, "Assets/UI/Icons2/Rnk4.png"},
    };
    for (const auto& [xp, icon] : kIcons) EXPECT_EQ(rank_icon_for_xp(xp), icon) << xp;
}
