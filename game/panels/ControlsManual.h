#pragma once
// ControlsManual: the office's controls manual (node `Panel_Controls`). Its
// text labels (keyboard and game-pad columns with their headings and notes)
// type themselves; `_call_menu` sets every one back to no character, so that
// the whole manual types out again whenever the controls page opens.
#include "orv/ui/control.h"

namespace orvanta {

class ControlsManual : public orv::Control {
    ORV_CLASS(ControlsManual, orv::Control)
public:
    void _call_menu();
    // How many typing labels the manual holds.
    int labels() const;
};

}  // namespace orvanta
