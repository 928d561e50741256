/*
 * Gives the HUD controller its construction, frame callbacks and keypad operations, all with empty
 * bodies.
 */
#include "game/gplay/UIControl.h"

#include "orv/ui/range.h"

namespace orvanta {

UIControl::UIControl() = default;
UIControl::~UIControl() = default;
void UIControl::accept() {}
void UIControl::adf_set() {}
void UIControl::_ready() {}
void UIControl::_process(double) {}

}  // namespace orvanta
