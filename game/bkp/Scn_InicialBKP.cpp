/*
 * Loads the career, has the save checked and leaves for the scene older_start_exit names. _ready
 * sets up the nodes and starts the check, _process only advances the inherited banner, and move_on
 * does the leaving. The issue controls are looked up by name through two overrides, which cope
 * with absent nodes.
 */
#include "game/bkp/Scn_InicialBKP.h"

#include "game/bkp/rules/start_bkp_rules.h"
#include "game/data/game_manager.h"
#include "orv/audio/audio_server.h"
#include "orv/log.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"

namespace orvanta {

Scn_InicialBKP::Scn_InicialBKP() {
    banner_tick_ = kBannerTick;
    banner_clicks_ = false;
}

orv::LineEdit* Scn_InicialBKP::issue_field() const {
    return dynamic_cast<orv::LineEdit*>(find_child("IssueText"));
}

std::vector<orv::Node*> Scn_InicialBKP::issue_nodes() const {
    std::vector<orv::Node*> nodes;
    for (const char* name : {"IssueText", "Label2", "ISSUE"})
        if (orv::Node* n = find_child(name)) nodes.push_back(n);
    return nodes;
}

void Scn_InicialBKP::_ready() {
    // StartScreen's own _ready is not called from here, so this body sets the starting state
    // itself.
    canGO = true;
    timerK = 0.0;
    for (orv::Node* n : issue_nodes())
        if (auto* c = dynamic_cast<orv::CanvasItem*>(n)) c->hide();
    if (auto* banner = dynamic_cast<orv::Label*>(find_child("BootText"))) banner->set_visible_characters(0);
    if (auto* banner = dynamic_cast<orv::RichTextLabel*>(find_child("BootText")))
        banner->set_visible_characters(0);
    // Silence; the main menu gives the bus its volume back when it opens.
    orv::AudioServer::get().set_bus_volume_db("Music", orv::kSilentDb);

    GameManager* gm = game_manager();
    if (!gm) {
        orv::log_error("Scn_InicialBKP: there is no GameManager");
        return;
    }
    // Must come before the two steps below: the gaps are read from the loaded data, and check_save
    // judges that save.
    gm->load_game();
    for (const std::string& gap : older_start_gaps(gm->data)) orv::log_warn("Scn_InicialBKP: " + gap);
    check_save();
}

void Scn_InicialBKP::_process(double delta) { banner_step(delta); }

void Scn_InicialBKP::move_on() {
    if (moved_ || !tree()) return;
    // Set before the change of scene, so a second call does nothing.
    moved_ = true;
    GameManager* gm = game_manager();
    const OlderStartExit exit = older_start_exit(gm ? gm->data : orv::Value());
    // A negative office_op means the exit has no office page to choose, and the stored one stays
    // as it is.
    if (gm && exit.office_op >= 0) gm->office_op = exit.office_op;
    next_scene_ = exit.scene;
    tree()->change_scene(next_scene_);
}

}  // namespace orvanta
