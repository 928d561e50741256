// The plane shop and its crew hiring panel with the real scene: browsing,
// the refusals (cash first, then the crew), the purchase and what it appends,
// a purchase booked once, leaving without buying, and the candidates drawn.
#include <cmath>
#include <regex>

#include "career_fixture.h"
#include "game/data/crew_records.h"
#include "game/data/person_records.h"
#include "game/data/save_data.h"
#include "game/gplay/arrival/rules/flight_accounting.h"
#include "game/panels/PanelHire.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "orv/ui/range.h"

namespace {

using careertest::CareerScene;
using orvanta::CrewPost;
using orvanta::PanelHire;
using orvanta::Scn_Buy_Plane;

// Works the shop as a player would, by browsing, hiring for four posts and pressing buy, and
// checks the pending choice held by the screen against the lists in gm->data. Hired crew waits as
// record strings in shop->pilot and its three siblings and reaches the career lists only when a
// purchase is confirmed. open_shop must come first in a test, since it fetches the shop and hire
// pointers that the other helpers use. Each opening builds a new screen, so pointers from an
// earlier visit must not be kept.
class CareerShop : public CareerScene {
protected:
    void open_shop() {
        open("Buy_Plane");
        shop = dynamic_cast<Scn_Buy_Plane*>(tree.current_scene());
        ASSERT_NE(shop, nullptr);
        hire = at<PanelHire>(Scn_Buy_Plane::kHire);
        ASSERT_NE(hire, nullptr);
    }
    std::string text_of(const std::string& path) {
        if (auto* l = at<orv::Label>(path)) return l->text();
        if (auto* r = at<orv::RichTextLabel>(path)) return r->text();
        return "<none>";
    }
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->visible();
    }
    std::string post_button(const char* name) { return std::string(Scn_Buy_Plane::kCrewRow) + "/" + name; }
    // Opens the hiring panel for a post and hires the candidate shown.
    std::string hire_post(const char* button) {
        EXPECT_TRUE(ui.click(post_button(button)));
        EXPECT_TRUE(hire->visible());
        // Copied before accepting, so that callers can compare the candidate shown with what the
        // shop or the career lists hold afterwards.
        const std::string record = hire->npc;
        EXPECT_TRUE(ui.click(std::string(Scn_Buy_Plane::kHire) + "/accept"));
        EXPECT_FALSE(hire->visible());
        return record;
    }
    void hire_full_crew() {
        // The order is pilot, co-pilot, steward, stewardess; the co-pilot's button is the one
        // named Button2. A purchase needs all four posts filled.
        for (const char* b : {"Pilot", "Button2", "Steward", "Stewardess"}) hire_post(b);
    }
    void set_cash(double cash) { gm->data["player"]["cash"] = cash; }
    size_t list_size(const char* key) { return gm->data[key].size(); }

    Scn_Buy_Plane* shop = nullptr;
    PanelHire* hire = nullptr;
};

// --- browsing ------------------------------------------------------------------------------

TEST_F(CareerShop, BrowsesTheAirlinersZeroToEightAndStopsAtTheEnds) {
    open_shop();
    EXPECT_EQ(shop->idplane, 0);
    EXPECT_EQ(text_of(Scn_Buy_Plane::kNameLabel), "CV240");
    std::vector<int> seen{shop->idplane};
    // Eight clicks reach the last airliner; the other four show that the list stops there.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));
        // Records changes only, so repeated clicks at the end add nothing and a wrap to 0 would
        // show up as an extra entry.
        if (shop->idplane != seen.back()) seen.push_back(shop->idplane);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));  // no private plane, no wrap
    EXPECT_EQ(text_of(Scn_Buy_Plane::kNameLabel), "A319");
    EXPECT_EQ(text_of(Scn_Buy_Plane::kPriceLabel), "$ 1,440,000");
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(ui.click(Scn_Buy_Plane::kPrior));
    EXPECT_EQ(shop->idplane, 0);
}

TEST_F(CareerShop, ArrowKeysBrowseExceptWhileTheConfirmationIsOpen) {
    open_shop();
    ui.tap_key("Right");
    EXPECT_EQ(shop->idplane, 1);
    ui.tap_key("Left");
    EXPECT_EQ(shop->idplane, 0);
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));  // no crew: the panel opens with the refusal
    ASSERT_TRUE(visible(Scn_Buy_Plane::kConfirm));
    // Key and button are both tried while the panel is open. A plane changed behind it would no
    // longer match the one the question is about.
    ui.tap_key("Right");
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));
    EXPECT_EQ(shop->idplane, 0);
}

TEST_F(CareerShop, SpecSheetAndAboutTextFollowThePlaneOnDisplay) {
    open_shop();
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));  // EMB-120
    const std::string specs = text_of(Scn_Buy_Plane::kSpecs);
    // Labels go through tr while the figures are written out, so the text holds in any language
    // but changes with this aircraft's data.
    EXPECT_EQ(specs, "\n\n\n" + orv::tr("K_BUYPL_WEIGHT") + "7070 Kg\n\n" + orv::tr("K_BUYPL_LENGHT") +
                         "20 m\n\n" + orv::tr("K_BUYPL_CAPACITY") + "30 seats\n\n" +
                         orv::tr("K_BUYPL_SPEED") + "608 Km/h\n\n" + orv::tr("K_BUYPL_ENGINE") +
                         "PW-118\n\n" + orv::tr("K_BUYPL_DURA") + "85 /100\n\n" + orv::tr("K_BUYPL_FUEL") +
                         "701 gal");
    EXPECT_EQ(text_of(Scn_Buy_Plane::kAbout), orv::tr("K_EMB-120"));
    EXPECT_EQ(at<orv::TextureRect>(Scn_Buy_Plane::kThumbnail)->get_property("texture"),
              "Assets/Fabs/Airliners/EMB-120/thumb/2View.png");
}

// --- refusals ------------------------------------------------------------------------------

struct RefusalCase {
    double cash;
    int crew;  // posts filled, in the order pilot, co-pilot, steward, stewardess
    const char* key;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.cash << " cash, " << c.crew << " crew"; }

class CareerShopRefusal : public CareerShop, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CareerShopRefusal, BuyRefusesWithOnlyTheCancelButton) {
    set_cash(GetParam().cash);
    open_shop();
    // Same order as the crew count in the table: a count of 3 leaves the stewardess as the one
    // empty post.
    const char* posts[] = {"Pilot", "Button2", "Steward", "Stewardess"};
    for (int i = 0; i < GetParam().crew; ++i) hire_post(posts[i]);
    // Started after the hiring, so that the count covers only the refused purchase.
    count_saves();
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));
    EXPECT_TRUE(visible(Scn_Buy_Plane::kConfirm));
    // The same panel serves as question and as refusal; the missing confirm button is what makes
    // it a refusal.
    EXPECT_FALSE(visible(Scn_Buy_Plane::kConfirmButton));
    EXPECT_EQ(text_of(Scn_Buy_Plane::kConfirmText), orv::tr(GetParam().key));
    shop->_confirmed();  // a confirm that no question asked for does nothing
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kCancelButton));
    EXPECT_FALSE(visible(Scn_Buy_Plane::kConfirm));
    EXPECT_EQ(saves, 0);
    // The starting fleet has three planes, so 3 means that nothing was added.
    EXPECT_EQ(list_size("planes_owned"), 3u);
    EXPECT_EQ(scene_name(), "Buy_Plane");
    // With no crew hired the pilot must be empty; with 3 or 4 hired the refusal must leave him in
    // place.
    EXPECT_EQ(shop->pilot.empty(), GetParam().crew < 1);  // the pending crew stays
}

// The first row lacks both money and crew and must name the money, which fixes the order of the
// tests. 309999 is one below the 310000 asked for the first plane.
INSTANTIATE_TEST_SUITE_P(Table, CareerShopRefusal,
                         ::testing::Values(RefusalCase{1000, 0, "K_NEEDMONEY"},  // the cash test comes first
                                           RefusalCase{309999, 4, "K_NEEDMONEY"},  // a dollar short
                                           RefusalCase{418000, 0, "K_BUYPL_SETCREW"},
                                           RefusalCase{418000, 3, "K_BUYPL_SETCREW"}));

// --- purchase ----------------------------------------------------------------------------

TEST_F(CareerShop, PurchaseAppendsThePlaneToEveryListSavesAndReturnsToTheMenu) {
    set_cash(310000);  // exactly the CV240's price
    open_shop();
    hire_full_crew();
    // Taken before the purchase, to be compared with the new entries in the four crew lists.
    const std::array<std::string, 4> crew = {shop->pilot, shop->copilot, shop->steward, shop->stewardess};
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));
    ASSERT_TRUE(visible(Scn_Buy_Plane::kConfirmButton));
    EXPECT_EQ(text_of(Scn_Buy_Plane::kConfirmText),
              orv::tr("K_BUYPL_CONFIRM") + "CV240" + orv::tr("K_BUYPL_FOR") + "$ 310,000?");
    // The same grouping as the price label beside it.
    EXPECT_EQ(text_of(Scn_Buy_Plane::kPriceLabel), "$ 310,000");
    count_saves();
    // Called directly, so that no frame passes and the shop is still there for the second call.
    // Two clicks would let the scene switch come in between.
    shop->_confirmed();
    shop->_confirmed();  // a second confirm before the switch books nothing
    EXPECT_EQ(saves, 1);
    // These lists are parallel: one index means one plane in all of them. Every list must grow
    // from 3 to 4 together, or later planes would be paired with the wrong crew or condition.
    for (const char* key : orvanta::kPerSlotLists) EXPECT_EQ(list_size(key), 4u) << key;
    EXPECT_EQ(list_size("planes_owned"), 4u);
    EXPECT_EQ(gm->data["planes_owned"][3], 0);
    // 310000 less 310000: cash equal to the price is enough, and the balance may reach zero.
    EXPECT_EQ(gm->data["player"]["cash"].get<double>(), 0.0);
    for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"}) {
        const double c = gm->data[key][3].get<double>();
        EXPECT_GE(c, 90.0) << key;
        EXPECT_LE(c, 100.0) << key;
        // Equal to its own floor means a whole number, so the possible values are 90, 91 and so on
        // up to 100.
        EXPECT_EQ(c, std::floor(c)) << key;
    }
    // The letters JN and a number from 100 to 999, as the first digit cannot be 0.
    EXPECT_TRUE(std::regex_match(gm->data["prefix"][3].get<std::string>(), std::regex("JN[1-9][0-9][0-9]")));
    EXPECT_EQ(gm->data["pilots"][3], crew[0]);
    EXPECT_EQ(gm->data["copilots"][3], crew[1]);
    EXPECT_EQ(gm->data["stewards"][3], crew[2]);
    EXPECT_EQ(gm->data["stewardesses"][3], crew[3]);
    // What the file holds is what memory holds.
    const orv::Value file = saved();
    EXPECT_EQ(file["planes_owned"], gm->data["planes_owned"]);
    EXPECT_EQ(file["prefix"], gm->data["prefix"]);
    EXPECT_EQ(file["pilots"], gm->data["pilots"]);
    // The purchase is already saved; the change to the menu happens only when frames run.
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu");
}

TEST_F(CareerShop, CrewHiredForOnePlaneBuysTheNextOne) {
    set_cash(5000000);
    open_shop();
    hire_full_crew();
    // Browsing on after hiring must not drop the pending crew, which belongs to the visit and not
    // to the plane on display.
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kConfirmButton));
    EXPECT_EQ(gm->data["planes_owned"].back(), 2);
    // Charged for the plane on display at the time of buying, number 2 at 420000, which leaves
    // 4580000.
    EXPECT_EQ(gm->data["player"]["cash"].get<double>(), 5000000.0 - 420000.0);
    EXPECT_EQ(scene_name(), "MainMenu");
}

TEST_F(CareerShop, BackAfterHiringSavesNothingAndTheNextVisitStartsEmpty) {
    open_shop();
    hire_full_crew();
    count_saves();
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kQuit));
    EXPECT_EQ(scene_name(), "MainMenu");
    EXPECT_EQ(saves, 2);  // the main menu's first opening; the shop itself saved nothing
    EXPECT_EQ(saved()["planes_owned"].size(), 3u);
    saves = 0;
    open_shop();
    // The pending crew lives in the screen object, so leaving without buying loses it and a new
    // visit starts with four empty strings.
    EXPECT_TRUE(shop->pilot.empty() && shop->copilot.empty() && shop->steward.empty() &&
                shop->stewardess.empty());
    EXPECT_EQ(text_of(std::string(Scn_Buy_Plane::kCrewTable) + "/1/p_name"), "...");
    EXPECT_EQ(text_of(std::string(Scn_Buy_Plane::kCrewTable) + "/6/TotalCost"), "...");
}

TEST_F(CareerShop, PrivatePlanesAreNeverSold) {
    set_cash(5000000);
    open_shop();
    // Money and crew are both complete, so the kind of plane is the one thing left to stop the
    // sale.
    hire_full_crew();
    shop->idplane = 12;  // a private plane, as no browsing can show it
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));
    EXPECT_FALSE(visible(Scn_Buy_Plane::kConfirm));
    // No question was opened, so a confirm that arrives anyway must book nothing.
    shop->_confirmed();
    EXPECT_EQ(list_size("planes_owned"), 3u);
    EXPECT_FALSE(shop->purchased());
}

TEST_F(CareerShop, ConfirmationTypesOnTheScreensTimer) {
    open_shop();
    // With no crew hired this opens the refusal, which is enough to watch the typing.
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));
    auto* box = at<orv::RichTextLabel>(Scn_Buy_Plane::kConfirmText);
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->visible_characters(), 1);
    ui.frames(30);
    const int after = box->visible_characters();
    EXPECT_GT(after, 0);
    type_out(box, 600);
    EXPECT_EQ(box->visible_characters(), box->total_character_count());
}

// --- crew table and hiring panel -----------------------------------------------------------

TEST_F(CareerShop, CrewTableShowsSurnamesScoresAndTheCostPerFlight) {
    open_shop();
    // The last two arguments are cost and score. The three skills 57.5, 12.5 and 88 average 52.67,
    // rounded to 53, and 53 x 25 is 1325. In the next record 1, 1 and 2.5 average 1.5, rounded to
    // 2, which costs 50; together they make the 1,375 expected below.
    shop->set_pending(CrewPost::Pilot, "2/3/17/0/4/1/57.5/12.5/88/male", 1325, 53);
    shop->set_pending(CrewPost::Stewardess, "5/1/3/0/2/12/1/1/2.5/", 50, 2);
    const std::string table = Scn_Buy_Plane::kCrewTable;
    EXPECT_EQ(text_of(table + "/1/p_name"), " Smith");
    EXPECT_EQ(text_of(table + "/1/p_att"), "53");
    EXPECT_EQ(text_of(table + "/3/sts_name"), " Kim");
    EXPECT_EQ(text_of(table + "/3/sts_att"), "2");
    EXPECT_EQ(text_of(table + "/2/cp_name"), "...");
    EXPECT_EQ(text_of(table + "/4/st_att"), "...");
    EXPECT_EQ(text_of(table + "/6/TotalCost"), "$ 1,375");
    // A full crew: the total is what the end of each flight charges, each
    // member's rounded score x 25.
    shop->set_pending(CrewPost::Copilot, "1/1/3/0/2/4/1/1/2.5/", 50, 2);
    shop->set_pending(CrewPost::Steward, "1/1/3/0/2/4/80/70/60/", 1750, 70);
    // Replaces the stewardess set above instead of adding to her, so the total is 1325 + 50 + 1750
    // + 1000 = 4125.
    shop->set_pending(CrewPost::Stewardess, "5/1/3/0/2/4/40/40/40/", 1000, 40);
    EXPECT_EQ(text_of(table + "/6/TotalCost"), "$ 4,125");
    // The table adds up the costs handed to set_pending, while crew_cost works from the records
    // alone; both must reach the same sum.
    EXPECT_EQ(orvanta::crew_cost(shop->pilot, shop->copilot, shop->steward, shop->stewardess), 4125);
    // The crew row's portrait of the post shows the record's look.
    const std::string portrait = std::string(Scn_Buy_Plane::kCrewRow) + "/Stewardess/stewardess/";
    // The record starts 5/1/3/0/2/4: the 5 picks the type5 folder, the 1 picks the base image, and
    // the 4 picks crew4.png in the check after this one.
    EXPECT_EQ(at<orv::TextureRect>(portrait + "base")->get_property("texture"),
              "Assets/UI/npcs/type5/base/1.png");
    EXPECT_EQ(at<orv::TextureRect>(portrait + "apl")->get_property("texture"), "Assets/UI/npcs/crew4.png");
}

struct PostCase {
    const char* button;
    CrewPost post;
    const char* title_key;
};

void PrintTo(const PostCase& c, std::ostream* os) { *os << c.button; }

class CareerShopPosts : public CareerShop, public ::testing::WithParamInterface<PostCase> {};

TEST_P(CareerShopPosts, CandidatesFitTheirPost) {
    open_shop();
    const PostCase& c = GetParam();
    ASSERT_TRUE(ui.click(post_button(c.button)));
    EXPECT_EQ(hire->position, orvanta::post_name(c.post));
    EXPECT_EQ(text_of(std::string(Scn_Buy_Plane::kHire) + "/posicao"),
              orv::tr("K_CREW_HIRING") + orv::tr(c.title_key));
    int women = 0;
    const int draws = 200;
    for (int i = 0; i < draws; ++i) {
        // A reference to the panel's own string, which the click on "next" at the end of the loop
        // changes; it must not be used after that click.
        const std::string& npc = hire->npc;
        ASSERT_TRUE(orvanta::is_valid_crew_record(npc)) << npc;
        const auto fields = orvanta::split_fields(npc);
        // Nine values and a tenth field that may be empty: a record ending in "/" still splits
        // into ten.
        ASSERT_EQ(fields.size(), 10u) << npc;
        const orvanta::CrewMember m = orvanta::read_crew_member(npc, c.post);
        EXPECT_EQ(hire->npc_att, m.score());
        // Cost follows from the rounded score, so a score of 53 costs 1325 per flight.
        EXPECT_EQ(hire->npc_cost, m.score() * 25.0);
        EXPECT_EQ(text_of(std::string(Scn_Buy_Plane::kHire) + "/nome"), m.name());
        EXPECT_EQ(text_of(std::string(Scn_Buy_Plane::kHire) + "/LabelCost"),
                  "$ " + orvanta::GameManager::format(hire->npc_cost));
        EXPECT_EQ(at<orv::Range>(std::string(Scn_Buy_Plane::kHire) + "/skills")->value(), m.skills);
        switch (c.post) {
            case CrewPost::Pilot:
                // Only a pilot's record spells out the sex in the tenth field; a woman must also
                // have type 5 in the first.
                EXPECT_TRUE(fields[9] == "female" || fields[9] == "male") << npc;
                if (fields[9] == "female") {
                    ++women;
                    EXPECT_EQ(fields[0], "5");
                }
                break;
            case CrewPost::Stewardess:
                EXPECT_EQ(fields[0], "5");
                EXPECT_TRUE(m.female);
                // The tenth field stays empty here, because type and post already settle the sex.
                EXPECT_EQ(npc.back(), '/');
                break;
            case CrewPost::Copilot:
            case CrewPost::Steward:
                // Type 5 is kept for women, so neither of these two posts may draw it.
                EXPECT_NE(fields[0], "5");
                EXPECT_FALSE(m.female);
                EXPECT_EQ(npc.back(), '/');
                break;
        }
        ASSERT_TRUE(ui.click(std::string(Scn_Buy_Plane::kHire) + "/next"));
    }
    if (c.post == CrewPost::Pilot) {
        // With 200 draws the bounds are 50 and 110 around an expected 80. The spread is about 7,
        // so a correct draw falls outside very rarely. Multiplying before dividing matters, as 25
        // / 100 in integers is 0.
        EXPECT_GT(women, draws * 25 / 100);  // about 40 in 100
        EXPECT_LT(women, draws * 55 / 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CareerShopPosts,
                         ::testing::Values(PostCase{"Pilot", CrewPost::Pilot, "K_POS_P"},
                                           PostCase{"Button2", CrewPost::Copilot, "K_POS_CP"},
                                           PostCase{"Steward", CrewPost::Steward, "K_POS_ST"},
                                           PostCase{"Stewardess", CrewPost::Stewardess, "K_POS_STS"}));

TEST_F(CareerShop, CancelKeepsThePilotAcceptedEarlier) {
    open_shop();
    const std::string first = hire_post("Pilot");
    ASSERT_TRUE(ui.click(post_button("Pilot")));
    // Brings up another candidate, so that the cancel has a different record on display that must
    // not reach the shop.
    ASSERT_TRUE(ui.click(std::string(Scn_Buy_Plane::kHire) + "/next"));
    ASSERT_TRUE(ui.click(std::string(Scn_Buy_Plane::kHire) + "/cancel"));
    EXPECT_FALSE(hire->visible());
    EXPECT_EQ(shop->pilot, first);
    // Accepting again replaces the pending pilot.
    const std::string second = hire_post("Pilot");
    EXPECT_EQ(shop->pilot, second);
}

TEST_F(CareerShop, WithAGamePadTheFocusGoesBackToTheNextPlaneButton) {
    // Puts a pad into the manager's list directly, before the opening, because the shop then gives
    // its first focus to a button.
    gm->controllers = {0};
    open_shop();
    EXPECT_TRUE(at<orv::Control>(Scn_Buy_Plane::kNext)->has_focus());
    // The handlers are called directly, so that no mouse click plays a part in moving the focus.
    hire->_on_Steward_button_up();
    EXPECT_TRUE(at<orv::Control>(std::string(Scn_Buy_Plane::kHire) + "/next")->has_focus());
    hire->_on_accept_button_up();
    EXPECT_TRUE(at<orv::Control>(Scn_Buy_Plane::kNext)->has_focus());
    // Only the steward has been hired, so this opens the refusal. Its confirm button is hidden,
    // which leaves the cancel button to take the focus.
    shop->_on_ButtonBuy_button_up();
    EXPECT_TRUE(at<orv::Control>(Scn_Buy_Plane::kCancelButton)->has_focus());
    shop->_canceled();
    EXPECT_TRUE(at<orv::Control>(Scn_Buy_Plane::kNext)->has_focus());
}

}  // namespace
