#include "orv/ui/controls.h"

#include <algorithm>

#include "orv/input.h"
#include "orv/log.h"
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

bool parse_halign(const Value& v, HAlign& out) {
    std::string s;
    if (!value_to_string(v, s)) return false;
    if (s == "left")
        out = HAlign::Left;
    else if (s == "center")
        out = HAlign::Center;
    else if (s == "right")
        out = HAlign::Right;
    else
        return false;
    return true;
}

bool parse_valign(const Value& v, VAlign& out) {
    std::string s;
    if (!value_to_string(v, s)) return false;
    if (s == "top")
        out = VAlign::Top;
    else if (s == "center")
        out = VAlign::Center;
    else if (s == "bottom")
        out = VAlign::Bottom;
    else
        return false;
    return true;
}

const char* halign_name(HAlign a) {
    return a == HAlign::Left ? "left" : a == HAlign::Center ? "center" : "right";
}

// "font": a font resource path; "font_size": a size of the default faces.
bool font_property(std::string_view name, const Value& value, FontPtr& font) {
    if (name == "font") {
        std::string path;
        if (!value_to_string(value, path)) return false;
        font = Theme::get().font_resource(path);
        return true;  // a missing font resource is logged; the default font stands in
    }
    if (name == "font_size") {
        int px;
        if (!value_to_int(value, px) || px <= 0) return false;
        font = Theme::get().font_of_size(px);
        return true;
    }
    return false;
}

FontPtr font_or_default(const FontPtr& f) { return f ? f : Theme::get().default_font(); }

}  // namespace

// --- Label -------------------------------------------------------------------

Label::Label() : font_color_(Theme::get().font_color) { set_mouse_filter(MouseFilter::Ignore); }

FontPtr Label::font() const { return font_or_default(font_); }
void Label::set_font_size(int px) { font_ = Theme::get().font_of_size(px); }

int Label::total_character_count() const { return count_characters({TextRun{text_, font_color_}}); }

void Label::draw(DrawList& list) {
    if (text_.empty()) return;
    FontPtr f = font();
    Rect box = global_rect();
    auto lines = layout_text(*f, {TextRun{text_, font_color_}}, autowrap_ ? box.size.x : 0.0f);
    draw_layout(list, *f, lines, box, align_, valign_, visible_chars_, global_modulate());
}

bool Label::set_property(std::string_view name, const Value& value) {
    if (name == "text") return value_to_string(value, text_);
    if (name == "font_color") return value_to_color(value, font_color_);
    if (name == "align") return parse_halign(value, align_);
    if (name == "valign") return parse_valign(value, valign_);
    if (name == "autowrap") return value_to_bool(value, autowrap_);
    if (name == "visible_characters") return value_to_int(value, visible_chars_);
    if (font_property(name, value, font_)) return true;
    return Base::set_property(name, value);
}

Value Label::get_property(std::string_view name) const {
    if (name == "text") return text_;
    if (name == "font_color") return color_value(font_color_);
    if (name == "align") return halign_name(align_);
    if (name == "autowrap") return autowrap_;
    if (name == "visible_characters") return visible_chars_;
    if (name == "font_size") return font()->size();
    return Base::get_property(name);
}

// --- RichTextLabel -----------------------------------------------------------

RichTextLabel::RichTextLabel() : default_color_(Theme::get().font_color) {}

FontPtr RichTextLabel::font() const { return font_or_default(font_); }
void RichTextLabel::set_font_size(int px) { font_ = Theme::get().font_of_size(px); }

void RichTextLabel::append_text(std::string text, glm::vec4 color) {
    if (text.empty()) return;
    if (!runs_.empty() && runs_.back().color == color)
        runs_.back().text += text;
    else
        runs_.push_back(TextRun{std::move(text), color});
}

void RichTextLabel::add_text(std::string text) {
    append_text(std::move(text), color_stack_.empty() ? default_color_ : color_stack_.back());
}

void RichTextLabel::set_bbcode(const std::string& tagged) {
    runs_.clear();
    color_stack_.clear();
    size_t i = 0;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) add_text(std::move(pending));
        pending.clear();
    };
    while (i < tagged.size()) {
        if (tagged.compare(i, 7, "[color=") == 0) {
            size_t close = tagged.find(']', i);
            if (close != std::string::npos) {
                glm::vec4 c;
                if (value_to_color(Value(tagged.substr(i + 7, close - i - 7)), c)) {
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
    flush();
    color_stack_.clear();
}

std::string RichTextLabel::text() const {
    std::string out;
    for (const auto& r : runs_) out += r.text;
    return out;
}

int RichTextLabel::total_character_count() const { return count_characters(runs_); }

float RichTextLabel::content_height() const {
    if (runs_.empty()) return 0.0f;
    FontPtr f = font();
    auto lines = layout_text(*f, runs_, autowrap_ ? size().x : 0.0f);
    return f->line_height() * static_cast<float>(lines.size());
}

bool RichTextLabel::is_scroll_bar_visible() const { return scroll_active_ && content_height() > size().y; }

void RichTextLabel::draw(DrawList& list) {
    if (runs_.empty()) return;
    FontPtr f = font();
    Rect box = global_rect();
    auto lines = layout_text(*f, runs_, autowrap_ ? box.size.x : 0.0f);
    if (clip_contents()) list.push_clip(box);
    draw_layout(list, *f, lines, box, HAlign::Left, VAlign::Top, visible_chars_, global_modulate());
    if (clip_contents()) list.pop_clip();
}

bool RichTextLabel::set_property(std::string_view name, const Value& value) {
    if (name == "text" || name == "bbcode_text") {
        std::string s;
        if (!value_to_string(value, s)) return false;
        set_bbcode(s);
        return true;
    }
    if (name == "default_color") return value_to_color(value, default_color_);
    if (name == "autowrap") return value_to_bool(value, autowrap_);
    if (name == "scroll_active") return value_to_bool(value, scroll_active_);
    if (name == "visible_characters") return value_to_int(value, visible_chars_);
    if (font_property(name, value, font_)) return true;
    return Base::set_property(name, value);
}

Value RichTextLabel::get_property(std::string_view name) const {
    if (name == "text") return text();
    if (name == "default_color") return color_value(default_color_);
    if (name == "scroll_active") return scroll_active_;
    if (name == "visible_characters") return visible_chars_;
    if (name == "font_size") return font()->size();
    return Base::get_property(name);
}

// --- Button ------------------------------------------------------------------

Button::Button() : font_color(Theme::get().font_color) { set_focus_mode(FocusMode::All); }

FontPtr Button::font() const { return font_or_default(font_); }
void Button::set_font_size(int px) { font_ = Theme::get().font_of_size(px); }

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

void Button::release(bool inside) {
    if (!held_) return;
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

void Button::click() {
    if (disabled_) return;
    auto self = handle();
    press_down();
    if (self) release(true);
}

void Button::gui_input(InputEvent& e) {
    if (disabled_) {
        if (e.type == InputEventType::MouseButton || e.type == InputEventType::Touch) e.handled = true;
        return;
    }
    if ((e.type == InputEventType::MouseButton && e.button == 1) || e.type == InputEventType::Touch) {
        if (e.pressed)
            press_down();
        else
            release(global_rect().contains(e.position));
        e.handled = true;
        return;
    }
    // ui_accept presses a focused button (Enter, Space, pad A).
    if (Input* in = input(); in && has_focus() && in->event_is_action(e, "ui_accept") && !e.echo) {
        if (e.pressed)
            press_down();
        else
            release(true);
        e.handled = true;
    }
}

void Button::draw(DrawList& list) {
    const Theme& th = Theme::get();
    Rect r = global_rect();
    glm::vec4 mod = global_modulate();
    auto pick = [](glm::vec4 over, glm::vec4 theme) { return over.a > 0 ? over : theme; };
    glm::vec4 bg = disabled_                   ? pick(color_disabled, th.button_disabled)
                   : (held_ || pressed_state_) ? pick(color_pressed, th.button_pressed)
                   : hovered_                  ? pick(color_hover, th.button_hover)
                                               : pick(color_normal, th.button_normal);
    if (!flat) list.add_rect(r, bg * mod);
    if (!text_.empty()) {
        FontPtr f = font();
        auto lines = layout_text(*f, {TextRun{text_, font_color}}, 0.0f);
        glm::vec4 tm = disabled_ ? glm::vec4(1, 1, 1, 0.5f) : glm::vec4(1.0f);
        draw_layout(list, *f, lines, r, HAlign::Center, VAlign::Center, -1, mod * tm);
    }
}

void Button::draw_over(DrawList& list) {
    if (!has_focus()) return;
    const Theme& th = Theme::get();
    const glm::vec4 ring = color_focus.a > 0 ? color_focus : th.focus_outline;
    list.add_rect_outline(global_rect().grown(th.focus_gap + th.focus_width), ring * global_modulate(),
                          th.focus_width);
}

bool Button::set_property(std::string_view name, const Value& value) {
    if (name == "text") return value_to_string(value, text_);
    if (name == "disabled") return value_to_bool(value, disabled_);
    if (name == "toggle_mode") return value_to_bool(value, toggle_mode_);
    if (name == "pressed") return value_to_bool(value, pressed_state_);
    if (name == "flat") return value_to_bool(value, flat);
    if (name == "font_color") return value_to_color(value, font_color);
    if (name == "color_normal") return value_to_color(value, color_normal);
    if (name == "color_hover") return value_to_color(value, color_hover);
    if (name == "color_pressed") return value_to_color(value, color_pressed);
    if (name == "color_disabled") return value_to_color(value, color_disabled);
    if (name == "color_focus") return value_to_color(value, color_focus);
    if (font_property(name, value, font_)) return true;
    return Base::set_property(name, value);
}

Value Button::get_property(std::string_view name) const {
    if (name == "text") return text_;
    if (name == "disabled") return disabled_;
    if (name == "toggle_mode") return toggle_mode_;
    if (name == "pressed") return pressed_state_;
    if (name == "flat") return flat;
    if (name == "color_focus") return color_value(color_focus);
    if (name == "font_color") return color_value(font_color);
    if (name == "font_size") return font()->size();
    return Base::get_property(name);
}

// --- LineEdit ----------------------------------------------------------------

LineEdit::LineEdit() : font_color(Theme::get().font_color) { set_focus_mode(FocusMode::All); }

FontPtr LineEdit::font() const { return font_or_default(font_); }
void LineEdit::set_font_size(int px) { font_ = Theme::get().font_of_size(px); }

void LineEdit::set_text(std::string t) {
    if (max_length_ > 0 && cp_count(t) > max_length_) t.resize(cp_offset(t, max_length_));
    bool changed = t != text_;
    text_ = std::move(t);
    caret_ = cp_count(text_);
    if (changed) text_changed.emit(text_);
}

void LineEdit::insert_text(const std::string& t) {
    if (!editable_ || t.empty()) return;
    // Control characters (a pasted newline, a tab) do not belong in one line.
    std::string clean;
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    if (clean.empty()) return;
    int room = max_length_ > 0 ? max_length_ - cp_count(text_) : INT32_MAX;
    if (room <= 0) return;
    if (cp_count(clean) > room) clean.resize(cp_offset(clean, room));
    size_t at = cp_offset(text_, caret_);
    text_.insert(at, clean);
    caret_ += cp_count(clean);
    text_changed.emit(text_);
}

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
        if (e.type == InputEventType::Key) e.handled = true;
        return;
    }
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
    e.handled = true;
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
        text_submitted.emit(std::string(text_));
    }
}

void LineEdit::draw(DrawList& list) {
    Rect r = global_rect();
    glm::vec4 mod = global_modulate();
    FontPtr f = font();
    list.push_clip(r);
    float y = r.pos.y + (r.size.y - f->line_height()) * 0.5f;
    if (text_.empty() && !placeholder_.empty()) {
        list.add_text(*f, {r.pos.x + 4, y}, placeholder_, font_color * glm::vec4(1, 1, 1, 0.5f) * mod);
    } else {
        list.add_text(*f, {r.pos.x + 4, y}, text_, font_color * mod);
    }
    if (has_focus() && editable_) {
        float cx = r.pos.x + 4 + f->line_width(std::string_view(text_).substr(0, cp_offset(text_, caret_)));
        list.add_rect(Rect(cx, y, 2.0f, f->line_height()), font_color * mod);
    }
    list.pop_clip();
}

bool LineEdit::set_property(std::string_view name, const Value& value) {
    if (name == "text") {
        std::string s;
        if (!value_to_string(value, s)) return false;
        set_text(s);
        return true;
    }
    if (name == "placeholder") return value_to_string(value, placeholder_);
    if (name == "max_length") return value_to_int(value, max_length_);
    if (name == "editable") return value_to_bool(value, editable_);
    if (name == "font_color") return value_to_color(value, font_color);
    if (font_property(name, value, font_)) return true;
    return Base::set_property(name, value);
}

Value LineEdit::get_property(std::string_view name) const {
    if (name == "text") return text_;
    if (name == "placeholder") return placeholder_;
    if (name == "max_length") return max_length_;
    if (name == "editable") return editable_;
    return Base::get_property(name);
}

// --- Panel, ColorRect --------------------------------------------------------------

Panel::Panel() : color(Theme::get().panel_color) {}

void Panel::draw(DrawList& list) {
    Rect r = global_rect();
    glm::vec4 mod = global_modulate();
    list.add_rect(r, color * mod);
    if (border_width > 0 && border_color.a > 0) list.add_rect_outline(r, border_color * mod, border_width);
}

bool Panel::set_property(std::string_view name, const Value& value) {
    if (name == "color") return value_to_color(value, color);
    if (name == "border_color") return value_to_color(value, border_color);
    if (name == "border_width") return value_to_float(value, border_width);
    return Base::set_property(name, value);
}

Value Panel::get_property(std::string_view name) const {
    if (name == "color") return color_value(color);
    if (name == "border_width") return border_width;
    return Base::get_property(name);
}

void ColorRect::draw(DrawList& list) {
    if (material()) list.push_material(material());
    list.add_rect(global_rect(), color * global_modulate());
    if (material()) list.pop_material();
}

bool ColorRect::set_property(std::string_view name, const Value& value) {
    if (name == "color") return value_to_color(value, color);
    return Base::set_property(name, value);
}

Value ColorRect::get_property(std::string_view name) const {
    if (name == "color") return color_value(color);
    return Base::get_property(name);
}

// --- TextureRect ---------------------------------------------------------------

namespace {
struct ImageResource {
    TexturePtr texture;
    static std::vector<std::string> extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<ImageResource> load_file(const std::string& full, const std::string&) {
        Image img = Image::load(full);
        if (img.empty()) return nullptr;
        auto r = std::make_shared<ImageResource>();
        r->texture = Texture::create(std::move(img));
        return r;
    }
};
}  // namespace

void TextureRect::set_texture_path(const std::string& path) {
    texture_path_ = path;
    auto res = resources().load<ImageResource>(path);
    texture_ = res ? TexturePtr(res, res->texture.get()) : nullptr;
}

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
            dst = Rect(r.pos + (r.size - ts) * 0.5f, ts);
            break;
        case Stretch::KeepAspectCentered: {
            float s = std::min(r.size.x / ts.x, r.size.y / ts.y);
            dst = Rect(r.pos + (r.size - ts * s) * 0.5f, ts * s);
            break;
        }
        case Stretch::KeepAspectCovered: {
            float s = std::max(r.size.x / ts.x, r.size.y / ts.y);
            glm::vec2 shown = r.size / (ts * s);  // fraction of the picture that fits
            uv = Rect((glm::vec2(1.0f) - shown) * 0.5f, shown);
            break;
        }
        case Stretch::Tile:
            uv = Rect(0, 0, r.size.x / ts.x, r.size.y / ts.y);
            texture_->set_repeat(true);
            break;
    }
    if (flip_h) uv = Rect(uv.pos.x + uv.size.x, uv.pos.y, -uv.size.x, uv.size.y);
    if (flip_v) uv = Rect(uv.pos.x, uv.pos.y + uv.size.y, uv.size.x, -uv.size.y);
    if (material()) list.push_material(material());
    list.add_textured_rect(dst, texture_, uv, mod);
    if (material()) list.pop_material();
}

bool TextureRect::set_property(std::string_view name, const Value& value) {
    if (name == "texture") {
        std::string p;
        if (!value_to_string(value, p)) return false;
        set_texture_path(p);
        return true;
    }
    if (name == "stretch") {
        std::string s;
        if (!value_to_string(value, s)) return false;
        if (s == "scale")
            stretch = Stretch::Scale;
        else if (s == "keep")
            stretch = Stretch::Keep;
        else if (s == "keep_centered")
            stretch = Stretch::KeepCentered;
        else if (s == "keep_aspect_centered")
            stretch = Stretch::KeepAspectCentered;
        else if (s == "keep_aspect_covered")
            stretch = Stretch::KeepAspectCovered;
        else if (s == "tile")
            stretch = Stretch::Tile;
        else
            return false;
        return true;
    }
    if (name == "flip_h") return value_to_bool(value, flip_h);
    if (name == "flip_v") return value_to_bool(value, flip_v);
    return Base::set_property(name, value);
}

Value TextureRect::get_property(std::string_view name) const {
    if (name == "texture") return texture_path_;
    if (name == "flip_h") return flip_h;
    if (name == "flip_v") return flip_v;
    return Base::get_property(name);
}

}  // namespace orv
