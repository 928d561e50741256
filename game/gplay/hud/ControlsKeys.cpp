#include "game/gplay/hud/ControlsKeys.h"

#include "game/data/game_manager.h"
#include "game/gplay/hud/controls_help.h"
#include "game/node_helpers.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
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
    if (auto* hint = dynamic_cast<orv::Label*>(panel->find_node(kShotModeLabel)))
        hint->set_text(shot_mode_hint(in));

    // A phone has no keyboard: the controller column takes the whole panel.
    const GameManager* g = gm(this);
    auto* left = dynamic_cast<orv::Control*>(panel->find_node("VBoxL"));
    auto* right = dynamic_cast<orv::Control*>(panel->find_node("VBoxR"));
    if (g && g->mobile && left && right) {
        left->hide();
        right->stretch_ratio = 2.0f;
        const glm::vec2 at = right->position();
        const float right_edge = at.x + right->size().x;
        right->set_position({left->position().x, at.y});
        right->set_size({right_edge - left->position().x, right->size().y});
    }
}

std::string ControlsKeys::shot_mode_hint(const orv::Input& in) {
    const std::vector<std::string> keys = action_labels(in, "hideUI", HelpColumn::Keyboard);
    if (keys.empty()) return "";
    std::string joined;
    for (const std::string& k : keys) joined += (joined.empty() ? "" : ", ") + k;
    return orv::tr("K_HELP_SHOTMODE") + ": " + joined;
}

}  // namespace orvanta
