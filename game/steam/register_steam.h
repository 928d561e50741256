#pragma once
// Registers the platform set-up scripts: the PC one and its phone twin.
namespace orvanta {

void register_steam_classes();

}  // namespace orvanta
