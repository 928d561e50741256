/*
 * Scales the fonts that the current screen draws with, and remembers what it did to each one
 * across screens. scale_pass computes the factor, gathers the distinct fonts through fonts_in_use
 * and hands each to scale, which consults the shared book of remembered sizes. _ready must store
 * the window size before the first pass, because the pass reads the stored size and not the
 * window.
 */
#include "game/text/adjustFontsBKP.h"

#include <algorithm>
#include <map>

#include "game/text/rules/font_choice.h"
#include "game/text/rules/older_font_rules.h"
#include "game/text/scroll_fit.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/theme.h"

namespace orvanta {

namespace {

// Holds the font weakly, so the book does not keep an unloaded font alive.
struct Remembered {
    std::weak_ptr<orv::Font> font;
    fonts::ScaledFont sizes;
};

// The fonts the older scalers have scaled, for the whole run (the fonts
// outlive the screens that scaled them).
std::map<const orv::Font*, Remembered>& remembered() {
    static std::map<const orv::Font*, Remembered> fonts;
    return fonts;
}

// Example: a font at 24 with factor 2/3 is set to 16 and remembered as base 24, given 16. A second
// pass finds it at 16, starts from 24 again and gives 16, not 11.
void scale(const orv::FontPtr& f, double factor) {
    auto& book = remembered();
    // The keys are bare addresses, which a new font may reuse after an old one is gone. Dropping
    // expired entries first keeps the new font from inheriting the old one's base.
    for (auto it = book.begin(); it != book.end();) it = it->second.font.expired() ? book.erase(it) : ++it;
    auto it = book.find(f.get());
    const bool known = it != book.end() && it->second.font.lock() == f;
    const int base = fonts::older_base(known, known ? it->second.sizes : fonts::ScaledFont{}, f->size());
    const int size = fonts::older_size(base, factor);
    f->set_size(size);
    book[f.get()] = Remembered{f, {base, size}};
}

void collect(orv::Node* n, std::vector<orv::FontPtr>& out) {
    orv::FontPtr f;
    if (auto* l = dynamic_cast<orv::Label*>(n))
        f = l->font();
    else if (auto* r = dynamic_cast<orv::RichTextLabel*>(n))
        f = r->font();
    // Many labels share one font, so each font is listed once, compared by pointer.
    if (f && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    for (const auto& c : n->children()) collect(c.get(), out);
}

}  // namespace

std::vector<orv::FontPtr> adjustFontsBKP::fonts_in_use(orv::Node* root) {
    std::vector<orv::FontPtr> out;
    if (root) collect(root, out);
    return out;
}

void adjustFontsBKP::_ready() {
    mobile_ = is_mobile(this);
    if (!mobile_) return;
    orv::os().window_resized.connect(this, [this](int, int) { scale_pass(); });
    window_size(width_, height_);
    scale_pass();
}

void adjustFontsBKP::scale_pass() {
    factor_ = fonts::older_factor(width_, height_);
    if (orv::FontPtr pix20 = fonts::shared(fonts::Pix20)) orv::Theme::get().set_default_font(pix20);
    // Without a tree or a current scene the list is empty: no font is scaled, yet the pass still
    // counts.
    orv::Node* screen = tree() ? tree()->current_scene() : nullptr;
    for (const orv::FontPtr& f : fonts_in_use(screen)) scale(f, factor_);
    ++passes_;
}

void adjustFontsBKP::_process(double delta) {
    if (!mobile_) return;
    timer_ += delta;
    if (timer_ > kLifetime) {
        queue_free();
        return;
    }
    if (scroll_check) shrink_overflowing_boxes(tree() ? tree()->current_scene() : nullptr);
}

const orv::PropertyTable<orv::Node>& adjustFontsBKP::properties() const {
    using P = orv::Props<adjustFontsBKP>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("scroll_check", &adjustFontsBKP::scroll_check),
                             });
    return table;
}

}  // namespace orvanta
