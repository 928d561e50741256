#pragma once
// GoTraining: the training instructions of the flight scene's top layer. It
// types into its text box `InstructorLabel` in the fixed-rate update (one
// character per step), even while hidden; releasing `btn_cancel` hides it.
// Its typing click is the player among the children of its 2nd ancestor.
#include "game/text/rules/palette.h"
#include "game/text/type_writer.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class GoTraining : public orv::Panel {
    ORV_CLASS(GoTraining, orv::Panel)
public:
    GoTraining();

    void _call_menu0();  // before the flight
    void _call_menu1();  // when the training flight ends
    int page() const { return page_; }

    orv::RichTextLabel* text_box() const { return box_.get(); }
    TypeWriter writer;
    Palette palette;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void fill(int page);
    orv::Handle<orv::RichTextLabel> box_;
    int page_ = -1;
};

}  // namespace orvanta
