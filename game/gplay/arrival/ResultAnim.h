#pragma once
// ResultAnim: the animated picture of the gate-arrival panel. In the first
// physics step in which the panel is shown it plays its animation
// "New Anim" (on its AnimationPlayer child) once.
//
// Property "panel": the path to the panel it belongs to (default six levels
// up, "../../../../../..").
#include <string>

#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class ResultAnim : public orv::TextureRect {
    ORV_CLASS(ResultAnim, orv::TextureRect)
public:
    static constexpr const char* kAnimation = "New Anim";
    std::string panel_path = "../../../../../..";

    bool played() const { return played_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;

private:
    bool played_ = false;
};

}  // namespace orvanta
