#include "game/gplay/arrival/ResultAnim.h"

#include "orv/animation/animation_player.h"

namespace orvanta {

bool ResultAnim::set_property(std::string_view name, const orv::Value& value) {
    if (name == "panel") return orv::value_to_string(value, panel_path);
    return Base::set_property(name, value);
}

orv::Value ResultAnim::get_property(std::string_view name) const {
    if (name == "panel") return panel_path;
    return Base::get_property(name);
}

void ResultAnim::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (played_) return;
    const auto* panel = get_node_as<orv::CanvasItem>(panel_path);
    if (!panel || !panel->is_visible_in_tree()) return;
    played_ = true;
    auto* player = find_of_type<orv::AnimationPlayer>(false);
    if (player && player->has_animation(kAnimation)) player->play(kAnimation);
}

}  // namespace orvanta
