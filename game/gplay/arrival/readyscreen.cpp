/*
 * Takes the curtain through waiting, animation and hand-over. _process waits for canfind and a
 * grounded plane, the animation's end signal or the lack of an animation leads to hand_over, and
 * that prepares the achievement card before the node is freed. canfind and handed_over_ keep the
 * last two steps from running twice.
 */
#include "game/gplay/arrival/readyscreen.h"

#include "game/data/game_manager.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/localize/language.h"
#include "game/plane/parts/FS.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "orv/animation/animation_player.h"
#include "orv/properties.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {
void set_label(orv::Node* n, const std::string& text) {
    if (auto* l = dynamic_cast<orv::Label*>(n)) l->set_text(text);
}
}  // namespace

void readyscreen::_ready() {
    set_label(get_node(kLoadingLabel), orv::tr("K_LOADING"));
    const GameManager* g = game_manager_of(this);
    if (pad_connected(this)) {
        const bool flight = g && g->goScene.find("Scena") != std::string::npos;
        set_label(get_node(kHint), orv::tr(flight ? "K_PRESSB" : "K_DPAD"));
    } else {
        show_node(get_node(kHint), false);
    }
    if (g) {
        // The mode and umobCTRL are copied at set-up; hand_over decides by these copies, not by
        // the manager's later values.
        flightTipo = g->get_flightMode();
        umobCTRL = g->umobCTRL;
    }
    if (auto* anim = find_of_type<orv::AnimationPlayer>(false))
        anim->animation_finished.connect(this, [this](std::string name) {
            // The signal carries the name of the finished animation, and others on the same player
            // must not lift the curtain.
            if (name == kAnimation) hand_over();
        });
}

bool readyscreen::plane_grounded() const {
    orv::Node* root = screen_root_of(this);
    orv::Node* world = root ? root->find_node("World") : nullptr;
    orv::Node* plane = world ? world->get_node("player") : nullptr;
    // An FS plane is read directly, any other node through its "grounded" property. A missing
    // plane or a value that is not boolean counts as not grounded, so the curtain stays.
    if (auto* fs = dynamic_cast<FS*>(plane)) return fs->grounded;
    const orv::Value g = plane ? plane->get_property("grounded") : orv::Value();
    return g.is_boolean() && g.get<bool>();
}

void readyscreen::_process(double /*delta*/) {
    if (!canfind || !plane_grounded()) return;
    // Cleared before playing, otherwise each later frame would start the animation again.
    canfind = false;
    auto* anim = find_of_type<orv::AnimationPlayer>(false);
    if (anim && anim->has_animation(kAnimation))
        anim->play(kAnimation);
    else
        hand_over();
}

void readyscreen::hand_over() {
    // queue_free does not delete the node at once, so a second call could still arrive and set up
    // the card again.
    if (handed_over_) return;
    handed_over_ = true;
    GameManager* g = game_manager_of(this);
    if (g && g->currentSCN == 2) {
        auto* card = dynamic_cast<AchievePanel*>(top_node(this, "AchievePanel"));
        // These three modes keep the card hidden and reset it to the "ending" stage for later use;
        // in other modes it is shown now. When currentSCN is not 2, the curtain just goes.
        if (flightTipo == "livre" || flightTipo == "rota" || flightTipo == "cargo") {
            if (card) {
                card->hide();
                card->stage = "ending";
                card->called = false;
            }
            if (g->mobile && !umobCTRL) show_node(scene_node_named(this, "HoldScreen"), true);
        } else if (card) {
            card->show();
        }
    }
    queue_free();
}

const orv::PropertyTable<orv::Node>& readyscreen::properties() const {
    using P = orv::Props<readyscreen>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("canfind", &readyscreen::canfind),
            P::read_only("flightTipo", [](const readyscreen& r) { return r.flightTipo; }),
        });
    return table;
}

}  // namespace orvanta
