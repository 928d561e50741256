#pragma once
// react_char: one passenger's speech bubble over the cockpit view: the
// passenger's portrait, a mood icon and a short phrase. The world creates it
// under the HUD's `React_Instancer` and then sets `content_Idx` (the mood);
// on its first update with a mood it picks one of the mood's phrases and a
// random passenger of the flight, and it removes itself when its animation
// `react_anim` (pop up, stay, vanish) has played.
#include <string>

#include "orv/ui/control.h"

namespace orvanta {

class react_char : public orv::Control {
    ORV_CLASS(react_char, orv::Control)
public:
    static constexpr const char* kScene = "Assets/Fabs/react_char";
    static constexpr const char* kAngryIcon = "Assets/UI/Icons/angry.png";
    static constexpr const char* kNeutralIcon = "Assets/UI/Icons/empty.png";

    int content_Idx = 0;  // the mood; 0 until the world gives one
    bool filled = false;
    std::string phrase;  // the phrase shown
    int passenger = -1;  // position in the flight's passenger list

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void fill();
};

}  // namespace orvanta
