#pragma once
// Registers the scripts of the AI planes: their flight model and their pilot.
namespace orvanta {
void register_plane_ai_classes();
}
