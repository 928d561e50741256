#pragma once
// ControlsKeys: writes the controls help of the flight's help panel at set-up,
// from the input map the game has loaded: the keyboard column into the label
// `controlsINfo2` and the game-pad column into `controlsINfo`, both found
// below this node's parent (the help panel).
#include "orv/node.h"

namespace orvanta {

class ControlsKeys : public orv::Node {
    ORV_CLASS(ControlsKeys, orv::Node)
public:
    static constexpr const char* kKeyboardLabel = "controlsINfo2";
    static constexpr const char* kPadLabel = "controlsINfo";

protected:
    void _ready() override;
};

}  // namespace orvanta
