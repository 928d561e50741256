#pragma once
// Registers the script classes of the phone controls: the control choice with
// the tilt calibration, the controller switch, the sensitivity slider, the
// touch pad and the input indicator.
namespace orvanta {

void register_phone_classes();

}  // namespace orvanta
