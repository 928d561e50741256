#pragma once
// What the crew hiring panel needs of the fleet plane card that hosts it in
// the main menu (the card's script implements it): the fleet slot on show and
// a redraw after a hire. The card sits three levels above the panel; its main
// column (two levels above) holds the rows "0", "00", "1" and "2", and row
// "2" the back button "btnBK".
namespace orvanta {

class CrewCardHost {
public:
    virtual ~CrewCardHost() = default;
    virtual int card_slot() const = 0;  // the card's `idx`
    virtual void update_panel() = 0;
};

}  // namespace orvanta
