#pragma once
// SkipToFinal: the panel under `CanvasTop` that the fifth waypoint from the
// end of a route flight offers. "Skip" plays the panel's animation "cruise",
// which calls skipToFinal at its chosen moment: the plane is put on the
// destination's final approach, configured for the landing. "Continue" hides
// the panel for the rest of the flight (it is kept, so the waypoint that
// offers it again finds it and is told no).
//
// RunwayMark: the destination runway's screen marker, on the node of that
// name under each airport's "AI_RWY/landing". On phones, once the plane has
// skipped to the final approach, its sprite follows the marker's point; on
// a computer it never shows.
#include <string>

#include "game/gplay/map/screen_markers.h"
#include "game/gplay/route/WP.h"
#include "orv/animation/animation_method_target.h"
#include "orv/ui/control.h"

namespace orvanta {

class SkipToFinal : public orv::Control, public SkipOfferLink, public orv::AnimationMethodTarget {
    ORV_CLASS(SkipToFinal, orv::Control)
public:
    static constexpr const char* kAnimation = "cruise";

    // The pilot declined the skip ("continue"): it is not offered again.
    bool declined = false;
    // The plane has been put on the final approach.
    bool skipped = false;

    void focus_onSkip() override;
    bool can_offer() const override { return !declined && !skipped; }
    // The move to the final approach.
    void skipToFinal();
    void skip_pressed();
    void continue_pressed();

    bool call_animation_method(std::string_view method, const orv::Value& args) override;
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
};

class RunwayMark : public OnScreenProbe {
    ORV_CLASS(RunwayMark, OnScreenProbe)
public:
    static constexpr double kFirstLook = 0.025;  // seconds before the sprite follows the point

    bool canShow = false;
    std::string airport;      // the airport node three levels up
    std::string destination;  // the flown route's END

    // The sprite drawn on screen: the first 2D item among the children.
    orv::CanvasItem* sprite() const;
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void set_all_shown(bool on);
    double clock_ = 0.0;
};

}  // namespace orvanta
