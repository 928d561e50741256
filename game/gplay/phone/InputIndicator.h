#pragma once
// InputIndicator: a dot (child `Point`) that shows the player plane's tilt
// input, its rollAccel across and its pitchAccel down, inside a square of 115
// units each way from the indicator's centre; the dot glides toward the input
// so that it settles rather than jitters. The indicator's units are window
// pixels x window height x 0.7 / 1080, recomputed after each window size
// change, so it keeps its share of the screen on any phone.
//
// With `inicio` false it shows itself exactly while the outside orbit camera
// is current, the traffic overlay is hidden and the thumb stick is not in use;
// with `inicio` true the panel that holds it decides (the calibration's test
// view).
#include <glm/vec2.hpp>

#include "game/fx/window_watch.h"
#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orvanta {

class FS;

class InputIndicator : public orv::Control {
    ORV_CLASS(InputIndicator, orv::Control)
public:
    bool inicio = false;

    // The dot's place from the centre, in indicator units (-115..115 each way).
    glm::vec2 dot() const { return dot_; }
    // Where the dot heads for, in indicator units.
    glm::vec2 target() const { return target_; }
    // Window pixels per indicator unit.
    float scale() const { return scale_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void refit();
    void place_dot();

    orv::Handle<FS> plane_;
    orv::Handle<orv::Control> point_;
    glm::vec2 laid_size_{0.0f};   // the indicator's own size in its units (as laid out)
    glm::vec2 centre_{0.0f};      // its centre in design units (as laid out)
    glm::vec2 point_size_{0.0f};  // the dot's size in indicator units
    glm::vec2 dot_{0.0f}, target_{0.0f};
    float scale_ = 1.0f;
    WindowWatch watch_;
};

}  // namespace orvanta
