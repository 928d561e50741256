/*
 * Gives the physics step an empty body, so it does nothing.
 */
#include "game/gplay/PassByCam.h"

namespace orvanta {

PassByCam::PassByCam() = default;
PassByCam::~PassByCam() = default;
void PassByCam::_physics_process(double) {}

}  // namespace orvanta
