// The settings panel's rules: which button of each group shows a stored
// option (exact values only), what each button stores, and the game-speed caption.
#include "game/panels/rules/settings_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

#include "game/localize/language.h"

namespace {

using namespace orvanta::settings;

// The result is the button's position in its group, or nothing when no button should look pressed.
// A value between two buttons, such as 0.6, is not moved to the nearest, and the text "0.7" is not
// read as a number.
TEST(SettingsRules, PixelationShowsOnlyItsThreeExactValues) {
    const struct {
        orv::Value stored;
        std::optional<size_t> button;
    } cases[] = {
        {0.85, 0},
        {0.7, 1},
        {0.5, 2},
        {0.6, std::nullopt},
        {0.7000001, std::nullopt},
        {1, std::nullopt},
        {"0.7", std::nullopt},
        {orv::Value(), std::nullopt},
        {orv::Value::array({0.7}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(pixelation_button(c.stored), c.button) << c.stored.dump();
}

// The stored number is itself the button's position. A fraction such as 2.5 is refused, not cut to
// 2.
TEST(SettingsRules, StyleShowsTheWholeNumbersZeroToFour) {
    const struct {
        orv::Value stored;
        std::optional<size_t> button;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 2},
        {3, 3},
        {4, 4},
        {5, std::nullopt},
        {-1, std::nullopt},
        {2.5, std::nullopt},
        {"2", std::nullopt},
        {orv::Value(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(style_button(c.stored), c.button) << c.stored.dump();
}

// Unlike the other two groups, this one has a button for any input: a null, a number or "Rear"
// with a capital all give 1, as only the exact text "rear" gives 0.
TEST(SettingsRules, AnyPanModeButRearShowsOrbit) {
    const struct {
        orv::Value stored;
        size_t button;
    } cases[] = {{"rear", 0}, {"orbit", 1}, {"Rear", 1}, {"", 1}, {0, 1}, {orv::Value(), 1}};
    for (const auto& c : cases) EXPECT_EQ(pan_cam_button(c.stored), c.button) << c.stored.dump();
}

TEST(SettingsRules, EachButtonOfAGroupStoresAValueOfItsOwn) {
    // A button shows again the value it stores, so a stored choice always comes back pressed.
    for (size_t i = 0; i < kPixelation.size(); ++i) EXPECT_EQ(pixelation_button(kPixelation[i].value), i);
    for (size_t i = 0; i < kStyles.size(); ++i) EXPECT_EQ(style_button(kStyles[i].value), i);
    for (size_t i = 0; i < kPanCam.size(); ++i) EXPECT_EQ(pan_cam_button(kPanCam[i].value), i);
    std::set<std::string> names;
    for (const auto& b : kPixelation) names.insert(b.name);
    for (const auto& b : kStyles) names.insert(b.name);
    for (const auto& b : kPanCam) names.insert(b.name);
    // Names must differ across all three groups, not just within one: a name used twice would make
    // the set smaller than the sum of the group sizes.
    EXPECT_EQ(names.size(), kPixelation.size() + kStyles.size() + kPanCam.size());
}

TEST(SettingsRules, TheGameSpeedCaptionKeepsAtMostTwoDecimals) {
    const struct {
        double speed;
        const char* caption;
    } cases[] = {
        {1.5, "Speed 1.5 x"},
        {1.1, "Speed 1.1 x"},
        {1.1000000000000001, "Speed 1.1 x"},
        {2.0, "Speed 2 x"},
        {0.5, "Speed 0.5 x"},
        {1.25, "Speed 1.25 x"},
        {0.999, "Speed 1 x"},
        {10.0, "Speed 10 x"},
        {0.0, "Speed 0 x"},
        {-0.001, "Speed 0 x"},
        {std::numeric_limits<double>::quiet_NaN(), "Speed 0 x"},
    };
    // The speed is rounded to two decimals and then loses its trailing zeros, so 0.999 becomes
    // 1.00 and shows as 1. A small negative must not show as -0, and NaN shows as 0.
    for (const auto& c : cases) EXPECT_EQ(time_scale_caption("Speed ", c.speed), c.caption) << c.speed;
}

TEST(SettingsRules, StoredNumbersFallBackToTheDefault) {
    EXPECT_DOUBLE_EQ(stored_number(-12, 0), -12);
    EXPECT_DOUBLE_EQ(stored_number(1.5, 1.1), 1.5);
    EXPECT_DOUBLE_EQ(stored_number("1.5", 1.1), 1.1);
    EXPECT_DOUBLE_EQ(stored_number(orv::Value(), 0.5), 0.5);
    // A boolean is not taken as a number: true gives the default 0.5, not 1.
    EXPECT_DOUBLE_EQ(stored_number(true, 0.5), 0.5);
}

TEST(SettingsRules, TheLanguageListNamesEachCodeInItsOwnLanguage) {
    // Both lists are read with one index below, so their lengths must match first. A new language
    // also needs an entry in codes and names, or the loop would read past their ends.
    ASSERT_EQ(kLanguageNames.size(), orvanta::kLanguages.size());
    const char* const codes[] = {"en", "fr", "es", "pt", "de", "zh", "ja"};
    const char* const names[] = {"English", "Français", "Español", "Português", "Deutsch", "中文", "日本語"};
    for (size_t i = 0; i < kLanguageNames.size(); ++i) {
        EXPECT_STREQ(orvanta::kLanguages[i], codes[i]);
        EXPECT_STREQ(kLanguageNames[i], names[i]);
    }
}

}  // namespace
