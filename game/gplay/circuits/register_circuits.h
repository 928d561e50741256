#pragma once

namespace orvanta {

// The training circuit and the ground-seeking marker.
void register_circuits_classes();

}  // namespace orvanta
