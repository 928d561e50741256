#pragma once
// Registers the start-up scripts: the start screen's two variants, the
// loading screen, the music player and the Steam set-up with its phone twin.
namespace orvanta {

void register_startup_classes();

}  // namespace orvanta
