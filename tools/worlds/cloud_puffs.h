#pragma once
// Low-poly cloud puffs: lumpy faceted cloud shapes scattered round the cloud
// layers' heights, as one generated scene of two multi-copy meshes that the
// world's cloud group instances (it travels with the plane like the layers).
#include <string>

#include "gen_common.h"
#include "orv/value.h"

namespace worldgen {

inline constexpr const char* kCloudPuffsScene = "Assets/Default/sky/CloudPuffs.scene.json";

// A Node3D "CloudPuffs" holding "Puffs" and "Puffs2", one shape each, their
// copies at the layer heights (about 250, 430 and 790 over the terrain) out
// to the fog's end round the group's centre.
orv::Value cloud_puffs_scene();

bool write_cloud_puffs(const Output& out);

}  // namespace worldgen
