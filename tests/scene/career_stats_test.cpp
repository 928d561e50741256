// The main menu's stats window in the headless tree with the real scene: the
// statistics page (fleet rows, detail and back buttons, the data column, the
// player's portrait and name, the heading box), the rankings board filled
// from the save, and the window played by keyboard and game pad.
#include <algorithm>
#include <regex>

#include "career_fixture.h"
#include "game/data/career.h"
#include "game/panels/fleet_card.h"
#include "game/screens/Rankings.h"
#include "game/screens/Scn_Menu.h"
#include "game/screens/Stats1.h"
#include "game/text/rules/palette.h"
#include "orv/ui/containers.h"

namespace {

using careertest::CareerScene;
using orvanta::Scn_Menu;
using orvanta::Stats1;

// Helpers and tests build longer paths from these. Rows are named by number from 1, so kRows +
// "/2/look_btn" is the detail button of the second row.
constexpr const char* kPage = "PanelStats/Monitor/Stats1";
constexpr const char* kRows = "PanelStats/Monitor/Stats1/C1/Rows/List";
constexpr const char* kHeading = "PanelStats/Monitor/PnlHead";
constexpr const char* kBoard = "PanelStats/Monitor/Rankings/Board";

// A plane card that records which slot it was asked to show.
class RecordingCard : public orv::Control, public orvanta::FleetCardView {
public:
    // Only records the call and never changes its own visibility, so when a test finds the card
    // shown or hidden, that is the page's doing.
    void show_slot(int idx) override { shown.push_back(idx); }
    std::vector<int> shown;
};

// Call order matters: the save is filled first (own() or direct writes to gm->data), then
// open_menu() loads the scene, then swap_card() may replace the card, since it looks the old one
// up in the loaded tree.
class CareerStats : public CareerScene {
protected:
    // Gives the career these aircraft IDs, each slot with a registration and a crew.
    void own(const std::vector<int>& ids) {
        // Nine parallel lists start again from empty, dropping whatever the fixture's save held.
        // One index means the same slot in each of them, so they must grow together.
        for (const char* key : {"planes_owned", "prefix", "planes_condition", "planes_conditionAV",
                                "planes_conditionHD", "pilots", "copilots", "stewards", "stewardesses"})
            gm->data[key] = orv::Value::array();
        // own({12, 8}) makes slot 0 the plane with ID 12 and registration PX-0, and slot 1 the
        // plane with ID 8 and PX-1. A registration on screen therefore tells which slot its row
        // came from.
        for (size_t i = 0; i < ids.size(); ++i) {
            gm->data["planes_owned"].push_back(ids[i]);
            gm->data["prefix"].push_back("PX-" + std::to_string(i));
            for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
                gm->data[key].push_back(95);
            for (const char* key : {"pilots", "copilots", "stewards", "stewardesses"})
                gm->data[key].push_back("1/1/1/1/1/1/50/50/50/");
        }
    }
    void open_menu() {
        // Set before the scene opens so that its start-up already finds the airline; the logo
        // expected later, lgo3.png, carries this number.
        gm->data["company_ID"] = 3;
        open("MainMenu");
        ui.frames();
        menu = dynamic_cast<Scn_Menu*>(tree.current_scene());
        ASSERT_NE(menu, nullptr);
        page = at<Stats1>(kPage);
        ASSERT_NE(page, nullptr);
    }
    // Puts `card` in the place of the layout's plane card.
    template <class T>
    T* swap_card(std::unique_ptr<T> card) {
        // The parent and the index are read while the old card is still attached, and `old` is not
        // touched after its removal. It leaves before the new card arrives, so "C2" names a single
        // child throughout and the paths in the tests lead to the replacement.
        orv::Node* old = at<orv::Node>(std::string(kPage) + "/C2");
        orv::Node* parent = old->parent();
        const int index = old->index_in_parent();
        parent->remove_child(old);
        card->set_name("C2");
        card->set_position({700, 170});
        // Starts hidden, so a card seen later as visible must have been opened by the page.
        card->set_visible(false);
        card->set_size({860, 620});
        // The back button is looked up by this name. It needs a size to be clickable, and focus
        // mode All so that keyboard and pad can land on it.
        auto* back = card->template add<orv::Button>("btnBK");
        back->set_focus_mode(orv::FocusMode::All);
        back->set_size({200, 80});
        // The tree takes ownership here; the raw pointer returned to the test is good only while
        // the card stays in the tree.
        T* placed = static_cast<T*>(parent->add_child(std::move(card)));
        // add_child appends, so the card is moved back to the old index to keep the order of its
        // siblings.
        parent->move_child(placed, index);
        return placed;
    }
    // False for a node that is missing, hidden itself or under a hidden ancestor.
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->is_visible_in_tree();
    }
    std::string label(const std::string& path) {
        auto* l = at<orv::Label>(path);
        return l ? l->text() : "<none>";
    }
    std::string picture(const std::string& path) {
        auto* t = at<orv::TextureRect>(path);
        return t ? t->get_property("texture").get<std::string>() : "<none>";
    }
    // Counts the direct children whose own visible flag is set; hidden ancestors do not matter,
    // and a hidden row is left out.
    int data_rows() {
        auto* rows = at<orv::Node>(kRows);
        int n = 0;
        for (const auto& c : rows->children())
            if (auto* ci = dynamic_cast<orv::CanvasItem*>(c.get()); ci && ci->visible()) ++n;
        return n;
    }
    // May be null when nothing holds the focus, which is why the loops below test it before asking
    // for its ancestors.
    orv::Control* focused() { return gui.focused(); }

    // Both pointers are null until open_menu() and are looked up again on each call, because they
    // belong to the scene loaded at that moment.
    Scn_Menu* menu = nullptr;
    Stats1* page = nullptr;
};

// --- fleet rows --------------------------------------------------------------------------

struct RowCase {
    // Names the case both in the test listing and in failure messages.
    const char* what;
    // In these tables 11, 12 and 14 are private planes, while 0 to 8 are airliners.
    std::vector<int> ids;            // planes_owned
    std::vector<std::string> names;  // what rows 1.. show, in order
    std::vector<std::string> prefixes;
    // Rows count from 1 and list airliners only; slots count from 0 and include the private
    // planes.
    std::vector<std::pair<int, int>> opens;  // row -> slot its detail button opens
};

// In the last case, {12, 8, 14, 0}, the airliners sit in slots 1 and 3. Row 1 thus shows PX-1 and
// opens slot 1, and row 2 shows PX-3 and opens slot 3. A page that passed on the row index would
// open slot 1 for row 2.
const RowCase kRowCases[] = {
    {"no airliner: nothing filled", {11, 12}, {}, {}, {}},
    {"three airliners in save order",
     {8, 0, 3},
     {"A319", "CV240", "Fokker70"},
     {"PX-0", "PX-1", "PX-2"},
     {{1, 0}, {2, 1}, {3, 2}}},
    {"a private plane in slot 0: row 2 opens slot 2",
     {12, 8, 0},
     {"A319", "CV240"},
     {"PX-1", "PX-2"},
     {{1, 1}, {2, 2}}},
    {"private planes between airliners",
     {12, 8, 14, 0},
     {"A319", "CV240"},
     {"PX-1", "PX-3"},
     {{1, 1}, {2, 3}}},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// RowCase; without it the case would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.what; }

class CareerStatsRows : public CareerStats, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CareerStatsRows, RowsShowTheAirlinersAndOpenTheirSlots) {
    const RowCase& c = GetParam();
    own(c.ids);
    open_menu();
    auto* card = swap_card(std::make_unique<RecordingCard>());
    // Opened, closed and opened again: the second and third presses add no rows.
    for (int press = 0; press < 3; ++press) ASSERT_TRUE(ui.click("Buttons/btn4"));
    // The button toggles the window, so an odd number of presses leaves it open for the checks
    // below.
    ASSERT_TRUE(visible(kPage));
    const std::string row1 = std::string(kRows) + "/1";
    if (c.names.empty()) {
        // With no airliner the counter still reads 1: the first row exists but stays blank, with
        // its detail button hidden.
        EXPECT_EQ(page->rowNumber, 1);
        EXPECT_EQ(label(row1 + "/Label3"), "");
        EXPECT_FALSE(visible(row1 + "/look_btn"));
    } else {
        // Checked by the page's own counter and by the visible nodes. If reopening added rows,
        // three airliners would give more than three here.
        EXPECT_EQ(page->rowNumber, static_cast<int>(c.names.size()));
        EXPECT_EQ(data_rows(), static_cast<int>(c.names.size()));
    }
    for (size_t k = 0; k < c.names.size(); ++k) {
        const std::string row = std::string(kRows) + "/" + std::to_string(k + 1);
        EXPECT_EQ(label(row + "/Label3"), c.names[k]) << c.what;
        EXPECT_EQ(label(row + "/Label4"), c.prefixes[k]) << c.what;
        EXPECT_EQ(picture(row + "/col3"), "Assets/Fabs/Airliners/" + c.names[k] + "/thumb/SView.png");
        EXPECT_TRUE(at<orv::Node>(row + "/look_btn")->is_in_group("MeButtons"));
    }
    for (const auto& [row, slot] : c.opens) {
        // Cleared before each press so that comparing the whole list also catches a card that was
        // told twice.
        card->shown.clear();
        ASSERT_TRUE(ui.click(std::string(kRows) + "/" + std::to_string(row) + "/look_btn")) << c.what;
        EXPECT_EQ(card->shown, std::vector<int>{slot}) << c.what << " row " << row;
        EXPECT_TRUE(card->visible());
        EXPECT_FALSE(visible(std::string(kPage) + "/C1"));
        // Going back is part of the loop: the list is hidden while the card is open, so the next
        // row's button can be clicked only after this.
        ASSERT_TRUE(ui.click(std::string(kPage) + "/C2/btnBK"));
        EXPECT_FALSE(card->visible());
        EXPECT_TRUE(visible(std::string(kPage) + "/C1"));
    }
}

// Runs the test once per table entry; a new case needs only a new entry.
INSTANTIATE_TEST_SUITE_P(Table, CareerStatsRows, ::testing::ValuesIn(kRowCases));

TEST_F(CareerStats, ALongFleetScrollsToItsLastRow) {
    // Repeated IDs are separate planes with rows of their own. Thirteen planes fill slots 0 to 12,
    // hence PX-12 on the last row.
    own({8, 0, 3, 1, 2, 4, 5, 6, 7, 8, 0, 3, 1});  // thirteen airliners
    connect_pad();
    open_menu();
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    EXPECT_EQ(page->rowNumber, 13);
    auto* area = at<orv::ScrollContainer>(std::string(kPage) + "/C1/Rows");
    ASSERT_NE(area, nullptr);
    // Proves that the rows do not fit; otherwise the button would be in view without any scrolling
    // and the check below would show nothing.
    EXPECT_GT(area->max_scroll().y, 0.0f);
    // The last row's button taking the pad's focus scrolls it into view.
    auto* last = at<orv::Control>(std::string(kRows) + "/13/look_btn");
    last->grab_focus();
    ui.frames(2);
    const orv::Rect shown = area->global_rect();
    const orv::Rect button = last->global_rect();
    // The whole button must lie inside the scroll area, top and bottom, with half a pixel allowed
    // below for rounding.
    EXPECT_GE(button.pos.y, shown.pos.y);
    EXPECT_LE(button.pos.y + button.size.y, shown.pos.y + shown.size.y + 0.5f);
    EXPECT_EQ(label(std::string(kRows) + "/13/Label4"), "PX-12");
}

// A plain Control does not implement FleetCardView. The list must stay visible, so the page has to
// find that interface before it switches from the list to the card.
TEST_F(CareerStats, ACardWithoutTheCardFaceOpensNothing) {
    own({8});
    open_menu();
    swap_card(std::make_unique<orv::Control>());
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    ASSERT_TRUE(ui.click(std::string(kRows) + "/1/look_btn"));
    EXPECT_TRUE(visible(std::string(kPage) + "/C1"));
    EXPECT_FALSE(visible(std::string(kPage) + "/C2"));
}

// The list is altered after the rows were filled, so the slot is looked up at the press: row 2
// reads entry 1, which is 7, while the fleet has only slots 0 and 1. The card must not be called
// and the list must stay.
TEST_F(CareerStats, AFleetListNamingASlotPastTheFleetOpensNothing) {
    own({8, 0});
    open_menu();
    auto* card = swap_card(std::make_unique<RecordingCard>());
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    gm->fleetList = {0, 7};  // slot 7 is no plane of the fleet
    ASSERT_TRUE(ui.click(std::string(kRows) + "/2/look_btn"));
    EXPECT_TRUE(card->shown.empty());
    EXPECT_TRUE(visible(std::string(kPage) + "/C1"));
}

// --- columns, portrait and name ------------------------------------------------------------

TEST_F(CareerStats, DataColumnTypesTheCareerFigures) {
    own({8});
    // The fraction checks the rounding: 1234567.6 appears as 1,234,568, grouped by thousands.
    gm->data["player"]["cash"] = 1234567.6;
    gm->data["player"]["xpPoints"] = 2412;
    gm->data["player"]["hours"] = 17;
    gm->data["player"]["fireflights"] = 2;
    gm->data["passagers_transported"] = 2386;
    open_menu();
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    auto* col1 = at<orv::RichTextLabel>(std::string(kPage) + "/PnlData/col1");
    auto* col2 = at<orv::RichTextLabel>(std::string(kPage) + "/PnlData/col2");
    ASSERT_TRUE(col1 && col2);
    // Captions go through tr() so the test does not depend on the language. The 17 on the flights
    // line comes from the `hours` field, and the numbers there follow their caption with no
    // separator added.
    const std::string expected = orv::tr("K_BUYPL_AIRLINE") + ":\nNordic\n\n" + orv::tr("K_CASH") +
                                 "\n$ 1,234,568\n\nXP: 2412\n\n" + orv::tr("K_STS_FLIGHTS") + "17\n\n" +
                                 orv::tr("K_STS_PSSGRS") + "2386\n\n" + orv::tr("K_STS_FIRE") + "2";
    // The full text is present from the start; typing only raises visible_characters, so the text
    // can be compared before the animation ends.
    EXPECT_EQ(col1->text(), expected);
    // The planes column: its heading alone (no plane record answers the lookup).
    EXPECT_EQ(col2->text(), orv::tr("K_STS_PLANES") + "\n\n");
    // Both type from their first character; the planes column, never pausing, finishes first.
    EXPECT_LT(col1->visible_characters(), 3);
    // The limit of 3000 ticks turns stalled typing into a failed check below instead of an endless
    // loop.
    int frames = 0;
    while (col1->visible_characters() < col1->total_character_count() && frames < 3000) {
        ui.frames();
        ++frames;
    }
    EXPECT_EQ(col1->visible_characters(), col1->total_character_count());
    EXPECT_EQ(col2->visible_characters(), col2->total_character_count());
    EXPECT_GT(frames, col1->total_character_count());  // one character a tick at most, with pauses
    // The airline's logo.
    EXPECT_EQ(picture(std::string(kPage) + "/PnlTop/LgoTex"), "Assets/UI/logos/lgo3.png");
}

TEST_F(CareerStats, PortraitAndNameFollowTheFigure) {
    // The record is split at slashes. In "2/3/9/1/6/2/female" the second field picks base picture
    // 3, the fifth first name 6, the sixth surname 2, and the last makes the look type 5 instead
    // of the first field's 2. For a man the first field counts: "3/1/..." gives type3/base/1.png.
    // Both men wear crew3 although their look types differ.
    struct Case {
        const char* pilot;
        // First name and surname are joined with nothing added between them.
        std::string name;
        const char* base;
        const char* uniform;
    };
    const Case kCases[] = {
        // A woman drawn by the main menu keeps a male look type in the record: she shows type 5.
        {"2/3/9/1/6/2/female", std::string(orvanta::kNomeF[6]) + orvanta::kSobrenome[2],
         "Assets/UI/npcs/type5/base/3.png", "Assets/UI/npcs/crew5.png"},
        {"3/1/40/0/4/11/male", std::string(orvanta::kNomeM[4]) + orvanta::kSobrenome[11],
         "Assets/UI/npcs/type3/base/1.png", "Assets/UI/npcs/crew3.png"},
        // Indexes outside the name pools and pictures fall back to safe ones.
        {"9/7/99/9/40/-3/male", std::string(orvanta::kNomeM[0]) + orvanta::kSobrenome[0],
         "Assets/UI/npcs/type1/base/1.png", "Assets/UI/npcs/crew3.png"},
    };
    for (const Case& c : kCases) {
        // Written before the menu opens again, so that each pass builds the portrait from its own
        // record.
        gm->data["pilot"] = c.pilot;
        open_menu();
        ASSERT_TRUE(ui.click("Buttons/btn4"));
        EXPECT_EQ(label(std::string(kPage) + "/PnlChar/name"), c.name) << c.pilot;
        EXPECT_EQ(picture(std::string(kPage) + "/PnlChar/col3/base"), c.base) << c.pilot;
        EXPECT_EQ(picture(std::string(kPage) + "/PnlChar/col3/apl"), c.uniform) << c.pilot;
    }
}

// The window is closed from the rankings, while the heading is hidden, so opening it again has to
// bring back both the page and the heading and put the board away.
TEST_F(CareerStats, HeadingBoxShowsAgainWhenTheWindowOpensAfterTheRankings) {
    open_menu();
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    EXPECT_TRUE(visible(kHeading));
    ASSERT_TRUE(ui.click(std::string(kPage) + "/btnRank"));
    EXPECT_FALSE(visible(kPage));
    EXPECT_FALSE(visible(kHeading));
    EXPECT_TRUE(visible("PanelStats/Monitor/Rankings"));
    ASSERT_TRUE(ui.click("PanelStats/btnClose"));
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    EXPECT_TRUE(visible(kPage));
    EXPECT_TRUE(visible(kHeading));
    EXPECT_FALSE(visible("PanelStats/Monitor/Rankings"));
    // The heading carries the page's title.
    EXPECT_EQ(label(std::string(kHeading) + "/title"), orv::tr("K_MNU_OP4"));
}

// --- rankings ------------------------------------------------------------------------------

struct BoardRow {
    std::string name;  // Label3
    // Kept as text because it is compared with a label.
    const char* xp;
    const char* icon;
    // Selects the expected text colour and adds the checks of the player's airline and uniform.
    bool player;
};

struct BoardCase {
    const char* what;
    std::vector<std::string> rivals;  // the save's rival records
    int player_xp;
    // From the top down; board rows beyond the end of this list must be hidden.
    std::vector<BoardRow> rows;
};

// rival(6, "2000", 7) gives "1/2/3/0/4/6/2000/7": surname sixth, experience seventh, airline
// eighth. In the player's record the seventh field is the sex instead.
std::string rival(int surname, const char* xp, int airline) {
    return "1/2/3/0/4/" + std::to_string(surname) + "/" + xp + "/" + std::to_string(airline);
}
// Rivals and a male player appear on the board by surname alone, so this is the whole expected
// name.
std::string sur(int i) { return orvanta::kSobrenome[static_cast<size_t>(i)]; }
// The test's player figure: a man with surname 5.
const char* kPlayer = "2/1/9/0/3/5/male";

// The second case needs a numeric sort, since as text "600" would come before "5000". Equal rivals
// keep their save order (surname 3 before 6, both 2000), and the player follows a rival with the
// same 5000. The icon numbers do not simply rise with experience: 12000 shows Rnk5 and 26000 shows
// Rnk4. Zero shows the empty picture.
const BoardCase kBoards[] = {
    {"new career",
     {rival(0, "1", 1), rival(1, "2", 2), rival(2, "3", 4), rival(3, "4", 5), rival(4, "5", 6),
      rival(6, "6", 7)},
     0,
     {{sur(6), "6", "Assets/UI/Icons2/Rnk0.png", false},
      {sur(4), "5", "Assets/UI/Icons2/Rnk0.png", false},
      {sur(3), "4", "Assets/UI/Icons2/Rnk0.png", false},
      {sur(2), "3", "Assets/UI/Icons2/Rnk0.png", false},
      {sur(1), "2", "Assets/UI/Icons2/Rnk0.png", false},
      {sur(0), "1", "Assets/UI/Icons2/Rnk0.png", false},
      {sur(5), "0", "Assets/UI/Icons/empty.png", true}}},
    {"player tied with a rival, two rivals tied, the rank thresholds",
     {rival(0, "600", 1), rival(1, "26000", 2), rival(2, "5000", 4), rival(3, "2000", 5),
      rival(4, "12000", 6), rival(6, "2000", 7)},
     5000,
     {{sur(1), "26000", "Assets/UI/Icons2/Rnk4.png", false},
      {sur(4), "12000", "Assets/UI/Icons2/Rnk5.png", false},
      {sur(2), "5000", "Assets/UI/Icons2/Rnk3.png", false},
      {sur(5), "5000", "Assets/UI/Icons2/Rnk3.png", true},
      {sur(3), "2000", "Assets/UI/Icons2/Rnk2.png", false},
      {sur(6), "2000", "Assets/UI/Icons2/Rnk2.png", false},
      {sur(0), "600", "Assets/UI/Icons2/Rnk1.png", false}}},
    {"a save with two rivals leaves the rows below hidden",
     {rival(7, "30", 1), rival(8, "10", 2)},
     20,
     {{sur(7), "30", "Assets/UI/Icons2/Rnk0.png", false},
      {sur(5), "20", "Assets/UI/Icons2/Rnk0.png", true},
      {sur(8), "10", "Assets/UI/Icons2/Rnk0.png", false}}},
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.what; }

class CareerRankings : public CareerStats, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(CareerRankings, BoardListsEveryoneByXpOnceASecondHasPassed) {
    const BoardCase& c = GetParam();
    // Replaces the save's rivals, so the board holds only those of the case and the player.
    gm->data["npcs"] = orv::Value::array();
    for (const std::string& r : c.rivals) gm->data["npcs"].push_back(r);
    gm->data["pilot"] = kPlayer;
    gm->data["player"]["xpPoints"] = c.player_xp;
    open_menu();
    auto* board = at<orvanta::Rankings>("PanelStats/Monitor/Rankings");
    ASSERT_NE(board, nullptr);
    ui.frames(50);  // under a second: nothing yet, the board hidden all along
    EXPECT_FALSE(board->filled);
    EXPECT_EQ(label(std::string(kBoard) + "/1/Label3"), "");
    // Together with the 50 ticks above this makes 110, past the one-second mark at 60 ticks a
    // second.
    ui.frames(60);
    ASSERT_TRUE(board->filled) << c.what;
    const glm::vec4 player = orvanta::hex_color("#df8d07"), others = orvanta::hex_color("#8ec07c");
    for (int n = 1; n <= 7; ++n) {
        const std::string row = std::string(kBoard) + "/" + std::to_string(n);
        const size_t at_row = static_cast<size_t>(n - 1);
        // Reads the row's own flag: the window was never opened, so visible() would be false for
        // every row.
        ASSERT_EQ(at<orv::CanvasItem>(row)->visible(), at_row < c.rows.size()) << c.what << " row " << n;
        if (at_row >= c.rows.size()) continue;
        const BoardRow& want = c.rows[at_row];
        EXPECT_EQ(label(row + "/Label3"), want.name) << c.what << " row " << n;
        EXPECT_EQ(label(row + "/Label4"), want.xp) << c.what << " row " << n;
        EXPECT_EQ(picture(row + "/rankIcon"), want.icon) << c.what << " row " << n;
        // The three labels of a row share one colour, which sets the player's row apart.
        for (const char* l : {"Label2", "Label3", "Label4"})
            EXPECT_EQ(at<orv::Label>(row + "/" + l)->font_color(), want.player ? player : others) << row << l;
        if (want.player) {
            EXPECT_EQ(label(row + "/Label2"), "Nordic");
            EXPECT_EQ(picture(row + "/col3/apl"), "Assets/UI/npcs/crew3.png");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CareerRankings, ::testing::ValuesIn(kBoards));

TEST_F(CareerStats, RivalRowsShowTheirAirlineAndAWomanPlayerHerFullName) {
    gm->data["npcs"] = orv::Value::array();
    gm->data["npcs"].push_back(rival(2, "50", 6));
    gm->data["npcs"].push_back(rival(3, "40", 9));  // no such airline: no airline name
    // Look type 1 turns into type 5 for a woman, with base picture 2, first name 7 and surname 8.
    gm->data["pilot"] = "1/2/3/0/7/8/female";
    gm->data["player"]["xpPoints"] = 10;
    open_menu();
    ui.frames(120);
    EXPECT_EQ(label(std::string(kBoard) + "/1/Label2"), gm->get_cpny(6)->NAME);
    EXPECT_EQ(label(std::string(kBoard) + "/2/Label2"), "");
    // With 10 points she ranks below the rivals with 50 and 40, so hers is the third row.
    EXPECT_EQ(label(std::string(kBoard) + "/3/Label3"), std::string(orvanta::kNomeF[7]) + sur(8));
    EXPECT_EQ(picture(std::string(kBoard) + "/3/col3/base"), "Assets/UI/npcs/type5/base/2.png");
    EXPECT_EQ(picture(std::string(kBoard) + "/3/col3/apl"), "Assets/UI/npcs/crew5.png");
    // The rival's uniform is the layout's own.
    EXPECT_EQ(picture(std::string(kBoard) + "/1/col3/apl"), "Assets/UI/npcs/crew3.png");
}

// --- keyboard and pad ------------------------------------------------------------------------

TEST_F(CareerStats, KeyboardPlayerOpensBrowsesAndClosesTheWindow) {
    own({8, 0});
    open_menu();
    auto* card = swap_card(std::make_unique<RecordingCard>());
    auto* field = at<orv::Control>(Scn_Menu::kCommand);
    // Typing 4 and pressing Return opens the same window as clicking Buttons/btn4.
    ui.type("4");
    ui.tap_key("Return");
    ui.frames();
    ASSERT_TRUE(visible("PanelStats"));
    EXPECT_TRUE(field->has_focus());  // typed commands still reach the field
    ui.tap_key("Tab");
    ui.frames(2);
    ASSERT_EQ(focused(), at<orv::Control>(std::string(kPage) + "/btnRank2"));
    // Tab walks the window's buttons and never the menu's behind it.
    const orv::Node* window = at<orv::Node>("PanelStats");
    // Row 2 of an all-airliner fleet is slot 1, the value the card must record below.
    orv::Control* detail = at<orv::Control>(std::string(kRows) + "/2/look_btn");
    bool reached_detail = false;
    // Twelve presses are the limit for reaching the button; each stop on the way must lie inside
    // the window.
    for (int i = 0; i < 12; ++i) {
        ui.tap_key("Tab");
        ui.frames();
        ASSERT_TRUE(focused() && window->is_ancestor_of(focused())) << i;
        if (focused() == detail) {
            reached_detail = true;
            break;
        }
    }
    ASSERT_TRUE(reached_detail);
    ui.tap_key("Return");
    ui.frames();
    EXPECT_EQ(card->shown, std::vector<int>{1});
    EXPECT_EQ(focused(), at<orv::Control>(std::string(kPage) + "/C2/btnBK"));
    ui.tap_key("Return");
    ui.frames();
    EXPECT_TRUE(visible(std::string(kPage) + "/C1"));
    // After the card, focus returns to the page's first stop and not to the row that opened it.
    EXPECT_EQ(focused(), at<orv::Control>(std::string(kPage) + "/btnRank2"));
    // Escape is the window's back button; the command field gets the keyboard back.
    ui.tap_key("Escape");
    ui.frames(2);
    EXPECT_FALSE(visible("PanelStats"));
    EXPECT_TRUE(field->has_focus());
    // Escape straight from the command field closes the window too.
    ui.type("4");
    ui.tap_key("Return");
    ui.frames();
    ASSERT_TRUE(visible("PanelStats"));
    ui.tap_key("Escape");
    ui.frames();
    EXPECT_FALSE(visible("PanelStats"));
}

TEST_F(CareerStats, AQuestionOfTheCardKeepsTheKeyboardPlayersFocus) {
    own({8});
    open_menu();
    ui.type("4");
    ui.tap_key("Return");
    ui.tap_key("Tab");
    ui.frames();
    ASSERT_EQ(focused(), at<orv::Control>(std::string(kPage) + "/btnRank2"));
    // The card shows a message and hands it the focus: the command field leaves it there.
    menu->show_message("K_MNU_KEEPONE");
    auto* cancel = at<orv::Control>("MSSGPanel/btn_cancel");
    cancel->grab_focus();
    // Several ticks pass so that a command field reclaiming the focus on a later tick would be
    // noticed.
    ui.frames(3);
    EXPECT_EQ(focused(), cancel);
}

TEST_F(CareerStats, PadPlayerReachesTheRankingsAndComesBack) {
    own({8});
    connect_pad();
    open_menu();
    ui.frames();
    ASSERT_TRUE(at<orv::Control>("Buttons/btn1")->has_focus());
    // Down to the statistics button and press it.
    for (int i = 0; i < 3; ++i) ui.tap_pad("dpdown");
    ASSERT_EQ(focused(), at<orv::Control>("Buttons/btn4"));
    ui.tap_pad("a");
    ui.frames();
    ASSERT_TRUE(visible("PanelStats"));
    EXPECT_EQ(focused(), at<orv::Control>(std::string(kPage) + "/btnRank2"));
    // Moves stay in the window.
    const orv::Node* window = at<orv::Node>("PanelStats");
    // Eight moves try to run past the window's last button; focus must neither vanish nor reach
    // the menu behind.
    for (int i = 0; i < 8; ++i) {
        ui.tap_pad("dpdown");
        ui.frames();
        ASSERT_TRUE(focused() && window->is_ancestor_of(focused())) << i;
    }
    // On the card B goes back to the list, and only then closes the window.
    auto* card = swap_card(std::make_unique<RecordingCard>());
    // Focus is placed directly, so this part does not depend on the order in which the pad walks
    // the buttons.
    at<orv::Control>(std::string(kRows) + "/1/look_btn")->grab_focus();
    ui.tap_pad("a");
    ui.frames();
    ASSERT_EQ(card->shown, std::vector<int>{0});
    EXPECT_EQ(focused(), at<orv::Control>(std::string(kPage) + "/C2/btnBK"));
    ui.tap_pad("b");
    ui.frames();
    EXPECT_TRUE(visible("PanelStats"));
    EXPECT_TRUE(visible(std::string(kPage) + "/C1"));
    EXPECT_FALSE(card->visible());
    EXPECT_EQ(focused(), at<orv::Control>(std::string(kPage) + "/btnRank2"));
    at<orv::Control>(std::string(kPage) + "/btnRank")->grab_focus();
    ui.tap_pad("a");
    ui.frames();
    EXPECT_TRUE(visible("PanelStats/Monitor/Rankings"));
    // The page and its buttons are hidden now, so focus has to move to a button that is still
    // visible.
    EXPECT_EQ(focused(), at<orv::Control>("PanelStats/btnClose"));
    ui.tap_pad("b");
    ui.frames(2);
    EXPECT_FALSE(visible("PanelStats"));
    // Closing puts the pad back on the menu's first button, not on btn4, which opened the window.
    EXPECT_EQ(focused(), at<orv::Control>("Buttons/btn1"));
}

}  // namespace
