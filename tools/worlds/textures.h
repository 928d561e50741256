#pragma once
// Pictures of the world look: sky domes, cloud layers, house, building and
// runway pictures in their day and night versions, ground details.
#include "gen_common.h"

namespace worldgen {

bool write_textures(const Output& out);

}  // namespace worldgen
