// The save's JSON writer: numbers in shortest round-trip form, whole values
// without ".0", one line that always parses back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/json_text.h"

namespace {

using orv::Value;
using orvanta::to_json_line;

// A number and the exact text the writer must give for it, without the line break that the save
// file adds.
struct NumberCase {
    double value;
    const char* text;
};

class StateJsonNumbers : public ::testing::TestWithParam<NumberCase> {};

// Checks both directions: the text is the expected one, and parsing it gives back the identical
// double, with no tolerance.
TEST_P(StateJsonNumbers, WritesShortestFormAndReadsBackExactly) {
    const auto& c = GetParam();
    const std::string line = to_json_line(Value(c.value));
    EXPECT_EQ(line, c.text);
    const Value back = Value::parse(line);
    ASSERT_TRUE(back.is_number());
    const double d = back.get<double>();
    EXPECT_EQ(d, c.value);
    // 0.0 and -0.0 compare equal, so the sign is checked separately. This is why "-0.0" keeps its
    // ".0" although other whole values drop it: "-0" could be read back as the integer 0 and lose
    // the sign.
    EXPECT_EQ(std::signbit(d), std::signbit(c.value));
}

// The values sit at the limits of a double: 2^53, the smallest and the largest positive double,
// and 0.30000000000000004, which needs all 17 digits to differ from 0.3.
INSTANTIATE_TEST_SUITE_P(
    State, StateJsonNumbers,
    ::testing::Values(NumberCase{0.1, "0.1"}, NumberCase{1e21, "1e+21"}, NumberCase{418000.0, "418000"},
                      NumberCase{-0.5, "-0.5"}, NumberCase{123456.78, "123456.78"},
                      NumberCase{9007199254740992.0, "9007199254740992"}, NumberCase{1.0, "1"},
                      NumberCase{0.7, "0.7"}, NumberCase{1.1, "1.1"}, NumberCase{-418000.25, "-418000.25"},
                      NumberCase{1e-7, "1e-07"}, NumberCase{5e-324, "5e-324"},
                      NumberCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                      NumberCase{0.30000000000000004, "0.30000000000000004"}, NumberCase{-0.0, "-0.0"}));

TEST(StateJsonText, IntegersAndNonFiniteValues) {
    // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal.
    // Both integers here would lose digits if the writer passed them through a double.
    EXPECT_EQ(to_json_line(Value(int64_t{-9223372036854775807LL - 1})), "-9223372036854775808");
    EXPECT_EQ(to_json_line(Value(uint64_t{18446744073709551615ULL})), "18446744073709551615");
    // JSON has no NaN or infinity; they must not make the file unreadable.
    EXPECT_EQ(to_json_line(Value(std::numeric_limits<double>::quiet_NaN())), "null");
    EXPECT_EQ(to_json_line(Value(-std::numeric_limits<double>::infinity())), "null");
}

TEST(StateJsonText, ObjectsKeepInsertionOrderOnOneLine) {
    Value v = Value::object();
    // "zeta" goes in before "alpha", so a writer that sorts its keys would fail.
    v["zeta"] = 1;
    // The line break inside the string must come out as a backslash and an n, or the save would no
    // longer be one line.
    v["alpha"] = Value::array({1.5, "two\nlines", true, nullptr});
    v["mid"] = Value::object();
    const std::string line = to_json_line(v);
    EXPECT_EQ(line, R"({"zeta":1,"alpha":[1.5,"two\nlines",true,null],"mid":{}})");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(Value::parse(line), v);
}

TEST(StateJsonText, StringsAreEscapedAndAlwaysValidUtf8) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Each invalid byte gets its own replacement character: the cut sequence E6 97 gives two, and
    // so does C0 AF. The literal with FF is split before the "b" because a hex escape would
    // otherwise take the b as another digit.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"quote\" back\\slash", R"("quote\" back\\slash")"},
        {std::string("ctl\x01\x1f", 5), R"("ctl\u0001\u001f")"},
        {"tab\tcr\r", R"("tab\tcr\r")"},
        {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9B\xAB",
         "\"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9B\xAB\""},
        // A stray byte, a cut sequence and an overlong form become U+FFFD.
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"cut\xE6\x97", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        const std::string line = to_json_line(Value(c.in));
        EXPECT_EQ(line, c.out) << c.in;
        // Parsing with exceptions off returns a discarded value on bad input, so a failure is
        // reported with its line and the remaining cases still run.
        EXPECT_FALSE(Value::parse(line, nullptr, false).is_discarded()) << line;
    }
}

TEST(StateJsonText, NumberTextOfBeaconFrequencies) {
    for (double f : {190.55, 167.15, 322.45, 237.15, 445.25, 535.25, 190.45, 322.15, 237.25, 167.55, 322.75,
                     237.75, 445.75, 535.15, 190.25, 322.55, 535.75, 167.75}) {
        const std::string t = orvanta::number_text(f);
        // Three digits, the point and two decimals, as in "190.55". A longer text would mean that
        // the binary rounding error of the double had leaked into it.
        EXPECT_EQ(t.size(), 6u) << t;
        EXPECT_EQ(std::stod(t), f);
    }
}

}  // namespace
