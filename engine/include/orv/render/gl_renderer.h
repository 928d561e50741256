#pragma once
// Draws DrawLists with OpenGL 3.3 core / OpenGL ES 3 (through libepoxy) into
// the framebuffer that is bound when draw() runs: a window's, or the
// offscreen one of a headless context.
//
// The 1920 x 1080 design space is stretched over the whole target, x by
// W / 1920 and y by H / 1080 (no letterbox; the game fits its layouts to
// those two factors itself).
//
// A batch with a shader material (shader_material.h) is drawn with that
// material's program, compiled on first use and kept; a material that reads
// the screen first gets a copy of the picture drawn so far. A material whose
// shader does not compile is logged once and its batches are skipped.
//
// All GL work needs the renderer's context current: init(), draw(), clear(),
// read_pixels() and the destructor (or shutdown() before the context goes).
// Without a successful init() every call is a logged no-op.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "orv/render/draw_list.h"
#include "orv/render/image.h"
#include "orv/render/texture.h"

namespace orv {

class GpuReleaseQueue;

struct RenderStats {
    uint32_t draw_calls = 0;
    uint64_t vertices = 0;
    uint64_t indices = 0;
    uint32_t clears = 0;         // whole-target clears
    uint32_t screen_copies = 0;  // pictures handed to materials that read the screen
};

class GLRenderer {
public:
    static constexpr glm::vec2 kDesignSize{1920.0f, 1080.0f};

    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Compiles the shader and makes the buffers and the white texture.
    // False (logged) when the context is missing or too old.
    bool init();
    bool ready() const { return ready_; }
    // Frees every GL object of this renderer; the context must be current.
    void shutdown();
    // "OpenGL 3.3 (Core Profile) Mesa ..." etc., once init() succeeded.
    const std::string& gl_description() const { return description_; }

    // Size in pixels of the framebuffer drawn into (the window's drawable
    // size, or the offscreen size). Set it when it changes.
    void set_target_size(glm::ivec2 size);
    glm::ivec2 target_size() const { return target_size_; }
    // The space draw lists are in; 1920 x 1080 unless changed.
    void set_design_size(glm::vec2 size);
    glm::vec2 design_size() const { return design_size_; }

    // Frame counters: begin_frame() starts counting, end_frame() publishes the
    // counts as last_frame() (what the frame-rate overlay shows). A frame in
    // which no material read the screen also frees the copy of the screen
    // such materials read (a full-size picture); the next one makes it again.
    void begin_frame();
    void end_frame();
    const RenderStats& last_frame() const { return last_; }
    const RenderStats& current_frame() const { return current_; }
    // True while the copy of the screen for materials that read it is held.
    bool holds_screen_copy() const { return screen_texture_ != 0; }
    // The program clear_and_draw() draws a tinted or translucent cover with
    // is built by the first frame that needs one and deleted again after
    // this many frames without one.
    static constexpr int kOverClearKeepFrames = 120;
    bool holds_over_clear_program() const { return over_clear_program_ != 0; }

    void clear(const glm::vec4& color);
    void draw(const DrawList& list);
    // clear(color) then draw(list), the same picture. When the list starts
    // with one quad over the whole target (the 3D view's picture under the
    // UI), that quad is drawn without blending as if over the colour and the
    // clear is left out: each pixel is written once instead of being cleared
    // and then blended over. Depth and stencil are then left as they were
    // (the 2D pass reads neither).
    void clear_and_draw(const DrawList& list, const glm::vec4& color);
    // The bound framebuffer's pixels at target_size(), top row first.
    Image read_pixels() const;

    // Binds a texture to the active unit, uploading it first when its GPU
    // copy is missing or stale (null: white; empty: transparent). For other
    // renderers on this context (3D) that draw the same textures.
    void bind_texture(Texture* texture);
    // For shaders that can look colours up in a palette: binds `texture` on
    // texture unit `unit` (left active) and returns true when its GPU copy
    // is one byte a texel, the index into a 256 x 1 colour table bound on
    // `palette_unit`. That form is taken by large static file pictures
    // sampled nearest that hold at most 256 colours (a quarter of the
    // memory); everything else is bound as by bind_texture() and gives
    // false. A texture in that form that is later bound by bind_texture()
    // goes back to plain colours, so every shader sees the same picture.
    bool bind_texture_indexed(Texture* texture, unsigned unit, unsigned palette_unit);

private:
    struct Program;
    // Puts the program for a batch in use (the renderer's own for null), with
    // its uniforms; false when the material's shader does not build.
    bool use_program(const ShaderMaterial* material);
    // True when the list's first primitive is a quad over the whole target.
    bool starts_with_cover(const DrawList& list) const;
    // With starts_with_cover: the cover is an untinted opaque picture, drawn
    // by a plain copy.
    bool cover_is_copy(const DrawList& list) const;
    // The over-clear program, built when first wanted; 0 when it does not build.
    unsigned over_clear_program();
    // Draws the batches; with `over_clear`, the first quad stands in for a
    // clear to that colour (starts_with_cover holds).
    void draw_batches(const DrawList& list, const glm::vec4* over_clear);
    // Groups the list's batches (less the first `skip` indices) into the
    // calls to make, in runs_; true when untextured pieces joined a textured
    // call, their vertices marked in marked_vertices_.
    bool merge_batches(const DrawList& list, uint32_t skip);
    void copy_screen();
    void free_screen_copy();
    // Uploads what is missing or stale and binds it on the active unit; with
    // `indexed` the palette form is allowed (see bind_texture_indexed).
    void upload(Texture& texture, bool indexed = false);
    void delete_released();

    bool ready_ = false;
    bool gles_ = false;
    std::string description_;
    glm::ivec2 target_size_{1920, 1080};
    glm::vec2 design_size_ = kDesignSize;
    RenderStats current_;
    RenderStats last_;

    unsigned program_ = 0;
    int u_scale_ = -1;
    int u_texture_ = -1;
    unsigned over_clear_program_ = 0;
    int over_clear_scale_ = -1;
    int over_clear_texture_ = -1;
    int over_clear_color_ = -1;
    bool over_clear_failed_ = false;
    int over_clear_idle_frames_ = 0;
    unsigned copy_program_ = 0;
    int copy_scale_ = -1;
    int copy_texture_ = -1;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    unsigned white_ = 0;
    unsigned transparent_ = 0;
    std::shared_ptr<GpuReleaseQueue> release_queue_;
    // Material programs by fragment source (a null entry: it did not build).
    std::map<std::string, std::unique_ptr<Program>> material_programs_;
    unsigned screen_texture_ = 0;
    glm::ivec2 screen_texture_size_{0, 0};
    // The calls of a draw and their vertices (reused from frame to frame).
    std::vector<DrawBatch> runs_;
    std::vector<std::pair<uint32_t, uint32_t>> white_ranges_;
    std::vector<Vertex2D> marked_vertices_;
    // GL names of textures this renderer uploaded and that are still alive.
    std::unordered_set<unsigned> owned_textures_;
};

}  // namespace orv
