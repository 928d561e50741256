#include "nav_photos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace portraits {

namespace {

constexpr float kPi = 3.14159265f;

// A fixed per-pixel grain: the same picture every run, but not flat like a drawing.
float grain(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffff) / 65535.0f;  // 0..1
}

// The colour with a small random brightness change of at most `amount`.
Rgba grainy(Rgba c, int x, int y, uint32_t seed, float amount) {
    return shade(c, 1.0f + (grain(x, y, seed) - 0.5f) * 2.0f * amount);
}

// 4 x 4 ordered dither: smooth gradients in few colours, as an old photo print.
float bayer(int x, int y) {
    static constexpr int k[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (k[y & 3][x & 3] + 0.5f) / 16.0f;
}

// Digits, a dot and the few capitals the panel needs, 3 x 5 pixels each.
struct SmallGlyph {
    char c;
    const char* rows[5];
};
constexpr SmallGlyph kSmall[] = {
    {'0', {"###", "# #", "# #", "# #", "###"}}, {'1', {" # ", "## ", " # ", " # ", "###"}},
    {'2', {"###", "  #", "###", "#  ", "###"}}, {'3', {"###", "  #", " ##", "  #", "###"}},
    {'4', {"# #", "# #", "###", "  #", "  #"}}, {'5', {"###", "#  ", "###", "  #", "###"}},
    {'6', {"###", "#  ", "###", "# #", "###"}}, {'7', {"###", "  #", " # ", " # ", " # "}},
    {'8', {"###", "# #", "###", "# #", "###"}}, {'9', {"###", "# #", "###", "  #", "###"}},
    {'.', {"   ", "   ", "   ", "   ", "#  "}}, {'N', {"# #", "###", "###", "# #", "# #"}},
    {'E', {"###", "#  ", "## ", "#  ", "###"}}, {'S', {"###", "#  ", "###", "  #", "###"}},
    {'W', {"# #", "# #", "###", "###", "# #"}}, {'A', {"###", "# #", "###", "# #", "# #"}},
    {'D', {"## ", "# #", "# #", "# #", "## "}}, {'F', {"###", "#  ", "## ", "#  ", "#  "}},
};

void small_text(Canvas& c, int x, int y, const std::string& text, Rgba colour) {
    for (char ch : text) {
        for (const SmallGlyph& g : kSmall)
            if (g.c == ch)
                for (int r = 0; r < 5; ++r)
                    for (int k = 0; k < 3; ++k)
                        if (g.rows[r][k] == '#') c.set(x + k, y + r, colour);
        x += ch == '.' ? 2 : 4;
    }
}

void ring(Canvas& c, float cx, float cy, float r0, float r1, Rgba col) {
    c.fill(
        [=](int x, int y) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            return d >= r0 && d < r1;
        },
        col);
}

// A line from the dial's centre outwards at a compass bearing (0 up, clockwise).
void spoke(Canvas& c, float cx, float cy, float bearing_deg, float r0, float r1, Rgba col) {
    const float a = bearing_deg * kPi / 180.0f;
    const float sx = std::sin(a), sy = -std::cos(a);
    for (float r = r0; r <= r1; r += 0.25f)
        c.set(static_cast<int>(std::floor(cx + sx * r)), static_cast<int>(std::floor(cy + sy * r)), col);
}

}  // namespace

Canvas tower_photo() {
    Canvas c(64, 64);
    constexpr int kHorizon = 41;
    // Sky: deep blue overhead to a hazy pale blue at the horizon, dithered.
    const Rgba sky_top = hex("#5b8fc2"), sky_low = hex("#d3e3ea");
    for (int y = 0; y < kHorizon; ++y)
        for (int x = 0; x < 64; ++x) {
            const float t = static_cast<float>(y) / kHorizon;
            const float steps = 6.0f;
            const float q = std::floor(t * steps + bayer(x, y)) / steps;
            c.set(x, y, mix(sky_top, sky_low, std::min(1.0f, q)));
        }
    // Two fair-weather clouds, lit from the upper left.
    const struct { float x, y, w; } clouds[] = {{10, 9, 9}, {52, 15, 7}};
    for (const auto& k : clouds) {
        c.ellipse(k.x, k.y + 1.5f, k.w, 2.5f, hex("#c9d5dc"));
        c.ellipse(k.x - k.w * 0.3f, k.y, k.w * 0.55f, 3.0f, hex("#f4f6f4"));
        c.ellipse(k.x + k.w * 0.35f, k.y + 0.5f, k.w * 0.45f, 2.5f, hex("#eef1ef"));
    }
    // A far tree line and hills in blue haze.
    for (int x = 0; x < 64; ++x) {
        const int top =
            kHorizon - 3 + static_cast<int>(std::round(1.5f * std::sin(x * 0.31f) + grain(x, 0, 5) * 1.5f));
        for (int y = top; y < kHorizon + 2; ++y) c.set(x, y, grainy(hex("#50695a"), x, y, 6, 0.08f));
    }
    // Grass, then the apron's concrete in the foreground with a yellow taxi line.
    for (int y = kHorizon + 2; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool apron = y >= 53 - (x < 20 ? (20 - x) / 8 : 0);
            Rgba base = apron ? mix(hex("#77766f"), hex("#8c8a82"), (y - 53) / 10.0f)
                              : mix(hex("#6f8c4c"), hex("#5d7b3e"), (y - kHorizon) / 12.0f);
            c.set(x, y, grainy(base, x, y, apron ? 7 : 8, apron ? 0.05f : 0.12f));
        }
    for (int x = 0; x < 64; ++x) {
        const int y = 59 - x / 16;
        if ((x / 3) % 2 == 0) c.set(x, y, hex("#d9b23a"));
    }
    // The terminal's low block at the tower's foot, a row of windows and a roof edge.
    c.rect(13, 44, 50, 53, hex("#c7c2b4"));
    c.rect(13, 44, 50, 44, hex("#e4e0d4"));
    c.rect(44, 45, 50, 53, hex("#a29d90"));
    for (int x = 15; x < 43; x += 4) c.rect(x, 47, x + 2, 49, hex("#3a5566"));
    c.rect(13, 53, 50, 53, hex("#5e5b53"));
    // The shaft: concrete, lit from the left, shaded on its right, with joints.
    for (int y = 20; y <= 44; ++y) {
        const int half = 4 + (y - 20) / 12;  // tapers towards the top
        for (int x = 31 - half; x <= 32 + half; ++x) {
            const float lit = static_cast<float>(x - (31 - half)) / (2 * half + 1);
            Rgba col = lit < 0.6f ? hex("#e2ded2") : (lit < 0.8f ? hex("#c4bfb2") : hex("#a39e91"));
            c.set(x, y, grainy(col, x, y, 9, 0.04f));
        }
        if (y % 6 == 0) c.hline(31 - half, 32 + half, y, hex("#b3aea1"));
    }
    // A slit of stair windows up the shaft.
    for (int y = 24; y < 42; y += 3) c.rect(30, y, 30, y + 1, hex("#4d5f66"));
    // The balcony slab under the cab and its shadow.
    c.rect(20, 19, 43, 20, hex("#d0cbbf"));
    c.rect(20, 21, 43, 21, hex("#7d796f"));
    // The cab: slanted glass, wider at the top, with mullions and a sky reflection.
    for (int y = 10; y <= 18; ++y) {
        const int inset = (y - 10) / 3;
        const int x0 = 20 + inset, x1 = 43 - inset;
        for (int x = x0; x <= x1; ++x) {
            const float diag = static_cast<float>((x - x0) + (y - 10)) / 10.0f;
            Rgba glass = mix(hex("#2e4f63"), hex("#7fa6bd"),
                             std::clamp(1.0f - std::fabs(diag - 1.3f), 0.0f, 1.0f) * 0.8f);
            if (x > x1 - 5) glass = shade(glass, 0.72f);  // the side turned away from the light
            c.set(x, y, glass);
        }
        for (int x = x0; x <= x1; x += 4) c.set(x, y, hex("#b8b6ae"));
    }
    // The roof, its rim, the antenna mast with its red light and a small radar.
    c.rect(19, 7, 44, 9, hex("#55575a"));
    c.rect(19, 9, 44, 9, hex("#c9c6bc"));
    c.rect(31, 1, 31, 6, hex("#8a8a86"));
    c.set(31, 0, hex("#e0392d"));
    c.set(32, 1, hex("#9e2a22"));
    c.rect(38, 5, 38, 6, hex("#8a8a86"));
    c.rect(36, 3, 41, 4, hex("#d8d8d2"));
    c.rect(36, 4, 41, 4, hex("#9d9d96"));
    // The tower's shadow falls to the right over the grass.
    for (int y = 54; y < 58; ++y)
        for (int x = 36; x < 36 + (y - 52) * 3 && x < 64; ++x) c.set(x, y, shade(c.get(x, y), 0.8f));
    // A parked airliner's tail fin beside the terminal.
    c.fill([](int x, int y) { return y >= 38 && y <= 52 && x >= 53 && x <= 53 + (y - 38) / 2; },
           hex("#eeeeea"));
    c.rect(53, 42, 56, 44, hex("#c8352b"));
    return c;
}

Canvas adf_panel_photo() {
    Canvas c(64, 64);
    // The instrument panel: matte grey-black with grain and a worn rim.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) c.set(x, y, grainy(hex("#2d2f2e"), x, y, 11, 0.10f));
    c.rect(0, 0, 63, 0, hex("#4a4c4a"));
    c.rect(0, 0, 0, 63, hex("#454745"));
    c.rect(63, 0, 63, 63, hex("#1b1c1b"));
    c.rect(0, 63, 63, 63, hex("#1b1c1b"));
    for (auto [sx, sy] : {std::pair{3, 3}, std::pair{60, 3}, std::pair{3, 60}, std::pair{60, 60}}) {
        c.rect(sx - 1, sy - 1, sx + 1, sy + 1, hex("#6e706c"));
        c.set(sx - 1, sy, hex("#2a2b2a"));
        c.set(sx + 1, sy, hex("#2a2b2a"));
    }
    // The dial: bezel, black face, a compass card with ticks every 10 degrees.
    const float cx = 32.0f, cy = 25.0f;
    ring(c, cx, cy, 20.0f, 22.0f, hex("#777a76"));
    ring(c, cx, cy, 19.0f, 20.0f, hex("#3e403e"));
    c.ellipse(cx, cy, 19.0f, 19.0f, hex("#121312"));
    for (int b = 0; b < 360; b += 10) {
        const bool major = b % 30 == 0;
        spoke(c, cx, cy, static_cast<float>(b), major ? 14.5f : 16.5f, 18.5f,
              major ? hex("#ecebe4") : hex("#9c9b94"));
    }
    // The cardinal letters inside the ticks.
    small_text(c, 31, 11, "N", hex("#ecebe4"));
    small_text(c, 42, 23, "E", hex("#ecebe4"));
    small_text(c, 31, 35, "S", hex("#ecebe4"));
    small_text(c, 20, 23, "W", hex("#ecebe4"));
    // The needle points at the tuned beacon, a little right of the nose; its tail is dark.
    spoke(c, cx, cy, 40.0f, 0.0f, 13.5f, hex("#f0b23a"));
    spoke(c, cx + 0.6f, cy, 40.0f, 0.0f, 12.0f, hex("#f0b23a"));
    spoke(c, cx, cy, 220.0f, 0.0f, 9.0f, hex("#9a6a22"));
    // The aircraft symbol fixed at the centre of the dial.
    c.rect(31, 22, 32, 28, hex("#ffffff"));
    c.rect(28, 24, 35, 24, hex("#ffffff"));
    c.rect(30, 28, 33, 28, hex("#ffffff"));
    // The heading knob at the dial's lower left.
    c.ellipse(11.5f, 43.5f, 4.0f, 4.0f, hex("#5a5c59"));
    c.ellipse(11.0f, 43.0f, 2.5f, 2.5f, hex("#7f817d"));
    // The receiver below: label, frequency window with amber digits, tuning knob.
    small_text(c, 5, 53, "ADF", hex("#c9c8c0"));
    c.rect(18, 50, 47, 60, hex("#090a09"));
    c.rect(18, 50, 47, 50, hex("#4f514e"));
    for (int y = 51; y < 60; ++y)
        for (int x = 19; x < 47; ++x)
            if (grain(x, y, 13) > 0.93f) c.set(x, y, hex("#1a1410"));  // a little dust on the glass
    small_text(c, 21, 53, "190.55", hex("#ff9a2e"));
    c.ellipse(55.5f, 55.5f, 5.0f, 5.0f, hex("#4e504d"));
    c.ellipse(55.5f, 55.5f, 3.5f, 3.5f, hex("#737571"));
    c.rect(55, 51, 56, 53, hex("#b9b8b0"));
    return c;
}

}  // namespace portraits
