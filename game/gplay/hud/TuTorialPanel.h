#pragma once
// TuTorialPanel: the training flight's tutorial, on the HUD panel of that
// name. It types each step's title and text, watches the plane and the
// cockpit for the step's goal, ticks the training check list, grants XP at
// three steps, freezes the plane where a step waits for the pilot, and ends
// the flight in the achievement card 10 s after the last step.
//
// The steps themselves are the node-free rules of rules/tutorial_steps.h.
// Other scripts write `subCounter` (which control the pilot used last); the
// blink highlights read it with `instruct_STEP`.
#include <string>

#include "game/gplay/hud/rules/tutorial_steps.h"
#include "game/text/type_writer.h"
#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orv {
class Label;
class RichTextLabel;
}  // namespace orv

namespace orvanta {

class FS;

class TuTorialPanel : public orv::Control {
    ORV_CLASS(TuTorialPanel, orv::Control)
public:
    static constexpr double kTypeTick = 0.05;
    static constexpr const char* kXpIconScene = "Assets/Fabs/Fx/XPScreen";

    TuTorialPanel();
    ~TuTorialPanel() override;

    int instruct_STEP = tutorial::kFirstStep;
    int subCounter = 1;
    int xpToGain = tutorial::kStepXP;

    // Clocks: since the plane was found, in step 7, and after the last step
    // (0 until it starts, then counting to the card).
    double start_clock = 0;
    double step7_clock = 0;
    double final_clock = 0;
    // No step text has been shown yet.
    bool no_text_yet = true;

    // XP this panel granted in the flight.
    int xp_granted() const { return xp_granted_; }

    // Shows the text of `step` with the key hint `key` ("" hides the hint box).
    void show_step_text(int step, const std::string& key);
    // The close button: hides the panel; the steps go on.
    void close_panel();

    orv::Label* title_label() const;
    orv::RichTextLabel* text_label() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    FS* plane() const;
    tutorial::Watch watch() const;
    void apply(const tutorial::StepFrame& f);
    void go_on(const tutorial::Advance& a);
    void set_freeze(bool on);
    void set_pause_label(tutorial::PauseLabel mode);
    void set_throttle(double value);
    void grant_xp();
    void open_card();

    orv::Handle<orv::Node> world_, plane_, pause_label_, xp_place_, ui_control_, mssg_;
    orv::Handle<orv::Control> title_, text_, key_box_, key_;
    TypeWriter title_typer_, text_typer_;
    int xp_granted_ = 0;
};

}  // namespace orvanta
