// DrawList: batching by texture and clip, vertex counts, transforms, clipping,
// modulation and text layout, all on the CPU.
#include <gtest/gtest.h>

#include <functional>

#include "orv/render/draw_list.h"
#include "orv/render/font_paths.h"
#include "test_support.h"

namespace {

using orv::Color;
using orv::DrawList;
using orv::Rect;

// Checks the geometry that DrawList collects on the CPU before anything is sent to a GPU. Shapes
// and text go through the current transform, clip and modulation and end up as vertices, indices
// and batches, which the tests read back. A parameterised table covers how drawing calls are
// grouped into batches, and the remaining tests cover the state stacks, exact positions and text.
// Indexing into the vertices relies on a rectangle or drawn glyph adding four vertices, in call
// order.
const glm::vec4 kRed{1, 0, 0, 1};

// Each call creates a new texture object, so two results with the same pixels still count as
// different textures for batching.
orv::TexturePtr make_texture() {
    return orv::Texture::create(orv::Image(2, 2, orv::Rgba8(255, 255, 255, 255)));
}

// Returns the box around up to count vertices starting at first; with four vertices to a quad,
// first = 4 skips one quad. At least one vertex must be in range, since an empty selection leaves
// the start values and gives a negative size. Comparing i - first with count avoids the overflow
// that first + count would have with the default SIZE_MAX.
Rect vertex_bounds(const DrawList& list, size_t first = 0, size_t count = SIZE_MAX) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = first; i < list.vertex_count() && i - first < count; ++i) {
        lo = glm::min(lo, list.vertices()[i].pos);
        hi = glm::max(hi, list.vertices()[i].pos);
    }
    return Rect{lo, hi - lo};
}

struct BatchCase {
    const char* name;
    // The callback gets two distinct textures so that a row can force a texture change; rows that
    // need none ignore them.
    std::function<void(DrawList&, const orv::TexturePtr&, const orv::TexturePtr&)> draw;
    size_t batches;
    size_t vertices;
};

class RenderDrawListBatching : public ::testing::TestWithParam<BatchCase> {};

TEST_P(RenderDrawListBatching, GroupsByTextureAndClip) {
    const BatchCase& c = GetParam();
    DrawList list;
    const auto a = make_texture();
    const auto b = make_texture();
    c.draw(list, a, b);
    EXPECT_EQ(list.batch_count(), c.batches);
    EXPECT_EQ(list.vertex_count(), c.vertices);
    // Batches cover the index list exactly, in order.
    uint32_t next = 0;
    // Batches must follow each other without gap or overlap: a gap would leave triangles undrawn
    // and an overlap would draw some twice.
    for (const orv::DrawBatch& batch : list.batches()) {
        EXPECT_EQ(batch.first_index, next);
        next += batch.index_count;
    }
    EXPECT_EQ(next, list.index_count());
    // Indices count from the start of the whole vertex list, not from the start of their batch.
    for (uint32_t i : list.indices()) EXPECT_LT(i, list.vertex_count());
}

const Rect kR{10, 10, 100, 50};

// Expected vertices are four per quad, so five rectangles give 20. The thick outline collapses to
// one quad because two edges of 30 exceed the height of 50.
INSTANTIATE_TEST_SUITE_P(
    RenderTable, RenderDrawListBatching,
    ::testing::Values(BatchCase{"Empty", [](DrawList&, auto&, auto&) {}, 0, 0},
                      BatchCase{"UntexturedRectsShareOneBatch",
                                [](DrawList& l, auto&, auto&) {
                                    for (int i = 0; i < 5; ++i) l.add_rect(kR, kRed);
                                },
                                1, 20},
                      BatchCase{"SameTextureOneBatch",
                                [](DrawList& l, auto& a, auto&) {
                                    l.add_textured_rect(kR, a);
                                    // Texture coordinates and colour are stored per vertex, so
                                    // changing them does not break the batch.
                                    l.add_textured_rect(kR, a, Rect{0, 0, 0.5f, 0.5f});
                                    l.add_textured_rect(kR, a, Rect{0, 0, 1, 1}, kRed);
                                },
                                1, 12},
                      BatchCase{"TextureChangeStartsABatch",
                                [](DrawList& l, auto& a, auto& b) {
                                    l.add_textured_rect(kR, a);
                                    l.add_textured_rect(kR, b);
                                    // Returning to the first texture opens a third batch instead
                                    // of joining the first, because merging would draw this quad
                                    // beneath the one before it. The untextured rectangle that
                                    // follows makes the fourth.
                                    l.add_textured_rect(kR, a);
                                    l.add_rect(kR, kRed);
                                },
                                4, 16},
                      BatchCase{"ClipChangeStartsABatch",
                                [](DrawList& l, auto& a, auto&) {
                                    l.add_textured_rect(kR, a);
                                    l.push_clip({0, 0, 50, 50});
                                    l.add_textured_rect(kR, a);
                                    l.pop_clip();
                                    l.add_textured_rect(kR, a);
                                },
                                3, 12},
                      BatchCase{"SameClipAgainContinuesTheBatch",
                                [](DrawList& l, auto& a, auto&) {
                                    l.push_clip({0, 0, 50, 50});
                                    l.add_textured_rect(kR, a);
                                    l.pop_clip();
                                    // The clip's value decides, not the push: nothing was drawn
                                    // while it was off, so the equal rectangle continues the open
                                    // batch.
                                    l.push_clip({0, 0, 50, 50});
                                    l.add_textured_rect(kR, a);
                                    l.pop_clip();
                                },
                                1, 8},
                      BatchCase{"OutlineIsFourRects",
                                [](DrawList& l, auto&, auto&) { l.add_rect_outline(kR, kRed, 2); }, 1, 16},
                      BatchCase{"ThickOutlineFillsTheRect",
                                [](DrawList& l, auto&, auto&) { l.add_rect_outline(kR, kRed, 30); }, 1, 4},
                      BatchCase{"NothingVisibleAddsNothing",
                                [](DrawList& l, auto& a, auto&) {
                                    l.add_rect({0, 0, 0, 10}, kRed);      // no area
                                    l.add_rect(kR, {1, 1, 1, 0});         // transparent
                                    l.add_line({5, 5}, {5, 5}, 3, kRed);  // no length
                                    l.push_clip({500, 500, 10, 10});
                                    l.add_textured_rect(kR, a);   // outside the clip
                                    // Nested clips intersect, and 500..510 shares nothing with
                                    // 0..20. The next rectangle lies inside the outer clip, so it
                                    // is dropped only if the empty intersection is respected.
                                    l.push_clip({0, 0, 20, 20});  // disjoint: empty clip
                                    l.add_rect({500, 500, 10, 10}, kRed);
                                },
                                0, 0},
                      BatchCase{"LinesPolylinesAndPolygons",
                                [](DrawList& l, auto&, auto&) {
                                    // A segment is one quad: 4 for the line, 16 for the closed
                                    // polyline, 12 for the open one, plus the polygon's 4 corners,
                                    // 36 in all.
                                    l.add_line({0, 0}, {10, 0}, 2, kRed);
                                    const glm::vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
                                    l.add_polyline(square, 2, kRed, true);   // 4 segments
                                    l.add_polyline(square, 2, kRed, false);  // 3 segments
                                    l.add_convex_polygon(square, kRed);      // 4 vertices, 2 triangles
                                },
                                1, 4 + 16 + 12 + 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderDrawList, RectVerticesCarryPositionUvAndColour) {
    DrawList list;
    const auto tex = make_texture();
    list.add_textured_rect({10, 20, 30, 40}, tex, Rect{0.25f, 0.5f, 0.5f, 0.25f}, kRed);
    // These asserts stop the test before the indexing below could read past the end.
    ASSERT_EQ(list.vertex_count(), 4u);
    ASSERT_EQ(list.index_count(), 6u);
    const auto& v = list.vertices();
    EXPECT_EQ(v[0].pos, glm::vec2(10, 20));
    // Vertex 2 is the corner opposite vertex 0: 10 + 30 = 40 and 20 + 40 = 60. The texture
    // rectangle is also position plus size, so its far corner is 0.25 + 0.5 = 0.75 and 0.5 + 0.25
    // = 0.75.
    EXPECT_EQ(v[2].pos, glm::vec2(40, 60));
    EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(v[2].uv, glm::vec2(0.75f, 0.75f));
    for (const auto& vert : v) EXPECT_EQ(vert.color, kRed);
    EXPECT_EQ(list.batches()[0].texture, tex);
    EXPECT_FALSE(list.batches()[0].clipped);
}

TEST(RenderDrawList, TransformsComposeAndMoveClips) {
    DrawList list;
    list.push_transform(orv::Transform2D::translation({100, 50}));
    // The transform pushed last acts first on the points. The 10 by 10 square is scaled to 20 by
    // 30 and then moved to (100, 50); the opposite order would put it at (200, 150).
    list.push_transform(orv::Transform2D::scaling({2, 3}));
    list.add_rect({0, 0, 10, 10}, kRed);
    EXPECT_EQ(vertex_bounds(list), (Rect{100, 50, 20, 30}));

    list.push_clip({0, 0, 5, 5});  // local: design (100, 50) size (10, 15)
    EXPECT_EQ(list.clip(), (Rect{100, 50, 10, 15}));
    list.push_clip({2, 2, 100, 100});  // intersected with the one in force
    // The new clip starts at (100 + 2 * 2, 50 + 2 * 3) = (104, 56). The outer clip ends at (110,
    // 65), which leaves a size of 6 by 9.
    EXPECT_EQ(list.clip(), (Rect{104, 56, 6, 9}));
    list.pop_clip();
    list.pop_clip();
    EXPECT_FALSE(list.has_clip());

    list.pop_transform();
    list.add_rect({0, 0, 10, 10}, kRed);
    // Starting at vertex 4 skips the first rectangle, which keeps its scaled position. With the
    // scaling popped, the translation still applies.
    EXPECT_EQ(vertex_bounds(list, 4), (Rect{100, 50, 10, 10}));
    list.pop_transform();
    EXPECT_TRUE(list.transform().is_identity());

    // Rotation combined with unequal scaling does not commute, so an inverse that undid the steps
    // in the wrong order would miss the starting point. The tolerance covers float rounding.
    const orv::Transform2D t = orv::Transform2D::translation({3, 4}) * orv::Transform2D::rotation(0.7f) *
                               orv::Transform2D::scaling({2, 5});
    const glm::vec2 p = t.inverse().apply(t.apply({7, -2}));
    EXPECT_NEAR(p.x, 7.0f, 1e-4f);
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);
}

TEST(RenderDrawList, ModulateMultipliesColoursAndNests) {
    DrawList list;
    list.push_modulate({1, 1, 1, 0.5f});
    list.push_modulate({0.5f, 1, 1, 1});
    list.add_rect({0, 0, 1, 1}, {1, 1, 1, 1});
    list.pop_modulate();
    list.add_rect({0, 0, 1, 1}, {1, 1, 1, 1});
    list.pop_modulate();
    list.add_rect({0, 0, 1, 1}, {1, 1, 1, 1});
    // Vertices 0, 4 and 8 begin the three rectangles. The first has both factors, the second has
    // the outer one alone and the third none, which shows that colours are fixed when a shape is
    // added and later pops leave them alone. Halves are exact in float, so plain equality works.
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(0.5f, 1, 1, 0.5f));
    EXPECT_EQ(list.vertices()[4].color, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(list.vertices()[8].color, glm::vec4(1, 1, 1, 1));
}

TEST(RenderDrawList, UnbalancedPopsWarnAndChangeNothing) {
    // The capture has to exist before the pops, since it counts one line for each of the three.
    orvtest::LogCapture log;
    DrawList list;
    list.pop_clip();
    list.pop_transform();
    list.pop_modulate();
    EXPECT_EQ(log.lines().size(), 3u);
    list.add_rect(kR, kRed);
    // An unchanged rectangle and colour show that the stacks still hold their neutral state after
    // the extra pops.
    EXPECT_EQ(vertex_bounds(list), kR);
    EXPECT_EQ(list.vertices()[0].color, kRed);
}

TEST(RenderDrawList, ClearResetsGeometryAndStacks) {
    DrawList list;
    list.push_transform(orv::Transform2D::translation({5, 5}));
    list.push_clip({0, 0, 10, 10});
    list.push_modulate({0, 0, 0, 1});
    list.add_rect({0, 0, 2, 2}, kRed);
    // The stacks are deliberately left unpopped. A clip or transform that survived clear() would
    // alter whatever is drawn next into the list.
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.batch_count(), 0u);
    EXPECT_FALSE(list.has_clip());
    EXPECT_TRUE(list.transform().is_identity());
    EXPECT_EQ(list.modulate(), Color::white());
}

TEST(RenderDrawList, LineIsCentredOnItsSegment) {
    DrawList list;
    list.add_line({10, 20}, {110, 20}, 4, kRed);
    // Half the thickness goes to each side, so y runs from 18 to 22. The ends are not extended: x
    // stays at 10..110.
    EXPECT_EQ(vertex_bounds(list), (Rect{10, 18, 100, 4}));
}

TEST(RenderDrawList, TextQuadsFollowTheFontMetrics) {
    orv::Font font(orv::font_paths::default_faces(), 24);
    DrawList list;
    const float advance = list.add_text(font, {100, 200}, "Hello", kRed);
    EXPECT_FLOAT_EQ(advance, font.measure("Hello").x);
    ASSERT_EQ(list.vertex_count(), 5u * 4u);
    EXPECT_EQ(list.batch_count(), 1u);  // one atlas page
    const Rect box = vertex_bounds(list);
    EXPECT_GE(box.left(), 100.0f);
    // One pixel of slack is allowed on the right, as a glyph's bitmap may reach slightly past its
    // advance.
    EXPECT_LE(box.right(), 100.0f + advance + 1.0f);
    EXPECT_GE(box.top(), 200.0f);                            // top anchor: the line box starts at y
    EXPECT_LE(box.bottom(), 200.0f + font.ascent() + 0.5f);  // "Hello" has no descenders
    for (const auto& v : list.vertices()) EXPECT_EQ(v.color, kRed);

    // Baseline anchor: the same glyphs one ascent higher.
    DrawList at_baseline;
    at_baseline.add_text(font, {100, 200}, "Hello", kRed, orv::TextAnchor::Baseline);
    EXPECT_FLOAT_EQ(vertex_bounds(at_baseline).top(), box.top() - font.ascent());

    // Spaces advance without a quad; a new line goes back to x and one line down.
    DrawList lines;
    lines.add_text(font, {0, 0}, "a b\nc", kRed);
    ASSERT_EQ(lines.vertex_count(), 3u * 4u);
    // Vertices 0 to 3 are "a", 4 to 7 are "b" and 8 to 11 are "c", as the space adds none. "a" and
    // "c" have similar heights, so the distance between their tops is close to one line; the 2
    // pixels absorb the difference in shape.
    EXPECT_NEAR(vertex_bounds(lines, 8, 4).top() - vertex_bounds(lines, 0, 4).top(), font.line_height(),
                2.0f);
    // "c" must start left of "b", which fails if the new line moves down without returning to x.
    EXPECT_LT(vertex_bounds(lines, 8, 4).left(), vertex_bounds(lines, 4, 4).left());
}

TEST(RenderDrawList, ColouredSpansGiveEachRunItsColour) {
    orv::Font font(orv::font_paths::default_faces(), 20);
    DrawList list;
    const glm::vec4 green{0, 1, 0, 1};
    const orv::TextSpan spans[] = {{"ab", kRed}, {"cd", green}};
    const float advance = list.add_text_colored(font, {0, 0}, spans);
    // The advance must equal that of the joined string, so splitting text into spans must not
    // change the spacing where they meet.
    EXPECT_FLOAT_EQ(advance, font.measure("abcd").x);
    ASSERT_EQ(list.vertex_count(), 16u);
    // Two glyphs of four vertices make a run, so the colour switches at vertex 8.
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(list.vertices()[i].color, i < 8 ? kRed : green) << i;
    // The second run continues where the first ended.
    DrawList plain;
    plain.add_text(font, {0, 0}, "abcd", kRed);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(list.vertices()[i].pos, plain.vertices()[i].pos) << i;
}

}  // namespace
