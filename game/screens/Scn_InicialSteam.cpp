/*
 * Finds the start screen's issue controls by node name and rebuilds the game manager's pad list
 * from the pads now connected.
 */
#include "game/screens/Scn_InicialSteam.h"

#include "game/data/game_manager.h"
#include "orv/input.h"
#include "orv/ui/controls.h"

namespace orvanta {

orv::LineEdit* Scn_InicialSteam::issue_field() const {
    return dynamic_cast<orv::LineEdit*>(find_child("IssueText"));
}

std::vector<orv::Node*> Scn_InicialSteam::issue_nodes() const {
    std::vector<orv::Node*> nodes;
    for (const char* name : {"IssueText", "ISSUE"})
        if (orv::Node* n = find_child(name)) nodes.push_back(n);
    return nodes;
}

void Scn_InicialSteam::variant_process() {
    GameManager* gm = game_manager();
    if (!gm || !input()) return;
    // Emptied before refilling, so an unplugged pad drops out and repeated calls add no
    // duplicates.
    gm->controllers.clear();
    for (const orv::PadInfo& pad : input()->connected_pads()) gm->controllers.push_back(pad.device);
}

}  // namespace orvanta
