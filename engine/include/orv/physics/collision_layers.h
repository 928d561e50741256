#pragma once
// Collision layers and masks: 32 bits, layer n (1..32) is bit n-1.
//
// An object is ON the layers of its `collision_layer` and LOOKS AT the layers
// of its `collision_mask`:
//   - a moving body stops at a body whose layer it masks;
//   - an area detects a body (or another area) whose layer it masks;
//   - a ray hits objects whose layer it masks.
//
// In scene files a layer or mask is either a number (the bits themselves:
// 1 = layer 1, 5 = layers 1 and 3) or a list of layer numbers 1..32
// ([1, 3] = layers 1 and 3; [] = none). Numbers outside 0..2^32-1 and layer
// numbers outside 1..32 are refused.
#include <cstdint>

#include "orv/value_fwd.h"

namespace orv {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// Bit of a layer number 1..32 (0 for anything else).
constexpr uint32_t layer_bit(int layer) {
    return (layer >= 1 && layer <= 32) ? (uint32_t{1} << (layer - 1)) : 0u;
}

// Reads a number or a list of layer numbers; false (out untouched) when bad.
bool value_to_layers(const Value& v, uint32_t& out);

}  // namespace orv
