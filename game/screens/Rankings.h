#pragma once
// Rankings: the rankings board of the main menu's stats window (on
// PanelStats/Monitor/Rankings). A second after the main menu opens it sorts
// the player and the six rivals of the save by XP, one comparison a frame,
// and fills its seven rows once: portrait, name, airline, XP and rank icon,
// the player's row in its own colour.
#include <optional>

#include "game/screens/rules/rankings_rules.h"
#include "orv/ui/control.h"

namespace orvanta {

class Rankings : public orv::Control {
    ORV_CLASS(Rankings, orv::Control)
public:
    // The board's rows "1" to "7", under this container.
    static constexpr const char* kBoard = "Board";
    static constexpr int kRows = 7;
    static constexpr const char* kPlayerColour = "#df8d07";
    static constexpr const char* kRivalColour = "#8ec07c";
    // The board waits this long after the main menu opens.
    static constexpr double kWait = 1.0;

    double clock = 0.0;
    bool competitors_made = false;
    bool xp_made = false;
    bool filled = false;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;

private:
    void fill();
    void fill_row(orv::Node* row, const rankings::Competitor& c, double xp);

    std::optional<rankings::RankingSort> sort_;
};

}  // namespace orvanta
