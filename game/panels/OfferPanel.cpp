#include "game/panels/OfferPanel.h"

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/node_helpers.h"
#include "game/panels/portrait_view.h"
#include "game/screens/screen_helpers.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

void OfferPanel::_ready() {
    palette_ = Palette::from_game_manager();
    // One character per physics update (60 a second), with the usual pauses.
    writer.setup.physics = true;
    writer.setup.timing.tick = 0.0;
    if (!soundPath.empty()) {
        // The exported path names the click player; the writer finds it by its
        // name under the ancestor that holds it.
        if (orv::Node* player = get_node(soundPath)) {
            for (int up = 1; orv::Node* a = ancestor(up); ++up)
                if (a == player->parent()) {
                    writer.setup.click_ancestor = up;
                    writer.click_player_name = player->name();
                    break;
                }
        }
    }
    writer.ready(*this, text_box());

    set_text(get_node(kAccept), orv::tr("K_ACCEPT"));
    set_text(get_node(kDecline), orv::tr("K_DECLINE"));
    set_text(get_node(kHeadline), orv::tr("K_OFFC_HEADLINE"));
    auto connect = [this](const char* path, void (OfferPanel::*handler)()) {
        if (auto* b = get_node_as<orv::Button>(path))
            b->pressed.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect(kAccept, &OfferPanel::_on_btn_acceptOffer_pressed);
    connect(kDecline, &OfferPanel::_on_btn_declineOffer_pressed);

    draw_wait();
    draw_buyer_face();
    orvanta::hide(get_node(kLetter));
    clock = 0;
    canCall = true;
}

orv::RichTextLabel* OfferPanel::text_box() const { return get_node_as<orv::RichTextLabel>(kText); }

void OfferPanel::draw_wait() {
    if (GameManager* g = gm(this)) tpoint = offer_wait(g->rng);
}

void OfferPanel::draw_buyer_face() {
    if (GameManager* g = gm(this)) buyer_ = draw_buyer(g->rng);
    // The uniform layer keeps the letter's own picture.
    PortraitLayers layers;
    layers.apl = false;
    show_portrait(get_node(kBuyer), portrait_paths(buyer_.looks), layers);
}

void OfferPanel::_physics_process(double delta) {
    GameManager* g = gm(this);
    if (!g) return;
    const FleetView fleet(g->data);
    // An offer whose listing was withdrawn stays on screen but cannot be accepted.
    if (auto* accept = get_node_as<orv::Button>(kAccept); accept && offer_)
        accept->set_disabled(!listing_stands(fleet, *offer_));
    // Nothing at all happens while nothing is listed: the wait stands still
    // and a letter being typed stops typing.
    if (fleet.sale_slots().empty()) return;
    if (canCall) {
        clock += delta;
        if (clock > tpoint) make_offer();
    }
    writer.update(delta, text_box());
}

void OfferPanel::make_offer() {
    GameManager* g = gm(this);
    if (!g) return;
    clock = 0;
    offer_ = draw_offer(
        FleetView(g->data), [g](int64_t id, std::string_view key) { return g->get_airliner_key(id, key); },
        g->rng);
    if (!offer_) {
        // The drawn listing draws no offer (too worn, or no plane of the
        // fleet): wait for the next buyer.
        draw_wait();
        return;
    }
    canCall = false;
    LetterWords words{orv::tr("K_FROM"), orv::tr("K_OFFR_TXT"), orv::tr("K_PLANE"), orv::tr("K_OFFER")};
    if (orv::RichTextLabel* box = text_box()) {
        box->clear();
        box->set_visible_characters(0);
        box->append_text(offer_letter(words, buyer_.surname, offer_->name, offer_->offer), palette_.textItem);
    }
    // The typing stretch starts again with the letter.
    writer.clock.timer = 0;
    if (auto* thumb = get_node_as<orv::TextureRect>(kThumb))
        thumb->set_texture_path("Assets/Fabs/Airliners/" + offer_->name + "/thumb/SView.png");
    if (auto* accept = get_node_as<orv::Button>(kAccept)) accept->set_disabled(false);
    orvanta::show(get_node(kLetter));
    focus_with_pad(this, kDecline);
}

void OfferPanel::close_letter() {
    orvanta::hide(get_node(kLetter));
    offer_.reset();
    clock = 0;
    draw_wait();
    draw_buyer_face();
    canCall = true;
}

void OfferPanel::_on_btn_declineOffer_pressed() {
    screen_key_sound(this);
    close_letter();
}

void OfferPanel::_on_btn_acceptOffer_pressed() {
    screen_key_sound(this);
    GameManager* g = gm(this);
    if (!g || !offer_) return;
    // Only the listing the offer was made for is sold, and only while it stands.
    if (!sell_on_offer(g->data, *offer_)) {
        close_letter();
        return;
    }
    g->save_game();
    orvanta::hide(get_node(kLetter));
    offer_.reset();
    canCall = false;
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

const orv::PropertyTable<orv::Node>& OfferPanel::properties() const {
    using P = orv::Props<OfferPanel>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("soundPath", &OfferPanel::soundPath),
            P::field("tpoint", &OfferPanel::tpoint),
            P::field("canCall", &OfferPanel::canCall),
            P::read_only("idxSale", [](const OfferPanel& o) { return o.offer_ ? o.offer_->idxSale : -1; }),
            P::read_only("idPos", [](const OfferPanel& o) { return o.offer_ ? o.offer_->idPos : -1; }),
            P::read_only("offer",
                         [](const OfferPanel& o) { return o.offer_ ? o.offer_->offer : int64_t{0}; }),
        });
    return table;
}

}  // namespace orvanta
