#pragma once
// A frame's 2D drawing on the CPU: coloured, textured triangles in the
// 1920 x 1080 design space, grouped into batches that share a texture and a
// clip rectangle, so the GL renderer draws each batch with one call. It needs
// no GL context; tests inspect the vertices and batches directly.
//
// Colours are RGBA 0..1 (see color.h). A transform stack lets controls draw
// in their local space, a clip stack limits drawing to rectangles (scroll
// areas), and a modulate stack tints everything drawn (fading panels).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "orv/render/color.h"
#include "orv/render/font.h"
#include "orv/render/rect.h"
#include "orv/render/shader_material.h"
#include "orv/render/texture.h"
#include "orv/render/transform2d.h"

namespace orv {

struct Vertex2D {
    glm::vec2 pos{0.0f};  // design space (after the transform)
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct DrawBatch {
    TexturePtr texture;    // null: untextured (the renderer's white texture)
    MaterialPtr material;  // null: the renderer's own shader
    bool clipped = false;
    Rect clip;  // design space; meaningful when clipped
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

// Where the position given to add_text sits on the first line.
enum class TextAnchor { Top, Baseline };

struct TextSpan {
    std::string_view text;
    glm::vec4 color{1.0f};
};

class DrawList {
public:
    DrawList();

    // Drops all geometry and resets the transform, clip, modulate and material stacks.
    void clear();

    void add_rect(const Rect& rect, const glm::vec4& color);
    // A frame of `width` drawn inside the rectangle.
    void add_rect_outline(const Rect& rect, const glm::vec4& color, float width = 1.0f);
    void add_textured_rect(const Rect& rect, const TexturePtr& texture,
                           const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f},
                           const glm::vec4& modulate = Color::white());
    // A free quad: corners in order top-left, top-right, bottom-right, bottom-left.
    void add_quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                  const TexturePtr& texture = nullptr);
    // A segment `width` thick, centred on the line from a to b (flat ends).
    void add_line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color);
    // Connected segments with mitred joints (and the closing one when `closed`).
    void add_polyline(std::span<const glm::vec2> points, float width, const glm::vec4& color,
                      bool closed = false);
    // A filled convex polygon (a triangle fan).
    void add_convex_polygon(std::span<const glm::vec2> points, const glm::vec4& color);
    // Raw triangles in local space; indices refer to `vertices`.
    void add_triangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                       const TexturePtr& texture = nullptr);

    // Draws text with `font`; "\n" starts a new line at pos.x. Returns the
    // advance: the width of the widest line, as Font::measure gives it.
    float add_text(Font& font, glm::vec2 pos, std::string_view utf8, const glm::vec4& color,
                   TextAnchor anchor = TextAnchor::Top);
    // One run of text in several colours (kerning carries across spans).
    float add_text_colored(Font& font, glm::vec2 pos, std::span<const TextSpan> spans,
                           TextAnchor anchor = TextAnchor::Top);

    // Clipping: the rectangle is in local space (its bounding box after the
    // transform) and is intersected with the clip already in force.
    void push_clip(const Rect& rect);
    void pop_clip();
    bool has_clip() const { return !clips_.empty(); }
    // The clip in force, in design space (meaningful when has_clip()).
    Rect clip() const { return clips_.empty() ? Rect{} : clips_.back(); }

    // The pushed transform applies inside the current one (local space).
    void push_transform(const Transform2D& t);
    void pop_transform();
    const Transform2D& transform() const { return transforms_.back(); }

    // Draws everything until the matching pop with a shader material
    // (null: the renderer's own shader again).
    void push_material(MaterialPtr material);
    void pop_material();
    const MaterialPtr& material() const { return materials_.back(); }

    // Multiplies every colour drawn until the matching pop.
    void push_modulate(const glm::vec4& color);
    void pop_modulate();
    const glm::vec4& modulate() const { return modulates_.back(); }

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    size_t vertex_count() const { return vertices_.size(); }
    size_t index_count() const { return indices_.size(); }
    size_t batch_count() const { return batches_.size(); }
    bool empty() const { return indices_.empty(); }

private:
    // Starts or extends the batch for `texture` under the current clip and
    // returns the index of the first vertex to write.
    uint32_t begin_primitive(const TexturePtr& texture, size_t vertex_count, size_t index_count);
    // False when the design-space points lie wholly outside the clip.
    bool visible(std::span<const glm::vec2> design_points) const;
    void push_quad(const glm::vec2 (&design)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                   const TexturePtr& texture);
    void text_run(Font& font, glm::vec2 origin, std::string_view utf8, const glm::vec4& color, glm::vec2& pen,
                  const Glyph*& prev, float& widest);

    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<Rect> clips_;
    std::vector<Transform2D> transforms_;
    std::vector<glm::vec4> modulates_;
    std::vector<MaterialPtr> materials_;
};

}  // namespace orv
