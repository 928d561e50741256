#pragma once
// OfferPanel: buyers' offers for the planes listed for sale, while the player
// stays in the main menu. After a random wait a buyer's letter shows (its
// child panel, also named OfferPanel): the buyer's portrait, the plane's
// thumbnail and a typed text naming the plane and the offer. Accepting sells
// the plane (its slot leaves every fleet list, the listings are renumbered,
// the cash grows, the game saves and the main menu opens again); declining
// hides the letter and starts a new wait with a new buyer. Nothing happens
// while nothing is listed. Nothing of it is saved: each opening of the main
// menu starts afresh.
#include <optional>
#include <string>

#include "game/panels/rules/offer_rules.h"
#include "game/text/rules/palette.h"
#include "game/text/type_writer.h"
#include "orv/ui/control.h"

namespace orvanta {

class OfferPanel : public orv::Control {
    ORV_CLASS(OfferPanel, orv::Control)
public:
    // Parts of the letter, by path from this node.
    static constexpr const char* kLetter = "OfferPanel";
    static constexpr const char* kHeadline = "OfferPanel/Headline";
    static constexpr const char* kText = "OfferPanel/Text";
    static constexpr const char* kBuyer = "OfferPanel/Buyer";
    static constexpr const char* kThumb = "OfferPanel/Thumb";
    static constexpr const char* kAccept = "OfferPanel/btn_acceptOffer";
    static constexpr const char* kDecline = "OfferPanel/btn_declineOffer";

    // The wait: seconds to the next offer and the physics time counted towards it.
    double tpoint = 0;
    double clock = 0;
    // True while a new offer may come (until one shows, and again after a decline).
    bool canCall = true;
    // The typing click's player, a node path from this node; empty: the screen's "AudioType".
    std::string soundPath;

    // The offer on screen, if any.
    const std::optional<Offer>& current_offer() const { return offer_; }
    // The buyer of the next (or shown) letter.
    const Buyer& buyer() const { return buyer_; }

    void _on_btn_acceptOffer_pressed();
    void _on_btn_declineOffer_pressed();

    TypeWriter writer;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void make_offer();
    void draw_wait();
    void draw_buyer_face();
    void close_letter();
    orv::RichTextLabel* text_box() const;

    std::optional<Offer> offer_;
    Buyer buyer_;
    Palette palette_;
};

}  // namespace orvanta
