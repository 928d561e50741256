// The typewriter family in a headless tree stepped at 64 frames per second:
// each member types on the frames its row gives (tick, factors, pauses, clock),
// with one click per revealed character; the gates, fills during a pause,
// complete and empty texts, a laid-out text and a missing click player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/LabelStandAlone.h"
#include "game/text/RLabel.h"
#include "game/text/RichStandAlone.h"
#include "game/text/RichTextSTD.h"
#include "game/text/TypeLabel.h"
#include "game/text/type_writer.h"
#include "game/text/typed_text.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/ui/controls.h"
#include "text_fixture.h"

namespace {

using orvanta::TypeWriter;

const std::string kLong(600, 'x');

// The TypeWriter of a typing node of either kind.
TypeWriter* writer_of(orv::Node* n) {
    if (auto* l = dynamic_cast<orvanta::TypeWriterLabel*>(n)) return &l->writer;
    if (auto* r = dynamic_cast<orvanta::TypeWriterRich*>(n)) return &r->writer;
    return nullptr;
}

std::vector<int> every(int first, int last, int step) {
    std::vector<int> v;
    for (int f = first; f <= last; f += step) v.push_back(f);
    return v;
}

// A screen with its typing-click player and one shown owner panel holding `member`.
std::string screen_with(const std::string& member, bool with_player = true) {
    return std::string(
               R"({"name": "Screen", "type": "Control", "props": {"full_rect": true}, "children": [)") +
           (with_player ? R"({"name": "AudioType", "type": "AudioStreamPlayer"},)" : "") +
           R"({"name": "Timer2", "type": "TypeTimer", "props": {"wait_time": 0.125, "autostart": true}},
              {"name": "Owner", "type": "Panel", "props": {"size": [1200, 600]}, "children": [)" +
           member + "]}]}";
}

std::string member(const std::string& type, const std::string& script, const std::string& props) {
    return R"({"name": "Text", "type": ")" + type + R"(", "script": ")" + script +
           R"(", "props": {"size": [1100, 500], "text": ")" + kLong + R"(")" + (props.empty() ? "" : ", ") +
           props + "}}";
}

class TextTypewriter : public orvtest::TextScene {
protected:
    // Loads the member, gives it a fixed random source (bursts of 4 s after
    // the first) and records the frames on which it reveals a character.
    TypeWriter* start(const std::string& json) {
        load(json);
        orv::Node* text = at<orv::Node>("Owner/Text");
        TypeWriter* w = writer_of(text);
        if (!w) return nullptr;
        w->random = [this](double from, double to) {
            asked.emplace_back(from, to);
            return 4.0;
        };
        w->typed.connect([this] { revealed.push_back(frame()); });
        return w;
    }
    orv::Control* text() { return at<orv::Control>("Owner/Text"); }
    int visible() { return orvanta::reveal_visible(*text()); }
    orv::AudioStreamPlayer* player() { return at<orv::AudioStreamPlayer>("AudioType"); }

    std::vector<int> revealed;
    std::vector<std::pair<double, double>> asked;
};

struct Row {
    std::string name;
    std::string type, script, props;
    int every;        // frames between characters
    int last_before;  // last character before the first pause
    int first_after;  // first character after it
};

class TextTypewriterFamily : public TextTypewriter, public ::testing::WithParamInterface<Row> {};

TEST_P(TextTypewriterFamily, TypesOnTheFramesOfItsRowWithOneClickPerCharacter) {
    const Row& row = GetParam();
    TypeWriter* w = start(screen_with(member(row.type, row.script, row.props)));
    ASSERT_NE(w, nullptr);
    frames(row.first_after);
    std::vector<int> want = every(row.every, row.last_before, row.every);
    want.push_back(row.first_after);
    EXPECT_EQ(revealed, want);
    EXPECT_EQ(visible(), static_cast<int>(want.size()));
    // One click per character, on the screen root's typing-click player.
    EXPECT_EQ(w->clicks(), want.size());
    EXPECT_EQ(w->click_player(), player());
    EXPECT_EQ(player()->stream_path(), "Assets/Sounds/type");
    EXPECT_TRUE(player()->is_playing());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), std::make_pair(1.0, 5.0));
}

INSTANTIATE_TEST_SUITE_P(
    Text, TextTypewriterFamily,
    ::testing::Values(
        // 0.01 s: one character per frame; the typing time exceeds 2.5 s on
        // frame 161, which starts the pause; it ends 64 frames later.
        Row{"LabelStandAlone", "Label", "LabelStandAlone", R"("path_to_Owner": "..")", 1, 160, 225},
        // 0.05 s: every fourth frame; ticks during the pause are used up.
        Row{"LabelStdAloneLocal", "Label", "LabelStdAloneLocal", R"("path_to_Owner": "..")", 4, 160, 228},
        Row{"RichStandAlone", "RichTextLabel", "RichStandAlone",
            R"("path_to_Owner": "..", "visible_characters": 0)", 1, 160, 225},
        Row{"RichTextSTD", "RichTextLabel", "RichTextSTD", R"("visible_characters": 0)", 1, 160, 225},
        // One character at each timeout of the screen's 0.125-s timer; the
        // pause (frames 161 to 224) swallows the timeouts that fall in it.
        Row{"RLabel", "RichTextLabel", "RLabel", R"("timer_path": "../../Timer2", "visible_characters": 0)",
            8, 160, 232},
        // The weather monitor's row: tick clock 10 times, typing clock 5 times.
        Row{"weather_monitor", "RichTextLabel", "TypeWriterRich",
            R"("tick": 0.2, "tick_factor": 10, "typing_factor": 5, "visible_characters": 0)", 2, 32, 98}),
    [](const auto& info) { return info.param.name; });

TEST_F(TextTypewriter, ThePlainTypewriterLabelNeverPausesAndALaidOutTextIsHiddenByItsFirstTick) {
    // Laid out fully shown (visible count -1): the first tick (frame 7 with a
    // 0.1-s tick) hides it, then it types from its first character.
    TypeWriter* w = start(screen_with(member("Label", "TypeLabel", "")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(visible(), -1);
    frames(6);
    EXPECT_EQ(visible(), -1);
    frames(1);
    EXPECT_EQ(visible(), 0);
    frames(700);
    EXPECT_EQ(revealed, every(7, 707, 7));
    EXPECT_EQ(visible(), 100);
    EXPECT_TRUE(asked.empty());  // never paused, never drew a burst
}

TEST_F(TextTypewriter, AFixedRateMemberTypesOneCharacterPerPhysicsStep) {
    TypeWriter* w = start(screen_with(
        member("RichTextLabel", "TypeWriterRich", R"("physics_clock": true, "visible_characters": 0)")));
    ASSERT_NE(w, nullptr);
    frames(128);  // 2 s: within the first burst
    const auto ticks = tree.clock().physics_ticks;
    EXPECT_GT(ticks, 100u);
    EXPECT_EQ(static_cast<uint64_t>(visible()), ticks);
}

TEST_F(TextTypewriter, TheOwnerGateShowsTheTextOnlyWhileTheOwnerIsShown) {
    TypeWriter* w = start(screen_with(member("Label", "LabelStandAlone", R"("path_to_Owner": "..")")));
    ASSERT_NE(w, nullptr);
    auto* owner = at<orv::Panel>("Owner");
    owner->hide();
    frames(30);
    EXPECT_EQ(visible(), 0);
    EXPECT_EQ(w->clicks(), 0u);
    EXPECT_FALSE(w->canGo);

    owner->show();
    frames(20);
    EXPECT_EQ(visible(), 20);
    // Hiding mid-text hides it at once and restarts the tick clock.
    owner->hide();
    frames(1);
    EXPECT_EQ(visible(), 0);
    EXPECT_EQ(w->clock.timerK, 0.0);
    frames(10);
    EXPECT_EQ(visible(), 0);
    // Shown again: typed again from the first character.
    owner->show();
    frames(3);
    EXPECT_EQ(visible(), 3);
    EXPECT_EQ(w->clicks(), 23u);
}

TEST_F(TextTypewriter, HidingTheOwnerRestartsTheTickClockOfPlainLabelsOnly) {
    struct Case {
        std::string type, script;
        bool resets;
    };
    for (const Case& c :
         {Case{"Label", "LabelStandAlone", true}, Case{"RichTextLabel", "RichStandAlone", false}}) {
        TypeWriter* w = start(
            screen_with(R"({"name": "Text", "type": ")" + c.type + R"(", "script": ")" + c.script +
                        R"(", "props": {"text": "GO", "path_to_Owner": "..", "visible_characters": 0}})"));
        ASSERT_NE(w, nullptr);
        // Complete after two frames; the tick clock then runs on.
        frames(12);
        EXPECT_EQ(visible(), 2);
        EXPECT_DOUBLE_EQ(w->clock.timerK, 10 * kDt);
        at<orv::Panel>("Owner")->hide();
        frames(5);
        EXPECT_EQ(visible(), 0) << c.script;
        EXPECT_DOUBLE_EQ(w->clock.timerK, c.resets ? 0.0 : 10 * kDt) << c.script;
    }
}

TEST_F(TextTypewriter, AnOwnerPathThatDoesNotResolveNeverTypes) {
    struct Case {
        std::string type, script;
        int visible;  // the plain label stays empty, the coloured box as laid out
    };
    for (const Case& c : {Case{"Label", "LabelStandAlone", 0}, Case{"RichTextLabel", "RichStandAlone", -1}}) {
        orvtest::LogCapture log;
        TypeWriter* w = start(screen_with(member(c.type, c.script, R"("path_to_Owner": "../Nobody")")));
        ASSERT_NE(w, nullptr);
        frames(300);
        EXPECT_EQ(visible(), c.visible) << c.script;
        EXPECT_EQ(w->clicks(), 0u) << c.script;
        EXPECT_TRUE(log.contains("no owner panel")) << c.script;
    }
}

TEST_F(TextTypewriter, TheFlagGateTypesOnlyOnceItsFlagIsSet) {
    TypeWriter* w = start(
        screen_with(member("RichTextLabel", "TypeWriterRich", R"("gate": "flag", "visible_characters": 0)")));
    ASSERT_NE(w, nullptr);
    frames(50);
    EXPECT_EQ(visible(), 0);
    w->canGO = true;
    frames(5);
    EXPECT_EQ(visible(), 5);
    // Cleared again: the reveal stays where it was.
    w->canGO = false;
    frames(5);
    EXPECT_EQ(visible(), 5);
}

TEST_F(TextTypewriter, AFillDuringAPauseWaitsForThePauseToEndThenTypesFromItsStart) {
    TypeWriter* w = start(screen_with(member("RichTextLabel", "RichTextSTD", R"("visible_characters": 0)")));
    ASSERT_NE(w, nullptr);
    auto* box = at<orvanta::RichTextSTD>("Owner/Text");
    frames(170);  // the pause runs from frame 161
    ASSERT_TRUE(w->clock.pausaFlag);
    box->_call_text("Final approach");
    EXPECT_EQ(box->text(), "Final approach");
    ASSERT_EQ(box->runs().size(), 1u);
    EXPECT_EQ(box->runs()[0].color, orvanta::hex_color("#d9ff00"));
    EXPECT_EQ(visible(), 0);
    revealed.clear();
    frames(55);  // to frame 225, where the pause ends
    EXPECT_EQ(revealed, std::vector<int>{225});
    EXPECT_EQ(visible(), 1);
    // The next burst is the random one: the 2.5-s first burst came once per panel.
    EXPECT_EQ(w->clock.tempoPraPausa, 4.0);
}

TEST_F(TextTypewriter, ACompleteTextStopsTheClocksAndAnEmptyOneTypesNothing) {
    TypeWriter* w = start(screen_with(member("RichTextLabel", "RichTextSTD", R"("visible_characters": 0)")));
    ASSERT_NE(w, nullptr);
    auto* box = at<orvanta::RichTextSTD>("Owner/Text");
    box->_call_text("GO");
    frames(2);
    EXPECT_EQ(visible(), 2);
    const double timer = w->clock.timer;
    frames(300);
    EXPECT_EQ(w->clicks(), 2u);
    EXPECT_EQ(w->clock.timer, timer);
    EXPECT_FALSE(w->clock.pausaFlag);
    EXPECT_EQ(w->clock.tempoPraPausa, 2.5);

    box->_call_text("");
    frames(100);
    EXPECT_EQ(visible(), 0);
    EXPECT_EQ(w->clicks(), 2u);
}

TEST_F(TextTypewriter, WithoutAClickPlayerTheCharactersStillAppearSilently) {
    TypeWriter* w = start(screen_with(member("Label", "LabelStandAlone", R"("path_to_Owner": "..")"), false));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->click_player(), nullptr);
    frames(10);
    EXPECT_EQ(visible(), 10);
    EXPECT_EQ(w->revealed(), 10u);
    EXPECT_EQ(w->clicks(), 0u);
}

TEST_F(TextTypewriter, BurstsAreDrawnFromTheGamesRandomServiceByDefault) {
    auto* gm = add_game_manager();
    load(screen_with(member("Label", "LabelStandAlone", R"("path_to_Owner": "..")")));
    gm->rng.seed(7);
    TypeWriter* w = writer_of(at<orv::Node>("Owner/Text"));
    ASSERT_NE(w, nullptr);
    frames(161);
    ASSERT_TRUE(w->clock.pausaFlag);
    EXPECT_GE(w->clock.tempoPraPausa, 1.0);
    EXPECT_LT(w->clock.tempoPraPausa, 5.0);
    EXPECT_NE(w->clock.tempoPraPausa, 2.5);
}

}  // namespace
