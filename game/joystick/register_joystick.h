#pragma once

namespace orvanta {

// Registers the phone thumb stick's classes.
void register_joystick_classes();

}  // namespace orvanta
