// The fleet plane card's figures: the crew table's cells and cost, the
// condition label, and the keep-one rule of the sale listing.
#include "game/panels/rules/fleet_card_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/career.h"
#include "game/data/fleet.h"

namespace {

using orv::Value;
using orvanta::CrewTable;

// A crew record whose three attributes are all `score`, with surname `surname`.
std::string member(int score, int surname, const char* gender = "") {
    const std::string a = std::to_string(score);
    return "1/1/1/0/0/" + std::to_string(surname) + "/" + a + "/" + a + "/" + a + "/" + gender;
}

TEST(FleetCardRules, CrewTableShowsSurnamesScoresAndTheCrewCost) {
    const CrewTable t =
        orvanta::crew_table(member(57, 2, "male"), member(40, 5), member(63, 0), member(71, 12));
    const std::vector<std::pair<int, int>> expected = {{2, 57}, {5, 40}, {0, 63}, {12, 71}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.rows[i].name, orvanta::kSobrenome[static_cast<size_t>(expected[i].first)]) << i;
        EXPECT_EQ(t.rows[i].name.front(), ' ') << "the surname keeps its leading blank";
        EXPECT_EQ(t.rows[i].score, std::to_string(expected[i].second)) << i;
    }
    EXPECT_EQ(t.cost, "$ 5,775");  // 231 x 25
}

TEST(FleetCardRules, EmptyRecordsAndZeroScoresShowDots) {
    struct Case {
        std::string pilot, copilot;
        const char* pilot_name;  // "" when the surname shows
        const char* pilot_score;
        const char* cost;
    };
    const Case cases[] = {
        {"", "", "...", "...", "..."},                     // no crew at all: no cost either
        {"", member(40, 1), "...", "...", "$ 1,000"},      // one member's cost alone
        {"1/1/1/0/0/3/0/0/0/male", "", "", "...", "..."},  // a record with score 0
    };
    for (const Case& c : cases) {
        const CrewTable t = orvanta::crew_table(c.pilot, c.copilot, "", "");
        if (*c.pilot_name)
            EXPECT_EQ(t.rows[0].name, c.pilot_name) << c.pilot;
        else
            EXPECT_EQ(t.rows[0].name, orvanta::kSobrenome[3]);
        EXPECT_EQ(t.rows[0].score, c.pilot_score) << c.pilot;
        EXPECT_EQ(t.rows[2].name, "...");
        EXPECT_EQ(t.cost, c.cost) << c.pilot << " / " << c.copilot;
    }
}

TEST(FleetCardRules, ConditionLabelIsTheRoundedMeanWithAPercentSign) {
    struct Case {
        const char* conditions;  // engine, avionics, hydraulics of slot 0
        const char* label;
    };
    const Case cases[] = {
        {"[91.2, 90.4, 88.9]", "90%"},  {"[100, 100, 100]", "100%"},
        {"[99.5, 99.5, 99.5]", "100%"},                                 // halves away from zero
        {"[30, 30, 29]", "30%"},        {R"([90, "x", null])", "30%"},  // what is no number counts as 0
    };
    for (const Case& c : cases) {
        const Value cond = Value::parse(c.conditions);
        Value data = Value::object();
        data["planes_owned"] = Value::parse("[3]");
        data["planes_condition"] = Value::array({cond[0]});
        data["planes_conditionAV"] = Value::array({cond[1]});
        data["planes_conditionHD"] = Value::array({cond[2]});
        const orvanta::FleetView fleet(data);
        EXPECT_EQ(orvanta::condition_label(orvanta::mean_condition(fleet, 0)), c.label) << c.conditions;
    }
}

TEST(FleetCardRules, AtLeastOneAirlinerStaysUnlisted) {
    struct Case {
        size_t airliners, listed;
        bool may;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true},  {2, 1, false},
                          {3, 1, true},  {3, 2, false}, {13, 11, true}};
    for (const Case& c : cases)
        EXPECT_EQ(orvanta::may_list_another(c.airliners, c.listed), c.may) << c.airliners << " " << c.listed;
}

TEST(FleetCardRules, OnlyListedAirlinersCountAgainstTheRule) {
    Value data = Value::object();
    data["planes_owned"] = Value::parse("[3, 12, 4, 5]");  // slot 1 is a private plane
    data["for_sale"] = Value::parse("[1, 2, 2, 9, -1]");
    const orvanta::FleetView fleet(data);
    EXPECT_EQ(orvanta::listed_airliners(fleet, {0, 2, 3}), 1u);  // slot 2 once; 1 no airliner; 9, -1 no slots
    EXPECT_EQ(orvanta::prefix_text(Value("OV-123")), "OV-123");
    EXPECT_EQ(orvanta::prefix_text(Value(77)), "77");
    EXPECT_EQ(orvanta::prefix_text(Value()), "");
}

}  // namespace
