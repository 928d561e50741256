#include "hud_icons.h"

#include <cmath>

namespace portraits {

namespace {

const Rgba kSand = hex("#ebdbb2");
const Rgba kGreen = hex("#8ec07c");
const Rgba kAmber = hex("#d39439");
const Rgba kInk = hex("#282828");
const Rgba kDim = hex("#7c6f64");
const Rgba kDark = hex("#504945");

// A thick line: a 2 x 2 pen along the segment.
void pen(Canvas& c, int x0, int y0, int x1, int y1, Rgba col) {
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) c.line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, col);
}

}  // namespace

Canvas check_box_icon(bool ticked) {
    Canvas c(32, 32);
    const Rgba rim = ticked ? kGreen : kSand;
    c.rect(5, 5, 26, 26, rim);
    c.rect(7, 7, 24, 24, with_alpha(kInk, 230));
    if (ticked) {
        // The tick overshoots the box's top right corner, as a hand-drawn one would.
        pen(c, 9, 15, 14, 21, hex("#b8bb26"));
        pen(c, 14, 21, 27, 4, hex("#b8bb26"));
        c.outline(0.35f);
    }
    return c;
}

Canvas adf_icon(bool on) {
    Canvas c(32, 32);
    const Rgba ring = on ? kGreen : kDim;
    const Rgba face = on ? hex("#1d2021") : kDark;
    c.ellipse(15.5f, 15.5f, 14.0f, 14.0f, ring);
    c.ellipse(15.5f, 15.5f, 11.5f, 11.5f, face);
    // Tick marks at the four cardinal points.
    c.rect(15, 4, 16, 6, ring);
    c.rect(15, 25, 16, 27, ring);
    c.rect(4, 15, 6, 16, ring);
    c.rect(25, 15, 27, 16, ring);
    if (on) {
        // The needle points at the tuned beacon: an amber arrow from the hub.
        for (int y = 7; y <= 16; ++y) {
            const int half = (y - 7) / 3;
            c.hline(15 - half, 16 + half, y, kAmber);
        }
        c.rect(15, 16, 16, 23, shade(kAmber, 0.7f));
    } else {
        // No beacon: the needle lies idle, pointing nowhere in particular.
        pen(c, 10, 21, 20, 11, kDim);
    }
    c.ellipse(15.5f, 15.5f, 1.6f, 1.6f, on ? kSand : kDim);
    c.outline(0.4f);
    return c;
}

Canvas copilot_icon(bool on) {
    Canvas c(32, 32);
    const Rgba skin = on ? hex("#e0b48a") : kDim;
    const Rgba shirt = on ? hex("#f2efe6") : kDark;
    const Rgba set = on ? kAmber : kDark;
    // Shoulders, head, cap peak.
    c.fill([](int x, int y) { return y >= 23 && std::abs(x + 0.5f - 16.0f) <= 4.0f + (y - 23) * 1.6f; }, shirt);
    c.rect(14, 20, 17, 23, skin);
    c.ellipse(15.5f, 13.5f, 6.0f, 7.0f, skin);
    if (on) {
        c.set(13, 14, kInk);
        c.set(18, 14, kInk);
    }
    c.rect(9, 6, 22, 9, on ? hex("#1f2d4f") : kDark);
    c.rect(8, 9, 23, 10, on ? hex("#1f2d4f") : kDark);
    // The headset: band over the cap, ear cups and the boom microphone.
    c.rect(7, 11, 9, 17, set);
    c.rect(22, 11, 24, 17, set);
    c.line(9, 17, 13, 20, set);
    c.rect(13, 19, 14, 20, on ? kGreen : kDim);
    if (on) {
        // Shoulder boards of the first officer.
        c.rect(6, 27, 9, 28, hex("#e0b84a"));
        c.rect(22, 27, 25, 28, hex("#e0b84a"));
    }
    c.outline(0.4f);
    return c;
}

}  // namespace portraits
