#pragma once
// The settings panel's rules without a tree: which button of each choice group
// shows a stored option, what each button stores, the game-speed caption and
// the languages of the language list.
#include <array>
#include <optional>
#include <string>

#include "orv/value.h"

namespace orvanta::settings {

// A button of a choice-of-one group and the option value it stands for.
struct PixelationButton {
    const char* name;
    double value;
};
struct StyleButton {
    const char* name;
    int value;
};
struct PanCamButton {
    const char* name;
    const char* value;
};

// "pixelation": the fraction of the window the 3D view is drawn at.
inline constexpr std::array<PixelationButton, 3> kPixelation = {
    {{"pix_low", 0.85}, {"pix_mid", 0.7}, {"pix_hi", 0.5}}};
// "graphics_set": the colour filter of the screens.
inline constexpr std::array<StyleButton, 5> kStyles = {
    {{"stl_OFF", 0}, {"stl_AMBAR", 1}, {"stl_GREEN", 2}, {"stl_LATE", 3}, {"stl_ORANGE", 4}}};
// "pan_cam": the camera pan mode.
inline constexpr std::array<PanCamButton, 2> kPanCam = {{{"panCam_rear", "rear"}, {"panCam_orbit", "orbit"}}};

// The button of the group that shows the stored value; none for a value the
// group has no button for (the buttons then stay as the scene sets them).
// Pixelation matches one of the three values exactly; the style is a whole
// number 0 to 4; any pan mode other than "rear" shows the orbit button.
std::optional<size_t> pixelation_button(const orv::Value& stored);
std::optional<size_t> style_button(const orv::Value& stored);
size_t pan_cam_button(const orv::Value& stored);

// The game-speed caption: the translated prefix, the speed with at most two
// decimals and no trailing zeros ("1.5", "1.1", "2"), then " x".
std::string time_scale_caption(const std::string& prefix, double speed);

// The language list's entries, each language by its own name, in the order of
// the language codes (en fr es pt de zh ja).
inline constexpr std::array<const char*, 7> kLanguageNames = {"English", "Français", "Español", "Português",
                                                              "Deutsch", "中文",     "日本語"};

// A stored slider value as the slider takes it; the fallback (the option's
// default) when the save holds no number there.
double stored_number(const orv::Value& stored, double fallback);

}  // namespace orvanta::settings
