// The typewriter's clocks, stepped directly at 64 updates per second (every
// clock value is then an exact binary fraction, so frame numbers are exact).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/rules/type_clock.h"

namespace {

using orvanta::TypeClock;
using orvanta::TypeRandom;
using orvanta::TypeTiming;

constexpr double kDt = 1.0 / 64;

// Runs a clock over a long text for `frames` updates; returns the (1-based)
// frames whose tick revealed a character.
std::vector<int> reveal_frames(const TypeTiming& timing, int frames, const TypeRandom& random,
                               TypeClock* out = nullptr) {
    TypeClock clock;
    const int total = 100000;
    int visible = 0;
    std::vector<int> revealed;
    for (int f = 1; f <= frames; ++f) {
        if (clock.advance(kDt, visible, total, timing, random) && clock.reveals(visible, total)) {
            ++visible;
            revealed.push_back(f);
        }
    }
    if (out) *out = clock;
    return revealed;
}

// Every `every` frames from `first` to `last`, both included.
std::vector<int> frames_every(int first, int last, int every) {
    std::vector<int> v;
    for (int f = first; f <= last; f += every) v.push_back(f);
    return v;
}

struct Variant {
    std::string name;
    TypeTiming timing;
    int every;        // frames between characters
    int last_before;  // last character before the first pause
    int first_after;  // first character after it
};

class TextTypeClockVariants : public ::testing::TestWithParam<Variant> {};

// Bursts and pauses of each member of the family: the characters of the first
// burst come on whole frames, then a pause of just over one second types nothing.
TEST_P(TextTypeClockVariants, TypesInBurstsSeparatedByPauses) {
    const Variant& v = GetParam();
    const std::vector<int> got = reveal_frames(v.timing, v.first_after, [](double, double) { return 4.0; });
    std::vector<int> want = frames_every(v.every, v.last_before, v.every);
    want.push_back(v.first_after);
    EXPECT_EQ(got, want);
}

TypeTiming timing(double tick, double kt = 1, double kp = 1, bool pauses = true) {
    TypeTiming t;
    t.tick = tick;
    t.tick_factor = kt;
    t.typing_factor = kp;
    t.pauses = pauses;
    return t;
}

INSTANTIATE_TEST_SUITE_P(Text, TextTypeClockVariants,
                         ::testing::Values(
                             // 0.01 s: one character per frame; typing time exceeds 2.5 s at frame
                             // 161, which starts the pause (its tick is used up); the pause clock
                             // exceeds 1 s 64 frames later, and that frame types again.
                             Variant{"tick_0_01", timing(0.01), 1, 160, 225},
                             // 0.05 s: the fourth frame is the first whose time exceeds the tick.
                             // Ticks during the pause are used up; the first after it is frame 228.
                             Variant{"tick_0_05", timing(0.05), 4, 160, 228},
                             // The weather monitor: the tick clock runs 10 times (a character every
                             // second frame), the typing clock 5 times (a pause after 0.5 s), the
                             // pause clock in real time (1 s).
                             Variant{"weather_monitor", timing(0.2, 10, 5), 2, 32, 98}),
                         [](const auto& info) { return info.param.name; });

TEST(TextTypeClockPauses, LaterBurstsLastTheRandomTypingTime) {
    std::vector<std::pair<double, double>> asked;
    std::vector<double> answers = {1.5, 4.9};
    size_t next = 0;
    TypeRandom random = [&](double from, double to) {
        asked.emplace_back(from, to);
        return answers[next++ % answers.size()];
    };
    const std::vector<int> got = reveal_frames(timing(0.01), 600, random);
    // First burst 1..160, pause to 224; second burst of 1.5 s: typing time
    // runs from frame 226 and exceeds 1.5 s at its 97th frame (322); the
    // pause ends at 386; the third burst of 4.9 s ends after 314 frames.
    std::vector<int> want = frames_every(1, 160, 1);
    for (int f : frames_every(225, 321, 1)) want.push_back(f);
    for (int f : frames_every(386, 600, 1)) want.push_back(f);
    EXPECT_EQ(got, want);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(1.0, 5.0));
}

TEST(TextTypeClockPauses, WithoutPausesTheTextNeverPauses) {
    TypeClock clock;
    // The plain typewriter label: 0.1 s, a character every 7th frame.
    const std::vector<int> got = reveal_frames(timing(0.1, 1, 1, false), 1400, nullptr, &clock);
    EXPECT_EQ(got, frames_every(7, 1400, 7));
    EXPECT_FALSE(clock.pausaFlag);
    EXPECT_EQ(clock.timer, 0.0);
}

TEST(TextTypeClockPauses, AtSixtyFramesPerSecondTheTickSetsTheFrameRhythm) {
    struct Case {
        TypeTiming timing;
        int every;
    };
    // (Frame counts stay clear of the exact boundaries that 1/60 cannot hit.)
    for (const Case& c : {Case{timing(0.01), 1}, Case{timing(0.2, 10, 5), 2}}) {
        TypeClock clock;
        int visible = 0, last = 0;
        for (int f = 1; f <= 28; ++f) {
            if (clock.advance(1.0 / 60, visible, 1000, c.timing, nullptr) && clock.reveals(visible, 1000)) {
                ++visible;
                EXPECT_EQ(f - last, c.every) << "tick " << c.timing.tick << " at frame " << f;
                last = f;
            }
        }
        EXPECT_EQ(visible, 28 / c.every);
    }
}

TEST(TextTypeClockStates, ACompleteTextStandsStillAndKeepsItsPause) {
    TypeClock clock;
    clock.pausaFlag = true;
    clock.pausa = 0.5;
    clock.timer = 0.75;
    clock.tempoPraPausa = 3.0;
    for (int f = 0; f < 200; ++f) EXPECT_FALSE(clock.advance(kDt, 5, 5, timing(0.01), nullptr));
    EXPECT_TRUE(clock.pausaFlag);
    EXPECT_EQ(clock.pausa, 0.5);
    EXPECT_EQ(clock.timer, 0.75);
    EXPECT_EQ(clock.tempoPraPausa, 3.0);
    // The tick clock keeps running: a new text gets its first tick at once.
    EXPECT_EQ(clock.timerK, 200 * kDt);
}

TEST(TextTypeClockStates, EmptyAndLaidOutTexts) {
    struct Case {
        int visible, total;
        bool incomplete;
    };
    // -1 is a text laid out fully shown: its first tick hides it.
    for (const Case& c : {Case{0, 0, false}, Case{-1, 0, false}, Case{-1, 3, true}, Case{2, 3, true},
                          Case{3, 3, false}, Case{4, 3, false}}) {
        EXPECT_EQ(orvanta::text_incomplete(c.visible, c.total), c.incomplete) << c.visible << "/" << c.total;
        TypeClock clock;
        EXPECT_EQ(clock.reveals(c.visible, c.total), c.incomplete);
        clock.pausaFlag = true;
        EXPECT_FALSE(clock.reveals(c.visible, c.total));
    }
}

TEST(TextTypeClockStates, ExternalTicksLeaveTheTickToTheTimer) {
    TypeTiming t = timing(0.01);
    t.external_ticks = true;
    TypeClock clock;
    for (int f = 1; f <= 161; ++f) EXPECT_FALSE(clock.advance(kDt, 0, 10, t, nullptr));
    // The pause rule still runs on the frame clocks.
    EXPECT_TRUE(clock.pausaFlag);
}

}  // namespace
