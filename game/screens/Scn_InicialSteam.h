#pragma once
// Scn_InicialSteam: the PC start screen. Besides the start screen's work it
// keeps GameManager's list of connected game pads up to date every frame.
// Its issue field `IssueText` and notice `ISSUE` sit directly in the screen.
#include "game/screens/start_screen.h"

namespace orvanta {

class Scn_InicialSteam : public StartScreen {
    ORV_CLASS(Scn_InicialSteam, StartScreen)
protected:
    bool phone_variant() const override { return false; }
    orv::LineEdit* issue_field() const override;
    std::vector<orv::Node*> issue_nodes() const override;
    void variant_process() override;
};

}  // namespace orvanta
