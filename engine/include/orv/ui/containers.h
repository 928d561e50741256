#pragma once
// Containers that lay out their child controls: HBox and VBox (a row or a
// column with a separation; expanding children share the free space by
// their stretch ratios) and ScrollContainer (one child larger than the box,
// scrolled by the wheel, a drag of the bar, or focus moving inside it).
#include <cstdint>
#include <vector>

#include "orv/ui/control.h"

namespace orv {

class BoxContainer : public Control {
    ORV_CLASS(BoxContainer, Control)
public:
    // A box is only layout: clicks go through it to what lies behind.
    BoxContainer() { set_mouse_filter(MouseFilter::Pass); }
    float separation = 4.0f;
    // Places the children now (also done every frame and when children change).
    void layout();
    const PropertyTable<Node>& properties() const override;

protected:
    virtual bool vertical() const { return false; }
    void _ready() override { layout(); }
    // Lays out again only when something the layout reads has changed since.
    void _process(double) override {
        if (!layout_current()) layout();
    }
    void _child_changed() override { layout(); }

private:
    // What the last layout read and left: the box, and each child control's
    // visibility, stretch settings and resulting place.
    struct Placed {
        Control* control = nullptr;
        bool visible = false;
        bool expand_h = false, expand_v = false;
        float ratio = 0;
        glm::vec2 position{0.0f}, size{0.0f}, min{0.0f};
    };
    const std::vector<Control*>& child_controls();
    void remember_layout();
    bool layout_current();
    std::vector<Control*> kids_;
    TreeStamp kids_found_;
    std::vector<Placed> placed_;
    glm::vec2 placed_box_{-1.0f};
    float placed_separation_ = 0;
    bool vertical_ = false;
};

class HBoxContainer : public BoxContainer {
    ORV_CLASS(HBoxContainer, BoxContainer)
};

class VBoxContainer : public BoxContainer {
    ORV_CLASS(VBoxContainer, BoxContainer)

protected:
    bool vertical() const override { return true; }
};

class ScrollContainer : public Control {
    ORV_CLASS(ScrollContainer, Control)
public:
    ScrollContainer();
    glm::vec2 scroll() const { return scroll_; }
    // Clamped to what the content allows.
    void set_scroll(glm::vec2 s);
    float wheel_step = 60.0f;
    bool scroll_horizontal = false;
    // The scrollable extent: content size minus the box, never negative.
    glm::vec2 max_scroll() const;
    // Scrolls just enough to show a control inside the content.
    void ensure_visible(const Control* c);

    void gui_input(InputEvent& e) override;
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

protected:
    void _process(double) override;

private:
    Control* content() const;
    glm::vec2 scroll_{0.0f};
    bool dragging_ = false;
    float drag_from_ = 0;
    float drag_scroll_ = 0;
};

}  // namespace orv
