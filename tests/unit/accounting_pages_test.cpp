// The texts that close a flight: the result box's lines and colours, the
// training instruction pages, and the achievement card's intro and result
// per flight mode. Keys are compared through the translation lookup, so the
// tests hold whatever language table is loaded.
#include <gtest/gtest.h>

#include "game/panels/rules/result_pages.h"
#include "orv/translation.h"

namespace {

using namespace orvanta;
using orv::tr;

// Four different colours, so a segment drawn in the wrong role fails the comparison even when its
// text is right.
Palette test_palette() {
    Palette p;
    p.textInfo = hex_color("#000001");
    p.textItem = hex_color("#000002");
    p.textDtl = hex_color("#000003");
    p.textVibe = hex_color("#000004");
    return p;
}

TEST(AccountingPages, ResultBoxLinesColoursAndPromotion) {
    const Palette p = test_palette();
    // 75 XP earned, 112 percent content and no promotion. The plain text is checked first, then
    // the same page segment by segment for its colours.
    const TextPage plain = result_box_page(75, 112, false, p);
    EXPECT_EQ(plain.plain(), tr("K_RSLT_COMPLETED") + "\n\n" + tr("K_RSLT_XPEARNED") + "\n75 XP \n" +
                                 tr("K_RSLT_CONTENT") + "\n112 % \n\n");
    // Each figure is a segment apart from its unit: "75" takes textInfo while " XP \n" takes
    // textDtl.
    const std::vector<PageSegment> expected = {{p.textVibe, tr("K_RSLT_COMPLETED") + "\n\n"},
                                               {p.textItem, tr("K_RSLT_XPEARNED") + "\n"},
                                               {p.textInfo, "75"},
                                               {p.textDtl, " XP \n"},
                                               {p.textItem, tr("K_RSLT_CONTENT") + "\n"},
                                               {p.textInfo, "112"},
                                               {p.textDtl, " % \n\n"}};
    EXPECT_EQ(plain.segments(), expected);

    const TextPage promoted = result_box_page(1234, 80, true, p);
    // A promotion adds one segment at the end, making 7 + 1 = 8. The assertion stops the test here
    // on a mismatch, before back() and [2] read from a page that may be too short.
    ASSERT_EQ(promoted.segments().size(), expected.size() + 1);
    EXPECT_EQ(promoted.segments().back(), (PageSegment{p.textItem, tr("K_RSLT_PROMOTED") + "\n"}));
    EXPECT_EQ(promoted.segments()[2].text, "1234");  // whole numbers, no grouping
}

TEST(AccountingPages, TrainingPagesJoinTheirThreeTexts) {
    const Palette p = test_palette();
    struct Case {
        int page;
        const char* a;
        const char* b;
        const char* c;
    };
    // Page 0 joins texts 1 to 3 and page 1 joins texts 4 to 6. Both open with the same heading,
    // and only the middle text takes textInfo.
    for (const Case& c : {Case{0, "K_MNU_FINSTRUCT1", "K_MNU_FINSTRUCT2", "K_MNU_FINSTRUCT3"},
                          Case{1, "K_MNU_FINSTRUCT4", "K_MNU_FINSTRUCT5", "K_MNU_FINSTRUCT6"}}) {
        const std::vector<PageSegment> expected = {{p.textVibe, tr("K_MNU_FINSTRUCT") + "\n\n"},
                                                   {p.textItem, tr(c.a)},
                                                   {p.textInfo, tr(c.b)},
                                                   {p.textItem, tr(c.c)}};
        EXPECT_EQ(training_page(c.page, p).segments(), expected) << "page " << c.page;
    }
}

// Walks a table of modes through the intro, the result key and the close offer. Only "firefight"
// appears with both outcomes: putting the fire out selects its own result key and offers the
// close, while failing selects K_ACHV_END_FIRE2 and does not.
TEST(AccountingPages, CardTextsPerFlightMode) {
    struct Case {
        const char* mode;
        bool fire_out;
        const char* title;
        const char* intro;
        const char* result;
        bool close;
    };
    // Empty strings are expected values here: "cargo" has no intro but shares the result text of
    // "rota", and "livre" has an intro but no result key. "follow" and "cargo" offer the close
    // although fire_out is false.
    const Case cases[] = {
        {"rota", false, "K_SLCTPL_ROUTES", "K_ACHV_INI_ROTA", "K_ACHV_END_ROTA", false},
        {"treino", false, "K_SLCTPL_NAV", "K_ACHV_INI_NAV", "K_ACHV_END_NAV", false},
        {"follow", false, "K_SLCTPL_FLW", "K_ACHV_INI_FLW", "K_ACHV_END_FLW", true},
        {"firefight", true, "K_SLCTPL_FIRE", "K_ACHV_INI_FIRE", "K_ACHV_END_FIRE", true},
        {"firefight", false, "K_SLCTPL_FIRE", "K_ACHV_INI_FIRE", "K_ACHV_END_FIRE2", false},
        {"livre", false, "K_SLCTPL_FREEFLIGHT", "K_ACHV_INI_FREE", "", false},
        {"cargo", false, "", "", "K_ACHV_END_ROTA", true},
    };
    for (const Case& c : cases) {
        // The intro depends on the mode alone, so both firefight rows expect the same title and
        // text.
        const CardIntro intro = card_intro(c.mode);
        EXPECT_EQ(intro.title_key, c.title) << c.mode;
        EXPECT_EQ(intro.text_key, c.intro) << c.mode;
        EXPECT_EQ(card_result_key(c.mode, c.fire_out), c.result) << c.mode << " " << c.fire_out;
        EXPECT_EQ(card_offers_close(c.mode, c.fire_out), c.close) << c.mode << " " << c.fire_out;
    }
    EXPECT_EQ(card_headline("K_ACHV"), "== " + tr("K_ACHV") + " ==");
}

// The numbers passed after the outcome flag are the XP, the cash and the fire reward. Each case
// expects just the figures its mode shows, so a value given but absent from the expected page
// proves that it is left out.
TEST(AccountingPages, CardResultShowsXpOrCashAndTheFireReward) {
    const glm::vec4 text = hex_color(kCardTextColor);
    const glm::vec4 figure = hex_color(kCardFigureColor);
    // Rota and cargo share this opening segment, since both use the same result key; only the
    // figure after it differs.
    const std::string head_rota = tr("K_ACHV_END_ROTA") + "\n\n" + tr("K_ACHV_EARNED");

    // The cash of 9999 must not appear on a route flight's card. The space before "75" belongs to
    // the figure's segment, not to the opening text.
    EXPECT_EQ(card_result_page("rota", false, 75, 9999, 0).segments(),
              (std::vector<PageSegment>{{text, head_rota}, {figure, " 75 XP points"}}));
    // Cargo shows the prize, grouped, and not its XP.
    EXPECT_EQ(card_result_page("cargo", false, 350, 12000, 0).segments(),
              (std::vector<PageSegment>{{text, head_rota}, {figure, "$ 12,000"}}));
    // A won fire mission adds its reward in plain digits.
    const TextPage fire = card_result_page("firefight", true, 160, 0, 2000);
    // Opening text, XP and reward make three segments; the assertion guards the indexed reads that
    // follow.
    ASSERT_EQ(fire.segments().size(), 3u);
    EXPECT_EQ(fire.segments()[1].text, " 160 XP points");
    EXPECT_EQ(fire.segments()[2], (PageSegment{hex_color(kCardRewardColor), "\nand $2000"}));
    // A lost one shows its own text and no reward.
    const TextPage lost = card_result_page("firefight", false, 0, 0, 0);
    // Comparing the whole plain text also shows that nothing follows the XP, so a stray reward
    // segment would fail here.
    EXPECT_EQ(lost.plain(), tr("K_ACHV_END_FIRE2") + "\n\n" + tr("K_ACHV_EARNED") + " 0 XP points");
    // A free flight has no result text of its own.
    EXPECT_EQ(card_result_page("livre", false, 0, 0, 0).plain(),
              "\n\n" + tr("K_ACHV_EARNED") + " 0 XP points");
}

}  // namespace
