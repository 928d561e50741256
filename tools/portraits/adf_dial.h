#pragma once
// The phone HUD's beacon dial, 40 x 40 each, all centred on the same point
// so that they turn about the dial's centre: the compass card (ticks every
// 10 degrees, long ones every 30, the letters N, E, S and W with their tops
// to the rim), the beacon needle (amber arrow through the centre), the course
// needle (green, an open head and a cross bar at its tail) and the fixed
// glass over them (the heading mark at the top and the aircraft symbol).
#include "canvas.h"

namespace portraits {

Canvas adf_card_picture();
Canvas adf_pointer_picture();
Canvas adf_course_picture();
Canvas adf_glass_picture();

}  // namespace portraits
