// UTF-8 decoding and colour parsing: the small codecs under text drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orv/render/color.h"
#include "orv/render/utf8.h"

namespace {

using orv::kReplacementChar;

// One row of the decoding table: raw bytes, well formed or not, and the code points they must
// give.
struct Utf8Case {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only characters GoogleTest accepts there.
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class RenderUtf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(RenderUtf8Decode, DecodesToExpectedCodePoints) {
    const Utf8Case& c = GetParam();
    const std::vector<char32_t> got = orv::utf8_decode(c.bytes);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.expected);
    // The length must agree with the decoder on broken input as well: "a\xE8\x88" counts 3, one
    // for the letter and one for each stray byte.
    EXPECT_EQ(orv::utf8_length(c.bytes), c.expected.size());
}

// Keeps the rows short. In the table each undecodable byte gives one of these, so the three bytes
// of an encoded surrogate give three.
constexpr char32_t R = kReplacementChar;

// Some literals are split because a hex escape takes in every hex digit that follows: "\x80b"
// would be read as one escape. The overlong C0 AF would come out as '/' (0x2F) if its length were
// not checked, and F4 90 80 80 would be 0x110000, one past the last code point. The last row shows
// that a bad lead byte uses up only itself, so the valid sequence right after it still decodes.
INSTANTIATE_TEST_SUITE_P(
    RenderTable, RenderUtf8Decode,
    ::testing::Values(Utf8Case{"Empty", "", U""}, Utf8Case{"Ascii", "Hi!\n", U"Hi!\n"},
                      Utf8Case{"TwoByte", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},             // été
                      Utf8Case{"ThreeByteHan", "\xE8\x88\xAA\xE7\x8F\xAD", U"\u822A\u73ED"},  // 航班
                      Utf8Case{"ThreeByteKana", "\xE3\x81\xB2", U"\u3072"},                   // ひ
                      Utf8Case{"FourByte", "\xF0\x9F\x9B\xAB", U"\U0001F6EB"},  // airplane departure
                      Utf8Case{"LargestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                      Utf8Case{"StrayContinuation",
                               "a\x80"
                               "b",
                               {U'a', R, U'b'}},
                      Utf8Case{"InvalidLeadBytes", "\xFF\xFE", {R, R}},
                      Utf8Case{"TruncatedAtEnd", "a\xE8\x88", {U'a', R, R}},
                      Utf8Case{"CutByAscii",
                               "\xE8"
                               "A",
                               {R, U'A'}},
                      Utf8Case{"OverlongSlash", "\xC0\xAF", {R, R}},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", {R, R, R}},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", {R, R, R}},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
                      Utf8Case{"RecoversAfterBadByte", "\xE8\xE8\x88\xAA", {R, U'\u822A'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderUtf8, EncodeRoundTripsAndReplacesInvalid) {
    // One character for each encoded length, 1 to 4 bytes, 10 bytes in all.
    const std::u32string text = U"A\u00E9\u822A\U0001F6EB";
    const std::string bytes = orv::utf8_encode(text);
    const std::vector<char32_t> back = orv::utf8_decode(bytes);
    EXPECT_EQ(std::u32string(back.begin(), back.end()), text);
    // A surrogate and a value past 0x10FFFF cannot be encoded, so each becomes U+FFFD, which is EF
    // BF BD.
    EXPECT_EQ(orv::utf8_encode(std::u32string{char32_t(0xD800), char32_t(0x110000)}),
              "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(RenderUtf8, NextAlwaysAdvances) {
    // Every byte value as a lone byte: decoding must make progress and end.
    for (int b = 0; b < 256; ++b) {
        // Built by count and character, so that byte 0 still gives a string of length 1.
        const std::string one(1, static_cast<char>(b));
        size_t pos = 0;
        const char32_t cp = orv::utf8_next(one, pos);
        // A caller looping until the end of the text would never finish if a bad byte left the
        // position where it was.
        EXPECT_EQ(pos, 1u) << b;
        // Below 0x80 a byte is its own code point. From 0x80 up, no byte is complete by itself,
        // whether it is a lead, a continuation or never valid.
        EXPECT_EQ(cp, b < 0x80 ? static_cast<char32_t>(b) : R) << b;
    }
}

struct ColorCase {
    const char* text;
    bool ok;
    // Expected channels from 0 to 255, not looked at when the text must be refused.
    int r, g, b, a;
};

class RenderColorParse : public ::testing::TestWithParam<ColorCase> {};

TEST_P(RenderColorParse, ParsesHexForms) {
    const ColorCase& c = GetParam();
    const auto parsed = orv::Color::parse(c.text);
    // Stops the test on a mismatch, because the optional is dereferenced below.
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
    if (!c.ok) return;
    EXPECT_EQ(orv::Color::to_rgba8(*parsed), orv::Rgba8(c.r, c.g, c.b, c.a)) << c.text;
}

// The '#' may be left out and letters may be of either case. Three digits are doubled, so "#f0a"
// reads as ff 00 aa, or 255, 0, 170. Eight digits end in alpha (0x80 is 128), and without them
// alpha is 255. Other lengths are refused.
INSTANTIATE_TEST_SUITE_P(
    RenderTable, RenderColorParse,
    ::testing::Values(ColorCase{"#ff0000", true, 255, 0, 0, 255},
                      ColorCase{"#ffb300", true, 255, 179, 0, 255},
                      ColorCase{"#ADBC00", true, 173, 188, 0, 255},
                      ColorCase{"ebdbb2", true, 235, 219, 178, 255},
                      ColorCase{"#11223380", true, 17, 34, 51, 128},
                      ColorCase{"#f0a", true, 255, 0, 170, 255}, ColorCase{"", false, 0, 0, 0, 0},
                      ColorCase{"#", false, 0, 0, 0, 0}, ColorCase{"#12345", false, 0, 0, 0, 0},
                      ColorCase{"#gg0000", false, 0, 0, 0, 0}, ColorCase{"#ff0000ff00", false, 0, 0, 0, 0}));

TEST(RenderColor, FromHexFallsBackAndHexRoundTrips) {
    EXPECT_EQ(orv::Color::from_hex("nonsense", orv::Color::black()), orv::Color::black());
    EXPECT_EQ(orv::Color::to_hex(orv::Color::from_hex("#ebdbb2")), "#ebdbb2");
    // Alpha is written only on request, and 0x80 must survive the trip through a float channel.
    EXPECT_EQ(orv::Color::to_hex(orv::Color::from_hex("#11223380"), true), "#11223380");
    // Out-of-range channels are clamped, not wrapped.
    EXPECT_EQ(orv::Color::to_rgba8({2.0f, -1.0f, 0.5f, 1.0f}), orv::Rgba8(255, 0, 128, 255));
}

}  // namespace
