#include "game/plane/parts/ADFUI.h"

#include "game/data/game_manager.h"
#include "game/plane/parts/plane_parts_util.h"

namespace orvanta {

ADFUI::ADFUI() = default;
ADFUI::~ADFUI() = default;

void ADFUI::_ready() {
    Base::_ready();
    const GameManager* gm = parts::game_manager_of(this);
    if (!gm || !gm->cargo) {
        call_deferred([this] { queue_free(); });
        return;
    }
    base_ = parts::handle_to<orv::Node2D>(find_node("base"));
}

void ADFUI::_process(double delta) {
    Base::_process(delta);
    if (!window_.changed()) return;
    if (orv::Node2D* b = base_.get()) {
        const float s = window_.height() * 1.2f / 1080.0f;
        b->scale = {s, s};
    }
}

}  // namespace orvanta
