// The GL renderer on a real (software) GL context without a display: EGL
// headless, drawing at 320 x 180 and reading the pixels back.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "../../engine/src/platform/gl_context_egl.h"
#include "../../engine/src/platform/gl_context_sdl.h"
#include "orv/render/font_paths.h"
#include "orv/render/gl_renderer.h"
#include "test_support.h"

namespace {

using orv::Rgba8;

const glm::vec4 kBlue{0, 0, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const Rgba8 kBluePx(0, 0, 255, 255);
const Rgba8 kRedPx(255, 0, 0, 255);
const Rgba8 kGreenPx(0, 255, 0, 255);

class RenderGL : public ::testing::Test {
protected:
    static constexpr int kW = 320;
    static constexpr int kH = 180;

    void SetUp() override {
        if (!context_.create(kW, kH)) GTEST_SKIP() << "no headless EGL context on this machine";
        ASSERT_TRUE(renderer_.init());
        renderer_.set_target_size({kW, kH});
    }
    void TearDown() override {
        if (context_.valid()) {
            context_.make_current();
            renderer_.shutdown();
        }
    }

    // Design-space point to framebuffer pixel (320 x 180 is 1/6 of 1920 x 1080).
    static glm::ivec2 px(float x, float y) {
        return {static_cast<int>(x / 6.0f), static_cast<int>(y / 6.0f)};
    }
    static Rgba8 at(const orv::Image& img, glm::ivec2 p) { return img.pixel(p.x, p.y); }

    orv::Image frame(const orv::DrawList& list, const glm::vec4& background = kBlue) {
        renderer_.begin_frame();
        renderer_.clear(background);
        renderer_.draw(list);
        renderer_.end_frame();
        return renderer_.read_pixels();
    }

    // clear_and_draw over a target first filled with another colour, so a
    // pixel it leaves unwritten shows.
    orv::Image clear_and_draw_frame(const orv::DrawList& list, const glm::vec4& background) {
        frame(orv::DrawList(), {1, 0, 1, 1});
        renderer_.begin_frame();
        renderer_.clear_and_draw(list, background);
        renderer_.end_frame();
        return renderer_.read_pixels();
    }

    // The largest difference of one channel over all pixels.
    static int worst_channel_difference(const orv::Image& a, const orv::Image& b) {
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                                  std::abs(p.a - q.a)});
            }
        return worst;
    }

    orv::EglHeadlessContext context_;
    orv::GLRenderer renderer_;
};

TEST_F(RenderGL, RedRectOnBlueClearLandsWhereTheDesignSpaceSays) {
    orv::DrawList list;
    list.add_rect({480, 270, 960, 540}, kRed);  // the middle quarter of the screen
    const orv::Image img = frame(list);
    ASSERT_EQ(img.width(), kW);
    ASSERT_EQ(img.height(), kH);
    EXPECT_EQ(at(img, px(960, 540)), kRedPx);
    EXPECT_EQ(at(img, px(500, 290)), kRedPx);   // near the rect's top-left corner
    EXPECT_EQ(at(img, px(1420, 790)), kRedPx);  // and its bottom-right
    EXPECT_EQ(at(img, px(60, 60)), kBluePx);
    EXPECT_EQ(at(img, px(460, 540)), kBluePx);  // just left of it
    EXPECT_EQ(at(img, px(960, 830)), kBluePx);  // just below: rows come out top-down

    EXPECT_EQ(renderer_.last_frame().draw_calls, 1u);
    EXPECT_EQ(renderer_.last_frame().vertices, 4u);
}

TEST_F(RenderGL, TextPutsGlyphPixelsOnTheBackground) {
    orv::Font font(orv::font_paths::default_faces(), 96);
    orv::DrawList list;
    const float advance = list.add_text(font, {120, 420}, "Hello \xE8\x88\xAA", orv::Color::white());
    ASSERT_GT(advance, 0.0f);
    const orv::Image img = frame(list);
    int lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba8 p = img.pixel(x, y);
            if (p.r > 128 && p.g > 128) ++lit;  // white-ish over blue
            if (p.r > 0) {
                // Nothing outside the text's line box.
                EXPECT_GE(x, px(120, 0).x - 1);
                EXPECT_LE(x, px(120 + advance, 0).x + 1);
                EXPECT_GE(y, px(0, 420).y - 1);
                EXPECT_LE(y, px(0, 420 + font.line_height()).y + 1);
            }
        }
    EXPECT_GT(lit, 30);
    EXPECT_EQ(font.missing_glyph_count(), 0u);
}

TEST_F(RenderGL, ClipRectsScissorTheirBatches) {
    orv::DrawList list;
    list.push_clip({0, 0, 960, 1080});
    list.add_rect({0, 0, 1920, 1080}, kGreen);
    list.pop_clip();
    list.add_rect({1800, 0, 120, 120}, kRed);
    const orv::Image img = frame(list);
    EXPECT_EQ(at(img, px(100, 540)), kGreenPx);
    EXPECT_EQ(at(img, px(950, 1070)), kGreenPx);
    EXPECT_EQ(at(img, px(970, 540)), kBluePx);
    EXPECT_EQ(at(img, px(1860, 60)), kRedPx);  // the unclipped batch after it is whole
    EXPECT_EQ(renderer_.last_frame().draw_calls, 2u);
}

TEST_F(RenderGL, TexturesUploadOnFirstDrawAndAgainAfterAChange) {
    orv::Image checker(2, 2);
    checker.set_pixel(0, 0, kRedPx);
    checker.set_pixel(1, 0, kGreenPx);
    checker.set_pixel(0, 1, kGreenPx);
    checker.set_pixel(1, 1, kRedPx);
    auto tex = orv::Texture::create(checker);
    tex->set_filter(orv::Texture::Filter::Nearest);
    EXPECT_EQ(tex->gl_id(), 0u);

    orv::DrawList list;
    list.add_textured_rect({0, 0, 1920, 1080}, tex);
    orv::Image img = frame(list);
    EXPECT_NE(tex->gl_id(), 0u);
    EXPECT_EQ(at(img, px(400, 200)), kRedPx);
    EXPECT_EQ(at(img, px(1500, 200)), kGreenPx);
    EXPECT_EQ(at(img, px(400, 900)), kGreenPx);
    EXPECT_EQ(at(img, px(1500, 900)), kRedPx);

    tex->edit_region(1, 1, 1, 1).set_pixel(1, 1, kBluePx);  // only one texel changes
    img = frame(list, kRed);
    EXPECT_EQ(at(img, px(1500, 900)), kBluePx);
    EXPECT_EQ(at(img, px(400, 200)), kRedPx);

    tex->set_image(orv::Image(4, 4, kGreenPx));  // a new size: a new allocation
    img = frame(list);
    EXPECT_EQ(at(img, px(1500, 900)), kGreenPx);

    // A texture dying while the renderer lives: its GL name is freed later,
    // and drawing goes on.
    tex.reset();
    list.clear();
    list.add_rect({0, 0, 1920, 1080}, kRed);
    img = frame(list);
    EXPECT_EQ(at(img, px(960, 540)), kRedPx);
}

TEST_F(RenderGL, AFileTextureDropsItsCopyOnceUploadedAndStillDraws) {
    orvtest::TempDir dir;
    const std::string path = (dir / "checker.png").string();
    orv::Image checker(2, 2);
    checker.set_pixel(0, 0, kRedPx);
    checker.set_pixel(1, 0, kGreenPx);
    checker.set_pixel(0, 1, kGreenPx);
    checker.set_pixel(1, 1, kRedPx);
    ASSERT_TRUE(checker.save_png(path));
    // Decoded at load, or only from its header (the pixels decoded at the first upload).
    for (bool decoded : {true, false}) {
        auto opened = decoded ? orv::Texture::load(path) : orv::Texture::open(path);
        ASSERT_NE(opened, nullptr);
        opened->set_filter(orv::Texture::Filter::Nearest);
        orv::DrawList one;
        one.add_textured_rect({0, 0, 1920, 1080}, opened);
        const orv::Image img = frame(one);
        EXPECT_TRUE(opened->cpu_copy_dropped()) << decoded;
        EXPECT_EQ(at(img, px(400, 200)), kRedPx) << decoded;
        EXPECT_EQ(at(img, px(1500, 200)), kGreenPx) << decoded;
    }
    auto tex = orv::Texture::load(path);
    ASSERT_NE(tex, nullptr);
    tex->set_filter(orv::Texture::Filter::Nearest);

    orv::DrawList list;
    list.add_textured_rect({0, 0, 1920, 1080}, tex);
    for (int round = 0; round < 2; ++round) {  // the second frame draws from the GPU copy alone
        const orv::Image img = frame(list);
        EXPECT_TRUE(tex->cpu_copy_dropped()) << round;
        EXPECT_EQ(tex->width(), 2);
        EXPECT_EQ(tex->height(), 2);
        EXPECT_FALSE(tex->empty());
        EXPECT_EQ(at(img, px(400, 200)), kRedPx) << round;
        EXPECT_EQ(at(img, px(1500, 200)), kGreenPx) << round;
        EXPECT_EQ(at(img, px(1500, 900)), kRedPx) << round;
    }
    // Whoever reads the pixels later gets them from the file again.
    EXPECT_TRUE(tex->image() == checker);
    EXPECT_FALSE(tex->cpu_copy_dropped());

    // A renderer that never drew it (a new context) uploads it afresh.
    tex->image();
    renderer_.shutdown();
    ASSERT_TRUE(renderer_.init());
    renderer_.set_target_size({kW, kH});
    frame(list);  // drops the copy again
    EXPECT_TRUE(tex->cpu_copy_dropped());
    renderer_.shutdown();
    ASSERT_TRUE(renderer_.init());
    renderer_.set_target_size({kW, kH});
    const orv::Image again = frame(list);  // re-reads the file to upload
    EXPECT_EQ(at(again, px(1500, 200)), kGreenPx);
    EXPECT_EQ(at(again, px(400, 900)), kGreenPx);

    // A file that changed its shape since: the texture keeps its size, drawn transparent.
    orv::Image(3, 1, kBluePx).save_png(path);
    orvtest::LogCapture log;
    EXPECT_EQ(tex->image().width(), 2);
    EXPECT_EQ(tex->image().pixel(0, 0).a, 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RenderGL, LargeFewColouredFilePicturesGoUpAsPaletteIndicesOnlyWhereAsked) {
    orvtest::TempDir dir;
    // 1024 x 1024 (the smallest that takes the palette form): left half red, right half green.
    orv::Image halves(1024, 1024, kRedPx);
    halves.fill_rect(512, 0, 512, 1024, kGreenPx);
    const std::string path = (dir / "halves.png").string();
    ASSERT_TRUE(halves.save_png(path));
    orv::Image many(1024, 1024, kRedPx);  // 257 colours
    for (int i = 0; i < 257; ++i) many.set_pixel(i, 0, Rgba8(i % 256, i / 256, 0, 255));
    const std::string many_path = (dir / "many.png").string();
    ASSERT_TRUE(many.save_png(many_path));

    struct Case {
        const char* what;
        std::shared_ptr<orv::Texture> tex;
        orv::Texture::Filter filter;
        bool indexed;
    } cases[] = {
        {"a file picture sampled nearest", orv::Texture::open(path), orv::Texture::Filter::Nearest, true},
        {"decoded at load", orv::Texture::load(path), orv::Texture::Filter::Nearest, true},
        {"sampled linear", orv::Texture::open(path), orv::Texture::Filter::Linear, false},
        {"not from a file", orv::Texture::create(halves), orv::Texture::Filter::Nearest, false},
        {"too many colours", orv::Texture::open(many_path), orv::Texture::Filter::Nearest, false},
        {"too small", orv::Texture::create(orv::Image(2, 2, kRedPx)), orv::Texture::Filter::Nearest, false},
    };
    cases[5].tex->set_source_file(path);  // a source, but under the size
    for (Case& c : cases) {
        ASSERT_NE(c.tex, nullptr) << c.what;
        c.tex->set_filter(c.filter);
        renderer_.begin_frame();
        EXPECT_EQ(renderer_.bind_texture_indexed(c.tex.get(), 0, 2), c.indexed) << c.what;
        EXPECT_EQ(c.tex->gl_palette_id() != 0, c.indexed) << c.what;
        EXPECT_NE(c.tex->gl_id(), 0u) << c.what;
        renderer_.end_frame();
    }
    // A shader that reads plain colours (the 2D one) gets them back: the
    // texture goes up again as colours and draws the same.
    auto tex = cases[0].tex;
    orv::DrawList list;
    list.add_textured_rect({0, 0, 1920, 1080}, tex);
    const orv::Image img = frame(list);
    EXPECT_EQ(tex->gl_palette_id(), 0u);
    EXPECT_TRUE(tex->cpu_copy_dropped());
    EXPECT_EQ(at(img, px(400, 540)), kRedPx);
    EXPECT_EQ(at(img, px(1500, 540)), kGreenPx);
    // Once in colours it stays so, and a texture dying in either form frees its names.
    renderer_.begin_frame();
    EXPECT_FALSE(renderer_.bind_texture_indexed(tex.get(), 0, 2));
    renderer_.end_frame();
    for (Case& c : cases) c.tex.reset();
    tex.reset();
    list.clear();
    list.add_rect({0, 0, 1920, 1080}, kRed);
    EXPECT_EQ(at(frame(list), px(960, 540)), kRedPx);
}

TEST_F(RenderGL, SingleChannelTexturesDrawAsWhiteWithTheirAlpha) {
    // The same coverage as one byte a pixel and as white RGBA: the same picture.
    orv::Image mask = orv::Image::alpha(2, 1);
    mask.set_pixel(0, 0, Rgba8(0, 0, 0, 255));
    mask.set_pixel(1, 0, Rgba8(0, 0, 0, 128));
    orv::Image rgba(2, 1);
    rgba.blit(mask, 0, 0);
    const glm::vec4 tint{1, 1, 0, 1};
    auto draw = [&](const orv::Image& picture) {
        auto tex = orv::Texture::create(picture);
        tex->set_filter(orv::Texture::Filter::Nearest);
        orv::DrawList list;
        list.add_textured_rect({0, 0, 1920, 1080}, tex, orv::Rect{0, 0, 1, 1}, tint);
        return frame(list);
    };
    const orv::Image from_mask = draw(mask);
    const orv::Image from_rgba = draw(rgba);
    EXPECT_TRUE(from_mask == from_rgba);
    EXPECT_EQ(at(from_mask, px(400, 540)), Rgba8(255, 255, 0, 255));
    const Rgba8 half = at(from_mask, px(1500, 540));
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 127, 2);

    // An edited part of a mask goes up as one byte a pixel too.
    auto tex = orv::Texture::create(mask);
    tex->set_filter(orv::Texture::Filter::Nearest);
    orv::DrawList list;
    list.add_textured_rect({0, 0, 1920, 1080}, tex);
    frame(list);
    tex->edit_region(1, 0, 1, 1).set_pixel(1, 0, Rgba8(0, 0, 0, 255));
    const orv::Image edited = frame(list);
    EXPECT_EQ(at(edited, px(1500, 540)), Rgba8(255, 255, 255, 255));
}

TEST_F(RenderGL, AlphaBlendsAndEmptyTexturesDrawNothing) {
    orv::DrawList list;
    list.add_rect({0, 0, 960, 1080}, {1, 0, 0, 0.5f});
    list.add_textured_rect({960, 0, 960, 1080}, orv::Texture::create(orv::Image()));
    const orv::Image img = frame(list);
    const Rgba8 half = at(img, px(480, 540));
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 128, 2);
    EXPECT_EQ(at(img, px(1440, 540)), kBluePx);
}

TEST_F(RenderGL, ResizedTargetStretchesTheDesignSpace) {
    ASSERT_TRUE(context_.resize(640, 120));
    EXPECT_EQ(context_.size(), glm::ivec2(640, 120));
    renderer_.set_target_size(context_.size());
    orv::DrawList list;
    list.add_rect({960, 540, 960, 540}, kRed);  // bottom-right quarter
    const orv::Image img = frame(list);
    ASSERT_EQ(img.width(), 640);
    ASSERT_EQ(img.height(), 120);
    EXPECT_EQ(img.pixel(330, 70), kRedPx);
    EXPECT_EQ(img.pixel(310, 70), kBluePx);
    EXPECT_EQ(img.pixel(330, 50), kBluePx);
}

// Panels and the text on them alternate untextured and textured batches;
// the renderer draws such neighbours in one call. The picture is the one
// of each piece drawn on its own.
TEST_F(RenderGL, UntexturedPiecesJoinTheCallOfTheirTexturedNeighbours) {
    orv::Image checker(2, 2);
    checker.set_pixel(0, 0, Rgba8(255, 0, 0, 255));
    checker.set_pixel(1, 0, Rgba8(0, 255, 0, 128));
    checker.set_pixel(0, 1, Rgba8(0, 0, 255, 255));
    checker.set_pixel(1, 1, Rgba8(255, 255, 255, 0));
    const auto a = orv::Texture::create(checker);
    const auto b = orv::Texture::create(orv::Image(2, 2, Rgba8(200, 100, 50, 255)));
    a->set_filter(orv::Texture::Filter::Nearest);
    using Piece = std::function<void(orv::DrawList&)>;
    const Piece panel = [](orv::DrawList& l) { l.add_rect({100, 100, 800, 400}, {0.2f, 0.2f, 0.2f, 0.85f}); };
    const Piece text_a = [&](orv::DrawList& l) { l.add_textured_rect({150, 150, 300, 200}, a); };
    const Piece frame_line = [](orv::DrawList& l) { l.add_rect_outline({120, 120, 760, 360}, kGreen, 6); };
    const Piece more_a = [&](orv::DrawList& l) {
        l.add_textured_rect({500, 200, 300, 250}, a, {0, 0, 1, 1}, kRed);
    };
    const Piece text_b = [&](orv::DrawList& l) { l.add_textured_rect({1000, 600, 400, 200}, b); };
    const Piece clipped = [](orv::DrawList& l) {
        l.push_clip({1000, 100, 200, 200});
        l.add_rect({900, 0, 500, 500}, kBlue * 0.5f);
        l.pop_clip();
    };
    struct Case {
        std::vector<Piece> pieces;
        uint32_t calls;
    };
    const Case cases[] = {
        {{panel, text_a, frame_line, more_a, panel}, 1},  // one texture with untextured pieces round it
        {{panel, frame_line}, 1},
        {{panel, text_a, text_b, panel}, 2},    // a second texture: a second call, the panel after it joins
        {{panel, text_a, clipped, text_a}, 3},  // a clip keeps its own call
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        // Each piece on its own: one batch, one call.
        renderer_.begin_frame();
        renderer_.clear(kBlue);
        for (const Piece& p : cases[c].pieces) {
            orv::DrawList one;
            p(one);
            renderer_.draw(one);
        }
        renderer_.end_frame();
        const orv::Image apart = renderer_.read_pixels();
        orv::DrawList all;
        for (const Piece& p : cases[c].pieces) p(all);
        const orv::Image together = frame(all);
        EXPECT_EQ(renderer_.last_frame().draw_calls, cases[c].calls);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += apart.pixel(x, y) != together.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
}

// clear_and_draw gives the picture of clear + draw. A list that starts with
// one quad over the whole target skips the clear (the quad is drawn as if
// over the colour), so the target is first filled with another colour to
// show that every pixel is written; any other list is cleared first.
struct CoverCase {
    const char* name;
    std::function<void(orv::DrawList&, const orv::TexturePtr& picture)> draw;
    bool folded;
};

class RenderGLCover : public RenderGL, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(RenderGLCover, ClearAndDrawMatchesClearThenDraw) {
    // A picture with opaque, half and fully transparent texels.
    orv::Image img(4, 2);
    const Rgba8 texels[8] = {{255, 0, 0, 255},   {0, 255, 0, 255},  {0, 0, 255, 255}, {255, 255, 255, 255},
                             {255, 128, 0, 128}, {0, 200, 255, 64}, {90, 90, 90, 0},  {10, 20, 30, 200}};
    for (int i = 0; i < 8; ++i) img.set_pixel(i % 4, i / 4, texels[i]);
    auto picture = orv::Texture::create(std::move(img));
    picture->set_filter(orv::Texture::Filter::Nearest);
    orv::DrawList list;
    GetParam().draw(list, picture);
    const glm::vec4 background{0.2f, 0.4f, 0.6f, 1.0f};

    const orv::Image expected = frame(list, background);
    const orv::Image got = clear_and_draw_frame(list, background);
    EXPECT_EQ(renderer_.last_frame().clears, GetParam().folded ? 0u : 1u);
    ASSERT_EQ(got.width(), expected.width());
    EXPECT_LE(worst_channel_difference(got, expected), 1);  // the blend unit rounds once more than the shader
}

const orv::Rect kWhole{0, 0, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    RenderGLTable, RenderGLCover,
    ::testing::Values(
        CoverCase{"PictureUnderTheUi",
                  [](orv::DrawList& l, const orv::TexturePtr& p) {
                      l.add_textured_rect(kWhole, p);
                      l.add_rect({100, 100, 600, 300}, {1, 1, 0, 0.5f});
                      l.add_textured_rect({900, 500, 400, 200}, p);
                  },
                  true},
        CoverCase{"TintedHalfTransparentPicture",
                  [](orv::DrawList& l, const orv::TexturePtr& p) {
                      l.add_textured_rect(kWhole, p, orv::Rect{0, 1, 1, -1}, {1, 0.5f, 1, 0.5f});
                  },
                  true},
        CoverCase{"PictureBeyondTheEdges",
                  [](orv::DrawList& l, const orv::TexturePtr& p) {
                      l.add_textured_rect({-20, -10, 1960, 1100}, p);
                  },
                  true},
        CoverCase{"TranslucentLayerOverTheWindow",
                  [](orv::DrawList& l, const orv::TexturePtr&) {
                      l.add_rect(kWhole, {0, 0, 0, 0.4f});
                  },
                  true},
        CoverCase{"QuadShortOfAnEdge",
                  [](orv::DrawList& l, const orv::TexturePtr& p) {
                      l.add_textured_rect({0, 0, 1920, 1074}, p);
                  },
                  false},
        CoverCase{"ClippedCover",
                  [](orv::DrawList& l, const orv::TexturePtr& p) {
                      l.push_clip({0, 0, 960, 1080});
                      l.add_textured_rect(kWhole, p);
                      l.pop_clip();
                  },
                  false},
        CoverCase{"SmallPieceFirst",
                  [](orv::DrawList& l, const orv::TexturePtr& p) {
                      l.add_rect({10, 10, 50, 50}, kRed);
                      l.add_textured_rect(kWhole, p);
                  },
                  false},
        CoverCase{"TurnedQuad",
                  [](orv::DrawList& l, const orv::TexturePtr& p) {
                      const glm::vec2 corners[4] = {{960, -1000}, {3000, 540}, {960, 2000}, {-1000, 540}};
                      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                      l.add_quad(corners, uvs, orv::Color::white(), p);
                  },
                  false},
        CoverCase{"NothingDrawn", [](orv::DrawList&, const orv::TexturePtr&) {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A 3D view's opaque picture (a GL texture without alpha, shown through an
// external texture) over the whole window is copied, not blended: the copy
// must give the blended picture's pixels, and a tinted or translucent cover
// must still blend.
TEST_F(RenderGL, OpaqueViewPictureOverTheWindowMatchesClearThenDraw) {
    const uint8_t texels[4 * 2 * 3] = {255, 0,   0, 0, 255, 0,   0,  0,  255, 255, 255, 255,
                                       255, 128, 0, 0, 200, 255, 90, 90, 90,  10,  20,  30};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 4, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    auto opaque = orv::Texture::create_external();
    opaque->set_external(id, 4, 2, true);
    ASSERT_TRUE(opaque->external_opaque());
    auto plain = orv::Texture::create_external();
    plain->set_external(id, 4, 2);
    EXPECT_FALSE(plain->external_opaque());

    const glm::vec4 background{0.2f, 0.4f, 0.6f, 1.0f};
    struct Case {
        const char* name;
        orv::TexturePtr picture;
        glm::vec4 tint;
    };
    const Case cases[] = {{"opaque, white", opaque, {1, 1, 1, 1}},
                          {"opaque, tinted", opaque, {1, 0.5f, 1, 1}},
                          {"opaque, translucent", opaque, {1, 1, 1, 0.5f}},
                          {"not marked opaque", plain, {1, 1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::DrawList list;
        list.add_textured_rect(kWhole, c.picture, orv::Rect{0, 1, 1, -1}, c.tint);
        list.add_rect({100, 100, 600, 300}, {1, 1, 0, 0.5f});
        const orv::Image expected = frame(list, background);
        const orv::Image got = clear_and_draw_frame(list, background);
        EXPECT_EQ(renderer_.last_frame().clears, 0u);
        EXPECT_LE(worst_channel_difference(got, expected), 1);
        // The picture's left column of texels shows where nothing is on top.
        EXPECT_EQ(at(got, px(10, 1070)), at(expected, px(10, 1070)));
    }
    glDeleteTextures(1, &id);
}

// The program that draws a tinted or translucent cover as if over the clear
// colour is not built at start (a flight never draws one): the first frame
// that needs it builds it, and it is deleted after kOverClearKeepFrames
// frames without such a cover. Built again, it gives the same picture.
TEST_F(RenderGL, OverClearProgramIsBuiltWhenFirstNeededAndDeletedWhenIdle) {
    EXPECT_FALSE(renderer_.holds_over_clear_program());
    orv::Image img(2, 2);
    const Rgba8 texels[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {200, 100, 50, 255}};
    for (int i = 0; i < 4; ++i) img.set_pixel(i % 2, i / 2, texels[i]);
    auto picture = orv::Texture::create(std::move(img));
    picture->set_filter(orv::Texture::Filter::Nearest);
    orv::DrawList cover;
    cover.add_textured_rect(kWhole, picture, orv::Rect{0, 0, 1, 1}, {1, 0.5f, 1, 0.75f});
    cover.add_rect({100, 100, 600, 300}, {1, 1, 0, 0.5f});
    orv::DrawList small;  // not a cover: cleared, then drawn
    small.add_rect({10, 10, 50, 50}, kRed);
    const glm::vec4 background{0.2f, 0.4f, 0.6f, 1.0f};
    const orv::Image expected = frame(cover, background);
    EXPECT_FALSE(renderer_.holds_over_clear_program());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const orv::Image got = clear_and_draw_frame(cover, background);
        EXPECT_EQ(renderer_.last_frame().clears, 0u);
        EXPECT_TRUE(renderer_.holds_over_clear_program());
        EXPECT_LE(worst_channel_difference(got, expected), 1);
        for (int f = 1; f < orv::GLRenderer::kOverClearKeepFrames; ++f) {
            renderer_.begin_frame();
            renderer_.clear_and_draw(small, background);
            renderer_.end_frame();
        }
        EXPECT_TRUE(renderer_.holds_over_clear_program());
        frame(small, background);
        EXPECT_FALSE(renderer_.holds_over_clear_program());
    }
}

TEST(RenderGLRenderer, WithoutInitEveryCallIsAHarmlessNoOp) {
    orvtest::LogCapture log;
    orv::GLRenderer renderer;
    EXPECT_FALSE(renderer.ready());
    orv::DrawList list;
    list.add_rect({0, 0, 10, 10}, kRed);
    renderer.clear(kBlue);
    renderer.draw(list);
    EXPECT_TRUE(renderer.read_pixels().empty());
    EXPECT_EQ(renderer.last_frame().draw_calls, 0u);
    EXPECT_GE(log.lines().size(), 2u);
}

TEST(RenderGLContext, SdlWindowOnTheOffscreenDriverDraws) {
#if defined(__SANITIZE_ADDRESS__)
    // Destroying SDL's last GL window unloads Mesa's driver, and LeakSanitizer
    // then reports the driver's own allocations as lost.
    GTEST_SKIP() << "SDL unloads the GL driver on shutdown; not run under AddressSanitizer";
#endif
    // SDL's offscreen video driver needs no display server; it may still be
    // unable to make a GL context on some machines.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    orv::SdlGlWindow window;
    if (!window.create("render test", 160, 90, false, true)) GTEST_SKIP() << "no SDL GL window here";
    EXPECT_NE(window.sdl_window(), nullptr);
    EXPECT_EQ(window.drawable_size(), glm::ivec2(160, 90));
    orv::GLRenderer renderer;
    ASSERT_TRUE(renderer.init());
    renderer.set_target_size(window.drawable_size());
    orv::DrawList list;
    list.add_rect({0, 0, 960, 1080}, kRed);
    renderer.clear(kBlue);
    renderer.draw(list);
    const orv::Image img = renderer.read_pixels();
    EXPECT_EQ(img.pixel(20, 45), kRedPx);
    EXPECT_EQ(img.pixel(140, 45), kBluePx);
    window.swap();
    renderer.shutdown();
    window.destroy();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
}

}  // namespace
