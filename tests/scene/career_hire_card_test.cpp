// The crew hiring panel hosted by a fleet plane card in the main menu: a hire
// replaces one crew member of the card's plane in the save at once, and the
// card's rows hide while the panel is open.
#include "career_fixture.h"
#include "game/data/person_records.h"
#include "game/panels/PanelHire.h"
#include "game/panels/crew_card_host.h"
#include "orv/properties.h"

namespace {

using careertest::CareerScene;
using orvanta::PanelHire;

// A main menu root as the panel sees it: only its scene tag.
class MenuRoot : public orv::Control {
public:
    const orv::PropertyTable<orv::Node>& properties() const override {
        using P = orv::Props<MenuRoot>;
        static const orv::PropertyTable<orv::Node> table(
            &orv::Control::properties(),
            {
                P::read_only("tscn_Name", [](const MenuRoot&) { return "MainMenu"; }),
            });
        return table;
    }
};

// The least a host has to supply: the slot to hire for, and a redraw that is merely counted. Slot
// 1 leaves slot 0 as a neighbour that must stay untouched.
class Card : public orv::Control, public orvanta::CrewCardHost {
public:
    int idx = 1;
    int redraws = 0;
    int card_slot() const override { return idx; }
    void update_panel() override { ++redraws; }
};

class CareerHireCard : public CareerScene {
protected:
    // Builds by hand the part of the menu that the panel reaches for: sibling rows to hide, a back
    // button in row 2 and the panel's own label and buttons. The tree is complete before it
    // becomes the current scene; from then on the scene tree owns it, and card, column and panel
    // merely point into it.
    void SetUp() override {
        CareerScene::SetUp();
        auto root = std::make_unique<MenuRoot>();
        root->set_name("MainMenu");
        card = root->add<Card>("C2");
        column = card->add<orv::Control>("Column");
        for (const char* row : {"0", "00", "1", "2"}) column->add<orv::Control>(row);
        column->get_node("2")->add_child(std::make_unique<orv::Button>())->set_name("btnBK");
        auto* holder = column->add<orv::Control>("HirePanel");
        panel = holder->add<PanelHire>("PanelHire");
        panel->add<orv::Label>("nome");
        for (const char* b : {"next", "accept", "cancel"}) {
            auto* button = panel->add<orv::Button>(b);
            button->set_focus_mode(orv::FocusMode::All);
        }
        panel->hide();
        tree.change_scene_to_now(std::move(root));
        // With placeholders in each slot, a hire stands out and the untouched entries can be
        // compared with a known value.
        for (const char* key : {"copilots", "pilots"})
            for (size_t i = 0; i < gm->data[key].size(); ++i) gm->data[key][i] = orvanta::kPlaceholderCrew;
        gm->save_game();
        count_saves();
    }
    // Reads each row's own visible flag. One hidden row is enough for false.
    bool rows_shown() {
        for (const char* row : {"0", "00", "1", "2"})
            if (!dynamic_cast<orv::CanvasItem*>(column->get_node(row))->visible()) return false;
        return true;
    }
    Card* card = nullptr;
    orv::Control* column = nullptr;
    PanelHire* panel = nullptr;
};

TEST_F(CareerHireCard, AcceptReplacesThePostAtTheCardsSlotAndSavesAtOnce) {
    const orv::Value cash = gm->data["player"]["cash"];
    // Button2 opens the co-pilot's post, as the copilots entry checked below shows. Handlers are
    // called directly, without input events.
    panel->_on_Button2_button_up();
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(rows_shown());  // the card's rows give way to the panel
    const std::string hired = panel->npc;
    panel->_on_accept_button_up();
    EXPECT_FALSE(panel->visible());
    EXPECT_TRUE(rows_shown());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(card->redraws, 1);
    EXPECT_EQ(saved()["copilots"][1], hired);
    EXPECT_EQ(saved()["copilots"][0], orvanta::kPlaceholderCrew);
    EXPECT_EQ(saved()["pilots"][1], orvanta::kPlaceholderCrew);
    EXPECT_EQ(gm->data["player"]["cash"], cash);  // hiring is free: crews are paid per flight
}

TEST_F(CareerHireCard, CancelShowsTheRowsAgainAndStoresNothing) {
    panel->_on_Pilot_button_up();
    // Moving on to another candidate before cancelling shows that browsing alone stores nothing.
    panel->_on_next_button_up();
    panel->_on_cancel_button_up();
    EXPECT_TRUE(rows_shown());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(card->redraws, 0);
    EXPECT_EQ(gm->data["pilots"][1], orvanta::kPlaceholderCrew);
}

TEST_F(CareerHireCard, AStaleSlotNeverGrowsTheCrewList) {
    // Slot 9 lies beyond the crew list. Writing there must neither extend the list nor cause a
    // save, so accepting has to check the slot first.
    card->idx = 9;
    const size_t before = gm->data["stewards"].size();
    panel->_on_Steward_button_up();
    panel->_on_accept_button_up();
    EXPECT_EQ(gm->data["stewards"].size(), before);
    EXPECT_EQ(saves, 0);
}

TEST_F(CareerHireCard, WithAGamePadTheFocusGoesToTheCardsBackButton) {
    // The pad is entered in the list directly, with no pad event. Opening focuses the next button;
    // accepting hides the panel with its buttons, so the focus must move to one that is still
    // visible.
    gm->controllers = {0};
    panel->_on_Stewardess_button_up();
    EXPECT_TRUE(dynamic_cast<orv::Control*>(panel->get_node("next"))->has_focus());
    panel->_on_accept_button_up();
    EXPECT_TRUE(dynamic_cast<orv::Control*>(column->get_node("2/btnBK"))->has_focus());
}

}  // namespace
