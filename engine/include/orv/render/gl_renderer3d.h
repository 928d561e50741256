#pragma once
// The 3D renderer: one forward pass per view on OpenGL 3.3 core / ES 3.0.
//
// A view is a node (a SubViewport, or the tree's root for the 3D nodes that
// are in no SubViewport) and its current camera. Each frame, for a view:
//   1. gather the visible visual nodes whose layers meet the camera's
//      cull_mask, culling each (and each terrain chunk) by its bounds against
//      the camera's frustum;
//   2. clear, draw the sky (the environment's gradient) as one full-screen
//      triangle;
//   3. draw the opaque items front to back, items sharing mesh and material
//      as one instanced call; then the blended items back to front;
//   4. per pixel: Lambert from the first directional light plus ambient, plus
//      emission, then fog by depth.
// Meshes live in GPU buffers, uploaded once and again only when their version
// changes; only per-instance data (transform, colour) is streamed per frame.
//
// The renderer shares the context, and the texture uploads, of the 2D
// renderer it is made with; all calls need that context current.
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "orv/render/texture.h"

namespace orv {

class GLRenderer;
class Node;
class Camera3D;
class SubViewport;

struct Render3DStats {
    uint32_t draw_calls = 0;
    uint64_t vertices = 0;  // vertices submitted (per instance drawn)
    uint32_t objects = 0;   // visual items drawn (instances, terrain chunks, particles systems)
    uint32_t culled = 0;    // visual items left out by the frustum test
    uint32_t views = 0;     // views drawn
};

class GLRenderer3D {
public:
    explicit GLRenderer3D(GLRenderer& renderer2d);
    ~GLRenderer3D();
    GLRenderer3D(const GLRenderer3D&) = delete;
    GLRenderer3D& operator=(const GLRenderer3D&) = delete;

    // Compiles the built-in shaders; false (logged) without a usable context.
    bool init();
    bool ready() const;
    // Frees every GL object (the context must be current).
    void shutdown();

    // Frame counters, like the 2D renderer's.
    void begin_frame();
    void end_frame();
    const Render3DStats& last_frame() const;
    const Render3DStats& current_frame() const;

    // Draws every SubViewport under `root` that wants drawing (inner ones
    // first), then the main view (the 3D nodes in no SubViewport) if it has a
    // camera, into a target of window_pixels * main_scale. Restores the
    // framebuffer and viewport that were bound. Returns the main view's
    // picture (nearest filter; null when there is no main view to draw).
    TexturePtr draw_tree(Node* root, glm::ivec2 window_pixels, float main_scale = 1.0f);

    // Draws one view (the 3D nodes under view_root, SubViewports excluded)
    // through `camera` into the framebuffer bound now, at `size` pixels.
    void draw_view(Node* view_root, Camera3D& camera, glm::ivec2 size, bool transparent_bg = false);

    // Bytes of the index buffers of the meshes held on the GPU.
    size_t mesh_index_bytes() const;
    // Programs linked and held now (sky, built-in variants, shader materials).
    size_t linked_programs() const;

    // Seconds on the shader clock (u_time); tests may set it.
    void set_time(double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orv
