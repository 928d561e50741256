/*
 * Pure arithmetic for the older scaler: scale_pass takes the factor, then each font goes through
 * older_base and older_size.
 */
#include "game/text/rules/older_font_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta::fonts {

double older_factor(int width, int height) { return std::min(width / 1920.0, height / 1080.0); }

int older_size(int base, double factor) {
    return std::max(1, static_cast<int>(std::round(static_cast<double>(base) * factor)));
}

// With base 24 and given 12, a font at 12 starts from 24; one now at 20 starts from 20.
int older_base(bool known, const ScaledFont& remembered, int current) {
    return known && current == remembered.given ? remembered.base : current;
}

}  // namespace orvanta::fonts
