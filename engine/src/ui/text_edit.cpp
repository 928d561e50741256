/*
 * Edits and draws multi-line text around a single caret. The caret counts code points while the
 * string is stored as UTF-8 bytes, so edits convert through cp_offset before touching the string.
 * Typed text and the Return keys go through insert_text, which filters and limits it; the erase
 * keys and set_text change the string themselves. Each of these settles text and caret before
 * emitting text_changed, so a listener sees a caret between 0 and the text's length.
 */
#include "orv/ui/text_edit.h"

#include <algorithm>

#include "orv/properties.h"
#include "orv/render/draw_list.h"
#include "orv/render/utf8.h"
#include "orv/ui/theme.h"
#include "orv/value.h"
#include "text_editing.h"
#include "text_layout.h"

namespace orv {

TextEdit::TextEdit() : font_color(Theme::get().font_color), bg_color(Theme::get().button_pressed) {
    set_focus_mode(FocusMode::All);
    set_clip_contents(true);
}

// Without a font of its own the field asks the theme on each call and stores nothing.
FontPtr TextEdit::font() const { return font_ ? font_ : Theme::get().default_font(); }

void TextEdit::set_text(std::string t) {
    // The limit is in code points, the resize in bytes: with a limit of 3, "añbc" is cut to "añb",
    // which is 4 bytes. A max_length of 0 or less means no limit.
    if (max_length > 0 && cp_count(t) > max_length) t.resize(cp_offset(t, max_length));
    const bool changed = t != text_;
    text_ = std::move(t);
    // The caret keeps its index and is pulled back only when the new text is shorter.
    caret_ = std::min(caret_, cp_count(text_));
    if (changed) text_changed.emit(text_);
}

void TextEdit::set_caret(int pos) { caret_ = std::clamp(pos, 0, cp_count(text_)); }

int TextEdit::caret_line() const {
    const size_t at = cp_offset(text_, caret_);
    // A '\n' byte never occurs inside a multi-byte UTF-8 character, so counting bytes is enough. A
    // caret standing just before a newline still belongs to the line that newline ends.
    return static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(at), '\n'));
}

void TextEdit::insert_text(const std::string& t) {
    if (!editable || t.empty()) return;
    // Drops control bytes such as tab and carriage return but keeps newlines. The cast matters:
    // where char is signed, the bytes of non-ASCII characters are negative and would be dropped as
    // well.
    std::string clean;
    for (char c : t)
        if (c == '\n' || static_cast<unsigned char>(c) >= 0x20) clean += c;
    // Can be negative when max_length was lowered below the present length; then nothing goes in.
    // With a limit of 10 and 8 characters present, a paste of 5 keeps its first 2.
    const int room = max_length > 0 ? max_length - cp_count(text_) : INT32_MAX;
    if (room <= 0 || clean.empty()) return;
    if (cp_count(clean) > room) clean.resize(cp_offset(clean, room));
    text_.insert(cp_offset(text_, caret_), clean);
    caret_ += cp_count(clean);
    text_changed.emit(text_);
}

// Only the sign of `lines` counts: each call moves by one line. On the first line going up, or the
// last going down, the caret stays put.
void TextEdit::move_vertical(int lines) {
    // Keep the column (in code points) when moving between lines.
    const std::vector<char32_t> all = utf8_decode(text_);
    int line_start = caret_;
    while (line_start > 0 && all[static_cast<size_t>(line_start - 1)] != U'\n') --line_start;
    const int column = caret_ - line_start;
    int pos = line_start;
    if (lines < 0) {
        if (line_start == 0) return;
        int prev_start = line_start - 1;
        while (prev_start > 0 && all[static_cast<size_t>(prev_start - 1)] != U'\n') --prev_start;
        // line_start - 1 is the newline that ends the previous line, so a shorter line stops the
        // caret at its end.
        pos = std::min(prev_start + column, line_start - 1);
    } else {
        int next_start = caret_;
        while (next_start < static_cast<int>(all.size()) && all[static_cast<size_t>(next_start)] != U'\n')
            ++next_start;
        if (next_start >= static_cast<int>(all.size())) return;
        ++next_start;
        int next_end = next_start;
        while (next_end < static_cast<int>(all.size()) && all[static_cast<size_t>(next_end)] != U'\n')
            ++next_end;
        // In "abcd\nxy" with the caret at 4, the next line starts at 5 and ends at 7, so the caret
        // lands on min(5 + 4, 7) = 7. The column is worked out afresh on each move: going up again
        // from there gives column 2, not 4.
        pos = std::min(next_start + column, next_end);
    }
    caret_ = pos;
}

void TextEdit::gui_input(InputEvent& e) {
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
    if (e.type != InputEventType::Key) return;
    static const int kEscape = key_from_name("Escape");
    if (e.keycode == kEscape) return;  // left for ui_cancel
    // While focused, the field consumes every key but Escape, releases and keys without a branch
    // below included, so they do not also act elsewhere.
    e.handled = true;
    if (!e.pressed) return;
    static const int kBackspace = key_from_name("Backspace"), kDelete = key_from_name("Delete");
    static const int kLeft = key_from_name("Left"), kRight = key_from_name("Right");
    static const int kUp = key_from_name("Up"), kDown = key_from_name("Down");
    static const int kReturn = key_from_name("Return"), kKpEnter = key_from_name("Keypad Enter");
    const int k = e.keycode;
    if ((k == kReturn || k == kKpEnter) && editable) {
        insert_text("\n");
    } else if (k == kBackspace && editable && caret_ > 0) {
        // The caret steps back first, because erase_cp takes the index of the character to remove,
        // which is the one before the caret.
        erase_cp(text_, --caret_);
        text_changed.emit(text_);
    } else if (k == kDelete && editable && caret_ < cp_count(text_)) {
        erase_cp(text_, caret_);
        text_changed.emit(text_);
    } else if (k == kLeft) {
        caret_ = std::max(0, caret_ - 1);
    } else if (k == kRight) {
        caret_ = std::min(cp_count(text_), caret_ + 1);
    } else if (k == kUp) {
        move_vertical(-1);
    } else if (k == kDown) {
        move_vertical(1);
    }
}

void TextEdit::draw(DrawList& list) {
    const Rect r = global_rect();
    const glm::vec4 mod = global_modulate();
    list.add_rect(r, bg_color * mod);
    FontPtr f = font();
    const Rect inner(r.pos + glm::vec2(6), r.size - glm::vec2(12));
    // A wrap width of 0 breaks lines only at '\n', which keeps the drawn lines in step with
    // caret_line().
    auto lines = layout_text(*f, {TextRun{text_, font_color}}, 0.0f);
    draw_layout(list, *f, lines, inner, HAlign::Left, VAlign::Top, -1, mod);
    if (has_focus() && editable) {
        // Caret: on its line, after the characters before it on that line.
        const size_t at = cp_offset(text_, caret_);
        const size_t line_start = text_.rfind('\n', at == 0 ? std::string::npos : at - 1);
        const size_t from = line_start == std::string::npos ? 0 : line_start + 1;
        const float x = inner.pos.x + f->line_width(std::string_view(text_).substr(from, at - from));
        const float y = inner.pos.y + f->line_height() * static_cast<float>(caret_line());
        list.add_rect(Rect(x, y, 2.0f, f->line_height()), font_color * mod);
    }
}

const PropertyTable<Node>& TextEdit::properties() const {
    using P = Props<TextEdit>;
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 P::accessor("text", &TextEdit::text_,
                                             [](TextEdit& t, std::string s) { t.set_text(std::move(s)); }),
                                 P::field("editable", &TextEdit::editable),
                                 P::field("max_length", &TextEdit::max_length),
                                 P::color("font_color", &TextEdit::font_color),
                                 P::color("bg_color", &TextEdit::bg_color),
                                 P::make(
                                     "font_size", [](const TextEdit& t) { return t.font()->size(); },
                                     [](TextEdit& t, const Value& v) {
                                         int px;
                                         // A value that is not an integer, or not positive, is
                                         // refused and the present font stays.
                                         if (!value_to_int(v, px) || px <= 0) return false;
                                         t.font_ = Theme::get().font_of_size(px);
                                         return true;
                                     }),
                             });
    return table;
}

}  // namespace orv
