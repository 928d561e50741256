// Fonts: measuring, the fallback chain for Chinese and Japanese, shared size
// changes, broken font files, pixel-face rasterising and atlas growth.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "orv/render/draw_list.h"
#include "orv/render/font.h"
#include "orv/render/font_paths.h"
#include "test_support.h"

namespace {

using orv::Font;
using orv::FontFace;
namespace paths = orv::font_paths;

std::vector<FontFace> noto_only() { return {{paths::kNotoSans, 0}}; }
std::vector<FontFace> unifont_only() { return {{paths::kUnifont, paths::kUnifontGrid}}; }

TEST(RenderFont, HelloIsMeasuredAndWidensWithSize) {
    float previous = 0.0f;
    for (int size : {8, 12, 16, 20, 28, 40, 64}) {
        Font font(paths::default_faces(), size);
        ASSERT_TRUE(font.valid());
        const glm::vec2 m = font.measure("Hello");
        EXPECT_GT(m.x, previous) << size;
        EXPECT_EQ(m.y, font.line_height()) << size;
        EXPECT_GE(font.line_height(), font.ascent() + font.descent()) << size;
        EXPECT_GT(font.ascent(), 0.0f) << size;
        previous = m.x;
    }
}

TEST(RenderFont, MeasureCountsLinesAndWidestLine) {
    Font font(paths::default_faces(), 20);
    const float ab = font.measure("ab").x;
    const float abcd = font.measure("abcd").x;
    const glm::vec2 two = font.measure("abcd\nab");
    EXPECT_FLOAT_EQ(two.x, abcd);
    EXPECT_FLOAT_EQ(two.y, 2.0f * font.line_height());
    EXPECT_FLOAT_EQ(font.line_width("ab\nabcd"), ab);
    EXPECT_EQ(font.measure(""), glm::vec2(0.0f, font.line_height()));
    // A tab is several spaces; other control characters take no room.
    EXPECT_FLOAT_EQ(font.measure("\t").x, 4.0f * font.measure(" ").x);
    EXPECT_FLOAT_EQ(font.measure("a\rb").x, ab);
}

TEST(RenderFont, CjkComesFromTheUnifontFallback) {
    Font with_fallback(paths::default_faces(), 16);
    Font noto(noto_only(), 16);
    for (char32_t cp : {U'\u822A', U'\u73ED', U'\u3072', U'\u3053', U'\u3046', U'\u304D'}) {
        EXPECT_TRUE(with_fallback.has_glyph(cp)) << static_cast<unsigned>(cp);
        EXPECT_FALSE(noto.has_glyph(cp)) << static_cast<unsigned>(cp);
        EXPECT_EQ(with_fallback.glyph(cp).face, 1) << static_cast<unsigned>(cp);  // the second face drew it
    }
    EXPECT_EQ(with_fallback.glyph(U'A').face, 0);  // Latin stays with Noto Sans
    EXPECT_TRUE(paths::japanese_faces().size() > 1);
    Font japanese(paths::japanese_faces(), 16);
    EXPECT_TRUE(japanese.has_glyph(U'\u3072'));
    EXPECT_EQ(japanese.glyph(U'\u3072').face, 0);
}

TEST(RenderFont, DrawingChineseAndJapaneseFindsEveryGlyph) {
    auto font = Font::create_default(16);
    orv::DrawList list;
    const float w1 = list.add_text(*font, {0, 0}, "\xE8\x88\xAA\xE7\x8F\xAD", orv::Color::white());  // 航班
    const float w2 = list.add_text(*font, {0, 40}, "\xE3\x81\xB2\xE3\x81\x93\xE3\x81\x86\xE3\x81\x8D",
                                   orv::Color::white());  // ひこうき
    EXPECT_EQ(font->missing_glyph_count(), 0u);
    EXPECT_EQ(list.vertex_count(), 6u * 4u);  // one quad per character
    EXPECT_FLOAT_EQ(w1, 32.0f);               // Unifont's CJK cells are 16 px wide at 16 px
    EXPECT_FLOAT_EQ(w2, 64.0f);

    // A character no face has is counted at every lookup and still drawn
    // (as the missing-glyph box), with a width.
    const char* unassigned = "\xF4\x8F\xBF\xBD";  // U+10FFFD, private use, in no face
    EXPECT_FALSE(font->has_glyph(0x10FFFD));
    EXPECT_GT(list.add_text(*font, {0, 80}, unassigned, orv::Color::white()), 0.0f);
    EXPECT_EQ(font->missing_glyph_count(), 1u);
    font->measure(unassigned);
    EXPECT_EQ(font->missing_glyph_count(), 2u);
    font->reset_missing_glyph_count();
    EXPECT_EQ(font->missing_glyph_count(), 0u);
}

TEST(RenderFont, SizeChangeOfASharedFontShowsForEveryHolder) {
    struct Holder {
        std::shared_ptr<Font> font;
        float width() const { return font->measure("Departure").x; }
    };
    auto shared = Font::create_default(16);
    const Holder a{shared}, b{shared};
    const float w16 = a.width();
    ASSERT_FLOAT_EQ(b.width(), w16);
    const uint64_t gen = shared->generation();
    const size_t atlas_glyphs = shared->cached_glyph_count();
    EXPECT_GT(atlas_glyphs, 0u);

    shared->set_size(32);
    EXPECT_GT(shared->generation(), gen);
    EXPECT_GT(a.width(), w16 * 1.5f);
    EXPECT_FLOAT_EQ(a.width(), b.width());
    EXPECT_EQ(shared->size(), 32);

    const uint64_t gen32 = shared->generation();
    shared->set_size(32);  // no change, no new generation
    EXPECT_EQ(shared->generation(), gen32);
    shared->set_size(0);  // raised to the smallest size
    EXPECT_EQ(shared->size(), 1);
    EXPECT_GT(shared->generation(), gen32);
}

// How many times the process has a font file mapped (FreeType maps each face's file).
int mappings_of(const std::string& file) {
    std::ifstream maps("/proc/self/maps");
    int n = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= file.size() && line.compare(line.size() - file.size(), file.size(), file) == 0)
            ++n;
    return n;
}

// Fonts of several sizes over the same files share one face per file, each
// with its size: glyphs, line metrics and kerning read in any order are the
// ones of a font of that size alone, and each file is open once.
TEST(RenderFont, FontsOfManySizesShareOneFacePerFileAndKeepTheirOwnSizes) {
    const std::u32string text = U"AVATAR To Wave \u822A";
    struct Alone {
        float line_height, ascent, width, kern_av;
        std::vector<float> advances;
    };
    const int sizes[] = {12, 17, 31};
    std::vector<Alone> alone;
    for (int size : sizes) {
        Font f(paths::default_faces(), size);
        Alone a{f.line_height(), f.ascent(), f.measure("AVATAR To Wave").x, f.kerning(U'A', U'V'), {}};
        for (char32_t c : text) a.advances.push_back(f.glyph(c).advance);
        alone.push_back(a);
    }
    const int noto_before = mappings_of(paths::kNotoSans);
    const int unifont_before = mappings_of(paths::kUnifont);
    std::vector<std::unique_ptr<Font>> fonts;
    for (int size : sizes) fonts.push_back(std::make_unique<Font>(paths::default_faces(), size));
    EXPECT_LE(mappings_of(paths::kNotoSans), noto_before + 1);
    EXPECT_LE(mappings_of(paths::kUnifont), unifont_before + 1);
    // Glyph by glyph, going round the fonts, so each read follows another size's.
    for (size_t k = 0; k < text.size(); ++k) {
        for (size_t i = 0; i < fonts.size(); ++i) {
            SCOPED_TRACE(sizes[i]);
            EXPECT_EQ(fonts[i]->glyph(text[k]).advance, alone[i].advances[k]) << k;
            EXPECT_EQ(fonts[i]->kerning(U'A', U'V'), alone[i].kern_av);
        }
    }
    for (size_t i = 0; i < fonts.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        EXPECT_EQ(fonts[i]->line_height(), alone[i].line_height);
        EXPECT_EQ(fonts[i]->ascent(), alone[i].ascent);
        EXPECT_EQ(fonts[i]->measure("AVATAR To Wave").x, alone[i].width);
    }
    // A size changed on one leaves the others as they were.
    fonts[0]->set_size(40);
    EXPECT_EQ(fonts[1]->measure("AVATAR To Wave").x, alone[1].width);
    EXPECT_EQ(fonts[1]->glyph(U'W').advance, Font(paths::default_faces(), sizes[1]).glyph(U'W').advance);
}

TEST(RenderFont, FaceChangeSwitchesTheTypefaceForEveryHolder) {
    auto font = Font::create(noto_only(), 16);
    const auto holder = font;
    EXPECT_FALSE(holder->has_glyph(U'\u822A'));
    const uint64_t gen = font->generation();
    const float noto_width = holder->measure("Hello").x;

    font->set_faces(unifont_only());
    EXPECT_GT(font->generation(), gen);
    EXPECT_TRUE(holder->has_glyph(U'\u822A'));
    EXPECT_FLOAT_EQ(holder->measure("Hello").x, 5 * 8.0f);  // Unifont Latin cells are 8 px wide
    EXPECT_NE(holder->measure("Hello").x, noto_width);
}

TEST(RenderFont, BrokenFontFilesAreSkippedOrLeaveAnEmptyFont) {
    orvtest::TempDir dir;
    dir.write("garbage.ttf", "not a font at all");
    {
        orvtest::LogCapture log;
        Font font({{"/nonexistent/font.ttf", 0}, {(dir / "garbage.ttf").string(), 0}, {paths::kUnifont, 16}},
                  16);
        EXPECT_EQ(font.loaded_face_count(), 1);
        EXPECT_EQ(log.lines().size(), 2u);  // one line per file that did not open
        EXPECT_TRUE(font.has_glyph(U'A'));
        EXPECT_EQ(font.glyph(U'A').face, 2);
        EXPECT_FLOAT_EQ(font.measure("AB").x, 16.0f);
    }
    orvtest::LogCapture log;
    Font none({{"/nonexistent/font.ttf", 0}}, 16);
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.has_glyph(U'A'));
    EXPECT_TRUE(none.glyph(U'A').missing());
    EXPECT_GE(none.measure("abc").x, 0.0f);
    EXPECT_GT(none.line_height(), 0.0f);
    orv::DrawList list;
    list.add_text(none, {0, 0}, "abc", orv::Color::white());
    EXPECT_EQ(list.vertex_count(), 0u);  // nothing to draw, and no crash
    EXPECT_GE(log.lines().size(), 2u);   // the file, and that no face opened
}

// Alpha values found in the atlas after rasterising some text.
std::set<int> atlas_alphas(Font& font, std::string_view text) {
    font.measure(text);
    std::set<int> alphas;
    for (const auto& page : font.atlas_pages())
        for (int y = 0; y < page->height(); ++y)
            for (int x = 0; x < page->width(); ++x) alphas.insert(page->image().pixel(x, y).a);
    return alphas;
}

TEST(RenderFont, UnifontOnItsPixelGridIsCrisp) {
    const char* text = "Airline \xE8\x88\xAA";
    Font base(unifont_only(), 16);
    const orv::Glyph& a16 = base.glyph(U'A');
    for (int size : {16, 32, 48}) {
        Font font(unifont_only(), size);
        EXPECT_EQ(atlas_alphas(font, text), (std::set<int>{0, 255})) << size;
        // Every font pixel becomes a whole block of size/16 screen pixels.
        const orv::Glyph& a = font.glyph(U'A');
        EXPECT_EQ(a.size, a16.size * static_cast<float>(size / 16)) << size;
        EXPECT_FLOAT_EQ(a.advance, 8.0f * static_cast<float>(size / 16)) << size;
    }
    // Off the grid it is anti-aliased, but any size works.
    Font off_grid(unifont_only(), 20);
    EXPECT_GT(atlas_alphas(off_grid, text).size(), 2u);
    EXPECT_GT(off_grid.measure(text).x, 0.0f);
}

TEST(RenderFont, AtlasAddsPagesAndGlyphsNeverOverlap) {
    Font font(unifont_only(), 64);
    constexpr char32_t kFirst = 0x4E00;
    constexpr int kCount = 500;
    for (int i = 0; i < kCount; ++i) ASSERT_FALSE(font.glyph(kFirst + i).missing());
    ASSERT_GT(font.atlas_pages().size(), 1u);
    EXPECT_EQ(font.missing_glyph_count(), 0u);
    for (int i = 0; i < kCount; ++i) {
        const orv::Glyph& g = font.glyph(kFirst + i);
        ASSERT_NE(g.texture, nullptr);
        EXPECT_GE(g.uv.left(), 0.0f);
        EXPECT_GE(g.uv.top(), 0.0f);
        EXPECT_LE(g.uv.right(), 1.0f);
        EXPECT_LE(g.uv.bottom(), 1.0f);
        for (int j = i + 1; j < std::min(kCount, i + 40); ++j) {
            const orv::Glyph& h = font.glyph(kFirst + j);
            if (h.texture == g.texture) {
                EXPECT_FALSE(g.uv.intersects(h.uv)) << i << " " << j;
            }
        }
    }
    // The cached glyphs stay put: asking again gives the same atlas place.
    const orv::Glyph& first = font.glyph(kFirst);
    EXPECT_EQ(&first, &font.glyph(kFirst));
}

// The alpha of a glyph's bitmap as its page holds it, row by row.
std::vector<int> glyph_pixels(const orv::Glyph& g) {
    const orv::Image& page = g.texture->image();
    const int x0 = static_cast<int>(g.uv.left() * page.width());
    const int y0 = static_cast<int>(g.uv.top() * page.height());
    std::vector<int> out;
    for (int y = 0; y < static_cast<int>(g.size.y); ++y)
        for (int x = 0; x < static_cast<int>(g.size.x); ++x) out.push_back(page.pixel(x0 + x, y0 + y).a);
    return out;
}

TEST(RenderFont, AtlasPagesAreOneByteAPixelAndGrowAsGlyphsArrive) {
    Font font(unifont_only(), 32);
    const orv::Glyph& a = font.glyph(U'A');
    ASSERT_EQ(font.atlas_pages().size(), 1u);
    const orv::TexturePtr first_page = a.texture;
    EXPECT_TRUE(first_page->image().is_alpha());
    EXPECT_LT(first_page->height(), first_page->width());  // a strip, not a square
    const std::vector<int> a_before = glyph_pixels(a);
    const orv::Rect uv_before = a.uv;

    constexpr char32_t kFirst = 0x4E00;
    for (int i = 0; i < 60; ++i) ASSERT_FALSE(font.glyph(kFirst + i).missing());
    ASSERT_EQ(font.atlas_pages().size(), 1u);
    const orv::TexturePtr& page = font.atlas_pages().front();
    EXPECT_GT(page->height(), first_page->height());
    EXPECT_EQ(page->width(), first_page->width());
    // The early glyph moved with its page: same pixels, and text queued
    // before the growth still finds them on the old page.
    EXPECT_EQ(a.texture, page);
    EXPECT_EQ(glyph_pixels(a), a_before);
    EXPECT_LT(a.uv.top(), uv_before.top());  // the same pixel row of a taller page
    EXPECT_FLOAT_EQ(a.uv.left(), uv_before.left());
    int lit = 0;
    for (int v : a_before) lit += v > 0;
    EXPECT_GT(lit, 10);
    // The atlas holds one byte per pixel.
    EXPECT_EQ(page->image().byte_size(), static_cast<size_t>(page->width()) * page->height());
}

}  // namespace
