/*
 * Checks the panel's visibility in each physics step and starts the picture's animation the first
 * time the panel is seen shown.
 */
#include "game/gplay/arrival/ResultAnim.h"

#include "game/data/exact_cast.h"
#include "orv/animation/animation_player.h"
#include "orv/properties.h"

namespace orvanta {

const orv::PropertyTable<orv::Node>& ResultAnim::properties() const {
    using P = orv::Props<ResultAnim>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("panel", &ResultAnim::panel_path),
                                                     });
    return table;
}

void ResultAnim::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (played_) return;
    const auto* panel = class_cast<orv::CanvasItem>(get_node(panel_path));
    if (!panel || !panel->is_visible_in_tree()) return;
    // Set before the player is looked up, so a missing player or animation is not tried again, and
    // a panel hidden and shown once more does not replay it.
    played_ = true;
    auto* player = find_of_type<orv::AnimationPlayer>(false);
    if (player && player->has_animation(kAnimation)) player->play(kAnimation);
}

}  // namespace orvanta
