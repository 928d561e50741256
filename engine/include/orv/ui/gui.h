#pragma once
// Gui: the GUI stage of input, and drawing of all canvas items.
// Mouse and touch events go to the top-most visible control under the
// pointer (higher canvas layers first, later siblings first); keys and text go
// to the focused control. A control that takes an event marks it handled.
// Game-pad focus moves with ui_focus_next/prev and the ui_ direction actions.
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

    // Top-most control under a design-space point that takes the mouse.
    Control* control_at(glm::vec2 p) const;

    // Fills the list with every visible canvas item, layer by layer.
    void draw(DrawList& list) const;

    static Gui* of(const SceneTree* tree);

private:
    void move_focus(int step);
    SceneTree& tree_;
    Handle<Control> focus_;
    Handle<Control> hover_;
    Handle<Control> mouse_down_;  // control that received the last button press
};

}  // namespace orv
