#pragma once
// Registers the screen effects: pixelation, screen style, fitting and blinking.
namespace orvanta {

void register_fx_classes();

}  // namespace orvanta
