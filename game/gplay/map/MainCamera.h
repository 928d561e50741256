#pragma once
// MainCamera: a 2D view camera for map views that the player drags with the
// left pointer button; the view follows the pointer. It takes only pointer
// input no control has handled, and marks what it takes as handled.
#include <glm/vec2.hpp>

#include "orv/ui/node2d.h"

namespace orvanta {

class MainCamera : public orv::Camera2D {
    ORV_CLASS(MainCamera, orv::Camera2D)
public:
    bool moving() const { return moving_; }
    void _unhandled_input(orv::InputEvent& event) override;

private:
    bool moving_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace orvanta
