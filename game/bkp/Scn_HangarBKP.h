#pragma once
// Scn_HangarBKP: the older hangar script, for the hangar scene with the same
// node names (the developer scene "Scenes/Dev/OlderHangar" carries it). It is
// the live hangar in every step but these:
// - it browses only the airliners, GameManager's `fleetList` as the main menu
//   built it (when that list is empty or names no slot of the fleet, the
//   airliners of the save as the main menu would list them), so private
//   planes are never shown, analysed or repaired here;
// - its general text leaves an empty line under the heading;
// - it never shows or hides the filler beside the repair button.
// With no airliner at all it shows an empty hangar: no plane, "-" for the
// condition, and the Analyse button answers that an airliner is needed.
#include "game/screens/Scn_Hangar.h"

namespace orvanta {

class Scn_HangarBKP : public Scn_Hangar {
    ORV_CLASS(Scn_HangarBKP, Scn_Hangar)
public:
    bool empty_fleet() const { return planesArray.empty(); }
    void _on_Analyse_button_up() override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void write_general() override;
    void show_fix(bool on) override;
};

}  // namespace orvanta
