/*
 * Each frame turns the plane's roll and pitch input into a target, steps the dot toward it,
 * decides visibility and places the dot. Sizes are kept in indicator units and converted to design
 * units only when written to the controls, so resizing never builds on an already scaled value.
 */
#include "game/gplay/phone/InputIndicator.h"

#include "game/fx/screen_fit.h"
#include "game/gplay/phone/phone_links.h"
#include "game/gplay/phone/rules/phone_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/properties.h"

namespace orvanta {

void InputIndicator::_ready() {
    laid_size_ = size();
    // The centre, not the corner, is remembered, because refit() changes the size and must grow or
    // shrink about this point.
    centre_ = position() + size() * 0.5f;
    point_ = handle_to<orv::Control>(find_child("Point"));
    if (orv::Control* p = point_.get()) point_size_ = p->size();
    refit();
}

void InputIndicator::_process(double delta) {
    if (!plane_) plane_ = handle_to<FS>(phone::player_plane_of(this));
    if (FS* p = plane_.get()) {
        target_ = phone::indicator_target(p->rollAccel, p->pitchAccel);
        dot_ = phone::indicator_step(dot_, target_, delta);
    }
    if (!inicio)
        if (Scn_Scene* scene = phone::flight_scene_of(this)) {
            const bool orbit_current = scene->current_view() == CamView::Outside;
            const bool traffic = is_shown(scene->find_child("CanvasAI"));
            set_visible(phone::indicator_shown(orbit_current, traffic, scene->usingVStick));
        }
    refit();
    // refit() returns early while the window is unchanged, so the moving dot needs its own placing
    // here.
    place_dot();
}

void InputIndicator::refit() {
    if (!watch_.changed()) return;
    scale_ = phone::indicator_scale(watch_.height());
    const glm::vec2 drawn = fit::to_design(laid_size_ * scale_, watch_.width(), watch_.height());
    set_size(drawn);
    // With the centre at 200 and a drawn size of 100, the corner lands at 150.
    set_position(centre_ - drawn * 0.5f);
    place_dot();
}

void InputIndicator::place_dot() {
    orv::Control* p = point_.get();
    if (!p) return;
    const float w = watch_.width(), h = watch_.height();
    // Finds the dot's corner from the indicator's corner. With a laid size of 230, a dot of 20 and
    // no tilt, 115 + 0 - 10 gives 105, so the dot spans 105 to 125 around the middle.
    const glm::vec2 units = laid_size_ * 0.5f + dot_ - point_size_ * 0.5f;
    p->set_size(fit::to_design(point_size_ * scale_, w, h));
    p->set_position(fit::to_design(units * scale_, w, h));
}

const orv::PropertyTable<orv::Node>& InputIndicator::properties() const {
    using P = orv::Props<InputIndicator>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("inicio", &InputIndicator::inicio),
                                 P::read_only("scale", [](const InputIndicator& i) { return i.scale(); }),
                             });
    return table;
}

}  // namespace orvanta
