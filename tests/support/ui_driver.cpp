/*
 * Turns a player's actions into input events, queues them on the tree and runs a frame after each
 * one, so the tree has iterated before the call returns. Clicks and taps are built from a press
 * and a release with a frame in between.
 */
#include "ui_driver.h"

#include "orv/input_event.h"
#include "orv/ui/control.h"

namespace orvtest {

void UiDriver::frames(int n) {
    for (int i = 0; i < n; ++i) tree_.iteration(dt_);
}

// The event is pushed by copy, so the same object is reused with only its pressed flag changed.
void UiDriver::click_at(float x, float y) {
    orv::InputEvent e;
    e.type = orv::InputEventType::MouseButton;
    e.button = 1;
    e.position = {x, y};
    e.pressed = true;
    tree_.push_input(e);
    frames();
    e.pressed = false;
    tree_.push_input(e);
    frames();
}

// A node that is not a Control also gives false. True means the click was sent to the centre of
// its rectangle, not that the control reacted.
bool UiDriver::click(const std::string& path) {
    orv::Node* scene = tree_.current_scene();
    auto* c = scene ? dynamic_cast<orv::Control*>(scene->get_node(path)) : nullptr;
    if (!c) return false;
    glm::vec2 p = c->global_rect().center();
    click_at(p.x, p.y);
    return true;
}

void UiDriver::type(const std::string& utf8) {
    orv::InputEvent e;
    e.type = orv::InputEventType::TextInput;
    e.text = utf8;
    e.pressed = true;
    tree_.push_input(e);
    frames();
}

void UiDriver::key(const std::string& key_name, bool pressed, int mods) {
    orv::InputEvent e;
    e.type = orv::InputEventType::Key;
    e.keycode = orv::key_from_name(key_name);
    e.pressed = pressed;
    e.mods = mods;
    tree_.push_input(e);
    frames();
}

// The key stays down for one frame; use key() to hold it longer.
void UiDriver::tap_key(const std::string& key_name, int mods) {
    key(key_name, true, mods);
    key(key_name, false, mods);
}

void UiDriver::pad(const std::string& button_name, bool pressed, int device) {
    orv::InputEvent e;
    e.type = orv::InputEventType::PadButton;
    e.device = device;
    e.button = orv::pad_button_from_name(button_name);
    e.pressed = pressed;
    tree_.push_input(e);
    frames();
}

void UiDriver::tap_pad(const std::string& button_name, int device) {
    pad(button_name, true, device);
    pad(button_name, false, device);
}

}  // namespace orvtest
