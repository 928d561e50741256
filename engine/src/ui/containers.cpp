/*
 * Arranges child controls in a row or column, and shows one child through a scrollable window.
 * BoxContainer::layout() places the visible children and then records what it worked from and
 * produced; layout_current() compares that record with the present state to tell whether the
 * layout still holds. In ScrollContainer, wheel steps, focus following and the per-frame refresh
 * all go through set_scroll(), which limits the offset and moves the content.
 */
#include "orv/ui/containers.h"

#include <algorithm>

#include "orv/properties.h"
#include "orv/render/draw_list.h"
#include "orv/scene_tree.h"
#include "orv/ui/gui.h"
#include "orv/ui/theme.h"
#include "orv/value.h"

namespace orv {

// --- BoxContainer ------------------------------------------------------------------

const std::vector<Control*>& BoxContainer::child_controls() {
    // The list is gathered again only when renew() asks for it. It holds plain pointers that own
    // nothing, in child order, hidden controls included.
    if (!kids_found_.renew(tree())) return kids_;
    kids_.clear();
    for (const auto& c : children())
        if (auto* ctl = dynamic_cast<Control*>(c.get())) kids_.push_back(ctl);
    return kids_;
}

// Hidden children are recorded too, so that showing one later counts as a change.
void BoxContainer::remember_layout() {
    placed_.clear();
    for (Control* k : child_controls())
        placed_.push_back({k, k->visible(), k->expand_h, k->expand_v, k->stretch_ratio, k->position(),
                           k->size(), k->min_size()});
    placed_box_ = size();
    placed_separation_ = separation;
    vertical_ = vertical();
}

// Compares the container's own values first, then each child in order, so adding, removing or
// reordering children is noticed as well. Outside a tree the answer is always false.
bool BoxContainer::layout_current() {
    if (!tree() || separation != placed_separation_ || vertical() != vertical_ || size() != placed_box_)
        return false;
    const std::vector<Control*>& kids = child_controls();
    if (kids.size() != placed_.size()) return false;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Placed& p = placed_[i];
        Control* k = kids[i];
        if (k != p.control || k->visible() != p.visible || k->expand_h != p.expand_h ||
            k->expand_v != p.expand_v || k->stretch_ratio != p.ratio || k->min_size() != p.min)
            return false;
        // Hidden children are not placed by layout(), so their position and size are of no
        // interest.
        if (p.visible && (k->size() != p.size || k->position() != p.position)) return false;
    }
    return true;
}

// Fixed children keep their size along the axis and expanding ones divide the rest by
// stretch_ratio. Example for a row 400 wide with separation 10, a fixed child of 80 and two
// expanding ones of ratio 1 and 2: `fixed` is 20 + 80 = 100, 300 is left, the shares are 100 and
// 200, and the children start at 0, 90 and 200.
void BoxContainer::layout() {
    std::vector<Control*> kids;
    for (Control* ctl : child_controls())
        if (ctl->visible()) kids.push_back(ctl);
    if (kids.empty()) {
        // Recorded even with nothing to place, or layout_current() would go on comparing against
        // an older state.
        remember_layout();
        return;
    }
    const bool v = vertical();
    const glm::vec2 box = size();
    const float total = v ? box.y : box.x;
    float fixed = separation * static_cast<float>(kids.size() - 1);
    float ratios = 0;
    for (Control* k : kids) {
        const bool expands = v ? k->expand_v : k->expand_h;
        if (expands)
            ratios += std::max(k->stretch_ratio, 0.0f);
        else
            fixed += v ? k->size().y : k->size().x;
    }
    // Expanding children share what the others leave, but never shrink below their minimum.
    const float free_space = std::max(0.0f, total - fixed);
    float at = 0;
    for (Control* k : kids) {
        const bool expands = v ? k->expand_v : k->expand_h;
        glm::vec2 s = k->size();
        float along =
            expands && ratios > 0 ? free_space * std::max(k->stretch_ratio, 0.0f) / ratios : (v ? s.y : s.x);
        // The minimum is applied after sharing and is not taken from the siblings, so large
        // minimums can push the last children past the end of the box.
        along = std::max(along, v ? k->min_size().y : k->min_size().x);
        // Across the axis a child fills the box.
        k->set_anchors({0, 0, 0, 0});
        if (v) {
            k->set_position({0, at});
            k->set_size({box.x, along});
        } else {
            k->set_position({at, 0});
            k->set_size({along, box.y});
        }
        at += along + separation;
    }
    // Must follow the placement, as it records the positions and sizes just set.
    remember_layout();
}

const PropertyTable<Node>& BoxContainer::properties() const {
    using P = Props<BoxContainer>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {P::field("separation", &BoxContainer::separation)});
    return table;
}

// --- ScrollContainer -------------------------------------------------------------------

ScrollContainer::ScrollContainer() { set_clip_contents(true); }

// The first child that is a Control is the content; others are not scrolled.
Control* ScrollContainer::content() const {
    for (const auto& c : children())
        if (auto* ctl = dynamic_cast<Control*>(c.get())) return ctl;
    return nullptr;
}

glm::vec2 ScrollContainer::max_scroll() const {
    Control* c = content();
    if (!c) return {0, 0};
    // The minimum size counts when the content is currently smaller than it. Content 1000 high in
    // a box of 400 can scroll by 600.
    glm::vec2 extent = glm::max(c->size(), c->min_size());
    glm::vec2 m = glm::max(extent - size(), glm::vec2(0.0f));
    if (!scroll_horizontal) m.x = 0;
    return m;
}

void ScrollContainer::set_scroll(glm::vec2 s) {
    // Limiting here means callers may pass any offset, including one past either end.
    scroll_ = glm::clamp(s, glm::vec2(0.0f), max_scroll());
    if (Control* c = content()) {
        // The size is read before the anchors are reset and written back afterwards, so the
        // content keeps it whatever the anchor change does.
        glm::vec2 sz = c->size();
        c->set_anchors({0, 0, 0, 0});
        c->set_position(-scroll_);
        c->set_size(sz);
    }
}

// Scrolls vertically by just enough to bring the target in. If the box starts at 100 and the
// target at 70, the offset drops by 30. A target that is not inside the content is ignored.
void ScrollContainer::ensure_visible(const Control* target) {
    Control* c = content();
    if (!c || !target || !c->is_ancestor_of(target)) return;
    const Rect box = global_rect();
    const Rect t = target->global_rect();
    glm::vec2 s = scroll_;
    if (t.top() < box.top())
        s.y -= box.top() - t.top();
    else if (t.bottom() > box.bottom())
        s.y += t.bottom() - box.bottom();
    set_scroll(s);
}

void ScrollContainer::_process(double) {
    // Runs before the focus check, which measures global rectangles and needs the content in its
    // current place.
    set_scroll(scroll_);  // keep the content placed as it grows or shrinks
    // Pad players: keep the focused control in view.
    if (Gui* gui = Gui::of(tree()); gui && gui->focused() && is_ancestor_of(gui->focused()))
        ensure_visible(gui->focused());
}

void ScrollContainer::gui_input(InputEvent& e) {
    if (e.type != InputEventType::MouseButton) return;
    if (e.pressed && (e.button == 4 || e.button == 5)) {
        // Button 4 scrolls up and button 5 down. The event counts as handled even when the offset
        // is already at its limit.
        set_scroll(scroll_ + glm::vec2(0, e.button == 4 ? -wheel_step : wheel_step));
        e.handled = true;
        return;
    }
    // The bar on the right edge can be dragged.
    const Rect r = global_rect();
    if (e.button == 1 && e.pressed && e.position.x > r.right() - 16 && max_scroll().y > 0) {
        dragging_ = true;
        drag_from_ = e.position.y;
        drag_scroll_ = scroll_.y;
        e.handled = true;
    } else if (e.button == 1 && !e.pressed) {
        dragging_ = false;
    }
}

void ScrollContainer::draw(DrawList& list) {
    const glm::vec2 m = max_scroll();
    // Nothing to scroll means no bar, and it keeps the division by m.y below from meeting zero.
    if (m.y <= 0) return;
    const Rect r = global_rect();
    // The share of the content in view: a 400 high box with 600 to scroll gives 0.4 and a bar of
    // 160.
    const float visible = r.size.y / (r.size.y + m.y);
    const float bar_h = std::max(24.0f, r.size.y * visible);
    // The bar travels over the height it does not fill, so it meets the bottom edge exactly at
    // full scroll. In the same example, offset 300 puts it 240 * 0.5 = 120 below the top.
    const float y = r.pos.y + (r.size.y - bar_h) * (scroll_.y / m.y);
    glm::vec4 mod = global_modulate();
    list.add_rect(Rect(r.right() - 10, r.pos.y, 10, r.size.y), Theme::get().button_pressed * mod);
    list.add_rect(Rect(r.right() - 10, y, 10, bar_h),
                  Theme::get().font_color * glm::vec4(1, 1, 1, 0.6f) * mod);
}

const PropertyTable<Node>& ScrollContainer::properties() const {
    using P = Props<ScrollContainer>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::field("scroll_horizontal", &ScrollContainer::scroll_horizontal),
            P::field("wheel_step", &ScrollContainer::wheel_step),
            P::read_only("scroll", [](const ScrollContainer& s) { return vec2_value(s.scroll_); }),
        });
    return table;
}

}  // namespace orv
