#include "orv/ui/node2d.h"

#include <glm/trigonometric.hpp>

#include "orv/render/draw_list.h"
#include "orv/resource.h"
#include "orv/value.h"

namespace orv {

Transform2D Node2D::transform() const {
    return Transform2D::translation(position) * Transform2D::rotation(glm::radians(rotation_degrees)) *
           Transform2D::scaling(scale);
}

Transform2D Node2D::global_transform() const {
    Transform2D t = transform();
    for (const Node* p = parent(); p; p = p->parent()) {
        if (auto* n = dynamic_cast<const Node2D*>(p)) {
            t = n->transform() * t;
        } else if (auto* c = dynamic_cast<const Control*>(p)) {
            t = Transform2D::translation(c->global_position()) * t;
            break;
        } else if (dynamic_cast<const CanvasLayer*>(p)) {
            break;
        }
    }
    return t;
}

void Node2D::set_global_position(glm::vec2 p) {
    Transform2D parent_t = global_transform() * transform().inverse();
    position = parent_t.inverse().apply(p);
}

bool Node2D::set_property(std::string_view name, const Value& value) {
    if (name == "position") return value_to_vec2(value, position);
    if (name == "rotation_degrees") return value_to_float(value, rotation_degrees);
    if (name == "scale") return value_to_vec2(value, scale);
    return Base::set_property(name, value);
}

Value Node2D::get_property(std::string_view name) const {
    if (name == "position") return vec2_value(position);
    if (name == "rotation_degrees") return rotation_degrees;
    if (name == "scale") return vec2_value(scale);
    return Base::get_property(name);
}

// --- Sprite2D ------------------------------------------------------------------------------

namespace {
struct SpriteImage {
    TexturePtr texture;
    static std::vector<std::string> extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<SpriteImage> load_file(const std::string& full, const std::string&) {
        Image img = Image::load(full);
        if (img.empty()) return nullptr;
        auto r = std::make_shared<SpriteImage>();
        r->texture = Texture::create(std::move(img));
        return r;
    }
};
}  // namespace

void Sprite2D::set_texture_path(const std::string& path) {
    texture_path_ = path;
    auto res = resources().load<SpriteImage>(path);
    texture_ = res ? TexturePtr(res, res->texture.get()) : nullptr;
}

void Sprite2D::draw(DrawList& list) {
    if (!texture_ || texture_->empty()) return;
    const glm::vec2 size{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    const glm::vec2 top_left = (centered ? -size * 0.5f : glm::vec2(0.0f)) + offset;
    Rect uv{0, 0, 1, 1};
    if (flip_h) uv = Rect(1, uv.pos.y, -1, uv.size.y);
    if (flip_v) uv = Rect(uv.pos.x, 1, uv.size.x, -1);
    list.push_transform(global_transform());
    list.add_textured_rect(Rect(top_left, size), texture_, uv, global_modulate());
    list.pop_transform();
}

bool Sprite2D::set_property(std::string_view name, const Value& value) {
    if (name == "texture") {
        std::string p;
        if (!value_to_string(value, p)) return false;
        set_texture_path(p);
        return true;
    }
    if (name == "centered") return value_to_bool(value, centered);
    if (name == "offset") return value_to_vec2(value, offset);
    if (name == "flip_h") return value_to_bool(value, flip_h);
    if (name == "flip_v") return value_to_bool(value, flip_v);
    return Base::set_property(name, value);
}

Value Sprite2D::get_property(std::string_view name) const {
    if (name == "texture") return texture_path_;
    if (name == "centered") return centered;
    return Base::get_property(name);
}

// --- Line2D --------------------------------------------------------------------------------

void Line2D::draw(DrawList& list) {
    if (points.size() < 2) return;
    list.push_transform(global_transform());
    list.add_polyline(points, width, default_color * global_modulate(), closed);
    list.pop_transform();
}

bool Line2D::set_property(std::string_view name, const Value& value) {
    if (name == "points") {
        if (!value.is_array()) return false;
        std::vector<glm::vec2> pts;
        for (const auto& p : value) {
            glm::vec2 v;
            if (!value_to_vec2(p, v)) return false;
            pts.push_back(v);
        }
        points = std::move(pts);
        return true;
    }
    if (name == "width") return value_to_float(value, width);
    if (name == "default_color") return value_to_color(value, default_color);
    if (name == "closed") return value_to_bool(value, closed);
    return Base::set_property(name, value);
}

Value Line2D::get_property(std::string_view name) const {
    if (name == "width") return width;
    if (name == "points") {
        Value a = Value::array();
        for (auto p : points) a.push_back(vec2_value(p));
        return a;
    }
    return Base::get_property(name);
}

// --- Camera2D ------------------------------------------------------------------------------

void Camera2D::make_current() {
    // One current camera per layer: the others of the same layer step back.
    Node* top = this;
    while (top->parent() && !dynamic_cast<CanvasLayer*>(top)) top = top->parent();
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
    return Transform2D::translation(centre) * Transform2D::scaling(zoom) *
           Transform2D::translation(-global_position());
}

bool Camera2D::set_property(std::string_view name, const Value& value) {
    if (name == "current") return value_to_bool(value, current);
    if (name == "zoom") return value_to_vec2(value, zoom);
    return Base::set_property(name, value);
}

Value Camera2D::get_property(std::string_view name) const {
    if (name == "current") return current;
    if (name == "zoom") return vec2_value(zoom);
    return Base::get_property(name);
}

}  // namespace orv
