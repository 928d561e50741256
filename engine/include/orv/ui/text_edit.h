#pragma once
// TextEdit: several lines of text typed by the player. Enter starts a new
// line; the caret moves with the arrow keys; long lines wrap at the box.
#include <string>

#include "orv/render/font.h"
#include "orv/ui/control.h"

namespace orv {

class TextEdit : public Control {
    ORV_CLASS(TextEdit, Control)
public:
    TextEdit();
    const std::string& text() const { return text_; }
    void set_text(std::string t);
    bool editable = true;
    int max_length = 0;  // code points; 0: no limit
    glm::vec4 font_color;
    glm::vec4 bg_color;
    FontPtr font() const;
    void set_font(FontPtr f) { font_ = std::move(f); }
    int caret() const { return caret_; }
    int caret_line() const;  // 0-based line of the caret (by "\n")
    // Puts the caret before code point `pos` (clamped to the text).
    void set_caret(int pos);
    void insert_text(const std::string& t);

    Signal<const std::string&> text_changed;

    void gui_input(InputEvent& e) override;
    bool wants_keyboard() const override { return editable; }
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    void move_vertical(int lines);
    std::string text_;
    FontPtr font_;
    int caret_ = 0;
};

}  // namespace orv
