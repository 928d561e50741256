#pragma once
// Registers the script classes of the camera rigs of the 3D scenes and the plane sounds.
namespace orvanta {

void register_cameras_classes();

}  // namespace orvanta
