/*
 * Draws small pictures pixel by pixel into an array of colours stored row by row, and saves them
 * as PNG. Shapes and letters end in `set`, which overwrites and ignores points outside the canvas;
 * only `blend`, and `draw` through it, mixes with what is already there. The passes that work on
 * finished shapes, such as `outline` and `inner_shadow`, look at the pixels present when they are
 * called, so they belong after the drawing they should affect. Enlarging happens only on saving,
 * so all coordinates are in unscaled pixels.
 */
#include "canvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace portraits {

namespace {
// Returns -1 for anything that is not a hex digit, which `hex` uses to reject the text.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Rounds to the nearest whole number and then limits it, so 300 becomes 255 instead of wrapping
// round to 44.
uint8_t clamp8(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

// Takes '#' with six digits, or eight with alpha; six digits leave alpha at 255. Any other text
// gives opaque magenta, which shows up in the picture instead of stopping the tool.
Rgba hex(const char* text) {
    const size_t n = std::strlen(text);
    if (text[0] != '#' || (n != 7 && n != 9)) return {255, 0, 255, 255};
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (n - 1) / 2; ++i) {
        // Byte i has its digits at 1 + 2i and 2 + 2i: in "#ebdbb2", byte 1 is "db", or 13 * 16 +
        // 11 = 219.
        const int hi = hex_digit(text[1 + 2 * i]), lo = hex_digit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return {255, 0, 255, 255};
        v[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return {v[0], v[1], v[2], v[3]};
}

// Up to 1 the factor darkens; above 1 it fades towards white, which it reaches at 2. A channel of
// 100 becomes 35 at 0.35 and 178 at 1.5. Alpha is kept.
Rgba shade(Rgba c, float f) {
    if (f <= 1.0f) return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a};
    const float t = std::min(f - 1.0f, 1.0f);
    return {clamp8(c.r + (255 - c.r) * t), clamp8(c.g + (255 - c.g) * t), clamp8(c.b + (255 - c.b) * t), c.a};
}

Rgba with_alpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// `t` itself is not limited: outside 0 to 1 the channels run past `a` or `b` until `clamp8` stops
// them. Alpha is mixed too.
Rgba mix(Rgba a, Rgba b, float t) {
    return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t),
            clamp8(a.a + (b.a - a.a) * t)};
}

// The product is taken as an int before the cast, so neither size may be negative and the area
// must fit an int.
Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h)) {}

// Outside the canvas this gives a default colour, so the passes that look at neighbours need no
// edge checks of their own.
Rgba Canvas::get(int x, int y) const { return inside(x, y) ? px_[static_cast<size_t>(y * w_ + x)] : Rgba{}; }

void Canvas::set(int x, int y, Rgba c) {
    if (inside(x, y)) px_[static_cast<size_t>(y * w_ + x)] = c;
}

void Canvas::blend(int x, int y, Rgba c) {
    if (!inside(x, y) || c.a == 0) return;
    Rgba& d = px_[static_cast<size_t>(y * w_ + x)];
    // An opaque source hides what is below and an empty target has nothing to add, so both cases
    // are a plain copy.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    const float sa = c.a / 255.0f, da = d.a / 255.0f;
    // Source over target with colours not multiplied by alpha, hence the division by `oa`. It
    // cannot be 0, because a source with alpha 0 has already returned. Alpha 128 with a channel of
    // 200 over an opaque 100 gives 150.
    const float oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t t) { return clamp8((s * sa + t * da * (1 - sa)) / oa); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clamp8(oa * 255)};
}

void Canvas::clear(int x, int y) { set(x, y, Rgba{}); }

// Both corners are included and may come in any order: 19, 2 to 20, 3 fills four pixels.
void Canvas::rect(int x0, int y0, int x1, int y1, Rgba c) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    fill(
        [&](int x, int y) {
            // Tests the middle of each pixel, so a whole-number centre lies between pixels: 20 is
            // the exact middle of a canvas 40 wide.
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            return dx * dx + dy * dy <= 1.0f;
        },
        c);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
    // Bresenham: crisp one-pixel lines.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    // `dy` is kept negative, so one error term serves both axes and lines in all directions.
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        set(x0, y0, c);
        // Checked after the pixel is set, so both ends are drawn, and a line of no length still
        // gives one pixel.
        if (x0 == x1 && y0 == y1) break;
        // Taken once, before either step changes `err`, so that a single turn can move on both
        // axes. From 0, 0 to 4, 2 the pixels are (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Replaces pixels even when `c` is translucent; nothing underneath shows through.
void Canvas::fill(const std::function<bool(int, int)>& in, Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (in(x, y)) set(x, y, c);
}

// Recolours only pixels that are already opaque, so a pattern cannot spill over the edge of the
// shape.
void Canvas::paint_over(const std::function<bool(int, int)>& where, Rgba c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (opaque(x, y) && where(x, y)) set(x, y, c);
}

void Canvas::cut(const std::function<bool(int, int)>& where) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (where(x, y)) clear(x, y);
}

void Canvas::outline(float darken) {
    // The result goes into a copy while the neighbours are read from the old pixels. Written in
    // place, new outline pixels would count as neighbours and the outline would spread.
    std::vector<Rgba> out = px_;
    static const int kN[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (opaque(x, y)) continue;
            // Only the four direct neighbours count, and the first with full alpha, in the order
            // right, left, below, above, gives the colour.
            for (const auto& n : kN) {
                const Rgba c = get(x + n[0], y + n[1]);
                if (c.a == 255) {
                    out[static_cast<size_t>(y * w_ + x)] = shade(c, darken);
                    break;
                }
            }
        }
    px_ = std::move(out);
}

// The offset points at the side to darken: 0, 1 darkens pixels whose neighbour below is not
// opaque, the lower edge of a shape.
void Canvas::inner_shadow(int dx, int dy, float darken) {
    std::vector<Rgba> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (opaque(x, y) && !opaque(x + dx, y + dy))
                out[static_cast<size_t>(y * w_ + x)] = shade(get(x, y), darken);
    px_ = std::move(out);
}

void Canvas::draw(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) blend(x + sx, y + sy, src.get(sx, sy));
}

// Integer division turns each pixel into a block of `scale` by `scale`: at scale 3, output columns
// 3 to 5 all read column 1. Returns false if the PNG could not be written.
bool Canvas::save_png(const std::string& path, int scale) const {
    const int W = w_ * scale, H = h_ * scale;
    std::vector<uint8_t> bytes(static_cast<size_t>(W * H * 4));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba c = get(x / scale, y / scale);
            uint8_t* p = &bytes[static_cast<size_t>((y * W + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return stbi_write_png(path.c_str(), W, H, 4, bytes.data(), W * 4) != 0;
}

// --- pixel letters ---------------------------------------------------------------

namespace {
// Each row must have five characters, because `draw_text` reads that many without looking for the
// end.
struct Glyph {
    char c;
    const char* rows[7];
};
// Drawn for the airline names; '#' is a set pixel.
const Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ### "}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
};
// Null for a character without a drawing, lower-case letters included.
const Glyph* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}
}  // namespace

// A letter takes five pixels and a gap of one, and the last gap is dropped: three letters are 17
// wide.
int text_width(const std::string& text) { return text.empty() ? 0 : static_cast<int>(text.size()) * 6 - 1; }

void draw_text(Canvas& c, int x, int y, const std::string& text, Rgba colour) {
    for (char ch : text) {
        if (const Glyph* g = glyph(ch))
            for (int r = 0; r < 7; ++r)
                for (int k = 0; k < 5; ++k)
                    if (g->rows[r][k] == '#') c.set(x + k, y + r, colour);
        // Moves on even when there is no glyph, so a space leaves a blank cell and the drawn width
        // agrees with `text_width`.
        x += 6;
    }
}

}  // namespace portraits
