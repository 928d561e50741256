#pragma once
// PanelPassport: the briefing's boarding-pass panel. The briefing shows it
// 3 s after it opens; from then on it shows the passport of each passenger of
// the flight in turn, a quarter of a second each, and hides a quarter of a
// second after the last one. With no passenger records it stays up with the
// content of its layout.
#include "orv/ui/controls.h"

namespace orvanta {

class PanelPassport : public orv::Panel {
    ORV_CLASS(PanelPassport, orv::Panel)
public:
    static constexpr double kPerPassport = 0.25;
    double timer = 0;  // seconds since the last passport (or since the panel showed)
    int count = 0;     // passports shown; also the record shown next

    // True once the parade has ended and the panel hid itself.
    bool finished() const { return finished_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;

private:
    bool finished_ = false;
};

}  // namespace orvanta
