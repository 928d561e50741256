#pragma once
// Registers the script classes of the camera rigs of the 3D scenes, with the
// plane sounds that listen through them.
namespace orvanta {

void register_cameras_classes();

}  // namespace orvanta
