#pragma once
// Writes an area's four overlap signals into a log as "<area>+<body>",
// "<area>-<body>", "<area>+><area>" and "<area>-><area>", so a test can
// compare what two runs reported, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orv/physics/area_3d.h"

namespace areatest {

inline void log_signals(orv::Area3D* a, std::vector<std::string>& log) {
    const std::string n = a->name();
    a->body_entered.connect([&log, n](orv::Node* b) { log.push_back(n + "+" + b->name()); });
    a->body_exited.connect([&log, n](orv::Node* b) { log.push_back(n + "-" + b->name()); });
    a->area_entered.connect([&log, n](orv::Area3D* b) { log.push_back(n + "+>" + b->name()); });
    a->area_exited.connect([&log, n](orv::Area3D* b) { log.push_back(n + "->" + b->name()); });
}

// What an area holds, by name: "<area>: <bodies> | <areas>".
inline std::string list_line(const orv::Area3D& a) {
    std::string line = a.name() + ":";
    for (orv::Node* b : a.get_overlapping_bodies()) line += " " + b->name();
    line += " |";
    for (orv::Area3D* b : a.get_overlapping_areas()) line += " " + b->name();
    return line;
}

// One tick in each of two worlds that must report the same: the signals of
// the tick in order, then what every area holds. Adds the tick's signals to
// `signals` and clears both logs. World needs `tree`, `log` and `lists()`.
template <class World>
::testing::AssertionResult tick_alike(World& a, World& b, size_t& signals) {
    a.tree.iteration(1.0 / 60.0);
    b.tree.iteration(1.0 / 60.0);
    if (a.log != b.log)
        return ::testing::AssertionFailure() << "signals " << ::testing::PrintToString(a.log) << " against "
                                             << ::testing::PrintToString(b.log);
    const std::vector<std::string> la = a.lists(), lb = b.lists();
    if (la != lb)
        return ::testing::AssertionFailure()
               << "lists " << ::testing::PrintToString(la) << " against " << ::testing::PrintToString(lb);
    signals += a.log.size();
    a.log.clear();
    b.log.clear();
    return ::testing::AssertionSuccess();
}

}  // namespace areatest
