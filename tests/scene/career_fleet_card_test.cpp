// The fleet plane card and the buyers' offers in the real main menu: the
// card's plane, crew and crew cost, the pilot's portrait by gender, the sale
// listing with its keep-one refusal and the withdrawal (by mouse, keys and
// pad), a crew hire through the card, and offers that arrive, are declined,
// or sell the plane; a withdrawn listing or a worn plane never sells.
#include <string>
#include <vector>

#include "career_fixture.h"
#include "game/data/career.h"
#include "game/data/fleet.h"
#include "game/data/person_records.h"
#include "game/node_helpers.h"
#include "game/panels/C2.h"
#include "game/panels/OfferPanel.h"
#include "game/panels/PanelHire.h"
#include "game/screens/Scn_Menu.h"

namespace {

using careertest::CareerScene;
using orv::Value;
using orvanta::C2;
using orvanta::OfferPanel;
using orvtest::Hands;

// Paths are looked up from the root of the current scene, so they hold after the main menu has
// been opened again.
constexpr const char* kCard = "PanelStats/Monitor/Stats1/C2";
constexpr const char* kOffers = "Offers/OfferPanel";
const std::string kCardAt = std::string(kCard) + "/";
// The letter's nodes sit below an inner node that bears the same name as the panel with the
// script, hence the doubled OfferPanel.
const std::string kLetterAt = std::string(kOffers) + "/OfferPanel/";

// A crew record of score `score` (all three attributes), surname `surname`.
std::string crew_member(int score, int surname, const char* gender = "") {
    // Fields are joined by slashes: crew_member(57, 2, "male") gives "2/3/7/1/4/2/57/57/57/male".
    // Without a gender the record ends in a slash, so the last field is still there but empty. The
    // portrait test relies on the leading 2/3/7/1.
    const std::string a = std::to_string(score);
    return "2/3/7/1/4/" + std::to_string(surname) + "/" + a + "/" + a + "/" + a + "/" + gender;
}

// The default career's three private planes (slots 0-2), then two airliners:
// slot 3 an AN-26 in conditions 91.2/90.4/88.9 with crew scores 57/40/63/71
// (pilot, co-pilot, stewardess, steward), slot 4 a new A319.
class FleetCardMenu : public CareerScene {
protected:
    // The base must run first, because it boots the game and sets gm, whose data the fleet edits
    // here. Both planes are appended behind the three private ones, which is what makes their
    // slots 3 and 4.
    void SetUp() override {
        CareerScene::SetUp();
        orvanta::Fleet fleet(gm->data);
        orvanta::FleetSlot an26;
        an26.id = 1;
        an26.condition = {Value(91.2), Value(90.4), Value(88.9)};
        // The third and fourth entries come out crosswise on the card: the 71 with surname 9 shows
        // in row 4 (st_name, st_att), the 63 with surname 0 in row 3 (sts_name, sts_att). The four
        // different scores let a swap of posts show up.
        an26.crew = {Value(crew_member(57, 2, "male")), Value(crew_member(40, 5)), Value(crew_member(71, 9)),
                     Value(crew_member(63, 0))};
        an26.prefix = "OV-301";
        fleet.add(an26);
        orvanta::FleetSlot a319;
        a319.id = 8;
        a319.condition = {Value(100), Value(100), Value(100)};
        a319.crew = {Value(orvanta::kPlaceholderCrew), Value(orvanta::kPlaceholderCrew),
                     Value(orvanta::kPlaceholderCrew), Value(orvanta::kPlaceholderCrew)};
        a319.prefix = "OV-302";
        fleet.add(a319);
    }
    // The order matters. The pad is connected before the menu opens, so the menu finds it from the
    // start. The data a test has edited is saved before the scene loads, and counting begins last,
    // so that saves holds just what the test itself causes. The three pointers belong to the scene
    // opened here and must be fetched again after each change of scene.
    void open_menu(Hands hands = Hands::Mouse) {
        if (hands == Hands::Pad) connect_pad();
        gm->save_game();
        open("MainMenu");
        ui.frames(2);
        menu = dynamic_cast<orvanta::Scn_Menu*>(tree.current_scene());
        ASSERT_NE(menu, nullptr);
        card = at<C2>(kCard);
        ASSERT_NE(card, nullptr);
        offers = at<OfferPanel>(kOffers);
        ASSERT_NE(offers, nullptr);
        count_saves();
    }
    // The statistics window open on the card of `slot`, as the statistics page opens it.
    void open_card(int slot) {
        // The command is sent just when the statistics window is closed, so a test can call this
        // again to move from one slot to another. The card is then shown in place of C1 and told
        // its slot directly, without paging through the planes.
        if (!shown("PanelStats")) menu->run_command("4");
        orvanta::hide(at<orv::Node>("PanelStats/Monitor/Stats1/C1"));
        card->show();
        dynamic_cast<orvanta::FleetCardView*>(card)->show_slot(slot);
        ui.frames();
    }
    // Visibility counts the parents too: a visible button in a hidden panel is not shown. A
    // missing node also gives false, so EXPECT_FALSE(shown(...)) holds for hidden and absent nodes
    // alike.
    bool shown(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->is_visible_in_tree();
    }
    std::string text(const std::string& path) {
        if (auto* l = at<orv::Label>(path)) return l->text();
        if (auto* b = at<orv::Button>(path)) return b->text();
        if (auto* r = at<orv::RichTextLabel>(path)) return r->text();
        return "<none>";
    }
    // The texture property is read as a string, so pictures are compared by their asset path and
    // not by their pixels.
    std::string picture(const std::string& path) {
        auto* t = at<orv::TextureRect>(path);
        return t ? t->get_property("texture").get<std::string>() : "<none>";
    }
    std::string message_text() { return text("MSSGPanel/Frame/Mssg/Text"); }
    // Runs frames until the letter shows (at most `limit`).
    bool wait_for_letter(int limit) {
        // Stops at the first frame in which the letter is visible. A limit of 60 frames is one
        // second of game time, ample for the waits of 0.1 or 0.2 that the tests set.
        for (int i = 0; i < limit && !shown(kLetterAt + "Text"); ++i) ui.frames();
        return shown(kLetterAt + "Text");
    }

    orvanta::Scn_Menu* menu = nullptr;
    C2* card = nullptr;
    OfferPanel* offers = nullptr;
};

// --- the card ---------------------------------------------------------------------------

TEST_F(FleetCardMenu, CardShowsThePlaneItsCrewAndTheCrewCost) {
    open_menu();
    open_card(3);
    EXPECT_EQ(text(kCardAt + "Main/2/Label3"), "AN-26");
    EXPECT_EQ(text(kCardAt + "Main/2/Label4"), "OV-301");
    // The three conditions add up to 270.5, a mean of about 90.2, which fits the whole percentage
    // shown.
    EXPECT_EQ(text(kCardAt + "Main/2/Label5"), "90%");  // 91.2, 90.4, 88.9
    EXPECT_EQ(picture(kCardAt + "Main/1/col3"), "Assets/Fabs/Airliners/AN-26/thumb/SView.png");
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"1/p_name", orvanta::kSobrenome[2]},
        {"1/p_att", "57"},
        {"2/cp_name", orvanta::kSobrenome[5]},
        {"2/cp_att", "40"},
        {"3/sts_att", "63"},
        {"3/sts_name", orvanta::kSobrenome[0]},
        {"4/st_name", orvanta::kSobrenome[9]},
        {"4/st_att", "71"},
        {"6/TotalCost", "$ 5,775"},
    };
    for (const auto& [cell, expected] : cells)
        EXPECT_EQ(text(kCardAt + "Rankings/" + cell), expected) << cell;
    // The cost is the sum of the four scores times 25: 57 + 40 + 63 + 71 = 231, and 231 * 25 =
    // 5775. The same rule gives 4 * 25 = 100 for the placeholder crew below.
    EXPECT_EQ(card->total_cost, 5775);
    // The main menu's localisation labelled the card.
    EXPECT_EQ(text(kCardAt + "SalePanel/List_Btn"), orv::tr("K_LIST"));
    // Captions are compared with the translation of their key, not with fixed words, so the checks
    // do not depend on the language in use.
    EXPECT_EQ(text(kCardAt + "planeName3/Pilot"), orv::tr("K_POS_P"));
    EXPECT_EQ(text(kCardAt + "Rankings/6/cpf"), orv::tr("K_BUYPL_CPF") + " :");
    EXPECT_EQ(text("MSSGPanel/btn_confirm"), orv::tr("K_OFFC_CONFIRM"));
    // A plane that is not listed offers the list button alone; the for-sale mark and the withdraw
    // button take its place once it is listed.
    EXPECT_TRUE(shown(kCardAt + "SalePanel/List_Btn"));
    EXPECT_FALSE(shown(kCardAt + "SalePanel/forsale"));
    EXPECT_FALSE(shown(kCardAt + "SalePanel/btnCancel"));

    // A placeholder crew: scores 1 and a crew cost of 100.
    open_card(4);
    EXPECT_EQ(text(kCardAt + "Main/2/Label3"), "A319");
    EXPECT_EQ(text(kCardAt + "Main/2/Label5"), "100%");
    EXPECT_EQ(text(kCardAt + "Rankings/4/st_att"), "1");
    EXPECT_EQ(text(kCardAt + "Rankings/6/TotalCost"), "$ 100");
}

// Both cases use the same record apart from the gender. Its leading 2 selects type2 for a man and
// type5 for a woman, while the 3, 7 and 1 pick the same base, hair and glasses numbers in either
// folder.
TEST_F(FleetCardMenu, PilotPortraitFollowsTheGender) {
    struct Case {
        const char* gender;
        const char* base;
        const char* hair;
        const char* glasses;
        const char* uniform;
    };
    const Case cases[] = {
        {"female", "Assets/UI/npcs/type5/base/3.png", "Assets/UI/npcs/type5/hair/7.png",
         "Assets/UI/npcs/type5/glss/1.png", "Assets/UI/npcs/crew5.png"},
        {"male", "Assets/UI/npcs/type2/base/3.png", "Assets/UI/npcs/type2/hair/7.png",
         "Assets/UI/npcs/type2/glss/1.png", "Assets/UI/npcs/crew3.png"},
    };
    for (const Case& c : cases) {
        // The record is replaced before the menu is opened, so each round saves it and draws it in
        // a newly loaded scene.
        gm->data["pilots"][3] = crew_member(57, 2, c.gender);
        open_menu();
        open_card(3);
        const std::string pilot = kCardAt + "planeName3/pilot/";
        EXPECT_EQ(picture(pilot + "base"), c.base) << c.gender;
        EXPECT_EQ(picture(pilot + "hair"), c.hair) << c.gender;
        EXPECT_EQ(picture(pilot + "glss"), c.glasses) << c.gender;
        EXPECT_EQ(picture(pilot + "apl"), c.uniform) << c.gender;
        // The other posts keep the uniform of the layout.
        EXPECT_EQ(picture(kCardAt + "planeName3/copilot/apl"), "Assets/UI/npcs/crew2.png");
        EXPECT_EQ(picture(kCardAt + "planeName3/stewardess/apl"), "Assets/UI/npcs/crew4.png");
    }
}

class FleetCardHands : public FleetCardMenu, public ::testing::WithParamInterface<Hands> {};

// One pass through the listing rules in which the steps build on each other: the listing of slot 3
// is what makes slot 4 the last airliner, and it is the one withdrawn at the end. The save count
// runs on as well: 1 after the listing, still 1 after the refusal, 2 after the withdrawal.
TEST_P(FleetCardHands, ListingIsConfirmedTheLastAirlinerIsKeptAndTheListingWithdrawn) {
    const Hands hands = GetParam();
    open_menu(hands);
    open_card(3);
    // A fatal failure inside the helper leaves just the helper; the wrapper makes the test stop
    // too, instead of going on with a button that was not pressed.
    ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, hands, kCardAt + "SalePanel/List_Btn"));
    ui.frames();
    EXPECT_TRUE(shown("MSSGPanel"));
    EXPECT_TRUE(shown("MSSGPanel/btn_confirm"));
    EXPECT_EQ(message_text(), orv::tr("K_MNU_CONFIRMSELL"));
    EXPECT_EQ(text("MSSGPanel/btn_cancel"), orv::tr("K_OFFC_CANCEL"));
    ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, hands, "MSSGPanel/btn_confirm"));
    ui.frames();
    // saved() writes pending saves and reads the file back, so this proves that the listing
    // reached the disk and not just the data in memory.
    EXPECT_EQ(saved()["for_sale"], Value::parse("[3]"));
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(shown("MSSGPanel"));
    EXPECT_FALSE(shown("MSSGPanel/btn_confirm"));
    EXPECT_FALSE(shown(kCardAt + "SalePanel/List_Btn"));
    EXPECT_TRUE(shown(kCardAt + "SalePanel/forsale"));
    EXPECT_TRUE(shown(kCardAt + "SalePanel/btnCancel"));

    // Two airliners, one listed: the other one must stay.
    open_card(4);
    // The three private planes are still unlisted here, yet the sale is refused: they do not count
    // towards the airliner that must be kept.
    ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, hands, kCardAt + "SalePanel/List_Btn"));
    ui.frames();
    EXPECT_EQ(message_text(), orv::tr("K_MNU_KEEPONE"));
    EXPECT_FALSE(shown("MSSGPanel/btn_confirm"));
    // The message panel is shared. Its close button reads as cancel while the sale question is
    // open and must get its normal caption back for a plain message.
    EXPECT_EQ(text("MSSGPanel/btn_cancel"), orv::tr("K_ACCEPT")) << "the close button's own caption again";
    ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, hands, "MSSGPanel/btn_cancel"));
    ui.frames();
    EXPECT_FALSE(shown("MSSGPanel"));
    EXPECT_EQ(gm->data["for_sale"], Value::parse("[3]"));
    EXPECT_EQ(saves, 1);

    // Withdrawing the only listing empties the list.
    open_card(3);
    // Withdrawing asks no question: one press empties the list and saves.
    ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, hands, kCardAt + "SalePanel/btnCancel"));
    ui.frames();
    EXPECT_EQ(saved()["for_sale"], Value::parse("[]"));
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(shown(kCardAt + "SalePanel/List_Btn"));
    EXPECT_FALSE(shown(kCardAt + "SalePanel/btnCancel"));
}

// The command field and the card compete for the Return key. The word is left unsent in the field,
// so a Return that reached the field instead of the focused button would fail the checks on the
// scene and on the open question.
TEST_F(FleetCardMenu, KeysTakenIntoTheCardLeaveTheTypedCommandAlone) {
    open_menu();
    open_card(3);
    ui.type("hangar");  // typed, not entered
    ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, Hands::Keyboard, kCardAt + "SalePanel/List_Btn"));
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu") << "Return pressed the card's button, not the command";
    EXPECT_TRUE(shown("MSSGPanel/btn_confirm"));
    ui.tap_key("Escape");  // the message panel's back button
    ui.frames();
    EXPECT_FALSE(shown("MSSGPanel"));
    EXPECT_EQ(gm->data["for_sale"], Value::parse("[]"));
}

// The suffix names the input device, so a failing case shows at once whether mouse, keyboard or
// pad broke.
INSTANTIATE_TEST_SUITE_P(Career, FleetCardHands, ::testing::Values(Hands::Mouse, Hands::Keyboard, Hands::Pad),
                         [](const auto& info) { return std::string(orvtest::hands_name(info.param)); });

TEST_F(FleetCardMenu, TheConfirmButtonBelongsToTheSaleQuestionAlone) {
    open_menu();
    open_card(3);
    ASSERT_TRUE(ui.click(kCardAt + "SalePanel/List_Btn"));
    ASSERT_TRUE(ui.click("MSSGPanel/btn_cancel"));  // closed without confirming
    EXPECT_FALSE(shown("MSSGPanel/btn_confirm"));
    // A plain message opens the same panel as the sale question. A confirm button left over from
    // the cancelled question would let the player list the plane under an unrelated text.
    menu->show_message("K_MNU_BUYFIRST");
    EXPECT_FALSE(shown("MSSGPanel/btn_confirm"));
    EXPECT_EQ(gm->data["for_sale"], Value::parse("[]"));
    EXPECT_EQ(saves, 0);
}

// The keep-one rule held when the question opened but no longer does when it is answered. Listing
// slot 3 beside slot 4 would leave no airliner, so the confirmation must change nothing and save
// nothing.
TEST_F(FleetCardMenu, ConfirmChecksTheRuleAgain) {
    open_menu();
    open_card(3);
    ASSERT_TRUE(ui.click(kCardAt + "SalePanel/List_Btn"));
    gm->data["for_sale"] = Value::parse("[4]");  // the other airliner got listed meanwhile
    ASSERT_TRUE(ui.click("MSSGPanel/btn_confirm"));
    EXPECT_EQ(gm->data["for_sale"], Value::parse("[4]"));
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(shown(kCardAt + "SalePanel/List_Btn"));
}

TEST_F(FleetCardMenu, ASlotTheFleetLacksShowsNothingAndListsNothing) {
    open_menu();
    // The fleet has slots 0 to 4, so 5 is the first index past the end and -1 lies below the
    // start.
    for (int slot : {5, -1}) {
        open_card(slot);
        EXPECT_EQ(text(kCardAt + "Main/2/Label3"), "") << slot;
        EXPECT_EQ(text(kCardAt + "Rankings/6/TotalCost"), "...") << slot;
        EXPECT_FALSE(shown(kCardAt + "SalePanel/List_Btn")) << slot;
        // The button is hidden and cannot be clicked, so its handler is called directly to show
        // that it checks the slot itself.
        card->_on_List_Btn_pressed();
        EXPECT_FALSE(shown("MSSGPanel")) << slot;
    }
    EXPECT_EQ(saves, 0);
}

TEST_F(FleetCardMenu, HiringACrewMemberOnTheCardShowsTheNewCostAtOnce) {
    open_menu();
    open_card(3);
    ASSERT_TRUE(ui.click(kCardAt + "planeName3/Copilot"));
    ui.frames();
    auto* hire = at<orvanta::PanelHire>(kCardAt + "Main/Hire/PanelHire");
    ASSERT_NE(hire, nullptr);
    EXPECT_TRUE(hire->visible());
    for (const char* part : {"Main/1", "Main/2", "planeName3", "SalePanel"})
        EXPECT_FALSE(shown(kCardAt + part)) << part << " gives way to the hiring panel";
    // The candidate's record and score are copied before the hire is accepted, so the save and the
    // card are compared with what was on offer at that moment.
    const std::string hired = hire->npc;
    const int score = static_cast<int>(hire->npc_att);
    ASSERT_TRUE(ui.click(kCardAt + "Main/Hire/PanelHire/accept"));
    ui.frames();
    EXPECT_FALSE(hire->visible());
    EXPECT_TRUE(shown(kCardAt + "planeName3"));
    EXPECT_TRUE(shown(kCardAt + "Main/2"));
    EXPECT_EQ(saved()["copilots"][3], hired);
    EXPECT_EQ(text(kCardAt + "Rankings/2/cp_att"), std::to_string(score));
    // The new score simply replaces the co-pilot's 40 in the sum. A candidate of 50, for example,
    // gives (57 + 50 + 63 + 71) * 25 = 6,025.
    EXPECT_EQ(text(kCardAt + "Rankings/6/TotalCost"),
              "$ " + orvanta::format_number(static_cast<int64_t>((57 + score + 63 + 71) * 25)));
}

// --- buyers' offers --------------------------------------------------------------------------

TEST_F(FleetCardMenu, WithNothingListedNoOfferComesAndNoClockRuns) {
    open_menu();
    // The wait is made tiny on purpose: if the clock ran without a listing, an offer would be due
    // long before the 600 frames, ten seconds of play, are over.
    offers->tpoint = 0.1;
    ui.frames(600);
    EXPECT_EQ(offers->clock, 0.0);
    EXPECT_FALSE(shown(kLetterAt + "Text"));
}

class OfferHands : public FleetCardMenu, public ::testing::WithParamInterface<Hands> {};

TEST_P(OfferHands, AnAcceptedOfferSellsThePlaneAndTheMenuOpensAgain) {
    const Hands hands = GetParam();
    // The listing is written straight into the data before the menu opens, which skips the sale
    // question and keeps this test about the offer alone.
    gm->data["for_sale"] = Value::parse("[3]");
    const double cash = orvanta::player_cash(gm->data);
    open_menu(hands);
    offers->tpoint = 0.2;
    ASSERT_TRUE(wait_for_letter(60));
    ASSERT_TRUE(offers->current_offer().has_value());
    // The offer is copied, because accepting it replaces the menu scene that the panel belongs to,
    // and the amount is needed afterwards for the cash check.
    const orvanta::Offer offer = *offers->current_offer();
    EXPECT_EQ(offer.idPos, 3);
    EXPECT_EQ(offer.name, "AN-26");
    // AN-26 at $ 350,000 in condition 90: 300,000 before the buyer's 0.7 to 1.
    EXPECT_GE(offer.offer, 210'000);
    EXPECT_LT(offer.offer, 300'000);
    type_out(at<orv::RichTextLabel>(kLetterAt + "Text"));
    const std::string letter = text(kLetterAt + "Text");
    EXPECT_NE(letter.find(orv::tr("K_PLANE") + ": AN-26"), std::string::npos) << letter;
    EXPECT_NE(letter.find("$ " + orvanta::format_number(offer.offer)), std::string::npos) << letter;
    EXPECT_EQ(picture(kLetterAt + "Thumb"), "Assets/Fabs/Airliners/AN-26/thumb/SView.png");
    EXPECT_EQ(text(kLetterAt + "btn_acceptOffer"), orv::tr("K_ACCEPT"));

    // The new scene has the same name as the old one, so the node's address is kept to tell them
    // apart. It is compared and never followed, and menu, card and offers are not used after the
    // press either.
    orv::Node* old_menu = tree.current_scene();
    ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, hands, kLetterAt + "btn_acceptOffer"));
    ui.frames();
    EXPECT_NE(tree.current_scene(), old_menu) << "the main menu opens afresh";
    EXPECT_EQ(scene_name(), "MainMenu");
    const Value file = saved();
    // Removing slot 3 moves the later planes down by one: the A319 (id 8, OV-302) goes from slot 4
    // to slot 3. The listing is removed with the plane, since a 3 left in for_sale would now put
    // the A319 up for sale.
    EXPECT_EQ(file["planes_owned"], Value::parse("[11, 12, 13, 8]"));
    EXPECT_EQ(file["prefix"][3], "OV-302");
    EXPECT_EQ(file["for_sale"], Value::parse("[]"));
    EXPECT_EQ(orvanta::player_cash(file), cash + static_cast<double>(offer.offer));
    EXPECT_EQ(gm->fleetList, (std::vector<int>{3}));
}

INSTANTIATE_TEST_SUITE_P(Career, OfferHands, ::testing::Values(Hands::Mouse, Hands::Keyboard, Hands::Pad),
                         [](const auto& info) { return std::string(orvtest::hands_name(info.param)); });

TEST_F(FleetCardMenu, ADeclineHidesTheLetterAndStartsANewWait) {
    gm->data["for_sale"] = Value::parse("[3]");
    open_menu();
    offers->tpoint = 0.2;
    ASSERT_TRUE(wait_for_letter(60));
    // While a letter is open no further buyer may call. Declining lifts that block, clears the
    // offer and draws a new wait from 3 up to, but not including, 40.
    EXPECT_FALSE(offers->canCall);
    ASSERT_TRUE(ui.click(kLetterAt + "btn_declineOffer"));
    EXPECT_FALSE(shown(kLetterAt + "Text"));
    EXPECT_TRUE(offers->canCall);
    EXPECT_GE(offers->tpoint, 3.0);
    EXPECT_LT(offers->tpoint, 40.0);
    EXPECT_FALSE(offers->current_offer().has_value());
    EXPECT_EQ(gm->data["planes_owned"].size(), 5u);
    EXPECT_EQ(saves, 0);
}

TEST_F(FleetCardMenu, AWithdrawnListingCannotBeSold) {
    gm->data["for_sale"] = Value::parse("[3]");
    const double cash = orvanta::player_cash(gm->data);
    open_menu();
    offers->tpoint = 0.2;
    ASSERT_TRUE(wait_for_letter(60));
    open_card(3);
    ASSERT_TRUE(ui.click(kCardAt + "SalePanel/btnCancel"));  // withdrawn while the letter shows
    ui.frames();
    EXPECT_TRUE(shown(kLetterAt + "Text")) << "the letter stays open";
    auto* accept = at<orv::Button>(kLetterAt + "btn_acceptOffer");
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->disabled());
    // A disabled button takes no click, so the handler is called directly. It has to notice by
    // itself that the plane is no longer listed; it then closes the letter without moving the
    // plane or the cash.
    offers->_on_btn_acceptOffer_pressed();
    ui.frames();
    EXPECT_EQ(gm->data["planes_owned"].size(), 5u);
    EXPECT_EQ(orvanta::player_cash(gm->data), cash);
    EXPECT_FALSE(shown(kLetterAt + "Text"));
    EXPECT_EQ(saves, 1);  // the withdrawal alone
}

TEST_F(FleetCardMenu, APlaneTooWornToSellDrawsNoOffer) {
    // The three condition columns are set together, so the average is 25 however they are
    // weighted.
    for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
        gm->data[key][3] = 25;
    gm->data["for_sale"] = Value::parse("[3]");
    const double cash = orvanta::player_cash(gm->data);
    open_menu();
    offers->tpoint = 0.1;
    // The limit is 5,400 frames at 60 a second. The short first wait brings the first buyer almost
    // at once, and the long run covers later ones.
    EXPECT_FALSE(wait_for_letter(60 * 90));  // a minute and a half: several buyers passed
    EXPECT_EQ(orvanta::player_cash(gm->data), cash);
    EXPECT_EQ(saves, 0);
}

}  // namespace
