#pragma once
// Camera3D: the eye of a 3D view. It looks down its own -z axis, y up.
//
// Each view (a SubViewport, or the engine's main view for the 3D nodes that
// are in no SubViewport) draws through its current camera: the camera of the
// view marked current (make_current() clears the mark on the view's other
// cameras), else the first camera of the view in tree order.
//
// Scene-file properties (defaults in brackets):
//   "current"    bool [false]
//   "fov"        vertical field of view in degrees [70]
//   "near"       [0.05]   "far" [4000]
//   "h_offset", "v_offset"  [0]  shift the eye along its own x / y axes
//   "cull_mask"  int bit mask [0xFFFFF]: draws the visual nodes whose layers share a bit
//
// Projection uses the aspect ratio of the view the camera last drew (16:9
// before any draw, or set_aspect()); screen points are in the 1920 x 1080
// design space with y down, like the UI.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "orv/scene3d/aabb.h"
#include "orv/scene3d/node3d.h"

namespace orv {

// Six planes (normal pointing inside, d: dot(n, p) + d >= 0 inside).
struct Frustum {
    glm::vec4 planes[6];
    // False only when the box lies wholly outside one plane (cheap, conservative).
    bool intersects(const AABB& box) const;
    bool contains(glm::vec3 p) const;
    static Frustum from_matrix(const glm::mat4& view_projection);
};

class Camera3D : public Node3D {
    ORV_CLASS(Camera3D, Node3D)
public:
    float fov = 70.0f;
    float near = 0.05f;
    float far = 4000.0f;
    float h_offset = 0.0f;
    float v_offset = 0.0f;
    uint32_t cull_mask = 0xFFFFF;

    Camera3D();
    ~Camera3D() override;

    bool is_current() const { return current_; }
    // Marks this camera current and clears the mark on the others of its view.
    void make_current();
    void clear_current();

    // Width / height of the view drawn into.
    float aspect() const { return aspect_; }
    void set_aspect(float a) { aspect_ = a > 0 ? a : aspect_; }

    // The eye: the global transform moved by the offsets.
    Transform3D eye_transform() const;
    glm::vec3 eye_position() const { return eye_transform().origin; }
    // Unit vector the camera looks along (its -z axis in the world).
    glm::vec3 forward() const;
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix() const;
    Frustum frustum() const;

    // A world point to the 1920 x 1080 design space (y down). For a point
    // behind the camera the result is meaningless: test is_position_behind.
    glm::vec2 project(glm::vec3 world_point) const;
    // True when the point lies behind the near plane.
    bool is_position_behind(glm::vec3 world_point) const;
    // In front of the camera, within far, and projected inside the screen.
    bool is_on_screen(glm::vec3 world_point) const;
    // True when any part of the world box may be seen (frustum test).
    bool is_on_screen(const AABB& world_box) const;
    // The ray through a design-space point: start on the near plane, unit direction.
    glm::vec3 project_ray_origin(glm::vec2 screen_point) const;
    glm::vec3 project_ray_normal(glm::vec2 screen_point) const;

    const PropertyTable<Node>& properties() const override;

protected:
    void _enter_tree() override;

private:
    bool current_ = false;
    float aspect_ = 16.0f / 9.0f;
};

// The node whose 3D nodes a node belongs to for drawing: its nearest
// SubViewport ancestor, or the tree's root (the main view), or its top node
// outside a tree.
Node* view_root_of(const Node* node);
// The camera a view draws through (see above); null when it has none.
Camera3D* view_camera(Node* view_root);

}  // namespace orv
