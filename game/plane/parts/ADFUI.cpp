/*
 * Fits the beacon dial to the window in cargo flights and removes it in others. Set-up stores
 * handles to the card and the glass, and the per-frame update uses them only when the window watch
 * reports a change.
 */
#include "game/plane/parts/ADFUI.h"

#include "game/data/game_manager.h"
#include "game/plane/parts/plane_parts_util.h"

namespace orvanta {

namespace {

constexpr float kFrameMargin = 8.0f;  // design pixels between the card and the frame

}  // namespace

ADFUI::ADFUI() = default;
ADFUI::~ADFUI() = default;

void ADFUI::_ready() {
    Base::_ready();
    const GameManager* gm = parts::game_manager_of(this);
    if (!gm || !gm->cargo) {
        // The removal is deferred so that the node is not freed inside its own set-up.
        call_deferred([this] { queue_free(); });
        return;
    }
    base_ = parts::handle_to<orv::Node2D>(find_child("base"));
    glass_ = parts::handle_to<orv::Node2D>(find_child("glass"));
}

void ADFUI::_process(double delta) {
    Base::_process(delta);
    if (!window_.changed()) return;
    const float s = card_scale(window_.height());
    for (orv::Node2D* n : {base_.get(), glass_.get()})
        if (n) n->scale = {s, s};
    // The frame keeps the whole card, however large the window makes it.
    if (auto* card = dynamic_cast<orv::Sprite2D*>(base_.get()))
        if (orv::TexturePtr t = card->texture(); t && !t->empty()) {
            // A card texture 300 pixels high in a 1080-pixel window has scale 1.2, so h is 360 +
            // 16 = 376 and both parts are placed at y 188.
            const float h = static_cast<float>(t->height()) * s + 2.0f * kFrameMargin;
            set_min_size({min_size().x, h});
            card->position.y = h / 2.0f;
            if (orv::Node2D* g = glass_.get()) g->position.y = h / 2.0f;
        }
}

}  // namespace orvanta
