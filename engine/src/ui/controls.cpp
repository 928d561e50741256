/*
 * Draws the basic controls (text, buttons, a line editor, panels, pictures) and turns input into
 * their signals. A draw method takes its box from global_rect() and its tint from
 * global_modulate(), lays out its text again on each call and appends to the DrawList, so no
 * layout is kept between frames. Input arrives through gui_input, which changes the state that the
 * next draw reads and emits signals; a handler may free the control, so Button checks a handle
 * between signals. Fonts follow one scheme: a null font pointer means the theme's default, and a
 * path is kept beside it for the property to read back. Each properties() adds its entries to
 * those of its base class.
 */
#include "orv/ui/controls.h"

#include <algorithm>

#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/render/color.h"
#include "orv/render/draw_list.h"
#include "orv/render/utf8.h"
#include "orv/resource.h"
#include "orv/scene_tree.h"
#include "orv/ui/theme.h"
#include "orv/value.h"
#include "text_editing.h"
#include "text_layout.h"

namespace orv {

namespace {

// The names on the left are the values the "align" and "valign" properties use, so renaming one
// changes what property data must say.
const std::vector<std::pair<std::string, HAlign>> kHAligns = {
    {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
const std::vector<std::pair<std::string, VAlign>> kVAligns = {
    {"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}};

// Resolved at each call and not stored, so a control without a font of its own uses whatever
// default the theme has at that moment.
FontPtr font_or_default(const FontPtr& f) { return f ? f : Theme::get().default_font(); }

// "font": a font resource path ("" for the theme's font); it reads back the
// path it was given, even when the resource is missing and the default font
// stands in (that is logged when it is loaded).
template <class T>
Property<Node> font_entry(FontPtr T::*font, std::string T::*path) {
    // The member pointers are captured by value because the entry ends up in a static table that
    // outlives this call.
    return Props<T>::make(
        "font", [path](const T& c) { return c.*path; },
        [font, path](T& c, const Value& v) {
            std::string p;
            if (!value_to_string(v, p)) return false;
            // An empty path stores null, which font_or_default turns into the theme's font later.
            // This also drops a size set earlier through "font_size", as both entries write the
            // same pointer and the last one written wins.
            c.*font = p.empty() ? nullptr : Theme::get().font_resource(p);
            // Moved only now, since the lookup above still needs p.
            c.*path = std::move(p);
            return true;
        });
}

// "font_size": a size of the default faces, in pixels (above 0).
template <class T>
Property<Node> font_size_entry(FontPtr T::*font, std::string T::*path) {
    // Reads the size of the font in effect, so it gives a number even when neither "font" nor
    // "font_size" was ever set.
    return Props<T>::make(
        "font_size", [font](const T& c) { return font_or_default(c.*font)->size(); },
        [font, path](T& c, const Value& v) {
            int px;
            // Returning false before any write leaves the font and its path as they were, for
            // example on 0 or -3.
            if (!value_to_int(v, px) || px <= 0) return false;
            // The font no longer comes from a resource, so the path is emptied with it; otherwise
            // "font" would read back a path that is not in use.
            c.*font = Theme::get().font_of_size(px);
            (c.*path).clear();
            return true;
        });
}

}  // namespace

// --- Label -------------------------------------------------------------------

Label::Label() : font_color_(Theme::get().font_color) { set_mouse_filter(MouseFilter::Ignore); }

FontPtr Label::font() const { return font_or_default(font_); }
// Does the same as the "font_size" entry but without its check for values above 0, so px reaches
// the theme as given.
void Label::set_font_size(int px) {
    font_ = Theme::get().font_of_size(px);
    font_path_.clear();
}

int Label::total_character_count() const { return count_characters({TextRun{text_, font_color_}}); }

// The text colour travels inside the run, while the modulate of the control and its canvas parents
// is passed separately to draw_layout.
void Label::draw(DrawList& list) {
    if (text_.empty()) return;
    FontPtr f = font();
    Rect box = global_rect();
    // The wrap width is the box width with autowrap on and 0 with it off.
    auto lines = layout_text(*f, {TextRun{text_, font_color_}}, autowrap_ ? box.size.x : 0.0f);
    draw_layout(list, *f, lines, box, align_, valign_, visible_chars_, global_modulate());
}

const PropertyTable<Node>& Label::properties() const {
    using P = Props<Label>;
    // Built on the first call and shared by all labels. The call must be qualified with Base::,
    // since a plain properties() would enter this method again while the static is being built.
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::field("text", &Label::text_),
                                               P::color("font_color", &Label::font_color_),
                                               P::choice("align", &Label::align_, kHAligns),
                                               P::choice("valign", &Label::valign_, kVAligns),
                                               P::field("autowrap", &Label::autowrap_),
                                               P::field("visible_characters", &Label::visible_chars_),
                                               font_entry(&Label::font_, &Label::font_path_),
                                               font_size_entry(&Label::font_, &Label::font_path_),
                                           });
    return table;
}

// --- RichTextLabel -----------------------------------------------------------

RichTextLabel::RichTextLabel() : default_color_(Theme::get().font_color) {}

FontPtr RichTextLabel::font() const { return font_or_default(font_); }
void RichTextLabel::set_font_size(int px) {
    font_ = Theme::get().font_of_size(px);
    font_path_.clear();
}

// Adds to the last run when the colour is equal, so "ab" and then "cd" in one colour give the
// single run "abcd". Empty text is dropped and adds no run.
void RichTextLabel::append_text(std::string text, glm::vec4 color) {
    if (text.empty()) return;
    if (!runs_.empty() && runs_.back().color == color)
        runs_.back().text += text;
    else
        runs_.push_back(TextRun{std::move(text), color});
}

// A run stores the colour in force when it was added. Changing default_color_ later does not
// recolour text that is already there.
void RichTextLabel::add_text(std::string text) {
    append_text(std::move(text), color_stack_.empty() ? default_color_ : color_stack_.back());
}

// Replaces all runs by scanning the string once and collecting plain text in `pending` until a tag
// changes the colour. "a[color=#ff0000]b[/color]c" gives three runs: a in the default colour, b in
// red, c in the default colour. Anything that is not a complete, readable tag stays in the text as
// typed.
void RichTextLabel::set_bbcode(const std::string& tagged) {
    runs_.clear();
    color_stack_.clear();
    size_t i = 0;
    std::string pending;
    // A moved-from string has no specified content, so pending is cleared explicitly before it is
    // filled again.
    auto flush = [&] {
        if (!pending.empty()) add_text(std::move(pending));
        pending.clear();
    };
    while (i < tagged.size()) {
        if (tagged.compare(i, 7, "[color=") == 0) {
            size_t close = tagged.find(']', i);
            // With no closing bracket, or with a colour that does not parse, control falls through
            // to the append below. The "[" becomes ordinary text and the scan goes on one byte
            // later.
            if (close != std::string::npos) {
                glm::vec4 c;
                // The 7 is the length of "[color=". For "[color=#fff]" at i = 0, close is 11 and
                // the part read is 4 characters from index 7, "#fff".
                if (value_to_color(Value(tagged.substr(i + 7, close - i - 7)), c)) {
                    // Flushed before the push, so the text ahead of the tag still gets the
                    // previous colour. The closing tag flushes before its pop for the same reason.
                    flush();
                    push_color(c);
                    i = close + 1;
                    continue;
                }
            }
        } else if (tagged.compare(i, 8, "[/color]") == 0) {
            flush();
            pop_color();
            i += 8;
            continue;
        }
        pending += tagged[i++];
    }
    // The text after the last tag is still pending here and must be added while the stack holds
    // its colour. Clearing the stack afterwards keeps an unclosed [color=...] from colouring later
    // add_text calls.
    flush();
    color_stack_.clear();
}

std::string RichTextLabel::text() const {
    std::string out;
    for (const auto& r : runs_) out += r.text;
    return out;
}

int RichTextLabel::total_character_count() const { return count_characters(runs_); }

// Lays out the whole text on each call, wrapped to the current width, and multiplies the line
// count by the line height: 3 lines of 20 give 60.
float RichTextLabel::content_height() const {
    if (runs_.empty()) return 0.0f;
    FontPtr f = font();
    auto lines = layout_text(*f, runs_, autowrap_ ? size().x : 0.0f);
    return f->line_height() * static_cast<float>(lines.size());
}

// scroll_active_ is tested first, so a label with scrolling off does not pay for the layout in
// content_height().
bool RichTextLabel::is_scroll_bar_visible() const { return scroll_active_ && content_height() > size().y; }

void RichTextLabel::draw(DrawList& list) {
    if (runs_.empty()) return;
    FontPtr f = font();
    Rect box = global_rect();
    auto lines = layout_text(*f, runs_, autowrap_ ? box.size.x : 0.0f);
    // Push and pop test the same flag and nothing returns between them, which keeps the clip stack
    // balanced.
    if (clip_contents()) list.push_clip(box);
    draw_layout(list, *f, lines, box, HAlign::Left, VAlign::Top, visible_chars_, global_modulate());
    if (clip_contents()) list.pop_clip();
}

// The text as tags: runs in the default colour plain, the others wrapped in
// [color=#rrggbb(aa)]...[/color], which set_bbcode reads back to the same runs.
std::string RichTextLabel::bbcode() const {
    std::string out;
    for (const auto& r : runs_) {
        // Compared with the present default, not the one at the time of adding. After
        // default_color_ changes, runs added in the old default are written with a tag, which
        // preserves their look.
        if (r.color == default_color_) {
            out += r.text;
            continue;
        }
        out += "[color=" + Color::to_hex(r.color, r.color.a < 1.0f) + "]" + r.text + "[/color]";
    }
    return out;
}

const PropertyTable<Node>& RichTextLabel::properties() const {
    using P = Props<RichTextLabel>;
    // Two names, "text" and "bbcode_text", share one getter and setter, so both take tags and both
    // read them back. The text() method is the one that leaves the tags out.
    auto text = [](const char* name) {
        return P::accessor(name, &RichTextLabel::bbcode, &RichTextLabel::set_bbcode);
    };
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 text("text"),
                                 text("bbcode_text"),
                                 P::color("default_color", &RichTextLabel::default_color_),
                                 P::field("autowrap", &RichTextLabel::autowrap_),
                                 P::field("scroll_active", &RichTextLabel::scroll_active_),
                                 P::field("visible_characters", &RichTextLabel::visible_chars_),
                                 font_entry(&RichTextLabel::font_, &RichTextLabel::font_path_),
                                 font_size_entry(&RichTextLabel::font_, &RichTextLabel::font_path_),
                             });
    return table;
}

// --- Button ------------------------------------------------------------------

Button::Button() : font_color(Theme::get().font_color) { set_focus_mode(FocusMode::All); }

FontPtr Button::font() const { return font_or_default(font_); }
void Button::set_font_size(int px) {
    font_ = Theme::get().font_of_size(px);
    font_path_.clear();
}

// Does nothing unless the button is in toggle mode and the state really changes, so a toggled
// handler that sets the same value again does not start a loop. The state is stored before the
// signal, so handlers see the new one.
void Button::set_pressed(bool p) {
    if (!toggle_mode_ || p == pressed_state_) return;
    pressed_state_ = p;
    toggled.emit(p);
}

void Button::press_down() {
    if (disabled_) return;
    held_ = true;
    button_down.emit();
}

// Completes a press that press_down began; without one it does nothing. Letting go outside, or
// after the button was disabled, ends the press without a signal. Otherwise the order is
// button_up, then toggled in toggle mode, then pressed.
void Button::release(bool inside) {
    if (!held_) return;
    // Cleared before any signal, so a handler that calls release() again finds no press to
    // complete.
    held_ = false;
    if (!inside || disabled_) return;
    // The handle guards against a handler that frees this button.
    auto self = handle();
    button_up.emit();
    if (!self) return;
    if (toggle_mode_) {
        pressed_state_ = !pressed_state_;
        toggled.emit(pressed_state_);
        if (!self) return;
    }
    pressed.emit();
}

// Runs a full press from code, with the same signals as a user's press. The handle is taken first
// because a button_down handler may free the button before release(true) is reached.
void Button::click() {
    if (disabled_) return;
    auto self = handle();
    press_down();
    if (self) release(true);
}

void Button::gui_input(InputEvent& e) {
    if (disabled_) {
        // A disabled button still takes mouse and touch events, marking them handled without
        // reacting. Other events stay unhandled.
        if (e.type == InputEventType::MouseButton || e.type == InputEventType::Touch) e.handled = true;
        return;
    }
    if ((e.type == InputEventType::MouseButton && e.button == 1) ||
        (e.type == InputEventType::Touch && !e.is_drag)) {
        // A press is accepted without a position test here; only the release checks whether the
        // pointer is still inside, which lets the user cancel by moving off.
        if (e.pressed)
            press_down();
        else
            release(global_rect().contains(e.position));
        // Touches only the event, not the button, because a handler run just above may have freed
        // it.
        e.handled = true;
        return;
    }
    // ui_accept presses a focused button (Enter, Space, pad A).
    if (Input* in = input(); in && has_focus() && in->event_is_action(e, "ui_accept") && !e.echo) {
        // An action has no pointer position, so its release counts as inside. Echo events were
        // excluded above, so holding the key does not press again.
        if (e.pressed)
            press_down();
        else
            release(true);
        e.handled = true;
    }
}

// Picks one background by priority: disabled, then held or toggled on, then hovered, then normal.
// A button toggled on therefore keeps its pressed colour under the pointer.
void Button::draw(DrawList& list) {
    const Theme& th = Theme::get();
    Rect r = global_rect();
    glm::vec4 mod = global_modulate();
    // An alpha of 0 means "no colour of its own" and selects the theme's. To get no background at
    // all, use `flat`, which skips the rectangle but still draws the text.
    auto pick = [](glm::vec4 over, glm::vec4 theme) { return over.a > 0 ? over : theme; };
    glm::vec4 bg = disabled_                   ? pick(color_disabled, th.button_disabled)
                   : (held_ || pressed_state_) ? pick(color_pressed, th.button_pressed)
                   : hovered_                  ? pick(color_hover, th.button_hover)
                                               : pick(color_normal, th.button_normal);
    if (!flat) list.add_rect(r, bg * mod);
    if (!text_.empty()) {
        FontPtr f = font();
        auto lines = layout_text(*f, {TextRun{text_, font_color}}, 0.0f);
        // Text on a disabled button is drawn at half its alpha.
        glm::vec4 tm = disabled_ ? glm::vec4(1, 1, 1, 0.5f) : glm::vec4(1.0f);
        draw_layout(list, *f, lines, r, HAlign::Center, VAlign::Center, -1, mod * tm);
    }
}

void Button::draw_over(DrawList& list) {
    if (!has_focus()) return;
    const Theme& th = Theme::get();
    // The outline rectangle is grown by gap plus line width: a gap of 2 and a width of 1 grow it
    // by 3, leaving room for both around the button.
    const glm::vec4 ring = color_focus.a > 0 ? color_focus : th.focus_outline;
    list.add_rect_outline(global_rect().grown(th.focus_gap + th.focus_width), ring * global_modulate(),
                          th.focus_width);
}

const PropertyTable<Node>& Button::properties() const {
    using P = Props<Button>;
    // "pressed" binds the field and not set_pressed(), so writing it emits no toggled signal and
    // does not depend on toggle_mode_.
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::field("text", &Button::text_),
                                               P::field("disabled", &Button::disabled_),
                                               P::field("toggle_mode", &Button::toggle_mode_),
                                               P::field("pressed", &Button::pressed_state_),
                                               P::field("flat", &Button::flat),
                                               P::color("font_color", &Button::font_color),
                                               P::color("color_normal", &Button::color_normal),
                                               P::color("color_hover", &Button::color_hover),
                                               P::color("color_pressed", &Button::color_pressed),
                                               P::color("color_disabled", &Button::color_disabled),
                                               P::color("color_focus", &Button::color_focus),
                                               font_entry(&Button::font_, &Button::font_path_),
                                               font_size_entry(&Button::font_, &Button::font_path_),
                                           });
    return table;
}

// --- LineEdit ----------------------------------------------------------------

LineEdit::LineEdit() : font_color(Theme::get().font_color) { set_focus_mode(FocusMode::All); }

FontPtr LineEdit::font() const { return font_or_default(font_); }
void LineEdit::set_font_size(int px) {
    font_ = Theme::get().font_of_size(px);
    font_path_.clear();
}

// Replaces the text from code, whether or not the field is editable. It cuts the text to
// max_length_ (0 or less means no limit) and puts the caret at the end even when the text is the
// same; the signal is emitted only on a change.
void LineEdit::set_text(std::string t) {
    if (max_length_ > 0 && cp_count(t) > max_length_) t.resize(cp_offset(t, max_length_));
    // Must be compared before the move below empties t.
    bool changed = t != text_;
    text_ = std::move(t);
    caret_ = cp_count(text_);
    if (changed) text_changed.emit(text_);
}

// Inserts at the caret, for typed and pasted text alike, and does nothing when the field is not
// editable. caret_ counts characters as cp_count does, not bytes, so it goes through cp_offset
// before it indexes the string.
void LineEdit::insert_text(const std::string& t) {
    if (!editable_ || t.empty()) return;
    // Control characters (a pasted newline, a tab) do not belong in one line.
    std::string clean;
    // The cast matters: where char is signed, the bytes of a multi-byte UTF-8 character are
    // negative and would be dropped as control characters.
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    if (clean.empty()) return;
    // With max_length_ 10 and 8 characters present, room is 2, so a paste of 5 keeps its first 2.
    // Room can be negative if max_length_ was lowered after the text was set, hence the test for
    // <= 0.
    int room = max_length_ > 0 ? max_length_ - cp_count(text_) : INT32_MAX;
    if (room <= 0) return;
    if (cp_count(clean) > room) clean.resize(cp_offset(clean, room));
    size_t at = cp_offset(text_, caret_);
    text_.insert(at, clean);
    caret_ += cp_count(clean);
    text_changed.emit(text_);
}

// Typed characters come as TextInput events; Key events only move the caret, delete or submit. All
// but the focusing click needs the focus.
void LineEdit::gui_input(InputEvent& e) {
    if (e.type == InputEventType::MouseButton && e.pressed && e.button == 1) {
        grab_focus();
        e.handled = true;
        return;
    }
    if (!has_focus()) return;
    if (e.type == InputEventType::TextInput) {
        insert_text(e.text);
        e.handled = true;
        return;
    }
    if (e.type != InputEventType::Key || !e.pressed) {
        // Key releases are consumed as well while the field has the focus.
        if (e.type == InputEventType::Key) e.handled = true;
        return;
    }
    // Static, so the key names are looked up once, on the first key press that gets here.
    static const int kBackspace = key_from_name("Backspace");
    static const int kDelete = key_from_name("Delete");
    static const int kLeft = key_from_name("Left");
    static const int kRight = key_from_name("Right");
    static const int kHome = key_from_name("Home");
    static const int kEnd = key_from_name("End");
    static const int kReturn = key_from_name("Return");
    static const int kKpEnter = key_from_name("Keypad Enter");
    static const int kEscape = key_from_name("Escape");
    const int k = e.keycode;
    if (k == kEscape) return;  // left for ui_cancel handlers
    // Set for every other key press, including keys with no effect here, such as the letters whose
    // text arrives separately.
    e.handled = true;
    // The caret steps back first, and the character it then stands before is erased: "abc" with
    // the caret at 2 becomes "ac" with the caret at 1. Delete erases at the caret and leaves it in
    // place.
    if (k == kBackspace && editable_ && caret_ > 0) {
        erase_cp(text_, --caret_);
        text_changed.emit(text_);
    } else if (k == kDelete && editable_ && caret_ < cp_count(text_)) {
        erase_cp(text_, caret_);
        text_changed.emit(text_);
    } else if (k == kLeft) {
        caret_ = std::max(0, caret_ - 1);
    } else if (k == kRight) {
        caret_ = std::min(cp_count(text_), caret_ + 1);
    } else if (k == kHome) {
        caret_ = 0;
    } else if (k == kEnd) {
        caret_ = cp_count(text_);
    } else if (k == kReturn || k == kKpEnter) {
        // Passes a copy, so a handler that clears the field with set_text does not change the
        // string it was given.
        text_submitted.emit(std::string(text_));
    }
}

void LineEdit::draw(DrawList& list) {
    Rect r = global_rect();
    glm::vec4 mod = global_modulate();
    FontPtr f = font();
    list.push_clip(r);
    // Centres one line vertically: a box 40 high and a line height of 20 start the text 10 below
    // the top.
    float y = r.pos.y + (r.size.y - f->line_height()) * 0.5f;
    if (text_.empty() && !placeholder_.empty()) {
        list.add_text(*f, {r.pos.x + 4, y}, placeholder_, font_color * glm::vec4(1, 1, 1, 0.5f) * mod);
    } else {
        list.add_text(*f, {r.pos.x + 4, y}, text_, font_color * mod);
    }
    if (has_focus() && editable_) {
        // The caret stands after the measured width of the text before it. The 4 is the left inset
        // also used for the text and the placeholder; the three must change together.
        float cx = r.pos.x + 4 + f->line_width(std::string_view(text_).substr(0, cp_offset(text_, caret_)));
        list.add_rect(Rect(cx, y, 2.0f, f->line_height()), font_color * mod);
    }
    list.pop_clip();
}

const PropertyTable<Node>& LineEdit::properties() const {
    using P = Props<LineEdit>;
    // "text" is written through set_text, so the length limit, caret and signal apply.
    // "max_length" binds the field alone and does not shorten text already present.
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 P::accessor("text", &LineEdit::text_,
                                             [](LineEdit& e, std::string s) { e.set_text(std::move(s)); }),
                                 P::field("placeholder", &LineEdit::placeholder_),
                                 P::field("max_length", &LineEdit::max_length_),
                                 P::field("editable", &LineEdit::editable_),
                                 P::color("font_color", &LineEdit::font_color),
                                 font_entry(&LineEdit::font_, &LineEdit::font_path_),
                                 font_size_entry(&LineEdit::font_, &LineEdit::font_path_),
                             });
    return table;
}

// --- Panel, ColorRect --------------------------------------------------------------

Panel::Panel() : color(Theme::get().panel_color) {}

void Panel::draw(DrawList& list) {
    Rect r = global_rect();
    glm::vec4 mod = global_modulate();
    // The fill goes in first so that the border is drawn over it. A border needs both a positive
    // width and a visible colour.
    list.add_rect(r, color * mod);
    if (border_width > 0 && border_color.a > 0) list.add_rect_outline(r, border_color * mod, border_width);
}

const PropertyTable<Node>& Panel::properties() const {
    using P = Props<Panel>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::color("color", &Panel::color),
                                               P::color("border_color", &Panel::border_color),
                                               P::field("border_width", &Panel::border_width),
                                           });
    return table;
}

void ColorRect::draw(DrawList& list) {
    // The material applies to what is added between push and pop, so the rectangle must stay
    // between them.
    if (material()) list.push_material(material());
    list.add_rect(global_rect(), color * global_modulate());
    if (material()) list.pop_material();
}

const PropertyTable<Node>& ColorRect::properties() const {
    using P = Props<ColorRect>;
    static const PropertyTable<Node> table(&Base::properties(), {P::color("color", &ColorRect::color)});
    return table;
}

// --- TextureRect ---------------------------------------------------------------

namespace {
// Wraps a texture in a type that resources().load can be used with. A file that cannot be opened
// gives null instead of a wrapper without a texture.
struct ImageResource {
    TexturePtr texture;
    static std::vector<std::string> extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<ImageResource> load_file(const std::string& full, const std::string&) {
        // Decoded when first drawn (or read), dropped again once uploaded.
        auto texture = Texture::open(full);
        if (!texture) return nullptr;
        auto r = std::make_shared<ImageResource>();
        r->texture = std::move(texture);
        return r;
    }
};
}  // namespace

// The path is stored before loading and kept when loading fails, so the "texture" property still
// reads back what was set while draw shows nothing.
void TextureRect::set_texture_path(const std::string& path) {
    texture_path_ = path;
    auto res = resources().load<ImageResource>(path);
    // This shared pointer points at the texture but shares ownership of the ImageResource, so the
    // whole resource lives as long as the control uses its texture.
    texture_ = res ? TexturePtr(res, res->texture.get()) : nullptr;
}

// Each stretch mode only chooses a target rectangle and the part of the picture (uv, 0 to 1) to
// show in it; flips then alter uv, and a single draw call follows.
void TextureRect::draw(DrawList& list) {
    if (!texture_ || texture_->empty()) return;
    Rect r = global_rect();
    glm::vec4 mod = global_modulate();
    glm::vec2 ts{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    Rect dst = r;
    Rect uv{0, 0, 1, 1};
    switch (stretch) {
        case Stretch::Scale:
            break;
        case Stretch::Keep:
            dst = Rect(r.pos, ts);
            break;
        case Stretch::KeepCentered:
            // A picture larger than the box gets a negative offset and hangs over equally on
            // opposite sides.
            dst = Rect(r.pos + (r.size - ts) * 0.5f, ts);
            break;
        case Stretch::KeepAspectCentered: {
            // The smaller ratio makes the whole picture fit. A 100x100 picture in a 200x100 box
            // gives s = min(2, 1) = 1 and sits 50 from the left edge.
            float s = std::min(r.size.x / ts.x, r.size.y / ts.y);
            dst = Rect(r.pos + (r.size - ts * s) * 0.5f, ts * s);
            break;
        }
        case Stretch::KeepAspectCovered: {
            // The larger ratio fills the box, and the excess is cut through uv, not by a larger
            // target. A 100x100 picture in a 200x100 box gives s = 2 and shown = (1, 0.5), so uv
            // starts at (0, 0.25) and takes the middle half.
            float s = std::max(r.size.x / ts.x, r.size.y / ts.y);
            glm::vec2 shown = r.size / (ts * s);  // fraction of the picture that fits
            uv = Rect((glm::vec2(1.0f) - shown) * 0.5f, shown);
            break;
        }
        case Stretch::Tile:
            // uv beyond 1 repeats the picture: a box 200 wide and a picture 100 wide give 2 copies
            // side by side. This needs repeat, which is set on the texture itself and stays on
            // after this draw.
            uv = Rect(0, 0, r.size.x / ts.x, r.size.y / ts.y);
            texture_->set_repeat(true);
            break;
    }
    // Starts at the far edge and runs backwards, which also mirrors a cropped or tiled uv
    // correctly: y 0.25 with height 0.5 becomes y 0.75 with height -0.5 under flip_v.
    if (flip_h) uv = Rect(uv.pos.x + uv.size.x, uv.pos.y, -uv.size.x, uv.size.y);
    if (flip_v) uv = Rect(uv.pos.x, uv.pos.y + uv.size.y, uv.size.x, -uv.size.y);
    if (material()) list.push_material(material());
    list.add_textured_rect(dst, texture_, uv, mod);
    if (material()) list.pop_material();
}

const PropertyTable<Node>& TextureRect::properties() const {
    using P = Props<TextureRect>;
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 P::accessor(
                                     "texture", [](const TextureRect& t) { return t.texture_path_; },
                                     &TextureRect::set_texture_path),
                                 P::choice("stretch", &TextureRect::stretch,
                                           {{"scale", Stretch::Scale},
                                            {"keep", Stretch::Keep},
                                            {"keep_centered", Stretch::KeepCentered},
                                            {"keep_aspect_centered", Stretch::KeepAspectCentered},
                                            {"keep_aspect_covered", Stretch::KeepAspectCovered},
                                            {"tile", Stretch::Tile}}),
                                 P::field("flip_h", &TextureRect::flip_h),
                                 P::field("flip_v", &TextureRect::flip_v),
                             });
    return table;
}

}  // namespace orv
