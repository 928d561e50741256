// The message panel as the screens instance it, and the key click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/SimpleMssg.h"
#include "game/text/rules/palette.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/translation.h"
#include "text_fixture.h"

namespace {

// The tree depth matters. From the typing panel the ancestors are MSSGPanel, UI and MainMenu, so
// the third is the screen that holds AudioType. Another level in between would change which node
// is searched for the player.
constexpr const char* kMenu =
    R"({"name": "MainMenu", "type": "Control", "props": {"full_rect": true}, "children": [
  {"name": "AudioKeyboard", "type": "AudioStreamPlayer"},
  {"name": "AudioType", "type": "AudioStreamPlayer"},
  {"name": "UI", "type": "Control", "props": {"full_rect": true}, "children": [
    {"name": "MSSGPanel", "instance": "Scenes/UI/MSSGPanel", "props": {"visible": true}}
  ]}
]})";

class TextMessagePanel : public orvtest::TextScene {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use panel and its
    // text box without checking them again.
    void SetUp() override {
        TextScene::SetUp();
        load(kMenu);
        panel = at<orvanta::SimpleMssg>("UI/MSSGPanel/Panel");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->text_box(), nullptr);
        // A constant replaces the random source, so typing and pauses fall on the same frames in
        // each run and tests can name exact frame numbers.
        panel->writer.random = [](double, double) { return 2.0; };
        panel->writer.typed.connect([this] { typed_frames.push_back(frame()); });
    }
    int visible() const { return panel->text_box()->visible_characters(); }
    std::string shown() const { return panel->text_box()->text(); }

    orvanta::SimpleMssg* panel = nullptr;
    std::vector<int> typed_frames;
};

TEST_F(TextMessagePanel, TypesTheMessageInTheItemColourOneCharacterPerFrame) {
    panel->mssg = orv::tr("K_MNU_BUYFIRST");
    panel->_call_menu();
    const int total = panel->text_box()->total_character_count();
    // More than three characters are needed, or the check after three frames would already see the
    // finished message.
    ASSERT_GT(total, 3);
    ASSERT_EQ(panel->text_box()->runs().size(), 1u);
    EXPECT_EQ(panel->text_box()->runs()[0].color, orvanta::hex_color("#8ec07c"));
    EXPECT_EQ(visible(), 0);
    frames(3);
    EXPECT_EQ(visible(), 3);
    // Together with the first three this runs three frames more than there are characters, which
    // shows that the count stops at the total.
    frames(total);
    EXPECT_EQ(visible(), total);
    // The click is the screen's typing-click player (the panel's 3rd ancestor's).
    EXPECT_EQ(panel->writer.click_player(), at<orv::Node>("AudioType"));
    EXPECT_EQ(panel->writer.clicks(), static_cast<uint64_t>(total));
}

TEST_F(TextMessagePanel, ASecondMessageReplacesTheFirstAtOnce) {
    panel->mssg = "Your fleet is empty.";
    panel->_call_menu();
    frames(5);
    panel->mssg = "Hangar full.";
    panel->_call_menu();
    EXPECT_EQ(shown(), "Hangar full.");
    EXPECT_EQ(visible(), 0);
    frames(1);
    EXPECT_EQ(visible(), 1);
    // The same message again retypes it from its start.
    frames(20);
    panel->_call_menu();
    EXPECT_EQ(visible(), 0);
    EXPECT_EQ(shown(), "Hangar full.");
}

TEST_F(TextMessagePanel, AMessageSetDuringAPauseStartsWhenThePauseEnds) {
    panel->mssg = std::string(400, '.');
    panel->_call_menu();
    frames(165);  // the first pause begins on frame 161
    ASSERT_TRUE(panel->writer.clock.pausaFlag);
    panel->mssg = "Sold.";
    panel->_call_menu();
    // Drops the frames recorded for the dots, leaving only what is typed after the new message was
    // set.
    typed_frames.clear();
    frames(60);
    // The 60 frames run from 166 to 225. Just one character is typed, on the last of them, so the
    // new message neither cuts the pause short nor is lost.
    EXPECT_EQ(typed_frames, (std::vector<int>{225}));
}

TEST_F(TextMessagePanel, AnEmptyMessageShowsNothingAndThePanelTypesWhileHidden) {
    panel->mssg = "";
    panel->_call_menu();
    frames(30);
    EXPECT_EQ(visible(), 0);
    // The writer is new for each test, so zero means that the empty message made no click at all.
    EXPECT_EQ(panel->writer.clicks(), 0u);

    at<orv::Control>("UI/MSSGPanel")->hide();
    panel->mssg = "Hire an engineer first.";
    panel->_call_menu();
    frames(4);
    EXPECT_EQ(visible(), 4);
}

TEST_F(TextMessagePanel, ExportsMssgAndIdxAndToleratesAPanelWithoutTextBox) {
    EXPECT_TRUE(panel->set_property("mssg", orv::Value("Confirm?")));
    EXPECT_TRUE(panel->set_property("idx", orv::Value(3)));
    EXPECT_EQ(panel->mssg, "Confirm?");
    EXPECT_EQ(panel->idx, 3);

    // The capture has to be open before load, because the missing text box is reported while the
    // scene is being set up.
    orvtest::LogCapture log;
    load(
        R"({"name": "S", "type": "Control", "children": [{"name": "P", "type": "Panel", "script": "SimpleMssg"}]})");
    auto* bare = at<orvanta::SimpleMssg>("P");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.contains("no text box"));
    bare->mssg = "x";
    bare->_call_menu();
    frames(5);  // nothing to type into, nothing breaks
    EXPECT_EQ(bare->writer.revealed(), 0u);
}

TEST(TextKeySound, PicksTheThreeClicksAtFiftyTwentyAndThirtyPercent) {
    struct Case {
        double r;
        const char* click;
    };
    // The upper bounds are inclusive: 50.0 still gives the first click and 70.0 the second, while
    // 50.001 and 70.001 give the next one.
    for (const Case& c : {Case{0.0, orvanta::sounds::kKey1}, Case{50.0, orvanta::sounds::kKey1},
                          Case{50.001, orvanta::sounds::kKey2}, Case{70.0, orvanta::sounds::kKey2},
                          Case{70.001, orvanta::sounds::kKey3}, Case{99.999, orvanta::sounds::kKey3}}) {
        EXPECT_STREQ(orvanta::key_click_for(c.r), c.click) << c.r;
    }
    // Over many draws the shares come out near 50, 20 and 30 %.
    orvanta::Rng rng(11);
    int n1 = 0, n2 = 0, n3 = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // Held as a std::string so that the comparisons below compare characters, not pointers.
        const std::string c = orvanta::key_click_for(rng.randf_range(0.0, 100.0));
        n1 += c == orvanta::sounds::kKey1;
        n2 += c == orvanta::sounds::kKey2;
        n3 += c == orvanta::sounds::kKey3;
    }
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so 0.02 leaves
    // more than five deviations of room.
    EXPECT_NEAR(n1 / double(n), 0.5, 0.02);
    EXPECT_NEAR(n2 / double(n), 0.2, 0.02);
    EXPECT_NEAR(n3 / double(n), 0.3, 0.02);
}

TEST_F(TextMessagePanel, KeySoundPlaysOnTheScreensKeyboardPlayerOfAnyScreen) {
    orv::Node* screen = tree.current_scene();
    // The fixed draw of 60 lies between 50 and 70 and so picks the second click. The return value
    // names the sound that was played.
    const char* played = orvanta::keySound(screen, [](double, double) { return 60.0; });
    EXPECT_STREQ(played, orvanta::sounds::kKey2);
    auto* keyboard = at<orv::AudioStreamPlayer>("AudioKeyboard");
    EXPECT_EQ(keyboard->stream_path(), orvanta::sounds::kKey2);
    EXPECT_TRUE(keyboard->is_playing());
    // A screen without the player: nothing to play, nothing breaks.
    load(R"({"name": "Bare", "type": "Control"})");
    EXPECT_EQ(orvanta::keySound(tree.current_scene(), [](double, double) { return 10.0; }), nullptr);
    // A null screen is accepted too and gives the same null result.
    EXPECT_EQ(orvanta::keySound(nullptr, nullptr), nullptr);
}

}  // namespace
