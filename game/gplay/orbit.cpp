/*
 * Leaves the frame hooks empty and answers nullptr from camera(), which callers must allow for.
 */
#include "game/gplay/orbit.h"

#include "orv/scene3d/camera3d.h"

namespace orvanta {

orbit::orbit() = default;
orbit::~orbit() = default;
orv::Camera3D* orbit::camera() const { return nullptr; }
void orbit::_ready() {}
void orbit::_physics_process(double) {}

}  // namespace orvanta
