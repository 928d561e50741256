/*
 * Keeps a number between two bounds and shows it as a filled bar or a draggable slider. Pointer
 * and key input on the slider ends in set_value, which snaps, clamps, stores and then signals, so
 * the handlers pass raw candidates and leave the limits to it. ratio() turns the stored value into
 * a 0 to 1 position for drawing, and set_from_x does the reverse for a pointer. The bounds and the
 * step are plain fields: writing them does not touch the stored value until the next set_value.
 */
#include "orv/ui/range.h"

#include <algorithm>
#include <cmath>

#include "orv/input.h"
#include "orv/properties.h"
#include "orv/render/draw_list.h"
#include "orv/ui/theme.h"
#include "orv/value.h"

namespace orv {

// --- Range ---------------------------------------------------------------------------

void Range::set_value(double v) {
    // NaN and infinities leave the old value in place; a NaN would pass through the clamp and
    // never compare equal to itself.
    if (!std::isfinite(v)) return;
    // The grid starts at min_value, not at zero. With bounds 0 to 10 and step 4, 9 snaps to 8,
    // while 10 rounds up to 12 and is clamped back to 10, so the upper bound stays reachable
    // although it is off the grid. Snapping must come before the clamp for this reason.
    if (step > 0) v = min_value + std::round((v - min_value) / step) * step;
    // std::clamp needs its low bound first, and min_value may be the larger one in a reversed
    // range.
    v = std::clamp(v, std::min(min_value, max_value), std::max(min_value, max_value));
    // Compared after snapping and clamping, so a drag within one step emits nothing, and a
    // listener that writes the same value back does not start a loop.
    if (v == value_) return;
    value_ = v;
    value_changed.emit(value_);
}

double Range::ratio() const {
    // A reversed range works too: from 10 down to 0, the value 2 gives -8 / -10 = 0.8. Equal
    // bounds give 0 instead of a division by zero.
    const double span = max_value - min_value;
    return span == 0 ? 0.0 : (value_ - min_value) / span;
}

const PropertyTable<Node>& Range::properties() const {
    using P = Props<Range>;
    // Built once on first use and shared by all instances; it links to the base class's table.
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::field("min_value", &Range::min_value),
                                               P::field("max_value", &Range::max_value),
                                               P::field("step", &Range::step),
                                               P::accessor("value", &Range::value, &Range::set_value),
                                           });
    return table;
}

// --- ProgressBar -----------------------------------------------------------------------

ProgressBar::ProgressBar() : bg_color(Theme::get().button_pressed), fill_color(Theme::get().focus_outline) {
    set_mouse_filter(MouseFilter::Ignore);
}

void ProgressBar::draw(DrawList& list) {
    const Rect r = global_rect();
    const glm::vec4 mod = global_modulate();
    list.add_rect(r, bg_color * mod);
    // The bounds can be changed without set_value, which may leave the ratio outside 0 to 1; the
    // clamp keeps the fill inside the bar.
    const float w = r.size.x * static_cast<float>(std::clamp(ratio(), 0.0, 1.0));
    if (w > 0) list.add_rect(Rect(r.pos, {w, r.size.y}), fill_color * mod);
    if (show_percentage) {
        // The text takes 70% of the bar's height, cut to whole pixels and at least 8: a height of
        // 24 gives 16, a height of 10 gives 8.
        FontPtr f = Theme::get().font_of_size(std::max(8, static_cast<int>(r.size.y * 0.7f)));
        std::string text = std::to_string(static_cast<int>(std::round(ratio() * 100))) + "%";
        glm::vec2 m = f->measure(text);
        list.add_text(*f, r.pos + (r.size - m) * 0.5f, text, Theme::get().font_color * mod);
    }
}

const PropertyTable<Node>& ProgressBar::properties() const {
    using P = Props<ProgressBar>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::color("bg_color", &ProgressBar::bg_color),
                                               P::color("fill_color", &ProgressBar::fill_color),
                                               P::field("show_percentage", &ProgressBar::show_percentage),
                                           });
    return table;
}

// --- HSlider ---------------------------------------------------------------------------

HSlider::HSlider() : track_color(Theme::get().button_pressed), grabber_color(Theme::get().font_color) {
    set_focus_mode(FocusMode::All);
}

void HSlider::set_from_x(float x) {
    const Rect r = global_rect();
    if (r.size.x <= 0) return;
    // With the slider at x 100 and 200 wide, a pointer at 150 gives 0.25, which in a range of 0 to
    // 80 asks for 20. A pointer dragged past either end holds that end's value.
    const double t = std::clamp((x - r.pos.x) / r.size.x, 0.0f, 1.0f);
    set_value(min_value + t * (max_value - min_value));
}

void HSlider::gui_input(InputEvent& e) {
    if (!editable) return;
    if (e.type == InputEventType::MouseButton && e.button == 1) {
        // The press starts a drag and the release ends it; motion without a drag falls through
        // unhandled.
        dragging_ = e.pressed;
        if (e.pressed) set_from_x(e.position.x);
        e.handled = true;
    } else if (e.type == InputEventType::MouseMotion && dragging_) {
        set_from_x(e.position.x);
        e.handled = true;
    } else if (e.type == InputEventType::Touch) {
        // A finger presses, drags (the GUI hands its holder drags as mouse
        // motion; a raw drag follows too) and lifts as the left button does.
        if (!e.is_drag) dragging_ = e.pressed;
        if (dragging_) set_from_x(e.position.x);
        e.handled = true;
    } else if (Input* in = input(); in && has_focus()) {
        // Left and right step the value (one step, or a twentieth when unsnapped).
        const double inc = step > 0 ? step : (max_value - min_value) / 20.0;
        if (in->event_is_action_pressed(e, "ui_left")) {
            set_value(value() - inc);
            e.handled = true;
        } else if (in->event_is_action_pressed(e, "ui_right")) {
            set_value(value() + inc);
            e.handled = true;
        }
    }
}

void HSlider::draw(DrawList& list) {
    const Rect r = global_rect();
    const glm::vec4 mod = global_modulate();
    const float track_h = std::max(4.0f, r.size.y * 0.2f);
    list.add_rect(Rect(r.pos.x, r.center().y - track_h / 2, r.size.x, track_h), track_color * mod);
    const float gx = r.pos.x + r.size.x * static_cast<float>(std::clamp(ratio(), 0.0, 1.0));
    // Track and grabber scale with the height down to a minimum: at 30 high they are 6 and 12,
    // under 20 they stay at 4 and 8. The grabber is centred on the value, so at either end half of
    // it lies outside the rectangle.
    const float gw = std::max(8.0f, r.size.y * 0.4f);
    list.add_rect(Rect(gx - gw / 2, r.pos.y, gw, r.size.y), grabber_color * mod);
    if (has_focus()) list.add_rect_outline(r, Theme::get().focus_outline * mod, 2.0f);
}

const PropertyTable<Node>& HSlider::properties() const {
    using P = Props<HSlider>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::field("editable", &HSlider::editable),
                                               P::color("track_color", &HSlider::track_color),
                                               P::color("grabber_color", &HSlider::grabber_color),
                                           });
    return table;
}

}  // namespace orv
