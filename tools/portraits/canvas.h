#pragma once
// A small RGBA pixel canvas for drawing pixel art at its own resolution,
// then writing it enlarged with nearest-neighbour pixels as a PNG.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace portraits {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// "#rrggbb" (and "#rrggbbaa"); any other text is a programming error and gives magenta.
Rgba hex(const char* text);
// The colour scaled towards black (f < 1) or white (f > 1), alpha kept.
Rgba shade(Rgba c, float f);
Rgba with_alpha(Rgba c, uint8_t a);
Rgba mix(Rgba a, Rgba b, float t);

class Canvas {
public:
    Canvas(int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgba get(int x, int y) const;
    bool opaque(int x, int y) const { return get(x, y).a > 0; }

    // Writes the pixel (no blending); outside the canvas does nothing.
    void set(int x, int y, Rgba c);
    // Source-over blending.
    void blend(int x, int y, Rgba c);
    void clear(int x, int y);

    void rect(int x0, int y0, int x1, int y1, Rgba c);  // both corners included
    void hline(int x0, int x1, int y, Rgba c) { rect(x0, y, x1, y, c); }
    void vline(int x, int y0, int y1, Rgba c) { rect(x, y0, x, y1, c); }
    void ellipse(float cx, float cy, float rx, float ry, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    // Sets every pixel for which `inside(x, y)` holds.
    void fill(const std::function<bool(int, int)>& inside, Rgba c);
    // Only recolours pixels that are already opaque.
    void paint_over(const std::function<bool(int, int)>& where, Rgba c);
    // Clears every pixel for which `where(x, y)` holds.
    void cut(const std::function<bool(int, int)>& where);

    // A one-pixel rim around the opaque shape: transparent pixels next to an
    // opaque one (4-neighbours) take the darkened colour of that neighbour.
    void outline(float darken = 0.45f);
    // Opaque pixels on the shape's own edge darkened (a soft inner rim).
    void inner_shadow(int dx, int dy, float darken);

    // Copies `src` over this canvas with blending, its top-left at (x, y).
    void draw(const Canvas& src, int x, int y);

    // Writes the canvas enlarged `scale` times as a PNG; false on failure.
    bool save_png(const std::string& path, int scale) const;

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// A few capital letters, digits and the blank, 5 x 7 pixels each, for the
// airline pictures. Returns the width drawn.
int text_width(const std::string& text);
void draw_text(Canvas& c, int x, int y, const std::string& text, Rgba colour);

}  // namespace portraits
