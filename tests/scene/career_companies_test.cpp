// The airline choice with its real scene: confirm without a pick, picking and
// re-picking, the language buttons and the typed description.
#include "career_fixture.h"
#include "game/screens/Scn_Companies.h"

namespace {

using careertest::CareerScene;
using orvanta::Scn_Companies;

class CareerCompanies : public CareerScene {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        count_saves();
    }
    // Looked up anew at each call: a language button reopens the screen, and a pointer kept from
    // before would belong to the old one.
    orv::RichTextLabel* description() { return at<orv::RichTextLabel>(Scn_Companies::kDescription); }
    std::string airline(int id) { return std::string(Scn_Companies::kAirlines) + "/cp" + std::to_string(id); }
    std::string language(const char* button) { return std::string(Scn_Companies::kLanguages) + "/" + button; }
};

TEST_F(CareerCompanies, OpensWithTheHeadingAndAnEmptyDescription) {
    open("Companies");
    ui.frames();
    EXPECT_EQ(at<orv::RichTextLabel>(Scn_Companies::kHeading)->text(), orv::tr("K_CPY"));
    EXPECT_EQ(description()->text(), "");
    EXPECT_EQ(at<orv::Button>(Scn_Companies::kConfirm)->text(), orv::tr("K_OFFC_CONFIRM"));
}

TEST_F(CareerCompanies, ConfirmWithoutAPickWarnsAndWritesNothing) {
    open("Companies");
    ASSERT_TRUE(ui.click(Scn_Companies::kConfirm));
    EXPECT_EQ(scene_name(), "Companies");
    EXPECT_EQ(description()->text(), orv::tr("K_CPY_WNG"));
    EXPECT_EQ(saves, 0);
    // saved() shows what was written, gm->data what the running game holds. A pick changes the
    // second at once, the first only with a save.
    EXPECT_EQ(saved()["company_ID"], 0);
}

TEST_F(CareerCompanies, PickingAgainRestartsTheDescriptionAndConfirmSavesTheLastPick) {
    open("Companies");
    ASSERT_TRUE(ui.click(airline(6)));
    EXPECT_NE(description()->text().find("Air Goal"), std::string::npos);
    EXPECT_NE(description()->text().find(orv::tr("K_DTA_GOAL_DESCP")), std::string::npos);
    ui.frames(120);
    const int typed = description()->visible_characters();
    EXPECT_GT(typed, 0);  // the box types on the screen's timer
    ASSERT_TRUE(ui.click(airline(2)));
    const std::string text = description()->text();
    // Only the beginning is compared, up to the colours heading; the airline's own description is
    // searched for separately below.
    EXPECT_EQ(text.rfind(orv::tr("K_NAME") + " :\n\nAviasia\n\n\n" + orv::tr("K_COLORS") + " :\n\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(orv::tr("K_DTA_AVI_DESCP")), std::string::npos);
    EXPECT_LT(description()->visible_characters(), typed);  // from its first character again
    EXPECT_EQ(gm->data["company_ID"], 2);
    EXPECT_EQ(saves, 0);  // not written until confirmed

    // The confirm itself saves once; the switch comes at the end of the frame.
    dynamic_cast<Scn_Companies*>(tree.current_scene())->_on_Button3_pressed();
    // The handler is called directly because ui.click() also runs the frame that switches the
    // scene. This way the save is seen to come from the press itself.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(saved()["company_ID"], 2);
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu");
}

// Pairs a button's node name with the locale it sets. The code cannot be derived from the name:
// lg_jp gives "ja" and lg_it gives "zh".
struct LanguageCase {
    const char* button;
    const char* code;
};

class CareerCompaniesLanguage : public CareerCompanies, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(CareerCompaniesLanguage, LanguageButtonSavesItsCodeAndReopensTheScreenInIt) {
    open("Companies");
    ASSERT_TRUE(ui.click(language(GetParam().button)));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(saved()["options"]["language"], GetParam().code);
    EXPECT_EQ(scene_name(), "Companies");
    EXPECT_EQ(orv::TranslationServer::get().locale(), GetParam().code);
    // The expected heading is asked for by its code, so it does not depend on the locale that the
    // button has just set.
    EXPECT_EQ(at<orv::RichTextLabel>(Scn_Companies::kHeading)->text(),
              orv::TranslationServer::get().text("K_CPY", GetParam().code));
    // The translation server is shared by the whole process, so English is put back for the tests
    // that follow.
    orv::TranslationServer::get().set_locale("en");
}

INSTANTIATE_TEST_SUITE_P(Table, CareerCompaniesLanguage,
                         ::testing::Values(LanguageCase{"lg_en", "en"}, LanguageCase{"lg_fr", "fr"},
                                           LanguageCase{"lg_pt", "pt"}, LanguageCase{"lg_es", "es"},
                                           LanguageCase{"lg_de", "de"}, LanguageCase{"lg_jp", "ja"},
                                           LanguageCase{"lg_it", "zh"}));

TEST_F(CareerCompanies, AnAirlinePickedBeforeALanguageButtonIsSavedWithIt) {
    open("Companies");
    ASSERT_TRUE(ui.click(airline(5)));
    ASSERT_TRUE(ui.click(language("lg_fr")));
    EXPECT_EQ(saved()["company_ID"], 5);  // a restart now opens the main menu
    EXPECT_EQ(scene_name(), "Companies");
    // The reopened screen keeps showing the pick that confirm will take, in French.
    ASSERT_EQ(orv::TranslationServer::get().locale(), "fr");
    const std::string text = description()->text();
    EXPECT_EQ(text.rfind(orv::tr("K_NAME") + " :\n\nAero Fleet\n\n\n" + orv::tr("K_COLORS") + " :\n\n", 0),
              0u)
        << text;
    // If both languages had the same word here, the comparison above would also pass on an English
    // text.
    EXPECT_NE(orv::tr("K_NAME"), orv::TranslationServer::get().text("K_NAME", "en"));
    EXPECT_EQ(description()->visible_characters(), 0) << "typed from its first character";
    ui.frames(120);
    EXPECT_GT(description()->visible_characters(), 0);
    // No airline is clicked on the reopened screen, so confirm gets through only because the
    // earlier pick is still in the data.
    ASSERT_TRUE(ui.click(Scn_Companies::kConfirm));
    EXPECT_EQ(scene_name(), "MainMenu");
    orv::TranslationServer::get().set_locale("en");
}

TEST_F(CareerCompanies, ALanguageSwitchWithoutAPickStillShowsNoDescription) {
    struct Case {
        // Of these ids only 3 belongs to an airline. 0 means no pick, while 9 and -2 lie outside
        // the list and must leave the box empty too.
        int saved_id;  // what the save holds when the screen reopens
        bool shown;
    };
    for (const Case& c : {Case{0, false}, Case{3, true}, Case{9, false}, Case{-2, false}}) {
        open("Companies");
        // Written straight into the data once the screen is open, so it is the screen reopened by
        // the language button that has to cope with it.
        gm->data["company_ID"] = c.saved_id;
        ASSERT_TRUE(ui.click(language("lg_de")));
        EXPECT_EQ(description()->text().empty(), !c.shown) << c.saved_id;
        if (c.shown) {
            EXPECT_NE(description()->text().find("Nordic Airlines"), std::string::npos);
        }
    }
    orv::TranslationServer::get().set_locale("en");
}

TEST_F(CareerCompanies, WithAGamePadTheFocusLeadsFromTheAirlinesToConfirm) {
    // The pad is connected and listed before the screen opens, since the first airline must have
    // the focus from the start. A pick then moves the focus on to confirm.
    connect_pad();
    gm->controllers = {0};
    open("Companies");
    EXPECT_TRUE(at<orv::Control>(airline(1))->has_focus());
    ASSERT_TRUE(ui.click(airline(3)));
    EXPECT_TRUE(at<orv::Control>(Scn_Companies::kConfirm)->has_focus());
}

}  // namespace
