#pragma once
// readyscreen: the curtain that covers a flight scene (and the hangar and
// pre-flight screens) until the plane stands on the ground. The screen sets
// `canfind` once the plane is placed; the curtain then waits for the plane
// `World/player` to report "grounded", plays its animation "initiating" and,
// when that has finished, hands over to the achievement card (the intro of
// training, follow-path and fire-fighting flights; in the other modes the
// card is made ready for the result) and removes itself.
#include <string>

#include "orv/ui/control.h"

namespace orvanta {

class readyscreen : public orv::Control {
    ORV_CLASS(readyscreen, orv::Control)
public:
    static constexpr const char* kAnimation = "initiating";
    static constexpr const char* kLoadingLabel = "loading";
    static constexpr const char* kHint = "mssg";

    bool canfind = false;
    std::string flightTipo;
    bool umobCTRL = false;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool plane_grounded() const;
    void hand_over();
    bool handed_over_ = false;
};

}  // namespace orvanta
