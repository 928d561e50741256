#pragma once
// GatesFinal: the gate-arrival panel (`ResultPanel2` of the flight scene's
// top layer). The gate area fills it for the airport reached: the head
// welcomes the player at the airport, and the airport's short description
// types itself into `text1` together with the scene's own `text2`. Its
// end-flight button ends the flight the way the result sheet's does.
#include <string>

#include "game/text/rules/type_clock.h"
#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orv {
class Label;
class RichTextLabel;
}  // namespace orv

namespace orvanta {

class GatesFinal : public orv::Control {
    ORV_CLASS(GatesFinal, orv::Control)
public:
    static constexpr const char* kEndFlight = "btnContainer/btnEndFlight";

    GatesFinal();
    ~GatesFinal() override;

    // Fills the panel for the airport with that CODE.
    void call_gatesFinal(const std::string& placeCode);
    orv::Control* end_flight_button() const;

    TypeClock clock;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // The visible and total character counts of a text box (Label or rich text).
    static bool counts(orv::Node* box, int& visible, int& total);
    static void reveal_one(orv::Node* box);

    orv::Handle<orv::Node> text1_, text2_;
    bool typing_ = false;
};

}  // namespace orvanta
