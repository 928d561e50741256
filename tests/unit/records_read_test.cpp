// Reading person records: scores and costs, the placeholder crew, names by
// the female rule, fields from an edited save falling back to safe values,
// the rivals' XP and the text form of attributes.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/data/career.h"
#include "game/data/crew_records.h"
#include "game/data/person_records.h"

namespace {

using namespace orvanta;

// Checks how person records, texts of fields joined by slashes, are read into typed values and
// written back. Reader functions parse a text by position and check fields against ranges that can
// depend on the kind of person, and the tests then compare scores, names, looks and the flag that
// marks a repaired record. Many tests loop over a local table and name the failing row in the
// trace or message. Later tests cover the opposite direction, from numbers to text, and the
// yes-or-no check of a pilot record. The tests share no state, so their order does not matter.
TEST(RecordsScore, RoundingHalvesAwayFromZeroTable) {
    struct Case {
        double v;
        int want;
    };
    // The negative halves tell this rule apart from floor(v + 0.5), which would turn -0.5 into 0
    // instead of -1. The two 1e12 rows need saturation before the cast, since converting a double
    // that does not fit into int is undefined in C++.
    const Case cases[] = {{0.5, 1},       {1.5, 2},   {2.5, 3},        {99.5, 100},
                          {-0.5, -1},     {-1.5, -2}, {0.49, 0},       {52.666, 53},
                          {-52.666, -53}, {0.0, 0},   {1e12, INT_MAX}, {-1e12, INT_MIN}};
    for (const Case& c : cases) EXPECT_EQ(round_half_away(c.v), c.want) << c.v;
}

TEST(RecordsScore, ScoreAndCostTable) {
    struct Case {
        double skills, attitude, charisma;
        int score, cost;
    };
    // The cost is 25 times the rounded score, not the rounded product of the raw mean. In the
    // first row 57.5 + 12.5 + 88 = 158, a third of that is 52.67, the score is 53 and the cost
    // 1325; from the raw mean it would be about 1317.
    const Case cases[] = {
        {57.5, 12.5, 88, 53, 1325},  // 52.67
        {1, 1, 2.5, 2, 50},          // exactly 1.5
        {10, 10, 11.5, 11, 275},     // exactly 10.5
        {99, 100, 99.5, 100, 2500},  // exactly 99.5
        {33, 33, 34, 33, 825},       // 33.33
        {33, 34, 34, 34, 850},       // 33.67
        {1, 1, 1, 1, 25},            // the lowest a drawn record gets
        {100, 100, 100, 100, 2500},  // the highest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skills) + " " + std::to_string(c.attitude) + " " +
                     std::to_string(c.charisma));
        EXPECT_EQ(mean_score(c.skills, c.attitude, c.charisma), c.score);
        EXPECT_EQ(crew_cost(c.score), c.cost);
        // Read from a record, and through the game state's own crew helper: the same.
        const std::string r = "2/3/17/0/5/9/" + attribute_text(c.skills) + "/" + attribute_text(c.attitude) +
                              "/" + attribute_text(c.charisma) + "/";
        // The nine fields are look type, face, hair, glasses, first name, surname, skills,
        // attitude and charisma. The trailing slash leaves an empty tenth field, where a pilot's
        // record has the gender.
        const CrewMember m = read_crew_member(r, CrewPost::Copilot);
        EXPECT_EQ(m.score(), c.score);
        EXPECT_EQ(m.cost(), c.cost);
        // This helper takes the raw text, so it must parse and round just as the struct does, or
        // two screens could show different scores for one person.
        EXPECT_EQ(crew_score(r), c.score);
    }
}

TEST(RecordsScore, PlaceholderCrewScoresOneOnEveryPost) {
    for (CrewPost post : kCrewPosts) {
        SCOPED_TRACE(post_name(post));
        const CrewMember m = read_crew_member(kPlaceholderCrew, post);
        // The placeholder counts as a person at the post, unlike the empty text, so it has a score
        // and a cost.
        EXPECT_FALSE(m.empty);
        EXPECT_FALSE(m.repaired);
        EXPECT_EQ(m.score(), 1);
        EXPECT_EQ(m.cost(), 25);
        // No gender field: not a woman, except that a stewardess always is.
        EXPECT_EQ(m.female, post == CrewPost::Stewardess);
        // A stewardess gets look type 5 whatever the text says, and that change is not reported as
        // a repair.
        EXPECT_EQ(m.looks.look_type, post == CrewPost::Stewardess ? 5 : 1);
        EXPECT_EQ(m.looks.hair, 1);
        EXPECT_EQ(m.looks.glasses, 1);
    }
    const auto data = crew_data(kPlaceholderCrew, kPlaceholderCrew, kPlaceholderCrew, kPlaceholderCrew);
    // Four scores come first, then the four costs in the same order, then the total cost, 4 * 25 =
    // 100.
    EXPECT_EQ(data, (std::array<int, 9>{1, 1, 1, 1, 25, 25, 25, 25, 100}));
    EXPECT_EQ(crew_attribute(kPlaceholderCrew, kPlaceholderCrew, kPlaceholderCrew, kPlaceholderCrew), 1);
}

TEST(RecordsScore, CrewAttributeIsTheSumOverTwelveNotTheMeanOfScores) {
    // Two members of 1, 1, 2.5 (score 2 each) and two of 1, 1, 1 (score 1):
    // the scores average 1.5 (would give 2), the twelve attributes 1.25 (gives 1).
    const std::string high = "1/1/1/0/0/0/1/1/2.5/", low = "1/1/1/0/0/0/1/1/1/";
    // The sum is 2 * 4.5 + 2 * 3 = 15, and 15 / 12 = 1.25. Rounding must happen once, at the end,
    // for this to come out as 1.
    EXPECT_EQ(crew_attribute(high + "male", high, low, "5/1/1/0/0/0/1/1/1/"), 1);
    // 126 / 12 = 10.5, away from zero.
    const std::string ten = "1/1/1/0/0/0/10/10/10/";
    EXPECT_EQ(crew_attribute(ten + "male", ten, ten, "5/1/1/0/0/0/10/10/16/"), 11);
    // Empty posts count 0.
    EXPECT_EQ(crew_attribute("", "", "", ""), 0);
}

TEST(RecordsScore, EngineerMeanUnroundedAndScoreRounded) {
    const EngineerRecord e = read_engineer("4/2/30/1/7/8/50/50/51.5");
    // The mean is 151.5 / 3 = 50.5. It must stay a fraction here, because score() does the
    // rounding and a caller of mean() would otherwise lose the half.
    EXPECT_DOUBLE_EQ(e.mean(), 50.5);
    EXPECT_EQ(e.score(), 51);
    EXPECT_EQ(e.name(), std::string(kNomeM[7]) + kSobrenome[8]);
    EXPECT_FALSE(e.repaired);
    // Outfit and cap are not among the nine fields of the text; the reader sets them for an
    // engineer.
    EXPECT_EQ(e.looks.outfit, 10);
    EXPECT_TRUE(e.looks.cap);
}

TEST(RecordsNames, FemaleRuleByKindTable) {
    struct Case {
        const char* what;
        // Results of the different readers are converted to this common type, so name() and
        // surname_text() have to work from the fields it keeps.
        PersonRecord rec;
        bool female;
    };
    // The deciding field differs by kind: the gender word for pilots and figures, the post for
    // other crew, look type 5 for passengers. A co-pilot with look type 5 is therefore still named
    // as a man. A woman stored with a male look type is accepted without being marked repaired.
    const Case cases[] = {
        {"female pilot", read_crew_member("5/1/3/0/2/4/50/50/50/female", CrewPost::Pilot), true},
        {"female pilot, male look type", read_crew_member("2/1/3/0/2/4/50/50/50/female", CrewPost::Pilot),
         true},
        {"male pilot", read_crew_member("2/1/3/0/2/4/50/50/50/male", CrewPost::Pilot), false},
        {"co-pilot", read_crew_member("2/1/3/0/2/4/50/50/50/", CrewPost::Copilot), false},
        {"steward", read_crew_member("2/1/3/0/2/4/50/50/50/", CrewPost::Steward), false},
        {"stewardess", read_crew_member("5/1/3/0/2/4/50/50/50/", CrewPost::Stewardess), true},
        {"legacy single co-pilot", read_crew_member("5/1/3/0/2/4/50/50/50", CrewPost::Copilot), false},
        {"figure, woman of the main menu", read_pilot_figure("1/1/3/0/2/4/female"), true},
        {"figure, woman of the office", read_pilot_figure("5/1/3/0/2/4/female"), true},
        {"figure, man", read_pilot_figure("3/1/3/0/2/4/male"), false},
        {"passenger of look type 5", read_passenger("5/1/1/3/0/2/4/0"), true},
        {"passenger of look type 4", read_passenger("4/1/1/3/0/2/4/0"), false},
        {"rival", read_rival("1/1/3/0/2/4/10/3"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.rec.female, c.female);
        // First name 2 and surname 4 are used in the rows throughout, so a wrong name here means
        // the wrong first-name pool was picked.
        EXPECT_EQ(c.rec.name(), std::string(c.female ? kNomeF[2] : kNomeM[2]) + kSobrenome[4]);
        EXPECT_EQ(c.rec.surname_text(), kSobrenome[4]);
        // Surnames in the pool carry their own leading space, which is why the first name and
        // surname are joined without a separator.
        EXPECT_EQ(c.rec.surname_text().front(), ' ');
        EXPECT_FALSE(c.rec.repaired);
    }
}

TEST(RecordsNames, PassengerOriginAndEmptyRecords) {
    // A passenger has an outfit field between face and hair, which shifts the later fields by one;
    // the origin is the eighth.
    EXPECT_EQ(read_passenger("1/1/1/1/0/0/0/7").origin_text(), kOrigem[7]);
    EXPECT_EQ(read_passenger("1/1/1/1/0/0/0/3").origin, 3);
    // The empty text: no one at the post; no name and a score of 0 ("..." on the crew tables).
    for (CrewPost post : kCrewPosts) {
        const CrewMember m = read_crew_member("", post);
        EXPECT_TRUE(m.empty);
        // Empty text is a legal state and not damage, so it must not set the repaired flag.
        EXPECT_FALSE(m.repaired);
        EXPECT_EQ(m.name(), "");
        EXPECT_EQ(m.surname_text(), "");
        EXPECT_EQ(m.score(), 0);
    }
    EXPECT_TRUE(read_engineer("").empty);
    EXPECT_TRUE(read_pilot_figure("").empty);
}

// Fields of an edited save: each bad field falls back alone, the others stay.
TEST(RecordsRead, BadCrewFieldsFallBackTable) {
    struct Case {
        const char* record;
        CrewPost post;
        int look, face, hair, glasses, first, surname;
        double skills;
        bool repaired;
    };
    // The fallbacks are 1 for look type, face and hair, and 0 for glasses and name indices. A
    // woman's look type becomes 5 instead. Attributes that are numbers are clamped to 0..100, and
    // text that is no number gives 0. The look type must be settled before the hair is checked: in
    // the row with look type 2, hair 30 and "female", the type becomes 5, which lacks hair 30, so
    // the hair becomes 1.
    const Case cases[] = {
        {"2/3/17/1/5/9/57.5/12.5/88/", CrewPost::Copilot, 2, 3, 17, 1, 5, 9, 57.5, false},
        {"2/3/17/1/13/9/57.5/12.5/88/", CrewPost::Copilot, 2, 3, 17, 1, 0, 9, 57.5,
         true},  // name past the pool
        {"2/3/17/1/5/-1/57.5/12.5/88/", CrewPost::Copilot, 2, 3, 17, 1, 5, 0, 57.5, true},  // negative index
        {"2/3/../1/5/9/57.5/12.5/88/", CrewPost::Steward, 2, 3, 1, 1, 5, 9, 57.5, true},  // a path in a field
        {"2/3/49/1/5/9/57.5/12.5/88/", CrewPost::Steward, 2, 3, 1, 1, 5, 9, 57.5, true},  // no hair 49
        {"2/4/17/5/5/9/57.5/12.5/88/", CrewPost::Steward, 2, 1, 17, 0, 5, 9, 57.5,
         true},  // face 4, glasses 5
        {"4/3/17/1/5/9/57.5/12.5/88/", CrewPost::Copilot, 1, 3, 17, 1, 5, 9, 57.5,
         true},  // engineers' look type
        {"9/3/17/1/5/9/57.5/12.5/88/male", CrewPost::Pilot, 1, 3, 17, 1, 5, 9, 57.5, true},  // no look type 9
        {"2/1/30/0/5/9/57.5/12.5/88/female", CrewPost::Pilot, 5, 1, 1, 0, 5, 9, 57.5,
         true},  // type 5 has 12 hairs
        {"1/1/30/0/5/9/57.5/12.5/88/", CrewPost::Stewardess, 5, 1, 1, 0, 5, 9, 57.5, true},
        {"2/2.5/17/1/5/9/57.5/12.5/88/", CrewPost::Copilot, 2, 1, 17, 1, 5, 9, 57.5, true},  // not whole
        {"+2/2/17/1/5/9/57.5/12.5/88/", CrewPost::Copilot, 2, 2, 17, 1, 5, 9, 57.5, false},  // a '+' is fine
        {"2/2/17/1/5/9/lots/12.5/88/", CrewPost::Copilot, 2, 2, 17, 1, 5, 9, 0, true},       // not a number
        {"2/2/17/1/5/9/250/12.5/88/", CrewPost::Copilot, 2, 2, 17, 1, 5, 9, 100, true},      // clamped
        {"2/2/17/1/5/9/-3/12.5/88/", CrewPost::Copilot, 2, 2, 17, 1, 5, 9, 0, true},
        {"2/2/17", CrewPost::Copilot, 2, 2, 17, 0, 0, 0, 0, true},  // cut short
        {"garbage", CrewPost::Pilot, 1, 1, 1, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const CrewMember m = read_crew_member(c.record, c.post);
        EXPECT_EQ(m.looks.look_type, c.look);
        EXPECT_EQ(m.looks.face, c.face);
        EXPECT_EQ(m.looks.hair, c.hair);
        EXPECT_EQ(m.looks.glasses, c.glasses);
        EXPECT_EQ(m.first_name, c.first);
        EXPECT_EQ(m.surname, c.surname);
        EXPECT_DOUBLE_EQ(m.skills, c.skills);
        EXPECT_EQ(m.repaired, c.repaired);
        // Since bad name indices fall back to 0, even "garbage" yields a printable name.
        EXPECT_FALSE(m.name().empty());
    }
}

TEST(RecordsRead, BadFieldsOfTheOtherKindsTable) {
    // Engineer: look type 5 is no engineer's.
    const EngineerRecord e = read_engineer("5/2/30/1/7/8/60/61/62");
    EXPECT_EQ(e.looks.look_type, 1);
    EXPECT_TRUE(e.repaired);
    // Figure: a man never has look type 5; a woman's hair must exist in type 5.
    const PilotFigure man = read_pilot_figure("5/2/30/1/7/8/male");
    EXPECT_EQ(man.looks.look_type, 1);
    EXPECT_EQ(man.looks.hair, 30);
    EXPECT_TRUE(man.repaired);
    const PilotFigure woman = read_pilot_figure("2/2/30/1/7/13/female");
    EXPECT_EQ(woman.looks.look_type, 5);
    EXPECT_EQ(woman.looks.hair, 1);
    EXPECT_EQ(woman.surname, 0);
    // Rival: airline and XP.
    const RivalRecord r = read_rival("3/3/48/4/12/12/2100.5/9");
    // XP is not an attribute: it goes past 100 unclamped and keeps its fraction. A negative XP
    // becomes 0, as the -40 record below shows.
    EXPECT_DOUBLE_EQ(r.xp, 2100.5);
    EXPECT_EQ(r.airline, 0);
    EXPECT_TRUE(r.repaired);
    EXPECT_DOUBLE_EQ(read_rival("1/1/1/0/0/0/-40/2").xp, 0);
    EXPECT_EQ(read_rival("1/1/1/0/0/0/40/2").airline, 2);
    // Passenger: outfits by look type, origin within the pool.
    struct P {
        const char* record;
        int look, outfit, hair, origin;
        bool repaired;
    };
    // The pairs sit on both sides of a limit. For look type 5, outfit 7 and hair 12 pass while 8
    // and 13 fall back to 1; for look type 4, outfit 9 passes and 10 does not. Origin 7 is
    // accepted and 8 becomes 0.
    const P ps[] = {
        {"5/1/7/12/0/0/0/7", 5, 7, 12, 7, false},
        {"5/1/8/13/0/0/0/8", 5, 1, 1, 0, true},
        {"4/1/9/48/0/0/0/0", 4, 9, 48, 0, false},
        {"4/1/10/48/0/0/0/0", 4, 1, 48, 0, true},  // the overall is no outfit
        {"0/1/1/1/0/0/0/0", 1, 1, 1, 0, true},
        {"6/1/1/1/0/0/0/0", 1, 1, 1, 0, true},
    };
    for (const P& p : ps) {
        SCOPED_TRACE(p.record);
        const PassengerRecord rec = read_passenger(p.record);
        EXPECT_EQ(rec.looks.look_type, p.look);
        EXPECT_EQ(rec.looks.outfit, p.outfit);
        EXPECT_EQ(rec.looks.hair, p.hair);
        EXPECT_EQ(rec.origin, p.origin);
        EXPECT_EQ(rec.repaired, p.repaired);
    }
}

TEST(RecordsText, AttributeTextTable) {
    struct Case {
        double v;
        const char* text;
    };
    // Values are rounded to six decimals and then lose their trailing zeros. Removal must stop at
    // the decimal point: 99.9999996 rounds to 100.000000 and has to end as "100", not "1".
    const Case cases[] = {{57.1234567, "57.123457"}, {40.5, "40.5"},      {12.0, "12"},
                          {1.0000004, "1"},          {99.9999996, "100"}, {0.000001, "0.000001"},
                          {88.004, "88.004"},        {100, "100"}};
    for (const Case& c : cases) EXPECT_EQ(attribute_text(c.v), c.text) << c.v;
    // An empty field keeps its slash, because readers find fields by position and dropping it
    // would shift the ones after it.
    EXPECT_EQ(join_fields({"2", "3", "", "x"}), "2/3//x");
    EXPECT_EQ(join_fields({}), "");
}

TEST(RecordsText, RivalGainWrittenBackWithoutFraction) {
    struct Case {
        const char* record;
        double gain;
        const char* want;
    };
    // An unreadable or missing XP counts as 0 before the gain is added. The last record has six
    // fields, so the XP is appended as the seventh and an empty airline field follows it.
    const Case cases[] = {
        {"1/2/3/0/4/5/3/2", 157, "1/2/3/0/4/5/160/2"},
        {"1/2/3/0/4/5/2100.5/2", 157, "1/2/3/0/4/5/2258/2"},  // 2257.5, away from zero
        {"1/2/3/0/4/5/oops/2", 40, "1/2/3/0/4/5/40/2"},
        {"1/2/3/0/4/5", 30, "1/2/3/0/4/5/30/"},
    };
    for (const Case& c : cases) EXPECT_EQ(rival_with_gain(c.record, c.gain), c.want) << c.record;
}

TEST(RecordsText, PostNames) {
    for (CrewPost p : kCrewPosts) EXPECT_EQ(post_from_name(post_name(p)), p);
    EXPECT_STREQ(post_name(CrewPost::Copilot), "copilot");
    // Names match by exact case, and an unknown name gives an empty optional instead of some
    // default post.
    EXPECT_FALSE(post_from_name("Pilot").has_value());
    EXPECT_FALSE(post_from_name("").has_value());
}

// The save's check on load accepts what the game itself writes.
TEST(RecordsValidation, PilotFigureOfTheOfficeWithLookTypeFive) {
    EXPECT_TRUE(is_valid_pilot_record("5/2/7/0/3/4/female"));
    EXPECT_TRUE(is_valid_pilot_record("2/2/7/0/3/4/female"));
    // This check refuses a bad record outright, where read_pilot_figure would replace the look
    // type and carry on.
    EXPECT_FALSE(is_valid_pilot_record("5/2/7/0/3/4/male"));
    EXPECT_FALSE(is_valid_pilot_record("4/2/7/0/3/4/female"));
    EXPECT_TRUE(is_valid_pilot_record(""));
    // Both bounds are inclusive: 12 passes for 0..12 and 13 does not.
    EXPECT_EQ(field_whole("12", 0, 12), 12);
    EXPECT_FALSE(field_whole("13", 0, 12).has_value());
    EXPECT_FALSE(field_whole("1.5", 0, 12).has_value());
    // C's strtod accepts both "nan" and leading blanks, so these need refusing explicitly. A NaN
    // compares false with both limits and would slip through a clamp made of comparisons.
    EXPECT_FALSE(field_number("nan").has_value());
    EXPECT_FALSE(field_number(" 1").has_value());
}

}  // namespace
