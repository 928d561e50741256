/*
 * Narrows the live hangar to the slots older_hangar_slots picks and handles the case where it
 * picks none. The list is put in place on entering the tree, before _ready runs the base's set-up;
 * after that the overrides test empty_fleet() or shown_slot() and otherwise lean on Scn_Hangar.
 */
#include "game/bkp/Scn_HangarBKP.h"

#include "game/bkp/rules/hangar_bkp_rules.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/screens/rules/menu_rules.h"
#include "game/screens/screen_helpers.h"
#include "orv/log.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

void Scn_HangarBKP::_enter_tree() {
    Scn_Hangar::_enter_tree();
    const GameManager* g = gm();
    if (!g) return;
    // Assigned after the base call, so this choice replaces anything that call left in
    // planesArray.
    planesArray = older_hangar_slots(g->fleetList, FleetView(g->data).size(), airliner_slots(*g));
}

void Scn_HangarBKP::_ready() {
    Scn_Hangar::_ready();
    if (!empty_fleet() || !gm()) return;
    orv::log_info("Scn_HangarBKP: the fleet holds no airliner; the hangar stays empty");
    set_text(get_node(kPlaneName), "");
    set_text(get_node(kPlanePrefix), "");
    // No plane will stand for the curtain to wait for.
    if (orv::Node* curtain = get_node(kReady)) curtain->queue_free();
}

void Scn_HangarBKP::_on_Analyse_button_up() {
    if (!empty_fleet()) return Scn_Hangar::_on_Analyse_button_up();
    keySound();
    show_message("K_MNU_BUYFIRST");
}

void Scn_HangarBKP::write_general() {
    orv::RichTextLabel* text = box(kGeneral);
    if (!text) return;
    text->clear();
    text->append_text(orv::tr("K_HGR_GENERAL") + "\n\n", palette_.textItem);
    // A negative slot means no plane is shown, and conditions_of must not be asked about it.
    if (shown_slot() < 0) {
        text->append_text("-", palette_.textInfo);
    } else {
        text->append_text(std::to_string(mean_condition(conditions_of(shown_slot()))), palette_.textInfo);
        text->append_text(" %", palette_.textDtl);
    }
    // The text is complete at this point but starts with no character visible.
    text->set_visible_characters(0);
}

void Scn_HangarBKP::show_fix(bool on) { show_node(get_node(kFix), on); }

}  // namespace orvanta
