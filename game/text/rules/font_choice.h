#pragma once
// The seven shared font resources of the interface ("Assets/Fonts/Pix15" to
// "Pix40"), their typeface by language and their pixel sizes by kind of
// device and screen size. Every text element that names one of them shares
// it, so a change here shows on every such element of every screen.
//
// The resources are held here for the whole run: sizes and faces set by the
// last font adjuster stay in force on the following screens until another
// one runs.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "orv/render/font.h"

namespace orvanta::fonts {

enum Slot { Pix15, Pix16, Pix18, Pix20, Pix22, Pix28, Pix40, kSlotCount };
inline constexpr std::array<const char*, kSlotCount> kNames = {"Pix15", "Pix16", "Pix18", "Pix20",
                                                               "Pix22", "Pix28", "Pix40"};
inline constexpr const char* kFolder = "Assets/Fonts/";
std::string path_of(Slot slot);

using Sizes = std::array<int, kSlotCount>;

// Desktop sizes: the larger set for Chinese and Japanese.
inline constexpr Sizes kDesktopCjk = {16, 18, 20, 22, 24, 30, 40};
inline constexpr Sizes kDesktopLatin = {15, 15, 17, 18, 20, 24, 36};
// Phone base sizes, whatever the language, scaled by the screen factor.
inline constexpr Sizes kPhoneBase = {18, 22, 23, 24, 26, 32, 44};
inline constexpr double kMinFactor = 0.85;
inline constexpr double kMaxFactor = 2.0;

enum class Typeface { Pixel, Chinese, Japanese };
// "zh" the Chinese face, "ja" the Japanese one, every other language the pixel face.
Typeface typeface_for(const std::string& language);
// The face chain of a typeface (GNU Unifont, with Japanese forms for "ja").
std::vector<orv::FontFace> faces_of(Typeface face);

Sizes desktop_sizes(const std::string& language);
// The mean of W / 1920 and H / 1080, limited to 0.85..2.
double screen_factor(int width, int height);
// Base sizes times the factor, rounded to the nearest whole number (halves up).
Sizes phone_sizes(double factor);

// The shared resource of a slot, loaded once and held for the run; null (and
// one log line) when the resource file is missing.
orv::FontPtr shared(Slot slot);
// Which shared resource a font is, if any.
std::optional<Slot> slot_of(const orv::Font* font);
// The shrink step for boxes whose text does not fit: Pix28 to Pix22, Pix22 to
// Pix20, Pix20 to Pix18, Pix18 to Pix16; nothing for the other sizes.
std::optional<Slot> smaller(Slot slot);

// Gives all seven resources the typeface, or their sizes.
void apply_typeface(Typeface face);
void apply_sizes(const Sizes& sizes);
// The sizes the resources have now (0 for a missing one).
Sizes current_sizes();

}  // namespace orvanta::fonts
