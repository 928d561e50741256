// Layout and input of the containers, range controls and option lists.
#include <gtest/gtest.h>

#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/render/draw_list.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/ui/containers.h"
#include "orv/ui/gui.h"
#include "orv/ui/node2d.h"
#include "orv/ui/option_button.h"
#include "orv/ui/range.h"
#include "orv/ui/text_edit.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

// Feeds scenes written as JSON text through the scene loader and checks the rectangles, values and
// signals that come out. Each test calls load(), which writes the text into a temporary content
// folder, makes it the current scene and runs frames; at() then finds the nodes by path. Input
// enters through the driver or straight into the tree, and results are read from the nodes, from
// recorded signals or from the vertices drawn. SetUp has to come first, since load() relies on the
// content root and the scene loader it sets.
class UiControls : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orv::content().set_roots({dir.str()});
        // The resource store is global and every test writes its scene to the same path, so
        // nothing from the test before may stay in it.
        orv::resources().clear();
        gui.attach();
        tree.input().load_map_json(R"({"actions": {
            "ui_left": {"events": [{"key": "Left"}]}, "ui_right": {"events": [{"key": "Right"}]},
            "ui_accept": {"events": [{"key": "Return"}]}}})");
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
    }
    void load(const std::string& text) {
        dir.write("Scenes/T.scene.json", text);
        ASSERT_TRUE(tree.change_scene_now("Scenes/T"));
        ui.frames();
    }
    template <class T>
    T* at(const std::string& path) {
        // The path starts below the scene's root. The result is nullptr when the node is of
        // another type than T, not only when there is none.
        return dynamic_cast<T*>(tree.current_scene()->get_node(path));
    }
    orvtest::TempDir dir;
    // The tree is declared before gui and ui because both are built on it: members are built in
    // this order and destroyed in reverse.
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
};

TEST_F(UiControls, BoxesPlaceChildrenAndShareFreeSpaceByRatio) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "Row", "type": "HBoxContainer", "props": {"position": [100, 100], "size": [1000, 50], "separation": 10},
       "children": [
         {"name": "Fixed", "type": "Control", "props": {"size": [200, 10]}},
         {"name": "One", "type": "Control", "props": {"expand_h": true, "stretch_ratio": 1}},
         {"name": "Three", "type": "Control", "props": {"expand_h": true, "stretch_ratio": 3}},
         {"name": "Hidden", "type": "Control", "props": {"size": [500, 10], "visible": false}}]},
      {"name": "Col", "type": "VBoxContainer", "props": {"size": [300, 600], "separation": 4}, "children": [
         {"name": "A", "type": "Control", "props": {"size": [10, 40]}},
         {"name": "B", "type": "Control", "props": {"size": [10, 60]}}]}]})");
    // 1000 - 200 fixed - 2 x 10 separation = 780 shared 1:3.
    EXPECT_EQ(at<orv::Control>("Row/Fixed")->rect(), orv::Rect(0, 0, 200, 50));
    // A quarter of the 780 is 195, starting at 200 + 10 = 210. The hidden child takes neither its
    // 500 px nor a separation.
    EXPECT_EQ(at<orv::Control>("Row/One")->rect(), orv::Rect(210, 0, 195, 50));
    // Starts at 210 + 195 + 10 = 415 and ends at 1000, the row's full width.
    EXPECT_EQ(at<orv::Control>("Row/Three")->rect(), orv::Rect(415, 0, 585, 50));
    EXPECT_EQ(at<orv::Control>("Row/Three")->global_rect().pos, glm::vec2(515, 100));
    // A's 40 px and the separation of 4 put B at 44. The column stretches its width from 10 to 300
    // but leaves its height alone.
    EXPECT_EQ(at<orv::Control>("Col/B")->rect(), orv::Rect(0, 44, 300, 60));
    // A child added later joins the column at once.
    auto* c = at<orv::Node>("Col")->add<orv::Control>("C");
    c->set_size({10, 20});
    // 44 + 60 + 4 = 108. No frame runs between the new size and this read, so the column may not
    // put its layout off to the next frame.
    EXPECT_EQ(c->rect().pos, glm::vec2(0, 108));
}

TEST_F(UiControls, ScrollContainerScrollsWithinItsContent) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "Scroll", "type": "ScrollContainer", "props": {"position": [0, 0], "size": [400, 300]}, "children": [
        {"name": "List", "type": "VBoxContainer", "props": {"size": [400, 1000]}, "children": [
          {"name": "Top", "type": "Button", "props": {"size": [400, 100]}},
          {"name": "Deep", "type": "Button", "props": {"position": [0, 900], "size": [400, 100]}}]}]}]})");
    auto* scroll = at<orv::ScrollContainer>("Scroll");
    // The list is 1000 px high in a view of 300, which leaves 700 to scroll; it is as wide as the
    // view, so there is no sideways travel.
    EXPECT_EQ(scroll->max_scroll(), glm::vec2(0, 700));
    orv::InputEvent wheel;
    wheel.type = orv::InputEventType::MouseButton;
    wheel.button = 5;
    wheel.pressed = true;
    wheel.position = {200, 150};
    tree.push_input(wheel);
    ui.frames();
    EXPECT_EQ(scroll->scroll().y, 60.0f);
    // Scrolling moves the content itself: its position is the scroll offset with the sign turned.
    EXPECT_EQ(at<orv::Control>("Scroll/List")->position().y, -60.0f);
    scroll->set_scroll({0, 5000});
    EXPECT_EQ(scroll->scroll().y, 700.0f);  // clamped
    scroll->set_scroll({0, 0});
    // Focus moving to a control below the fold brings it into view.
    auto* last = at<orv::Control>("Scroll/List")->child(-1);
    static_cast<orv::Control*>(last)->grab_focus();
    ui.frames();
    const orv::Rect shown = static_cast<orv::Control*>(last)->global_rect();
    EXPECT_LE(shown.bottom(), 300.0f);
    EXPECT_GE(shown.top(), 0.0f);
}

TEST_F(UiControls, RangesSnapClampAndFollowTheSlider) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "Bar", "type": "ProgressBar", "props": {"size": [100, 20], "max_value": 200, "value": 50}},
      {"name": "Vol", "type": "HSlider", "props": {"position": [100, 100], "size": [400, 40],
        "min_value": -40, "max_value": 0, "step": 5, "value": -20}}]})");
    auto* bar = at<orv::ProgressBar>("Bar");
    // 50 of 200, counted from a minimum of 0.
    EXPECT_DOUBLE_EQ(bar->ratio(), 0.25);
    bar->set_value(500);
    EXPECT_DOUBLE_EQ(bar->value(), 200);

    auto* vol = at<orv::HSlider>("Vol");
    std::vector<double> seen;
    // Connected after the scene has loaded, so the starting value of -20 is not among the recorded
    // ones.
    vol->value_changed.connect([&](double v) { seen.push_back(v); });
    ui.click_at(100 + 400 * 0.77f, 120);  // 77 % of the way: -9.2 snaps to -10
    EXPECT_DOUBLE_EQ(vol->value(), -10);
    vol->grab_focus();
    ui.tap_key("Right");
    ui.tap_key("Right");
    ui.tap_key("Right");  // stops at the maximum
    EXPECT_DOUBLE_EQ(vol->value(), 0);
    // Three presses of Right give only two signals: the third finds the value already at 0, and a
    // value that stays the same is not reported.
    EXPECT_EQ(seen, (std::vector<double>{-10, -5, 0}));
}

TEST_F(UiControls, OptionButtonOpensChoosesAndCloses) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "Lang", "type": "OptionButton", "props": {"position": [100, 100], "size": [300, 50],
        "items": ["English", "Français", "日本語"]}},
      {"name": "Tick", "type": "CheckBox", "props": {"position": [100, 600], "size": [300, 50], "text": "Rain"}}]})");
    auto* lang = at<orv::OptionButton>("Lang");
    EXPECT_EQ(lang->selected(), 0);
    EXPECT_EQ(lang->text(), "English");
    std::vector<int> picked;
    lang->item_selected.connect([&](int i) { picked.push_back(i); });

    ui.click("Lang");
    ASSERT_TRUE(lang->is_open());
    // The button ends at y 150 and each row is 50 high, so the third row runs from 250 to 300 and
    // 275 is its middle.
    ui.click_at(250, 100 + 50 + 2 * 50 + 25);  // the third item, below the button
    EXPECT_FALSE(lang->is_open());
    EXPECT_EQ(lang->selected(), 2);
    EXPECT_EQ(lang->text(), "日本語");

    ui.click("Lang");
    ui.click_at(1500, 900);  // beside the list: closes without choosing
    ui.frames();
    EXPECT_FALSE(lang->is_open());
    EXPECT_EQ(lang->selected(), 2);

    lang->grab_focus();
    ui.tap_key("Left");
    // The 2 is the click and the 1 is Left stepping back on the closed list. Closing the list
    // without a choice added nothing.
    EXPECT_EQ(picked, (std::vector<int>{2, 1}));
    // A list whose choice acts at once can be kept from stepping on the arrows.
    ASSERT_TRUE(lang->set_property("arrows_step", false));
    ui.tap_key("Left");
    ui.tap_key("Right");
    // If the arrows still stepped, Left and then Right would end on item 1 again, so only the
    // recorded signals show that neither key acted.
    EXPECT_EQ(picked, (std::vector<int>{2, 1}));
    EXPECT_EQ(lang->selected(), 1);

    auto* tick = at<orv::CheckBox>("Tick");
    ui.click("Tick");
    EXPECT_TRUE(tick->is_pressed());
    ui.click("Tick");
    EXPECT_FALSE(tick->is_pressed());
}

}  // namespace

namespace {

TEST_F(UiControls, Node2DItemsFollowTheirParentsAndTheLayersCamera) {
    load(R"({"name": "S", "type": "Node", "children": [
      {"name": "Map", "type": "Node2D", "props": {"position": [100, 50], "scale": [2, 2]}, "children": [
        {"name": "Route", "type": "Line2D", "props": {"position": [10, 0], "width": 2,
          "points": [[0, 0], [50, 0]]}},
        {"name": "Cam", "type": "Camera2D", "props": {"position": [0, 0]}}]}]})");
    auto* route = at<orv::Line2D>("Map/Route");
    // The parent's scale applies to the child's offset: 100 + 2 x 10 = 120.
    EXPECT_EQ(route->global_position(), glm::vec2(120, 50));
    // The line's far end is scaled as well: 120 + 2 x 50 = 220. to_local() below takes the same
    // point back.
    EXPECT_EQ(route->global_transform().apply({50, 0}), glm::vec2(220, 50));
    EXPECT_EQ(route->to_local({220, 50}), glm::vec2(50, 0));

    // Gives the left end of the line as drawn, since nothing else in this scene has a picture.
    // With nothing drawn it stays at 1e9 and the checks fail.
    auto first_x = [&] {
        orv::DrawList list;
        gui.draw(list);
        float min_x = 1e9f;
        for (const auto& v : list.vertices()) min_x = std::min(min_x, v.pos.x);
        return min_x;
    };
    const float before = first_x();
    EXPECT_NEAR(before, 120, 3);
    // A current camera at the map's origin puts that point at the screen's centre.
    at<orv::Camera2D>("Map/Cam")->make_current();
    // The line starts 10 units from the map's origin, and the map's scale of 2 still makes that 20
    // px under the camera.
    EXPECT_NEAR(first_x(), 960 + 20, 3);
}

}  // namespace

namespace {

TEST_F(UiControls, TextEditTakesLinesAndMovesTheCaretBetweenThem) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "Notes", "type": "TextEdit", "props": {"position": [0, 0], "size": [600, 300]}}]})");
    auto* notes = at<orv::TextEdit>("Notes");
    ui.click("Notes");
    ui.type("gear");
    ui.tap_key("Return");
    ui.type("flaps 15");
    EXPECT_EQ(notes->text(), "gear\nflaps 15");
    EXPECT_EQ(notes->caret_line(), 1);
    ui.tap_key("Up");  // column 8 is past the first line's end: the caret stops at its end
    // The caret counts from the start of the whole text, so 4 is just before the line break.
    EXPECT_EQ(notes->caret(), 4);
    ui.type("!");
    EXPECT_EQ(notes->text(), "gear!\nflaps 15");
    // Typing has set the column anew: it is now 5, not the 8 the caret had before it went up.
    ui.tap_key("Down");
    ui.tap_key("Backspace");
    EXPECT_EQ(notes->text(), "gear!\nflap 15");  // same column one line down: after "flaps"
}

}  // namespace
