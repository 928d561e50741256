// Buyers' offers: the wait, the offer for a plane's condition, the worn plane
// that draws none, and the sale on an accepted offer, which only ever sells
// the listing the offer was made for.
#include "game/panels/rules/offer_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/career.h"
#include "game/data/fleet.h"

namespace {

using orv::Value;
using orvanta::Fleet;
using orvanta::FleetSlot;
using orvanta::FleetView;
using orvanta::Offer;
using orvanta::Rng;

// The sums expected below scale from this price: condition 100 gives a ceiling of 1,000,000, 93
// gives 900,000 and 30 gives 0.
constexpr double kPrice = 1'000'000;

// Aircraft 7 is the "OV-1" at a million dollars; 8 has no price.
Value aircraft(int64_t id, std::string_view key) {
    // Stands in for the aircraft table as a lookup by id and key. Aircraft 8 has a name but a null
    // price, which lets a test own a real plane that cannot be priced; any other id or key also
    // gives null.
    if (id == 7 && key == "NAME") return "OV-1";
    if (id == 7 && key == "PRICE") return kPrice;
    if (id == 8 && key == "NAME") return "OV-2";
    return nullptr;
}

// A fleet of `n` planes of aircraft 7 in the condition `cond`, registrations R0, R1, ...
Value fleet_of(size_t n, double cond, const char* for_sale, double cash = 1000) {
    Value data = Value::object();
    data["player"] = Value::object();
    data["player"]["cash"] = cash;
    for (size_t i = 0; i < n; ++i) {
        FleetSlot s;
        s.id = 7;
        // All three condition values are equal, so their average is cond itself and the expected
        // offers can be worked out from one number.
        s.condition = {Value(cond), Value(cond), Value(cond)};
        s.crew = {Value("p" + std::to_string(i)), Value("c"), Value("s"), Value("ss")};
        s.prefix = "R" + std::to_string(i);
        // Goes through Fleet::add, so the parallel slot lists are filled by the same code the game
        // uses and stay the same length.
        Fleet(data).add(s);
    }
    // Written straight into the data, not through list_for_sale, so that a test can also plant
    // listings that name no valid slot.
    data["for_sale"] = Value::parse(for_sale);
    return data;
}

TEST(OfferRules, TheWaitLiesIn3To40SecondsAndShortWaitsAreLikelier) {
    Rng rng(7);
    double sum = 0;
    const int n = 20000;
    // The fixed seed makes the run repeatable, and with 20,000 draws the mean strays far less than
    // the margins of the two bounds checked after the loop.
    for (int i = 0; i < n; ++i) {
        const double w = orvanta::offer_wait(rng);
        ASSERT_GE(w, 3.0);
        ASSERT_LT(w, 40.0);
        sum += w;
    }
    EXPECT_LT(sum / n, 17.0);  // about 15.25; a uniform wait over [3, 40) would average 21.5
    EXPECT_GT(sum / n, 13.5);
}

TEST(OfferRules, OfferForConditionAndHaggle) {
    struct Case {
        int m;
        double factor;
        int64_t offer;  // 0: no offer
    };
    // The sums fit price x (m - 30) / 70 x factor. For m = 93 that is 1,000,000 x 63 / 70 =
    // 900,000, and x 0.7 gives 630,000; for m = 31 it is about 14,286, and x 0.7 gives 10,000. At
    // 30 the product is 0 and below 30 it is negative, and both must come back as an empty
    // optional, not as a sum.
    const Case cases[] = {
        {100, 0.7, 700'000}, {100, 0.99999, 999'990}, {93, 0.7, 630'000}, {93, 0.99999, 899'991},
        {31, 0.7, 10'000},   {30, 0.99, 0},  // worth nothing: no offer
        {20, 0.8, 0},                        // would be negative: no offer
        {0, 0.7, 0},
    };
    for (const Case& c : cases) {
        const auto offer = orvanta::offer_amount(kPrice, c.m, c.factor);
        if (c.offer == 0)
            EXPECT_FALSE(offer.has_value()) << c.m;
        else
            EXPECT_EQ(offer.value_or(-1), c.offer) << c.m << " x " << c.factor;
    }
    EXPECT_DOUBLE_EQ(orvanta::offer_ceiling(kPrice, 93), 900'000);
    EXPECT_DOUBLE_EQ(orvanta::offer_ceiling(kPrice, 30), 0);
    // The ceiling is not cut off at zero: a badly worn plane gives a negative figure here, and it
    // is offer_amount that turns it into no offer.
    EXPECT_LT(orvanta::offer_ceiling(kPrice, 20), 0);
}

TEST(OfferRules, DrawnOffersLieInTheRangeOfTheCondition) {
    struct Case {
        double cond;
        int64_t low, high;  // offers lie in [low, high); low 0: never an offer
    };
    // The low end is 0.7 of the ceiling and the high end is the ceiling itself, which is never
    // reached: 0.7 x 900,000 = 630,000 for condition 93.
    const Case cases[] = {{100, 700'000, 1'000'000}, {93, 630'000, 900'000}, {30, 0, 0}, {20, 0, 0}};
    for (const Case& c : cases) {
        const Value data = fleet_of(3, c.cond, "[1]");
        Rng rng(11);
        for (int i = 0; i < 500; ++i) {
            const auto o = orvanta::draw_offer(FleetView(data), aircraft, rng);
            if (c.low == 0) {
                ASSERT_FALSE(o.has_value()) << c.cond;
                continue;
            }
            ASSERT_TRUE(o.has_value()) << c.cond;
            // Two different indexes: idxSale is the position within for_sale, here the first
            // entry, while idPos is the fleet slot that entry names, here 1.
            EXPECT_EQ(o->idxSale, 0);
            EXPECT_EQ(o->idPos, 1);  // the one listed plane
            EXPECT_EQ(o->name, "OV-1");
            EXPECT_EQ(o->prefix, Value("R1"));
            ASSERT_GE(o->offer, c.low) << c.cond;
            ASSERT_LT(o->offer, c.high) << c.cond;
        }
    }
}

TEST(OfferRules, ListingsThatNameNoSellablePlaneDrawNoOffer) {
    Value data = fleet_of(2, 100, "[]");
    // Turns slot 1 into aircraft 8, so the last listing below names a slot that exists but has no
    // price.
    data["planes_owned"][1] = 8;  // no price
    Rng rng(3);
    // In turn: nothing listed, a slot past the two planes, a negative slot, a fraction, a text in
    // place of a number, and the plane without a price. Each must be passed over without reading
    // outside the fleet.
    for (const char* for_sale : {"[]", "[5]", "[-1]", "[0.5]", R"(["0"])", "[1]"}) {
        data["for_sale"] = Value::parse(for_sale);
        EXPECT_FALSE(orvanta::draw_offer(FleetView(data), aircraft, rng).has_value()) << for_sale;
    }
}

struct SaleCase {
    const char* name;
    const char* for_sale;
    // A slot number in the fleet, not a position in for_sale.
    int sold;           // the slot offered for
    const char* after;  // for_sale after the sale
};

TEST(OfferRules, AcceptedOfferSellsTheSlotAndRenumbersTheListings) {
    // Removing a slot moves each later plane down by one, so listings above the sold slot drop by
    // one and those below stay. With [2,5] and slot 2 sold, the 2 goes and the 5 becomes 4.
    const SaleCase cases[] = {
        {"listed 2 and 5, 2 sold", "[2,5]", 2, "[4]"},
        {"listed 5 then 2, 2 sold", "[5,2]", 2, "[4]"},
        {"one listing sold", "[3]", 3, "[]"},
        {"earlier listing keeps its number", "[1,4]", 4, "[1]"},
    };
    for (const SaleCase& c : cases) {
        Value data = fleet_of(6, 100, c.for_sale);
        // Taken before the sale, because afterwards slot 5 no longer exists.
        const Value last_before = data["prefix"][5];
        Offer o;
        // The offer names the plane by slot, aircraft and registration; idxSale is left unset, and
        // the right listing must go even when it is second in the list.
        o.idPos = c.sold;
        o.id = 7;
        o.prefix = "R" + std::to_string(c.sold);
        o.offer = 812'345;
        ASSERT_TRUE(orvanta::sell_on_offer(data, o)) << c.name;
        EXPECT_EQ(data["for_sale"], Value::parse(c.after)) << c.name;
        // The lists run in parallel by slot. If one kept its sixth entry, the later slots would
        // mix the data of different planes.
        for (const auto& l : orvanta::kSlotLists) EXPECT_EQ(data[l.key].size(), 5u) << c.name << " " << l.key;
        EXPECT_EQ(data["prefix"][4], last_before) << "the plane at slot 5 moved to slot 4";
        EXPECT_EQ(orvanta::player_cash(data), 1000 + 812'345) << c.name;
    }
}

TEST(OfferRules, AnOfferWhoseListingNoLongerStandsSellsNothing) {
    struct Case {
        const char* name;
        const char* for_sale;  // when the offer is accepted
        int slot;
        const char* prefix;
        int64_t offer;
    };
    // Each case breaks one condition of the sale: the slot must still be listed, must exist, must
    // hold the plane with the offer's registration, and the sum must be above zero. In the third
    // case slot 2 is listed but holds R2, not R9.
    const Case cases[] = {
        {"withdrawn", "[5]", 2, "R2", 500'000},  // another listing stays untouched
        {"nothing listed", "[]", 2, "R2", 500'000},
        {"another plane in the slot", "[2]", 2, "R9", 500'000},
        {"no such slot any more", "[7]", 7, "R7", 500'000},
        {"an offer of nothing", "[2]", 2, "R2", 0},
        {"a negative offer", "[2]", 2, "R2", -40'000},
    };
    for (const Case& c : cases) {
        Value data = fleet_of(6, 20, c.for_sale);
        const Value before = data;
        Offer o;
        o.idPos = c.slot;
        o.id = 7;
        o.prefix = c.prefix;
        o.offer = c.offer;
        EXPECT_FALSE(orvanta::sell_on_offer(data, o)) << c.name;
        // Comparing the whole data catches a partial sale, such as a listing removed or cash paid
        // before the refusal.
        EXPECT_EQ(data, before) << c.name << ": nothing changes, the cash included";
    }
    // Listed again after a withdrawal, it is the same plane: the offer stands.
    Value data = fleet_of(3, 90, "[2]");
    // What counts is the state when the offer is checked, not whether the listing was ever
    // interrupted.
    Fleet(data).withdraw(2);
    Fleet(data).list_for_sale(2);
    Offer o;
    o.idPos = 2;
    o.id = 7;
    o.prefix = "R2";
    o.offer = 100;
    EXPECT_TRUE(orvanta::listing_stands(FleetView(data), o));
}

TEST(OfferRules, BuyerAndLetter) {
    Rng rng(5);
    std::vector<int> seen_glasses(5, 0);
    for (int i = 0; i < 4000; ++i) {
        const orvanta::Buyer b = orvanta::draw_buyer(rng);
        ASSERT_GE(b.looks.look_type, 1);
        ASSERT_LE(b.looks.look_type, 3);
        ASSERT_GE(b.looks.face, 1);
        ASSERT_LE(b.looks.face, 3);
        ASSERT_GE(b.looks.hair, 1);
        ASSERT_LE(b.looks.hair, 48);
        ASSERT_GE(b.surname, 0);
        ASSERT_LE(b.surname, 11);  // the first twelve surnames
        ASSERT_GE(b.looks.glasses, 0);
        ASSERT_LE(b.looks.glasses, 4);
        // The asserts on glasses just above keep this index within the five counters.
        ++seen_glasses[static_cast<size_t>(b.looks.glasses)];
    }
    EXPECT_NEAR(seen_glasses[0] / 4000.0, 0.5, 0.05);  // about half wear none
    const orvanta::LetterWords words{"From", "I would like to buy it.", "Plane", "Offer"};
    // The sum is grouped by thousands, and the surname index picks the sender's name in front of
    // the mail domain.
    EXPECT_EQ(orvanta::offer_letter(words, 3, "OV-1", 812'345),
              std::string("From: ") + orvanta::kSobrenome[3] + "@" + orvanta::kBuyerMailDomain +
                  "\n\nI would like to buy it.\n\nPlane: OV-1\n\nOffer: $ 812,345");
}

}  // namespace
