// The controls a player meets in the first minutes of a flight, in the real
// Scena_SEA flight scene, driven through the input queue: the arrow keys keep
// flying the plane whatever HUD button was clicked, the controls help names
// the keys the input map binds, the map's camera, and the crash panel's way
// back to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/controls_help.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/plane/parts/FS.h"
#include "orv/class_db.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "orv/value.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

// Helpers for flights opened with fly(). That call fills scn, which plane(), hud() and view() all
// read, so a test has to open its flight before using any of them.
class FlightControls : public flighttest::FlightTest {
protected:
    // The translation server is shared by the whole process and the help tests change its locale,
    // so English goes back here rather than leaking into the next test.
    void TearDown() override { orv::TranslationServer::get().set_locale("en"); }

    // Null when the player node is not an FS, so a test asserts it before reading flight values.
    FS* plane() const { return dynamic_cast<FS*>(scn->player_node()); }
    bool pressed(const char* action) { return tree.input().is_action_pressed(action); }
    // Frames until the ready curtain has lifted and removed itself.
    bool wait_for_curtain() {
        // The node is looked up again in each round because it removes itself, which would leave a
        // kept pointer dangling. The limit of 1200 rounds turns a curtain that never lifts into a
        // failed test instead of a hang.
        for (int i = 0; i < 1200 && hud("readyscreen"); ++i) ui.frames();
        return hud("readyscreen") == nullptr;
    }
    // Sets the camera directly, without the game's own cycle. Any value other than Cockpit or
    // Outside selects cam3.
    void view(CamView v) {
        orv::Camera3D* on = v == CamView::Cockpit   ? scn->cam1.get()
                            : v == CamView::Outside ? scn->cam2.get()
                                                    : scn->cam3.get();
        // The other cameras are cleared first and the chosen one is made current last, so its call
        // has the final word.
        for (orv::Camera3D* c : {scn->cam1.get(), scn->cam2.get(), scn->cam3.get()})
            if (c != on) c->clear_current();
        on->make_current();
    }
};

// --- the arrow keys after a click -----------------------------------------------------------

struct ClickCase {
    // Becomes the end of the test's name, so it must be unique within the suite and hold only
    // letters and digits.
    const char* name;
    const char* button;  // under the top bar
    bool pad;            // a game pad connected, its menus off
};

class FlightControlsAfterClick : public FlightControls, public ::testing::WithParamInterface<ClickCase> {};

// Clicks one top bar button for real, checks that it kept no focus, then sends the arrow keys
// through the same input path and reads the actions they set.
TEST_P(FlightControlsAfterClick, ArrowKeysStillFlyThePlane) {
    const ClickCase& c = GetParam();
    // Done before fly(), so the scene opens with pad 0 already connected and listed in the game's
    // controllers.
    if (c.pad) {
        tree.input().pad_connected(0, "test pad");
        gm->controllers = {0};
    }
    ASSERT_NE(fly(), nullptr);
    ui.frames(30);  // the HUD has found the plane
    ASSERT_NE(plane(), nullptr);
    auto* button = dynamic_cast<orv::Button*>(scn->find_node("TopBar")->find_child(c.button));
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    // Counts the clicks that arrive. A click that missed the button would also leave it without
    // focus, and the focus check below would then pass for the wrong reason.
    button->pressed.connect([&] { ++clicks; });
    ASSERT_TRUE(ui.click(std::string("CanvasTop/UIControl/TopBar/") + c.button));
    ASSERT_EQ(clicks, 1) << "the click reached the button";
    ui.frames(2);
    EXPECT_FALSE(button->has_focus()) << "the click left the focus with the sink";

    struct Arrow {
        const char* key;
        const char* action;
    };
    // Each key is released before the next one goes down, so a pressed action can only come from
    // the key under test, and the second check shows that none stays stuck.
    for (const Arrow& k :
         {Arrow{"Up", "up"}, Arrow{"Down", "down"}, Arrow{"Left", "left"}, Arrow{"Right", "right"}}) {
        ui.key(k.key, true);
        EXPECT_TRUE(pressed(k.action)) << k.key << " after a click on " << c.button;
        ui.key(k.key, false);
        EXPECT_FALSE(pressed(k.action)) << k.key;
    }
    // Held, the arrow moves the plane's elevator input.
    const double before = plane()->zeUP;
    // The input is compared with its value before the press, so no particular rest value is
    // assumed: starting from 0.0 it has to pass 0.1 within the twenty frames.
    ui.key("Up", true);
    ui.frames(20);
    EXPECT_GT(plane()->zeUP, before + 0.1) << "the held key feeds the pitch input";
    ui.key("Up", false);
}

// cam_btn and TIME_btn each appear twice, with and without a pad, so the test names come from the
// name field and not from the button.
INSTANTIATE_TEST_SUITE_P(Buttons, FlightControlsAfterClick,
                         ::testing::Values(ClickCase{"Camera", "cam_btn", false},
                                           ClickCase{"Map", "map_btn", false},
                                           ClickCase{"Atc", "atc_btn", false},
                                           ClickCase{"Time", "TIME_btn", false},
                                           ClickCase{"CameraWithPad", "cam_btn", true},
                                           ClickCase{"TimeWithPad", "TIME_btn", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the clicks above: U switches usingUI, and the same arrow key moves the focus
// while the menus are on and steers once they are off.
TEST_F(FlightControls, PadMenusStillMoveTheFocusFromTheQuitButton) {
    tree.input().pad_connected(0, "test pad");
    gm->controllers = {0};
    ASSERT_NE(fly(), nullptr);
    ui.frames(30);
    ui.tap_key("U");  // the menus on: the focus leaves the sink for the top bar
    ASSERT_TRUE(gm->usingUI);
    auto* quit = dynamic_cast<orv::Control*>(scn->find_node("TopBar")->find_child("Quit"));
    ASSERT_TRUE(quit && quit->has_focus());
    // The focus moves on the press itself, so it is checked while the key is still down.
    ui.key("Right", true);
    EXPECT_FALSE(quit->has_focus()) << "with the menus on the arrows move the focus";
    ui.key("Right", false);
    ui.tap_key("U");
    ASSERT_FALSE(gm->usingUI);
    // Switching the menus off hands the focus back to BtnNada, the sink. Only from there is Right
    // expected to reach the flight action again.
    auto* sink = dynamic_cast<orv::Control*>(hud("BtnNada"));
    ASSERT_TRUE(sink && sink->has_focus());
    ui.key("Right", true);
    EXPECT_TRUE(pressed("right"));
    ui.key("Right", false);
}

// --- the controls help ------------------------------------------------------------------------

// The labels each part of a row should show, read straight from the map file.
std::set<std::string> bound_labels(const orv::Value& map, const std::vector<const char*>& actions,
                                   HelpColumn column) {
    // A set, because neither the order of the bindings nor two bindings with the same label should
    // matter to the comparison.
    std::set<std::string> out;
    for (const char* action : actions) {
        // An action the map does not name reads as an empty object with an empty event list, so it
        // adds no label instead of failing.
        const orv::Value& def = map["actions"].value(action, orv::Value::object());
        for (const orv::Value& e : def.value("events", orv::Value::array())) {
            orv::ActionBinding b;
            if (e.contains("key")) {
                b = {orv::ActionBinding::Kind::Key, orv::key_from_name(e["key"].get<std::string>())};
            } else if (e.contains("pad_button")) {
                b = {orv::ActionBinding::Kind::PadButton,
                     orv::pad_button_from_name(e["pad_button"].get<std::string>())};
            } else if (e.contains("pad_axis")) {
                // An axis without a sign counts as its positive direction.
                b = {orv::ActionBinding::Kind::PadAxis,
                     orv::pad_axis_from_name(e["pad_axis"].get<std::string>()), e.value("sign", 1)};
            } else {
                continue;
            }
            // Empty labels are dropped. A part with no label in this column therefore comes back
            // as an empty set, which the caller takes as nothing to show.
            if (std::string l = binding_label(b, column); !l.empty()) out.insert(l);
        }
    }
    return out;
}

// Cuts text at every sep and keeps empty pieces, so a blank line survives as an empty string and
// an empty text gives one empty piece. sep must not be empty, or from would never advance.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    size_t from = 0;
    // With "F / R" and " / " the match is at 1, "F" is stored and from becomes 4; no further match
    // is found and the tail "R" is added after the loop.
    for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

class FlightControlsHelp : public FlightControls, public ::testing::WithParamInterface<const char*> {};

// Whatever the language, every line of the help names exactly the keys that
// content/input_map.json binds to that control, and every bound control is there.
TEST_P(FlightControlsHelp, NamesTheKeysTheInputMapBinds) {
    // Set after the fixture's boot, which chose English, and before fly(), so the scene is built
    // in the language under test.
    orv::TranslationServer::get().set_locale(GetParam());
    ASSERT_NE(fly(), nullptr);
    // The map is read from the source tree and parsed here, so the expected keys do not depend on
    // what the running game loaded.
    std::ifstream file(std::string(ORV_TEST_SOURCE_DIR) + "/content/input_map.json");
    std::stringstream ss;
    ss << file.rdbuf();
    const orv::Value map = orv::Value::parse(ss.str());

    struct Column {
        const char* label;
        HelpColumn column;
        const char* heading;
    };
    for (const Column& col : {Column{"controlsINfo2", HelpColumn::Keyboard, "K_HELP_KEYBOARD"},
                              Column{"controlsINfo", HelpColumn::Pad, "K_HELP_PAD"}}) {
        auto* label = dynamic_cast<orv::Label*>(hud("Panel_Manual")->find_node(col.label));
        ASSERT_NE(label, nullptr) << col.label;
        const std::vector<std::string> lines = split(label->text(), "\n");
        // A heading, one more line and at least one row; the loop below starts reading at index 2.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], orv::tr(col.heading));
        // A text equal to its own key is taken as a missing translation.
        EXPECT_NE(orv::tr(col.heading), col.heading) << "translated in " << GetParam();
        size_t at = 2;
        for (const HelpRow& row : flight_help_rows()) {
            std::vector<std::set<std::string>> parts;
            // Parts without a label in this column are left out, so the count and positions in
            // parts match the pieces the line shows between its slashes.
            for (const auto& part : row.parts)
                if (auto set = bound_labels(map, part, col.column); !set.empty()) parts.push_back(set);
            if (parts.empty()) continue;  // nothing bound in this column: no line
            const std::string name = orv::tr(row.name_key);
            EXPECT_NE(name, row.name_key) << "translated in " << GetParam();
            ASSERT_LT(at, lines.size()) << row.name_key << " missing";
            const std::string& line = lines[at++];
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test. The + 2 below then skips the colon and the space.
            ASSERT_EQ(line.rfind(name + ": ", 0), 0u) << line;
            const std::vector<std::string> shown = split(line.substr(name.size() + 2), " / ");
            ASSERT_EQ(shown.size(), parts.size()) << line;
            for (size_t i = 0; i < parts.size(); ++i) {
                // "↑, W / ↓, S" was first split into "↑, W" and "↓, S"; here "↑, W" becomes the
                // set of ↑ and W, so the order within a part is free while the order of the parts
                // is not.
                const std::vector<std::string> keys = split(shown[i], ", ");
                EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), parts[i]) << line;
            }
        }
        // Checked first so that lines[at] exists. A row too many would stand where the empty line
        // is expected.
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at], "") << "no line beyond the bound controls";
    }
    // The keys that once stood for other controls now read as the map binds them.
    const std::string keys = dynamic_cast<orv::Label*>(hud("controlsINfo2"))->text();
    // The expected labels above come from binding_label, so a wrong label there could agree with
    // itself. These literal keys do not pass through it.
    EXPECT_NE(keys.find(orv::tr("K_HELP_PITCH") + ": ↑, W / ↓, S"), std::string::npos) << keys;
    EXPECT_NE(keys.find(orv::tr("K_HELP_FLAPS") + ": F / R"), std::string::npos) << keys;
    EXPECT_NE(keys.find(orv::tr("K_HELP_TRAFFIC") + ": V"), std::string::npos) << keys;
}

INSTANTIATE_TEST_SUITE_P(Languages, FlightControlsHelp,
                         ::testing::Values("en", "fr", "es", "pt", "de", "zh", "ja"));

// --- the map and the camera -------------------------------------------------------------------

// Opening the map flies from the cockpit whatever view was on, and closing it
// leaves that view; from the outside view the map stays open.
TEST_F(FlightControls, MapTogglePutsTheCockpitCameraOnAndClosingKeepsIt) {
    ASSERT_NE(fly(), nullptr);
    ui.frames(2);
    orv::Node* panel = hud("PanelMap");
    // Each pass hides the panel and sets the view anew, because the pass before it ends in the
    // cockpit and, after the outside view, with the map still open.
    for (CamView from : {CamView::Cockpit, CamView::Outside, CamView::FlyBy}) {
        set_shown(panel, false);
        view(from);
        ASSERT_EQ(scn->current_view(), from);
        ui.tap_key("M");
        EXPECT_TRUE(is_shown(panel));
        EXPECT_EQ(scn->current_view(), CamView::Cockpit);
        ui.frames(30);
        EXPECT_EQ(scn->current_view(), CamView::Cockpit) << "the view stays while the map is open";
        // M has just switched to the cockpit. Without going back to the starting view, the check
        // after closing could not tell a kept view from a forced one.
        view(from);
        // Both close buttons hide it and change no camera.
        ASSERT_TRUE(
            ui.click(from == CamView::Outside ? "HUD/PanelMap/btn_closeMap" : "HUD/PanelMap/btn_close"));
        EXPECT_FALSE(is_shown(panel));
        EXPECT_EQ(scn->current_view(), from) << "closing the map keeps the view";
        // An open map stays open when the toggle comes from the outside view.
        set_shown(panel, true);
        // The view is still the starting one here, so this press closes the map from the cockpit
        // and the fly-by view but not from the outside view. All three end in the cockpit.
        ui.tap_key("M");
        EXPECT_EQ(is_shown(panel), from == CamView::Outside);
        EXPECT_EQ(scn->current_view(), CamView::Cockpit);
    }
}

// --- the crash --------------------------------------------------------------------------------

TEST_F(FlightControls, AWreckStandsStillWhateverThePilotPresses) {
    ASSERT_NE(fly(), nullptr);
    ui.frames(30);
    FS* p = plane();
    ASSERT_NE(p, nullptr);
    ui.key("PageUp", true);  // throttle up and roll
    ui.frames(240);
    // The plane must really be under power and rolling first, otherwise standing still after the
    // crash would prove nothing.
    ASSERT_GT(p->push, 0.3);
    ASSERT_GT(p->speedKPH, 1.0);
    const glm::vec3 where = p->global_position();
    p->calldestruct(false);
    ASSERT_TRUE(scn->destroyCalled);
    ui.frames(180);  // the throttle key still held
    EXPECT_EQ(p->speedKPH, 0.0);
    EXPECT_EQ(p->push, 0.0);
    EXPECT_LT(glm::distance(p->global_position(), where), 1.0f) << "the wreck does not roll on";
    auto* top = dynamic_cast<orv::Label*>(hud("LabelTop"));
    ASSERT_NE(top, nullptr);
    const std::string shown = top->text();
    ASSERT_NE(shown.find(" Kts"), std::string::npos) << shown;
    // Takes what stands before the unit and strips the padding, so "  0 Kts" compares as "0".
    std::string knots = shown.substr(0, shown.find(" Kts"));
    knots.erase(std::remove(knots.begin(), knots.end(), ' '), knots.end());
    EXPECT_EQ(knots, "0") << shown;
    // The leading space matters: "10%" and "100%" also end in "0%" but not in " 0%". The text
    // holds " Kts", so it is long enough for the last three characters.
    EXPECT_EQ(shown.substr(shown.size() - 3), " 0%") << shown;
    ui.key("PageUp", false);
    ui.frames(60);
    EXPECT_EQ(top->text(), shown) << "the HUD stays at rest";
}

struct CrashExitCase {
    const char* name;
    bool pad;  // a pad player presses the focused button; a mouse player clicks it
};

class FlightControlsCrashExit : public FlightControls, public ::testing::WithParamInterface<CrashExitCase> {};

// Crashes the plane and leaves through the panel's button, by focus and Return for a pad or by a
// click for a mouse. Both must end in an unpaused main menu with the flight reset.
TEST_P(FlightControlsCrashExit, CrashPanelLeadsBackToTheMainMenu) {
    if (GetParam().pad) {
        tree.input().pad_connected(0, "test pad");
        gm->controllers = {0};
    }
    ASSERT_NE(fly(), nullptr);
    ASSERT_TRUE(wait_for_curtain());
    // A marker: it is set here only so that the reset can be seen to clear it.
    gm->CoPilot_Mode = true;
    plane()->calldestruct(true);
    ASSERT_TRUE(is_shown(hud("OHNOPanel")));
    auto* button = dynamic_cast<orv::Button*>(hud("CrashMenu"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(is_shown(button));
    EXPECT_EQ(button->text(), orv::tr("K_HUD_CRASH_MENU"));
    if (GetParam().pad) {
        // No key has moved the focus, so the panel itself must have given it to the button for
        // Return to work.
        EXPECT_TRUE(button->has_focus());
        ui.tap_key("Return");
    } else {
        // Asks which control lies under the button's centre before clicking, so a failure names
        // the control that covers it.
        orv::Control* at = gui.control_at(button->global_rect().center());
        ASSERT_EQ(at, button) << (at ? at->name() + " under " + at->parent()->name()
                                     : std::string("nothing"));
        ASSERT_TRUE(ui.click("HUD/OHNOPanel/CrashMenu"));
    }
    ui.frames();
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(gm->CoPilot_Mode) << "the flight was reset";
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Players, FlightControlsCrashExit,
                         ::testing::Values(CrashExitCase{"Mouse", false}, CrashExitCase{"Pad", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
