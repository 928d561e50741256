/*
 * Records 2D drawing as one vertex array, one index array and a list of batches that cover runs of
 * indices. Shapes and text are moved to design space by the current transform, tinted by the
 * current modulate colour, and dropped when they lie outside the current clip. What remains goes
 * through begin_primitive(), which extends the last batch or starts a new one, so draw order is
 * kept. Clips, transforms, modulates and materials are stacks whose top applies to what is added
 * next; each push needs its pop.
 */
#include "orv/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "orv/log.h"
#include "orv/render/utf8.h"

namespace orv {

namespace {
// Reads pts[0] first, so pts must not be empty.
Rect bounds_of(std::span<const glm::vec2> pts) {
    glm::vec2 lo = pts[0], hi = pts[0];
    for (const glm::vec2& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}
}  // namespace

DrawList::DrawList() { clear(); }

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
    // These three stacks keep a neutral bottom entry, so their top can be read without a check.
    // The clip stack starts empty, which means no clipping.
    transforms_.assign(1, Transform2D{});
    modulates_.assign(1, Color::white());
    materials_.assign(1, nullptr);
}

// ---------------------------------------------------------------------------
// Stacks

void DrawList::push_clip(const Rect& rect) {
    const Transform2D& t = transform();
    const glm::vec2 corners[4] = {t.apply(rect.pos), t.apply({rect.right(), rect.top()}), t.apply(rect.end()),
                                  t.apply({rect.left(), rect.bottom()})};
    // Clips are stored in design space as axis-aligned boxes; a rotated rect becomes the box
    // around its four corners. An empty rect becomes a zero-size clip, so that visible() rejects
    // what is drawn under it.
    Rect design = rect.empty() ? Rect{t.apply(rect.pos), glm::vec2(0.0f)} : bounds_of(corners);
    // A nested clip can only shrink the outer one: 0..100 followed by 50..150 leaves 50..100. This
    // also lets pop_clip() restore the outer clip by dropping the last entry.
    if (!clips_.empty()) design = design.intersection(clips_.back());
    clips_.push_back(design);
}

void DrawList::pop_clip() {
    if (clips_.empty()) {
        log_warn("DrawList: pop_clip without a matching push_clip");
        return;
    }
    clips_.pop_back();
}

// The new transform is applied first and the outer ones after it. Storing the product means that
// only the top entry is needed when drawing.
void DrawList::push_transform(const Transform2D& t) { transforms_.push_back(transform() * t); }

void DrawList::pop_transform() {
    // The bottom entry must stay, because transform() is read for every shape.
    if (transforms_.size() <= 1) {
        log_warn("DrawList: pop_transform without a matching push_transform");
        return;
    }
    transforms_.pop_back();
}

void DrawList::push_modulate(const glm::vec4& color) { modulates_.push_back(modulate() * color); }

void DrawList::pop_modulate() {
    if (modulates_.size() <= 1) {
        log_warn("DrawList: pop_modulate without a matching push_modulate");
        return;
    }
    modulates_.pop_back();
}

// Unlike transforms and colours, materials are not combined: the top one replaces those below it.
void DrawList::push_material(MaterialPtr material) { materials_.push_back(std::move(material)); }

void DrawList::pop_material() {
    if (materials_.size() <= 1) {
        log_warn("DrawList: pop_material without a matching push_material");
        return;
    }
    materials_.pop_back();
}

// ---------------------------------------------------------------------------
// Batching

bool DrawList::visible(std::span<const glm::vec2> design_points) const {
    if (clips_.empty()) return true;
    const Rect& clip = clips_.back();
    if (clip.empty()) return false;
    const Rect b = bounds_of(design_points);
    // The comparisons are strict, so a shape that only touches the clip's edge is skipped. The
    // test uses the shape's bounding box, so some shapes that pass may still lie outside the clip.
    return b.right() > clip.left() && b.left() < clip.right() && b.bottom() > clip.top() &&
           b.top() < clip.bottom();
}

// Prepares the batch for one primitive and returns the index of its first vertex. Call it before
// appending: the batch's first_index is the current end of indices_, and index_count is raised at
// once, so the caller must then append exactly index_count indices.
uint32_t DrawList::begin_primitive(const TexturePtr& texture, size_t vertex_count, size_t index_count) {
    const bool clipped = !clips_.empty();
    const Rect clip = clipped ? clips_.back() : Rect{};
    const MaterialPtr& mat = materials_.back();
    // Only the last batch can be extended, since joining an earlier one would change the draw
    // order. The clip rect is compared only when clipping is on.
    const bool same = !batches_.empty() && batches_.back().texture == texture &&
                      batches_.back().material == mat && batches_.back().clipped == clipped &&
                      (!clipped || batches_.back().clip == clip);
    if (!same) {
        DrawBatch b;
        b.texture = texture;
        b.material = mat;
        b.clipped = clipped;
        b.clip = clip;
        b.first_index = static_cast<uint32_t>(indices_.size());
        batches_.push_back(std::move(b));
    }
    batches_.back().index_count += static_cast<uint32_t>(index_count);
    vertices_.reserve(vertices_.size() + vertex_count);
    indices_.reserve(indices_.size() + index_count);
    return static_cast<uint32_t>(vertices_.size());
}

void DrawList::push_quad(const glm::vec2 (&design)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                         const TexturePtr& texture) {
    // Must come before begin_primitive(), which would otherwise count indices that are never
    // added.
    if (!visible(design)) return;
    const uint32_t base = begin_primitive(texture, 4, 6);
    for (int i = 0; i < 4; ++i) vertices_.push_back({design[i], uvs[i], color});
    // Splits the quad along the diagonal from corner 0 to corner 2. With base 8 the indices are 8,
    // 9, 10 and 8, 10, 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

// ---------------------------------------------------------------------------
// Shapes

void DrawList::add_quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                        const TexturePtr& texture) {
    // Modulate is applied here, while push_quad() takes the final colour. Callers of add_quad()
    // therefore pass their colour without it, or it would count twice.
    const glm::vec4 c = color * modulate();
    if (c.a <= 0.0f) return;  // nothing would show
    const Transform2D& t = transform();
    const glm::vec2 design[4] = {t.apply(corners[0]), t.apply(corners[1]), t.apply(corners[2]),
                                 t.apply(corners[3])};
    push_quad(design, uvs, c, texture);
}

void DrawList::add_textured_rect(const Rect& rect, const TexturePtr& texture, const Rect& uv,
                                 const glm::vec4& modulate_color) {
    if (rect.empty()) return;
    const glm::vec2 corners[4] = {
        rect.pos, {rect.right(), rect.top()}, rect.end(), {rect.left(), rect.bottom()}};
    const glm::vec2 uvs[4] = {uv.pos, {uv.right(), uv.top()}, uv.end(), {uv.left(), uv.bottom()}};
    add_quad(corners, uvs, modulate_color, texture);
}

void DrawList::add_rect(const Rect& rect, const glm::vec4& color) {
    add_textured_rect(rect, nullptr, Rect{0.0f, 0.0f, 1.0f, 1.0f}, color);
}

void DrawList::add_rect_outline(const Rect& rect, const glm::vec4& color, float width) {
    if (rect.empty() || width <= 0.0f) return;
    // A width of 5 on a 10 x 30 rect reaches 2 * 5 >= 10, so the side bars would meet and a single
    // filled rect is enough.
    if (2.0f * width >= rect.size.x || 2.0f * width >= rect.size.y) {
        add_rect(rect, color);  // the frame covers it all
        return;
    }
    const float x = rect.pos.x, y = rect.pos.y, w = rect.size.x, h = rect.size.y;
    add_rect({x, y, w, width}, color);                                     // top
    add_rect({x, y + h - width, w, width}, color);                         // bottom
    // The side bars stop short of the top and bottom ones, so translucent corners are not blended
    // twice. For a height of 50 and a width of 2 they are 46 high.
    add_rect({x, y + width, width, h - 2.0f * width}, color);              // left
    add_rect({x + w - width, y + width, width, h - 2.0f * width}, color);  // right
}

void DrawList::add_line(glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    // A zero length has no direction and would divide by zero below.
    if (len <= 0.0f || width <= 0.0f) return;
    // The line's normal scaled to half the width, so the quad reaches equally far on both sides.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
    const glm::vec2 corners[4] = {a + n, b + n, b - n, a - n};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    add_quad(corners, uvs, color, nullptr);
}

void DrawList::add_polyline(std::span<const glm::vec2> points, float width, const glm::vec4& color,
                            bool closed) {
    if (width <= 0.0f) return;
    // Repeated points would give segments without a direction.
    std::vector<glm::vec2> pts;
    pts.reserve(points.size());
    for (const glm::vec2& p : points)
        if (pts.empty() || p != pts.back()) pts.push_back(p);
    // A closed outline may repeat its first point at the end. The closing segment is added anyway,
    // so the copy would give a segment of zero length.
    if (closed && pts.size() > 2 && pts.front() == pts.back()) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    // Closing two points would only draw the same segment a second time.
    if (n == 2) closed = false;
    const size_t segments = closed ? n : n - 1;
    const float hw = width * 0.5f;

    auto seg_normal = [&](size_t i) {  // normal of the segment from pts[i] to pts[i+1]
        const glm::vec2 d = glm::normalize(pts[(i + 1) % n] - pts[i]);
        return glm::vec2(-d.y, d.x);
    };
    // Offset of each point: the mitre of its two segments, limited so sharp
    // turns do not shoot out spikes.
    std::vector<glm::vec2> offset(n);
    // An open line's end points have one segment, whose normal is used for both sides, giving a
    // straight cut. The index (i + n - 1) % n is the segment before i, and wraps to the last one
    // for point 0 of a closed line.
    for (size_t i = 0; i < n; ++i) {
        const bool has_in = closed || i > 0;
        const bool has_out = closed || i + 1 < n;
        const glm::vec2 n_in = has_in ? seg_normal((i + n - 1) % n) : seg_normal(i);
        const glm::vec2 n_out = has_out ? seg_normal(i) : n_in;
        glm::vec2 m = n_in + n_out;
        const float ml = glm::length(m);
        // Opposite normals cancel out, and the sum cannot be normalised.
        if (ml < 1e-4f) {
            offset[i] = n_out * hw;  // a full turn back
            continue;
        }
        m /= ml;
        // cos_half is the cosine of half the turn. A right-angle turn gives about 0.707, so the
        // offset is about 1.41 * hw; the lower bound of 0.25 keeps it to 4 * hw.
        const float cos_half = std::max(glm::dot(m, n_out), 0.25f);  // mitre limit of 4
        offset[i] = m * (hw / cos_half);
    }
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Neighbouring quads use the same offset at their shared point, so their edges meet without a
    // gap.
    for (size_t s = 0; s < segments; ++s) {
        const size_t i = s, j = (s + 1) % n;
        const glm::vec2 corners[4] = {pts[i] + offset[i], pts[j] + offset[j], pts[j] - offset[j],
                                      pts[i] - offset[i]};
        add_quad(corners, uvs, color, nullptr);
    }
}

// Builds a triangle fan around point 0, which covers the shape correctly only when it is convex.
// Five points give (0,1,2), (0,2,3) and (0,3,4). The colour is passed on as it is because
// add_triangles() applies modulate.
void DrawList::add_convex_polygon(std::span<const glm::vec2> points, const glm::vec4& color) {
    if (points.size() < 3) return;
    std::vector<Vertex2D> verts;
    verts.reserve(points.size());
    for (const glm::vec2& p : points) verts.push_back({p, {0.0f, 0.0f}, color});
    std::vector<uint32_t> idx;
    idx.reserve((points.size() - 2) * 3);
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    add_triangles(verts, idx, nullptr);
}

void DrawList::add_triangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                             const TexturePtr& texture) {
    if (vertices.empty() || indices.size() < 3) return;
    const Transform2D& t = transform();
    const glm::vec4& mod = modulate();
    std::vector<glm::vec2> design(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) design[i] = t.apply(vertices[i].pos);
    if (!visible(design)) return;
    // All indices are checked before anything is appended, so a bad one leaves the list unchanged.
    for (uint32_t i : indices) {
        if (i >= vertices.size()) {
            log_warn("DrawList: triangle index out of range; triangles skipped");
            return;
        }
    }
    // Leftover indices that do not fill a triangle are dropped: 8 become 6.
    const size_t whole = indices.size() - indices.size() % 3;
    const uint32_t base = begin_primitive(texture, vertices.size(), whole);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices_.push_back({design[i], vertices[i].uv, vertices[i].color * mod});
    // The caller's indices count from its own first vertex, so base moves them to their place in
    // the shared array.
    for (size_t i = 0; i < whole; ++i) indices_.push_back(base + indices[i]);
}

// ---------------------------------------------------------------------------
// Text

void DrawList::text_run(Font& font, glm::vec2 origin, std::string_view utf8, const glm::vec4& color,
                        glm::vec2& pen, const Glyph*& prev, float& widest) {
    // pen, prev and widest belong to the caller and carry over from one run to the next, so a line
    // can continue, with kerning, across a change of colour.
    const glm::vec4 c = color * modulate();
    const Transform2D& t = transform();
    // Fully transparent text adds no quads but still moves the pen, so the measured width does not
    // depend on the colour.
    const bool draw = c.a > 0.0f;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = utf8_next(utf8, pos);
        if (cp == U'\n') {
            pen.x = origin.x;
            pen.y += font.line_height();
            // No kerning applies between the last glyph of one line and the first of the next.
            prev = nullptr;
            continue;
        }
        const Glyph& g = font.glyph(cp);
        if (prev) pen.x += font.kerning(*prev, g);
        if (draw && !g.blank()) {
            // Whole pixels in local space keep pixel faces crisp.
            const glm::vec2 tl{std::round(pen.x) + g.offset.x, pen.y + g.offset.y};
            const glm::vec2 br = tl + g.size;
            const glm::vec2 design[4] = {t.apply(tl), t.apply({br.x, tl.y}), t.apply(br),
                                         t.apply({tl.x, br.y})};
            const glm::vec2 uvs[4] = {
                g.uv.pos, {g.uv.right(), g.uv.top()}, g.uv.end(), {g.uv.left(), g.uv.bottom()}};
            push_quad(design, uvs, c, g.texture);
        }
        pen.x += g.advance;
        // Measured in local units from the start of the line, so with several lines the widest one
        // counts.
        widest = std::max(widest, pen.x - origin.x);
        prev = &g;
    }
}

float DrawList::add_text(Font& font, glm::vec2 pos, std::string_view utf8, const glm::vec4& color,
                         TextAnchor anchor) {
    const TextSpan span{utf8, color};
    return add_text_colored(font, pos, std::span<const TextSpan>(&span, 1), anchor);
}

float DrawList::add_text_colored(Font& font, glm::vec2 pos, std::span<const TextSpan> spans,
                                 TextAnchor anchor) {
    const glm::vec2 origin{std::round(pos.x), pos.y};
    // With TextAnchor::Top pos.y is the top of the text, and the baseline lies one ascent below
    // it; otherwise pos.y is the baseline itself. A y of 10 with an ascent of 11.6 puts the
    // baseline at 22 after rounding.
    glm::vec2 pen{origin.x, std::round(pos.y + (anchor == TextAnchor::Top ? font.ascent() : 0.0f))};
    const Glyph* prev = nullptr;
    float widest = 0.0f;
    for (const TextSpan& s : spans) text_run(font, origin, s.text, s.color, pen, prev, widest);
    return widest;
}

}  // namespace orv
