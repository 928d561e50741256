#pragma once
// Stats1: the statistics page of the main menu's stats window (on
// PanelStats/Monitor/Stats1). It shows the airline's logo, the career figures
// and the planes in two typing columns, the player's portrait and name, and
// one fleet row per airliner whose detail button opens the fleet plane card
// `C2` in place of the list. Its rankings button swaps the page and the
// heading box beside it for the rankings board.
#include <string>
#include <vector>

#include "game/screens/StatsPage.h"
#include "game/text/rules/type_clock.h"
#include "orv/handle.h"
#include "orv/ui/control.h"
#include "orv/ui/controls.h"

namespace orvanta {

class Stats1 : public orv::Control, public StatsPage {
    ORV_CLASS(Stats1, orv::Control)
public:
    // Parts of the page, by path from the page.
    static constexpr const char* kLogo = "PnlTop/LgoTex";
    static constexpr const char* kDataColumn = "PnlData/col1";
    static constexpr const char* kPlanesColumn = "PnlData/col2";
    static constexpr const char* kPortrait = "PnlChar/col3";
    static constexpr const char* kName = "PnlChar/name";
    static constexpr const char* kFleetList = "C1";
    static constexpr const char* kRows = "C1/Rows/List";
    static constexpr const char* kCard = "C2";
    static constexpr const char* kRankButton = "btnRank";
    static constexpr const char* kProfileButton = "btnRank2";
    static constexpr const char* kTimer = "Timer2";
    // Beside the page under Monitor: the heading box and the rankings board.
    static constexpr const char* kHeading = "../PnlHead";
    static constexpr const char* kRankings = "../Rankings";
    // The window's close button, where the focus goes on the rankings board.
    static constexpr const char* kClose = "../../btnClose";
    // The group of the rows' detail buttons.
    static constexpr const char* kDetailGroup = "MeButtons";

    // How many data rows exist (the layout's row 1 counts from the start).
    int rowNumber = 1;

    // StatsPage: the main menu's calls.
    void set_list() override;
    void _callStats() override;

    // The buttons.
    void _on_look_btn_pressed(orv::Button* button);
    void _on_btnBK_pressed();
    void _on_btnRank_pressed();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void fill_row(orv::Node* row, int slot);
    void connect_detail_buttons();
    void connect_card_back();
    void fit_list(orv::Node& list);
    void show_figure();
    void on_tick();
    // Moves the focus to `c` when a game pad is connected or the player is
    // already moving the focus inside the stats window (keyboard).
    void focus(orv::Control* c, bool keyboard_in_window) const;
    bool focus_in_window() const;
    orv::Node* rows() const { return get_node(kRows); }

    TypeClock data_clock_;
    std::vector<orv::Handle<orv::Button>> connected_;
    orv::Handle<orv::Button> card_back_;
};

}  // namespace orvanta
