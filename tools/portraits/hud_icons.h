#pragma once
// The cockpit HUD's icons, 32 x 32: the check-list boxes (empty and ticked)
// and the radio-compass and co-pilot lamps of the top bar, lit and dark; the
// markers drawn over the 3D view and the gate panel's stamp.
#include "canvas.h"

namespace portraits {

Canvas check_box_icon(bool ticked);
Canvas adf_icon(bool on);
Canvas copilot_icon(bool on);

// Pictures of the markers that follow points of the world:
// the radio beacon's marker (an amber diamond with radio arcs), 32 x 32;
// the airports' place mark (a downward pointer over the label), 32 x 32;
// the player's plane seen from far (a chevron), 32 x 32;
// the sun glare (a ring and rays in stepped alpha, no blur), 64 x 64.
Canvas beacon_marker_icon();
Canvas place_mark_icon();
Canvas plane_mark_icon();
Canvas sun_glare_picture();
// The stamp of the gate-arrival panel, 64 x 40: "GATE" in a rounded frame
// with a parked plane's nose at the jet bridge.
Canvas gate_stamp_picture();
// The mood icons of the passengers' speech bubbles, 32 x 32: a round face,
// smiling on green (happy) or frowning on red under angry brows.
Canvas mood_icon(bool happy);

}  // namespace portraits
