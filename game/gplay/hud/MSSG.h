#pragma once
// MSSG: the cockpit's message box for ATC instructions and co-pilot remarks,
// a rich-text box inside `MSSGPanel` of the HUD. It lays the text down in
// coloured segments, types it out letter by letter with a click per letter,
// closes co-pilot remarks by themselves after 15 s, and keeps the heading
// and altitude of the last ATC instruction as texts for the compliance test.
#include <string>
#include <vector>

#include "game/gplay/hud/rules/hud_message.h"
#include "game/text/type_writer.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class MSSG : public orv::RichTextLabel {
    ORV_CLASS(MSSG, orv::RichTextLabel)
public:
    static constexpr double kAutoHide = 15.0;  // seconds a message shows while usaTimer is set
    static constexpr double kTypeTick = 0.05;  // seconds per typed character

    MSSG();
    ~MSSG() override;

    std::string anguloToWP;  // last ATC heading, whole degrees padded to three characters
    std::string altitude;    // last ATC altitude in feet, written the same way
    bool counter = false;    // the auto-hide count is armed
    double timerK2 = 0.0;    // seconds counted toward the auto-hide
    std::string player;      // the flown aircraft's NAME

    // An ATC instruction: turn to angle degrees, go to alt feet.
    void _call_mssg(double angle, double alt);
    // Co-pilot message n (1 to 4 and 6 to 8); any other n shows nothing.
    void call_copilot(int n);

    // The message on show (or last shown) is an ATC instruction.
    bool showing_atc() const { return atc_form_; }
    // Hides the whole panel and the portrait (the HUD does it when the pilot complies).
    void hide_panel();
    // The panel around the box, its ATC badge and the co-pilot portrait.
    orv::CanvasItem* panel() const { return panel_.get(); }
    orv::CanvasItem* atc_badge() const { return atc_badge_.get(); }
    orv::CanvasItem* portrait() const { return portrait_.get(); }
    TypeWriter& typewriter() { return typer_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void bind_panel();
    void open(bool atc_form);
    void lay_down(const std::vector<MsgSegment>& segments);
    void set_portrait();

    TypeWriter typer_;
    bool atc_form_ = false;
    orv::Handle<orv::CanvasItem> panel_, atc_badge_, portrait_;
};

}  // namespace orvanta
