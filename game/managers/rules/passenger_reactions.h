#pragma once
// The passengers' reactions to the flight, free of nodes: steep banking
// lowers their contentment and queues angry bubbles, the arrival queues one
// bubble per passenger whose mood follows that contentment, and the queue is
// shown one bubble at a time with a short random wait in between.
//
// This contentment is the cabin's mood during the flight. It is not the
// contentment of the result sheet nor the briefing's estimate, which are
// worked out elsewhere from their own figures.
#include <array>
#include <functional>
#include <vector>

namespace orvanta::reactions {

enum Mood : int { kBad = 1, kNeutral = 2, kGood = 3 };

constexpr double kSteepBank = 40.0;  // degrees, either side
constexpr double kStartContentment = 60.0;

// A uniformly random real in [from, to).
using Draw = std::function<double(double from, double to)>;

// The watch on the bank angle, one call per physics update.
struct BankWatch {
    double badPilotingPoints = 0;  // seconds beyond the limit in this episode
    bool can_Call2 = false;        // an episode is under way
    double timer2 = 0;             // time toward the next angry bubble
    double cabin_contentment = kStartContentment;

    // `bank` in degrees; `route` is a route flight (only those get angry
    // bubbles). Returns true when an angry bubble is due now.
    bool step(double bank, double dt, bool route, const Draw& draw);
};

// The mood of one passenger at the arrival for a draw s in [0, 100).
Mood arrival_mood(double s, double cabin_contentment);
// One mood per passenger.
std::vector<int> arrival_moods(int passengers, double cabin_contentment, const Draw& draw);

// The queue of bubbles waiting to be shown.
struct BubbleQueue {
    std::vector<int> pssg_array;
    int idx = 0;
    double interval = 0.5;
    double timerInterval = 0;

    void start(const Draw& draw) { interval = draw(0.5, 3.0); }
    // One physics update; returns the mood of a bubble to show now, or 0.
    // Nothing moves while there are no passenger records.
    int step(double dt, bool have_passengers, const Draw& draw);
};

// The phrases of a mood (13 each, fixed English); empty for an unknown mood.
const std::array<const char*, 13>* phrases(int mood);

}  // namespace orvanta::reactions
