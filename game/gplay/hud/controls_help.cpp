/*
 * Turns the input map's bindings into the text of the flight's controls help. controls_help_text
 * walks the fixed row table and asks action_labels for the labels of each action, which passes
 * that action's bindings one by one through binding_label. An empty label means that a binding
 * does not belong to the column, and emptiness carries upward: a part without labels is left out,
 * then a row without parts. Only the row table is kept between calls, so a changed binding shows
 * the next time the text is built.
 */
#include "game/gplay/hud/controls_help.h"

#include <algorithm>
#include <string_view>

#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/translation.h"

namespace orvanta {

const std::vector<HelpRow>& flight_help_rows() {
    // Built once, on the first call, so the returned reference stays valid. The action names are
    // matched as text against the input map: a misspelt one raises no error here, its keys are
    // just absent from the help.
    static const std::vector<HelpRow> rows = {
        {"K_HELP_PITCH", {{"up"}, {"down"}}},
        {"K_HELP_ROLL", {{"left"}, {"right"}}},
        {"K_HELP_YAW", {{"yawLeft"}, {"yawRight"}}},
        {"K_HELP_THROTTLE", {{"pushUP", "push"}, {"pushDW", "pushdw"}}},
        {"K_HELP_FLAPS", {{"flap_inc"}, {"flap_dec"}}},
        {"K_HELP_GEAR", {{"gear"}}},
        {"K_HELP_BRAKE", {{"brake"}}},
        {"K_HELP_DOOR", {{"door"}}},
        {"K_HELP_LOOK", {{"look_L"}, {"look_R"}, {"look_up"}, {"look_dw"}}},
        {"K_HELP_CAMERA", {{"cam"}}},
        {"K_HELP_TRAFFIC", {{"cycleCam"}}},
        {"K_HELP_MAP", {{"Map"}}},
        {"K_HELP_NAV", {{"ADF"}}},
        {"K_HELP_COPILOT", {{"CPilot"}}},
        {"K_HELP_CHATS", {{"chat_copilot"}, {"chat_stewardess"}}},
        {"K_HELP_REPLIES", {{"chat_reply1"}, {"chat_reply2"}, {"chat_reply3"}, {"chat_reply4"}}},
        {"K_HELP_TIME", {{"Time"}}},
        {"K_HELP_HELP", {{"info"}}},
        {"K_HELP_MENUS", {{"usingUI"}}},
        {"K_HELP_QUIT", {{"ui_cancel"}}},
    };
    return rows;
}

namespace {

std::string key_label(int keycode) {
    const std::string name = orv::key_name(keycode);
    if (name == "Up") return "↑";
    if (name == "Down") return "↓";
    if (name == "Left") return "←";
    if (name == "Right") return "→";
    return name;
}

std::string pad_button_label(int button) {
    struct Name {
        std::string_view sdl, shown;
    };
    static constexpr Name kNames[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"guide", "Guide"},
        {"start", "Start"},
        {"leftstick", "L3"},
        {"rightstick", "R3"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad ↑"},
        {"dpdown", "D-pad ↓"},
        {"dpleft", "D-pad ←"},
        {"dpright", "D-pad →"},
    };
    const std::string sdl = orv::pad_button_name(button);
    for (const Name& n : kNames)
        if (n.sdl == sdl) return std::string(n.shown);
    // A button that the table does not list keeps the input layer's own name, so it still appears
    // in the help.
    return sdl;
}

std::string pad_axis_label(int axis, int sign) {
    const std::string sdl = orv::pad_axis_name(axis);
    // The sign is ignored for triggers, which have one label whichever way the binding points.
    if (sdl == "lefttrigger") return "LT";
    if (sdl == "righttrigger") return "RT";
    const char* stick = sdl == "leftx" || sdl == "lefty"     ? "LS "
                        : sdl == "rightx" || sdl == "righty" ? "RS "
                                                             : nullptr;
    if (!stick) return sdl;
    // The last letter of the axis name tells horizontal from vertical, and a negative sign means
    // left or up: "lefty" with sign -1 gives "LS ↑".
    const bool across = sdl.back() == 'x';
    const char* arrow = across ? (sign < 0 ? "←" : "→") : (sign < 0 ? "↑" : "↓");
    return std::string(stick) + arrow;
}

}  // namespace

std::string binding_label(const orv::ActionBinding& b, HelpColumn column) {
    using Kind = orv::ActionBinding::Kind;
    if (column == HelpColumn::Keyboard) return b.kind == Kind::Key ? key_label(b.code) : std::string();
    if (b.kind == Kind::PadButton) return pad_button_label(b.code);
    if (b.kind == Kind::PadAxis) return pad_axis_label(b.code, b.axis_sign);
    return {};
}

std::vector<std::string> action_labels(const orv::Input& in, const char* action, HelpColumn column) {
    std::vector<std::string> out;
    const orv::ActionDef* def = in.action_def(action);
    // An action unknown to the map yields an empty list, the same result as an action with no
    // binding in this column.
    if (!def) return out;
    for (const orv::ActionBinding& b : def->bindings) {
        std::string label = binding_label(b, column);
        if (!label.empty() && std::find(out.begin(), out.end(), label) == out.end())
            out.push_back(std::move(label));
    }
    return out;
}

std::string controls_help_text(const orv::Input& in, HelpColumn column) {
    std::string text = orv::tr(column == HelpColumn::Keyboard ? "K_HELP_KEYBOARD" : "K_HELP_PAD") + "\n\n";
    for (const HelpRow& row : flight_help_rows()) {
        std::string keys;
        for (const auto& part : row.parts) {
            // action_labels removes repeats within one action only, so labels are checked again
            // here across the actions that share a part. Two parts of the same row may still show
            // the same label.
            std::vector<std::string> labels;
            for (const char* action : part)
                for (std::string& l : action_labels(in, action, column))
                    if (std::find(labels.begin(), labels.end(), l) == labels.end())
                        labels.push_back(std::move(l));
            // Skipping before the separator is added keeps a stray " / " out of the row when a
            // part has no binding. Parts labelled A, B and then C give "A, B / C".
            if (labels.empty()) continue;
            if (!keys.empty()) keys += " / ";
            for (size_t i = 0; i < labels.size(); ++i) keys += (i ? ", " : "") + labels[i];
        }
        if (!keys.empty()) text += orv::tr(row.name_key) + ": " + keys + "\n";
    }
    return text;
}

}  // namespace orvanta
