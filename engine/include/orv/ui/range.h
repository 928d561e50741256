#pragma once
// Range controls: a value between a minimum and a maximum, snapped to a step.
// ProgressBar shows it; HSlider lets the player set it by dragging, clicking
// or with left/right while focused.
#include "orv/render/font.h"
#include "orv/ui/control.h"

namespace orv {

class Range : public Control {
    ORV_CLASS(Range, Control)
public:
    double min_value = 0.0;
    double max_value = 100.0;
    double step = 1.0;  // 0: no snapping
    double value() const { return value_; }
    // Clamps and snaps; emits value_changed when the value changes.
    void set_value(double v);
    // 0..1 of the way from min to max.
    double ratio() const;
    Signal<double> value_changed;
    const PropertyTable<Node>& properties() const override;

private:
    double value_ = 0.0;
};

class ProgressBar : public Range {
    ORV_CLASS(ProgressBar, Range)
public:
    ProgressBar();
    glm::vec4 bg_color;
    glm::vec4 fill_color;
    bool show_percentage = false;
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;
};

class HSlider : public Range {
    ORV_CLASS(HSlider, Range)
public:
    HSlider();
    bool editable = true;
    glm::vec4 track_color;
    glm::vec4 grabber_color;
    void gui_input(InputEvent& e) override;
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    void set_from_x(float x);
    bool dragging_ = false;
};

}  // namespace orv
