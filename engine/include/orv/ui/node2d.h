#pragma once
// 2D nodes placed by a transform rather than a rectangle: Node2D (position,
// rotation in degrees, scale), Sprite2D (a picture, centred by default),
// Line2D (a polyline) and Camera2D (the current camera of a layer moves and
// zooms the Node2D items of that layer; controls stay where they are).
#include <string>
#include <vector>

#include "orv/render/texture.h"
#include "orv/render/transform2d.h"
#include "orv/ui/control.h"

namespace orv {

class Node2D : public CanvasItem {
    ORV_CLASS(Node2D, CanvasItem)
public:
    glm::vec2 position{0.0f};
    float rotation_degrees = 0.0f;
    glm::vec2 scale{1.0f};

    Transform2D transform() const;
    // Relative to the layer: through every Node2D above it (a Control above
    // it adds its own place).
    Transform2D global_transform() const;
    glm::vec2 global_position() const { return global_transform().origin; }
    void set_global_position(glm::vec2 p);
    glm::vec2 to_local(glm::vec2 layer_point) const {
        return global_transform().inverse().apply(layer_point);
    }

    const PropertyTable<Node>& properties() const override;
};

class Sprite2D : public Node2D {
    ORV_CLASS(Sprite2D, Node2D)
public:
    TexturePtr texture() const { return texture_; }
    void set_texture(TexturePtr t) { texture_ = std::move(t); }
    void set_texture_path(const std::string& path);
    bool centered = true;
    glm::vec2 offset{0.0f};
    bool flip_h = false, flip_v = false;
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;

private:
    TexturePtr texture_;
    std::string texture_path_;
};

class Line2D : public Node2D {
    ORV_CLASS(Line2D, Node2D)
public:
    std::vector<glm::vec2> points;
    float width = 4.0f;
    glm::vec4 default_color{1.0f};
    bool closed = false;
    void add_point(glm::vec2 p) { points.push_back(p); }
    void clear_points() { points.clear(); }
    void draw(DrawList& list) override;
    const PropertyTable<Node>& properties() const override;
};

class Camera2D : public Node2D {
    ORV_CLASS(Camera2D, Node2D)
public:
    bool current = false;
    glm::vec2 zoom{1.0f};  // 2 shows things twice as large
    void make_current();
    // The view the camera gives its layer: its position at the screen's centre.
    Transform2D view_transform() const;
    const PropertyTable<Node>& properties() const override;
};

}  // namespace orv
