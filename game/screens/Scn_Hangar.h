#pragma once
// Scn_Hangar: the hangar. The owned planes stand one at a time in the hangar
// room as 3D models in the airline's livery; the hired engineer analyses the
// plane on show (three condition bars fill up to its engine, avionics and
// hydraulics percentages), prices a repair from the missing points and the
// engineer's attributes, and runs a timed repair that sets all three back to
// 100 % and saves. The engineer is hired here through the engineer hiring
// panel. The back key returns to the main menu.
//
// An analysis and a repair each belong to the slot they were started for: an
// analysis result is written only while that plane is still on show, and a
// repair completes on, and charges for, its own plane at the price agreed
// when it started, after testing the cash again.
#include <optional>
#include <string>
#include <vector>

#include "game/data/crew_records.h"
#include "game/panels/engineer_host.h"
#include "game/screens/career_screen.h"
#include "game/screens/rules/hangar_rules.h"
#include "game/text/rules/palette.h"
#include "orv/handle.h"

namespace orv {
class Node3D;
class RichTextLabel;
}  // namespace orv

namespace orvanta {

class Scn_Hangar : public CareerScreen, public EngineerHost {
    ORV_CLASS(Scn_Hangar, CareerScreen)
public:
    const std::string tscn_Name = "Hangar";

    // The fleet slots, one per owned plane in save order, and the position on show.
    std::vector<int> planesArray;
    int idx = 0;

    // The hired engineer as the hangar shows it (empty names and 0 while none is hired).
    std::string nome;
    std::string sobrenome;
    double skills = 0;
    double attitude = 0;
    double knowledge = 0;

    // Analysis state: an analysis runs and its result is still to be written;
    // the work tick may sound; a repair runs.
    bool canCall = false;
    bool canPlay = false;
    bool canfix = false;

    // Parts of the screen by path from the root.
    static constexpr const char* kWorld = "ViewportContainer/Viewport/World";
    static constexpr const char* kInstancer = "ViewportContainer/Viewport/World/Terrain/INSTANCER";
    static constexpr const char* kPivot = "ViewportContainer/Viewport/World/Pivot";
    static constexpr const char* kCamera = "ViewportContainer/Viewport/World/Pivot/gear/Camera";
    static constexpr const char* kReady = "readyscreen";
    static constexpr const char* kPlaneName = "UI/MainContainer/PanelUpper/planeName";
    static constexpr const char* kPlanePrefix = "UI/MainContainer/PanelUpper/planePrefix";
    static constexpr const char* kCashLabel = "UI/MainContainer/PanelUpper/cashLabel";
    static constexpr const char* kGeneral = "UI/MainContainer/panelRight/general";
    static constexpr const char* kPortrait = "UI/MainContainer/panelRight/Engineer/pic";
    static constexpr const char* kAnalysisText = "UI/MainContainer/panelRight/Engineer/analysis";
    static constexpr const char* kAnalyse = "UI/MainContainer/panelRight/btn_Analyse";
    static constexpr const char* kHireButton = "UI/MainContainer/panelRight/btn_panelHire";
    static constexpr const char* kHirePanel = "UI/MainContainer/panelLeft/PanelHire";
    static constexpr const char* kPrior = "UI/Panel_Keys/btn_prior2";
    static constexpr const char* kNext = "UI/Panel_Keys/btn_Next";
    static constexpr const char* kBack = "UI/Panel_Keys/backToMenu";
    static constexpr const char* kAnalysisPanel = "UI/FlightPlan";
    static constexpr const char* kBarEngine = "UI/FlightPlan/Bars/bar_Engine";
    static constexpr const char* kBarAvionics = "UI/FlightPlan/Bars/bar_Avionics";
    static constexpr const char* kBarHydro = "UI/FlightPlan/Bars/bar_Hyro";
    static constexpr const char* kTips = "UI/FlightPlan/Notebook/tips";
    static constexpr const char* kResult = "UI/FlightPlan/mapPanel/result";
    static constexpr const char* kFix = "UI/FlightPlan/mapPanel/fix_btn";
    static constexpr const char* kFiller = "UI/FlightPlan/mapPanel/filler";
    static constexpr const char* kCancelAnalysis = "UI/FlightPlan/CancelAnalysis";
    static constexpr const char* kRepairPanel = "UI/FlightPlan2";
    static constexpr const char* kRepairBar = "UI/FlightPlan2/mapPanel/bar_fix";
    static constexpr const char* kMessage = "UI/MSSGPanel";
    static constexpr const char* kMessageText = "UI/MSSGPanel/Panel";
    static constexpr const char* kMessageCancel = "UI/MSSGPanel/Panel/btn_cancel";
    static constexpr const char* kWorkPlayer = "AudioWork";
    // Each bar's status label is its child of this name.
    static constexpr const char* kStatus = "status";

    // Seconds from showing a plane to its door press; one character of a text every this long.
    static constexpr double kDoorDelay = 0.5;
    static constexpr double kTypeTick = 0.01;

    // EngineerHost
    void keySound() override { CareerScreen::keySound(); }
    void setEngineer() override;
    void show_cash() override;
    void show_message(const std::string& key) override;
    void focus_next() override;

    // The buttons.
    void _on_btn_prior2_button_up();
    void _on_btn_Next_button_up();
    virtual void _on_Analyse_button_up();
    void _on_CancelAnalysis_button_up();
    void _on_fix_btn_button_up();
    void _on_btn_panelHire_button_up();
    void _on_btn_cancel_button_up();
    void _on_backToMenu_button_up();

    // The fleet slot on show (-1 with no plane).
    int shown_slot() const;
    // The engineer's unrounded attribute mean and rounded score.
    double engineer_mean() const { return (skills + attitude + knowledge) / 3.0; }
    bool engineer_hired() const;
    // The stored conditions of a slot.
    Conditions conditions_of(int slot) const;
    // The running analysis and repair, when there is one.
    const std::optional<Analysis>& analysis() const { return analysis_; }
    const std::optional<RepairJob>& repair() const { return repair_; }
    // The plane model on show (World/player), null while none is.
    orv::Node3D* shown_model() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;

    // The general text of the plane on show, and the repair button (with the
    // filler that takes its place while it is hidden).
    virtual void write_general();
    virtual void show_fix(bool on);
    orv::RichTextLabel* box(const char* path) const;
    Palette palette_;

private:
    void show_plane();
    void browse(int step);
    void write_analysis();
    void write_result();
    void set_result(const std::string& text, bool offer_fix);
    void close_analysis();
    void complete_repair();
    void run_bars(double delta);
    void run_repair(double delta);
    void type_texts(double delta);
    void work_tick(double delta);
    void press_door(double delta);

    std::optional<Analysis> analysis_;
    std::optional<RepairJob> repair_;
    double door_timer_ = -1;  // counting up to the door press; below 0 when none is armed
    bool door_pressed_ = false;
    bool first_plane_ = true;
    bool leaving_ = false;
    double tick_timer_ = 0;
    double type_timers_[4] = {0, 0, 0, 0};
    std::string engineer_record_;
};

}  // namespace orvanta
