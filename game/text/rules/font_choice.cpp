/*
 * Picks typefaces and sizes and writes them into the seven shared fonts. The choosing functions
 * only compute values; apply_typeface and apply_sizes push them through shared(), which fetches
 * each font from the theme and refreshes the held table. Slot numbers index the names, the size
 * arrays and that table alike, so all of them must keep the same order.
 */
#include "game/text/rules/font_choice.h"

#include <algorithm>
#include <cmath>

#include "orv/render/font_paths.h"
#include "orv/ui/theme.h"

namespace orvanta::fonts {

namespace {
std::array<orv::FontPtr, kSlotCount>& held() {
    static std::array<orv::FontPtr, kSlotCount> fonts;
    return fonts;
}
}  // namespace

std::string path_of(Slot slot) { return std::string(kFolder) + kNames[slot]; }

Typeface typeface_for(const std::string& language) {
    if (language == "zh") return Typeface::Chinese;
    if (language == "ja") return Typeface::Japanese;
    return Typeface::Pixel;
}

std::vector<orv::FontFace> faces_of(Typeface face) {
    switch (face) {
        case Typeface::Chinese:
            return orv::font_paths::chinese_faces();
        case Typeface::Japanese:
            return orv::font_paths::japanese_faces();
        case Typeface::Pixel:
            break;
    }
    return orv::font_paths::pixel_faces();
}

Sizes desktop_sizes(const std::string& language) {
    return typeface_for(language) == Typeface::Pixel ? kDesktopLatin : kDesktopCjk;
}

// Example: 2400 x 1080 gives (1.25 + 1) / 2 = 1.125. A 1280 x 720 screen gives about 0.667, which
// is raised to 0.85.
double screen_factor(int width, int height) {
    const double f = (width / 1920.0 + height / 1080.0) / 2.0;
    return std::clamp(f, kMinFactor, kMaxFactor);
}

// At factor 1.125 Pix15 becomes 20 (from 20.25), Pix16 becomes 25 (from 24.75) and Pix20 becomes
// 27.
Sizes phone_sizes(double factor) {
    Sizes s{};
    // std::round takes halves away from zero.
    for (int i = 0; i < kSlotCount; ++i) s[i] = static_cast<int>(std::round(kPhoneBase[i] * factor));
    return s;
}

orv::FontPtr shared(Slot slot) {
    // Always ask the cache: it gives the instance every label loaded, also
    // after the cache was cleared (the old one is then let go).
    orv::FontPtr f = orv::Theme::get().font_resource(path_of(slot));
    // A failed load returns null but leaves the earlier held instance in place.
    if (f) held()[slot] = f;
    return f;
}

// Compares by address, so a separate font with the same face and size is no match.
std::optional<Slot> slot_of(const orv::Font* font) {
    if (!font) return std::nullopt;
    // The held fonts first: the scroll check asks for every box of a screen.
    for (int i = 0; i < kSlotCount; ++i)
        if (held()[i].get() == font) return static_cast<Slot>(i);
    // The second pass asks the theme for each slot, which finds fonts not held yet or loaded anew
    // since; it also updates the held table.
    for (int i = 0; i < kSlotCount; ++i) {
        orv::FontPtr f = shared(static_cast<Slot>(i));
        if (f && f.get() == font) return static_cast<Slot>(i);
    }
    return std::nullopt;
}

std::optional<Slot> smaller(Slot slot) {
    switch (slot) {
        case Pix28:
            return Pix22;
        case Pix22:
            return Pix20;
        case Pix20:
            return Pix18;
        case Pix18:
            return Pix16;
        // Pix16 ends the chain, so repeated shrinking stops there; Pix15 and Pix40 are not part of
        // it.
        default:
            return std::nullopt;
    }
}

void apply_typeface(Typeface face) {
    const auto faces = faces_of(face);
    // A slot whose font is missing is skipped, and the others still get the change.
    for (int i = 0; i < kSlotCount; ++i)
        if (orv::FontPtr f = shared(static_cast<Slot>(i))) f->set_faces(faces);
}

void apply_sizes(const Sizes& sizes) {
    for (int i = 0; i < kSlotCount; ++i)
        if (orv::FontPtr f = shared(static_cast<Slot>(i))) f->set_size(sizes[i]);
}

Sizes current_sizes() {
    Sizes s{};
    for (int i = 0; i < kSlotCount; ++i) {
        orv::FontPtr f = shared(static_cast<Slot>(i));
        s[i] = f ? f->size() : 0;
    }
    return s;
}

}  // namespace orvanta::fonts
