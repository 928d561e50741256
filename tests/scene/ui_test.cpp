// The UI in a headless tree: clicks reach the top-most control, buttons
// report presses, text fields take typed text with the keyboard focus, labels
// reveal characters, layers order drawing and input.
#include <gtest/gtest.h>

#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/properties.h"
#include "orv/render/draw_list.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

// Sends mouse, key and pad events into scenes given as JSON text and checks the signals, the
// focus, the actions held down and the vertices drawn. load() writes the text into a temporary
// content folder and makes it the current scene, and at() finds nodes in that scene, so pointers
// have to be fetched again after each load(). An event is either taken by a control or reaches the
// action map, and many tests check both sides. The focus tests further down derive from this
// fixture and replace its action map with one that has pad buttons.
class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orv::content().set_roots({dir.str()});
        // The store is global and every load() uses the same path, so nothing kept from an earlier
        // test may answer for it.
        orv::resources().clear();
        gui.attach();
        // G is bound to a game action alone, so a test can tell a key that the focused field has
        // kept from one that reached the game.
        tree.input().load_map_json(R"({"actions": {
            "ui_accept": {"events": [{"key": "Return"}, {"key": "Space"}]},
            "ui_focus_next": {"events": [{"key": "Tab"}]},
            "ui_down": {"events": [{"key": "Down"}]},
            "down": {"events": [{"key": "Down"}]},
            "brake": {"events": [{"key": "Space"}]},
            "gear": {"events": [{"key": "G"}]}}})");
    }
    void load(const std::string& text) {
        dir.write("Scenes/Test.scene.json", text);
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        // No frames run here, so a test that depends on one has to run it itself.
        ASSERT_TRUE(tree.change_scene_now("Scenes/Test"));
    }
    template <class T>
    T* at(const std::string& path) {
        // A node of another type than T gives nullptr as well, so a wrong type in a test looks
        // like a missing node.
        return dynamic_cast<T*>(tree.current_scene()->get_node(path));
    }
    orvtest::TempDir dir;
    // Has to stay above gui and ui, which are built on it and must be destroyed before it.
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
};

// The panel's children are placed from its corner at (100, 100). At the right edge the button
// named Hidden is in fact visible: the cover on layer 5 lies over its upper 300 px and leaves a
// strip from y 300 to 400 free. Under is the invisible one, and Command holds at most 8
// characters.
constexpr const char* kMenu =
    R"({"name": "Menu", "type": "Control", "props": {"full_rect": true}, "children": [
  {"name": "Back", "type": "ColorRect", "props": {"full_rect": true, "color": "#32302f"}},
  {"name": "Panel", "type": "Panel", "props": {"position": [100, 100], "size": [800, 600]}, "children": [
    {"name": "BtnGo", "type": "Button", "props": {"position": [50, 50], "size": [200, 80], "text": "Go"}},
    {"name": "BtnOff", "type": "Button", "props": {"position": [300, 50], "size": [200, 80], "disabled": true}},
    {"name": "Toggle", "type": "Button", "props": {"position": [50, 200], "size": [200, 80], "toggle_mode": true}},
    {"name": "Command", "type": "LineEdit", "props": {"position": [50, 400], "size": [500, 60], "max_length": 8}}
  ]},
  {"name": "Top", "type": "CanvasLayer", "props": {"layer": 5}, "children": [
    {"name": "Cover", "type": "ColorRect", "props": {"position": [1500, 0], "size": [420, 300]}},
    {"name": "Under", "type": "Button", "props": {"position": [1500, 0], "size": [100, 100], "visible": false}}
  ]},
  {"name": "Hidden", "type": "Button", "props": {"position": [1500, 0], "size": [400, 400]}}
]})";

TEST_F(UiScene, ClicksPressButtonsOnReleaseAndSkipDisabledOnes) {
    load(kMenu);
    std::vector<std::string> events;
    auto* go = at<orv::Button>("Panel/BtnGo");
    ASSERT_NE(go, nullptr);
    go->button_down.connect([&] { events.push_back("down"); });
    go->button_up.connect([&] { events.push_back("up"); });
    go->pressed.connect([&] { events.push_back("pressed"); });
    // The panel's 100 plus the button's own 50 on both axes.
    EXPECT_EQ(go->global_rect(), orv::Rect(150, 150, 200, 80));
    ASSERT_TRUE(ui.click("Panel/BtnGo"));
    // The order counts: on release button_up is reported before pressed.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "pressed"}));

    // Pressed on the button, released elsewhere: no press.
    events.clear();
    orv::InputEvent e;
    e.type = orv::InputEventType::MouseButton;
    e.button = 1;
    e.pressed = true;
    // Inside the button, which covers x 150 to 350 and y 150 to 230.
    e.position = {160, 160};
    tree.push_input(e);
    // The same event is sent again as the release, now far outside the button.
    e.pressed = false;
    e.position = {1000, 900};
    tree.push_input(e);
    ui.frames();
    // A release outside reports no button_up either, so code that starts something on button_down
    // can't count on an up signal to end it.
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));

    int off_presses = 0;
    at<orv::Button>("Panel/BtnOff")->pressed.connect([&] { ++off_presses; });
    ui.click("Panel/BtnOff");
    EXPECT_EQ(off_presses, 0);

    auto* toggle = at<orv::Button>("Panel/Toggle");
    std::vector<bool> states;
    toggle->toggled.connect([&](bool on) { states.push_back(on); });
    ui.click("Panel/Toggle");
    ui.click("Panel/Toggle");
    // The toggle starts off, so the first click reports on and the second off.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(UiScene, HigherLayersTakeThePointerFirst) {
    load(kMenu);
    int hidden_presses = 0;
    at<orv::Button>("Hidden")->pressed.connect([&] { ++hidden_presses; });
    // The cover on layer 5 lies over the button of layer 0 and stops the click.
    ui.click_at(1600, 100);
    EXPECT_EQ(hidden_presses, 0);
    // A plain coloured rectangle stops the pointer although it has nothing to press. control_at()
    // asks the same question without sending a click.
    EXPECT_EQ(gui.control_at({1600, 100}), at<orv::Control>("Top/Cover"));
    // Below the cover the button is reachable.
    ui.click_at(1600, 350);
    // The point at y 350 lies in the strip between the cover's end at 300 and the button's end at
    // 400.
    EXPECT_EQ(hidden_presses, 1);
    // Invisible controls take nothing.
    EXPECT_NE(gui.control_at({1510, 10}), at<orv::Control>("Top/Under"));
}

TEST_F(UiScene, TextFieldTakesTypedTextAndKeepsKeysFromActions) {
    load(kMenu);
    auto* cmd = at<orv::LineEdit>("Panel/Command");
    std::vector<std::string> submitted;
    cmd->text_submitted.connect([&](const std::string& t) { submitted.push_back(t); });

    ui.type("ignored");  // nothing has the focus yet
    EXPECT_EQ(cmd->text(), "");
    ui.click("Panel/Command");
    EXPECT_TRUE(cmd->has_focus());
    ui.type("buy ");
    ui.type("航班");  // UTF-8 counts code points for the limit and the caret
    ui.tap_key("Backspace");
    EXPECT_EQ(cmd->text(), "buy 航");
    // Four characters of "buy " and one Chinese character. Counted in bytes the caret would be at
    // 7, since that character takes three in UTF-8.
    EXPECT_EQ(cmd->caret(), 5);
    ui.type("123456");  // the field holds at most 8 characters
    // Five of the 8 places are taken, so three of the six digits go in and the rest are dropped,
    // not the whole input.
    EXPECT_EQ(cmd->text(), "buy 航123");

    // While the field has the keyboard, keys do not press actions.
    ui.key("G", true);
    // Checked while the key is still down, because after the release the action would be off in
    // any case.
    EXPECT_FALSE(tree.input().is_action_pressed("gear"));
    ui.key("G", false);
    ui.tap_key("Return");
    EXPECT_EQ(submitted, (std::vector<std::string>{"buy 航123"}));

    // Clicking elsewhere takes the keyboard away; keys fly again.
    ui.click_at(1000, 1000);
    // The click lands on the backdrop, which does not take the focus itself; the field loses it
    // all the same.
    EXPECT_FALSE(cmd->has_focus());
    ui.key("G", true);
    EXPECT_TRUE(tree.input().is_action_pressed("gear"));
}

TEST_F(UiScene, FocusMovesByActionAndAcceptPressesTheFocusedButton) {
    load(kMenu);
    auto* go = at<orv::Button>("Panel/BtnGo");
    int presses = 0;
    go->pressed.connect([&] { ++presses; });
    go->grab_focus();
    ui.tap_key("Return");
    EXPECT_EQ(presses, 1);
    ui.tap_key("Tab");  // the disabled button is skipped
    EXPECT_EQ(gui.focused(), at<orv::Control>("Panel/Toggle"));
    // This action map has no action for going back: Shift with the key for the next control walks
    // the chain the other way.
    ui.tap_key("Tab", orv::kModShift);
    EXPECT_EQ(gui.focused(), at<orv::Control>("Panel/BtnGo"));
    // Puts the focus on Toggle again, so that the node freed next is the focused one.
    ui.tap_key("Tab");
    // A focused control that leaves the tree drops the focus.
    at<orv::Node>("Panel/Toggle")->queue_free();
    // queue_free() only marks the node; it leaves the tree in a frame, so the focus can't be
    // checked before one has run.
    ui.frames();
    EXPECT_EQ(gui.focused(), nullptr);
}

// A focus sink keeps the focus from clicks and lets every key through: a
// mouse player's click never turns the arrow keys into focus moves.
TEST_F(UiScene, FocusSinkLetsKeysThroughAndKeepsTheFocusFromClicks) {
    // Every arrow is bound to a focus move and to a game action, and Return to accept and brake.
    // So each key tried below has a use in the UI that the sink must not let it have.
    tree.input().load_map_json(R"({"actions": {
        "ui_accept": {"events": [{"key": "Return"}]},
        "ui_up": {"events": [{"key": "Up"}]}, "ui_down": {"events": [{"key": "Down"}]},
        "ui_left": {"events": [{"key": "Left"}]}, "ui_right": {"events": [{"key": "Right"}]},
        "ui_focus_next": {"events": [{"key": "Tab"}]},
        "up": {"events": [{"key": "Up"}]}, "down": {"events": [{"key": "Down"}]},
        "left": {"events": [{"key": "Left"}]}, "right": {"events": [{"key": "Right"}]},
        "brake": {"events": [{"key": "Return"}]}}})");
    // The sink ignores the mouse, so it can get the focus from code but not from a click.
    load(R"({"name": "S", "type": "Control", "props": {"full_rect": true}, "children": [
      {"name": "A", "type": "Button", "props": {"position": [50, 50], "size": [200, 80], "focus_mode": "all"}},
      {"name": "B", "type": "Button", "props": {"position": [50, 200], "size": [200, 80], "focus_mode": "all"}},
      {"name": "Sink", "type": "Button", "props": {"size": [1, 1], "mouse_filter": "ignore", "focus_mode": "all",
                                                   "focus_sink": true}}]})");
    auto* a = at<orv::Button>("A");
    auto* sink = at<orv::Button>("Sink");
    int a_presses = 0, sink_presses = 0;
    a->pressed.connect([&] { ++a_presses; });
    sink->pressed.connect([&] { ++sink_presses; });

    // Without a sink, the focused button takes the arrows as focus moves.
    ui.click("A");
    EXPECT_EQ(a_presses, 1);
    ASSERT_TRUE(a->has_focus());
    ui.key("Down", true);
    // The focus moves on the press, before the key is let go.
    EXPECT_TRUE(at<orv::Button>("B")->has_focus());
    // A key spent on moving the focus does not press the game action that shares it.
    EXPECT_FALSE(tree.input().is_action_pressed("down"));
    ui.key("Down", false);

    // The sink holds the focus: a click presses the button and leaves the focus there.
    sink->grab_focus();
    ui.click("A");
    EXPECT_EQ(a_presses, 2);
    // Without the sink the same click had moved the focus to A. The press itself still counts, as
    // a_presses shows.
    EXPECT_TRUE(sink->has_focus());
    struct Arrow {
        const char* key;
        const char* action;
    };
    for (const Arrow& k : {Arrow{"Up", "up"}, Arrow{"Down", "down"}, Arrow{"Left", "left"},
                           Arrow{"Right", "right"}, Arrow{"Return", "brake"}}) {
        ui.key(k.key, true);
        // Checked between press and release: the action has to be on while the key is down and off
        // after it, so the sink must let both events through.
        EXPECT_TRUE(tree.input().is_action_pressed(k.action)) << k.key;
        EXPECT_TRUE(sink->has_focus()) << k.key << " moved the focus";
        ui.key(k.key, false);
        EXPECT_FALSE(tree.input().is_action_pressed(k.action)) << k.key;
    }
    EXPECT_EQ(sink_presses, 0) << "the sink is never pressed by a key";
    // Code still takes the focus away from the sink, and navigation works again.
    a->grab_focus();
    ui.tap_key("Tab");
    EXPECT_TRUE(at<orv::Button>("B")->has_focus());
    EXPECT_TRUE(sink->get_property("focus_sink").get<bool>());
}

TEST_F(UiScene, LabelsRevealCharactersAndRichTextCountsWithoutTags) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "Rich", "type": "RichTextLabel", "props": {"size": [600, 200],
        "text": "[color=#d39439]Fuel[/color] 1,200 [color=#ff4e00]kg[/color]"}},
      {"name": "Plain", "type": "Label", "props": {"size": [600, 60], "text": "Gate 12", "visible_characters": 3}}]})");
    auto* rich = at<orv::RichTextLabel>("Rich");
    // The runs are the coloured Fuel, the uncoloured number with the spaces around it, and the
    // coloured kg.
    ASSERT_EQ(rich->runs().size(), 3u);
    EXPECT_EQ(rich->text(), "Fuel 1,200 kg");
    // 4 + 7 + 2 characters; the tags count for nothing, so a reveal spends no steps on them.
    EXPECT_EQ(rich->total_character_count(), 13);
    EXPECT_EQ(rich->runs()[0].color, orv::Color::from_rgba8(0xd3, 0x94, 0x39));

    // A list of its own for each drawing, so that the vertex counts can be compared.
    orv::DrawList full, part;
    rich->draw(full);
    rich->set_visible_characters(4);
    rich->draw(part);
    EXPECT_LT(part.vertex_count(), full.vertex_count());
    orv::DrawList none;
    rich->set_visible_characters(0);  // 0 restarts the reveal: nothing shows
    rich->draw(none);
    EXPECT_EQ(none.vertex_count(), 0u);

    auto* plain = at<orv::Label>("Plain");
    orv::DrawList three;
    plain->draw(three);
    // The limit of 3 comes from the scene's properties, so only "Gat" is drawn.
    EXPECT_EQ(three.vertex_count(), 3u * 4u);  // one quad per revealed glyph
}

TEST_F(UiScene, HiddenBranchesAreNotDrawnAndLayersDrawInOrder) {
    load(kMenu);
    orv::DrawList list;
    gui.draw(list);
    size_t with_all = list.vertex_count();
    // Hiding the panel takes its buttons and the text field out of the drawing with it.
    at<orv::Control>("Panel")->hide();
    // Emptied so that the next count stands for the second drawing alone.
    list.clear();
    gui.draw(list);
    EXPECT_LT(list.vertex_count(), with_all);
    // The top layer's cover is the last thing drawn.
    ASSERT_FALSE(list.vertices().empty());
    // This is the cover's lower left corner, 0 + 300 down. The button named Hidden comes later in
    // the scene but is on layer 0, so it is drawn before the cover.
    EXPECT_EQ(list.vertices().back().pos, glm::vec2(1500, 300));
}

}  // namespace

namespace {

TEST_F(UiScene, WrappedChineseAndJapaneseBreakBetweenCharacters) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "Ja", "type": "Label", "props": {"size": [200, 400], "autowrap": true, "font_size": 32,
        "text": "ご搭乗ありがとうございます。まもなく離陸します。"}},
      {"name": "En", "type": "Label", "props": {"size": [200, 400], "autowrap": true, "font_size": 32,
        "text": "Welcome aboard"}}]})");
    // Measures the height of the drawn text in line heights, which is near the number of lines but
    // not a whole number. It also checks that no line runs past the 200 px box, with half a pixel
    // to spare.
    auto lines_of = [&](const char* path) {
        orv::DrawList list;
        at<orv::Label>(path)->draw(list);
        // The limits start the wrong way round so that the first vertex sets them. If nothing is
        // drawn the height comes out negative and the checks below fail.
        float top = 1e9f, bottom = -1e9f, right = -1e9f;
        for (const auto& v : list.vertices()) {
            top = std::min(top, v.pos.y);
            bottom = std::max(bottom, v.pos.y);
            right = std::max(right, v.pos.x);
        }
        EXPECT_LE(right, 200.5f) << path << " runs past its box";
        return (bottom - top) / at<orv::Label>(path)->font()->line_height();
    };
    // Six characters fit on a line, so 24 need four lines. The text has no spaces: if lines broke
    // only at spaces, it would stay on one line and run past the box.
    EXPECT_GT(lines_of("Ja"), 3.0f);  // about 24 characters of 32 px in 200 px
    EXPECT_GT(lines_of("En"), 1.0f);  // two words, two lines
}

}  // namespace

// --- focus for players without a mouse --------------------------------------------------

namespace {

// The d-pad's down button is bound to ui_down and flap_inc, and the Down key to ui_down and down.
// The game action thus shows whether a press was kept for the focus or let through.
constexpr const char* kNavMap = R"({"actions": {
    "ui_accept": {"events": [{"key": "Return"}, {"pad_button": "a"}]},
    "ui_cancel": {"events": [{"key": "Escape"}, {"pad_button": "b"}]},
    "ui_up": {"events": [{"key": "Up"}, {"pad_button": "dpup"}]},
    "ui_down": {"events": [{"key": "Down"}, {"pad_button": "dpdown"}]},
    "ui_focus_next": {"events": [{"key": "Tab"}, {"pad_button": "rightshoulder"}]},
    "ui_focus_prev": {"events": [{"pad_button": "leftshoulder"}]},
    "down": {"events": [{"key": "Down"}]},
    "flap_inc": {"events": [{"pad_button": "dpdown"}]}}})";

// Three buttons on the screen, a fourth on a panel drawn above them.
std::string nav_scene(bool mark_b, bool panel_shown, const char* extra_b_props = "") {
    // extra_b_props is pasted straight after B's default_focus value, so it has to begin with a
    // comma or the JSON breaks. D is always marked as default and as cancel button, but that
    // counts only while its layer is shown.
    return std::string(R"({"name": "S", "type": "Control", "props": {"full_rect": true}, "children": [
      {"name": "A", "type": "Button", "props": {"position": [50, 50], "size": [200, 80]}},
      {"name": "B", "type": "Button", "props": {"position": [50, 200], "size": [200, 80], "default_focus": )") +
           (mark_b ? "true" : "false") + extra_b_props + R"(}},
      {"name": "C", "type": "Button", "props": {"position": [50, 350], "size": [200, 80]}},
      {"name": "Top", "type": "CanvasLayer", "props": {"layer": 5, "visible": )" +
           (panel_shown ? "true" : "false") + R"(}, "children": [
        {"name": "D", "type": "Button", "props": {"position": [800, 50], "size": [200, 80], "default_focus": true,
                                                "cancel_button": true}}]}]})";
}

// A key or a pad button, pressed and let go.
struct Press {
    // Chooses how name is read: as a pad button when true, as a key when false.
    bool pad;
    const char* name;
    // Used for keys only; tap() does not pass it on for a pad button.
    int mods = 0;
};

void tap(orvtest::UiDriver& ui, const Press& p) {
    if (p.pad)
        ui.tap_pad(p.name);
    else
        ui.tap_key(p.name, p.mods);
}

// Runs the base set-up first and then loads its own action map, so that these bindings are the
// ones in force. A pad is reported as connected before any test sends its buttons. focused_name()
// gives a dash when nothing has the focus, which no node in these scenes is called.
class UiFocus : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        tree.input().load_map_json(kNavMap);
        tree.input().pad_connected(0, "pad");
    }
    std::string focused_name() const { return gui.focused() ? gui.focused()->name() : "-"; }
};

TEST_F(UiFocus, TheFirstNavigationPressLandsOnTheDefaultAndMovesNothing) {
    struct Case {
        const char* what;
        bool mark_b, panel_shown;
        Press press;
        // The control focused after the first press, which only gives the focus and does not step
        // on from it.
        const char* lands;
        const char* then;  // after the same press again
    };
    const Press tab{false, "Tab"}, shift_tab{false, "Tab", orv::kModShift};
    // With B marked, the first Tab lands on B and only the second moves on to C. In the last case
    // D is the end of the chain, so the second Tab goes round to A.
    const Case cases[] = {
        {"Tab on the marked default", true, false, tab, "B", "C"},
        {"Shift+Tab on the marked default", true, false, shift_tab, "B", "A"},
        {"pad d-pad down", true, false, {true, "dpdown"}, "B", "C"},
        {"pad shoulder back", true, false, {true, "leftshoulder"}, "B", "A"},
        {"no default marked: the first of the chain", false, false, tab, "A", "B"},
        {"an open panel's default before the screen's", true, true, tab, "D", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(nav_scene(c.mark_b, c.panel_shown));
        // Each case loads a new scene, and the focus left on a button of the one before must not
        // carry over.
        ASSERT_EQ(gui.focused(), nullptr);
        tap(ui, c.press);
        EXPECT_EQ(focused_name(), c.lands);
        tap(ui, c.press);
        EXPECT_EQ(focused_name(), c.then);
    }
    // Reads the scene of the last case, the one that marks B as default.
    EXPECT_TRUE(at<orv::Control>("B")->get_property("default_focus").get<bool>());
    EXPECT_FALSE(at<orv::Control>("A")->get_property("default_focus").get<bool>());
}

TEST_F(UiFocus, OtherInputLandsNoFocus) {
    load(nav_scene(true, false));
    // A mouse player's moves and clicks elsewhere, accept, and the arrow keys
    // (which the screens read as their own actions while nothing is focused).
    orv::InputEvent motion;
    motion.type = orv::InputEventType::MouseMotion;
    motion.position = {900, 900};
    tree.push_input(motion);
    ui.frames();
    ui.click_at(1000, 1000);
    // Return and the pad's a are both ui_accept, which presses a focused button but gives no focus
    // where there is none.
    ui.tap_key("Return");
    ui.tap_pad("a");
    EXPECT_EQ(gui.focused(), nullptr);
    // The Down key is bound to ui_down just as the pad's d-pad is, yet only the pad's press lands
    // a focus. The key has to stay free for the game while nothing is focused.
    ui.key("Down", true);
    EXPECT_EQ(gui.focused(), nullptr);
    EXPECT_TRUE(tree.input().is_action_pressed("down")) << "the arrow key reaches the game";
    ui.key("Down", false);
    // A held Tab's repeats are not a first press.
    orv::InputEvent repeat;
    repeat.type = orv::InputEventType::Key;
    repeat.keycode = orv::key_from_name("Tab");
    repeat.pressed = true;
    // The driver's taps are real presses, so the repeat is built by hand; this flag is all that
    // sets it apart from the first press of Tab.
    repeat.echo = true;
    tree.push_input(repeat);
    ui.frames();
    EXPECT_EQ(gui.focused(), nullptr);
    // A screen with nothing to focus lets the press pass.
    load(R"({"name": "S", "type": "Control", "children": [{"name": "L", "type": "Label"}]})");
    ui.pad("dpdown", true);
    // The same d-pad press would land on a default if there were one. With only a label on the
    // screen it reaches the game action instead.
    EXPECT_TRUE(tree.input().is_action_pressed("flap_inc"));
    ui.pad("dpdown", false);
}

TEST_F(UiFocus, ASinkAsTheDefaultTakesTheFocusAndTheKeyStillFlies) {
    // Makes B both the default and a sink.
    load(nav_scene(true, false, R"(, "focus_sink": true)"));
    ui.pad("dpdown", true);
    EXPECT_EQ(focused_name(), "B");
    // One press does two things here: it gives B the focus and still presses the game action.
    EXPECT_TRUE(tree.input().is_action_pressed("flap_inc"));
    ui.pad("dpdown", false);
    ui.tap_pad("dpdown");
    // On an ordinary button this second press would have moved the focus on to C.
    EXPECT_EQ(focused_name(), "B") << "the sink keeps the focus";
}

// What a newly plugged pad does to the focus that is already there.
TEST_F(UiFocus, GivingTheDefaultFocusKeepsAPlayersChoice) {
    struct Case {
        const char* what;
        const char* holder;  // "" for nothing
        // Both what focus_default() should return and whether the focus ends on B.
        bool moves;
    };
    // A text field does not count as a choice to be kept, so it gives the focus up to the default.
    // A chosen button and a sink keep it.
    const Case cases[] = {
        {"nothing focused", "", true},
        {"a text field with the keyboard", "Field", true},
        {"a button the player chose", "C", false},
        {"a focus sink", "Sink", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(R"({"name": "S", "type": "Control", "children": [
          {"name": "Field", "type": "LineEdit", "props": {"size": [300, 60], "focus_mode": "all"}},
          {"name": "B", "type": "Button", "props": {"position": [0, 100], "size": [200, 80], "default_focus": true}},
          {"name": "C", "type": "Button", "props": {"position": [0, 200], "size": [200, 80]}},
          {"name": "Sink", "type": "Button", "props": {"size": [1, 1], "focus_sink": true}}]})");
        // An empty name means that nothing takes the focus beforehand.
        if (*c.holder) at<orv::Control>(c.holder)->grab_focus();
        EXPECT_EQ(gui.focus_default(), c.moves);
        // The case with the empty name is one that moves, so the empty string is never compared
        // with the dash for no focus.
        EXPECT_EQ(focused_name(), c.moves ? "B" : c.holder);
    }
}

TEST_F(UiFocus, TextFieldKeepsTabWhileItHasTheKeyboard) {
    load(kMenu);
    auto* cmd = at<orv::LineEdit>("Panel/Command");
    cmd->grab_focus();
    ui.tap_key("Tab");
    // The menu has buttons that Tab could move to, so a focus that stays shows that the field kept
    // the key for itself.
    EXPECT_TRUE(cmd->has_focus());
}

TEST_F(UiFocus, CancelPressesTheBackButtonOfWhatShowsOnTop) {
    struct Case {
        const char* what;
        bool panel_shown;
        Press press;
        // The presses expected on the screen's back button and on the panel's.
        int a_presses, d_presses;
    };
    const Case cases[] = {
        {"Escape, screen only", false, {false, "Escape"}, 1, 0},
        {"pad B, screen only", false, {true, "b"}, 1, 0},
        {"Escape with the panel open", true, {false, "Escape"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(nav_scene(false, c.panel_shown));
        auto* a = at<orv::Button>("A");
        // Marked here because the scene text gives only D as a cancel button.
        a->set_cancel_button(true);
        int a_presses = 0, d_presses = 0;
        a->pressed.connect([&] { ++a_presses; });
        at<orv::Button>("Top/D")->pressed.connect([&] { ++d_presses; });
        tap(ui, c.press);
        // With the panel open only D is pressed. One cancel must not close the panel and leave the
        // screen below it at the same time.
        EXPECT_EQ(a_presses, c.a_presses);
        EXPECT_EQ(d_presses, c.d_presses);
        EXPECT_EQ(gui.focused(), nullptr) << "a back press gives no focus";
    }
    // With no back button shown, cancel is the game's own action.
    load(nav_scene(false, false));
    // The new scene has lost the mark set on A, and D sits on a hidden layer, so no back button
    // shows and the key is left for the action.
    ui.key("Escape", true);
    EXPECT_TRUE(tree.input().is_action_pressed("ui_cancel"));
    ui.key("Escape", false);
}

TEST_F(UiFocus, AFocusedButtonDrawsItsRingOverItsPicturesAndOutsideItsEdge) {
    // The picture is a child that covers the whole button, so a ring drawn before the children
    // would be hidden under it.
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "B", "type": "Button", "props": {"position": [100, 100], "size": [200, 80], "color_focus": "#ff0000"},
       "children": [{"name": "Pic", "type": "ColorRect", "props": {"size": [200, 80], "color": "#00ff00"}}]}]})");
    auto* b = at<orv::Button>("B");
    // Tells the ring from the picture by exact colour, pure red against pure green, so nothing
    // else in this scene may use either. Returns the ring's vertices in drawing order.
    auto ring_vertices = [&] {
        orv::DrawList list;
        gui.draw(list);
        std::vector<orv::Vertex2D> red;
        bool after_picture = false, red_after_picture = false;
        for (const orv::Vertex2D& v : list.vertices()) {
            if (v.color == glm::vec4(0, 1, 0, 1)) after_picture = true;
            if (v.color == glm::vec4(1, 0, 0, 1)) {
                red.push_back(v);
                // Becomes true once a red vertex follows a green one and then stays true.
                red_after_picture = red_after_picture || after_picture;
            }
        }
        // An empty ring passes, because the same function also serves the check without focus.
        EXPECT_TRUE(red.empty() || red_after_picture) << "the ring is drawn over the picture";
        return red;
    };
    EXPECT_TRUE(ring_vertices().empty());
    b->grab_focus();
    const auto ring = ring_vertices();
    ASSERT_FALSE(ring.empty());
    const orv::Rect r = b->global_rect();
    // The button's rectangle is shrunk by half a pixel on each side first, so a vertex exactly on
    // the edge still counts as outside.
    for (const orv::Vertex2D& v : ring) EXPECT_FALSE(r.grown(-0.5f).contains(v.pos)) << "outside the button";
    // The text colour #ff0000 reads back as the same value that four numbers from 0 to 1 give.
    EXPECT_EQ(b->get_property("color_focus"), orv::color_value({1, 0, 0, 1}));
}

}  // namespace
