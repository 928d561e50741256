#include "game/fx/PictureFitter.h"

#include "game/fx/screen_fit.h"

namespace orvanta {

void PictureFitter::_process(double /*delta*/) {
    if (!watch_.changed()) return;
    const float w = watch_.width(), h = watch_.height();
    const fit::Span span = fit::fitted_picture(w, h);
    // The span is in window pixels; the picture is laid out in design units.
    const glm::vec2 left = fit::to_design({span.left, 0.0f}, w, h);
    const glm::vec2 width = fit::to_design({span.width, 0.0f}, w, h);
    set_position({left.x, position().y});
    set_size({width.x, size().y});
}

}  // namespace orvanta
