/*
 * Sizes and places a picture around a stored centre. Each refit finds the size in window pixels,
 * converts it to design units and derives the top-left corner from centre_, so the picture grows
 * evenly about that point.
 */
#include "game/fx/resizeSprites.h"

#include "game/fx/screen_fit.h"
#include "game/text/scroll_fit.h"
#include "orv/properties.h"
#include "orv/value.h"

namespace orvanta {

void resizeSprites::_ready() {
    // Taken before refit changes the rectangle; with repos off it stays the anchor of later
    // refits.
    centre_ = position() + size() * 0.5f;
    // Hovering is sensed on the parent, so under a parent that is no Control the info child is not
    // toggled.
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
    // A texture 100 pixels wide with k = 4 in a 1280 x 720 window has scale 2.667 and covers 266.7
    // window pixels, which is 400 design units.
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

const orv::PropertyTable<orv::Node>& resizeSprites::properties() const {
    using P = orv::Props<resizeSprites>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("repos", &resizeSprites::repos),
                                                         P::field("reposX", &resizeSprites::reposX),
                                                         P::field("reposY", &resizeSprites::reposY),
                                                         P::field("mapPicture", &resizeSprites::mapPicture),
                                                     });
    return table;
}

}  // namespace orvanta
