#pragma once
// The two pictures of the phone's tilt calibration, 64 x 64: two hands
// holding the phone level and still while its neutral position is taken
// (a spirit level under it, its bubble centred), and the phone tilted with
// amber arrows both ways for the test that follows.
#include "canvas.h"

namespace portraits {

// `tilted` false: the hold ("holding0"); true: the test ("holding").
Canvas phone_hold_picture(bool tilted);

}  // namespace portraits
