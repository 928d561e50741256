// The terminal texts and the information cards in a small tree: the pages
// they type (text and colours), what they read from their screen's root, and
// how fast the weather monitor types.
#include "career_fixture.h"
#include "game/panels/MenuTerminal.h"
#include "game/panels/OfficeTerminal.h"
#include "game/panels/PlaneSheet.h"
#include "game/panels/RouteCard.h"
#include "game/panels/WeatherMonitor.h"
#include "game/panels/rules/card_pages.h"
#include "game/text/rules/palette.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/properties.h"

namespace {

using careertest::CareerScene;
using orvanta::Palette;
using orvanta::TextPage;

// A screen root that holds the plane and route on display, as the flight selection does.
class HostRoot : public orv::Control {
public:
    int idplane = 0;
    int idroute = 0;
    // Offers the two ids by name, so that a card can read them from its root without knowing this
    // class. The table continues that of Control, which keeps the inherited properties reachable.
    const orv::PropertyTable<orv::Node>& properties() const override {
        using P = orv::Props<HostRoot>;
        // Built at the first call and shared by all roots. The getters take the root as an
        // argument and read it at that moment, so an id changed by a test is seen at the next
        // read.
        static const orv::PropertyTable<orv::Node> table(
            &orv::Control::properties(),
            {
                P::read_only("idplane", [](const HostRoot& r) { return r.idplane; }),
                P::read_only("idroute", [](const HostRoot& r) { return r.idroute; }),
            });
        return table;
    }
};

class CareerCards : public CareerScene {
protected:
    // The base set-up comes first, because the palette is taken from the game manager.
    void SetUp() override {
        CareerScene::SetUp();
        pal = Palette::from_game_manager();
    }
    // Puts `box` `depth` levels below a new screen root with a typing-click player.
    template <class Box>
    Box* host(int depth = 4) {
        // The whole branch is built before it enters the tree, so a box that looks up its
        // ancestors or the AudioType player during set-up finds them in place.
        auto root = std::make_unique<HostRoot>();
        root->set_name("Host");
        root->add<orv::AudioStreamPlayer>("AudioType");
        orv::Node* parent = root.get();
        // Adds depth - 1 levels, and the box itself is the last one. With depth 4 the chain is
        // Host, Level1, Level2, Level3, Box, which makes Host the box's fourth ancestor.
        for (int i = 1; i < depth; ++i) parent = parent->add<orv::Control>("Level" + std::to_string(i));
        Box* box = parent->add<Box>("Box");
        // The raw pointer is kept before the move below empties the local unique_ptr. The tree
        // owns the root from then on, so this pointer and the returned box are good only while
        // that scene stays.
        this->root = root.get();
        tree.change_scene_to_now(std::move(root));
        return box;
    }
    // The colour of the run that holds `text` (the box merges neighbouring runs of one colour).
    static glm::vec4 color_of(const orv::RichTextLabel& box, const std::string& text) {
        // A text that crosses a change of colour lies in no single run and is not found: "39500"
        // and " Kg" have to be asked for separately. The first run that matches wins, so the text
        // should be unique in the box.
        for (const auto& r : box.runs())
            if (r.text.find(text) != std::string::npos) return r.color;
        // No real colour has negative parts, so a missing text fails the comparison in the test.
        return glm::vec4(-1.0f);
    }
    Palette pal;
    HostRoot* root = nullptr;
};

// --- pages -------------------------------------------------------------------------------

TEST_F(CareerCards, MenuPageIsTheBannerTheQuestionAndFiveChoices) {
    const TextPage page = orvanta::menu_terminal_page(pal);
    EXPECT_EQ(page.plain(), "Orvanta Sys v1.0 Initialized...\n\n" + orv::tr("K_MNU_OP0") +
                                "\n\n\n1 : " + orv::tr("K_MNU_OP1") + "\n\n2 : " + orv::tr("K_MNU_OP2") +
                                "\n\n3 : " + orv::tr("K_MNU_OP3") + "\n\n4 : " + orv::tr("K_MNU_OP4") +
                                "\n\n5 : " + orv::tr("K_MNU_OP5") + "\n");
    // Segments 1 and 3 are the line breaks after the banner and the question. An item takes two
    // segments, its number and its label, because the two have different colours.
    const auto& s = page.segments();
    EXPECT_EQ(s[0], (orvanta::PageSegment{pal.textItem, "Orvanta Sys v1.0 Initialized..."}));
    EXPECT_EQ(s[2], (orvanta::PageSegment{pal.textVibe, orv::tr("K_MNU_OP0")}));
    EXPECT_EQ(s[4], (orvanta::PageSegment{pal.textItem, "1 : "}));
    EXPECT_EQ(s[5], (orvanta::PageSegment{pal.textInfo, orv::tr("K_MNU_OP1")}));
}

TEST_F(CareerCards, OfficePagesListTheirItemsInOrder) {
    struct Case {
        int page;
        const char* title;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {0, "Office [Options]", {"1", "2", "3", "4", "6", "8"}},
        {1, "Pick your AIRLINE", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {2, "Pick your CHARACTER", {"8"}},
        {3, "Change Game Settings", {"8"}},
        {6, "TIPS", {"8"}},
    };
    for (const Case& c : cases) {
        const TextPage page = orvanta::office_terminal_page(c.page, pal);
        const auto& s = page.segments();
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0], (orvanta::PageSegment{pal.textVibe, c.title})) << c.page;
        std::vector<std::string> numbers;
        // An item's number is a segment of exactly four characters, such as "4 : ", and its label
        // is the segment after it. Stopping one short of the end keeps s[i + 1] inside the list.
        for (size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i].text.size() == 4 && s[i].text.substr(1) == " : ") {
                EXPECT_EQ(s[i].color, pal.textItem);
                numbers.push_back(s[i].text.substr(0, 1));
                // The last item (8, exit or cancel) stands in the title colour, the others as values.
                EXPECT_EQ(s[i + 1].color, numbers.back() == "8" ? pal.textVibe : pal.textInfo) << c.page;
            }
        // Comparing the whole list catches a missing, extra or misplaced item. The numbers may
        // have gaps: page 0 goes from 4 to 6 and then to 8.
        EXPECT_EQ(numbers, c.numbers) << c.page;
    }
    const std::string airlines = orvanta::office_terminal_page(1, pal).plain();
    EXPECT_NE(airlines.find("4 : AIR CLASSIC\n\n5 : AEROFLEET"), std::string::npos);
    EXPECT_NE(airlines.find("8 : " + orv::tr("K_OFFC_CANCEL")), std::string::npos);
}

TEST_F(CareerCards, WeatherTextsByTheirFlags) {
    EXPECT_EQ(orvanta::weather_calm_page(pal).plain(),
              orv::tr("K_WARNINGS") + "\n\nWIND [ NORMAL ]\nVISIBILITY [ NORMAL ]");
    struct Case {
        bool windy, bad;
        const char* wind;
        const char* visibility;
    };
    // The two cases with a single flag show that each flag changes the text and colour of its own
    // line only; with both raised, a mix-up of the two would go unnoticed.
    for (const Case& c : {Case{true, false, "WIND : [ HEAVY ]", "VISIBILITY : [ NORMAL ]"},
                          Case{false, true, "WIND : [ NORMAL ]", "VISIBILITY : [ LOW ]"},
                          Case{true, true, "WIND : [ HEAVY ]", "VISIBILITY : [ LOW ]"}}) {
        const auto s = orvanta::weather_warning_page(c.windy, c.bad, pal).segments();
        EXPECT_EQ(s[0], (orvanta::PageSegment{pal.textVibe, "WARNINGS ::"}));
        EXPECT_EQ(s[2], (orvanta::PageSegment{c.windy ? pal.textDtl : pal.textItem, c.wind}));
        EXPECT_EQ(s[4], (orvanta::PageSegment{c.bad ? pal.textDtl : pal.textItem, c.visibility}));
    }
}

// --- boxes in a tree ---------------------------------------------------------------------

TEST_F(CareerCards, PlaneSheetTypesTheHostsPlaneWithUnitsButNoneForTheEngine) {
    auto* sheet = host<orvanta::PlaneSheet>();
    // The id is set after the sheet is in the tree, so _call_menu() has to read it from the root
    // again.
    root->idplane = 8;
    sheet->_call_menu();
    EXPECT_EQ(sheet->text(), "Airplane :\nA319\n\n" + orv::tr("K_BUYPL_WEIGHT") + "39500 Kg\n\n" +
                                 orv::tr("K_BUYPL_LENGHT") + "31.44 m\n\n" + orv::tr("K_BUYPL_CAPACITY") +
                                 "107 seats\n\n" + orv::tr("K_BUYPL_SPEED") + "871 Km/h\n\n" +
                                 orv::tr("K_BUYPL_ENGINE") + "CFM-56\n\n" + orv::tr("K_BUYPL_DURA") +
                                 "90 /100\n\n" + orv::tr("K_BUYPL_FUEL") + "5330 gal\n");
    EXPECT_EQ(color_of(*sheet, "Airplane :"), pal.textVibe);
    EXPECT_EQ(color_of(*sheet, "A319"), pal.textItem);
    EXPECT_EQ(color_of(*sheet, orv::tr("K_BUYPL_WEIGHT")), pal.textItem);
    // A value and its unit are separate runs, the number in textInfo and the unit in textDtl. The
    // engine's name has no unit after it.
    EXPECT_EQ(color_of(*sheet, "39500"), pal.textInfo);
    EXPECT_EQ(color_of(*sheet, " Kg"), pal.textDtl);
    EXPECT_EQ(color_of(*sheet, "CFM-56"), pal.textInfo);
    // Stepping to another plane retypes from the first character.
    ui.frames(20);
    // Some characters must be showing first, or the zero after the second _call_menu() would not
    // prove a restart.
    EXPECT_GT(sheet->visible_characters(), 0);
    root->idplane = 0;
    sheet->_call_menu();
    EXPECT_EQ(sheet->visible_characters(), 0);
    EXPECT_NE(sheet->text().find("CV240"), std::string::npos);
}

TEST_F(CareerCards, RouteCardTypesTheRouteAndTheTicketPriceOfItsSetUp) {
    // The price has to be in the data before host() puts the card in the tree, because the card
    // fills its text during set-up. The route is number 0, the root's default idroute.
    gm->data["ticket_price"] = 1350;
    auto* card = host<orvanta::RouteCard>();
    const orvanta::Route* r = gm->_dataRoutes.at(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(card->text(), "Route :\n\n" + r->NAME + "\n\nMap : " + r->DECRIPT +
                                "\n\nDistance : " + std::to_string(r->DISTANCE) + "\n\nTicket : 1350\n");
    // These colours are compared with fixed hex values, not with the palette as on the plane
    // sheet.
    EXPECT_EQ(color_of(*card, "Route :"), orvanta::hex_color("#8ec07c"));
    EXPECT_EQ(color_of(*card, r->NAME), orvanta::hex_color("#ff4e00"));
    EXPECT_EQ(color_of(*card, "Map : "), orvanta::hex_color("#fabd2f"));
    EXPECT_EQ(color_of(*card, "Ticket : "), orvanta::hex_color("#fabd2f"));
    EXPECT_EQ(color_of(*card, "1350"), orvanta::hex_color("#ebdbb2"));
    gm->data["ticket_price"] = 900;  // a later change is not shown
    ui.frames(5);
    EXPECT_NE(card->text().find("Ticket : 1350"), std::string::npos);
}

TEST_F(CareerCards, MenuTerminalTypesOneCharacterPerFrameWithAClickEach) {
    auto* terminal = host<orvanta::MenuTerminal>(2);
    EXPECT_EQ(terminal->visible_characters(), 0);  // filled at set-up, nothing shown yet
    ui.frames(60);                                 // one second: well inside the first burst of 2.5 s
    EXPECT_EQ(terminal->visible_characters(), 60);
    // The count equals the characters shown, so no character goes without its click and none
    // clicks twice.
    EXPECT_EQ(terminal->writer.clicks(), 60u);
}

TEST_F(CareerCards, WeatherMonitorTypesEverySecondFrameAndPausesAfterHalfASecond) {
    auto* monitor = host<orvanta::WeatherMonitor>();
    monitor->_call_menu();
    std::vector<int> counts;
    for (int f = 0; f < 40; ++f) {
        ui.frames();
        // counts[f] is the number of characters after f + 1 frames, so counts[29] belongs to frame
        // 30.
        counts.push_back(monitor->visible_characters());
    }
    // Two frames are the first count whose time exceeds 0.02 s: one character every second frame.
    EXPECT_EQ(counts[1] - counts[0] + counts[3] - counts[2], 2);
    // Frames 3 to 10 are eight frames and bring four characters, so the pace holds beyond the
    // first few.
    EXPECT_EQ(counts[9] - counts[1], 4);
    // Its typing clock runs five times real time: the first pause begins after 0.5 s of typing.
    // 30 frames of typing, 15 characters; then a pause of a second.
    EXPECT_EQ(counts[29], 15);
    // Ten frames into the pause the count still stands at 15. At five times real time, 0.5 s of
    // typing is 2.5 s on the monitor's clock.
    EXPECT_EQ(counts[39], 15);
    EXPECT_TRUE(monitor->clock().pausaFlag);
}

TEST_F(CareerCards, WeatherWarningKeepsItsColours) {
    auto* monitor = host<orvanta::WeatherMonitor>();
    // The flags are set after the monitor's set-up, so _call_warning() must read them when it is
    // called.
    gm->windy = true;
    gm->badWeather = false;
    monitor->_call_warning();
    EXPECT_EQ(monitor->windyColor, pal.textDtl);
    EXPECT_EQ(monitor->bWeatherColor, pal.textItem);
    EXPECT_EQ(monitor->text(), "WARNINGS ::\n\nWIND : [ HEAVY ]\nVISIBILITY : [ NORMAL ]");
}

TEST_F(CareerCards, OfficeTerminalClicksOnItsSixthAncestorsPlayerAndRefillsPages) {
    // Depth 6 puts five levels between the root and the box, which makes the root, with its
    // AudioType player, the sixth ancestor.
    auto* office = host<orvanta::OfficeTerminal>(6);
    EXPECT_EQ(office->page(), 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this title.
    EXPECT_EQ(office->text().rfind("Office [Options]", 0), 0u);
    ui.frames(10);
    EXPECT_EQ(office->writer.clicks(), 10u);
    office->_call_menu1();
    EXPECT_EQ(office->visible_characters(), 0);
    EXPECT_EQ(office->text().rfind("Pick your AIRLINE", 0), 0u);
    office->_call_menu6();
    EXPECT_EQ(office->page(), 6);
}

}  // namespace
