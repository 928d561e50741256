// Calendar, ranks, XP, crew scores and costs, number formatting and the
// flight-mode name.
#include <gtest/gtest.h>

#include "game/data/career.h"

namespace {

using namespace orvanta;

// Each step moves the weekday one on, modulo 7, and carries the day into the month and the month
// into the year. Weekday and date advance separately, so a carry must not disturb the weekday: {6,
// 11, 1986, 31} gives weekday 0 along with January 1, 1987.
TEST(StateCalendar, OneDayStepsTable) {
    struct Case {
        // The initializers run weekday, month, year, day. Weekdays start at 0 for Sunday and
        // months at 0 for January, but days start at 1, so {3, 3, 1986, 30} is Wednesday, April
        // 30.
        GameDate from, to;
    };
    const Case cases[] = {
        {{0, 3, 1986, 7}, {1, 3, 1986, 8}},     // an ordinary day
        {{6, 3, 1986, 13}, {0, 3, 1986, 14}},   // Saturday to Sunday
        {{3, 3, 1986, 30}, {4, 4, 1986, 1}},    // April has 30 days
        {{2, 0, 1987, 31}, {3, 1, 1987, 1}},    // January 31 to February 1
        {{2, 1, 1987, 28}, {3, 1, 1987, 29}},   // February 29 exists in every year
        {{3, 1, 1987, 29}, {4, 2, 1987, 1}},    // and March 1 follows it
        {{6, 11, 1986, 31}, {0, 0, 1987, 1}},   // New Year
        {{5, 10, 1990, 30}, {6, 11, 1990, 1}},  // November has 30 days
    };
    for (const auto& c : cases) EXPECT_EQ(next_day(c.from), c.to) << date_text(c.from);
}

TEST(StateCalendar, TwentyFourDaysFromTheFirstDay) {
    GameDate d;  // Sunday, April 7, 1986
    // April 30 is reached after 23 steps and the 24th crosses into May. The weekday moves by 24 %
    // 7 = 3, from Sunday to Wednesday.
    for (int i = 0; i < 24; ++i) d = next_day(d);
    EXPECT_EQ(d, (GameDate{3, 4, 1986, 1}));
    EXPECT_EQ(date_text(d), "Wed, May 1, 1986");
}

TEST(StateCalendar, AYearOfDaysKeepsTheWeekCycle) {
    // The start weekday is set to 0 whatever the real calendar says, so that the final weekday is
    // simply the number of steps modulo 7, here 2.
    GameDate d{0, 0, 1990, 1};
    int days = 0;
    // The loop stops only on exactly January 1, 1991, so the steps must pass through that day.
    while (!(d.month == 0 && d.day == 1 && d.year == 1991)) {
        d = next_day(d);
        ++days;
    }
    EXPECT_EQ(days, 366);  // every year has February 29
    EXPECT_EQ(d.weekday, 366 % 7);
}

// Names come from tables by index, and an index too large takes the last entry instead of
// wrapping: weekday 9 reads as Sat, where 9 % 7 would give Tue, and month 14 reads as December.
TEST(StateCalendar, DateTextAndValues) {
    EXPECT_EQ(date_text(GameDate{}), "Sun, April 7, 1986");
    EXPECT_EQ(date_text(GameDate{4, 0, 1987, 15}), "Thu, Jan 15, 1987");
    // Out-of-range fields never index past the tables.
    EXPECT_EQ(date_text(GameDate{9, 14, 2000, 3}), "Sat, December 3, 2000");

    // Reading uses the same weekday, month, year, day order as GameDate. Whole numbers stored as
    // floating point are accepted too, as the next check shows.
    EXPECT_EQ(date_from_value(orv::Value::array({0, 3, 1986, 7})), GameDate{});
    EXPECT_EQ(date_from_value(orv::Value::array({1.0, 3.0, 1986.0, 8.0})), (GameDate{1, 3, 1986, 8}));
    // One wrong field rejects the whole date; nothing is clamped as it is for display. The day is
    // checked against its own month, so April 31 and February 30 fail, and a short array, a
    // fraction or a text field fails as well.
    for (const char* bad :
         {R"([0,3,1986])", R"([7,3,1986,7])", R"([0,12,1986,7])", R"([0,3,1986,31])", R"([0,1,1986,30])",
          R"([0,3,1986,0])", R"([0,3.5,1986,7])", R"("Sunday")", R"([0,"3",1986,7])"})
        EXPECT_FALSE(date_from_value(orv::Value::parse(bad)).has_value()) << bad;
    EXPECT_EQ(date_to_value(GameDate{}), orv::Value::parse("[0,3,1986,7]"));
}

// A threshold belongs to the higher rank: 599 is still Cadet and 600 is 2nd Officer. Zero and
// below have no rank, while any positive amount, even 0.5, is already Cadet, so the XP must not be
// cut to an integer first.
TEST(StateRanks, NamesByXp) {
    struct Case {
        double xp;
        const char* name;
    };
    const Case cases[] = {{0, ""},
                          {-10, ""},
                          {1, "Cadet"},
                          {599, "Cadet"},
                          {600, "2nd Officer"},
                          {1999, "2nd Officer"},
                          {2000, "1st Officer"},
                          {4999, "1st Officer"},
                          {5000, "Captain"},
                          {11999, "Captain"},
                          {12000, "Senior Captain"},
                          {25999, "Senior Captain"},
                          {26000, "Master Captain"},
                          {1e9, "Master Captain"},
                          {0.5, "Cadet"}};
    for (const auto& c : cases) EXPECT_EQ(rank_name(c.xp), c.name) << c.xp;
}

// A loss stops at zero: 4 - 10 would be -6 and becomes 0, while 11 - 10 leaves 1.
TEST(StateRanks, XpNeverBelowZeroAndPromotions) {
    struct Case {
        int64_t xp, amount, after;
    };
    const Case cases[] = {{4, -10, 0}, {0, -10, 0}, {10, -10, 0}, {11, -10, 1}, {0, 50, 50}, {590, 20, 610}};
    for (const auto& c : cases) EXPECT_EQ(xp_after(c.xp, c.amount), c.after) << c.xp << " + " << c.amount;

    // Going from no rank to Cadet changes the name but is no promotion, so comparing rank_name
    // before and after would give the wrong answer here.
    EXPECT_TRUE(is_promotion(0, 1) == false);
    EXPECT_TRUE(is_promotion(590, 600));
    EXPECT_FALSE(is_promotion(590, 599));
    EXPECT_TRUE(is_promotion(0, 600));
    // Skipping a rank is still a single promotion: 1999 to 5000 passes 1st Officer and lands on
    // Captain.
    EXPECT_TRUE(is_promotion(1999, 5000));
    EXPECT_FALSE(is_promotion(600, 1999));
    EXPECT_FALSE(is_promotion(26000, 90000));  // no rank above the last
}

// The score is the mean of the seventh to ninth slash-separated fields, rounded to the nearest
// whole number. For 50/60/70 that is 180 / 3 = 60. The divisor stays 3 when fields are missing, so
// a lone 90 gives 30.
TEST(StateCrew, ScoresAndCostsTable) {
    struct Case {
        const char* record;
        int score;
    };
    const Case cases[] = {
        {"1/1/1/1/1/1/1/1/1", 1},  // the placeholder crew
        {"2/3/17/0/4/9/50/60/70/male", 60},
        {"5/2/9/1/3/3/10/10/11/female", 10},    // 10.33 rounds down
        {"5/2/9/1/3/3/10/10/11.5/female", 11},  // 10.5 rounds away from zero
        {"1/1/1/1/1/1/99.9/100/100", 100},
        {"", 0},                      // an empty record scores 0
        {"1/1/1/1/1/1/90", 30},       // missing fields count as 0
        {"1/1/1/1/1/1/x/60/60", 40},  // so do fields that are not numbers
    };
    for (const auto& c : cases) EXPECT_EQ(crew_score(c.record), c.score) << c.record;

    // The result holds the four scores in argument order, then the four costs, then their sum. A
    // cost is 25 times the score: 60 gives 1500, 1 gives 25, 10 gives 250, and the empty record
    // costs nothing, for a total of 1775.
    const auto d =
        crew_data("2/3/17/0/4/9/50/60/70/male", "1/1/1/1/1/1/1/1/1", "5/2/9/1/3/3/10/10/11/female", "");
    const std::array<int, 9> expected = {60, 1, 10, 0, 1500, 25, 250, 0, 1775};
    EXPECT_EQ(d, expected);
}

// Only the digits before the decimal point are grouped, and the sign is not counted as a digit, so
// -123 gets no comma. Large values such as 1e21 are written out in full without an exponent, and
// negative zero loses its sign.
TEST(StateFormat, ThousandsSeparatorsTable) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {999, "999"},
                          {1000, "1,000"},
                          {310000, "310,000"},
                          {418000, "418,000"},
                          {1440000, "1,440,000"},
                          {1820000, "1,820,000"},
                          {-123, "-123"},
                          {-418000, "-418,000"},
                          {1234.5, "1,234.5"},
                          {-1234.25, "-1,234.25"},
                          {0.5, "0.5"},
                          {1e21, "1,000,000,000,000,000,000,000"},
                          {-0.0, "0"},
                          {123456789.125, "123,456,789.125"}};
    for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.text) << c.value;

    EXPECT_EQ(format_number(int64_t{-9876543}), "-9,876,543");
    EXPECT_EQ(format_text("1234"), "1,234");
    EXPECT_EQ(format_text("-1000.75"), "-1,000.75");
    EXPECT_EQ(format_text(""), "");
    // An integer, a floating-point value and numeric text all end in the same grouped form, so the
    // stored type of a number does not show on screen.
    EXPECT_EQ(format_value(orv::Value(418000)), "418,000");
    EXPECT_EQ(format_value(orv::Value(418000.0)), "418,000");
    EXPECT_EQ(format_value(orv::Value(-2500.5)), "-2,500.5");
    EXPECT_EQ(format_value(orv::Value("56000")), "56,000");
}

// The first flag picks the branch. When it is set, the name starts as "livre" and the next three
// flags override it in order, so follow plus cargo gives "cargo". When it is clear, those three
// are ignored and only the fifth flag decides between "treino" and "rota".
TEST(StateFlightMode, NamesFromTheFlags) {
    struct Case {
        FlightModeFlags f;
        const char* name;
    };
    const Case cases[] = {
        {{true, false, false, false, false}, "livre"},
        {{true, true, false, false, false}, "follow"},
        {{true, false, true, false, false}, "firefight"},
        {{true, false, false, true, false}, "cargo"},
        {{true, true, false, true, false}, "cargo"},  // the last flag that is set wins
        {{true, true, true, false, false}, "firefight"},
        {{true, false, false, false, true}, "livre"},  // training needs freeFlightMode false
        {{false, false, false, false, true}, "treino"},
        {{false, false, false, false, false}, "rota"},
        {{false, true, true, true, false}, "rota"},
    };
    for (const auto& c : cases) EXPECT_EQ(flight_mode_name(c.f), c.name);
}

// The name is the first name and surname joined directly, chosen by two indexes. An index outside
// its pool adds nothing instead of failing: 13 leaves only " Garcia" and -1 leaves only "Nina".
TEST(StateNames, PoolsAndShownNames) {
    EXPECT_EQ(person_name(false, 0, 1), "Mike Smith");
    EXPECT_EQ(person_name(true, 12, 12), "Daniele Kim");
    EXPECT_EQ(person_name(false, 13, 0), " Garcia");
    EXPECT_EQ(person_name(true, 0, -1), "Nina");
    // Each surname brings its own leading space, because person_name is expected to join the parts
    // with one space between them and none after a lone first name.
    for (const char* s : kSobrenome) EXPECT_EQ(s[0], ' ');
    EXPECT_STREQ(kOrigem[2], "Autralia");
    EXPECT_STREQ(kMonthNames[0], "Jan");
}

}  // namespace
