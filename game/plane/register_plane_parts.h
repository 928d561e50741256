#pragma once
// Registers the script classes of the scripts on the parts of the plane scenes: animation managers and plane-bound effects.
namespace orvanta {

void register_plane_parts_classes();

}  // namespace orvanta
