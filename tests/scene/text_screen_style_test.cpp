// Screen styles: the colour-filter overlay takes the saved style at set-up,
// shows the filter material of styles 1 to 4 and hides for 0 or any other
// value; its style button cycles the styles on that screen only.
#include <gtest/gtest.h>

#include <string>

#include "game/fx/ScreenStyle.h"
#include "orv/render/draw_list.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "text_fixture.h"
#include "ui_driver.h"

namespace {

std::string office(bool can_change) {
    return std::string(R"({"name": "Office", "type": "Control", "props": {"full_rect": true}, "children": [
      {"name": "Back", "type": "ColorRect", "props": {"full_rect": true, "color": "#3d4139"}},
      {"name": "style_btn", "type": "Button", "props": {"position": [20, 20], "size": [200, 80]}},
      {"name": "ScreenMode", "instance": "Scenes/UI/ScreenMode", "props": {"canChange": )") +
           (can_change ? "true" : "false") + "}}]}";
}

class TextScreenStyle : public orvtest::TextScene {
protected:
    void start(int saved, bool can_change) {
        gm = gm ? gm : add_game_manager();
        gm->data["options"]["graphics_set"] = saved;
        load(office(can_change));
        style = at<orvanta::ScreenStyle>("ScreenMode");
        ASSERT_NE(style, nullptr);
        ASSERT_NE(style->overlay(), nullptr);
    }
    // What the overlay shows: "" when hidden, else its material's path.
    std::string shown() const {
        orv::ColorRect* r = style->overlay();
        if (!r->visible()) return "";
        return r->material() ? r->material()->path() : "<no material>";
    }
    void press_style_button() { at<orv::Button>("style_btn")->click(); }

    orvanta::GameManager* gm = nullptr;
    orvanta::ScreenStyle* style = nullptr;
};

TEST_F(TextScreenStyle, TheSavedStyleChoosesTheFilter) {
    struct Case {
        int saved;
        const char* shown;
    };
    for (const Case& c :
         {Case{0, ""}, Case{1, "Assets/Materials/8C_Style_Ambar"}, Case{2, "Assets/Materials/8C_Style_Green"},
          Case{3, "Assets/Materials/8C_Style_Late"}, Case{4, "Assets/Materials/8C_Style_Orange"}, Case{5, ""},
          Case{-1, ""}}) {
        start(c.saved, false);
        EXPECT_EQ(style->scnStyle, c.saved);
        EXPECT_EQ(shown(), c.shown) << c.saved;
    }
}

TEST_F(TextScreenStyle, TheFilterMaterialsReadThePictureUnderThem) {
    start(1, false);
    const orv::MaterialPtr& m = style->overlay()->material();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->reads_screen());
    EXPECT_TRUE(m->uniform("u_tint").has_value());
    EXPECT_NE(m->fragment().find("u_screen"), std::string::npos);
    // Drawn, the overlay is one batch of its own under that material, last.
    orv::Gui gui(tree);
    orv::DrawList list;
    gui.draw(list);
    ASSERT_GE(list.batches().size(), 2u);
    EXPECT_EQ(list.batches().back().material, m);
    EXPECT_EQ(list.batches().front().material, nullptr);
}

TEST_F(TextScreenStyle, OnAScreenThatKeepsItsStyleTheButtonCyclesAllFive) {
    start(3, false);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        press_style_button();
        seen.push_back(style->scnStyle);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 0, 1, 2, 3}));
    EXPECT_EQ(shown(), "Assets/Materials/8C_Style_Late");
    // Nothing is saved.
    EXPECT_EQ(gm->data["options"]["graphics_set"], 3);
}

TEST_F(TextScreenStyle, WhereTheSettingsLiveTheOverlayFollowsTheSavedOption) {
    start(0, true);
    EXPECT_EQ(shown(), "");
    // The settings panel stores the orange style and asks for it at once.
    gm->data["options"]["graphics_set"] = 4;
    style->_setStyle();
    EXPECT_EQ(shown(), "Assets/Materials/8C_Style_Orange");
    // The style button has no lasting effect here.
    press_style_button();
    EXPECT_EQ(style->scnStyle, 4);
    EXPECT_EQ(shown(), "Assets/Materials/8C_Style_Orange");
}

TEST_F(TextScreenStyle, AnOutOfRangeStyleWrapsToNone) {
    start(9, false);
    EXPECT_EQ(shown(), "");
    press_style_button();
    EXPECT_EQ(style->scnStyle, 0);
}

}  // namespace
