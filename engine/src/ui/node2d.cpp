/*
 * Places 2D nodes, draws sprites and polylines, and supplies the camera's view. Transforms are not
 * cached: global_transform walks up the parents on each call, so moving an ancestor shows at the
 * next draw. The draw methods push that transform, add their shape in local coordinates and pop
 * again. draw_branch pushes the camera's view around the top Node2D of a branch, so these draws
 * never deal with the camera.
 */
#include "orv/ui/node2d.h"

#include <glm/trigonometric.hpp>

#include "orv/properties.h"
#include "orv/render/draw_list.h"
#include "orv/resource.h"
#include "orv/value.h"

namespace orv {

Transform2D Node2D::transform() const {
    // The rightmost factor acts first: scale, then rotation, then translation. With position (10,
    // 0), no rotation and scale 2, the local point (3, 0) lands at (16, 0).
    return Transform2D::translation(position) * Transform2D::rotation(glm::radians(rotation_degrees)) *
           Transform2D::scaling(scale);
}

Transform2D Node2D::global_transform() const {
    Transform2D t = transform();
    for (const Node* p = parent(); p; p = p->parent()) {
        if (auto* n = dynamic_cast<const Node2D*>(p)) {
            t = n->transform() * t;
        } else if (auto* c = dynamic_cast<const Control*>(p)) {
            // A Control adds only its position, and the walk ends here because that position is
            // already global. Nodes of other kinds are passed over without effect.
            t = Transform2D::translation(c->global_position()) * t;
            break;
        } else if (dynamic_cast<const CanvasLayer*>(p)) {
            // The layer's own offset is not part of the result.
            break;
        }
    }
    return t;
}

void Node2D::set_global_position(glm::vec2 p) {
    // Multiplying by the inverse of the local transform leaves just the parents' part. For a
    // parent at (100, 0) with scale 2, the target (140, 0) gives position (20, 0).
    Transform2D parent_t = global_transform() * transform().inverse();
    position = parent_t.inverse().apply(p);
}

const PropertyTable<Node>& Node2D::properties() const {
    using P = Props<Node2D>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::field("position", &Node2D::position),
                                               P::field("rotation_degrees", &Node2D::rotation_degrees),
                                               P::field("scale", &Node2D::scale),
                                           });
    return table;
}

// --- Sprite2D ------------------------------------------------------------------------------

namespace {
struct SpriteImage {
    TexturePtr texture;
    static std::vector<std::string> extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<SpriteImage> load_file(const std::string& full, const std::string&) {
        // Decoded when first drawn (or read), dropped again once uploaded.
        auto texture = Texture::open(full);
        if (!texture) return nullptr;
        auto r = std::make_shared<SpriteImage>();
        r->texture = std::move(texture);
        return r;
    }
};
}  // namespace

void Sprite2D::set_texture_path(const std::string& path) {
    texture_path_ = path;
    auto res = resources().load<SpriteImage>(path);
    // This pointer aims at the texture but shares ownership of the SpriteImage, so the resource
    // lives as long as the sprite uses it. After a failed load draw does nothing, yet the path
    // still reads back as set.
    texture_ = res ? TexturePtr(res, res->texture.get()) : nullptr;
}

void Sprite2D::draw(DrawList& list) {
    if (!texture_ || texture_->empty()) return;
    const glm::vec2 size{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    // Local coordinates, before the node's scale: a centred 64 by 32 image with offset (5, 0)
    // starts at (-27, -16).
    const glm::vec2 top_left = (centered ? -size * 0.5f : glm::vec2(0.0f)) + offset;
    Rect uv{0, 0, 1, 1};
    // A flip starts at the far edge with a negative size, so u runs from 1 down to 0. The vertical
    // flip keeps these x values, so both can apply together.
    if (flip_h) uv = Rect(1, uv.pos.y, -1, uv.size.y);
    if (flip_v) uv = Rect(uv.pos.x, 1, uv.size.x, -1);
    list.push_transform(global_transform());
    list.add_textured_rect(Rect(top_left, size), texture_, uv, global_modulate());
    // Popped before the children draw: a 2D child pushes its own global transform, which already
    // includes this one.
    list.pop_transform();
}

const PropertyTable<Node>& Sprite2D::properties() const {
    using P = Props<Sprite2D>;
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::accessor(
                "texture", [](const Sprite2D& s) { return s.texture_path_; }, &Sprite2D::set_texture_path),
            P::field("centered", &Sprite2D::centered),
            P::field("offset", &Sprite2D::offset),
            P::field("flip_h", &Sprite2D::flip_h),
            P::field("flip_v", &Sprite2D::flip_v),
        });
    return table;
}

// --- Line2D --------------------------------------------------------------------------------

void Line2D::draw(DrawList& list) {
    if (points.size() < 2) return;
    list.push_transform(global_transform());
    list.add_polyline(points, width, default_color * global_modulate(), closed);
    list.pop_transform();
}

const PropertyTable<Node>& Line2D::properties() const {
    using P = Props<Line2D>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::make(
                                                   "points",
                                                   [](const Line2D& l) {
                                                       Value a = Value::array();
                                                       for (auto p : l.points) a.push_back(vec2_value(p));
                                                       return a;
                                                   },
                                                   [](Line2D& l, const Value& v) {
                                                       if (!v.is_array()) return false;
                                                       // Collected aside first, so one bad point rejects
                                                       // the whole value and leaves the old points in
                                                       // place.
                                                       std::vector<glm::vec2> pts;
                                                       for (const auto& p : v) {
                                                           glm::vec2 x;
                                                           if (!value_to_vec2(p, x)) return false;
                                                           pts.push_back(x);
                                                       }
                                                       l.points = std::move(pts);
                                                       return true;
                                                   }),
                                               P::field("width", &Line2D::width),
                                               P::color("default_color", &Line2D::default_color),
                                               P::field("closed", &Line2D::closed),
                                           });
    return table;
}

// --- Camera2D ------------------------------------------------------------------------------

void Camera2D::make_current() {
    // One current camera per layer: the others of the same layer step back.
    Node* top = this;
    while (top->parent() && !dynamic_cast<CanvasLayer*>(top)) top = top->parent();
    // The walk clears this camera's flag too, so the flag is set only afterwards. Nested layers
    // are not entered and keep their own current camera.
    std::vector<Node*> stack{top};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* cam = dynamic_cast<Camera2D*>(n)) cam->current = false;
        for (const auto& c : n->children())
            if (!dynamic_cast<CanvasLayer*>(c.get())) stack.push_back(c.get());
    }
    current = true;
}

Transform2D Camera2D::view_transform() const {
    // Screen point = centre + zoom * (world point - camera position).
    const glm::vec2 centre{kDesignWidth * 0.5f, kDesignHeight * 0.5f};
    // With zoom 2 and the camera at (100, 0), the world point (110, 0) shows 20 to the right of
    // the centre. Only the camera's position is read, so its rotation does not turn the view.
    return Transform2D::translation(centre) * Transform2D::scaling(zoom) *
           Transform2D::translation(-global_position());
}

const PropertyTable<Node>& Camera2D::properties() const {
    using P = Props<Camera2D>;
    // Setting "current" here writes the flag alone; make_current is what clears the other cameras
    // of the layer.
    static const PropertyTable<Node> table(&Base::properties(), {
                                                                    P::field("current", &Camera2D::current),
                                                                    P::field("zoom", &Camera2D::zoom),
                                                                });
    return table;
}

}  // namespace orv
