// The typed face of the fleet in the save: every per-slot list keeps one
// entry per plane through purchases, sales and repairs, a sale renumbers the
// slots on sale, reads never run past a list, and a purchase writes exactly
// the bytes the hand-written list pushes wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/data/fleet.h"
#include "game/data/save_data.h"
#include "game/screens/rules/shop_rules.h"

namespace {

using orv::Value;
using orvanta::CrewPost;
using orvanta::Fleet;
using orvanta::FleetSlot;
using orvanta::FleetView;
using orvanta::kSlotLists;
using orvanta::PlaneSystem;

// The three conditions are made different on purpose: 90 becomes 90, 89 and 88 for engine,
// avionics and hydraulics. Together with four distinct crew texts this lets a check notice a value
// that went into the wrong list.
FleetSlot slot_of(int id, double condition, const std::string& prefix) {
    FleetSlot s;
    s.id = id;
    s.condition = {Value(condition), Value(condition - 1), Value(condition - 2)};
    s.crew = {Value("p"), Value("c"), Value("s"), Value("ss")};
    s.prefix = prefix;
    return s;
}

// Every per-slot list, the aircraft IDs included, has `n` entries.
void expect_parallel(const Value& data, size_t n, const std::string& when) {
    // Entry i in each list describes the same plane, so one list of a different length would pair
    // planes with the wrong crew or condition. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    for (const auto& l : kSlotLists) {
        ASSERT_TRUE(data.contains(l.key)) << when << " " << l.key;
        EXPECT_EQ(data[l.key].size(), n) << when << " " << l.key;
    }
    // The view's own count must agree with the lists, since callers use it as the upper limit for
    // slots.
    EXPECT_EQ(FleetView(data).size(), n) << when;
}

// The IDs come first in kSlotLists and are missing from kPerSlotLists, which is why the comparison
// below is shifted by one: entry 0 of the shorter table is "planes_condition", entry 1 of the full
// one.
TEST(StateFleet, TableNamesEveryListOnceWithTheIdsFirst) {
    std::vector<std::string> keys;
    for (const auto& l : kSlotLists) keys.push_back(l.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"planes_owned", "planes_condition", "planes_conditionAV",
                                              "planes_conditionHD", "pilots", "copilots", "stewards",
                                              "stewardesses", "prefix"}));
    // The lists after the IDs are the ones the save checks walk, in the same order.
    for (size_t i = 0; i < orvanta::kPerSlotLists.size(); ++i)
        EXPECT_STREQ(orvanta::kPerSlotLists[i], kSlotLists[i + 1].key);
    // The enum values are mapped to save keys here, and the spelling matters because existing
    // saves are read by these keys.
    EXPECT_STREQ(orvanta::condition_key(PlaneSystem::Avionics), "planes_conditionAV");
    EXPECT_STREQ(orvanta::crew_key(CrewPost::Stewardess), "stewardesses");
}

// The steps run in order on one save and build on each other. The count goes 3, 4, 5, 4, 4, 3, 3,
// 3, and the lists are checked after each step, so a failure names the step that broke them.
TEST(StateFleet, ListsStayParallelThroughAddRemoveAndRepair) {
    Value data = orvanta::default_save_data();
    // The fleet writes through to this save, so the checks can read the raw lists in data without
    // copying anything back.
    Fleet fleet(data);
    size_t n = fleet.size();
    ASSERT_EQ(n, 3u);
    struct Step {
        const char* name;
        // The function returns true when the step behaved as expected. The two steps past the end
        // therefore negate the result, because there a refusal is the right outcome.
        std::function<bool(Fleet&)> run;
        int change;
    };
    const std::vector<Step> steps = {
        {"add",
         [](Fleet& f) {
             f.add(slot_of(20, 90, "JN1"));
             return true;
         },
         +1},
        {"add again",
         [](Fleet& f) {
             f.add(slot_of(21, 80, "JN2"));
             return true;
         },
         +1},
        {"remove first", [](Fleet& f) { return f.remove(0); }, -1},
        {"repair", [](Fleet& f) { return f.set_condition(1, PlaneSystem::Hydraulics, Value(100)); }, 0},
        {"remove last", [](Fleet& f) { return f.remove(f.size() - 1); }, -1},
        {"remove past the end", [](Fleet& f) { return !f.remove(f.size()); }, 0},
        {"repair past the end", [](Fleet& f) { return !f.set_condition(9, PlaneSystem::Engine, Value(1)); },
         0},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(s.run(fleet)) << s.name;
        // The change can be -1, so the sum is done in signed numbers and converted back
        // afterwards.
        n = static_cast<size_t>(static_cast<int>(n) + s.change);
        expect_parallel(data, n, s.name);
    }
    // What is left: default slots 1 and 2, then the plane 20 (21 was removed last).
    EXPECT_EQ(data["planes_owned"], Value::parse("[12,13,20]"));
    EXPECT_EQ(data["prefix"], Value::parse(R"(["PV002","PV003","JN1"])"));
    // Slot 1 was repaired after the first plane had been removed, so the value belongs to plane
    // 13, and the later removal of the last slot left it in place.
    EXPECT_EQ(fleet.condition(1, PlaneSystem::Hydraulics), 100.0);
    // Plane 20 was added with 90, which slot_of turns into 89 for avionics. It sat in slot 3 when
    // added and moved to slot 2 when the first plane went.
    EXPECT_EQ(fleet.condition(2, PlaneSystem::Avionics), 89.0);
}

// Adding a plane has to work on a save without fleet lists. A value of the wrong type is replaced
// by a fresh list, so "broken" is dropped and only the new pilot remains.
TEST(StateFleet, AddCreatesMissingListsAndReplacesNonLists) {
    Value data = Value::parse(R"({"player":{"cash":5},"pilots":"broken"})");
    Fleet(data).add(slot_of(14, 98, "FF001"));
    expect_parallel(data, 1, "from an almost empty save");
    EXPECT_EQ(data["pilots"], Value::parse(R"(["p"])"));
}

// Both list fields hold JSON text that is parsed in the test, and the slot numbers in them refer
// to a fleet of five.
struct SaleCase {
    const char* name;
    const char* for_sale;
    size_t removed;
    const char* expected;
};

class StateFleetSale : public ::testing::TestWithParam<SaleCase> {};

// Entries in "for_sale" are slot numbers, so removing a plane must rewrite them: the removed slot
// is dropped, higher ones go down by one and lower ones stay. With slot 2 removed, [4,0,2,3]
// becomes [3,0,2]. Without this, a later plane's listing would point at its neighbour.
TEST_P(StateFleetSale, RemoveRenumbersTheSlotsOnSale) {
    const SaleCase& c = GetParam();
    Value data = orvanta::default_save_data();
    Fleet fleet(data);
    fleet.add(slot_of(20, 90, "JN1"));
    fleet.add(slot_of(21, 90, "JN2"));  // five planes, slots 0-4
    // The list is set after the planes are added, so that each slot number in it exists when the
    // removal runs.
    data["for_sale"] = Value::parse(c.for_sale);
    ASSERT_TRUE(fleet.remove(c.removed));
    EXPECT_EQ(data["for_sale"], Value::parse(c.expected)) << c.name;
    expect_parallel(data, 4, c.name);
}

INSTANTIATE_TEST_SUITE_P(State, StateFleetSale,
                         ::testing::Values(SaleCase{"nothing on sale", "[]", 2, "[]"},
                                           SaleCase{"the sold slot leaves the list", "[2]", 2, "[]"},
                                           SaleCase{"earlier slots keep their number", "[0,1]", 2, "[0,1]"},
                                           SaleCase{"later slots move down", "[3,4]", 2, "[2,3]"},
                                           SaleCase{"mixed, in stored order", "[4,0,2,3]", 2, "[3,0,2]"},
                                           SaleCase{"first slot sold", "[0,1,4]", 0, "[0,3]"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so other characters become underscores: "mixed, in stored
                             // order" turns into "mixed__in_stored_order". Names must still differ
                             // after this replacement, or the registration fails.
                             std::string n = info.param.name;
                             // The character is converted to unsigned char before isalnum, whose
                             // behaviour is undefined for negative values other than EOF.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The lists are uneven on purpose. Each read checks its own list, since a slot inside the fleet
// can still be missing from a shorter one. Raw values come back as null, numbers as an empty
// optional and crew records as empty text.
TEST(StateFleet, ReadsNeverRunPastAList) {
    Value data = Value::parse(
        R"({"planes_owned":[11,"x"],"planes_condition":[50],"pilots":[7],"copilots":["c1","c2"],"prefix":"no"})");
    const FleetView fleet(data);
    EXPECT_EQ(fleet.size(), 2u);
    EXPECT_EQ(fleet.plane_id_number(0), 11);
    EXPECT_FALSE(fleet.plane_id_number(1));    // not a number
    EXPECT_TRUE(fleet.plane_id(2).is_null());  // past the end
    EXPECT_TRUE(fleet.plane_id(-1).is_null());
    EXPECT_EQ(fleet.condition(0, PlaneSystem::Engine), 50.0);
    // Slot 1 exists in the fleet, but the condition list has a single entry, so no number comes
    // back.
    EXPECT_FALSE(fleet.condition(1, PlaneSystem::Engine));
    EXPECT_FALSE(fleet.condition(0, PlaneSystem::Avionics));  // list missing
    EXPECT_EQ(fleet.crew_record(0, CrewPost::Pilot), "");     // no text
    EXPECT_EQ(fleet.crew_record(1, CrewPost::Copilot), "c2");
    EXPECT_TRUE(fleet.prefix(0).is_null());  // no list
    // A value that is not a save at all reads as an empty fleet, so loops over the slots simply do
    // nothing.
    EXPECT_EQ(FleetView(Value("not a save")).size(), 0u);
}

// The purchase as the shop wrote it before the fleet had its own face.
void shop_purchase_by_hand(Value& data, const orvanta::Purchase& p) {
    // A missing or mistyped list is replaced by an empty one before the push, the same rule that
    // Fleet::add follows.
    auto list = [&data](const char* key) -> Value& {
        Value& v = data[key];
        if (!v.is_array()) v = Value::array();
        return v;
    };
    list("planes_condition").push_back(p.condition[0]);
    list("planes_conditionAV").push_back(p.condition[1]);
    list("planes_conditionHD").push_back(p.condition[2]);
    Value& player = data["player"];
    // The price is subtracted in floating point, and the cast on the next line then drops any
    // fraction toward zero, so the stored cash is a whole number.
    const double after = player["cash"].get<double>() - p.price;
    player["cash"] = static_cast<int64_t>(after);
    list("planes_owned").push_back(p.id);
    list("pilots").push_back(p.crew[0]);
    list("copilots").push_back(p.crew[1]);
    list("stewards").push_back(p.crew[2]);
    list("stewardesses").push_back(p.crew[3]);
    list("prefix").push_back("JN" + std::to_string(p.registration));
}

// The fire plane as the flight selection wrote it by hand.
void fire_plane_by_hand(Value& data) {
    // These pushes expect the lists to exist already, which holds for the default save used below.
    data["planes_owned"].push_back(14);
    for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
        data[key].push_back(98.0);
    for (const char* key : {"pilots", "copilots", "stewards", "stewardesses"})
        data[key].push_back("1/1/1/1/1/1/1/1/1");
    data["prefix"].push_back("FF001");
}

// Two copies of one save go through the two ways of buying and must end up as the same text.
// Comparing the dumps and not just the values also covers how numbers are written and how the keys
// are ordered.
TEST(StateFleet, PurchasesWriteTheSameSaveAsTheHandWrittenPushes) {
    orvanta::Purchase p;
    p.id = 4;
    p.price = 310000;
    p.crew = {"1/a/0/0/0/0/5/5/5", "2/b/0/0/0/0/6/6/6", "3/c/0/0/0/0/7/7/7", "4/d/0/0/0/0/8/8/8"};
    // The order is engine, avionics, hydraulics, and the three numbers differ so that a swapped
    // pair would show up in the dump.
    p.condition = {93, 97, 91};
    p.registration = 123;

    Value by_hand = orvanta::default_save_data();
    // The copy is taken before either purchase, so both saves start from the same state.
    Value by_face = by_hand;
    shop_purchase_by_hand(by_hand, p);
    orvanta::apply_purchase(by_face, p);
    EXPECT_EQ(by_face.dump(4), by_hand.dump(4));

    // The fire plane goes on top of the first purchase, so the second comparison also covers
    // adding to lists that have already grown.
    fire_plane_by_hand(by_hand);
    FleetSlot fire;
    fire.id = 14;
    fire.condition.fill(98.0);
    fire.crew.fill("1/1/1/1/1/1/1/1/1");
    fire.prefix = "FF001";
    Fleet(by_face).add(fire);
    EXPECT_EQ(by_face.dump(4), by_hand.dump(4));
}

// Cash is passed as a double, but a whole value must be stored without a decimal part: 418000 is
// written as "418000", while 12.5 keeps its fraction. Reading it back gives the same double in
// each case.
TEST(StateFleet, CashStaysAWholeNumberWhenItIsOne) {
    struct Case {
        double cash;
        const char* stored;
    };
    for (const Case& c : {Case{418000, "418000"}, Case{-5, "-5"}, Case{12.5, "12.5"}}) {
        Value data = orvanta::default_save_data();
        orvanta::set_player_cash(data, c.cash);
        EXPECT_EQ(data["player"]["cash"].dump(), c.stored);
        EXPECT_EQ(orvanta::player_cash(data), c.cash);
    }
    // The readers fall back to 0 when a field is missing, has the wrong type or when "player" is
    // not an object, so a damaged save still gives a usable number.
    EXPECT_EQ(orvanta::player_cash(Value::parse(R"({"player":{"cash":"lots"}})")), 0.0);
    EXPECT_EQ(orvanta::player_xp(Value::parse(R"({"player":{"xpPoints":640}})")), 640.0);
    EXPECT_EQ(orvanta::player_xp(Value::parse(R"({"player":7})")), 0.0);
    EXPECT_EQ(orvanta::player_fireflights(Value::parse(R"({"player":{"fireflights":3}})")), 3.0);
    EXPECT_EQ(orvanta::player_fireflights(Value::parse(R"({"nothing":1})")), 0.0);
}

}  // namespace

namespace {

// A fleet of `n` planes with the given "for_sale" text.
Value fleet_with_sale(size_t n, const char* for_sale) {
    // Starting from an empty object keeps the default planes out, so the fleet has exactly n slots
    // and each plane's ID equals its slot number.
    Value data = Value::object();
    Fleet fleet(data);
    for (size_t i = 0; i < n; ++i) fleet.add(slot_of(static_cast<int>(i), 90, "P" + std::to_string(i)));
    data["for_sale"] = Value::parse(for_sale);
    return data;
}

struct ListingCase {
    const char* for_sale;
    // The slots are listed in the order sale_slots returns them, without repeats.
    std::vector<int> slots;  // what sale_slots reads from it (4 planes)
};

// An entry counts only if it is a whole number from 0 up to the last slot and has not appeared
// before. In [1.5,"2",null,{},3] only 3 passes. The test is on the value and not the stored type,
// so 3.0 counts as slot 3.
TEST(StateFleet, SaleSlotsReadOnlyWholeSlotsOfTheFleetOnce) {
    const ListingCase cases[] = {
        {"[]", {}},
        {"[2,0]", {2, 0}},                // listing order kept
        {"[1,1,3]", {1, 3}},              // a repeat counts once
        {"[4,-1,9]", {}},                 // no such slots
        {R"([1.5,"2",null,{},3])", {3}},  // no whole numbers
        {"[3.0]", {3}},
    };
    for (const ListingCase& c : cases) {
        const Value data = fleet_with_sale(4, c.for_sale);
        EXPECT_EQ(FleetView(data).sale_slots(), c.slots) << c.for_sale;
        // listed() must agree with sale_slots() for each slot of the fleet. The expected lists
        // hold no repeats, so the count is either 0 or 1.
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(FleetView(data).listed(s), std::count(c.slots.begin(), c.slots.end(), s) == 1)
                << c.for_sale << " slot " << s;
    }
    EXPECT_TRUE(FleetView(Value::parse(R"({"planes_owned":[1],"for_sale":"x"})")).sale_slots().empty());
}

TEST(StateFleet, ListingAppendsOnceAndWithdrawalTakesEveryEntryOfTheSlot) {
    Value data = fleet_with_sale(3, "[2]");
    Fleet fleet(data);
    // A new listing goes to the end, so [2] becomes [2,0] and the older one keeps its place. The
    // return value tells whether the list changed.
    EXPECT_TRUE(fleet.list_for_sale(0));
    EXPECT_FALSE(fleet.list_for_sale(0));  // listed already
    EXPECT_FALSE(fleet.list_for_sale(3));  // no such slot
    EXPECT_FALSE(fleet.list_for_sale(-1));
    EXPECT_EQ(data["for_sale"], Value::parse("[2,0]"));

    // The repeated entry is written straight into the save, because list_for_sale refuses to
    // create one.
    data["for_sale"] = Value::parse("[1,2,1]");
    // Both entries for slot 1 go in one call. Slot 2 keeps its number, because withdrawing leaves
    // the plane in the fleet; only Fleet::remove renumbers.
    EXPECT_TRUE(fleet.withdraw(1));
    EXPECT_EQ(data["for_sale"], Value::parse("[2]"));
    EXPECT_FALSE(fleet.withdraw(1));  // nothing left to withdraw
    EXPECT_TRUE(fleet.withdraw(2));
    EXPECT_EQ(data["for_sale"], Value::parse("[]"));

    // A save without the list gets one on the first listing.
    data.erase("for_sale");
    // Withdrawing without a list just reports that nothing was removed.
    EXPECT_FALSE(fleet.withdraw(0));
    EXPECT_TRUE(fleet.list_for_sale(1));
    EXPECT_EQ(data["for_sale"], Value::parse("[1]"));
    expect_parallel(data, 3, "listing touches no per-slot list");
}

}  // namespace
