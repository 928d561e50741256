#pragma once
// ControlsKeys: writes the controls help of the flight's help panel at set-up,
// from the input map the game has loaded: the keyboard column into the label
// `controlsINfo2` and the game-pad column into `controlsINfo`, both found
// below this node's parent (the help panel), and the screenshot-mode line
// into `ControlsInfo7`. On a phone only the game-pad column is shown.
#include <string>

#include "orv/node.h"

namespace orv {
class Input;
}

namespace orvanta {

class ControlsKeys : public orv::Node {
    ORV_CLASS(ControlsKeys, orv::Node)
public:
    static constexpr const char* kKeyboardLabel = "controlsINfo2";
    static constexpr const char* kPadLabel = "controlsINfo";
    static constexpr const char* kShotModeLabel = "ControlsInfo7";

    // The screenshot-mode line: its name and the keys bound to "hideUI";
    // empty when no key is bound.
    static std::string shot_mode_hint(const orv::Input& in);

protected:
    void _ready() override;
};

}  // namespace orvanta
