/*
 * Pairs an off-screen picture with the 2D control that shows it. SubViewport owns the texture and
 * works out how large it should be and whether it wants drawing; SubViewportContainer paints the
 * textures of its SubViewport children into its rectangle. They find each other through the tree:
 * the viewport asks its parent about stretching and visibility, and the container walks its
 * children.
 */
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

// Negative components become 0, and a 0 in either one makes effective_size() work the size out
// itself.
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

// Once is answered like Always here. A hidden parent stops drawing only if it is a container.
bool SubViewport::wants_draw() const {
    if (update_mode == UpdateMode::Disabled) return false;
    if (auto* c = dynamic_cast<const SubViewportContainer*>(parent()); c && !c->is_visible_in_tree())
        return false;
    return true;
}

const PropertyTable<Node>& SubViewport::properties() const {
    using P = Props<SubViewport>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::make(
                "size",
                [](const SubViewport& s) {
                    return Value::array({s.size_.x, s.size_.y});
                },
                [](SubViewport& s, const Value& v) {
                    glm::ivec2 size;
                    // A value that cannot be read is refused before set_size(), so the old size
                    // stays.
                    if (!value_to_ivec2(v, size)) return false;
                    s.set_size(size);
                    return true;
                }),
            P::accessor(
                "scale", [](const SubViewport& s) { return s.scale_; }, &SubViewport::set_scale),
            P::field("transparent_bg", &SubViewport::transparent_bg),
            enum_entry("update_mode", &SubViewport::update_mode, kUpdate),
            P::make(
                "filter", [](const SubViewport& s) { return s.nearest_filter ? "nearest" : "linear"; },
                [](SubViewport& s, const Value& v) {
                    if (v != "nearest" && v != "linear") return false;
                    s.nearest_filter = v == "nearest";
                    return true;
                }),
        });
    return table;
}

void SubViewportContainer::draw(DrawList& list) {
    const Rect r = global_rect();
    for (const auto& c : children()) {
        auto* vp = dynamic_cast<SubViewport*>(c.get());
        if (!vp || !vp->texture() || vp->texture()->empty()) continue;
        // Starts afresh for each child, so one picture's size does not carry over to the next. All
        // share the same corner, and later children are added after earlier ones.
        Rect dst = r;
        if (!stretch) {
            // One picture pixel per design unit at the window's size.
            dst.size = glm::vec2(vp->drawn_size());
        }
        // The source starts at v = 1 with height -1, so the top edge of dst shows the texture's
        // last row.
        list.add_textured_rect(dst, vp->texture(), Rect(0, 1, 1, -1),
                               global_modulate());  // GL rows run bottom-up
    }
}

const PropertyTable<Node>& SubViewportContainer::properties() const {
    using P = Props<SubViewportContainer>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {P::field("stretch", &SubViewportContainer::stretch)});
    return table;
}

}  // namespace orv
