/*
 * Works out how passengers respond to steep banking and to the arrival, with time steps and random
 * draws passed in by the caller. BankWatch lowers the contentment that arrival_moods takes as its
 * c, and BubbleQueue releases queued moods one by one, each of which phrases turns into a set of
 * lines.
 */
#include "game/managers/rules/passenger_reactions.h"

namespace orvanta::reactions {

bool BankWatch::step(double bank, double dt, bool route, const Draw& draw) {
    if (bank > kSteepBank || bank < -kSteepBank) {
        can_Call2 = true;
        badPilotingPoints += dt;
        // Other flights still collect bad points, but their bubble timer stands still.
        if (!route) return false;
        timer2 += dt;
        // The threshold is drawn afresh on every update, so a bubble never comes before 1 second
        // of steep banking and is due at the latest just past 5.
        if (timer2 > draw(1.0, 5.0)) {
            timer2 = 0;
            return true;
        }
        return false;
    }
    // The penalty is charged once, when the bank is back inside the limit: 6 seconds beyond it
    // take 60 down to 54. At exactly 40 degrees neither branch runs and the episode stays open.
    if (bank > -kSteepBank && bank < kSteepBank && can_Call2) {
        cabin_contentment -= badPilotingPoints;
        badPilotingPoints = 0;
        can_Call2 = false;
    }
    return false;
}

// With a contentment of 60, draws below 45 are good, 45 to 75 neutral and above 75 bad, so a lower
// contentment makes bad moods likelier.
Mood arrival_mood(double s, double c) {
    if (s > c + 15.0) return kBad;
    if (s < c - 15.0) return kGood;
    return kNeutral;
}

std::vector<int> arrival_moods(int passengers, double c, const Draw& draw) {
    std::vector<int> out;
    for (int i = 0; i < passengers; ++i) out.push_back(arrival_mood(draw(0.0, 100.0), c));
    return out;
}

int BubbleQueue::step(double dt, bool have_passengers, const Draw& draw) {
    if (pssg_array.empty() || !have_passengers) return 0;
    if (idx < static_cast<int>(pssg_array.size())) {
        timerInterval += dt;
        if (timerInterval > interval) {
            const int mood = pssg_array[static_cast<size_t>(idx)];
            ++idx;
            timerInterval = 0;
            interval = draw(0.5, 3.0);
            return mood;
        }
        return 0;
    }
    // Reached on the update after the last bubble was shown; index and list are reset together so
    // that the next batch starts at its first mood.
    idx = 0;
    pssg_array.clear();
    return 0;
}

namespace {

const std::array<const char*, 13> kGoodPhrases = {
    "What a view!",        "Smooth as silk.",         "Lovely flight!",       "Great service today.",
    "The food was tasty!", "Thank you, captain!",     "I could fly all day.", "Look at those clouds!",
    "Best seat ever.",     "Kind crew, nice coffee.", "Well flown!",          "I'll book again.",
    "Bravo, commander!",
};
const std::array<const char*, 13> kNeutralPhrases = {
    "Hmm.", "Are we there yet?", ":|",  "...",   "Another flight.",  "...",  "Could use a nap.",
    "...",  "The seat is fine.", "...", "Okay.", "When do we land?", "Meh.",
};
const std::array<const char*, 13> kBadPhrases = {
    "Who taught this pilot?!",
    "My coffee is everywhere!",
    "This flight takes forever.",
    "Worst service ever.",
    ">:(",
    "I want my money back!",
    "Never flying again!",
    "Are we falling?!",
    "Hold it steady!",
    "My stomach...",
    "#@!%&!",
    "I'll write a complaint.",
    "Is anyone flying this?",
};

}  // namespace

// Points at tables that live as long as the program. Any other value gives null, including the 0
// that BubbleQueue::step returns for no bubble, so check before use.
const std::array<const char*, 13>* phrases(int mood) {
    switch (mood) {
        case kGood:
            return &kGoodPhrases;
        case kNeutral:
            return &kNeutralPhrases;
        case kBad:
            return &kBadPhrases;
        default:
            return nullptr;
    }
}

}  // namespace orvanta::reactions
