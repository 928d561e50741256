#pragma once
// Whether two materials draw alike, so that copies using equal but separate
// materials (scene files often give each node its own inline material) still
// share one instanced draw call.
#include <cstdint>

namespace orv {
class Material3D;
}

namespace orv::gl3d {

// Equal for materials that draw alike (a hash: equal keys need same_look too).
uint64_t look_key(const Material3D& m);
bool same_look(const Material3D& a, const Material3D& b);

}  // namespace orv::gl3d
