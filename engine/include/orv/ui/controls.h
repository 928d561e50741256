#pragma once
// The basic controls: Label, RichTextLabel, Button, LineEdit, Panel,
// ColorRect and TextureRect.
#include <string>
#include <vector>

#include "orv/render/font.h"
#include "orv/render/texture.h"
#include "orv/ui/control.h"

namespace orv {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A run of text in one colour.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
};

// Label: one text in one colour, optionally wrapped, revealing a number of
// its characters (-1: all).
class Label : public Control {
    ORV_CLASS(Label, Control)
public:
    Label();
    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    glm::vec4 font_color() const { return font_color_; }
    void set_font_color(glm::vec4 c) { font_color_ = c; }
    // Null: the theme's default font.
    FontPtr font() const;
    // The label's own font (null when it uses the theme's).
    const FontPtr& font_override() const { return font_; }
    void set_font(FontPtr f) {
        font_ = std::move(f);
        font_path_.clear();
    }
    void set_font_size(int px);
    HAlign align() const { return align_; }
    void set_align(HAlign a) { align_ = a; }
    void set_valign(VAlign a) { valign_ = a; }
    void set_autowrap(bool w) { autowrap_ = w; }
    int visible_characters() const { return visible_chars_; }
    void set_visible_characters(int n) { visible_chars_ = n; }
    int total_character_count() const;

    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    std::string text_;
    glm::vec4 font_color_;
    FontPtr font_;
    std::string font_path_;  // the font resource the "font" property named
    HAlign align_ = HAlign::Left;
    VAlign valign_ = VAlign::Top;
    bool autowrap_ = false;
    int visible_chars_ = -1;
};

// RichTextLabel: coloured runs of text. Text can be given as runs or with
// [color=#rrggbb]...[/color] tags. The visible-character count reveals the
// text from the start; setting it to 0 restarts the reveal. The character
// count leaves the colour tags out.
class RichTextLabel : public Control {
    ORV_CLASS(RichTextLabel, Control)
public:
    RichTextLabel();
    void clear() { runs_.clear(); }
    void append_text(std::string text, glm::vec4 color);
    void push_color(glm::vec4 c) { color_stack_.push_back(c); }
    void pop_color() {
        if (!color_stack_.empty()) color_stack_.pop_back();
    }
    // Appends with the colour on top of the stack (or the default colour).
    void add_text(std::string text);
    // Replaces the content with tagged text.
    void set_bbcode(const std::string& tagged);
    const std::vector<TextRun>& runs() const { return runs_; }
    std::string text() const;  // all runs, without colours
    // The content as tagged text (what set_bbcode takes).
    std::string bbcode() const;

    int visible_characters() const { return visible_chars_; }
    void set_visible_characters(int n) { visible_chars_ = n; }
    int total_character_count() const;

    glm::vec4 default_color() const { return default_color_; }
    void set_default_color(glm::vec4 c) { default_color_ = c; }
    FontPtr font() const;
    // The box's own font (null when it uses the theme's).
    const FontPtr& font_override() const { return font_; }
    void set_font(FontPtr f) {
        font_ = std::move(f);
        font_path_.clear();
    }
    void set_font_size(int px);
    void set_autowrap(bool w) { autowrap_ = w; }

    // Height of the laid-out text (lines x line height, wrapped at the box's width).
    float content_height() const;
    // With scrolling on (the default, property "scroll_active"), a text taller
    // than the box shows a vertical scroll bar: it does not fit.
    bool scroll_active() const { return scroll_active_; }
    void set_scroll_active(bool on) { scroll_active_ = on; }
    bool is_scroll_bar_visible() const;

    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    std::vector<TextRun> runs_;
    std::vector<glm::vec4> color_stack_;
    glm::vec4 default_color_;
    FontPtr font_;
    std::string font_path_;  // the font resource the "font" property named
    bool autowrap_ = true;
    bool scroll_active_ = true;
    int visible_chars_ = -1;
};

// Button: pressed on release over the button (or ui_accept while focused).
// `button_down` on the press, `button_up` on the release that completes a
// press, `pressed` after it; a toggle button flips `is_pressed()` and emits
// `toggled`. A disabled button takes no input.
class Button : public Control {
    ORV_CLASS(Button, Control)
public:
    Button();
    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    bool disabled() const { return disabled_; }
    void set_disabled(bool d) { disabled_ = d; }
    bool toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool t) { toggle_mode_ = t; }
    bool is_pressed() const { return pressed_state_; }
    void set_pressed(bool p);  // toggle buttons; emits `toggled` when it changes
    bool is_held() const { return held_; }
    bool is_hovered() const { return hovered_; }
    FontPtr font() const;
    void set_font(FontPtr f) {
        font_ = std::move(f);
        font_path_.clear();
    }
    void set_font_size(int px);

    // Style overrides; alpha 0 means "use the theme".
    glm::vec4 color_normal{0.0f}, color_hover{0.0f}, color_pressed{0.0f}, color_disabled{0.0f};
    // The focus ring, drawn round the button over its pictures, with a gap
    // so that it shows on a button of its own colour too.
    glm::vec4 color_focus{0.0f};
    glm::vec4 font_color;
    bool flat = false;  // no background, only the text

    // Simulates a full click (press and release), as a test or a pad would.
    void click();

    Signal<> button_down;
    Signal<> button_up;
    Signal<> pressed;
    Signal<bool> toggled;

    void gui_input(InputEvent& e) override;
    void draw(DrawList& list) override;
    void draw_over(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    friend class Gui;
    void press_down();
    void release(bool inside);
    std::string text_;
    FontPtr font_;
    std::string font_path_;  // the font resource the "font" property named
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool pressed_state_ = false;
    bool held_ = false;
    bool hovered_ = false;
};

// LineEdit: one line of text typed by the player.
class LineEdit : public Control {
    ORV_CLASS(LineEdit, Control)
public:
    LineEdit();
    const std::string& text() const { return text_; }
    void set_text(std::string t);
    void clear() { set_text(""); }
    const std::string& placeholder() const { return placeholder_; }
    void set_placeholder(std::string p) { placeholder_ = std::move(p); }
    int max_length() const { return max_length_; }
    void set_max_length(int n) { max_length_ = n; }
    bool editable() const { return editable_; }
    void set_editable(bool e) { editable_ = e; }
    int caret() const { return caret_; }  // in code points
    FontPtr font() const;
    void set_font(FontPtr f) {
        font_ = std::move(f);
        font_path_.clear();
    }
    void set_font_size(int px);
    glm::vec4 font_color;

    // Inserts text at the caret as if typed (respecting max_length).
    void insert_text(const std::string& t);

    Signal<const std::string&> text_changed;
    Signal<const std::string&> text_submitted;  // Enter or keypad Enter

    void gui_input(InputEvent& e) override;
    bool wants_keyboard() const override { return editable_; }
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    std::string text_;
    std::string placeholder_;
    FontPtr font_;
    std::string font_path_;  // the font resource the "font" property named
    int max_length_ = 0;     // 0: no limit
    bool editable_ = true;
    int caret_ = 0;
    double blink_ = 0;
};

// Panel: a filled box with an optional border.
class Panel : public Control {
    ORV_CLASS(Panel, Control)
public:
    Panel();
    glm::vec4 color;
    glm::vec4 border_color{0.0f};
    float border_width = 0.0f;
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;
};

// ColorRect: a plain coloured rectangle.
class ColorRect : public Control {
    ORV_CLASS(ColorRect, Control)
public:
    glm::vec4 color{1.0f};
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;
};

// TextureRect: a picture, stretched, kept at its size, fitted keeping its
// aspect (centred), or covering the rectangle.
class TextureRect : public Control {
    ORV_CLASS(TextureRect, Control)
public:
    enum class Stretch { Scale, Keep, KeepCentered, KeepAspectCentered, KeepAspectCovered, Tile };
    TexturePtr texture() const { return texture_; }
    void set_texture(TexturePtr t) { texture_ = std::move(t); }
    // Loads a picture by content path (null + one log line when missing).
    void set_texture_path(const std::string& path);
    Stretch stretch = Stretch::Scale;
    bool flip_h = false, flip_v = false;
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    TexturePtr texture_;
    std::string texture_path_;
};

}  // namespace orv
