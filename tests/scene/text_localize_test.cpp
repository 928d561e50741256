// Screen localisation: each screen's localisation node writes its fixed
// texts once, at set-up, in the current language; a missing element is
// logged and skipped.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/localize/LocalizeHangar.h"
#include "game/localize/language.h"
#include "game/localize/localizeBuyPlane.h"
#include "game/localize/localizeFlight.h"
#include "game/localize/localizeLoading.h"
#include "game/localize/localizeMenu.h"
#include "game/localize/localizeOffice.h"
#include "game/localize/localizePreFlight.h"
#include "game/localize/localizeSelectPlane.h"
#include "game/localize/screen_texts.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "text_fixture.h"

namespace {

using orv::TranslationServer;
using orvanta::ScreenText;

// The localizer string is used twice: as the class name handed to ClassDB and as the node name
// looked up afterwards. The tests therefore need a created node to carry its class name.
struct Screen {
    const char* localizer;
    std::span<const ScreenText> table;
};

// Tests pick screens by position: 0 and 1 for the hangar and the shop, 4 for the menu, 5 for the
// office, 7 for plane selection. Append new screens at the end, or those indices point at the
// wrong tables.
const Screen kScreens[] = {
    {"LocalizeHangar", orvanta::LocalizeHangar::kTexts},
    {"localizeBuyPlane", orvanta::localizeBuyPlane::kTexts},
    {"localizeFlight", orvanta::localizeFlight::kTexts},
    {"localizeLoading", orvanta::localizeLoading::kTexts},
    {"localizeMenu", orvanta::localizeMenu::kTexts},
    {"localizeOffice", orvanta::localizeOffice::kTexts},
    {"localizePreFlight", orvanta::localizePreFlight::kTexts},
    {"localizeSelectPlane", orvanta::localizeSelectPlane::kTexts},
};

// A screen whose layout holds a text element at every path of the table
// (each node a Label, so that any of them can hold children), minus `skip`.
std::unique_ptr<orv::Node> screen_for(const Screen& s, const std::string& skip = "") {
    auto root = std::make_unique<orv::Control>();
    root->set_name("Screen");
    for (const ScreenText& t : s.table) {
        // The comparison is on the whole path, so children of a skipped element still bring it
        // back: skipping a path ending in reset_btn has no effect while the table also lists
        // reset_btn/Label.
        if (skip == t.path) continue;
        orv::Node* at = root.get();
        std::string path = t.path;
        size_t start = 0;
        // Walks the path one name at a time. For flightMode/mapMenu/MapLbl it visits flightMode,
        // mapMenu and MapLbl, and leaves after the last because no slash follows.
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string name =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // Paths share their leading parts, so a node that is already there is reused. Creating
            // it again would leave two flightMode nodes and split the children between them.
            orv::Node* next = at->find_child(name);
            if (!next) next = at->add<orv::Label>(name);
            at = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
    // The root is still outside the tree here, so the localisation node finds the finished layout
    // when change_scene_to_now later sets the screen up.
    root->add_child(orv::ClassDB::get().create(s.localizer));
    return root;
}

std::string text_at(orv::Node* screen, const std::string& path) {
    // An absent node and a node that is not a Label both end as a null pointer here, so both read
    // as "<missing>". Use this only on screens built by screen_for, where the elements are Labels.
    auto* l = dynamic_cast<orv::Label*>(screen->get_node(path));
    return l ? l->text() : "<missing>";
}

// One fixture serves both TEST_P and TEST_F. GetParam() is valid only in the TEST_P body; the
// plain tests have to name their language themselves.
class TextLocalize : public orvtest::TextScene, public ::testing::WithParamInterface<std::string> {};

TEST_P(TextLocalize, EveryScreenWritesItsTextsInTheCurrentLanguage) {
    const std::string lang = GetParam();
    add_game_manager(lang);
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.localizer);
        TranslationServer::get().set_locale(lang);  // as the start screen or main menu leaves it
        // A fresh capture per screen, opened just before the scene change, so a logged line
        // belongs to the screen named in the trace.
        orvtest::LogCapture log;
        tree.change_scene_to_now(screen_for(s));
        orv::Node* screen = tree.current_scene();
        auto* loc = dynamic_cast<orvanta::ScreenLocalizer*>(screen->find_child(s.localizer));
        // A fatal check: when it fails the test returns, and the remaining screens are not
        // examined for this language.
        ASSERT_NE(loc, nullptr);
        EXPECT_EQ(loc->written(), static_cast<int>(s.table.size()));
        // The streamed front() is evaluated only if the check fails, that is, when there is at
        // least one line, so it does not run on an empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        for (const ScreenText& t : s.table) {
            // The expected text takes its framing from the same table the node uses. A wrong
            // before or after in the table would pass here, which is why the flight mode test
            // spells the framing out.
            const std::string want =
                std::string(t.before) + TranslationServer::get().text(t.key, lang) + t.after;
            EXPECT_EQ(text_at(screen, t.path), want) << t.path;
        }
    }
}

// The languages are written out here, while other tests loop over kLanguages, so a new language
// has to be added in both places. The code also becomes the test name, which may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Text, TextLocalize, ::testing::Values("en", "fr", "es", "pt", "de", "zh", "ja"),
                         [](const auto& info) { return info.param; });

TEST_F(TextLocalize, TheHangarAndTheShopMakeTheSavedLanguageCurrentFirst) {
    add_game_manager("ja");
    for (const Screen& s : {kScreens[0], kScreens[1]}) {
        // Reset in each round: the first screen leaves "ja" behind, and without the reset the
        // second would pass even if it never changed the language.
        TranslationServer::get().set_locale("en");
        tree.change_scene_to_now(screen_for(s));
        EXPECT_EQ(TranslationServer::get().locale(), "ja") << s.localizer;
        orv::Node* screen = tree.current_scene();
        // Compared without before and after, so this holds only while these two tables have no
        // framing.
        for (const ScreenText& t : s.table)
            EXPECT_EQ(text_at(screen, t.path), TranslationServer::get().text(t.key, "ja")) << t.path;
    }
    EXPECT_EQ(kScreens[0].table.size(), 10u);  // the hangar's ten texts
    // The other screens rely on the language being current already.
    TranslationServer::get().set_locale("en");
    // The saved language is still "ja", so a menu that switched languages itself would show up as
    // "ja" in the next check.
    tree.change_scene_to_now(screen_for(kScreens[4]));
    EXPECT_EQ(TranslationServer::get().locale(), "en");
}

TEST_F(TextLocalize, TheFlightModeTitleKeepsItsFramingInEveryLanguage) {
    add_game_manager();
    for (const char* lang : orvanta::kLanguages) {
        TranslationServer::get().set_locale(lang);
        tree.change_scene_to_now(screen_for(kScreens[7]));
        const std::string title = text_at(tree.current_scene(), "flightMode/FModeLbl");
        // The framing is literal here, so an edit to the table's before or after fails this test.
        EXPECT_EQ(title, "== " + TranslationServer::get().text("K_SLCTPL_FMODE", lang) + " ==") << lang;
        EXPECT_EQ(text_at(tree.current_scene(), "flightMode/mapMenu/MapLbl"),
                  "== " + TranslationServer::get().text("K_MAP", lang) + " ==")
            << lang;
    }
}

TEST_F(TextLocalize, TheOfficeResetButtonAndItsLabelShowTheSameText) {
    add_game_manager("de");
    TranslationServer::get().set_locale("de");
    tree.change_scene_to_now(screen_for(kScreens[5]));
    orv::Node* screen = tree.current_scene();
    // In this built screen the button is a Label with a child called Label. They are two table
    // entries, and each has to be written on its own.
    const std::string button = text_at(screen, "CenterContainer/Panel_Settings/reset_btn");
    EXPECT_EQ(button, TranslationServer::get().text("K_OFFC_RESET", "de"));
    EXPECT_EQ(text_at(screen, "CenterContainer/Panel_Settings/reset_btn/Label"), button);
}

TEST_F(TextLocalize, AMissingElementIsLoggedAndSkipped) {
    add_game_manager();
    orvtest::LogCapture log;
    const Screen& menu = kScreens[4];
    tree.change_scene_to_now(screen_for(menu, "PanelStats/Monitor/Stats1/btnRank"));
    auto* loc = dynamic_cast<orvanta::ScreenLocalizer*>(tree.current_scene()->find_child("localizeMenu"));
    ASSERT_NE(loc, nullptr);
    // One less than the table: the missing element is not counted, and the others are still
    // written.
    EXPECT_EQ(loc->written(), static_cast<int>(menu.table.size()) - 1);
    EXPECT_TRUE(log.contains("PanelStats/Monitor/Stats1/btnRank"));
    // btnRank2 only begins with the skipped path. It is still created and written, because
    // screen_for compares whole paths.
    EXPECT_EQ(text_at(tree.current_scene(), "PanelStats/Monitor/Stats1/btnRank2"), orv::tr("K_CHAR"));
}

TEST_F(TextLocalize, SceneFilesCanMoveElementsAndGiveTablesOfTheirOwn) {
    add_game_manager();
    orvtest::LogCapture log;
    // The paths property moves only the title entry; mssg keeps the path from the built-in table.
    // Box exists but is a Panel, which sets off the log line checked below. The order of the two
    // localisation nodes decides what Title finally shows.
    load(R"({"name": "Loading", "type": "Control", "children": [
      {"name": "Title", "type": "Label"},
      {"name": "Box", "type": "Panel"},
      {"name": "mssg", "type": "Button"},
      {"name": "localizeLoading", "type": "Node", "script": "localizeLoading", "props": {"paths": {"title": "Title"}}},
      {"name": "Labels", "type": "Node", "script": "LocalizeLabels", "props": {"texts": [
        {"path": "Title", "key": "K_MAP", "before": "[ ", "after": " ]"},
        {"path": "Box", "key": "K_GO"}]}}]})");
    EXPECT_EQ(at<orv::Button>("mssg")->text(), orv::tr("K_PRESSB"));
    // The later localisation node wins, the panel is no text element.
    EXPECT_EQ(at<orv::Label>("Title")->text(), "[ " + orv::tr("K_MAP") + " ]");
    EXPECT_TRUE(log.contains("is not a text element"));
}

TEST_F(TextLocalize, AGivenTableReadsBackInTheFormItWasWritten) {
    orvtest::LogCapture log;
    orvanta::LocalizeLabels labels;
    // The second entry has no key. It is logged and dropped, yet set_property still returns true,
    // because the value as a whole is a list.
    const orv::Value given = orv::Value::parse(R"([
        {"path": "Title", "key": "K_MAP", "before": "[ ", "after": " ]"},
        {"path": "Box"},
        {"path": "Panel/Go", "key": "K_GO"}])");
    ASSERT_TRUE(labels.set_property("texts", given));
    EXPECT_TRUE(log.contains("needs \"path\" and \"key\""));
    const orv::Value kept = orv::Value::parse(R"([
        {"path": "Title", "key": "K_MAP", "before": "[ ", "after": " ]"},
        {"path": "Panel/Go", "key": "K_GO"}])");
    // Reading back leaves out an empty before and after, so the Panel/Go entry returns with just
    // its path and key.
    EXPECT_EQ(labels.get_property("texts"), kept);
    // Fatal, because the next lines index the second entry.
    ASSERT_EQ(labels.texts().size(), 2u);
    EXPECT_STREQ(labels.texts()[1].path, "Panel/Go");
    EXPECT_STREQ(labels.texts()[1].before, "");

    // Not a list: refused, the table stays.
    EXPECT_FALSE(labels.set_property("texts", "K_MAP"));
    EXPECT_EQ(labels.get_property("texts"), kept);
}

TEST_F(TextLocalize, EveryKeyOfTheTablesHasATextInEveryLanguage) {
    std::set<std::string> keys;
    for (const Screen& s : kScreens)
        for (const ScreenText& t : s.table) keys.insert(t.key);
    // Guards against empty tables, with which the loops below would pass without checking
    // anything.
    ASSERT_GT(keys.size(), 60u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(TranslationServer::get().has_key(key)) << key;
        for (const char* lang : orvanta::kLanguages) {
            const std::string text = TranslationServer::get().text(key, lang);
            EXPECT_FALSE(text.empty()) << key << " in " << lang;
            // A text equal to its key counts as untranslated, so has_key and a non-empty text are
            // not enough.
            EXPECT_NE(text, key) << key << " in " << lang;
        }
    }
}

}  // namespace
