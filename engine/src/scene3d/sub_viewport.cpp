#include "orv/scene3d/sub_viewport.h"

#include <algorithm>
#include <cmath>

#include "orv/render/draw_list.h"
#include "value3d.h"

namespace orv {

namespace {
const std::pair<const char*, SubViewport::UpdateMode> kUpdate[] = {
    {"always", SubViewport::UpdateMode::Always},
    {"disabled", SubViewport::UpdateMode::Disabled},
    {"once", SubViewport::UpdateMode::Once}};
}  // namespace

SubViewport::SubViewport() : texture_(Texture::create_external()), token_(std::make_shared<int>(0)) {}

void SubViewport::set_size(glm::ivec2 s) { size_ = glm::max(s, glm::ivec2(0)); }

void SubViewport::set_scale(float s) { scale_ = std::clamp(s, 0.01f, 4.0f); }

glm::ivec2 SubViewport::effective_size(glm::ivec2 window) const {
    if (size_.x > 0 && size_.y > 0) return size_;
    glm::vec2 pixels(window);
    if (auto* c = dynamic_cast<const SubViewportContainer*>(parent()); c && c->stretch) {
        // The container's rectangle, from design units to window pixels.
        pixels = c->size() * glm::vec2(window) / glm::vec2(kDesignWidth, kDesignHeight);
    }
    return glm::max(glm::ivec2(glm::round(pixels * scale_)), glm::ivec2(1));
}

bool SubViewport::wants_draw() const {
    if (update_mode == UpdateMode::Disabled) return false;
    if (auto* c = dynamic_cast<const SubViewportContainer*>(parent()); c && !c->is_visible_in_tree())
        return false;
    return true;
}

bool SubViewport::set_property(std::string_view name, const Value& v) {
    if (name == "size") {
        glm::ivec2 s;
        if (!value_to_ivec2(v, s)) return false;
        set_size(s);
        return true;
    }
    if (name == "scale") {
        float s = 1;
        if (!value_to_float(v, s)) return false;
        set_scale(s);
        return true;
    }
    if (name == "transparent_bg") return value_to_bool(v, transparent_bg);
    if (name == "update_mode") return value_to_enum(v, kUpdate, update_mode);
    if (name == "filter") {
        if (v != "nearest" && v != "linear") return false;
        nearest_filter = v == "nearest";
        return true;
    }
    return Base::set_property(name, v);
}

Value SubViewport::get_property(std::string_view name) const {
    if (name == "size") return Value::array({size_.x, size_.y});
    if (name == "scale") return scale_;
    if (name == "transparent_bg") return transparent_bg;
    if (name == "update_mode") return enum_value(kUpdate, update_mode);
    if (name == "filter") return nearest_filter ? "nearest" : "linear";
    return Base::get_property(name);
}

void SubViewportContainer::draw(DrawList& list) {
    const Rect r = global_rect();
    for (const auto& c : children()) {
        auto* vp = dynamic_cast<SubViewport*>(c.get());
        if (!vp || !vp->texture() || vp->texture()->empty()) continue;
        Rect dst = r;
        if (!stretch) {
            // One picture pixel per design unit at the window's size.
            dst.size = glm::vec2(vp->drawn_size());
        }
        list.add_textured_rect(dst, vp->texture(), Rect(0, 1, 1, -1),
                               global_modulate());  // GL rows run bottom-up
    }
}

bool SubViewportContainer::set_property(std::string_view name, const Value& v) {
    if (name == "stretch") return value_to_bool(v, stretch);
    return Base::set_property(name, v);
}

Value SubViewportContainer::get_property(std::string_view name) const {
    if (name == "stretch") return stretch;
    return Base::get_property(name);
}

}  // namespace orv
