#pragma once
// Gui: the GUI stage of input, and drawing of all canvas items.
// Mouse and touch events go to the top-most visible control under the
// pointer (higher canvas layers first, later siblings first); keys and text go
// to the focused control. A control that takes an event marks it handled.
// Touches are tracked per finger: the control that took finger N's press gets
// N's drags (as mouse motion) and N's lift wherever the finger is then; a drag
// never presses anything, and each finger holds its own control, so a second
// finger can hold a second button while the first is down.
// Game-pad focus moves with ui_focus_next/prev and the ui_ direction actions;
// while nothing has the focus, the first of those lands it on the screen's
// default control. ui_cancel presses the shown back button (cancel_button).
#include <map>
#include <vector>

#include "orv/handle.h"
#include "orv/input_event.h"
#include "orv/ui/control.h"

namespace orv {

class SceneTree;
class DrawList;

class Gui {
public:
    explicit Gui(SceneTree& tree);
    ~Gui();

    // Installs this GUI as the tree's GUI input stage.
    void attach();
    void handle(InputEvent& e);

    Control* focused() const { return focus_.get(); }
    void set_focus(Control* c);
    Control* hovered() const { return hover_.get(); }
    // Focusable controls in focus order (tree order, visible only).
    std::vector<Control*> focus_chain() const;
    // Where the focus goes when a screen gives it: the top-most (last in the
    // chain) control marked as the default, so an open panel's default wins
    // over the screen's below it; else the first of the chain; null when
    // nothing can take the focus.
    Control* default_focus_control() const;
    // Gives the focus to the default control unless a shown control already
    // holds it (a focus sink included). A text field's keyboard focus is
    // given up: a pad player cannot type. True when the focus moved.
    bool focus_default();

    // Top-most control under a design-space point that takes the mouse.
    Control* control_at(glm::vec2 p) const;

    // Fills the list with every visible canvas item, layer by layer.
    void draw(DrawList& list) const;

    static Gui* of(const SceneTree* tree);

    // The control that finger `finger`'s press went to while it is down, or null.
    Control* touch_holder(int finger) const;

private:
    void move_focus(int step);
    bool press_cancel_button();
    void handle_touch(InputEvent& e);
    void hover(Control* target);
    // A press on `target`: the focus follows it as it does for clicks.
    void take_press_focus(Control* target);
    // Delivers to `target`, then to its parents while they let the event
    // pass; returns the control that marked it handled (null if none did).
    Control* deliver(Control* target, InputEvent& e);
    SceneTree& tree_;
    Handle<Control> focus_;
    Handle<Control> hover_;
    Handle<Control> mouse_down_;                  // control that received the last button press
    std::map<int, Handle<Control>> finger_down_;  // touch index -> control that took its press
};

}  // namespace orv
