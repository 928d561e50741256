/*
 * Puts a portrait's pictures on the matching child nodes, layer by layer, as far as the caller
 * asks for them.
 */
#include "game/panels/portrait_view.h"

#include "orv/ui/controls.h"

namespace orvanta {

namespace {
void layer(orv::Node* portrait, const char* name, const std::string& picture, bool wanted) {
    // An empty path means "leave as is", so this cannot blank a layer. A child that is missing or
    // is not a TextureRect is skipped too.
    if (!wanted || picture.empty()) return;
    if (auto* t = dynamic_cast<orv::TextureRect*>(portrait->find_child(name))) t->set_texture_path(picture);
}
}  // namespace

void show_portrait(orv::Node* portrait, const Portrait& p, PortraitLayers which) {
    if (!portrait) return;
    layer(portrait, "base", p.base, which.base);
    layer(portrait, "apl", p.apl, which.apl);
    layer(portrait, "hair", p.hair, which.hair);
    layer(portrait, "glss", p.glss, which.glss);
    layer(portrait, "hat", p.hat, which.hat);
}

}  // namespace orvanta
