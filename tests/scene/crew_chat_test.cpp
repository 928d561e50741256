// The crew panel and the two crew chats of a route flight: the panel opens a
// chat at its first entry and hides the other one, replies come 3 s after a
// line, the co-pilot's reports read the fleet slot actually flown, the
// first entry's reply 3 while the co-pilot does not fly, the hand-over of the
// NAV entries, the stewardess's random pick, and a dialogue file that is
// missing or malformed leaving the chat closed.
#include <algorithm>
#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/data/career.h"
#include "game/data/fleet.h"
#include "game/gplay/chat/CrewChat.h"
#include "game/gplay/chat/CrewPanel.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/ui/controls.h"

namespace {

using orvanta::CrewChat;
using orvanta::is_shown;

constexpr const char* kPlaceholder = "1/1/1/1/1/1/1/1/1";
constexpr const char* kFlownCopilot = "2/3/7/2/4/5/50/60/70/";  // look 2, face 3, hair 7, glasses 2, "Ian"

class CrewChatFlight : public flighttest::FlightTest {
protected:
    // A route flight in the A319 of fleet slot 4, with a healthy A319 of the same model in slot 3.
    void fly_second_of_two(double engine, double avionics, double hydraulics) {
        std::string error;
        ASSERT_TRUE(orvanta::prepare_flight(*gm, {"Scena_SEA", "route", "A319", -1}, &error)) << error;
        orvanta::Fleet fleet(gm->data);
        const int id = gm->plane_selected;
        auto slot = [&](double e, double a, double h, const char* copilot) {
            orvanta::FleetSlot s;
            s.id = id;
            s.condition = {orv::Value(e), orv::Value(a), orv::Value(h)};
            s.crew = {orv::Value(kPlaceholder), orv::Value(copilot), orv::Value(kPlaceholder),
                      orv::Value("5/2/3/0/6/1/40/40/40/")};
            s.prefix = "PR-TST";
            fleet.add(s);
        };
        while (fleet.size() < 3) slot(100, 100, 100, kPlaceholder);
        slot(100, 100, 100, kPlaceholder);  // slot 3: same model, nothing wrong
        slot(engine, avionics, hydraulics, flown_copilot.c_str());
        gm->arrayIDX = static_cast<int>(fleet.size()) - 1;  // 4 on the first call
        ASSERT_NE(fly("route", "A319"), nullptr);
        cp = dynamic_cast<CrewChat*>(hud("ChatCP"));
        st = dynamic_cast<CrewChat*>(hud("ChatSTWDS"));
        ASSERT_NE(cp, nullptr);
        ASSERT_NE(st, nullptr);
    }
    // The position of the entry whose line is `line`, -1 when the file has none.
    static int entry_of(const CrewChat& chat, const std::string& line) {
        const orvanta::Dialogue* d = chat.dialogue();
        for (size_t i = 0; d && i < d->size(); ++i)
            if (d->entries[i].line == line) return static_cast<int>(i);
        return -1;
    }
    // Frames of the headless clock covering that many seconds of game time.
    void seconds(double s) { ui.frames(static_cast<int>(s * 60.0 / tree.time_scale()) + 2); }

    std::string flown_copilot = kFlownCopilot;
    CrewChat* cp = nullptr;
    CrewChat* st = nullptr;
};

TEST_F(CrewChatFlight, CopilotReportsTheFlownSlotNotTheFirstOfItsModel) {
    fly_second_of_two(79, 50, 100);
    ASSERT_TRUE(cp->can_open());
    ASSERT_NE(scn->RealPlane.get(), nullptr);
    scn->RealPlane.get()->adfdistance = 10.4;
    struct Case {
        const char* keyword;
        const char* shown;
    };
    const Case cases[] = {
        {"CHECK_DISTANCE", "Sure, we are 6 miles from the destination."},
        {"CHECK_CONDITION", "It's not looking good sir..."},
        {"CONDITION_SPECIFIC", "Instruments are glitching like crazy..."},
    };
    for (const Case& c : cases) {
        const int e = entry_of(*cp, c.keyword);
        ASSERT_GE(e, 0) << "the co-pilot's file has no " << c.keyword << " line";
        cp->set_SimpleMan(e);
        EXPECT_EQ(cp->line_text(), c.shown) << c.keyword;
        EXPECT_EQ(cp->current, e);
    }
    EXPECT_FALSE(scn->cp_doing_NAV) << "only the DO_NAV line hands over the NAV";
    cp->set_SimpleMan(entry_of(*cp, "DO_NAV"));
    EXPECT_EQ(cp->line_text(), "Of course, I'll take of the NAV inserts from now.");
    EXPECT_TRUE(scn->cp_doing_NAV);

    // The chat shows the flown slot's co-pilot; the crew panel its portraits.
    auto* name = dynamic_cast<orv::Label*>(cp->find_node("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), orvanta::kNomeM[4]);
    auto* base = dynamic_cast<orv::TextureRect*>(cp->find_node("Portrait")->find_child("base"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->get_property("texture"), orv::Value("Assets/UI/npcs/type2/base/3.png"));
    auto* panel_base = dynamic_cast<orv::TextureRect*>(hud("CPPortrait")->find_child("base"));
    ASSERT_NE(panel_base, nullptr);
    EXPECT_EQ(panel_base->get_property("texture"), orv::Value("Assets/UI/npcs/type2/base/3.png"));
    auto* st_name = dynamic_cast<orv::Label*>(st->find_node("Name"));
    EXPECT_EQ(st_name->text(), orvanta::kNomeF[6]);
}

TEST_F(CrewChatFlight, HandEditedCrewRecordStillShowsRealPicturesAndAName) {
    struct Case {
        const char* record;
        const char* base;
        int first_name;
    };
    const Case cases[] = {
        {"9/99/../1/77/5/50/50/50/", "Assets/UI/npcs/type1/base/1.png", 0},
        {"2/2/x/1/-3/1/1/1/1/", "Assets/UI/npcs/type2/base/2.png", 0},
        {"2/2/../../etc/1/4/1/1/1/1/", "Assets/UI/npcs/type2/base/2.png", 0},
        {"", "Assets/UI/npcs/type1/base/1.png", 0},
    };
    for (const Case& c : cases) {
        flown_copilot = c.record;
        fly_second_of_two(100, 100, 100);
        auto* base = dynamic_cast<orv::TextureRect*>(cp->find_node("Portrait")->find_child("base"));
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->get_property("texture"), orv::Value(c.base)) << c.record;
        auto* hair = dynamic_cast<orv::TextureRect*>(cp->find_node("Portrait")->find_child("hair"));
        const std::string hair_path = hair->get_property("texture").get<std::string>();
        EXPECT_EQ(hair_path.find(".."), std::string::npos) << c.record;
        EXPECT_TRUE(orv::content().resolve(hair_path).has_value()) << hair_path;
        auto* name = dynamic_cast<orv::Label*>(cp->find_node("Name"));
        EXPECT_EQ(name->text(), orvanta::kNomeM[static_cast<size_t>(c.first_name)]) << c.record;
    }
}

TEST_F(CrewChatFlight, AllGoodWhenTheFlownSlotIsAtEighty) {
    fly_second_of_two(80, 80, 80);
    // Slot 0 of the default career is another model; slot 3 is the same model: neither is read.
    orvanta::Fleet(gm->data).set_condition(3, orvanta::PlaneSystem::Engine, orv::Value(10));
    cp->set_SimpleMan(entry_of(*cp, "CHECK_CONDITION"));
    EXPECT_EQ(cp->line_text(), "The Condition is good Cap, we shouln't have any problem. ");
    cp->set_SimpleMan(entry_of(*cp, "CONDITION_SPECIFIC"));
    EXPECT_EQ(cp->line_text(), "Not a single problem at Hidraulics, Engine or Avionics Sir.");
}

TEST_F(CrewChatFlight, CrewPanelOpensAChatAndRepliesFollowThreeSecondsLater) {
    fly_second_of_two(100, 100, 100);
    EXPECT_FALSE(is_shown(cp));
    EXPECT_FALSE(is_shown(st));
    // Set-up already showed entry 0 and armed its countdown: the replies wait in the hidden panel.
    seconds(3.5);
    EXPECT_FALSE(cp->reply_text(1).empty());

    gm->CoPilot_Mode = false;
    ASSERT_TRUE(ui.click("HUD/ContainerPOS/VBox/HBox/VBoxR/Crew/CP_btn"));
    EXPECT_TRUE(is_shown(cp));
    EXPECT_FALSE(is_shown(st));
    EXPECT_EQ(cp->current, 0);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(cp->reply_text(i), "") << "reply " << i << " emptied on opening";
    seconds(2.0);
    EXPECT_EQ(cp->reply_text(1), "");
    seconds(1.5);
    EXPECT_EQ(cp->reply_text(1), orv::tr("K_CHAT_CP_R_FAR"));
    EXPECT_EQ(cp->reply_text(3),
              "3: After the first NAV sets and takeoff, I'll ask you latter to take care of the Navigation");
    // Reply 3 while the co-pilot does not fly: the chat closes, the HUD gets the keys back.
    cp->press_reply(3);
    EXPECT_FALSE(is_shown(cp));
    EXPECT_FALSE(gm->usingUI);
    EXPECT_FALSE(scn->cp_doing_NAV);

    // With the co-pilot flying, reply 3 is the file's and goes to the DO_NAV line.
    ASSERT_TRUE(ui.click("HUD/ContainerPOS/VBox/HBox/VBoxR/Crew/CP_btn"));
    EXPECT_TRUE(gm->usingUI);
    seconds(3.5);
    // (A parked plane's flight model switches the co-pilot off, so he is switched on just here.)
    gm->CoPilot_Mode = true;
    cp->set_Response(0);
    EXPECT_EQ(cp->reply_text(3), orv::tr("K_CHAT_CP_R_NAV"));
    cp->press_reply(3);
    EXPECT_TRUE(is_shown(cp));
    EXPECT_EQ(cp->current, entry_of(*cp, "DO_NAV"));
    EXPECT_TRUE(scn->cp_doing_NAV);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(cp->reply_text(i), "") << "reply " << i << " emptied at once";
    seconds(3.5);
    EXPECT_FALSE(cp->reply_text(4).empty());
    // The "do_NAV" action only shows the line.
    scn->cp_doing_NAV = false;
    cp->do_NAV();
    EXPECT_EQ(cp->line_text(), "Of course, I'll take of the NAV inserts from now.");
    EXPECT_FALSE(scn->cp_doing_NAV);
    // The last reply closes the chat.
    cp->press_reply(4);
    EXPECT_FALSE(is_shown(cp));

    // The stewardess: her chat hides the co-pilot's; "sort" lands on one of its four entries.
    ASSERT_TRUE(ui.click("HUD/ContainerPOS/VBox/HBox/VBoxR/Crew/CP_btn"));
    ASSERT_TRUE(ui.click("HUD/ContainerPOS/VBox/HBox/VBoxR/Crew/STWS_btn"));
    EXPECT_TRUE(is_shown(st));
    EXPECT_FALSE(is_shown(cp));
    seconds(3.5);
    const std::vector<int> ops = st->dialogue()->entries[0].replies[0].ops;
    ASSERT_EQ(ops.size(), 4u);
    for (int round = 0; round < 8; ++round) {
        st->current = 0;
        st->press_reply(1);
        EXPECT_NE(std::find(ops.begin(), ops.end(), st->current), ops.end()) << st->current;
        EXPECT_EQ(st->line_text(), orv::tr(st->dialogue()->entries[static_cast<size_t>(st->current)].line));
    }
}

TEST_F(CrewChatFlight, MissingOrMalformedDialogueLeavesTheChatClosed) {
    fly_second_of_two(100, 100, 100);
    orvtest::TempDir mod;
    mod.write("Dialogue/broken.json",
              R"([[{"text":"K_CHAT_CP_HELLO"},{"text":"a","goto":9},)"
              R"({"text":"b","goto":0},{"text":"c","goto":0},{"text":"d","goto":0}]])");
    mod.write("Dialogue/cut.json", R"([[{"text":"K_CHAT_CP_HELLO"},{"text":"a","goto")");
    std::vector<std::string> roots = orv::content().roots();
    roots.insert(roots.begin(), mod.str());
    orv::content().set_roots(roots);
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"Dialogue/none.json", "missing"},
        {"Dialogue/broken.json", "no entry of the file"},
        {"Dialogue/cut.json", "not valid JSON"},
        {"", "no dialogue file"},
    };
    for (const Case& c : cases) {
        orvtest::LogCapture log;
        cp->dialogue_path = c.path;
        EXPECT_FALSE(cp->load_dialogue()) << c.path;
        EXPECT_TRUE(log.contains("the chat stays closed")) << c.path;
        EXPECT_TRUE(log.contains(c.reason)) << c.path;
        ASSERT_TRUE(ui.click("HUD/ContainerPOS/VBox/HBox/VBoxR/Crew/CP_btn"));
        EXPECT_FALSE(is_shown(cp)) << c.path;
        EXPECT_FALSE(gm->usingUI);
        cp->press_reply(1);  // a stale button press follows nothing
        seconds(3.5);        // and no reply shows up
        EXPECT_FALSE(is_shown(cp));
    }
    roots.erase(roots.begin());
    orv::content().set_roots(roots);
    // The stewardess's chat still opens.
    ASSERT_TRUE(ui.click("HUD/ContainerPOS/VBox/HBox/VBoxR/Crew/STWS_btn"));
    EXPECT_TRUE(is_shown(st));
}

}  // namespace

namespace {

TEST_F(CrewChatFlight, KeyboardOpensTheChatsAndPressesTheReplies) {
    fly_second_of_two(100, 100, 100);
    ui.tap_key("F2");
    ui.frames(1);
    ASSERT_TRUE(is_shown(cp));
    seconds(3.5);
    ui.tap_key("1");  // reply 1 of the first entry: the distance report
    ui.frames(1);
    EXPECT_EQ(cp->current, 1);
    EXPECT_EQ(cp->line_text().rfind("Sure, we are ", 0), 0u) << cp->line_text();
    ui.tap_key("F3");
    ui.frames(1);
    EXPECT_TRUE(is_shown(st));
    EXPECT_FALSE(is_shown(cp));
    seconds(3.5);
    ui.tap_key("4");  // "Nothing for now": closes
    ui.frames(1);
    EXPECT_FALSE(is_shown(st));
    EXPECT_FALSE(gm->usingUI);
    ui.tap_key("2");  // no chat shows: the key does nothing here
    ui.frames(1);
    EXPECT_FALSE(is_shown(st));
    EXPECT_FALSE(is_shown(cp));
}

TEST_F(CrewChatFlight, PadPlayerAnswersWithTheFocusedReply) {
    tree.input().pad_connected(0, "test pad");
    gm->controllers = {0};
    fly_second_of_two(100, 100, 100);
    // The pad reaches the crew buttons through the HUD's menu mode; its A opens the chat as a click does.
    auto* panel = dynamic_cast<orvanta::CrewPanel*>(hud("Crew"));
    ASSERT_NE(panel, nullptr);
    panel->open_copilot();
    ASSERT_TRUE(is_shown(cp));
    EXPECT_TRUE(gm->usingUI);
    seconds(3.5);
    auto* first = dynamic_cast<orv::Button*>(cp->find_node("Reply1"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->has_focus());
    EXPECT_TRUE(gm->usingUI) << "the pad moves the focus among the replies";
    ui.tap_pad("a");
    ui.frames(1);
    EXPECT_EQ(cp->current, 1);
    seconds(3.5);
    ui.tap_pad("dpdown");
    ui.tap_pad("dpdown");
    ui.tap_pad("dpdown");
    ui.tap_pad("a");  // reply 4: close
    ui.frames(2);
    EXPECT_FALSE(is_shown(cp));
    EXPECT_FALSE(gm->usingUI);
}

class CrewChatFreeFlight : public flighttest::FlightTest {};

TEST_F(CrewChatFreeFlight, NoChatInTheFreeModes) {
    ASSERT_NE(fly("free"), nullptr);
    ui.tap_key("F2");
    ui.frames(1);
    EXPECT_FALSE(is_shown(hud("ChatCP")));
}

}  // namespace
