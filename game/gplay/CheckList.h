#pragma once
// CheckList: the cockpit's check list. It holds three lists (route, training,
// circuit), shows the one of the flight mode and ticks a row by step name.
#include <string>

#include "orv/ui/control.h"

#include "game/plane/flight_links.h"

namespace orvanta {

class CheckList : public orv::Control, public CheckListLink {
    ORV_CLASS(CheckList, orv::Control)
public:
    CheckList();
    ~CheckList() override;

    // Ticks the row of that step in the list of the current flight mode;
    // unknown names and ticked rows change nothing.
    void set_param(const std::string& step) override;

protected:
    void _ready() override;
};

}  // namespace orvanta
