#pragma once
// Registers the script classes of the cockpit HUD: the HUD controller with its NAV keypad, the message box
// and the check list.
namespace orvanta {

void register_hud_classes();

}  // namespace orvanta
