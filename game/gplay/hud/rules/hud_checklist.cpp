#include "game/gplay/hud/rules/hud_checklist.h"

#include <array>

namespace orvanta {

namespace {

struct Row {
    const char* step;
    const char* node;
    bool route, training, circuit;
};

constexpr std::array<Row, 11> kRows = {{
    {"NAV", "HBox", true, true, false},
    {"FLAP15", "HBox2", true, true, true},
    {"THRTUP", "HBox3", true, true, true},
    {"TKOFF", "HBox12", true, true, true},
    {"GEARUP", "HBox11", true, true, true},
    {"APON", "HBox4", true, true, true},
    {"SPEED", "HBox14", true, false, false},
    {"FLAP45", "HBox7", true, false, true},
    {"GEARDW", "HBox8", true, false, true},
    {"LANDED", "HBox9", true, false, true},
    {"GATE", "HBox10", true, false, false},
}};

}  // namespace

CheckListKind check_list_for(bool followPathMode, bool trainingSession) {
    if (followPathMode) return CheckListKind::Circuit;
    if (trainingSession) return CheckListKind::Training;
    return CheckListKind::Route;
}

const char* check_list_node(CheckListKind kind) {
    switch (kind) {
        case CheckListKind::Route:
            return "Route";
        case CheckListKind::Training:
            return "Training";
        case CheckListKind::Circuit:
            return "Circuit";
    }
    return "Route";
}

const char* check_list_row(CheckListKind kind, std::string_view step) {
    for (const Row& r : kRows) {
        if (step != r.step) continue;
        const bool in_list = kind == CheckListKind::Route      ? r.route
                             : kind == CheckListKind::Training ? r.training
                                                               : r.circuit;
        return in_list ? r.node : nullptr;
    }
    return nullptr;
}

}  // namespace orvanta
