#pragma once
// Drives a headless tree the way a player would: clicks on controls by node
// path, typed text, key presses and actions, all through the input pipeline.
#include <string>

#include "orv/scene_tree.h"

namespace orvtest {

class UiDriver {
public:
    explicit UiDriver(orv::SceneTree& tree, double dt = 1.0 / 60) : tree_(tree), dt_(dt) {}

    // Presses and releases the left mouse button on the centre of the control
    // at `path` (relative to the current scene); false when there is none.
    bool click(const std::string& path);
    void click_at(float x, float y);
    void type(const std::string& utf8);
    void key(const std::string& key_name, bool pressed, int mods = 0);
    void tap_key(const std::string& key_name, int mods = 0);
    // A button of game pad `device` ("a", "b", "dpdown", ...), as the backend
    // sends it; the pad must be connected (Input::pad_connected) for screens
    // to treat the player as a pad player.
    void pad(const std::string& button_name, bool pressed, int device = 0);
    void tap_pad(const std::string& button_name, int device = 0);
    void frames(int n = 1);

private:
    orv::SceneTree& tree_;
    double dt_;
};

}  // namespace orvtest
