#include "game/fx/resizeSprites.h"

#include "game/fx/screen_fit.h"
#include "game/text/scroll_fit.h"
#include "orv/value.h"

namespace orvanta {

void resizeSprites::_ready() {
    centre_ = position() + size() * 0.5f;
    if (auto* panel = dynamic_cast<orv::Control*>(parent())) {
        panel->mouse_entered.connect(this, [this] { show_info(true); });
        panel->mouse_exited.connect(this, [this] { show_info(false); });
    }
    refit();
}

void resizeSprites::_process(double /*delta*/) { refit(); }

void resizeSprites::refit() {
    if (!watch_.changed()) return;
    const float w = watch_.width(), h = watch_.height();
    const float k = (mapPicture && is_mobile(this)) ? 8.0f : 4.0f;
    scale_ = fit::sprite_scale(h, k);
    const orv::TexturePtr& tex = texture();
    const glm::vec2 picture = tex ? glm::vec2(tex->width(), tex->height()) : size();
    const glm::vec2 drawn = fit::to_design(picture * scale_, w, h);
    if (repos)
        centre_ = fit::to_design(
            fit::sprite_position(w, h, static_cast<float>(reposX), static_cast<float>(reposY)), w, h);
    set_size(drawn);
    set_position(centre_ - drawn * 0.5f);
}

void resizeSprites::show_info(bool on) {
    if (auto* info = get_node_as<orv::CanvasItem>("0/info")) info->set_visible(on);
}

bool resizeSprites::set_property(std::string_view name, const orv::Value& value) {
    if (name == "repos") return orv::value_to_bool(value, repos);
    if (name == "reposX") return orv::value_to_double(value, reposX);
    if (name == "reposY") return orv::value_to_double(value, reposY);
    if (name == "mapPicture") return orv::value_to_bool(value, mapPicture);
    return Base::set_property(name, value);
}

orv::Value resizeSprites::get_property(std::string_view name) const {
    if (name == "repos") return repos;
    if (name == "reposX") return reposX;
    if (name == "reposY") return reposY;
    if (name == "mapPicture") return mapPicture;
    return Base::get_property(name);
}

}  // namespace orvanta
