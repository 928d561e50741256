// The message box's texts and the HUD's ATC compliance test and check-list rows.
#include "game/gplay/hud/rules/hud_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gplay/hud/rules/hud_checklist.h"
#include "game/gplay/hud/rules/hud_compliance.h"

namespace {

using namespace orvanta;

// Each value runs through both functions, so a row shows where they part: the heading wraps into a
// circle, the altitude does not. For 999.5, rounding gives 1000; the heading takes off two turns,
// 1000 - 720 = 280, while the altitude stays "1000".
TEST(HudMessage, HeadingAndAltitudeTextsArePaddedAndRounded) {
    struct Case {
        double v;
        const char* heading;
        const char* altitude;
    };
    const Case cases[] = {
        {5, "  5", "  5"},     {270, "270", "270"}, {359.6, "360", "360"}, {45.5, " 46", " 46"},
        {3000, "120", "3000"},  // a heading of 3000 degrees goes round the compass
        {0, "360", "  0"},      // north is written 360
        {0.4, "360", "  0"},   {360, "360", "360"}, {-10, "350", "-10"},   {999.5, "280", "1000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(heading_text(c.v), c.heading) << c.v;
        // Altitudes keep their sign: -10 stays "-10" here, though as a heading it becomes 350.
        EXPECT_EQ(altitude_text(c.v), c.altitude) << c.v;
    }
    // Three is a minimum width, filled with spaces on the left; longer numbers are not cut.
    EXPECT_EQ(pad3(7), "  7");
    EXPECT_EQ(pad3(12345), "12345");
}

// The two halves are compared differently: the heading as an angle, so " 90" meets 90 despite its
// padding, the altitude character by character, so "03000" and "3000.0" both fail against "3000".
TEST(HudCompliance, TheInstructionIsMetByHeadingAndAltitudeText) {
    struct Case {
        const char* what;
        // The instructed heading as text; empty or "  0" means there is no instruction, and north
        // has to arrive as "360".
        const char* angulo;
        int setHDG;
        const char* altString;
        const char* atcAlt;
        bool met;
    };
    const Case cases[] = {
        {"no instruction yet", "", 0, "", "", false},
        {"no instruction, even with matching texts", "", 0, "5000", "5000", false},
        {"obeyed", " 90", 90, "3000", "3000", true},
        {"padded heading", "  5", 5, "3000", "3000", true},
        {"north met by 0", "360", 0, "3000", "3000", true},
        {"north met by 360", "360", 360, "3000", "3000", true},
        {"a heading of 0 is no instruction", "  0", 0, "3000", "3000", false},
        {"wrong heading", " 90", 91, "3000", "3000", false},
        {"heading not yet committed", "270", 0, "3000", "3000", false},
        {"leading zero", " 90", 90, "03000", "3000", false},
        {"trailing point and zero", " 90", 90, "3000.0", "3000", false},
        {"altitude typed short", " 90", 90, "300", "3000", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(atc_complied(c.angulo, c.setHDG, c.altString, c.atcAlt), c.met) << c.what;
    // Headings are equal when they differ by whole turns: -90 + 360 = 270, whereas 362 - 360 = 2,
    // which is not 1.
    EXPECT_TRUE(same_heading(0, 360));
    EXPECT_TRUE(same_heading(-90, 270));
    EXPECT_FALSE(same_heading(1, 361 + 1));
}

// Stands in for the translator and brackets each key, so the expected texts show which pieces were
// translated and which, like "A319", were passed through as they are.
std::string fake_tr(const std::string& key) { return "<" + key + ">"; }

TEST(HudMessage, AtcInstructionSegments) {
    const std::vector<MsgSegment> want = {
        {"ATC :\n\n", MsgTone::Info},
        {"A319", MsgTone::Info},
        {"<K_GP_MSSG_TURN>", MsgTone::Item},
        {"  5", MsgTone::Info},
        {"<K_GP_MSSG_GOTO>", MsgTone::Item},
        {"3000", MsgTone::Info},
        {" ft.", MsgTone::Info},
    };
    EXPECT_EQ(atc_message("A319", "  5", "3000", fake_tr), want);
}

TEST(HudMessage, CopilotMessageSegments) {
    // Shared by every message that exists, so the table rows below list only what follows it.
    const MsgSegment header{"<K_POS_CP>:\n\n", MsgTone::Info};
    const auto item = [](const char* k) { return MsgSegment{std::string("<") + k + ">", MsgTone::Item}; };
    struct Case {
        int n;
        std::vector<MsgSegment> body;
    };
    // Message 6 joins three keys and reuses message 2's text, there in the Info tone rather than
    // Item. The space after its first key is part of the segment and must match.
    const Case cases[] = {
        {1, {{"<K_GP_MSSG_CP1A>", MsgTone::Vibe}, item("K_GP_MSSG_CP1B")}},
        {2, {item("K_GP_MSSG_CP2")}},
        {3, {item("K_GP_MSSG_CP3")}},
        {4, {item("K_GP_MSSG_CP4")}},
        {6,
         {{"<K_GP_MSSG_CP5A> ", MsgTone::Item}, {"<K_GP_MSSG_CP2>", MsgTone::Info}, item("K_GP_MSSG_CP6")}},
        {7, {item("K_GP_MSSG_CP7")}},
        {8, {item("K_GP_MSSG_CP8")}},
    };
    for (const auto& c : cases) {
        std::vector<MsgSegment> want{header};
        want.insert(want.end(), c.body.begin(), c.body.end());
        EXPECT_EQ(copilot_message(c.n, fake_tr), want) << "message " << c.n;
    }
    // Numbers without a message, including the gap at 5, give no segments at all, not even the
    // header.
    for (int n : {0, 5, 9, -1}) EXPECT_TRUE(copilot_message(n, fake_tr).empty()) << n;
}

TEST(HudCheckList, RowsOfEachList) {
    // The first flag wins: when it is set, the second makes no difference.
    EXPECT_EQ(check_list_for(true, false), CheckListKind::Circuit);
    EXPECT_EQ(check_list_for(true, true), CheckListKind::Circuit);
    EXPECT_EQ(check_list_for(false, true), CheckListKind::Training);
    EXPECT_EQ(check_list_for(false, false), CheckListKind::Route);

    struct Case {
        const char* step;
        const char *route, *training, *circuit;  // "" where the list has no such row
    };
    // Steps match by exact case, so "nav" finds nothing. A step that appears in several lists has
    // the same row name in each.
    const Case cases[] = {
        {"NAV", "HBox", "HBox", ""},
        {"FLAP15", "HBox2", "HBox2", "HBox2"},
        {"THRTUP", "HBox3", "HBox3", "HBox3"},
        {"TKOFF", "HBox12", "HBox12", "HBox12"},
        {"GEARUP", "HBox11", "HBox11", "HBox11"},
        {"APON", "HBox4", "HBox4", "HBox4"},
        {"SPEED", "HBox14", "", ""},
        {"FLAP45", "HBox7", "", "HBox7"},
        {"GEARDW", "HBox8", "", "HBox8"},
        {"LANDED", "HBox9", "", "HBox9"},
        {"GATE", "HBox10", "", ""},
        {"ATC", "", "", ""},  // the reminder row: nothing ticks it
        {"nav", "", "", ""},
        {"", "", "", ""},
    };
    const auto row = [](CheckListKind k, const char* step) {
        // A step without a row yields a null pointer, which must not reach the std::string
        // constructor; it becomes "" to match the table.
        const char* r = check_list_row(k, step);
        return std::string(r ? r : "");
    };
    int route_rows = 0, training_rows = 0, circuit_rows = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(row(CheckListKind::Route, c.step), c.route) << c.step;
        EXPECT_EQ(row(CheckListKind::Training, c.step), c.training) << c.step;
        EXPECT_EQ(row(CheckListKind::Circuit, c.step), c.circuit) << c.step;
        // Adds 1 when the first character is not the terminator, that is, when the expected name
        // is not empty. The totals therefore count this table, and catch a step dropped from it.
        route_rows += *c.route != 0;
        training_rows += *c.training != 0;
        circuit_rows += *c.circuit != 0;
    }
    // With the untickable ATC row the lists hold 12, 7 and 9 rows.
    EXPECT_EQ(route_rows + 1, 12);
    EXPECT_EQ(training_rows + 1, 7);
    EXPECT_EQ(circuit_rows + 1, 9);
}

}  // namespace
