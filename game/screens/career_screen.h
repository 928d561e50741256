#pragma once
// CareerScreen: what every career screen (airline choice, main menu, plane
// shop, flight selection, briefing) does alike. It finds the game's global
// state, opens with a career in memory and in the saved language, clicks a
// key, hands the focus to a control when a game pad is in use, and keeps a
// column clear of the safe area of the display.
#include <string>

#include "orv/ui/control.h"

namespace orvanta {

class GameManager;

class CareerScreen : public orv::Control {
    ORV_CLASS(CareerScreen, orv::Control)
public:
    // One of the three key clicks on the screen's `AudioKeyboard`.
    void keySound();

protected:
    // The tree's GameManager global, or null outside a game tree.
    GameManager* gm() const;
    // For _enter_tree: loads the career when none is in memory and sets the
    // saved language, so that every text of the screen types in it.
    void open_career();
    // With a game controller connected, the control at `path` takes the focus.
    void focus_pad(const std::string& path) const;
    // The left inset of the display's safe area in the 1920-wide design
    // space, 0 when there is none.
    static float safe_left();
    // A safe area that cuts into `column` moves its left edge in; the right
    // edge stays.
    static void fit_to_safe_area(orv::Control* column);
};

}  // namespace orvanta
