// The screen presentation of the real flight scenes and career screens,
// headless: the 3D view drawn at the saved pixelation, the low-frame-rate
// watch of a real flight, the saved colour filter, the cockpit's top-bar
// buttons (traffic, ATC, developer), the typed destination box of the map,
// and the tutorial highlights that find the tutorial panel by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/fx/ButtonStyle.h"
#include "game/fx/Debug.h"
#include "game/fx/ScreenStyle.h"
#include "game/fx/UIBlink.h"
#include "game/fx/ViewportPixelation.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/text/typed_text.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

// Path from the scene root to the top bar. It ends in a slash so a button's name can be appended,
// both for node lookups and for the paths given to ui.click.
constexpr const char* kTop = "CanvasTop/UIControl/TopBar/";

// Adds a pretend window to the base flight fixture. Tests assign `window` to resize it, and the
// helpers below read `scn`, so fly must have succeeded before any of them is called.
class FlightScreenFx : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // hooks would still be installed on a fixture that failed to start.
        if (HasFatalFailure()) return;
        orv::OS::WindowHooks hooks;
        // The hook reads the `window` member at every call instead of a copied size, which is how
        // a test can resize the window in mid-flight by assigning the member.
        hooks.get_size = [this](int& w, int& h) {
            w = window.x;
            h = window.y;
        };
        orv::os().set_window_hooks(hooks);
    }
    // The hook holds a pointer to this fixture, and the object behind orv::os() outlives it. Empty
    // hooks replace it before the fixture is destroyed.
    void TearDown() override { orv::os().set_window_hooks({}); }

    // Fixes the plane to the A319, so tests choose only the mode and the map. Callers assert the
    // result is not null before going on.
    Scn_Scene* fly(const std::string& mode = "free", const std::string& map = "Scena_SEA") {
        return FlightTest::fly(mode, "A319", map);
    }
    ViewportPixelation* viewport() const {
        return scn->get_node_as<ViewportPixelation>("ViewportContainer/Viewport");
    }
    // Gives null both when the button is absent and when the node has another type. The developer
    // button test relies on the first case.
    template <class T>
    T* top(const std::string& name) const {
        return dynamic_cast<T*>(scn->get_node(std::string(kTop) + name));
    }
    void frames(int n) { ui.frames(n); }

    glm::ivec2 window{1920, 1080};
};

// --- the 3D view ---------------------------------------------------------------------------

struct PixelationCase {
    const char* map;
    double saved;
    // The window size times the saved scale: 1920 x 1080 at 0.5 gives 960 x 540, and at 1.0 it
    // stays 1920 x 1080.
    glm::ivec2 drawn;  // in a 1920 x 1080 window on a 96-dpi desktop
};

class FlightPixelation : public FlightScreenFx, public ::testing::WithParamInterface<PixelationCase> {};

TEST_P(FlightPixelation, TheSavedOptionSetsTheRenderScale) {
    const PixelationCase& c = GetParam();
    // Saved before the launch, because the script's scale is compared straight after fly, before
    // any frame has run.
    gm->data["options"]["pixelation"] = c.saved;
    ASSERT_NE(fly("free", c.map), nullptr);
    ViewportPixelation* vp = viewport();
    ASSERT_NE(vp, nullptr) << "the flight scene's 3D view carries the pixelation script";
    EXPECT_DOUBLE_EQ(vp->s, c.saved);
    frames(1);
    EXPECT_EQ(vp->size(), c.drawn);
    // A resized window is followed at the next fixed-rate update, at the same scale.
    window = {1280, 720};
    frames(1);
    // The casts cut off fractions, but 0.5 and 1.0 give whole sizes here, 640 x 360 and 1280 x
    // 720. Another scale could make the rounding rule matter.
    EXPECT_EQ(vp->size(), glm::ivec2(static_cast<int>(1280 * c.saved), static_cast<int>(720 * c.saved)));
}

// The map name becomes the test's name. GoogleTest wants these unique and made of letters, digits
// and underscores, so a second case on the same map needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Saved, FlightPixelation,
                         ::testing::Values(PixelationCase{"Scena_SEA", 0.5, {960, 540}},
                                           PixelationCase{"ScenaTraining", 1.0, {1920, 1080}}),
                         [](const auto& info) { return std::string(info.param.map); });

TEST_F(FlightScreenFx, ADenseScreenHalvesTheSavedScaleInFlight) {
    gm->data["options"]["pixelation"] = 0.7;
    // The profile must be in place before the launch, since the scale is read right after it. At
    // this density the saved 0.7 becomes 0.7 / 2 = 0.35.
    orv::os().set_profile({orv::Platform::Desktop, 220, {}});
    ASSERT_NE(fly(), nullptr);
    EXPECT_DOUBLE_EQ(viewport()->s, 0.35);
    // The profile is process-wide state, so the default one is put back for the tests that run
    // later.
    orv::os().set_profile({});
}

TEST_F(FlightScreenFx, ASlowRealFlightLosesItsCloudsOnce) {
    ASSERT_NE(fly(), nullptr);
    ViewportPixelation* vp = viewport();
    ASSERT_NE(vp, nullptr);
    // Counts the signals instead of setting a flag, so that a second one would be noticed.
    int low = 0;
    vp->lowFPS.connect([&] { ++low; });
    // Replaces the measured frame rate with a constant 9, so the result does not depend on the
    // speed of the machine running the test.
    vp->fps_source = [] { return 9.0; };
    auto* clouds = scn->world_node()->get_node_as<orv::Node3D>("CloudsScene");
    ASSERT_NE(clouds, nullptr) << "every flight world has its cloud layer";
    // Checked as visible first, otherwise the hidden clouds at the end would prove nothing about
    // the low frame rate.
    ASSERT_TRUE(clouds->visible());
    orv::Node* source = scn->world_node()->get_node("source");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(dynamic_cast<orv::MultiMeshInstance3D*>(source->find_child("Trees")), nullptr)
        << "the vegetation is a multi-copy group right under source";
    // The flight runs at 1.1 times real time: the first mean comes about 5 s of game time in.
    frames(240);
    EXPECT_EQ(low, 0);
    // Taking a frame as 1/60 s, the first 240 frames are 4 s, or 4.4 s of game time at 1.1 times,
    // just short of the first mean. These 120 bring it to 6.6 s, just past it.
    frames(120);
    EXPECT_EQ(low, 1);
    EXPECT_FALSE(clouds->visible());
    EXPECT_FALSE(vp->canCheck());
    EXPECT_EQ(source->find_child("Trees"), nullptr) << "the vegetation is gone";
    EXPECT_NE(source->find_child("Splash"), nullptr) << "the crash effects stay";
    // The frame rate is still 9 during these frames, yet the count must stay at 1: once canCheck
    // is false the signal does not come again.
    frames(120);
    EXPECT_EQ(low, 1);
}

// Every flight scene and the briefing draw their world through the script,
// at no fixed scale, and every screen the player sees carries the filter.
TEST(ScreenLayouts, WorldsArePixelatedAndScreensCarryTheColourFilter) {
    // This is a plain test without the flight fixture, so it selects the real content itself
    // before reading the scene files.
    orvtest::use_real_content();
    struct Case {
        const char* scene;
        // True for scenes that draw a 3D world. The others are checked for the filter only.
        bool world;
    };
    const Case cases[] = {{"Scena", true},         {"Scena2", true},     {"Scena3", true},
                          {"ScenaTraining", true}, {"Scena_BR", true},   {"Scena_SEA", true},
                          {"Scena_SS", true},      {"PreFlight", true},  {"MainMenu", false},
                          {"Companies", false},    {"Buy_Plane", false}, {"Select_Plane", false}};
    for (const Case& c : cases) {
        const std::string path = std::string("Scenes/GamesScenes/") + c.scene + ".scene.json";
        auto text = orv::content().read_text(path);
        ASSERT_TRUE(text) << path;
        const orv::Value root = orv::Value::parse(*text);
        bool filter = false;
        // Points into `root`, so it must not be used beyond this pass of the loop. It stays null
        // when no Viewport sits directly under ViewportContainer.
        const orv::Value* viewport = nullptr;
        for (const auto& child : root["children"]) {
            // The name alone is not enough: the node must also be an instance of the shared
            // ScreenMode scene.
            if (child.value("name", "") == "ScreenMode")
                filter = child.value("instance", "") == "Scenes/UI/ScreenMode";
            if (child.value("name", "") == "ViewportContainer")
                for (const auto& v : child["children"])
                    if (v.value("name", "") == "Viewport") viewport = &v;
        }
        EXPECT_TRUE(filter) << c.scene;
        if (!c.world) continue;
        ASSERT_NE(viewport, nullptr) << c.scene;
        EXPECT_EQ(viewport->value("script", ""), "ViewportPixelation") << c.scene;
        // The test for "props" comes first, so a viewport without any props passes and the lookup
        // of "scale" runs only when there is something to look in.
        EXPECT_FALSE(viewport->contains("props") && (*viewport)["props"].contains("scale")) << c.scene;
    }
}

// --- colour filter ---------------------------------------------------------------------------

TEST_F(FlightScreenFx, TheSavedColourFilterShowsOnTheMenuAndInFlight) {
    struct Case {
        int saved;
        const char* material;  // "" hidden
    };
    // A failed ASSERT returns from this lambda only, not from the test, so the remaining screens
    // and cases are still checked. It also requires the lambda to return void.
    auto check = [](orv::Node* screen, const Case& c) {
        auto* style = dynamic_cast<ScreenStyle*>(screen->find_child("ScreenMode"));
        ASSERT_NE(style, nullptr) << screen->name();
        ASSERT_NE(style->overlay(), nullptr);
        EXPECT_EQ(style->scnStyle, c.saved);
        const bool shown = style->overlay()->visible();
        // An empty material name means the overlay must be hidden. Its material is then not looked
        // at.
        EXPECT_EQ(shown, c.material[0] != '\0') << screen->name() << " " << c.saved;
        if (shown) {
            ASSERT_NE(style->overlay()->material(), nullptr);
            EXPECT_EQ(style->overlay()->material()->path(), c.material) << screen->name();
        }
    };
    for (const Case& c : {Case{1, "Assets/Materials/8C_Style_Ambar"},
                          Case{3, "Assets/Materials/8C_Style_Late"}, Case{0, ""}}) {
        // Set before both scene changes, so one saved value is checked on the menu and then on the
        // flight that replaces it.
        gm->data["options"]["graphics_set"] = c.saved;
        ASSERT_TRUE(tree.change_scene_now("Scenes/GamesScenes/MainMenu"));
        check(tree.current_scene(), c);
        ASSERT_NE(fly(), nullptr);
        check(scn, c);
    }
}

// --- top bar -----------------------------------------------------------------------------------

TEST_F(FlightScreenFx, TheTrafficButtonWaitsForTraffic) {
    ASSERT_NE(fly(), nullptr);
    frames(2);
    // Without traffic in the cycle (the sky's own planes left out of it).
    scn->cycleCam.clear();
    // The click itself must succeed even with an empty cycle. What stays unchanged is the focus
    // and the visible canvas.
    EXPECT_TRUE(ui.click(std::string(kTop) + "traffic_btn"));
    EXPECT_FALSE(gm->aiOnFocus);
    EXPECT_TRUE(is_shown(scn->find_child("HUD")));
    EXPECT_FALSE(is_shown(scn->find_child("CanvasAI")));

    // The cycle holds node names, so the test needs both a node in the world and an entry with the
    // same name. focus_plane must then lead back to that very node.
    scn->world_node()->add<orv::Node3D>("AI_one")->set_position({40, 10, 40});
    scn->cycleCam = {"AI_one"};
    EXPECT_TRUE(ui.click(std::string(kTop) + "traffic_btn"));
    EXPECT_TRUE(gm->aiOnFocus);
    EXPECT_TRUE(is_shown(scn->find_child("CanvasAI")));
    EXPECT_EQ(scn->focus_plane(), scn->world_node()->find_child("AI_one"));
}

TEST_F(FlightScreenFx, TheAtcButtonWearsTheStyleOfItsState) {
    ASSERT_NE(fly("route"), nullptr);
    ASSERT_TRUE(gm->ATCMode);
    auto* btn = top<orv::Button>("atc_btn");
    ASSERT_NE(btn, nullptr);
    // The expected colours come from the style files themselves, so restyling the buttons does not
    // break this test as long as the two styles differ.
    auto on = orv::resources().load<ButtonStyle>("Assets/UI/Styles/btn_hoverC");
    auto off = orv::resources().load<ButtonStyle>("Assets/UI/Styles/btn_normalF");
    ASSERT_TRUE(on && off);
    // The colours are dereferenced below, so their presence is asserted first.
    ASSERT_TRUE(on->normal && off->normal && on->font && off->font);
    ASSERT_NE(*on->normal, *off->normal) << "the two states look different";
    // ATC messages start on, and the button shows it.
    EXPECT_TRUE(scn->atc);
    EXPECT_EQ(btn->color_normal, *on->normal);
    EXPECT_EQ(btn->font_color, *on->font);
    EXPECT_TRUE(ui.click(std::string(kTop) + "atc_btn"));
    EXPECT_FALSE(scn->atc);
    EXPECT_EQ(btn->color_normal, *off->normal);
    EXPECT_EQ(btn->font_color, *off->font);
    EXPECT_TRUE(ui.click(std::string(kTop) + "atc_btn"));
    EXPECT_TRUE(scn->atc);
    EXPECT_EQ(btn->color_normal, *on->normal);
}

TEST(ButtonStyles, AStyleSetsOnlyTheColoursItNames) {
    auto style = ButtonStyle::from_text(R"({"color_normal": "#ff0000", "font_color": "#00ff00", "size": 4,
                                            "color_hover": "not a colour"})",
                                        "test");
    ASSERT_NE(style, nullptr);
    orv::Button b;
    // Distinct starting colours make an untouched field easy to tell from one that was
    // overwritten, whether with a default or a wrongly parsed value.
    b.color_hover = {0.1f, 0.2f, 0.3f, 1.0f};
    b.color_pressed = {0.4f, 0.5f, 0.6f, 1.0f};
    style->apply(b);
    EXPECT_EQ(b.color_normal, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.font_color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(b.color_hover, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f)) << "a bad colour is skipped";
    EXPECT_EQ(b.color_pressed, glm::vec4(0.4f, 0.5f, 0.6f, 1.0f)) << "a colour left out stays";
    // Valid JSON that is not an object gives null, just as text that cannot be parsed does on the
    // next line.
    EXPECT_EQ(ButtonStyle::from_text("[1, 2]", "test"), nullptr);
    EXPECT_EQ(ButtonStyle::from_text("{broken", "test"), nullptr);
}

TEST_F(FlightScreenFx, TheDeveloperButtonAndOverlayAreForDeveloperBuildsOnly) {
    for (bool developer : {false, true}) {
        // Set before each launch. The overlay exists in both kinds of build and differs only in
        // visibility, whereas the button is missing altogether without the flag.
        gm->developer = developer;
        ASSERT_NE(fly("route"), nullptr);
        frames(2);
        auto* dev = top<orv::Button>("dev_btn");
        auto* overlay = dynamic_cast<Debug*>(scn->find_node("DebugOverlay"));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(is_shown(overlay), developer);
        if (!developer) {
            EXPECT_EQ(dev, nullptr) << "the shipped game has no developer button";
            continue;
        }
        ASSERT_NE(dev, nullptr);
        EXPECT_TRUE(is_shown(dev));
        auto* label = overlay->find_of_type<orv::Label>(false);
        ASSERT_NE(label, nullptr);
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test.
        EXPECT_EQ(label->text().rfind("FPS: ", 0), 0u) << label->text();
        EXPECT_NE(label->text().find("On-Screen DCALLS: "), std::string::npos);
        EXPECT_FALSE(gm->arrived);
        EXPECT_TRUE(ui.click(std::string(kTop) + "dev_btn"));
        EXPECT_TRUE(gm->arrived);
    }
}

// --- map panel ---------------------------------------------------------------------------------

TEST_F(FlightScreenFx, TheMapTypesTheDestinationFromItsFirstCharacter) {
    ASSERT_NE(fly("route"), nullptr);
    frames(2);
    auto* dest = dynamic_cast<TypeWriterRich*>(scn->find_node("PanelDest"));
    ASSERT_NE(dest, nullptr) << "the destination box is a typewriter box";
    const Place* to = gm->get_to(gm->route_selected);
    ASSERT_NE(to, nullptr);
    // Built from the selected route's own destination, so the test holds for whichever route the
    // fixture picks.
    const std::string expected =
        "Destination : " + to->CODE + "\nADF : " + to->adf_text() + "\nRunway Course : " + to->RWYCOURSE;

    scn->map_toggle();
    ASSERT_TRUE(is_shown(scn->find_node("PanelMap")));
    // The whole text is in the box at once. Typing only raises the number of visible characters,
    // which starts at 0.
    EXPECT_EQ(dest->text(), expected);
    EXPECT_EQ(dest->visible_characters(), 0);
    frames(10);
    const int early = dest->visible_characters();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, dest->total_character_count()) << "typed, not shown at once";
    frames(600);
    EXPECT_EQ(dest->visible_characters(), dest->total_character_count());

    EXPECT_TRUE(dest->writer.canGO) << "typing while the map is shown";

    // Closed and opened again: typed again from the start.
    scn->map_toggle();
    frames(2);
    EXPECT_FALSE(dest->writer.canGO) << "no typing while the map is closed";
    EXPECT_EQ(dest->get_property("canGO"), orv::Value(false));
    // No frame runs between this and the checks below, so they see the restarted count before any
    // character is typed.
    scn->map_toggle();
    EXPECT_EQ(dest->visible_characters(), 0);
    EXPECT_EQ(dest->text(), expected);
}

TEST_F(FlightScreenFx, AFreeFlightLeavesTheDestinationBoxEmpty) {
    ASSERT_NE(fly("free"), nullptr);
    scn->map_toggle();
    // Gives a typewriter time to start, so an empty box means there is nothing to type and not
    // merely that typing has yet to begin.
    frames(30);
    auto* dest = dynamic_cast<TypeWriterRich*>(scn->find_node("PanelDest"));
    ASSERT_NE(dest, nullptr);
    EXPECT_EQ(dest->text(), "");
}

// --- training highlights -----------------------------------------------------------------------

TEST_F(FlightScreenFx, HighlightsBlinkAtTheTutorialStepsTheyBelongTo) {
    ASSERT_NE(fly("training", "ScenaTraining"), nullptr);
    orv::Node* tutorial = scn->find_child("HUD")->find_node("TuTorialPanel");
    ASSERT_NE(tutorial, nullptr) << "the tutorial panel sits in the HUD under its one name";
    // The scene's pad button and the HUD's NAV keypad move the tutorial on by that name.
    auto sub = [&] { return tutorial->get_property("subCounter"); };
    scn->sk_toggle();
    EXPECT_EQ(sub(), orv::Value(1));
    auto* keypad = dynamic_cast<UIControl*>(scn->find_node("UIControl"));
    ASSERT_NE(keypad, nullptr);
    keypad->accept();
    EXPECT_EQ(sub(), orv::Value(0));
    keypad->adf_set();
    EXPECT_EQ(sub(), orv::Value(1));

    auto blink = [&](const std::string& path) { return scn->get_node_as<UIBlink>(path + "/Blink"); };
    UIBlink* nav = blink(std::string(kTop) + "adf_set");
    UIBlink* copilot = blink(std::string(kTop) + "CoPilot_set");
    UIBlink* accept = blink("CanvasTop/UIControl/ADFPanel/acccept");
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(copilot, nullptr);
    ASSERT_NE(accept, nullptr);
    struct Case {
        int step, sub;
        bool nav, accept, copilot;
    };
    // Step 4 with sub-step 1 lights nothing although step 1 with sub-step 1 lights the NAV button,
    // so a highlight must match both numbers.
    for (const Case& c : {Case{1, 1, true, false, false}, Case{1, 2, false, true, false},
                          Case{7, 0, false, false, true}, Case{4, 1, false, false, false}}) {
        // The tutorial's position is written directly, so each case is reached without playing the
        // steps before it. The frames that follow let the highlights react.
        put_property(tutorial, "instruct_STEP", c.step);
        put_property(tutorial, "subCounter", c.sub);
        frames(5);
        EXPECT_EQ(nav->opacity() > 0, c.nav) << c.step << "/" << c.sub;
        EXPECT_EQ(accept->opacity() > 0, c.accept) << c.step << "/" << c.sub;
        EXPECT_EQ(copilot->opacity() > 0, c.copilot) << c.step << "/" << c.sub;
        EXPECT_EQ(nav->tutorial(), tutorial);
    }
}

}  // namespace
