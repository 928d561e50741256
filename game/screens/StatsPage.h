#pragma once
// What the main menu asks of its statistics page (the script on
// PanelStats/Monitor/Stats1): build the fleet rows, and type the columns when
// the panel opens. The statistics page's script implements it; a layout
// without one still opens and closes the panel.
namespace orvanta {

class StatsPage {
public:
    virtual ~StatsPage() = default;
    virtual void set_list() = 0;
    virtual void _callStats() = 0;
};

}  // namespace orvanta
