#pragma once
// The two pictures of the briefing's navigation choice, 64 x 64: a control
// tower by an apron under a summer sky (navigation by air-traffic control)
// and the radio-compass panel with its dial and frequency window (own
// navigation by the beacons).
#include "canvas.h"

namespace portraits {

Canvas tower_photo();
Canvas adf_panel_photo();

}  // namespace portraits
