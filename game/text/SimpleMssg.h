#pragma once
// SimpleMssg: the reusable message panel of the career screens. The caller
// shows the panel, sets `mssg` (as a rule a translated key) and calls
// _call_menu(); the panel's coloured text box (its first RichTextLabel child)
// then types the message in the item colour, one character per frame with the
// typing click and the usual pauses. The panel types whether shown or not;
// its click player is the one of its 3rd ancestor (the screen's).
#include <string>

#include "game/text/rules/palette.h"
#include "game/text/type_writer.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class SimpleMssg : public orv::Panel {
    ORV_CLASS(SimpleMssg, orv::Panel)
public:
    SimpleMssg();

    std::string mssg;
    // A free number that the fleet plane card fills; the panel does not read it.
    int idx = 0;

    // Clears the text box and types `mssg` from its first character.
    void _call_menu();

    orv::RichTextLabel* text_box() const { return box_.get(); }
    TypeWriter writer;
    Palette palette;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Handle<orv::RichTextLabel> box_;
};

}  // namespace orvanta
