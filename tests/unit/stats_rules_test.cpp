// The statistics page's rules without a scene: the figures read from the
// save, the data and planes columns, and which fleet slot a fleet row opens.
#include "game/screens/rules/stats_rules.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using namespace orvanta::stats;

const DataLabels kLabels{"Airline", "Cash: ", "Route flights: ", "Passengers carried: ", "Fire flights: "};

std::string untagged(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\[/?color[^\]]*\])"), "");
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

}  // namespace

TEST(StatsRules, DataColumnShowsTheCareerFiguresOneItemALine) {
    const orv::Value save = orv::Value::parse(R"({
        "company_ID": 3, "passagers_transported": 1234,
        "player": {"cash": 418000.5, "xpPoints": 612, "hours": 7, "fireflights": 2}})");
    const DataFigures f = figures_of(save, "NORDIC");
    EXPECT_EQ(data_lines(kLabels, f),
              (std::vector<std::string>{"Airline:", "NORDIC", "", "Cash: ", "$ 418,001", "", "XP: 612", "",
                                        "Route flights: 7", "", "Passengers carried: 1234", "",
                                        "Fire flights: 2"}));
    // The coloured column reads the same once its tags are taken out, and
    // labels and values carry different colours.
    const ColumnColours colours{"#111111", "#222222", "#333333"};
    const std::string column = data_column(kLabels, f, colours);
    EXPECT_EQ(untagged(column), joined(data_lines(kLabels, f)));
    EXPECT_NE(column.find("[color=#111111]Cash: [/color]"), std::string::npos);
    EXPECT_NE(column.find("[color=#222222]$ 418,001[/color]"), std::string::npos);
    EXPECT_NE(column.find("[color=#333333]Airline:[/color]"), std::string::npos);
}

TEST(StatsRules, FiguresMissingFromTheSaveReadAsZero) {
    struct Case {
        const char* save;
        std::vector<std::string> lines;  // cash, XP, flights, passengers, fire (lines 5, 7, 9, 11, 13)
    };
    const Case kCases[] = {
        {"{}", {"$ 0", "XP: 0", "Route flights: 0", "Passengers carried: 0", "Fire flights: 0"}},
        {R"({"player": {"cash": "lots", "xpPoints": null}, "passagers_transported": [1]})",
         {"$ 0", "XP: 0", "Route flights: 0", "Passengers carried: 0", "Fire flights: 0"}},
        {R"({"player": {"cash": -2.5, "xpPoints": 599.5, "hours": 1e6}})",
         {"$ -3", "XP: 600", "Route flights: 1000000", "Passengers carried: 0", "Fire flights: 0"}},
        {R"({"player": {"cash": 12345678901}})",
         {"$ 12,345,678,901", "XP: 0", "Route flights: 0", "Passengers carried: 0", "Fire flights: 0"}},
    };
    for (const Case& c : kCases) {
        const std::vector<std::string> lines = data_lines(kLabels, figures_of(orv::Value::parse(c.save), ""));
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines[1], "") << c.save;  // no airline named
        EXPECT_EQ((std::vector<std::string>{lines[4], lines[6], lines[8], lines[10], lines[12]}), c.lines)
            << c.save;
    }
}

TEST(StatsRules, PlanesColumnIsTheHeadingAndAnEmptyLineThenOneNameALine) {
    EXPECT_EQ(untagged(planes_column("My planes", {})), "My planes\n\n");
    EXPECT_EQ(untagged(planes_column("My planes", {"CV240", "A319"})), "My planes\n\nCV240\nA319");
}

TEST(StatsRules, ARowOpensTheSlotAtItsPositionInTheFleetList) {
    // A private plane in slot 0 and airliners in slots 1 and 2: row 2 opens slot 2.
    const std::vector<int> fleet = {1, 2};
    struct Case {
        const char* row;
        size_t fleet_size;
        std::optional<int> slot;
    };
    const Case kCases[] = {
        {"1", 3, 1},
        {"2", 3, 2},
        {"3", 3, std::nullopt},  // past the list
        {"0", 3, std::nullopt},  // the heading row
        {"-1", 3, std::nullopt},
        {"2x", 3, std::nullopt},
        {"", 3, std::nullopt},
        {" 1", 3, std::nullopt},
        {"2", 2, std::nullopt},  // the list names a slot the fleet no longer has
        {"99999999999999", 3, std::nullopt},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(row_slot(c.row, fleet, c.fleet_size), c.slot) << '"' << c.row << '"';
    // A negative slot in the list never opens.
    EXPECT_EQ(row_slot("1", {-1}, 3), std::nullopt);
}

TEST(StatsRules, AirlineIdIsAWholeNumberOneToSeven) {
    const std::pair<const char*, std::optional<int>> kCases[] = {
        {R"({"company_ID": 1})", 1},
        {R"({"company_ID": 7})", 7},
        {R"({"company_ID": 0})", std::nullopt},
        {R"({"company_ID": 8})", std::nullopt},
        {R"({"company_ID": 2.5})", std::nullopt},
        {R"({"company_ID": "3"})", std::nullopt},
        {R"({"company_ID": -1})", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& [save, id] : kCases) EXPECT_EQ(airline_id(orv::Value::parse(save)), id) << save;
}
