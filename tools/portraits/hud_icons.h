#pragma once
// The cockpit HUD's icons, 32 x 32: the check-list boxes (empty and ticked)
// and the radio-compass and co-pilot lamps of the top bar, lit and dark.
#include "canvas.h"

namespace portraits {

Canvas check_box_icon(bool ticked);
Canvas adf_icon(bool on);
Canvas copilot_icon(bool on);

}  // namespace portraits
