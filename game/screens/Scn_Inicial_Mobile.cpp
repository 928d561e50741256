/*
 * Looks up the start screen's issue controls by fixed paths under one panel.
 */
#include "game/screens/Scn_Inicial_Mobile.h"

#include "orv/ui/controls.h"

namespace orvanta {

orv::LineEdit* Scn_Inicial_Mobile::issue_field() const {
    return dynamic_cast<orv::LineEdit*>(get_node("PNL_Issue/IssueText"));
}

std::vector<orv::Node*> Scn_Inicial_Mobile::issue_nodes() const {
    std::vector<orv::Node*> nodes;
    // A path that finds nothing is skipped, so the list never holds null.
    for (const char* path : {"PNL_Issue", "PNL_Issue/IssueText", "PNL_Issue/ISSUE"})
        if (orv::Node* n = get_node(path)) nodes.push_back(n);
    return nodes;
}

}  // namespace orvanta
