#include "game/gplay/map/MainCamera.h"

#include "orv/input_event.h"

namespace orvanta {

void MainCamera::_unhandled_input(orv::InputEvent& e) {
    if (e.type == orv::InputEventType::MouseButton && e.button == 1) {
        moving_ = e.pressed;
        last_ = e.position;
        e.handled = true;
    } else if (e.type == orv::InputEventType::MouseMotion && moving_) {
        // Moving the camera against the pointer keeps the picture under it.
        position += last_ - e.position;
        last_ = e.position;
        e.handled = true;
    }
}

}  // namespace orvanta
