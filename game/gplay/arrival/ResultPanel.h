#pragma once
// ResultPanel: the route flight's result sheet in the flight scene's top
// layer. The arrival manager fills it; this script only hands the sheet's two
// buttons (end flight, continue to the gate) to the manager and keeps the
// sheet answering while the game is paused.
#include "orv/ui/control.h"

namespace orvanta {

class ResultPanel : public orv::Control {
    ORV_CLASS(ResultPanel, orv::Control)
public:
    static constexpr const char* kEndFlight = "btnEndFlight";
    static constexpr const char* kContinue = "btnContinue";

protected:
    void _ready() override;
};

}  // namespace orvanta
