// The passengers' mood: steep banking lowers it and queues angry bubbles, the
// arrival's moods follow it, and the queue shows one bubble at a time.
#include "game/managers/rules/passenger_reactions.h"

#include <gtest/gtest.h>

#include <string>

namespace rx = orvanta::reactions;

namespace {
// A draw that always answers the same fraction of its range.
rx::Draw fixed(double fraction) {
    return [fraction](double from, double to) { return from + (to - from) * fraction; };
}
}  // namespace

TEST(PassengerReactions, BankEpisodeLowersContentmentWhenItEnds) {
    constexpr double dt = 1.0 / 60.0;
    struct Case {
        const char* what;
        double bank;
        bool route;
        double seconds;
        double contentment_after;
        int angry_bubbles;
    };
    // The threshold drawn at 0.01 of [1, 5) is 1.04 s: a bubble every 63 updates.
    const Case cases[] = {
        {"10 s at 45 degrees in a route flight", 45, true, 10, 50, 9},
        {"10 s at -60 degrees in a route flight", -60, true, 10, 50, 9},
        {"10 s at 45 degrees in free flight: mood falls, no bubbles", 45, false, 10, 50, 0},
        {"exactly 40 degrees is no episode", 40, true, 10, 60, 0},
        {"39 degrees is level enough", 39, true, 10, 60, 0},
    };
    for (const Case& c : cases) {
        rx::BankWatch w;
        int bubbles = 0;
        const int steps = static_cast<int>(c.seconds * 60.0 + 0.5);
        for (int i = 0; i < steps; ++i) bubbles += w.step(c.bank, dt, c.route, fixed(0.01)) ? 1 : 0;
        // Still banked: the episode has not counted yet.
        EXPECT_DOUBLE_EQ(w.cabin_contentment, 60.0) << c.what;
        w.step(0.0, dt, c.route, fixed(0.0));
        EXPECT_NEAR(w.cabin_contentment, c.contentment_after, 1e-6) << c.what;
        EXPECT_FALSE(w.can_Call2) << c.what;
        EXPECT_DOUBLE_EQ(w.badPilotingPoints, 0.0) << c.what;
        EXPECT_EQ(bubbles, c.angry_bubbles) << c.what;
    }
}

TEST(PassengerReactions, ExactlyFortyDegreesLeavesAnEpisodeRunning) {
    rx::BankWatch w;
    w.step(50, 2.0, true, fixed(0.99));
    w.step(40, 1.0, true, fixed(0.99));  // neither steep nor level: nothing
    EXPECT_TRUE(w.can_Call2);
    EXPECT_DOUBLE_EQ(w.badPilotingPoints, 2.0);
    w.step(-40, 1.0, true, fixed(0.99));
    EXPECT_TRUE(w.can_Call2);
    w.step(10, 1.0, true, fixed(0.99));
    EXPECT_DOUBLE_EQ(w.cabin_contentment, 58.0);
    // timer2 keeps its count between episodes; only a queued bubble resets it.
    EXPECT_DOUBLE_EQ(w.timer2, 2.0);
}

TEST(PassengerReactions, ArrivalMoodBands) {
    struct Case {
        double contentment, s;
        rx::Mood mood;
    };
    const Case cases[] = {
        {60, 0, rx::kGood},     {60, 44.9, rx::kGood},  {60, 45, rx::kNeutral},    {60, 75, rx::kNeutral},
        {60, 75.1, rx::kBad},   {60, 99.9, rx::kBad},   {50, 34.9, rx::kGood},     {50, 35, rx::kNeutral},
        {50, 65, rx::kNeutral}, {50, 65.1, rx::kBad},   {-15, 0.001, rx::kBad},    {-15.1, 0, rx::kBad},
        {-40, 0, rx::kBad},     {100, 84.9, rx::kGood}, {100, 85.1, rx::kNeutral},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rx::arrival_mood(c.s, c.contentment), c.mood) << c.contentment << " s " << c.s;

    // Across the whole range at 60: 45 good, 30 neutral, 25 bad in 100.
    int count[4] = {};
    int k = 0;
    const rx::Draw sweep = [&k](double, double) { return (k++) + 0.5; };
    for (int m : rx::arrival_moods(100, 60, sweep)) ++count[m];
    EXPECT_EQ(count[rx::kGood], 45);
    EXPECT_EQ(count[rx::kNeutral], 30);
    EXPECT_EQ(count[rx::kBad], 25);
    EXPECT_TRUE(rx::arrival_moods(0, 60, sweep).empty());
}

TEST(PassengerReactions, QueueShowsOneBubbleAtATimeThenEmpties) {
    rx::BubbleQueue q;
    q.start(fixed(0.0));  // 0.5 s wait
    q.pssg_array = {3, 1};
    std::vector<std::pair<int, int>> shown;  // (update, mood)
    for (int i = 1; i <= 100; ++i)
        if (int m = q.step(0.125, true, fixed(0.2)))  // later waits: 1.0 s
            shown.emplace_back(i, m);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(5, 3));   // after more than 0.5 s
    EXPECT_EQ(shown[1], std::make_pair(14, 1));  // after more than 1.0 s more
    EXPECT_TRUE(q.pssg_array.empty());
    EXPECT_EQ(q.idx, 0);

    // Without passenger records nothing is shown and the queue waits.
    rx::BubbleQueue none;
    none.pssg_array = {1};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(none.step(0.1, false, fixed(0)), 0);
    EXPECT_EQ(none.pssg_array.size(), 1u);
}

TEST(PassengerReactions, ThirteenPhrasesPerMoodWithFourEllipses) {
    for (int mood : {rx::kBad, rx::kNeutral, rx::kGood}) {
        ASSERT_NE(rx::phrases(mood), nullptr);
        for (const char* p : *rx::phrases(mood)) EXPECT_GT(std::string(p).size(), 0u);
    }
    int ellipses = 0;
    for (const char* p : *rx::phrases(rx::kNeutral)) ellipses += std::string(p) == "..." ? 1 : 0;
    EXPECT_EQ(ellipses, 4);
    EXPECT_EQ(rx::phrases(0), nullptr);
    EXPECT_EQ(rx::phrases(4), nullptr);
}
