#pragma once
// Liveries and thumbnails of one aircraft folder, drawn from the plane scene's
// own model so pictures and model always agree.
#include <string>

#include "gen_common.h"

namespace worldgen {

// `content_src` is the hand-written content folder holding
// "Assets/Fabs/Airliners/<name>/<name>.scene.json".
bool write_aircraft_art(const Output& out, const std::string& content_src, const std::string& name);

}  // namespace worldgen
