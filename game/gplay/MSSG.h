#pragma once
// MSSG: the cockpit's message box for ATC instructions and co-pilot remarks,
// a rich-text box inside `MSSGPanel` of the HUD. It lays the text down in
// coloured segments, types it out letter by letter with a click per letter,
// closes co-pilot remarks by themselves after 15 s, and keeps the heading
// and altitude of the last ATC instruction as texts for the compliance test.
#include <string>

#include "orv/ui/controls.h"

namespace orvanta {

class MSSG : public orv::RichTextLabel {
    ORV_CLASS(MSSG, orv::RichTextLabel)
public:
    MSSG();
    ~MSSG() override;

    std::string anguloToWP;  // last ATC heading, whole degrees padded to three characters
    std::string altitude;    // last ATC altitude in feet, written the same way
    bool counter = false;    // the auto-hide count is armed
    double timerK2 = 0.0;    // seconds counted toward the auto-hide

    // An ATC instruction: turn to angle degrees, go to alt feet.
    void _call_mssg(double angle, double alt);
    // Co-pilot message n (1 to 4 and 6 to 8); any other n shows nothing.
    void call_copilot(int n);

protected:
    void _ready() override;
    void _process(double delta) override;
};

}  // namespace orvanta
