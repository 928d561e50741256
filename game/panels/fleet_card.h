#pragma once
// What the statistics page needs of the fleet plane card beside its fleet
// list (the card's script implements it): show one fleet slot in detail.
namespace orvanta {

class FleetCardView {
public:
    virtual ~FleetCardView() = default;
    // Fills the card for fleet slot `idx` (a position in the fleet lists).
    virtual void show_slot(int idx) = 0;
};

}  // namespace orvanta
