#include "game/gplay/hud/ControlsKeys.h"

#include "game/gplay/hud/controls_help.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"

namespace orvanta {

void ControlsKeys::_ready() {
    orv::Node* panel = parent();
    if (!panel || !tree()) return;
    const orv::Input& in = tree()->input();
    if (auto* keys = dynamic_cast<orv::Label*>(panel->find_node(kKeyboardLabel)))
        keys->set_text(controls_help_text(in, HelpColumn::Keyboard));
    if (auto* pad = dynamic_cast<orv::Label*>(panel->find_node(kPadLabel)))
        pad->set_text(controls_help_text(in, HelpColumn::Pad));
}

}  // namespace orvanta
