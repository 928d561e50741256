#pragma once
// The phone thumb stick's two pictures, drawn at a quarter of their size on
// screen: the ring the knob moves in (90 x 90, a dark see-through disc with a
// sand rim and amber marks at the four directions) and the knob (30 x 30, an
// amber cap lit from the top left, with a sand grip ring).
#include "canvas.h"

namespace portraits {

Canvas stick_base_picture();
Canvas stick_tip_picture();

}  // namespace portraits
