#pragma once
// Scn_Inicial_Mobile: the phones' start screen. It behaves as the PC one,
// without the game-pad poll; its issue field and notice sit in the panel
// `PNL_Issue` (`PNL_Issue/IssueText`, `PNL_Issue/ISSUE`).
#include "game/screens/start_screen.h"

namespace orvanta {

class Scn_Inicial_Mobile : public StartScreen {
    ORV_CLASS(Scn_Inicial_Mobile, StartScreen)
protected:
    bool phone_variant() const override { return true; }
    orv::LineEdit* issue_field() const override;
    std::vector<orv::Node*> issue_nodes() const override;
};

}  // namespace orvanta
