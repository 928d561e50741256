#pragma once
// OptionButton: a button showing one of a list of items; pressing it opens
// the list above everything else, choosing an item selects it and closes the
// list. With a pad, left and right step through the items while focused,
// unless `arrows_step` is off (a list whose choice acts at once, such as a
// language list that leaves the screen, is then chosen only in its open list).
#include <string>
#include <vector>

#include "orv/ui/controls.h"

namespace orv {

class OptionButton : public Button {
    ORV_CLASS(OptionButton, Button)
public:
    OptionButton();
    void add_item(const std::string& text, int id = -1);
    void clear_items();
    int item_count() const { return static_cast<int>(items_.size()); }
    const std::string& item_text(int index) const;
    int item_id(int index) const;
    void set_item_text(int index, const std::string& text);
    int selected() const { return selected_; }
    int selected_id() const { return selected_ < 0 ? -1 : item_id(selected_); }
    // Selects without emitting item_selected (as code does at set-up).
    void select(int index);
    bool is_open() const;
    void open_list();
    void close_list();

    Signal<int> item_selected;  // the index, when the player picks an item

    void gui_input(InputEvent& e) override;
    const PropertyTable<Node>& properties() const override;

private:
    struct Item {
        std::string text;
        int id;
    };
    void choose(int index);
    std::vector<Item> items_;
    int selected_ = -1;
    bool arrows_step_ = true;
    Handle<Node> popup_;
};

// CheckBox: a toggle button drawn as a box with a tick and its text.
class CheckBox : public Button {
    ORV_CLASS(CheckBox, Button)
public:
    CheckBox();
    void draw(DrawList& list) override;
};

}  // namespace orv
