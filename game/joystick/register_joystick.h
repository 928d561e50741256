#pragma once

namespace orvanta {

// Registers the phone thumb sticks: the live one and the older copy.
void register_joystick_classes();

}  // namespace orvanta
