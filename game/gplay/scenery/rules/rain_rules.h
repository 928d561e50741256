#pragma once
// The rules of the rain streaks round the camera, free of nodes: where a drop
// lies in the box that travels with the camera, which way a streak leans and
// how long it is drawn.
#include <glm/vec3.hpp>

namespace orvanta::scenery {

// A point brought into the box of half-size `half` round `centre` by whole
// box steps along each axis, so drops that leave one side come back on the
// other and the box never empties however far the camera goes.
glm::vec3 wrap_into_box(glm::vec3 p, glm::vec3 centre, glm::vec3 half);

// How the rain moves as the camera sees it: falling at `fall_speed`, carried
// by the wind's horizontal parts, minus the camera's own velocity. A plane
// flying fast therefore sees the streaks lean towards it.
glm::vec3 rain_relative_velocity(float fall_speed, glm::vec3 wind, glm::vec3 camera_velocity);

// A streak is the path of its drop over `exposure` seconds, kept between
// `shortest` and `longest` so rain at rest still reads as lines.
float streak_length(glm::vec3 relative_velocity, float exposure, float shortest, float longest);

// The camera's velocity from its move over one frame, eased towards the new
// value; a jump farther than `jump` (a camera switch, the world's origin
// moved) forgets the old velocity instead of flinging the rain.
glm::vec3 eased_camera_velocity(glm::vec3 previous_velocity, glm::vec3 moved, double delta, float jump);

}  // namespace orvanta::scenery
