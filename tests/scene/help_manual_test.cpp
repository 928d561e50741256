// The flight's help panel: the pages of the manual, the tutorial link through
// the OS layer's link opener, the typing of the controls help and the lines
// built from the input map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/gplay/hud/ControlsKeys.h"
#include "game/gplay/hud/PagedManual.h"
#include "game/gplay/hud/controls_help.h"
#include "game/node_helpers.h"
#include "game/panels/ControlsManual.h"
#include "game/text/typed_text.h"
#include "orv/os.h"
#include "orv/translation.h"

namespace {

using flighttest::FlightTest;

class HelpManual : public FlightTest {
protected:
    // The opener is set on the global OS layer and, in the link test, refers to a local vector. It
    // has to be removed before another test could call it.
    void TearDown() override { orv::os().set_url_opener(nullptr); }
    orvanta::PagedManual* pages() const {
        return dynamic_cast<orvanta::PagedManual*>(hud("Panel_Manual")->find_node("Pages"));
    }
    // One flag per child in child order, taken from each node itself; the first check reads the
    // flags before the test opens the panel.
    std::vector<bool> shown() const {
        std::vector<bool> v;
        for (const auto& c : pages()->children()) v.push_back(orvanta::is_shown(c.get()));
        return v;
    }
};

TEST_F(HelpManual, NextPageCyclesThePagesWithTheButtonBarAlwaysShown) {
    ASSERT_NE(fly(), nullptr);
    ui.frames(2);
    ASSERT_NE(pages(), nullptr);
    ASSERT_EQ(pages()->child_count(), 3);  // controls, navigation, button bar
    // The columns are controls, navigation and button bar. Only the first two take turns, so the
    // second press returns to the controls and the third shows navigation again.
    const std::vector<std::vector<bool>> expected = {
        {true, false, true}, {false, true, true}, {true, false, true}, {false, true, true}};
    EXPECT_EQ(shown(), expected[0]);
    // Open the panel and page with the button, as a player does.
    orvanta::set_shown(hud("Panel_Manual"), true);
    for (size_t i = 1; i < expected.size(); ++i) {
        ASSERT_TRUE(ui.click("HUD/Panel_Manual/Pages/Bar/ppl_btn"));
        ui.frames(2);
        EXPECT_EQ(shown(), expected[i]) << "press " << i;
    }
    // The navigation page holds the five sections.
    auto* nav = dynamic_cast<orv::RichTextLabel*>(pages()->find_node("NavText"));
    ASSERT_NE(nav, nullptr);
    EXPECT_NE(nav->text().find("FINISHING THE FLIGHT"), std::string::npos);
}

TEST_F(HelpManual, TheTutorialLinkOpensOnlyWebLinksThroughTheOsLayer) {
    ASSERT_NE(fly(), nullptr);
    ui.frames(2);
    std::vector<std::string> opened;
    // Stands in for the system's browser: it records the address and reports success, so no
    // program starts during the test.
    orv::os().set_url_opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    orvanta::set_shown(hud("Panel_Manual"), true);
    ASSERT_TRUE(ui.click("HUD/Panel_Manual/Pages/Bar/link_btn"));
    ui.frames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(orv::OS::is_web_url(opened[0])) << opened[0];
    EXPECT_EQ(opened[0], pages()->tutorial_url);

    // A link edited into something else is refused before any program runs.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://example.com/a b; rm -rf ~", ""}) {
        // The address is changed on the node and opened directly, without the button. Each of
        // these must be turned down before the opener is called.
        pages()->tutorial_url = bad;
        EXPECT_FALSE(pages()->open_link()) << bad;
    }
    // Still the single call from the button click, so none of the refused links reached the
    // opener.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HelpManual, ControlsHelpTypesOutAndStartsAgainOnRequest) {
    ASSERT_NE(fly(), nullptr);
    auto* controls = dynamic_cast<orvanta::ControlsManual*>(pages()->find_node("Panel_Controls"));
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->labels(), 5);
    auto* keys = dynamic_cast<orvanta::TypeWriterLabel*>(controls->find_node("controlsINfo2"));
    ASSERT_NE(keys, nullptr);
    ui.frames(30);
    // The count after 30 frames is the mark the later count must pass, which shows that typing
    // goes on by itself.
    const int early = keys->visible_characters();
    ui.frames(60 * 20);
    // size() counts bytes, so this only serves to show that there is a text of some length to
    // type.
    const int total = static_cast<int>(keys->text().size());
    EXPECT_GT(keys->visible_characters(), early);
    EXPECT_GT(total, 100);
    // Asking for the menu again sets the typing back to its start, so no character is visible
    // right after the call.
    controls->_call_menu();
    EXPECT_EQ(keys->visible_characters(), 0);
}

TEST_F(HelpManual, ScreenshotLineNamesTheKeyTheMapBinds) {
    for (const char* lang : {"en", "de", "ja"}) {
        // The language is set before the flight starts, because the hint line is built with the
        // flight's HUD.
        orv::TranslationServer::get().set_locale(lang);
        ASSERT_NE(fly(), nullptr);
        ui.frames(2);
        auto* hint = dynamic_cast<orv::Label*>(hud("ControlsInfo7"));
        ASSERT_NE(hint, nullptr);
        // The expected key is taken from the input map in use, so the test holds for whatever key
        // is bound to hideUI.
        const auto keys = orvanta::action_labels(tree.input(), "hideUI", orvanta::HelpColumn::Keyboard);
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(hint->text(), orv::tr("K_HELP_SHOTMODE") + ": " + keys[0]) << lang;
        // tr() gives back the key when a language lacks the entry. Without this check, a missing
        // translation would match itself in the comparison above.
        EXPECT_NE(orv::tr("K_HELP_SHOTMODE"), "K_HELP_SHOTMODE") << lang;
    }
    // The translation server is shared by all tests in the process, so the language is put back.
    orv::TranslationServer::get().set_locale("en");
}

TEST_F(HelpManual, OnAPhoneOnlyTheControllerColumnShows) {
    // Set before the flight is built, since the panel chooses its columns then.
    gm->mobile = true;
    ASSERT_NE(fly(), nullptr);
    ui.frames(2);
    auto* left = dynamic_cast<orv::Control*>(hud("Panel_Manual")->find_node("VBoxL"));
    auto* right = dynamic_cast<orv::Control*>(hud("Panel_Manual")->find_node("VBoxR"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(orvanta::is_shown(left));
    EXPECT_TRUE(orvanta::is_shown(right));
    // The controller column moves to the place of the hidden keyboard column, and its stretch of 2
    // lets it take the width of both.
    EXPECT_FLOAT_EQ(right->position().x, left->position().x);
    EXPECT_FLOAT_EQ(right->stretch_ratio, 2.0f);
    gm->mobile = false;
}

}  // namespace
