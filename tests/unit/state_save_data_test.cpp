// The save dictionary's defaults, its check value and the checks a
// hand-edited save goes through on load.
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/json_text.h"
#include "game/data/save_data.h"

namespace {

using namespace orvanta;
using orv::Value;

// Lists an object's keys in iteration order, one level deep. The result is a vector, so comparing
// it checks the order as well as the presence of each key.
std::vector<std::string> keys_of(const Value& obj) {
    std::vector<std::string> k;
    for (auto it = obj.begin(); it != obj.end(); ++it) k.push_back(it.key());
    return k;
}

// The expected order is not alphabetical, so this holds only while Value iterates in insertion
// order. A key that is added, removed or moved in the defaults fails here until the list is
// changed with it.
TEST(StateSaveDefaults, EveryKeyInDefaultOrder) {
    const Value& d = default_save_data();
    EXPECT_EQ(keys_of(d), (std::vector<std::string>{"player",
                                                    "options",
                                                    "ticket_price",
                                                    "planes_owned",
                                                    "routes_owned",
                                                    "maps_owned",
                                                    "planes_condition",
                                                    "planes_conditionAV",
                                                    "planes_conditionHD",
                                                    "pilot",
                                                    "pilots",
                                                    "copilots",
                                                    "stewards",
                                                    "stewardesses",
                                                    "prefix",
                                                    "company_ID",
                                                    "passagers_transported",
                                                    "saved_on_Date",
                                                    "vnumber",
                                                    "npcs",
                                                    "gameDate",
                                                    "for_sale",
                                                    "engineer"}));
    // keys_of does not descend, so the two nested objects need their own comparison.
    EXPECT_EQ(keys_of(d["player"]), (std::vector<std::string>{"name", "cash", "level", "xpPoints", "hours",
                                                              "firefighter", "fireflights", "circuit"}));
    EXPECT_EQ(keys_of(d["options"]),
              (std::vector<std::string>{"music_on", "pixel_mode", "graphics_set", "dbmusic", "dbgplay",
                                        "dbui", "pixelation", "amber_mode", "language", "ctlr_sensitivity",
                                        "pan_cam", "timeScale"}));
}

// Pins the default values as well as the key order. The adjacent raw strings join into one text
// with no line break in it. The fleet [11,12,13] has three planes, so each per-slot list, from
// planes_condition to prefix, holds three entries. Several results in the repair table below, such
// as cash 418000 and pixelation 0.7, are these same defaults and have to change together with
// them.
TEST(StateSaveDefaults, TheFileTextOfANewCareer) {
    // The defaults as one line: whole numbers without ".0", reals in shortest form.
    EXPECT_EQ(
        to_json_line(default_save_data()),
        R"({"player":{"name":"Mr.Commander","cash":418000,"level":1,"xpPoints":0,"hours":0,)"
        R"("firefighter":false,"fireflights":0,"circuit":0},"options":{"music_on":true,"pixel_mode":2,)"
        R"("graphics_set":0,"dbmusic":0,"dbgplay":0,"dbui":0,"pixelation":0.7,"amber_mode":false,)"
        R"("language":"en","ctlr_sensitivity":0.5,"pan_cam":"rear","timeScale":1.1},"ticket_price":1200,)"
        R"("planes_owned":[11,12,13],"routes_owned":[],"maps_owned":[0,1,2],)"
        R"("planes_condition":[98,98,98],"planes_conditionAV":[98,98,98],"planes_conditionHD":[98,98,98],)"
        R"("pilot":"","pilots":["1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1"],)"
        R"("copilots":["1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1"],)"
        R"("stewards":["1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1"],)"
        R"("stewardesses":["1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1","1/1/1/1/1/1/1/1/1"],)"
        R"("prefix":["PV001","PV002","PV003"],"company_ID":0,"passagers_transported":0,)"
        R"("saved_on_Date":{},"vnumber":0,"npcs":[],"gameDate":[0,3,1986,7],"for_sale":[],"engineer":""})");
}

// The value may depend on nothing but cash and fleet size, and has to stay in range for any cash a
// double can hold, because a hand-edited file can contain such numbers.
TEST(StateCheckValue, ExactDeterministicAndSensitive) {
    struct Case {
        double cash;
        size_t planes;
    };
    // Besides ordinary sums there are cents, debts and extremes. 1e21 is beyond a 64-bit integer,
    // so a plain cast of the cash would be undefined; 1.7e308 is close to the largest double, so
    // even multiplying it by 100 gives infinity. 9007199254740992 is 2^53, above which a double no
    // longer holds every whole number.
    const Case cases[] = {{418000, 3},     {418000.5, 3}, {-250000.75, 3},
                          {1e21, 3},       {1.7e308, 9},  {0, 0},
                          {123456.78, 12}, {-1e300, 1},   {9007199254740992.0, 4}};
    for (const auto& c : cases) {
        const int64_t v = check_value(c.cash, c.planes);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, int64_t{1} << 30);  // exact in a double, small enough for any reader
        EXPECT_EQ(v, check_value(c.cash, c.planes));
        // The written value reads back to the same number.
        EXPECT_EQ(Value::parse(to_json_line(Value(v))).get<int64_t>(), v);
    }
    // A change of the cash, its cents or the fleet size changes the value.
    EXPECT_NE(check_value(418000, 3), check_value(418001, 3));
    // One cent is enough to change the value, so the cash may not be rounded to whole units first.
    EXPECT_NE(check_value(418000, 3), check_value(418000.01, 3));
    EXPECT_NE(check_value(418000, 3), check_value(418000, 4));
    // A difference of 5,500,000 has to show too, not just neighbouring sums.
    EXPECT_NE(check_value(418000, 3), check_value(5918000, 3));
    // NaN counts as cash 0, which keeps the result defined and repeatable.
    EXPECT_EQ(check_value(std::nan(""), 3), check_value(0, 3));

    // The overload for a whole save takes the cash from the player and counts planes_owned.
    Value d = default_save_data();
    EXPECT_EQ(check_value(d), check_value(418000, 3));
    d["player"]["cash"] = 1234.5;
    // Only planes_owned grows to four here while the other per-slot lists stay at three, so the
    // expected 4 shows which list is counted.
    d["planes_owned"].push_back(5);
    EXPECT_EQ(check_value(d), check_value(1234.5, 4));
}

TEST(StateSaveStamp, CalendarFieldsUnderTheirNames) {
    // A leap day just before midnight. All seven numbers differ, so two swapped fields cannot go
    // unnoticed. The weekday comes last in DateTime but is stored under its own name.
    const orv::DateTime t{2024, 2, 29, 23, 59, 58, 4};
    EXPECT_EQ(
        save_stamp(t),
        Value::parse(R"({"year":2024,"month":2,"day":29,"weekday":4,"hour":23,"minute":59,"second":58})"));
}

// The IDs that validate_save accepts in these tests. The default planes 11, 12, 13 and default
// maps 0, 1, 2 must be among them, or the defaults themselves would need repair. The table below
// relies on aircraft 99 and maps 7 and 9 being absent.
SaveCheckContext real_context() {
    SaveCheckContext ctx;
    ctx.aircraft_ids = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15};
    ctx.map_ids = {0, 1, 2, 3};
    return ctx;
}

// validate_save edits the save in place and returns a list of its repairs. Both are checked: an
// empty list alone would miss a silent change, and an equal save alone would miss a false report.
TEST(StateSaveValidate, DefaultsAndAFullCareerNeedNoRepair) {
    Value d = default_save_data();
    EXPECT_TRUE(validate_save(d, real_context()).empty());
    EXPECT_EQ(d, default_save_data());

    Value full = default_save_data();
    // A fourth plane needs a fourth entry in each per-slot list below. Without it the short list
    // would be padded and the save would count as repaired.
    full["planes_owned"].push_back(8);
    full["planes_condition"].push_back(93.5);
    full["planes_conditionAV"].push_back(100);
    full["planes_conditionHD"].push_back(91);
    // The tenth field may hold a gender as here, be empty as in the steward's record, or be absent
    // as in the default record with its nine fields.
    full["pilots"].push_back("5/2/9/1/3/3/57.25/80/66/female");
    // The fifth field is 12 here and passes; the repair table shows 13 being refused.
    full["copilots"].push_back("1/3/48/4/12/0/1/100/50/male");
    full["stewards"].push_back("2/1/1/0/0/12/70/70/70/");
    full["stewardesses"].push_back("5/1/12/2/6/6/33.3/44.4/55.5/");
    full["prefix"].push_back("JN123");
    // The highest airline number accepted; 8 falls back to 0 in the table below.
    full["company_ID"] = 7;
    full["pilot"] = "2/3/40/0/5/6/male";
    full["engineer"] = "4/2/30/1/7/8/60/61/62";
    full["npcs"] = Value::array({"1/1/1/0/0/0/7/1", "3/3/48/4/12/12/2100.5/7"});
    // These are slot indexes, not aircraft IDs. Slot 3 is valid only because the fleet now has
    // four planes, and the unsorted order has to survive.
    full["for_sale"] = Value::array({3, 0});
    full["gameDate"] = Value::array({6, 1, 1990, 29});
    // This key is not among the defaults. It is optional, so a valid record must be neither
    // removed nor reported.
    full["copilot"] = "1/1/1/1/1/1/1/1/1";
    // Debt is a valid state, unlike negative xpPoints, which are reset to 0.
    full["player"]["cash"] = -1234.56;
    full["options"]["language"] = "ja";
    const Value before = full;
    EXPECT_TRUE(validate_save(full, real_context()).empty());
    EXPECT_EQ(full, before);
}

struct RepairCase {
    const char* name;
    // A merge patch goes into nested objects key by key but replaces a list whole, so
    // {"player":{"cash":"lots"}} leaves the player's name alone while {"planes_condition":[50]}
    // leaves a list of one.
    const char* edit;      // JSON object merged over the defaults (null removes the key)
    const char* pointer;   // where to look afterwards
    // Parsed as JSON, so an expected text carries its own quotes, as in "en" with the quotes
    // included.
    const char* expected;  // what must be there
};

class StateSaveRepairs : public ::testing::TestWithParam<RepairCase> {};

TEST_P(StateSaveRepairs, BadValueFallsBackToASafeDefault) {
    const auto& c = GetParam();
    Value d = default_save_data();
    d.merge_patch(Value::parse(c.edit));
    const auto repairs = validate_save(d, real_context());
    // The generated tests are told apart by number only, so each message carries the case name.
    EXPECT_FALSE(repairs.empty()) << c.name;
    // at() throws when the pointer leads nowhere, so a key that was not restored fails the case
    // too.
    EXPECT_EQ(d.at(Value::json_pointer(c.pointer)), Value::parse(c.expected)) << c.name;
    // Whatever was repaired, the fleet lists stay parallel.
    const size_t fleet = d["planes_owned"].size();
    for (const char* list : kPerSlotLists) {
        // A missing prefix list is left missing for the migration, so only lists that are present
        // can be compared.
        if (d.contains(list)) {
            EXPECT_EQ(d[list].size(), fleet) << c.name << " " << list;
        }
    }
    // And repairing again finds nothing more.
    EXPECT_TRUE(validate_save(d, real_context()).empty()) << c.name;
}

// Repairs differ in reach. A bad crew record is replaced alone, a bad map or rival is dropped, and
// an unknown aircraft takes its whole slot along. With planes [11,99,13,8] and for_sale [1,3],
// slot 1 goes together with its sale entry, plane 8 moves from slot 3 to slot 2, and for_sale
// becomes [2]. Dropping every map brings back the default list instead of an empty one. A date
// stamp is replaced as a whole: a bad hour also turns a good day 3 into -1.
INSTANTIATE_TEST_SUITE_P(
    State, StateSaveRepairs,
    ::testing::Values(
        RepairCase{"airline past 7", R"({"company_ID":8})", "/company_ID", "0"},
        RepairCase{"airline as text", R"({"company_ID":"3"})", "/company_ID", "0"},
        RepairCase{"airline fraction", R"({"company_ID":2.5})", "/company_ID", "0"},
        RepairCase{"negative airline", R"({"company_ID":-1})", "/company_ID", "0"},
        RepairCase{"fleet not a list", R"({"planes_owned":"many"})", "/planes_owned", "[11,12,13]"},
        RepairCase{"unknown aircraft drops its slot", R"({"planes_owned":[11,99,13],"prefix":["A","B","C"]})",
                   "/prefix", R"(["A","C"])"},
        RepairCase{"aircraft ID as text", R"({"planes_owned":[11,"12",13]})", "/planes_owned", "[11,13]"},
        RepairCase{
            "sale slots follow a dropped slot",
            R"({"planes_owned":[11,99,13,8],"planes_condition":[1,2,3,4],"planes_conditionAV":[1,2,3,4],)"
            R"("planes_conditionHD":[1,2,3,4],"pilots":["","","",""],"copilots":["","","",""],)"
            R"("stewards":["","","",""],"stewardesses":["","","",""],"prefix":["A","B","C","D"],)"
            R"("for_sale":[1,3]})",
            "/for_sale", "[2]"},
        RepairCase{"short per-slot list padded", R"({"planes_condition":[50]})", "/planes_condition",
                   "[50,98,98]"},
        RepairCase{"long per-slot list cut", R"({"prefix":["A","B","C","D"]})", "/prefix",
                   R"(["A","B","C"])"},
        RepairCase{"condition as text", R"({"planes_conditionHD":[98,"x",98]})", "/planes_conditionHD",
                   "[98,98,98]"},
        RepairCase{"crew list not a list", R"({"pilots":7})", "/pilots/2", R"("1/1/1/1/1/1/1/1/1")"},
        RepairCase{"crew name index out of range", R"({"copilots":["1/1/1/1/13/1/1/1/1","",""]})",
                   "/copilots/0", R"("1/1/1/1/1/1/1/1/1")"},
        RepairCase{"crew hair path", R"({"stewards":["1/1/../1/1/1/1/1/1","",""]})", "/stewards/0",
                   R"("1/1/1/1/1/1/1/1/1")"},
        RepairCase{"crew record as number", R"({"stewardesses":[1,"",""]})", "/stewardesses/0",
                   R"("1/1/1/1/1/1/1/1/1")"},
        RepairCase{"crew gender", R"({"pilots":["1/1/1/1/1/1/1/1/1/robot","",""]})", "/pilots/0",
                   R"("1/1/1/1/1/1/1/1/1")"},
        RepairCase{"single co-pilot record", R"({"copilot":"9/9/9"})", "/copilot", R"("1/1/1/1/1/1/1/1/1")"},
        RepairCase{"engineer record", R"({"engineer":"5/1/1/1/1/1/1/1/1"})", "/engineer", R"("")"},
        RepairCase{"pilot figure", R"({"pilot":"1/1/1/1/1/1/other"})", "/pilot", R"("")"},
        RepairCase{"rival airline", R"({"npcs":["1/1/1/0/0/0/7/9"]})", "/npcs", "[]"},
        RepairCase{"rival not text", R"({"npcs":[{"xp":3}]})", "/npcs", "[]"},
        RepairCase{"maps not a list", R"({"maps_owned":{"0":true}})", "/maps_owned", "[0,1,2]"},
        RepairCase{"map that does not exist", R"({"maps_owned":[0,7,2]})", "/maps_owned", "[0,2]"},
        RepairCase{"no map at all", R"({"maps_owned":[9,"x"]})", "/maps_owned", "[0,1,2]"},
        RepairCase{"sale slot past the fleet", R"({"for_sale":[0,3,0,-1,"1"]})", "/for_sale", "[0]"},
        RepairCase{"calendar month", R"({"gameDate":[0,12,1986,7]})", "/gameDate", "[0,3,1986,7]"},
        RepairCase{"calendar day", R"({"gameDate":[0,3,1986,31]})", "/gameDate", "[0,3,1986,7]"},
        RepairCase{"player not an object", R"({"player":"rich"})", "/player/cash", "418000"},
        RepairCase{"cash as text", R"({"player":{"cash":"lots"}})", "/player/cash", "418000"},
        RepairCase{"negative XP", R"({"player":{"xpPoints":-5}})", "/player/xpPoints", "0"},
        RepairCase{"circuit number", R"({"player":{"circuit":-3}})", "/player/circuit", "0"},
        RepairCase{"options not an object", R"({"options":[1]})", "/options/language", R"("en")"},
        RepairCase{"unknown language", R"({"options":{"language":"../../x"}})", "/options/language",
                   R"("en")"},
        RepairCase{"style past the filters", R"({"options":{"graphics_set":5}})", "/options/graphics_set",
                   "0"},
        RepairCase{"no picture", R"({"options":{"pixelation":0}})", "/options/pixelation", "0.7"},
        RepairCase{"stopped time", R"({"options":{"timeScale":-1}})", "/options/timeScale", "1.1"},
        RepairCase{"camera mode", R"({"options":{"pan_cam":"top"}})", "/options/pan_cam", R"("rear")"},
        RepairCase{"stamp unreadable", R"({"saved_on_Date":"yesterday"})", "/saved_on_Date/day", "-1"},
        RepairCase{"stamp day past any whole number", R"({"saved_on_Date":{"day":1e300,"minute":4}})",
                   "/saved_on_Date/day", "-1"},
        RepairCase{"stamp minute far below", R"({"saved_on_Date":{"day":3,"minute":-1e19}})",
                   "/saved_on_Date/minute", "-1"},
        RepairCase{"stamp year past 32 bits", R"({"saved_on_Date":{"year":3e9,"day":3,"minute":4}})",
                   "/saved_on_Date/day", "-1"},
        RepairCase{"stamp fraction", R"({"saved_on_Date":{"day":7.5,"minute":4}})", "/saved_on_Date/day",
                   "-1"},
        RepairCase{"stamp field as text", R"({"saved_on_Date":{"day":3,"hour":"noon"}})",
                   "/saved_on_Date/day", "-1"},
        RepairCase{"no crew lists at all",
                   R"({"pilots":null,"copilots":null,"stewards":null,"stewardesses":null})",
                   "/stewardesses/2", R"("1/1/1/1/1/1/1/1/1")"},
        RepairCase{
            "only the fleet",
            R"({"player":null,"options":null,"ticket_price":null,"routes_owned":null,"maps_owned":null,)"
            R"("planes_condition":null,"planes_conditionAV":null,"planes_conditionHD":null,"pilot":null,)"
            R"("pilots":null,"copilots":null,"stewards":null,"stewardesses":null,"company_ID":null,)"
            R"("passagers_transported":null,"saved_on_Date":null,"vnumber":null,"npcs":null,)"
            R"("gameDate":null,"for_sale":null,"engineer":null,"planes_owned":[11,12,99]})",
            "/planes_owned", "[11,12]"},
        RepairCase{"missing key that no migration adds", R"({"npcs":null})", "/npcs", "[]"},
        RepairCase{"missing per-slot list", R"({"stewards":null})", "/stewards/1",
                   R"("1/1/1/1/1/1/1/1/1")"}));

TEST(StateSaveValidate, KeysTheMigrationAddsStayMissing) {
    // The start screen tells an old save by these keys being absent.
    Value d = default_save_data();
    // A nested null removes just that key, so player and options stay as objects with gaps. None
    // of these gaps may be filled or reported, whereas a missing npcs or stewards list is put
    // back.
    d.merge_patch(Value::parse(R"({"prefix":null,"for_sale":null,"ticket_price":null,"maps_owned":null,
        "engineer":null,"options":{"language":null,"ctlr_sensitivity":null,"timeScale":null,"pan_cam":null},
        "player":{"firefighter":null,"fireflights":null,"circuit":null}})"));
    const Value before = d;
    EXPECT_TRUE(validate_save(d, real_context()).empty());
    EXPECT_EQ(d, before);
}

// An empty ID list means that no records are known, not that no aircraft exists. Plane 99, dropped
// under real_context(), therefore stays, and the default maps pass with map_ids empty as well.
TEST(StateSaveValidate, WithoutRecordsAnyWholeAircraftIdIsKept) {
    Value d = default_save_data();
    d["planes_owned"] = Value::array({11, 99, 13});
    EXPECT_TRUE(validate_save(d, SaveCheckContext{}).empty());
    EXPECT_EQ(d["planes_owned"], Value::parse("[11,99,13]"));
}

TEST(StateSaveValidate, NotAnObjectBecomesTheDefaults) {
    Value d = Value::array({1, 2});
    // The whole value is replaced in one step, which counts as one repair, not one for each
    // missing key.
    EXPECT_EQ(validate_save(d, real_context()).size(), 1u);
    EXPECT_EQ(d, default_save_data());
}

}  // namespace
