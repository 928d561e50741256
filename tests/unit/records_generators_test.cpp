// The random draws of people: field counts and ranges over many seeds, the
// female rules, the rivals' airlines and XP, and agreement with the save's
// own record checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/crew_generators.h"
#include "game/data/person_records.h"

namespace {

using namespace orvanta;

// Loops over kSeeds run seeds 0 to 299, each with a fresh Rng, so a failing seed gives the same
// records when it is run alone. The limits on the share of women are worked out from this number,
// so a much smaller one would make them too tight for chance.
constexpr int kSeeds = 300;

// Field i as a whole number; fails the test when it is not one.
int whole(const std::vector<std::string_view>& f, size_t i) {
    // The limits are far wider than those of the tests, so a whole number out of its range is
    // reported by expect_in under the field's name, not here as unreadable.
    const auto v = field_whole(f.at(i), -1000000, 1000000);
    EXPECT_TRUE(v.has_value()) << "field " << i << " '" << f.at(i) << "'";
    // EXPECT_TRUE lets the test go on, so a value is still needed: -999 lies outside the ranges
    // checked here and cannot pass for a good field.
    return v.value_or(-999);
}

double real(const std::vector<std::string_view>& f, size_t i) {
    const auto v = field_number(f.at(i));
    EXPECT_TRUE(v.has_value()) << "field " << i << " '" << f.at(i) << "'";
    return v.value_or(-999);
}

// Checks the number and then its spelling, since a text such as "57.10" reads as a good value but
// is not how a record should hold it.
void expect_attribute(const std::vector<std::string_view>& f, size_t i) {
    const double v = real(f, i);
    EXPECT_GE(v, 1.0);
    EXPECT_LE(v, 100.0);
    // At most six digits after the point, no trailing zero, no bare point.
    const std::string_view t = f[i];
    // A text without a point skips these checks, so "100" may end in zeros. For "57.125" the size
    // is 6 and the point is at 2, which leaves 6 - 2 - 1 = 3 digits.
    if (const size_t dot = t.find('.'); dot != std::string_view::npos) {
        EXPECT_LE(t.size() - dot - 1, 6u) << t;
        EXPECT_NE(t.back(), '0') << t;
        EXPECT_NE(t.back(), '.') << t;
    }
}

// Both ends belong to the range.
struct Range {
    int lo, hi;
};

void expect_in(int v, Range r, const std::string& what) {
    EXPECT_GE(v, r.lo) << what;
    EXPECT_LE(v, r.hi) << what;
}

// What every crew, engineer, figure and rival record starts with.
void expect_common(const std::vector<std::string_view>& f, Range look, Range hair) {
    // Look type and hair come from the caller because they differ between men and women; the other
    // four ranges are shared. Passenger records hold an outfit in the third place, so they cannot
    // be checked with this.
    expect_in(whole(f, 0), look, "look type");
    expect_in(whole(f, 1), {1, 3}, "face");
    expect_in(whole(f, 2), hair, "hair");
    expect_in(whole(f, 3), {0, 4}, "glasses");
    expect_in(whole(f, 4), {0, 12}, "first name");
    expect_in(whole(f, 5), {0, 12}, "surname");
}

TEST(RecordsGenerators, CrewCandidatesByPostOverManySeeds) {
    struct Case {
        CrewPost post;
        const char* gender;  // expected gender field; nullptr: "female" or "male"
    };
    // Only a pilot's record spells out the gender. The other posts leave the tenth field empty,
    // and the field must still be there.
    const Case cases[] = {{CrewPost::Pilot, nullptr},
                          {CrewPost::Copilot, ""},
                          {CrewPost::Steward, ""},
                          {CrewPost::Stewardess, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(post_name(c.post));
        int women = 0;
        for (int seed = 0; seed < kSeeds; ++seed) {
            Rng rng(static_cast<uint64_t>(seed));
            // The fields are string views, so the record stays in a named string for as long as
            // they are read.
            const std::string r = draw_crew_candidate(rng, c.post);
            const auto f = split_fields(r);
            // A wrong count ends the test here, before the reads up to f[9] below.
            ASSERT_EQ(f.size(), 10u) << r;
            EXPECT_TRUE(is_valid_crew_record(r)) << r;
            for (size_t i = 6; i <= 8; ++i) expect_attribute(f, i);
            // A stewardess has an empty gender field, so the post itself has to tell that she is a
            // woman.
            const bool woman = c.post == CrewPost::Stewardess || f[9] == "female";
            if (c.gender) {
                EXPECT_EQ(f[9], c.gender) << r;
                // An empty last field leaves the separator at the end, and split_fields has to
                // count that field to reach ten.
                EXPECT_EQ(r.back(), '/') << r;
            } else {
                EXPECT_TRUE(f[9] == "female" || f[9] == "male") << r;
            }
            women += woman;
            if (woman)
                expect_common(f, {5, 5}, {1, 12});
            else
                expect_common(f, {1, 3}, {1, 48});
            // The reader must take the record as it stands; a set flag would mean that it had to
            // replace a field the generator wrote.
            EXPECT_FALSE(read_crew_member(r, c.post).repaired) << r;
        }
        if (c.post == CrewPost::Pilot) {
            // About 40 in 100 pilots are women.
            EXPECT_GT(women, kSeeds * 30 / 100);
            // For 300 seeds the limits are 90 and 150, both excluded, round an expected 120.
            EXPECT_LT(women, kSeeds * 50 / 100);
        } else if (c.post == CrewPost::Stewardess) {
            EXPECT_EQ(women, kSeeds);
        } else {
            EXPECT_EQ(women, 0);
        }
    }
}

TEST(RecordsGenerators, EngineerCandidatesOverManySeeds) {
    for (int seed = 0; seed < kSeeds; ++seed) {
        Rng rng(static_cast<uint64_t>(seed));
        const std::string r = draw_engineer_candidate(rng);
        const auto f = split_fields(r);
        ASSERT_EQ(f.size(), 9u) << r;
        // An engineer's record ends with its third attribute: nine fields and no empty gender
        // field after them, unlike a crew record.
        EXPECT_NE(r.back(), '/') << r;
        expect_common(f, {1, 4}, {1, 48});
        for (size_t i = 6; i <= 8; ++i) expect_attribute(f, i);
        EXPECT_TRUE(is_valid_engineer_record(r)) << r;
        EXPECT_FALSE(read_engineer(r).repaired) << r;
    }
}

TEST(RecordsGenerators, FigurePanelDrawsOneFigureInTwoForms) {
    for (CrewPost mode : kCrewPosts) {
        SCOPED_TRACE(post_name(mode));
        for (int seed = 0; seed < kSeeds; ++seed) {
            Rng rng(static_cast<uint64_t>(seed));
            const FigureDraw d = draw_figure_candidate(rng, mode);
            const auto p = split_fields(d.pilot);
            const auto n = split_fields(d.npc);
            ASSERT_EQ(p.size(), 7u) << d.pilot;
            ASSERT_EQ(n.size(), 9u) << d.npc;
            EXPECT_EQ(p[6], d.female ? "female" : "male");
            // With the first six fields equal in both forms, the range checks on the npc form
            // below hold for the pilot form too.
            for (size_t i = 0; i < 6; ++i) EXPECT_EQ(p[i], n[i]) << d.pilot << " vs " << d.npc;
            for (size_t i = 6; i <= 8; ++i) expect_attribute(n, i);
            // In the stewardess mode the looks are a woman's even when the draw says male, so the
            // mode counts as well as the flag.
            if (d.female || mode == CrewPost::Stewardess)
                expect_common(n, {5, 5}, {1, 12});
            else
                expect_common(n, {1, 3}, {1, 48});
            EXPECT_TRUE(is_valid_crew_record(d.npc)) << d.npc;
            // A man drawn in the stewardess mode is no pilot figure anyone keeps;
            // the figure mode always gives a figure the save accepts.
            if (mode == CrewPost::Pilot) {
                EXPECT_TRUE(is_valid_pilot_record(d.pilot)) << d.pilot;
                EXPECT_FALSE(read_pilot_figure(d.pilot).repaired) << d.pilot;
            }
        }
    }
}

TEST(RecordsGenerators, MainMenuFigureKeepsAMaleLookTypeForAWoman) {
    int women = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        Rng rng(static_cast<uint64_t>(seed));
        const std::string r = generate_char(rng);
        const auto f = split_fields(r);
        ASSERT_EQ(f.size(), 7u) << r;
        const bool woman = f[6] == "female";
        EXPECT_TRUE(woman || f[6] == "male") << r;
        women += woman;
        // Here a woman is stored with look type 1 to 3 but already with a hair from the shorter
        // female list, so the hair still fits once the reader turns her look type into 5.
        expect_common(f, {1, 3}, woman ? Range{1, 12} : Range{1, 48});
        EXPECT_TRUE(is_valid_pilot_record(r)) << r;
        // Every screen shows her with look type 5 and the female pilot's uniform.
        const PilotFigure fig = read_pilot_figure(r);
        EXPECT_FALSE(fig.repaired) << r;
        // A woman stored with look type 2 is read as 5, while a man stored with 2 stays 2.
        EXPECT_EQ(fig.looks.look_type, woman ? 5 : whole(f, 0));
        EXPECT_EQ(fig.looks.uniform, woman ? 5 : 3);
    }
    // A real 1-100 above 60: about 40 in 100.
    EXPECT_GT(women, kSeeds * 30 / 100);
    EXPECT_LT(women, kSeeds * 50 / 100);
}

TEST(RecordsGenerators, RivalsFlyTheOtherSixAirlinesWithXpOneToSix) {
    // Company 0 is none of the airlines 1 to 7, so six of the seven are drawn there; for 1 to 7
    // the rivals must take exactly the other six.
    for (int company = 0; company <= 7; ++company) {
        for (int seed = 0; seed < 60; ++seed) {
            // Eight companies to a seed give each pair its own number: seed 3 with company 5 is
            // 29, and company 0 of seed 4 is 32.
            Rng rng(static_cast<uint64_t>(seed * 8 + company));
            const auto rivals = generate_npcs(rng, company);
            ASSERT_EQ(rivals.size(), 6u);
            std::set<int> airlines;
            for (size_t k = 0; k < rivals.size(); ++k) {
                const auto f = split_fields(rivals[k]);
                ASSERT_EQ(f.size(), 8u) << rivals[k];
                expect_common(f, {1, 3}, {1, 48});
                // XP follows the place in the list, "1" for the first rival and "6" for the last.
                // It is compared as text, so "1.0" would fail.
                EXPECT_EQ(f[6], std::to_string(k + 1)) << rivals[k];
                const int airline = whole(f, 7);
                expect_in(airline, {1, 7}, "airline");
                EXPECT_NE(airline, company);
                airlines.insert(airline);
                EXPECT_TRUE(is_valid_rival_record(rivals[k])) << rivals[k];
            }
            // Six different numbers from six rivals: no two share an airline.
            EXPECT_EQ(airlines.size(), 6u) << "company " << company;
        }
    }
}

TEST(RecordsGenerators, PassengersByLookType) {
    Rng rng(7);
    const auto list = generate_passagers(rng, 2000);
    ASSERT_EQ(list.size(), 2000u);
    int women = 0;
    std::set<int> origins;
    for (const std::string& r : list) {
        const auto f = split_fields(r);
        ASSERT_EQ(f.size(), 8u) << r;
        const int type = whole(f, 0);
        // A passenger's record has no gender field; look type 5 alone marks a woman, and the
        // outfit and hair ranges follow from it.
        const bool woman = type == 5;
        women += woman;
        expect_in(type, {1, 5}, "look type");
        expect_in(whole(f, 1), {1, 3}, "face");
        expect_in(whole(f, 2), woman ? Range{1, 7} : Range{1, 9}, "outfit");
        expect_in(whole(f, 3), woman ? Range{1, 12} : Range{1, 48}, "hair");
        expect_in(whole(f, 4), {0, 4}, "glasses");
        expect_in(whole(f, 5), {0, 12}, "first name");
        expect_in(whole(f, 6), {0, 12}, "surname");
        origins.insert(whole(f, 7));
        const PassengerRecord p = read_passenger(r);
        EXPECT_FALSE(p.repaired) << r;
        EXPECT_EQ(p.female, woman);
    }
    // Equality checks both sides at once: no origin outside 0 to 7, and none of the eight left
    // out.
    EXPECT_EQ(origins, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A real 0-100 at or above 70 gives look type 5: about 30 in 100.
    EXPECT_GT(women, 2000 * 25 / 100);
    // Of 2000 passengers 600 are expected, and the count must lie between 500 and 700.
    EXPECT_LT(women, 2000 * 35 / 100);
    // A count of zero or less gives an empty list.
    EXPECT_TRUE(generate_passagers(rng, 0).empty());
    EXPECT_TRUE(generate_passagers(rng, -3).empty());
}

// Every value of every range comes up, and only those values.
TEST(RecordsGenerators, EveryValueOfTheRangesComesUp) {
    struct Case {
        const char* what;
        std::function<std::string(Rng&)> draw;
        // The index of the field in the split record, counted from 0.
        size_t field;
        Range range;
    };
    const Case cases[] = {
        {"male hair", [](Rng& r) { return draw_crew_candidate(r, CrewPost::Copilot); }, 2, {1, 48}},
        {"female hair", [](Rng& r) { return draw_crew_candidate(r, CrewPost::Stewardess); }, 2, {1, 12}},
        {"glasses", [](Rng& r) { return draw_crew_candidate(r, CrewPost::Steward); }, 3, {0, 4}},
        {"first name", [](Rng& r) { return draw_crew_candidate(r, CrewPost::Pilot); }, 4, {0, 12}},
        {"surname", [](Rng& r) { return draw_engineer_candidate(r); }, 5, {0, 12}},
        {"engineer look", [](Rng& r) { return draw_engineer_candidate(r); }, 0, {1, 4}},
        {"rival surname", [](Rng& r) { return generate_npcs(r, 1)[0]; }, 5, {0, 12}},
        {"passenger look", [](Rng& r) { return draw_passenger(r); }, 0, {1, 5}},
        {"figure face", [](Rng& r) { return generate_char(r); }, 1, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rng rng(11);
        std::set<int> seen;
        // Drawing, splitting and reading stay in one expression: the drawn string is a temporary
        // that lives only to its end, and the fields are views. The widest range has 48 values, so
        // 2000 draws bring each up about 42 times on average.
        for (int i = 0; i < 2000; ++i) seen.insert(whole(split_fields(c.draw(rng)), c.field));
        std::set<int> all;
        for (int v = c.range.lo; v <= c.range.hi; ++v) all.insert(v);
        EXPECT_EQ(seen, all);
    }
}

TEST(RecordsGenerators, NearestSurnamesComeUpHalfAsOftenAtTheEnds) {
    Rng rng(5);
    std::map<int, int> count;
    const int n = 26000;
    // Rounding a real from 0 to 12 gives 0 only the half unit below 0.5 and 12 only the half above
    // 11.5, while the values between get a whole unit. The shares add up: 11/12 + 2/24 = 1. For
    // 26000 draws that is about 2167 for a middle value and 1083 for an end.
    for (int i = 0; i < n; ++i) ++count[whole(split_fields(generate_char(rng)), 5)];
    // Middle values: 1/12 each; the ends: 1/24 each.
    for (int v = 1; v <= 11; ++v) EXPECT_NEAR(count[v], n / 12.0, n / 12.0 * 0.15) << v;
    EXPECT_NEAR(count[0], n / 24.0, n / 24.0 * 0.2);
    EXPECT_NEAR(count[12], n / 24.0, n / 24.0 * 0.2);
}

TEST(RecordsGenerators, SameSeedSameRecords) {
    // Two generators in the same state get the same calls in the same order. Each later line
    // therefore also shows that the draws before it moved both on equally.
    Rng a(42), b(42);
    EXPECT_EQ(draw_crew_candidate(a, CrewPost::Pilot), draw_crew_candidate(b, CrewPost::Pilot));
    EXPECT_EQ(draw_engineer_candidate(a), draw_engineer_candidate(b));
    EXPECT_EQ(generate_char(a), generate_char(b));
    EXPECT_EQ(generate_npcs(a, 3), generate_npcs(b, 3));
    EXPECT_EQ(generate_passagers(a, 12), generate_passagers(b, 12));
    EXPECT_EQ(draw_buyer_looks(a), draw_buyer_looks(b));
}

TEST(RecordsGenerators, BuyersAndRivalGains) {
    Rng rng(3);
    std::set<int> gains;
    for (int i = 0; i < 3000; ++i) {
        const PortraitFields b = draw_buyer_looks(rng);
        expect_in(b.look_type, {1, 3}, "buyer look");
        expect_in(b.face, {1, 3}, "buyer face");
        expect_in(b.hair, {1, 48}, "buyer hair");
        expect_in(b.glasses, {0, 4}, "buyer glasses");
        // A buyer wears neither uniform nor outfit, so both numbers stay 0.
        EXPECT_EQ(b.uniform, 0);
        EXPECT_EQ(b.outfit, 0);
    }
    // Rounded ends have half the share of a middle value, about 1 in 540 over this range, so 20000
    // draws bring each up some 37 times.
    for (int i = 0; i < 20000; ++i) {
        const int g = draw_rival_gain(rng);
        expect_in(g, {30, 300}, "gain");
        gains.insert(g);
    }
    // Rounded: both ends come up.
    EXPECT_TRUE(gains.count(30) && gains.count(300));
}

}  // namespace
