// One screen drawn offscreen in English, Chinese and Japanese: every
// character comes from a face that has it (no missing-glyph boxes), and the
// texts really show. The pictures are written to the build folder
// (text-screens/TextSample_<language>.png) for a look. Also: a screen style
// filters the real picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/text/RichStandAlone.h"
#include "game/text/RichTextSTD.h"
#include "game/text/SimpleMssg.h"
#include "game/text/rules/font_choice.h"
#include "game/text/rules/palette.h"
#include "image_checks.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/theme.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A headless engine drawing offscreen, with the game's globals and a career in `language`.
class Screen {
public:
    // Brings the game up in a fixed order: content and an emptied resource cache, the user data
    // folder, then the engine, then the game's globals. If init fails the constructor returns
    // early with ok false and gm null, so a test must check ok before it uses anything else.
    explicit Screen(const std::string& language, int graphics_set = 0) {
        orvtest::use_real_content();
        orv::resources().clear();
        orv::os().set_user_data_dir(dir.str());
        orv::EngineConfig cfg;
        cfg.backend = orv::EngineConfig::Backend::Headless;
        cfg.width = 960;
        cfg.height = 540;
        engine = std::make_unique<orv::Engine>(cfg);
        ok = engine->init(orv::executable_path());
        if (!ok) return;
        orvanta::boot_game(engine->tree());
        gm = static_cast<orvanta::GameManager*>(engine->tree().global("GameManager"));
        gm->reset_data();
        // Set after reset_data, so the reset cannot overwrite them, and before any scene loads,
        // because the style overlay takes graphics_set at its set-up.
        gm->data["options"]["language"] = language;
        gm->data["options"]["graphics_set"] = graphics_set;
        orv::TranslationServer::get().set_locale(language);
    }
    // The locale belongs to a process-wide server, not to this engine, so it is put back to
    // English for whichever test runs next.
    ~Screen() { orv::TranslationServer::get().set_locale("en"); }

    // Declared before engine and therefore destroyed after it, so the folder object outlives the
    // engine that was given its path.
    orvtest::TempDir dir;
    std::unique_ptr<orv::Engine> engine;
    orvanta::GameManager* gm = nullptr;
    bool ok = false;
};

// The parameter is a locale code. It serves as the career's language option, the translation
// locale, the picture's file name and the test's name suffix.
class TextScreenshot : public ::testing::TestWithParam<std::string> {};

TEST_P(TextScreenshot, EveryGlyphOfTheScreenHasAFace) {
    const std::string lang = GetParam();
    Screen s(lang);
    ASSERT_TRUE(s.ok);
    if (!s.engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = s.engine->tree();
    ASSERT_TRUE(tree.change_scene_now("Scenes/Dev/TextSample"));
    orv::Node* screen = tree.current_scene();
    // The counters restart once the scene is loaded, so the totals read at the end belong to the
    // texts filled in and drawn below, not to an earlier language.
    for (int i = 0; i < orvanta::fonts::kSlotCount; ++i)
        orvanta::fonts::shared(static_cast<orvanta::fonts::Slot>(i))->reset_missing_glyph_count();
    orv::Theme::get().default_font()->reset_missing_glyph_count();

    // The screen's panels get their texts as the screens give them.
    const orvanta::Palette pal = orvanta::Palette::from_game_manager();
    auto* lines = dynamic_cast<orvanta::RichStandAlone*>(screen->get_node("UI/Terminal/Lines"));
    ASSERT_NE(lines, nullptr);
    lines->begin_fill();
    // For i = 1 this adds "1 : " in the item colour, then the translation of K_MNU_OP1 and a blank
    // line in the info colour. The fifth entry gets no trailing break.
    for (int i = 1; i <= 5; ++i) {
        lines->add(pal.textItem, std::to_string(i) + " : ");
        lines->add(pal.textInfo, orv::tr("K_MNU_OP" + std::to_string(i)) + (i < 5 ? "\n\n" : ""));
    }
    auto* explain = dynamic_cast<orvanta::RichTextSTD*>(screen->get_node("UI/Explain"));
    ASSERT_NE(explain, nullptr);
    explain->_call_text(orv::tr("K_SLCTPL_ROUTES_D"));
    auto* mssg = dynamic_cast<orvanta::SimpleMssg*>(screen->get_node("UI/MSSGPanel/Panel"));
    ASSERT_NE(mssg, nullptr);
    mssg->mssg = orv::tr("K_MNU_BUYFIRST");
    mssg->_call_menu();
    // A text still equal to its key means no translation was found, and the glyph checks would
    // then only be testing Latin letters.
    ASSERT_NE(mssg->mssg, "K_MNU_BUYFIRST");

    s.engine->step(480);  // 8 s: every text typed out, pauses included
    EXPECT_EQ(lines->visible_characters(), lines->total_character_count());
    EXPECT_EQ(mssg->text_box()->visible_characters(), mssg->text_box()->total_character_count());

    const orv::Image img = s.engine->capture();
    ASSERT_FALSE(img.empty());
    // The picture is saved before the glyph and colour checks, so it is there to look at when one
    // of them fails.
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "text-screens";
    fs::create_directories(out);
    EXPECT_TRUE(img.save_png((out / ("TextSample_" + lang + ".png")).string()));

    for (int i = 0; i < orvanta::fonts::kSlotCount; ++i) {
        auto f = orvanta::fonts::shared(static_cast<orvanta::fonts::Slot>(i));
        EXPECT_EQ(f->missing_glyph_count(), 0u) << orvanta::fonts::kNames[i] << " in " << lang;
    }
    EXPECT_EQ(orv::Theme::get().default_font()->missing_glyph_count(), 0u) << lang;
    // The typed texts show: item-colour numbers and the title colour.
    EXPECT_GT(orvtest::pixels_near(img, pal.textItem), 200u);
    EXPECT_GT(orvtest::pixels_near(img, pal.textVibe), 200u);
}

// The lambda's result becomes part of the test name, where gtest accepts only letters, digits and
// underscores, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Text, TextScreenshot, ::testing::Values("en", "zh", "ja"),
                         [](const auto& info) { return info.param; });

// Each style gets a fresh Screen, since the overlay reads the option at set-up. Style 0 is the
// control: it shows that the scene itself yields pure red and white.
TEST(TextScreenshotStyle, TheAmberStyleTurnsThePictureIntoAmberShades) {
    for (int style : {0, 1}) {
        Screen s("en", style);
        ASSERT_TRUE(s.ok);
        if (!s.engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
        s.dir.write("Scenes/Red.scene.json",
                    R"({"name": "Red", "type": "Control", "props": {"full_rect": true}, "children": [
          {"name": "Back", "type": "ColorRect", "props": {"full_rect": true, "color": "#ff0000"}},
          {"name": "White", "type": "ColorRect", "props": {"position": [0, 0], "size": [960, 1080], "color": "#ffffff"}},
          {"name": "ScreenMode", "instance": "Scenes/UI/ScreenMode"}]})");
        auto roots = orv::content().roots();
        // The temporary folder goes in front and the other roots stay, because the Red scene
        // written there still instances Scenes/UI/ScreenMode from the real content.
        roots.insert(roots.begin(), s.dir.str());
        orv::content().set_roots(roots);
        ASSERT_TRUE(s.engine->tree().change_scene_now("Scenes/Red"));
        s.engine->step(2);
        const orv::Image img = s.engine->capture();
        ASSERT_FALSE(img.empty());
        // The white panel is 960 layout units wide and fills the left half of the picture, as the
        // layout is twice as wide as the 960-pixel image. Red is sampled at (720, 270) and white
        // at (240, 270).
        const orv::Rgba8 red = img.pixel(img.width() * 3 / 4, img.height() / 2);
        const orv::Rgba8 white = img.pixel(img.width() / 4, img.height() / 2);
        if (style == 0) {
            EXPECT_EQ(red, orv::Rgba8(255, 0, 0, 255));
            EXPECT_EQ(white, orv::Rgba8(255, 255, 255, 255));
        } else {
            // Brightness lights the amber phosphor: both amber, white brighter than red.
            for (const orv::Rgba8& p : {red, white}) {
                // Unfiltered colours cannot pass: white has r equal to g, and pure red has g equal
                // to b, both 0. Green above 20 in the red sample therefore has to come from the
                // filter.
                EXPECT_GT(p.r, p.g);
                EXPECT_GT(p.g, p.b);
                EXPECT_GT(p.g, 20);
            }
            EXPECT_GT(white.g, red.g);
        }
    }
}

}  // namespace
