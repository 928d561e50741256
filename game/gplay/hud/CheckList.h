#pragma once
// CheckList: the cockpit's check list. It holds three lists (route, training,
// circuit), shows the one of the flight mode and ticks a row by step name.
#include <string>
#include <vector>

#include "game/plane/model/flight_links.h"
#include "orv/ui/control.h"

namespace orvanta {

class CheckList : public orv::Control, public CheckListLink {
    ORV_CLASS(CheckList, orv::Control)
public:
    static constexpr const char* kCheckedIcon = "Assets/UI/Icons/Checked.png";
    static constexpr const char* kPhoneFont = "Assets/Fonts/Pix18";

    CheckList();
    ~CheckList() override;

    // Ticks the row of that step in the list of the current flight mode;
    // unknown names and ticked rows change nothing.
    void set_param(const std::string& step) override;

    // The row of `step` in the list of the current flight mode shows the tick.
    bool is_ticked(const std::string& step) const;

protected:
    void _ready() override;

private:
    orv::Node* row_of(const std::string& step) const;
    // Steps already ticked this flight (the flight model reports some every update).
    std::vector<std::string> ticked_;
};

}  // namespace orvanta
