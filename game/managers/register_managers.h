#pragma once
// Registers the managers scenes attach: the world, the route generator and the music player.
namespace orvanta {

void register_managers_classes();

}  // namespace orvanta
