/*
 * Converts a loosely typed value into a 32-bit layer mask, given either as the mask number itself
 * or as a list of layer numbers 1..32. On failure out keeps its old value.
 */
#include "orv/physics/collision_layers.h"

#include "orv/value.h"

namespace orv {

bool value_to_layers(const Value& v, uint32_t& out) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        const auto n = v.get<int64_t>();
        if (n < 0 || n > int64_t{0xFFFFFFFF}) return false;
        out = static_cast<uint32_t>(n);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Whole floats such as 3.0 pass; 2.5 becomes 2 in the round trip and is refused.
        if (d < 0 || d > 4294967295.0 || d != static_cast<double>(static_cast<int64_t>(d))) return false;
        out = static_cast<uint32_t>(d);
        return true;
    }
    if (v.is_array()) {
        uint32_t bits = 0;
        for (const auto& e : v) {
            if (!e.is_number_integer() && !e.is_number_unsigned()) return false;
            const auto layer = e.get<int64_t>();
            if (layer < 1 || layer > 32) return false;
            bits |= layer_bit(static_cast<int>(layer));
        }
        // Written only after every entry has passed. An empty list gives 0, and repeated layers
        // merge.
        out = bits;
        return true;
    }
    return false;
}

}  // namespace orv
