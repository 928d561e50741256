#include "game/gplay/phone/BTNController.h"

#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/properties.h"

namespace orvanta {

namespace {
constexpr phone::PadBand kBands[phone::kPadBands] = {phone::PadBand::Up, phone::PadBand::Down,
                                                     phone::PadBand::Left, phone::PadBand::Right};
}  // namespace

void BTNController::_ready() {
    usable_ = orv::os().has_touch_screen();
    hide();
    // The lift of a finger held through a pause still reaches the pad, so
    // that no action stays held once the game runs on.
    set_pause_mode(orv::PauseMode::Process);
}

void BTNController::show_pad() {
    if (usable_) show();
}

const std::string& BTNController::action_of(phone::PadBand band) const {
    switch (band) {
        case phone::PadBand::Up:
            return up;
        case phone::PadBand::Down:
            return down;
        case phone::PadBand::Left:
            return left;
        default:
            return right;
    }
}

void BTNController::apply(phone::PadBand band) {
    orv::Input* in = input();
    if (!in) return;
    // The other three first, so that two bands are never held together.
    for (phone::PadBand b : kBands)
        if (b != band && in->is_action_pressed(action_of(b))) in->action_release(action_of(b));
    if (band_ != band || !in->is_action_pressed(action_of(band))) in->action_press(action_of(band), 1.0f);
    band_ = band;
}

void BTNController::release_all() {
    pressed_ = false;
    index_ = -1;
    band_.reset();
    orv::Input* in = input();
    if (!in) return;
    for (phone::PadBand b : kBands)
        if (in->is_action_pressed(action_of(b))) in->action_release(action_of(b));
}

void BTNController::_input(orv::InputEvent& e) {
    if (e.type != orv::InputEventType::Touch) return;
    const bool tracked = pressed_ && e.finger == index_;
    // A touch that starts on a hidden pad is not the pad's; one already
    // tracked still ends here when the pad is hidden under it.
    if (!tracked && !is_visible_in_tree()) return;
    const orv::Rect pad = global_rect();
    if (!tracked) {
        // Only a fresh press on the pad, while no other finger is tracked.
        if (pressed_ || e.is_drag || !e.pressed || !phone::pad_contains(pad, e.position)) return;
        index_ = e.finger;
        pressed_ = true;
        if (auto band = phone::pad_band(pad, e.position)) apply(*band);
        e.handled = true;
        return;
    }
    if (e.is_drag || e.pressed) {
        if (auto band = phone::pad_band(pad, e.position)) apply(*band);
    } else {
        release_all();
    }
    e.handled = true;
}

void BTNController::_process(double) {
    // Hidden while a finger is on it (the choice closed, the traffic view):
    // nothing stays held.
    if (pressed_ && !is_visible_in_tree()) release_all();
}

const orv::PropertyTable<orv::Node>& BTNController::properties() const {
    using P = orv::Props<BTNController>;
    using B = BTNController;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("left", &B::left),
                                 P::field("right", &B::right),
                                 P::field("up", &B::up),
                                 P::field("down", &B::down),
                                 P::read_only("pressed", [](const B& b) { return b.is_pressed(); }),
                                 P::read_only("touch_index", [](const B& b) { return b.touch_index(); }),
                             });
    return table;
}

}  // namespace orvanta
