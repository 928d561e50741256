// The settings panel in the booted game: its own scene instanced in an office
// stand-in (colour filter, key click, the office's localisation) and in the
// developer scene of its own. The choice buttons store their option at once
// and show alone pressed; the stored options show on the controls; the buses
// follow the sliders; Save writes the sliders and opens the main menu, Cancel
// opens the office again without them; what was chosen reaches the flight
// (render scale, game speed, camera turn rate); keyboard and pad reach every
// control.
#include <cmath>
#include <string>
#include <vector>

#include "career_fixture.h"
#include "game/data/scene_paths.h"
#include "game/fx/ScreenStyle.h"
#include "game/fx/ViewportPixelation.h"
#include "game/gplay/cameras/camera_view.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/localize/language.h"
#include "game/localize/localizeOffice.h"
#include "game/node_helpers.h"
#include "game/panels/Settings.h"
#include "game/text/rules/sounds.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/option_button.h"
#include "orv/ui/range.h"

namespace {

using careertest::CareerScene;
using orvanta::Settings;

constexpr const char* kPanel = "CenterContainer/Panel_Settings/";

// The office as far as the panel sees it: the colour filter that follows the
// saved style, the key-click player and the panel where the office holds it;
// `extra` adds nodes at the root.
std::string office_stand_in(const std::string& name, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "type": "Control", "props": {"full_rect": true},
  "children": [
    {"name": "ScreenMode", "instance": "Scenes/UI/ScreenMode", "props": {"canChange": true}},
    {"name": "AudioKeyboard", "type": "AudioStreamPlayer", "props": {"bus": "GPlay"}},)" +
           extra + R"(
    {"name": "CenterContainer", "type": "Control", "props": {"full_rect": true}, "children": [
      {"name": "Panel_Settings", "instance": "Scenes/UI/SettingsPanel"}]}]})";
}

class SettingsPanel : public CareerScene {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        if (HasFatalFailure()) return;
        stand_ins.write("Scenes/GamesScenes/CompS.scene.json", office_stand_in("CompS"));
        // The same with the office's localisation, whose other panels it lacks.
        stand_ins.write(
            "Scenes/GamesScenes/OfficeTexts.scene.json",
            office_stand_in("OfficeTexts",
                            R"({"name": "localizeOffice", "type": "Node", "script": "localizeOffice"},)"));
        auto& audio = orv::AudioServer::get();
        audio.set_silent(true);
        audio.reset_buses();
    }
    // Opens the office stand-in on its settings page, with the options as given.
    void open_office(const orv::Value& options = orv::Value::object(), const std::string& scene = "CompS") {
        for (auto it = options.begin(); it != options.end(); ++it) gm->data["options"][it.key()] = *it;
        gm->save_game();
        gm->office_op = 3;
        open(scene);
        ui.frames();
        panel = at<Settings>("CenterContainer/Panel_Settings");
        ASSERT_NE(panel, nullptr);
    }
    orv::Button* button(const std::string& name) const { return at<orv::Button>(kPanel + name); }
    orv::HSlider* slider(const std::string& name) const { return at<orv::HSlider>(kPanel + name); }
    const orv::Value& option(const char* key) const { return gm->data["options"][key]; }
    orv::Value saved_option(const char* key) const { return saved()["options"][key]; }
    bool click(const std::string& name) { return ui.click(kPanel + name); }
    // The names of the pressed buttons among `names`.
    std::vector<std::string> pressed(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const std::string& n : names)
            if (orv::Button* b = button(n); b && b->is_pressed()) out.push_back(n);
        return out;
    }
    static float bus_db(const char* bus) { return orv::AudioServer::get().get_bus_volume_db(bus); }
    std::string filter_shown() const {
        auto* mode = at<orvanta::ScreenStyle>("ScreenMode");
        if (!mode || !mode->overlay() || !mode->overlay()->visible()) return "";
        return mode->overlay()->material() ? mode->overlay()->material()->path() : "<none>";
    }
    std::string focused_name() const {
        orv::Control* f = gui.focused();
        return f ? f->name() : "";
    }

    Settings* panel = nullptr;
};

const std::vector<std::string> kPixelationButtons = {"pix_low", "pix_mid", "pix_hi"};
const std::vector<std::string> kStyleButtons = {"stl_OFF", "stl_AMBAR", "stl_GREEN", "stl_LATE",
                                                "stl_ORANGE"};
const std::vector<std::string> kPanButtons = {"panCam_rear", "panCam_orbit"};

// --- the choice buttons ------------------------------------------------------------------

struct ChoiceCase {
    const char* button;
    const char* option;
    orv::Value stores;
    const std::vector<std::string>* group;
    const char* filter;  // the colour filter shown after the click (style buttons)
};

TEST_F(SettingsPanel, EachChoiceButtonStoresItsValueAtOnceAndShowsAlonePressed) {
    const ChoiceCase cases[] = {
        {"pix_low", "pixelation", 0.85, &kPixelationButtons, ""},
        {"pix_mid", "pixelation", 0.7, &kPixelationButtons, ""},
        {"pix_hi", "pixelation", 0.5, &kPixelationButtons, ""},
        {"stl_OFF", "graphics_set", 0, &kStyleButtons, ""},
        {"stl_AMBAR", "graphics_set", 1, &kStyleButtons, "Assets/Materials/8C_Style_Ambar"},
        {"stl_GREEN", "graphics_set", 2, &kStyleButtons, "Assets/Materials/8C_Style_Green"},
        {"stl_LATE", "graphics_set", 3, &kStyleButtons, "Assets/Materials/8C_Style_Late"},
        {"stl_ORANGE", "graphics_set", 4, &kStyleButtons, "Assets/Materials/8C_Style_Orange"},
        {"panCam_rear", "pan_cam", "rear", &kPanButtons, ""},
        {"panCam_orbit", "pan_cam", "orbit", &kPanButtons, ""},
    };
    // Start from values no button stands for (pan: the other button), so every click changes something.
    open_office({{"pixelation", 0.6}, {"graphics_set", 9}, {"pan_cam", "orbit"}});
    count_saves();
    auto* keys = at<orv::AudioStreamPlayer>(orvanta::sounds::kKeyboardPlayer);
    ASSERT_NE(keys, nullptr);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.button);
        keys->set_stream("");
        ASSERT_TRUE(click(c.button));
        // Each button clicks a key on the office's player.
        EXPECT_NE(keys->stream_path(), "");
        EXPECT_EQ(option(c.option), c.stores);
        EXPECT_EQ(pressed(*c.group), std::vector<std::string>{c.button});
        // Clicking the chosen button again keeps it chosen.
        ASSERT_TRUE(click(c.button));
        EXPECT_EQ(pressed(*c.group), std::vector<std::string>{c.button});
        if (c.group == &kStyleButtons) {
            EXPECT_EQ(filter_shown(), c.filter);
        }
    }
    EXPECT_EQ(saves, 0) << "a choice is kept in memory until the next save";
    EXPECT_EQ(scene_name(), "CompS");
}

struct StoredCase {
    orv::Value options;
    std::vector<std::string> pressed;  // among all three groups
};

TEST_F(SettingsPanel, TheStoredOptionsShowOnTheControls) {
    const StoredCase cases[] = {
        {{{"pixelation", 0.85}, {"graphics_set", 0}, {"pan_cam", "rear"}},
         {"pix_low", "stl_OFF", "panCam_rear"}},
        {{{"pixelation", 0.7}, {"graphics_set", 2}, {"pan_cam", "orbit"}},
         {"pix_mid", "stl_GREEN", "panCam_orbit"}},
        {{{"pixelation", 0.5}, {"graphics_set", 4}, {"pan_cam", "rear"}},
         {"pix_hi", "stl_ORANGE", "panCam_rear"}},
        // No button for 0.6 or style 7: those groups stay as the scene sets them (nothing pressed);
        // any pan mode but "rear" shows the orbit button.
        {{{"pixelation", 0.6}, {"graphics_set", 7}, {"pan_cam", "sideways"}}, {"panCam_orbit"}},
        {{{"pixelation", "0.7"}, {"graphics_set", 2.5}, {"pan_cam", 1}}, {"panCam_orbit"}},
    };
    std::vector<std::string> all = kPixelationButtons;
    all.insert(all.end(), kStyleButtons.begin(), kStyleButtons.end());
    all.insert(all.end(), kPanButtons.begin(), kPanButtons.end());
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.options.dump());
        open_office(c.options);
        EXPECT_EQ(pressed(all), c.pressed);
    }
}

TEST_F(SettingsPanel, TheSlidersShowTheStoredNumbersWithinTheirRanges) {
    open_office({{"dbmusic", -12}, {"dbgplay", -6}, {"ctlr_sensitivity", 0.8}, {"timeScale", 1.5}});
    EXPECT_DOUBLE_EQ(slider("MusicSlider")->value(), -12);
    EXPECT_DOUBLE_EQ(slider("GPlaySlider")->value(), -6);
    EXPECT_NEAR(slider("Ctrlr_Sense")->value(), 0.8, 1e-9);
    EXPECT_NEAR(slider("Time_Scale")->value(), 1.5, 1e-9);
    // Every range holds the option's default, and a volume can go well below it.
    for (const auto& [name, fallback] : std::vector<std::pair<std::string, double>>{
             {"MusicSlider", 0}, {"GPlaySlider", 0}, {"Ctrlr_Sense", 0.5}, {"Time_Scale", 1.1}}) {
        orv::HSlider* s = slider(name);
        EXPECT_LE(s->min_value, fallback) << name;
        EXPECT_GE(s->max_value, fallback) << name;
        EXPECT_GT(s->step, 0) << name;
    }
    EXPECT_LE(slider("MusicSlider")->min_value, -40);
    EXPECT_GT(slider("Ctrlr_Sense")->min_value, 0) << "a sensitivity of 0 would freeze the cameras";
    EXPECT_GT(slider("Time_Scale")->min_value, 0) << "a game speed of 0 would stop the flight";
}

// --- the buses and the game-speed label -----------------------------------------------------

TEST_F(SettingsPanel, TheBusesFollowTheStoredVolumesAndThenTheSliders) {
    open_office({{"dbmusic", -12}, {"dbgplay", -6}});
    EXPECT_FLOAT_EQ(bus_db("Music"), -12);
    EXPECT_FLOAT_EQ(bus_db("GPlay"), -6);
    // A click on a slider's middle sets it there; the bus follows by the next frame.
    ASSERT_TRUE(click("MusicSlider"));
    const double middle = slider("MusicSlider")->value();
    EXPECT_NE(middle, -12);
    EXPECT_FLOAT_EQ(bus_db("Music"), static_cast<float>(middle));
    EXPECT_DOUBLE_EQ(panel->music_db, middle);
    // The keyboard moves a focused slider one step at a time.
    slider("GPlaySlider")->grab_focus();
    ui.tap_key("Left");
    ui.frames();
    EXPECT_DOUBLE_EQ(slider("GPlaySlider")->value(), -6 - slider("GPlaySlider")->step);
    EXPECT_FLOAT_EQ(bus_db("GPlay"), static_cast<float>(-6 - slider("GPlaySlider")->step));
    // Hidden (the office on another page), the panel still sets both buses.
    orvanta::hide(panel);
    slider("MusicSlider")->set_value(-20);
    ui.frames();
    EXPECT_FLOAT_EQ(bus_db("Music"), -20);
    // Nothing of it is stored until Save.
    EXPECT_EQ(option("dbmusic"), -12);
    EXPECT_EQ(saved_option("dbmusic"), -12);
}

TEST_F(SettingsPanel, TheGameSpeedLabelReadsTheSlider) {
    open_office();
    const struct {
        double speed;
        const char* shown;
    } cases[] = {{1.5, "1.5 x"}, {1.1, "1.1 x"}, {2.0, "2 x"}, {0.5, "0.5 x"}, {0.7, "0.7 x"}};
    for (const auto& c : cases) {
        slider("Time_Scale")->set_value(c.speed);
        ui.frames();
        EXPECT_EQ(at<orv::Label>(std::string(kPanel) + "Label6")->text(), orv::tr("K_OFFC_TIME") + c.shown)
            << c.speed;
    }
}

// --- Save and Cancel -------------------------------------------------------------------------

TEST_F(SettingsPanel, SaveWritesTheSlidersAndTheChoicesAndOpensTheMainMenu) {
    open_office({{"dbmusic", 0}, {"dbgplay", 0}, {"ctlr_sensitivity", 0.5}, {"timeScale", 1.1}});
    ASSERT_TRUE(click("pix_hi"));
    ASSERT_TRUE(click("panCam_orbit"));
    slider("MusicSlider")->set_value(-18);
    slider("GPlaySlider")->set_value(-9);
    slider("Ctrlr_Sense")->set_value(1.2);
    slider("Time_Scale")->set_value(1.5);
    count_saves();
    // Pressed (the click is in the pad test below): the file is written before the switch,
    // since the main menu saves again as it opens.
    panel->_on_Save_button_up();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(gm->office_op, 0);
    const orv::Value file = saved();
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu") << "Save returns to the main menu, not to the office";
    EXPECT_DOUBLE_EQ(file["options"]["dbmusic"].get<double>(), -18);
    EXPECT_DOUBLE_EQ(file["options"]["dbgplay"].get<double>(), -9);
    EXPECT_NEAR(file["options"]["ctlr_sensitivity"].get<double>(), 1.2, 1e-9);
    EXPECT_NEAR(file["options"]["timeScale"].get<double>(), 1.5, 1e-9);
    EXPECT_EQ(file["options"]["pixelation"], 0.5);
    EXPECT_EQ(file["options"]["pan_cam"], "orbit");
    // The main menu sets the music bus from the saved level.
    EXPECT_FLOAT_EQ(bus_db("Music"), -18);

    // After a restart the panel shows what was saved.
    gm->data = orv::Value::object();
    gm->load_game();
    open_office();
    EXPECT_DOUBLE_EQ(slider("MusicSlider")->value(), -18);
    EXPECT_DOUBLE_EQ(slider("GPlaySlider")->value(), -9);
    EXPECT_NEAR(slider("Ctrlr_Sense")->value(), 1.2, 1e-9);
    EXPECT_NEAR(slider("Time_Scale")->value(), 1.5, 1e-9);
    EXPECT_EQ(pressed(kPixelationButtons), std::vector<std::string>{"pix_hi"});
    EXPECT_EQ(pressed(kPanButtons), std::vector<std::string>{"panCam_orbit"});
}

TEST_F(SettingsPanel, CancelOpensTheOfficeAgainWithoutStoringTheSliders) {
    open_office({{"dbmusic", -10}, {"graphics_set", 0}, {"timeScale", 1.1}});
    ASSERT_TRUE(click("stl_GREEN"));
    slider("MusicSlider")->set_value(-30);
    slider("Time_Scale")->set_value(1.8);
    ui.frames();
    EXPECT_FLOAT_EQ(bus_db("Music"), -30) << "the moved slider is heard at once";
    count_saves();
    ASSERT_TRUE(click("Cancel"));

    EXPECT_EQ(scene_name(), "CompS");
    EXPECT_EQ(gm->office_op, 0) << "the office opens again on its main page";
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(option("dbmusic"), -10);
    EXPECT_EQ(option("timeScale"), 1.1);
    EXPECT_EQ(saved_option("dbmusic"), -10);
    // The office opened again: the sliders show the stored options and the bus follows them.
    panel = at<Settings>("CenterContainer/Panel_Settings");
    ASSERT_NE(panel, nullptr);
    ui.frames();
    EXPECT_DOUBLE_EQ(slider("MusicSlider")->value(), -10);
    EXPECT_NEAR(slider("Time_Scale")->value(), 1.1, 1e-9);
    EXPECT_FLOAT_EQ(bus_db("Music"), -10);
    // The style chosen before Cancel stays in force for the run, shown and pressed.
    EXPECT_EQ(option("graphics_set"), 2);
    EXPECT_EQ(filter_shown(), "Assets/Materials/8C_Style_Green");
    EXPECT_EQ(pressed(kStyleButtons), std::vector<std::string>{"stl_GREEN"});
}

// --- where the options take effect --------------------------------------------------------

TEST_F(SettingsPanel, WhatIsSavedReachesTheFlight) {
    const struct {
        const char* pixelation_button;
        double render_scale;
        double time_scale;
        double sensitivity;
    } cases[] = {{"pix_low", 0.85, 1.5, 1.0}, {"pix_hi", 0.5, 0.8, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelation_button);
        open_office();
        ASSERT_TRUE(click(c.pixelation_button));
        slider("Time_Scale")->set_value(c.time_scale);
        slider("Ctrlr_Sense")->set_value(c.sensitivity);
        ASSERT_TRUE(click("Save"));
        ASSERT_EQ(scene_name(), "MainMenu");

        orvanta::FlightLaunch launch;
        launch.map = "Scena_SEA";
        launch.mode = "free";
        launch.plane = "A319";
        std::string error;
        ASSERT_TRUE(orvanta::prepare_flight(*gm, launch, &error)) << error;
        ASSERT_TRUE(tree.change_scene_now(orvanta::flight_scene_path(launch.map)));
        auto* scn = dynamic_cast<orvanta::Scn_Scene*>(tree.current_scene());
        ASSERT_NE(scn, nullptr);
        // The 3D view is drawn at the chosen fraction of the window.
        auto* view = scn->get_node_as<orvanta::ViewportPixelation>("ViewportContainer/Viewport");
        ASSERT_NE(view, nullptr);
        EXPECT_DOUBLE_EQ(view->s, c.render_scale);
        // The flight runs at the chosen game speed.
        EXPECT_NEAR(tree.time_scale(), c.time_scale, 1e-9);
        // The camera rigs turn by the stick times the chosen sensitivity.
        orv::Node3D* rig = scn->add<orv::Node3D>("TestRig");
        tree.input().action_press("left", 1.0f);
        orvanta::steer_rig_by_stick(*rig, nullptr, tree.input(), 0.5);
        tree.input().action_release("left");
        EXPECT_NEAR(rig->rotation().y, -0.5 * c.sensitivity, 1e-6);
        tree.set_time_scale(1.0);
    }
}

// --- keyboard and pad ------------------------------------------------------------------------

TEST_F(SettingsPanel, KeyboardAndPadReachEveryControlFromSave) {
    open_office();
    // Tab lands on Save; Tab then walks every control once and comes back to Save.
    ui.tap_key("Tab");
    EXPECT_EQ(focused_name(), "Save");
    const std::vector<std::string> order = {"pix_low",     "pix_mid",      "pix_hi",      "stl_OFF",
                                            "stl_AMBAR",   "stl_GREEN",    "stl_LATE",    "stl_ORANGE",
                                            "panCam_rear", "panCam_orbit", "MusicSlider", "GPlaySlider",
                                            "Ctrlr_Sense", "Time_Scale",   "opMenu",      "stl_ctrls",
                                            "reset_btn",   "Cancel",       "Save"};
    for (const std::string& name : order) {
        ui.tap_key("Tab");
        EXPECT_EQ(focused_name(), name);
    }
    // Enter presses the focused choice button.
    while (focused_name() != "stl_AMBAR") ui.tap_key("Tab");
    ui.tap_key("Return");
    EXPECT_EQ(option("graphics_set"), 1);
    // Escape is the panel's Cancel.
    ui.tap_key("Escape");
    EXPECT_EQ(scene_name(), "CompS");
    EXPECT_EQ(gm->office_op, 0);
}

TEST_F(SettingsPanel, APadPlayerSavesWithTheDefaultButton) {
    open_office({{"dbmusic", 0}});
    // A pad plugged in gets the panel's default control.
    connect_pad();
    ui.frames();
    EXPECT_EQ(focused_name(), "Save");
    // Up from Save reaches Cancel; B cancels from anywhere.
    ui.tap_pad("dpup");
    EXPECT_EQ(focused_name(), "Cancel");
    ui.tap_pad("dpdown");
    ui.tap_pad("a");
    EXPECT_EQ(scene_name(), "MainMenu");
}

// --- the office's controls on the panel --------------------------------------------------

TEST_F(SettingsPanel, TheLanguageListHoldsTheSevenLanguagesInCodeOrderByTheirOwnNames) {
    open_office();
    auto* list = at<orv::OptionButton>(std::string(kPanel) + "opMenu");
    ASSERT_NE(list, nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"en", "English"}, {"fr", "Français"}, {"es", "Español"}, {"pt", "Português"},
        {"de", "Deutsch"}, {"zh", "中文"},     {"ja", "日本語"}};
    ASSERT_EQ(list->item_count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list->item_count(); ++i) {
        EXPECT_EQ(orvanta::kLanguages[static_cast<size_t>(i)], expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(list->item_text(i), expected[static_cast<size_t>(i)].second);
    }
    EXPECT_NE(at<orv::Button>(std::string(kPanel) + "reset_btn"), nullptr);
    EXPECT_NE(at<orv::Button>(std::string(kPanel) + "stl_ctrls"), nullptr);
    // Choosing a language saves and leaves the office: a pad's sideways press on the list
    // must not choose one by stepping through it.
    int chosen = 0;
    list->item_selected.connect([&](int) { ++chosen; });
    const int shown = list->selected();
    connect_pad();
    list->grab_focus();
    ui.tap_pad("dpleft");
    ui.tap_pad("dpright");
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(list->selected(), shown);
}

TEST_F(SettingsPanel, TheOfficeLocalisationFindsEverySettingsLabel) {
    open_office(orv::Value::object(), "OfficeTexts");
    auto* localize = at<orvanta::localizeOffice>("localizeOffice");
    ASSERT_NE(localize, nullptr);
    int settings_entries = 0;
    for (const orvanta::ScreenText& t : orvanta::localizeOffice::kTexts) {
        const std::string path = t.path;
        if (path.rfind("CenterContainer/Panel_Settings/", 0) != 0) continue;
        ++settings_entries;
        orv::Node* element = tree.current_scene()->get_node(path);
        ASSERT_NE(element, nullptr) << path;
        if (auto* l = dynamic_cast<orv::Label*>(element))
            EXPECT_EQ(l->text(), orv::tr(t.key)) << path;
        else if (auto* b = dynamic_cast<orv::Button*>(element))
            EXPECT_EQ(b->text(), orv::tr(t.key)) << path;
        else
            ADD_FAILURE() << path << " is no label or button";
    }
    EXPECT_GE(settings_entries, 12);
}

// --- the panel in a scene of its own --------------------------------------------------------

TEST_F(SettingsPanel, RunsInItsOwnDeveloperSceneWithTheFilterAndKeyClickOfItsHost) {
    gm->data["options"]["graphics_set"] = 0;
    ASSERT_TRUE(tree.change_scene_now("Scenes/Dev/SettingsPanel"));
    ui.frames();
    panel = at<Settings>("CenterContainer/Panel_Settings");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->screen_mode(), nullptr);
    auto* keys = at<orv::AudioStreamPlayer>(orvanta::sounds::kKeyboardPlayer);
    ASSERT_NE(keys, nullptr);
    keys->set_stream("");
    ASSERT_TRUE(click("stl_ORANGE"));
    EXPECT_EQ(filter_shown(), "Assets/Materials/8C_Style_Orange");
    EXPECT_NE(keys->stream_path(), "");
    EXPECT_EQ(at<orv::Label>(std::string(kPanel) + "camLabel")->text(), orv::tr("K_OFFC_CAM"));
}

TEST_F(SettingsPanel, WithoutAHostTheButtonsStillStoreTheirChoice) {
    // The panel alone as the screen: no filter and no key-click player to find.
    ASSERT_TRUE(tree.change_scene_now("Scenes/UI/SettingsPanel"));
    ui.frames();
    panel = dynamic_cast<Settings*>(tree.current_scene());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->screen_mode(), nullptr);
    panel->choose_style(3);
    panel->choose_pixelation(0);
    EXPECT_EQ(option("graphics_set"), 3);
    EXPECT_EQ(option("pixelation"), 0.85);
}

}  // namespace
