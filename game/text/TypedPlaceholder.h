#pragma once
// A label that types its text out, one character at a time: the first screen
// shows it until the start screen itself exists.
#include "orv/ui/controls.h"

namespace orvanta {

class TypedPlaceholder : public orv::Label {
    ORV_CLASS(TypedPlaceholder, orv::Label)
public:
    double seconds_per_char = 0.04;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    double clock_ = 0;
};

}  // namespace orvanta
