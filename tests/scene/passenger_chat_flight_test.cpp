// The passenger chat over a flight: the passengers notebook's button opens it
// as a panel of the HUD (the flight scene stays), its replies answer by mouse,
// by the keys 1-3 and by pad, closing it hides it and hands the controls back
// to the flight, and the career in memory is never replaced by the save.
#include <algorithm>
#include <string>

#include "flight_game_fixture.h"
#include "game/data/fleet.h"
#include "game/gplay/chat/PassengerChat.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace {

using orvanta::is_shown;
using orvanta::PassengerChat;

class PassengerChatFlight : public flighttest::FlightTest {
protected:
    // A route flight with a cash figure set in memory only (the save holds the start cash).
    void fly_with_cash() {
        orvanta::set_player_cash(gm->data, 654321.0);
        ASSERT_NE(fly("route", "A319"), nullptr);
        ui.frames(2);
        chat = dynamic_cast<PassengerChat*>(hud("PassengerChat"));
        ASSERT_NE(chat, nullptr);
        flown = scn;
    }
    void click_node(orv::Node* n) {
        auto* c = dynamic_cast<orv::Control*>(n);
        ASSERT_NE(c, nullptr);
        const orv::Rect r = c->global_rect();
        ui.click_at(r.pos.x + r.size.x / 2, r.pos.y + r.size.y / 2);
        ui.frames(1);
    }
    // The top bar's "Passengers" button, then the notebook's "Talk to a passenger".
    void open_by_mouse() {
        click_node(top_bar_button());
        ASSERT_TRUE(is_shown(hud("Notebook")));
        click_node(hud("Notebook")->find_child("talk_btn"));
    }
    // The chat is gone and the same flight flies on with its controls back.
    void expect_closed_and_flying() {
        EXPECT_FALSE(is_shown(chat));
        EXPECT_FALSE(gm->usingUI);
        EXPECT_EQ(tree.current_scene(), flown);
        EXPECT_EQ(orvanta::player_cash(gm->data), 654321.0);
        EXPECT_FALSE(tree.paused());
        // The throttle keys reach the plane again.
        auto* plane = dynamic_cast<orvanta::FS*>(scn->find_node("player"));
        ASSERT_NE(plane, nullptr);
        const double before = plane->push;
        ui.key("Home", true);
        ui.frames(30);
        ui.key("Home", false);
        EXPECT_GT(plane->push, before) << "the flight goes on under the player's hands";
    }
    orv::Node* top_bar_button() const {
        orv::Node* bar = scn->find_child("CanvasTop")->find_node("TopBar");
        return bar ? bar->find_child("ppl_btn") : nullptr;
    }
    orv::Node* part(const char* name) const { return chat->find_node(name); }

    PassengerChat* chat = nullptr;
    orvanta::Scn_Scene* flown = nullptr;
};

TEST_F(PassengerChatFlight, NotebookButtonOpensTheChatOverTheFlightAndMouseAnswers) {
    fly_with_cash();
    EXPECT_FALSE(is_shown(chat)) << "hidden until opened";
    EXPECT_EQ(orv::tr("K_HUD_TALK_PASSENGER"), "Talk to a passenger");
    EXPECT_EQ(dynamic_cast<orv::Button*>(hud("Notebook")->find_child("talk_btn"))->text(),
              "Talk to a passenger");
    const size_t passengers = gm->pssgrs_array.size();
    open_by_mouse();
    ASSERT_TRUE(is_shown(chat));
    EXPECT_FALSE(is_shown(hud("Notebook"))) << "the notebook closes under the chat";
    EXPECT_EQ(tree.current_scene(), flown) << "no scene change: the flight stays";
    EXPECT_TRUE(gm->usingUI);
    EXPECT_EQ(orvanta::player_cash(gm->data), 654321.0) << "the save was not loaded over the career";
    EXPECT_EQ(chat->text1(), orv::tr("K_CHAT_PX_HELLO"));
    if (passengers > 0) {
        EXPECT_EQ(gm->pssgrs_array.size(), passengers) << "one of the flight's own passengers talks";
        EXPECT_NE(std::find(gm->pssgrs_array.begin(), gm->pssgrs_array.end(), chat->passenger),
                  gm->pssgrs_array.end());
    }
    click_node(part("btn3"));  // next
    ASSERT_TRUE(chat->offering_replies());
    click_node(part("btn1"));  // to the second entry
    EXPECT_EQ(chat->current, 1);
    click_node(part("btn3"));
    click_node(part("btn2"));
    EXPECT_EQ(chat->current, 2);
    click_node(part("btn3"));
    click_node(part("btn1"));  // "Enjoy the rest of the flight": closes
    expect_closed_and_flying();
    // It opens again, at its first line.
    open_by_mouse();
    EXPECT_TRUE(is_shown(chat));
    EXPECT_EQ(chat->current, 0);
}

TEST_F(PassengerChatFlight, KeysOneToThreeAnswerWhileTheHudHoldsTheFocus) {
    fly_with_cash();
    open_by_mouse();
    ASSERT_TRUE(is_shown(chat));
    ui.frames(1);
    EXPECT_TRUE(dynamic_cast<orv::Control*>(hud("BtnNada"))->has_focus())
        << "without a pad the HUD keeps the keyboard focus on its sink";
    ui.tap_key("1");  // no replies offered yet: nothing
    ui.frames(1);
    EXPECT_FALSE(chat->offering_replies());
    ui.tap_key("3");  // next
    ui.frames(1);
    ASSERT_TRUE(chat->offering_replies());
    ui.tap_key("1");
    ui.frames(1);
    EXPECT_EQ(chat->current, 1);
    ui.tap_key("3");
    ui.frames(1);
    ui.tap_key("2");
    ui.frames(1);
    EXPECT_EQ(chat->current, 2);
    ui.tap_key("3");
    ui.frames(1);
    ui.tap_key("1");  // closes
    ui.frames(1);
    expect_closed_and_flying();
    ui.tap_key("3");  // the chat is closed: the key does nothing
    ui.frames(1);
    EXPECT_FALSE(is_shown(chat));
}

TEST_F(PassengerChatFlight, PadPlayerAnswersWithTheFocusedButton) {
    tree.input().pad_connected(0, "test pad");
    gm->controllers = {0};
    fly_with_cash();
    // The pad reaches the notebook through the HUD's menu mode; its A presses the focused button.
    click_node(top_bar_button());
    auto* talk = dynamic_cast<orv::Button*>(hud("Notebook")->find_child("talk_btn"));
    ASSERT_NE(talk, nullptr);
    talk->grab_focus();
    ui.tap_pad("a");
    ui.frames(1);
    ASSERT_TRUE(is_shown(chat));
    EXPECT_TRUE(dynamic_cast<orv::Control*>(part("btn3"))->has_focus());
    ui.tap_pad("a");  // next: the pad's A is also "water", which must not go back to the first line
    ui.frames(1);
    ASSERT_TRUE(chat->offering_replies());
    EXPECT_TRUE(dynamic_cast<orv::Control*>(part("btn1"))->has_focus());
    ui.tap_pad("a");
    ui.frames(1);
    EXPECT_EQ(chat->current, 1);
    ui.tap_pad("a");
    ui.frames(1);
    ui.tap_pad("dpdown");  // to reply 2
    ui.frames(1);
    EXPECT_TRUE(dynamic_cast<orv::Control*>(part("btn2"))->has_focus());
    ui.tap_pad("a");
    ui.frames(1);
    EXPECT_EQ(chat->current, 2);
    ui.tap_pad("a");
    ui.frames(1);
    ui.tap_pad("a");  // reply 1: closes
    ui.frames(1);
    expect_closed_and_flying();
    EXPECT_TRUE(dynamic_cast<orv::Control*>(hud("BtnNada"))->has_focus())
        << "pad buttons no longer press the chat";
}

}  // namespace
