#pragma once

namespace orvanta {

// The fire-fighting mission: the mission node, the fires, their markers and the water loads.
void register_fire_classes();

}  // namespace orvanta
