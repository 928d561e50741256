/*
 * A drop-down button whose list exists only while it is open, and a check box drawn in its own
 * style. Pressing the button builds a canvas layer below it with one button per item; pressing an
 * item runs choose, which closes the list, selects and then emits item_selected. The popup_ handle
 * is what tells open from closed.
 */
#include "orv/ui/option_button.h"

#include "orv/input.h"
#include "orv/properties.h"
#include "orv/render/draw_list.h"
#include "orv/ui/theme.h"
#include "orv/value.h"

namespace orv {

namespace {
// item_text returns a reference, so a bad index needs a string that outlives the call.
const std::string kEmpty;
// The open list sits above every layer of the screen.
constexpr int kPopupLayer = 128;
}  // namespace

OptionButton::OptionButton() {
    pressed.connect(this, [this] {
        if (is_open())
            close_list();
        else
            open_list();
    });
}

void OptionButton::add_item(const std::string& text, int id) {
    // Without an id the item gets its index, as the size is read before the push: the third item
    // gets 2. Given ids are not checked for duplicates.
    items_.push_back(Item{text, id < 0 ? static_cast<int>(items_.size()) : id});
    if (selected_ < 0) select(0);
}

void OptionButton::clear_items() {
    // Closed first, since the list's buttons hold indexes into the items about to go.
    close_list();
    items_.clear();
    selected_ = -1;
    set_text("");
}

const std::string& OptionButton::item_text(int index) const {
    return index >= 0 && index < item_count() ? items_[static_cast<size_t>(index)].text : kEmpty;
}

int OptionButton::item_id(int index) const {
    return index >= 0 && index < item_count() ? items_[static_cast<size_t>(index)].id : -1;
}

void OptionButton::set_item_text(int index, const std::string& text) {
    if (index < 0 || index >= item_count()) return;
    items_[static_cast<size_t>(index)].text = text;
    if (index == selected_) set_text(text);
}

// Changes the selection without emitting item_selected. An index out of range, -1 included, is
// ignored, so only clear_items can deselect.
void OptionButton::select(int index) {
    if (index < 0 || index >= item_count()) return;
    selected_ = index;
    set_text(items_[static_cast<size_t>(index)].text);
}

void OptionButton::choose(int index) {
    // Closing comes before the signal, so handlers find the list closed. It also happens for a bad
    // index, and choosing the item already selected still emits.
    close_list();
    if (index < 0 || index >= item_count()) return;
    select(index);
    item_selected.emit(index);
}

bool OptionButton::is_open() const { return popup_.valid(); }

void OptionButton::open_list() {
    if (is_open() || items_.empty() || !is_inside_tree()) return;
    auto layer = std::make_unique<CanvasLayer>();
    layer->set_layer(kPopupLayer);
    layer->set_name("OptionList");
    // A full-screen catcher: a click beside the list closes it.
    auto* catcher = layer->add<Control>("Catcher");
    catcher->set_full_rect();
    catcher->gui_pressed.connect(this, [this] { close_list(); });
    const Rect r = global_rect();
    const float item_h = std::max(r.size.y, 40.0f);
    // Added after the catcher, so control_at, which searches in reverse drawing order, meets the
    // items first.
    auto* panel = layer->add<Panel>("Items");
    float top = r.bottom();
    const float height = item_h * static_cast<float>(items_.size());
    // Five items of 40 need 200. If only 100 is left below the button, the list starts 200 above
    // the button's top, or at 0 when there is less room than that.
    if (top + height > kDesignHeight) top = std::max(0.0f, r.top() - height);  // open upwards near the bottom
    panel->set_rect(Rect(r.pos.x, top, r.size.x, height));
    for (int i = 0; i < item_count(); ++i) {
        auto* b = panel->add<Button>("Item" + std::to_string(i));
        b->set_rect(Rect(0, item_h * static_cast<float>(i), r.size.x, item_h));
        b->set_text(items_[static_cast<size_t>(i)].text);
        b->set_font(font());
        // The index is captured by value, as each button must keep its own after the loop moves
        // on.
        b->pressed.connect(this, [this, i] { choose(i); });
    }
    Node* host = this;
    // The list is a child of the button, but being a CanvasLayer it is drawn and hit-tested as a
    // separate layer, so clipping around the button does not cut it.
    popup_ = host->add_child(std::move(layer))->handle();
    if (auto* first = dynamic_cast<Control*>(panel->child(selected_ < 0 ? 0 : selected_)))
        first->grab_focus();
}

void OptionButton::close_list() {
    Node* p = popup_.get();
    if (!p) return;  // no list open: the focus stays where it is
    // This often runs inside a signal from the list's own catcher or item, so the node is queued
    // for freeing instead of being destroyed mid-call. Resetting the handle makes is_open false at
    // once.
    p->queue_free();
    popup_.reset();
    // The focus was on the list's items: it comes back to the button.
    if (is_inside_tree()) grab_focus();
}

void OptionButton::gui_input(InputEvent& e) {
    Input* in = input();
    if (in && arrows_step_ && has_focus() && !is_open() && !disabled() && item_count() > 0) {
        // Steps go through choose and so emit item_selected. At either end the key goes on to
        // Button unhandled here: with three items and index 2 selected, "right" fails 3 < 3.
        if (in->event_is_action_pressed(e, "ui_left") && selected_ > 0) {
            choose(selected_ - 1);
            e.handled = true;
            return;
        }
        if (in->event_is_action_pressed(e, "ui_right") && selected_ + 1 < item_count()) {
            choose(selected_ + 1);
            e.handled = true;
            return;
        }
    }
    Button::gui_input(e);
}

const PropertyTable<Node>& OptionButton::properties() const {
    using P = Props<OptionButton>;
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 P::make(
                                     "items",
                                     [](const OptionButton& b) {
                                         Value a = Value::array();
                                         // Only the texts are written; ids given to add_item are
                                         // not kept in this value.
                                         for (const auto& it : b.items_) a.push_back(it.text);
                                         return a;
                                     },
                                     [](OptionButton& b, const Value& v) {
                                         if (!v.is_array()) return false;
                                         // Clearing drops the selection and the first string added
                                         // becomes selected, so "items" has to be set before
                                         // "selected". Entries that are not strings are skipped
                                         // and take no index.
                                         b.clear_items();
                                         for (const auto& it : v)
                                             if (it.is_string()) b.add_item(it.get<std::string>());
                                         return true;
                                     }),
                                 P::accessor(
                                     "selected", [](const OptionButton& b) { return b.selected_; },
                                     [](OptionButton& b, int i) { b.select(i); }),
                                 P::field("arrows_step", &OptionButton::arrows_step_),
                             });
    return table;
}

CheckBox::CheckBox() {
    set_toggle_mode(true);
    flat = true;
}

void CheckBox::draw(DrawList& list) {
    const Rect r = global_rect();
    const glm::vec4 mod = global_modulate();
    // The box is a square of at most 40, centred vertically at the left edge: a row 60 high gets a
    // box of 40 starting 10 down. The mark inside is then 20 wide, inset by 10.
    const float box = std::min(r.size.y, 40.0f);
    const Rect b(r.pos.x, r.center().y - box / 2, box, box);
    list.add_rect(b, Theme::get().button_pressed * mod);
    list.add_rect_outline(b, font_color * mod, 2.0f);
    if (is_pressed())
        list.add_rect(Rect(b.pos + glm::vec2(box * 0.25f), glm::vec2(box * 0.5f)), font_color * mod);
    if (has_focus()) list.add_rect_outline(r, Theme::get().focus_outline * mod, 2.0f);
    if (!text().empty()) {
        FontPtr f = font();
        list.add_text(*f, {b.right() + 12, r.center().y - f->line_height() / 2}, text(),
                      font_color * mod * (disabled() ? glm::vec4(1, 1, 1, 0.5f) : glm::vec4(1.0f)));
    }
}

}  // namespace orv
