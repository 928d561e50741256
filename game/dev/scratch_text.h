#pragma once
// The scratch text and console tests, each a node of the scratch scene
// Scenes/Dev/ScratchText: labels and fonts, the game calendar, the
// per-flight values, input strengths and random numbers. None of them
// changes the save. What they write to the console goes to the log.
#include <string>
#include <vector>

#include "game/data/rng.h"
#include "game/dev/rules/scratch_rules.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/containers.h"
#include "orv/ui/controls.h"

namespace orvanta {

// Empty placeholders: their nodes do nothing.
class sss : public orv::Node {
    ORV_CLASS(sss, orv::Node)
};
class SetResult : public orv::VBoxContainer {
    ORV_CLASS(SetResult, orv::VBoxContainer)
};

// A rich-text label whose normal font becomes 48 px at set-up.
class Extra_Label : public orv::RichTextLabel {
    ORV_CLASS(Extra_Label, orv::RichTextLabel)
protected:
    void _ready() override;
};

// A rich-text label that shrinks its shared pixel font one step a frame
// (Pix28, 22, 20, 18, 16) while its text scrolls; once it fits it writes
// "no scroll :(" and stops checking.
class getScroll : public orv::RichTextLabel {
    ORV_CLASS(getScroll, orv::RichTextLabel)
public:
    bool stopped() const { return stopped_; }

protected:
    void _process(double delta) override;

private:
    bool stopped_ = false;
};

// A label that writes a fixed placeholder text into itself at set-up.
class GuideMssg : public orv::Label {
    ORV_CLASS(GuideMssg, orv::Label)
public:
    static constexpr const char* kText = "Guide message: the hints for this screen go here.";

protected:
    void _ready() override;
};

// A 3D node that writes a fixed filler text into its child rich-text label every frame.
class S1 : public orv::Node3D {
    ORV_CLASS(S1, orv::Node3D)
public:
    static constexpr const char* kText = "Lorem ipsum filler text for the 3D label test.";

protected:
    void _process(double delta) override;
};

// Writes the second of two 3D points, (11, 11, 11), to the console at set-up.
class testes_Control : public orv::Control {
    ORV_CLASS(testes_Control, orv::Control)
protected:
    void _ready() override;
};

// Runs the game calendar on its own copy of the save's date, one day a
// second, writing each date to the console; the save is not touched.
class date : public orv::Control {
    ORV_CLASS(date, orv::Control)
public:
    const ScratchCalendar& calendar() const { return calendar_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    ScratchCalendar calendar_;
};

// Shows nine lines of per-flight values of GameManager at set-up.
class debug_SCENA_VAZIA : public orv::Label {
    ORV_CLASS(debug_SCENA_VAZIA, orv::Label)
protected:
    void _ready() override;
};

// Shows the raw strengths of "left" and "right" and the connected pads every frame.
class testeINput : public orv::Label {
    ORV_CLASS(testeINput, orv::Label)
protected:
    void _process(double delta) override;
};

// Writes a random whole number from 0 to 5 about twice a second.
class testeRANDOM : public orv::Control {
    ORV_CLASS(testeRANDOM, orv::Control)
public:
    Rng rng;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    double counter_ = 0;
};

// Shuffles 0..6 at set-up and writes the list; then once a second shuffles
// again and writes the entry at a random position.
class testeRadom : public orv::Control {
    ORV_CLASS(testeRadom, orv::Control)
public:
    Rng rng;
    const std::vector<int>& list() const { return list_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    std::vector<int> list_;
    double counter_ = 0;
};

}  // namespace orvanta
