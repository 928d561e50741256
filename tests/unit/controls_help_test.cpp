// The flight's controls help, written from the input map: how a binding is
// named for the player, which column shows it, and that the text follows the
// map (a key bound elsewhere moves with it; a control with no key is left out).
#include "game/gplay/hud/controls_help.h"

#include <gtest/gtest.h>

#include <string>

#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/scene_tree.h"

namespace {

using orv::ActionBinding;
using orvanta::HelpColumn;
using Kind = ActionBinding::Kind;

TEST(ControlsHelp, BindingsAreNamedAsTheKeysAndPadsReadInTheirOwnColumn) {
    struct Case {
        ActionBinding binding;
        HelpColumn column;
        const char* shown;
    };
    const Case cases[] = {
        {{Kind::Key, orv::key_from_name("Up")}, HelpColumn::Keyboard, "↑"},
        {{Kind::Key, orv::key_from_name("Left")}, HelpColumn::Keyboard, "←"},
        {{Kind::Key, orv::key_from_name("W")}, HelpColumn::Keyboard, "W"},
        {{Kind::Key, orv::key_from_name("PageUp")}, HelpColumn::Keyboard, "PageUp"},
        {{Kind::Key, orv::key_from_name("Keypad +")}, HelpColumn::Keyboard, "Keypad +"},
        {{Kind::PadButton, orv::pad_button_from_name("a")}, HelpColumn::Pad, "A"},
        {{Kind::PadButton, orv::pad_button_from_name("leftshoulder")}, HelpColumn::Pad, "LB"},
        {{Kind::PadButton, orv::pad_button_from_name("rightstick")}, HelpColumn::Pad, "R3"},
        {{Kind::PadButton, orv::pad_button_from_name("dpdown")}, HelpColumn::Pad, "D-pad ↓"},
        {{Kind::PadButton, orv::pad_button_from_name("back")}, HelpColumn::Pad, "Back"},
        {{Kind::PadAxis, orv::pad_axis_from_name("lefty"), -1}, HelpColumn::Pad, "LS ↑"},
        {{Kind::PadAxis, orv::pad_axis_from_name("leftx"), 1}, HelpColumn::Pad, "LS →"},
        {{Kind::PadAxis, orv::pad_axis_from_name("righty"), 1}, HelpColumn::Pad, "RS ↓"},
        {{Kind::PadAxis, orv::pad_axis_from_name("righttrigger"), 1}, HelpColumn::Pad, "RT"},
        // Each column shows only its own kind; mouse buttons in neither.
        {{Kind::PadButton, orv::pad_button_from_name("a")}, HelpColumn::Keyboard, ""},
        {{Kind::Key, orv::key_from_name("W")}, HelpColumn::Pad, ""},
        {{Kind::MouseButton, 1}, HelpColumn::Keyboard, ""},
        {{Kind::MouseButton, 1}, HelpColumn::Pad, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(orvanta::binding_label(c.binding, c.column), c.shown) << c.shown;
}

TEST(ControlsHelp, TextFollowsTheMapRowByRow) {
    orv::FrameClock clock;
    orv::Input in(clock);
    // Translation keys show as themselves without a table.
    ASSERT_TRUE(in.load_map_json(R"({"actions": {
        "up": {"events": [{"key": "I"}, {"key": "Up"}, {"key": "I"}, {"pad_axis": "lefty", "sign": -1}]},
        "down": {"events": [{"key": "K"}]},
        "pushUP": {"events": [{"key": "PageUp"}]},
        "push": {"events": [{"key": "Home"}, {"pad_axis": "righttrigger"}]},
        "pushDW": {"events": [{"key": "PageDown"}]},
        "pushdw": {"events": [{"pad_axis": "lefttrigger"}]},
        "gear": {"events": [{"pad_button": "y"}]},
        "Map": {"events": []}
    }})"));
    EXPECT_EQ(orvanta::controls_help_text(in, HelpColumn::Keyboard),
              "K_HELP_KEYBOARD\n\n"
              "K_HELP_PITCH: I, ↑ / K\n"
              "K_HELP_THROTTLE: PageUp, Home / PageDown\n");
    EXPECT_EQ(orvanta::controls_help_text(in, HelpColumn::Pad),
              "K_HELP_PAD\n\n"
              "K_HELP_PITCH: LS ↑\n"
              "K_HELP_THROTTLE: RT / LT\n"
              "K_HELP_GEAR: Y\n");

    // Bind the gear to a key and the text follows at once.
    ASSERT_TRUE(in.load_map_json(R"({"actions": {"gear": {"events": [{"key": "L"}]}}})"));
    EXPECT_EQ(orvanta::controls_help_text(in, HelpColumn::Keyboard), "K_HELP_KEYBOARD\n\nK_HELP_GEAR: L\n");
    EXPECT_EQ(orvanta::controls_help_text(in, HelpColumn::Pad), "K_HELP_PAD\n\n");
}

TEST(ControlsHelp, EveryRowNamesActionsTheGameKnows) {
    // A typing slip in the table would silently drop a row from the help.
    orv::FrameClock clock;
    orv::Input in(clock);
    ASSERT_TRUE(in.load_map_file(std::string(ORV_TEST_SOURCE_DIR) + "/content/input_map.json"));
    for (const orvanta::HelpRow& row : orvanta::flight_help_rows())
        for (const auto& part : row.parts)
            for (const char* action : part)
                EXPECT_TRUE(in.has_action(action)) << row.name_key << ": " << action;
}

}  // namespace
