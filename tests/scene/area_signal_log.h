#pragma once
// Writes an area's four overlap signals into a log as "<area>+<body>",
// "<area>-<body>", "<area>+><area>" and "<area>-><area>", so a test can
// compare what two runs reported, in order.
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

}  // namespace areatest
