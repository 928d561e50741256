#pragma once
// AchievePanel: the achievement card of the flight scene's top layer. It
// opens at the start of training, follow-path and fire-fighting flights with
// the mode's introduction, and at the end with the result: the XP the flight
// earned, the cash reward of cargo and fire missions, and a promotion with
// the new rank's badge. Its main button then returns to the main menu (free
// modes and training) or opens the route flight's result sheet; after some
// results a second button just closes it and the flight goes on.
//
// Others open it by showing it, after setting `flightTipo` and `fire_is_out`
// (fire mission) or `stage` and `called` (the ready curtain). The card keeps
// answering while the game is paused.
#include <string>

#include "orv/ui/control.h"

namespace orvanta {

class GameManager;

class AchievePanel : public orv::Control {
    ORV_CLASS(AchievePanel, orv::Control)
public:
    static constexpr const char* kHeadline = "headline";
    static constexpr const char* kTextBox = "InstructorLabel";
    static constexpr const char* kMainButton = "btn_goTraining";
    static constexpr const char* kCloseButton = "btn_cancel";
    static constexpr const char* kPromoted = "PanelPromoted";
    static constexpr const char* kBadge = "PanelPromoted/badge";
    static constexpr const char* kRankLabel = "PanelPromoted/InstructorLabel2";
    static constexpr const char* kTyping = "AudioKeyboard2";

    std::string stage = "beginning";  // "beginning": intro next; "ending": the result
    bool called = false;              // the current stage's text is built
    std::string flightTipo;
    bool fire_is_out = false;
    double xpEarned = 0;
    double current_xp = 0;  // the player's XP when the scene was set up
    bool promotedK = false;
    bool umobCTRL = false;

    // The badge picture the rank label names ("" before any result).
    const std::string& badge_path() const { return badge_; }
    // The fire mission's cash reward of the last result (0 when none).
    double reward() const { return reward_; }

    void callInicio();
    void callResult();
    void calc_points();
    void check_promotion();
    void set_NewRank();
    void closePanel();
    void _on_btn_goTraining_button_up();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_text(const char* path, const std::string& text);
    void play_typing();
    void leave_card();

    double xp_before_grant_ = 0;
    double reward_ = 0;
    std::string badge_;
};

}  // namespace orvanta
