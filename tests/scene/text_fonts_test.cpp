// Font choice and scaling: the shared font resources, their typeface by
// language, their sizes by device and window (the size tables as cases), and
// the phones' scroll check that shrinks boxes whose text does not fit.
#include <gtest/gtest.h>

#include <string>

#include "game/text/ScalePanels.h"
#include "game/text/adjustFonts.h"
#include "game/text/rules/font_choice.h"
#include "orv/render/font_paths.h"
#include "orv/ui/controls.h"
#include "text_fixture.h"

namespace {

namespace fonts = orvanta::fonts;
using fonts::Sizes;

class TextFonts : public orvtest::TextScene {
protected:
    void SetUp() override {
        TextScene::SetUp();
        // Start every case from the resources' own sizes and the pixel face.
        for (int i = 0; i < fonts::kSlotCount; ++i) {
            // i is both the slot and the index into nominal, so the two must keep the same order.
            // These fonts are shared, and sizes or faces set by an earlier case would otherwise
            // remain.
            auto f = fonts::shared(static_cast<fonts::Slot>(i));
            ASSERT_NE(f, nullptr) << fonts::kNames[i];
            f->set_size(nominal[i]);
            f->set_faces(orv::font_paths::pixel_faces());
        }
    }
    // A screen with the font adjuster.
    void load_adjuster(const std::string& boxes = "") {
        load(R"({"name": "Screen", "type": "Control", "props": {"full_rect": true}, "children": [
               {"name": "adjustFonts", "type": "Node", "script": "adjustFonts"})" +
             boxes + "]}");
    }
    // One size per slot in slot order, the same numbers as in the Pix names: index 4 is Pix22.
    static constexpr Sizes nominal = {15, 16, 18, 20, 22, 28, 40};
};

struct DesktopCase {
    std::string language;
    Sizes sizes;
    fonts::Typeface face;
};

class TextFontsDesktop : public TextFonts, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(TextFontsDesktop, TheAdjusterSetsTheLanguagesFaceAndFixedSizes) {
    const DesktopCase& c = GetParam();
    // Comes before the screen, so the language is already set when the adjuster starts.
    add_game_manager(c.language);
    load_adjuster();
    EXPECT_EQ(fonts::current_sizes(), c.sizes);
    const auto want = fonts::faces_of(c.face);
    for (int i = 0; i < fonts::kSlotCount; ++i)
        EXPECT_EQ(fonts::shared(static_cast<fonts::Slot>(i))->faces(), want) << fonts::kNames[i];
    // The adjuster does nothing more on a desktop.
    frames(400);
    EXPECT_NE(at<orv::Node>("adjustFonts"), nullptr);
}

// Both tables differ from nominal, so a case cannot pass on sizes the adjuster left untouched.
constexpr Sizes kLatin = {15, 15, 17, 18, 20, 24, 36};
constexpr Sizes kCjk = {16, 18, 20, 22, 24, 30, 40};
INSTANTIATE_TEST_SUITE_P(Text, TextFontsDesktop,
                         ::testing::Values(DesktopCase{"en", kLatin, fonts::Typeface::Pixel},
                                           DesktopCase{"fr", kLatin, fonts::Typeface::Pixel},
                                           DesktopCase{"es", kLatin, fonts::Typeface::Pixel},
                                           DesktopCase{"pt", kLatin, fonts::Typeface::Pixel},
                                           DesktopCase{"de", kLatin, fonts::Typeface::Pixel},
                                           DesktopCase{"zh", kCjk, fonts::Typeface::Chinese},
                                           DesktopCase{"ja", kCjk, fonts::Typeface::Japanese}),
                         [](const auto& info) { return info.param.language; });

struct PhoneCase {
    std::string name;
    int w, h;
    double factor;
    Sizes sizes;
};

class TextFontsPhone : public TextFonts, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(TextFontsPhone, SizesFollowTheScreenFactorWhateverTheLanguage) {
    const PhoneCase& c = GetParam();
    EXPECT_NEAR(fonts::screen_factor(c.w, c.h), c.factor, 1e-3);
    EXPECT_EQ(fonts::phone_sizes(fonts::screen_factor(c.w, c.h)), c.sizes);
    // On a desktop these two languages get different sizes; here both must give the same ones.
    for (const char* lang : {"de", "ja"}) {
        // The platform profile makes GameManager take the device for a phone.
        set_platform(orv::Platform::Android);
        set_window(c.w, c.h);
        auto* gm = add_game_manager(lang);
        ASSERT_TRUE(gm->mobile);
        load_adjuster();
        EXPECT_EQ(fonts::current_sizes(), c.sizes) << lang;
        // Takes this round's manager out of the tree, so the next language starts with its own.
        tree.root()->remove_child(gm);
    }
}

// The factor is the mean of width/1920 and height/1080, kept between 0.85 and 2. For 2400x1080 it
// is (1.25 + 1) / 2 = 1.125, and the first row's sizes are multiplied by it and rounded: 22 gives
// 24.75, so 25. 5000x3000 would come to about 2.69 and is held at 2.
INSTANTIATE_TEST_SUITE_P(
    Text, TextFontsPhone,
    ::testing::Values(PhoneCase{"layout_size", 1920, 1080, 1.0, {18, 22, 23, 24, 26, 32, 44}},
                      PhoneCase{"wide_2400x1080", 2400, 1080, 1.125, {20, 25, 26, 27, 29, 36, 50}},
                      // Two thirds each way: the mean 0.667 is raised to 0.85.
                      PhoneCase{"two_thirds", 1280, 720, 0.85, {15, 19, 20, 20, 22, 27, 37}},
                      PhoneCase{"twice", 3840, 2160, 2.0, {36, 44, 46, 48, 52, 64, 88}},
                      PhoneCase{"beyond_twice", 5000, 3000, 2.0, {36, 44, 46, 48, 52, 64, 88}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TextFonts, SharedResourcesReachEveryLabelThatNamesThem) {
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "A", "type": "Label", "props": {"font": "Assets/Fonts/Pix22"}},
      {"name": "B", "type": "RichTextLabel", "props": {"font": "Assets/Fonts/Pix22"}}]})");
    auto* a = at<orv::Label>("A");
    auto* b = at<orv::RichTextLabel>("B");
    EXPECT_EQ(a->font().get(), fonts::shared(fonts::Pix22).get());
    EXPECT_EQ(b->font().get(), fonts::shared(fonts::Pix22).get());
    // The fifth entry belongs to Pix22. Both labels hold the same font object, so 31 reaches them
    // without either being touched.
    fonts::apply_sizes({1, 2, 3, 4, 31, 6, 7});
    EXPECT_EQ(a->font()->size(), 31);
    EXPECT_EQ(b->font()->size(), 31);
    EXPECT_EQ(fonts::slot_of(a->font().get()), fonts::Pix22);
    EXPECT_EQ(fonts::slot_of(nullptr), std::nullopt);
}

TEST_F(TextFonts, TheShrinkStepsAreFixed) {
    using fonts::smaller;
    EXPECT_EQ(smaller(fonts::Pix28), fonts::Pix22);
    EXPECT_EQ(smaller(fonts::Pix22), fonts::Pix20);
    EXPECT_EQ(smaller(fonts::Pix20), fonts::Pix18);
    EXPECT_EQ(smaller(fonts::Pix18), fonts::Pix16);
    // Pix16 is the bottom step, and Pix40 and Pix15 are outside the chain, so a box using one of
    // them keeps its font even if its text overflows.
    for (auto s : {fonts::Pix40, fonts::Pix16, fonts::Pix15}) EXPECT_EQ(smaller(s), std::nullopt);
}

class TextFontsScroll : public TextFonts {
protected:
    void SetUp() override {
        TextFonts::SetUp();
        // Platform and window are set before the manager is added, since it decides on mobile from
        // the profile. 1920x1080 gives a factor of 1.
        set_platform(orv::Platform::IOS);
        set_window(1920, 1080);
        ASSERT_TRUE(add_game_manager("en")->mobile);
    }
    // A coloured text box far too small for its text.
    static std::string box(const std::string& name, const std::string& font) {
        return R"(, {"name": ")" + name +
               R"(", "type": "RichTextLabel", "props": {"size": [300, 40], "font": ")" + font +
               R"(", "text": ")" + std::string(300, 'w') + R"( end"}})";
    }
    fonts::Slot slot(const std::string& path) {
        // A font that belongs to no slot, or no font at all, gives kSlotCount, which equals none
        // of the real slots and so fails a comparison with one.
        return fonts::slot_of(at<orv::RichTextLabel>(path)->font_override().get())
            .value_or(fonts::kSlotCount);
    }
};

TEST_F(TextFontsScroll, AnOverflowingBoxStepsDownOneSizePerFrameToPix16) {
    load_adjuster(box("Big", "Assets/Fonts/Pix28") + box("Huge", "Assets/Fonts/Pix40") +
                  box("Small", "Assets/Fonts/Pix16") +
                  R"(, {"name": "Own", "type": "RichTextLabel", "props": {"size": [300, 40], "text": ")" +
                  std::string(300, 'w') + R"("}})");
    // Checked before any frame runs: without an overflow at the start, the steps below would prove
    // nothing.
    ASSERT_TRUE(at<orv::RichTextLabel>("Big")->is_scroll_bar_visible());
    std::vector<fonts::Slot> seen;
    for (int f = 0; f < 6; ++f) {
        frames(1);
        seen.push_back(slot("Big"));
    }
    // Four frames take the box from Pix28 to Pix16; the last two show that it stops there,
    // although the check is still running.
    EXPECT_EQ(seen, (std::vector<fonts::Slot>{fonts::Pix22, fonts::Pix20, fonts::Pix18, fonts::Pix16,
                                              fonts::Pix16, fonts::Pix16}));
    EXPECT_EQ(slot("Huge"), fonts::Pix40);
    EXPECT_EQ(slot("Small"), fonts::Pix16);
    // A box without a font of its own has no slot to step down from, so it is given no override
    // either.
    EXPECT_EQ(at<orv::RichTextLabel>("Own")->font_override(), nullptr);
}

TEST_F(TextFontsScroll, ABoxThatFitsKeepsItsFont) {
    load_adjuster(R"(, {"name": "Fits", "type": "RichTextLabel", "props": {"size": [900, 200],
                  "font": "Assets/Fonts/Pix28", "text": "Cash: $ 418,000"}})");
    // Ten frames are more than the four it takes to go from Pix28 to Pix16, so a wrong shrink
    // would show.
    frames(10);
    EXPECT_FALSE(at<orv::RichTextLabel>("Fits")->is_scroll_bar_visible());
    EXPECT_EQ(slot("Fits"), fonts::Pix28);
}

TEST_F(TextFontsScroll, AfterFiveSecondsTheAdjusterIsGoneAndNothingChanges) {
    load_adjuster();
    // 320 / 64 is exactly 5 s, and the node goes only once that time is exceeded, in frame 321.
    frames(320);  // exactly 5 s: still there
    ASSERT_NE(at<orv::Node>("adjustFonts"), nullptr);
    frames(1);
    EXPECT_EQ(at<orv::Node>("adjustFonts"), nullptr);
    // A box added later overflows and keeps its font.
    auto* late = tree.current_scene()->add<orv::RichTextLabel>("Late");
    late->set_size({300, 40});
    late->set_font(fonts::shared(fonts::Pix28));
    late->add_text(std::string(300, 'w') + " end");
    // Makes sure the late box does overflow, so its unchanged font is not simply due to the text
    // fitting.
    ASSERT_TRUE(late->is_scroll_bar_visible());
    frames(10);
    EXPECT_EQ(slot("Late"), fonts::Pix28);
}

TEST_F(TextFontsScroll, AWindowChangeSetsTheSetUpSizesAgainWithoutCompounding) {
    set_window(2400, 1080);
    load_adjuster();
    const Sizes setup = {20, 25, 26, 27, 29, 36, 50};
    EXPECT_EQ(fonts::current_sizes(), setup);
    // Marker sizes that no set-up produces: if they are still there after a frame, nothing was
    // applied again.
    fonts::apply_sizes({9, 9, 9, 9, 9, 9, 9});
    frames(1);  // same window: nothing to redo
    EXPECT_EQ(fonts::current_sizes(), (Sizes{9, 9, 9, 9, 9, 9, 9}));
    set_window(1280, 720);
    frames(1);
    // The new window's own factor would be 0.85 and give 15, 19, 20 and so on. The sizes from
    // set-up come back instead, not scaled a second time.
    EXPECT_EQ(fonts::current_sizes(), setup);
}

TEST_F(TextFontsScroll, TheScrollCheckAloneSetsNoSizeAndRunsOnlyOnPhones) {
    const std::string screen = R"({"name": "Screen", "type": "Control", "children": [
        {"name": "adjustScroll", "type": "Node", "script": "adjustScroll"})" +
                               box("Big", "Assets/Fonts/Pix28") + "]}";
    load(screen);
    frames(1);
    EXPECT_EQ(slot("Big"), fonts::Pix22);
    // With adjustFonts, this window would have brought 18, 22, 23 and so on; the shared sizes stay
    // nominal because the box changes to another font and no font is resized.
    EXPECT_EQ(fonts::current_sizes(), nominal);
    // With the frame above that makes 331, about 5.17 s, so this node too is past its 5 s.
    frames(330);
    EXPECT_EQ(at<orv::Node>("adjustScroll"), nullptr);

    // On a desktop it does nothing.
    static_cast<orvanta::GameManager*>(tree.global("GameManager"))->mobile = false;
    load(screen, "Scenes/TextTest2");
    frames(5);
    EXPECT_EQ(slot("Big"), fonts::Pix28);
}

TEST_F(TextFonts, ScalePanelsFollowsTheWindowAtTheFirstFixedRateUpdateAfterEachChange) {
    set_window(3840, 2160);
    load(R"({"name": "S", "type": "Control", "children": [
      {"name": "P", "type": "Control", "script": "ScalePanels", "props": {"position": [100, 50], "size": [600, 300]}}]})");
    auto* p = at<orvanta::ScalePanels>("P");
    EXPECT_EQ(p->updates(), 0);
    // Two frames are 1/32 s, time for a fixed-rate update to run. The count rises by one per
    // window change, not per frame.
    frames(2);
    EXPECT_EQ(p->scale(), glm::vec2(2.0f, 2.0f));
    EXPECT_EQ(p->updates(), 1);
    set_window(1280, 1080);
    frames(2);
    // Each axis has its own factor: 1280 / 1920 is about 0.667 across and 1080 / 1080 is 1 down.
    EXPECT_EQ(p->scale(), glm::vec2(1280.0f / 1920.0f, 1.0f));
    EXPECT_EQ(p->updates(), 2);
    // In design units the panel keeps its rectangle: the window shows the
    // design space stretched by the same factors.
    EXPECT_EQ(p->rect(), orv::Rect(100, 50, 600, 300));
}

}  // namespace
