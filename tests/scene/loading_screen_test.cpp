// The loading screen with its real scene: the title, the hint by target with
// and without a game pad, and the switch to the target just after 0.2 s.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/screens/loadingScene.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

// Boots the game around the real loading scene and checks what that screen shows and which scene
// it opens next. The fixture lists a temporary directory of stub scenes ahead of the generated and
// source content, loads the English texts and takes GameManager from the tree's globals. Each test
// puts the wanted scene path in goScene, opens the loading scene, and then either reads its labels
// or steps the tree by kDt. The failing targets use stubs of their own, written before the loading
// scene opens.
constexpr double kDt = 1.0 / 64;
constexpr const char* kLoading = "Scenes/GamesScenes/loadingScene";

class LoadingScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // The null driver keeps OpenAL Soft off the sound device; the last argument 0 leaves a
        // value already set in the environment alone.
        setenv("ALSOFT_DRIVERS", "null", 0);
        orv::register_engine_classes();
        stubs.write("Scenes/GamesScenes/Target.scene.json",
                    R"({"name": "Target", "type": "Control", "props": {"full_rect": true}})");
        orv::content().set_roots(
            {stubs.str(), std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
        // The resource store is shared by the whole process, so anything kept from an earlier
        // test's roots has to go.
        orv::resources().clear();
        orv::os().set_user_data_dir(user.str());
        auto csv = orv::content().resolve("Translations/translations.csv");
        ASSERT_TRUE(csv);
        orv::TranslationServer::get().load_csv_file(*csv);
        orv::TranslationServer::get().set_locale("en");
        // Scenes are opened by path from here on, so the loader is set before the game boots.
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        orvanta::boot_game(tree);
        gm = dynamic_cast<orvanta::GameManager*>(tree.global("GameManager"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use gm without a
        // check.
        ASSERT_NE(gm, nullptr);
    }
    // Gives nullptr both for a missing node and for one that is not a Label. A scene must be open.
    orv::Label* label(const char* name) const {
        return dynamic_cast<orv::Label*>(tree.current_scene()->find_child(name));
    }

    // Members are destroyed in reverse order, so the tree goes before the directories its scenes
    // came from.
    orvtest::TempDir stubs, user;
    orv::SceneTree tree;
    orvanta::GameManager* gm = nullptr;
};

struct HintCase {
    const char* target;
    bool pad;
    const char* hint;  // nullptr: hidden
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one from LoadingScreen.
class LoadingScreenHint : public LoadingScreen, public ::testing::WithParamInterface<HintCase> {};

TEST_P(LoadingScreenHint, ThePadHintDependsOnTheTarget) {
    const HintCase c = GetParam();
    gm->goScene = c.target;
    // Without a pad the list stays as the boot left it.
    if (c.pad) gm->controllers = {0};
    ASSERT_TRUE(tree.change_scene_now(kLoading));
    ASSERT_NE(label("title"), nullptr);
    ASSERT_NE(label("mssg"), nullptr);
    EXPECT_EQ(label("title")->text(), orv::tr("K_LOADING"));
    // A tr that hands back an unknown key would let the line above pass with an untranslated
    // title.
    EXPECT_NE(label("title")->text(), "K_LOADING") << "the key has a text";
    if (c.hint) {
        EXPECT_TRUE(label("mssg")->visible());
        EXPECT_EQ(label("mssg")->text(), orv::tr(c.hint));
    } else {
        EXPECT_FALSE(label("mssg")->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, LoadingScreenHint,
                         ::testing::Values(HintCase{"Scenes/GamesScenes/ScenaTraining", true, "K_PRESSB"},
                                           HintCase{"Scenes/GamesScenes/Scena_SEA", true, "K_PRESSB"},
                                           HintCase{"Scenes/GamesScenes/CompS", true, "K_DPAD"},
                                           HintCase{"Scenes/GamesScenes/parisLondon", true, "K_DPAD"},
                                           HintCase{"Scenes/GamesScenes/ScenaTraining", false, nullptr},
                                           HintCase{"Scenes/GamesScenes/CompS", false, nullptr}));

TEST_F(LoadingScreen, SwitchesToTheTargetOnceMoreThanAFifthOfASecondHasPassed) {
    gm->goScene = "Scenes/GamesScenes/Target";
    ASSERT_TRUE(tree.change_scene_now(kLoading));
    // 12 frames of 1/64 s are 0.1875 s; the 13th passes 0.2.
    for (int f = 1; f <= 12; ++f) {
        tree.iteration(kDt);
        ASSERT_EQ(tree.current_scene_path(), kLoading) << "frame " << f;
    }
    // 13/64 is 0.203125 s; 1/64 is exact in binary, so the sum has no rounding error near the
    // limit.
    tree.iteration(kDt);
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Target");
    EXPECT_EQ(tree.current_scene()->name(), "Target");
}

struct MissingCase {
    const char* name;
    const char* goScene;
    // False still writes a file, but one that does not parse; with no stub, a later content root
    // could supply a menu.
    bool menu_exists;
    const char* opened;  // scene path after a second
};

class LoadingScreenMissing : public LoadingScreen, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LoadingScreenMissing, ATargetThatDoesNotOpenLeadsToTheMainMenuWithALogLine) {
    const MissingCase c = GetParam();
    if (c.menu_exists)
        stubs.write("Scenes/GamesScenes/MainMenu.scene.json", R"({"name": "MainMenu", "type": "Control"})");
    else
        stubs.write("Scenes/GamesScenes/MainMenu.scene.json", "{ not a scene");
    stubs.write("Scenes/GamesScenes/Broken.scene.json", R"({"name": )");
    // The stubs above were written after the boot, so what it may have loaded is dropped.
    orv::resources().clear();
    gm->goScene = c.goScene;
    ASSERT_TRUE(tree.change_scene_now(kLoading));
    // Capture starts after the loading scene is open, so only lines logged while the frames run
    // are counted.
    orvtest::LogCapture log;
    for (int f = 0; f < 64; ++f) tree.iteration(kDt);
    EXPECT_EQ(tree.current_scene_path(), c.opened);
    // An empty search text would match any line, so that case looks for the field's name instead.
    const std::string named = *c.goScene ? c.goScene : "goScene";
    const size_t lines = log.count_containing(named);
    EXPECT_GE(lines, 1u) << "the failed target is logged";
    // Nothing is asked again: with no main menu either, the loading screen
    // does not try to open it every frame.
    const size_t menu_lines = log.count_containing("MainMenu");
    // Another second of frames: a retry in each would add up to 64 lines to the counts taken
    // above.
    for (int f = 0; f < 64; ++f) tree.iteration(kDt);
    EXPECT_EQ(log.count_containing(named), lines);
    EXPECT_EQ(log.count_containing("MainMenu"), menu_lines);
    EXPECT_EQ(tree.current_scene_path(), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LoadingScreenMissing,
    ::testing::Values(MissingCase{"Missing", "Scenes/GamesScenes/Nowhere", true,
                                  "Scenes/GamesScenes/MainMenu"},
                      MissingCase{"Broken", "Scenes/GamesScenes/Broken", true, "Scenes/GamesScenes/MainMenu"},
                      MissingCase{"Empty", "", true, "Scenes/GamesScenes/MainMenu"},
                      MissingCase{"NoMenuEither", "Scenes/GamesScenes/Nowhere", false, kLoading}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

}  // namespace
