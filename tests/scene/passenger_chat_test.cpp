// The passenger chat screen: a passenger drawn at its set-up and added to
// the flight's passengers, the career in memory kept (no reload of the save
// over it), the line / replies / line road with the portrait and name of
// whoever speaks, the player's figure by gender, the `water` action, and a
// missing dialogue file leaving the chat closed.
#include <string>

#include "flight_game_fixture.h"
#include "game/data/fleet.h"
#include "game/data/person_records.h"
#include "game/data/scene_paths.h"
#include "game/gplay/chat/PassengerChat.h"
#include "game/node_helpers.h"
#include "game/panels/passenger_view.h"
#include "orv/ui/controls.h"

namespace {

using orvanta::PassengerChat;

class PassengerChatScreen : public flighttest::FlightTest {
protected:
    PassengerChat* open_chat(const std::string& pilot_record) {
        gm->data["pilot"] = pilot_record;
        if (!tree.change_scene_now(orvanta::scenes::kPassengerChat)) return nullptr;
        chat = dynamic_cast<PassengerChat*>(tree.current_scene());
        return chat;
    }
    std::string layer(const char* name) const {
        auto* t = dynamic_cast<orv::TextureRect*>(chat->find_node("Portrait")->find_child(name));
        return t ? t->get_property("texture").get<std::string>() : "<none>";
    }
    bool shown(const char* name) const { return orvanta::is_shown(chat->find_node(name)); }

    PassengerChat* chat = nullptr;
};

TEST_F(PassengerChatScreen, KeepsTheCareerInMemoryAndAddsItsPassenger) {
    orvanta::set_player_cash(gm->data, 123456.0);  // in memory only; the save on disk has the start cash
    const size_t before = gm->pssgrs_array.size();
    ASSERT_NE(open_chat("1/2/3/0/4/5/male"), nullptr);
    EXPECT_EQ(orvanta::player_cash(gm->data), 123456.0);
    ASSERT_EQ(gm->pssgrs_array.size(), before + 1);
    EXPECT_EQ(gm->pssgrs_array.back(), chat->passenger);
    EXPECT_EQ(orvanta::split_fields(chat->passenger).size(), 8u);
}

TEST_F(PassengerChatScreen, AboutSevenInTenPassengersAreMenEachAddedToTheFlight) {
    const size_t before = gm->pssgrs_array.size();
    constexpr int kOpens = 200;
    int men = 0;
    for (int i = 0; i < kOpens; ++i) {
        ASSERT_NE(open_chat("1/2/3/0/6/7/male"), nullptr);
        const orvanta::PassengerRecord p = orvanta::read_passenger(chat->passenger);
        ASSERT_FALSE(p.repaired) << chat->passenger;
        const bool man = p.looks.look_type != 5;
        men += man ? 1 : 0;
        // Men take a first name from the male pool, women from the female pool.
        const std::string first = man ? orvanta::kNomeM[static_cast<size_t>(p.first_name)]
                                      : orvanta::kNomeF[static_cast<size_t>(p.first_name)];
        EXPECT_EQ(chat->name_text(), first + orvanta::kSobrenome[static_cast<size_t>(p.surname)]);
    }
    EXPECT_EQ(gm->pssgrs_array.size(), before + kOpens);
    // 70 % of 200: a binomial spread of about 6.5, so 120..160 holds with a wide margin.
    EXPECT_GE(men, 120);
    EXPECT_LE(men, 160);
}

TEST_F(PassengerChatScreen, LineRepliesAndBackToThePassenger) {
    ASSERT_NE(open_chat("2/3/9/1/4/5/male"), nullptr);
    ASSERT_TRUE(chat->can_open());
    const orvanta::PassengerView passenger = orvanta::passenger_view(chat->passenger);
    // Line: the passenger speaks, only the next button offered.
    EXPECT_EQ(chat->current, 0);
    EXPECT_EQ(chat->text1(), orv::tr("K_CHAT_PX_HELLO"));
    EXPECT_EQ(chat->name_text(), passenger.name);
    EXPECT_EQ(layer("base"), passenger.portrait.base);
    EXPECT_FALSE(shown("btn1"));
    EXPECT_FALSE(shown("btn2"));
    EXPECT_FALSE(shown("Text2"));
    EXPECT_TRUE(shown("btn3"));
    // Next: the player's figure offers the two replies.
    ASSERT_TRUE(ui.click("Chat/btn3"));
    EXPECT_TRUE(chat->offering_replies());
    EXPECT_FALSE(shown("btn3"));
    EXPECT_EQ(chat->text1(), orv::tr("K_CHAT_PX_R_HELP"));
    EXPECT_EQ(chat->text2(), orv::tr("K_CHAT_PX_R_LEAVE"));
    EXPECT_EQ(chat->name_text(), orvanta::read_pilot_figure("2/3/9/1/4/5/male").name());
    EXPECT_EQ(layer("base"), "Assets/UI/npcs/type2/base/3.png");
    // A numeric goto: back to the passenger, buttons hidden.
    ASSERT_TRUE(ui.click("Chat/btn1"));
    EXPECT_EQ(chat->current, 1);
    EXPECT_EQ(chat->text1(), orv::tr("K_CHAT_PX_ONTIME"));
    EXPECT_EQ(chat->name_text(), passenger.name);
    EXPECT_EQ(layer("base"), passenger.portrait.base);
    EXPECT_FALSE(chat->offering_replies());
    // The water action returns to the first entry's line.
    tree.input().action_press("water");
    ui.frames(1);
    tree.input().action_release("water");
    ui.frames(1);
    EXPECT_EQ(chat->current, 0);
    EXPECT_EQ(chat->text1(), orv::tr("K_CHAT_PX_HELLO"));
    // "close_dialogue" hides the chat.
    ASSERT_TRUE(ui.click("Chat/btn3"));
    ASSERT_TRUE(ui.click("Chat/btn2"));
    EXPECT_FALSE(shown("Chat"));
}

TEST_F(PassengerChatScreen, KeyboardPlaysTheWholeChat) {
    ASSERT_NE(open_chat("1/2/3/0/6/7/male"), nullptr);
    ui.frames(1);
    ui.tap_key("Return");  // next
    ui.frames(1);
    ASSERT_TRUE(chat->offering_replies());
    ui.tap_key("Return");  // reply 1: to the second entry
    ui.frames(1);
    EXPECT_EQ(chat->current, 1);
    ui.tap_key("Return");
    ui.frames(1);
    ui.tap_key("Tab");  // to reply 2
    ui.tap_key("Return");
    ui.frames(1);
    EXPECT_EQ(chat->current, 2);
    EXPECT_EQ(chat->text1(), orv::tr("K_CHAT_PX_THANKS"));
    ui.tap_key("Return");
    ui.frames(1);
    ui.tap_key("Return");  // "Enjoy the rest of the flight": the chat closes
    ui.frames(1);
    EXPECT_FALSE(shown("Chat"));
}

TEST_F(PassengerChatScreen, PlayerFigureByGender) {
    struct Case {
        const char* gender;
        const char* outfit;
        bool female_name;
    };
    const Case cases[] = {
        {"female", "Assets/UI/npcs/crew5.png", true},
        {"male", "Assets/UI/npcs/crew3.png", false},
        {"", "Assets/UI/npcs/crew3.png", false},
        {"Female", "Assets/UI/npcs/crew3.png", false},
    };
    for (const Case& c : cases) {
        const std::string record = std::string("1/2/3/0/6/7/") + c.gender;
        ASSERT_NE(open_chat(record), nullptr);
        chat->set_Response(0);
        EXPECT_EQ(layer("apl"), c.outfit) << c.gender;
        const std::string first = c.female_name ? orvanta::kNomeF[6] : orvanta::kNomeM[6];
        EXPECT_EQ(chat->name_text(), first + orvanta::kSobrenome[7]) << c.gender;
        if (c.female_name) {
            EXPECT_EQ(layer("base"), "Assets/UI/npcs/type5/base/2.png");
        }
    }
}

TEST_F(PassengerChatScreen, MissingDialogueLeavesTheChatClosed) {
    gm->data["pilot"] = "1/2/3/0/6/7/male";
    auto scene = orv::instantiate_scene(orvanta::scenes::kPassengerChat);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->set_property("dialogue", orv::Value("Dialogue/none.json")));
    orvtest::LogCapture log;
    tree.change_scene_to_now(std::move(scene));
    chat = dynamic_cast<PassengerChat*>(tree.current_scene());
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->can_open());
    EXPECT_FALSE(shown("Chat"));
    EXPECT_TRUE(log.contains("passenger chat: dialogue file 'Dialogue/none.json' not used"));
    chat->next();
    chat->press_reply(1);
    tree.input().action_press("water");
    ui.frames(2);
    EXPECT_FALSE(shown("Chat"));
}

}  // namespace
