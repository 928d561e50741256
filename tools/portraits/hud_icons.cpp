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
    c.fill([](int x, int y) { return y >= 23 && std::abs(x + 0.5f - 16.0f) <= 4.0f + (y - 23) * 1.6f; },
           shirt);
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

Canvas beacon_marker_icon() {
    Canvas c(32, 32);
    // Radio arcs on both sides: rings cut to the left and right quarters.
    for (float r : {13.0f, 9.5f}) {
        Canvas ring(32, 32);
        ring.ellipse(15.5f, 15.5f, r, r, kAmber);
        ring.cut([&](int x, int y) {
            const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
            return dx * dx + dy * dy < (r - 1.6f) * (r - 1.6f) || std::abs(dy) > std::abs(dx) * 0.8f;
        });
        c.draw(ring, 0, 0);
    }
    // The diamond of the beacon itself.
    c.fill([](int x, int y) { return std::abs(x + 0.5f - 16.0f) + std::abs(y + 0.5f - 16.0f) <= 5.5f; },
           kAmber);
    c.fill([](int x, int y) { return std::abs(x + 0.5f - 16.0f) + std::abs(y + 0.5f - 16.0f) <= 2.5f; },
           kSand);
    c.outline(0.4f);
    return c;
}

Canvas place_mark_icon() {
    Canvas c(32, 32);
    const Rgba yellow = hex("#fabd2f");
    for (int y = 8; y <= 24; ++y) {
        const int half = (24 - y) / 2;
        c.hline(15 - half, 16 + half, y, y < 11 ? shade(yellow, 0.8f) : yellow);
    }
    c.outline(0.4f);
    return c;
}

Canvas plane_mark_icon() {
    Canvas c(32, 32);
    // An upward chevron with a notch: readable at any size against sky or ground.
    c.fill(
        [](int x, int y) {
            const float dx = std::abs(x + 0.5f - 16.0f);
            return y >= 6 && y <= 25 && dx <= (y - 6) * 0.62f && y <= 25 - dx * 0.55f;
        },
        kGreen);
    c.outline(0.35f);
    return c;
}

Canvas sun_glare_picture() {
    Canvas c(64, 64);
    const Rgba warm = hex("#fbf1c7");
    // Stepped alpha: a few hard-edged bands instead of a smooth falloff.
    const auto band = [](float r) -> uint8_t {
        if (r < 6.0f) return 255;
        if (r < 10.0f) return 170;
        if (r < 15.0f) return 90;
        if (r > 22.0f && r < 25.0f) return 110;  // the ring
        return 0;
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 32.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            uint8_t a = band(r);
            // Eight rays, two pixels wide, fading out in two steps.
            const bool ray =
                (std::abs(dx) < 1.0f || std::abs(dy) < 1.0f || std::abs(std::abs(dx) - std::abs(dy)) < 1.0f);
            if (ray && r < 31.0f && a < 60) a = r < 20.0f ? 140 : 70;
            if (a) c.set(x, y, with_alpha(warm, a));
        }
    return c;
}

Canvas gate_stamp_picture() {
    Canvas c(64, 40);
    const Rgba ink = kGreen;
    // Frame: a two-pixel border with cut corners.
    c.fill(
        [](int x, int y) {
            const bool edge = x < 2 || x > 61 || y < 2 || y > 37;
            const bool corner = (x < 3 || x > 60) && (y < 3 || y > 36);
            return edge && !corner;
        },
        ink);
    draw_text(c, 32 - text_width("GATE") / 2, 6, "GATE", ink);
    // The jet bridge reaching out to a plane's nose, under the word.
    c.rect(6, 26, 28, 29, kSand);
    c.rect(6, 22, 10, 33, kDim);
    c.fill(
        [](int x, int y) {
            const float dx = (x + 0.5f - 44.0f) / 17.0f, dy = (y + 0.5f - 28.0f) / 5.0f;
            return dx * dx + dy * dy <= 1.0f && x >= 28;
        },
        hex("#f2efe6"));
    c.rect(29, 25, 32, 27, hex("#22364a"));
    c.outline(0.4f);
    return c;
}

Canvas mood_icon(bool happy) {
    Canvas c(32, 32);
    const Rgba face = happy ? kGreen : hex("#fb4934");
    c.ellipse(15.5f, 15.5f, 13.5f, 13.5f, face);
    // Eyes.
    c.rect(10, 11, 12, 14, kInk);
    c.rect(19, 11, 21, 14, kInk);
    if (happy) {
        // A smile: the mouth's corners turn up.
        pen(c, 9, 19, 12, 22, kInk);
        c.hline(12, 19, 23, kInk);
        c.hline(12, 19, 22, kInk);
        pen(c, 19, 22, 22, 19, kInk);
    } else {
        // Angry brows slanting to the nose and a frown.
        pen(c, 8, 8, 13, 10, kInk);
        pen(c, 18, 10, 23, 8, kInk);
        pen(c, 9, 24, 12, 21, kInk);
        c.hline(12, 19, 20, kInk);
        c.hline(12, 19, 21, kInk);
        pen(c, 19, 21, 22, 24, kInk);
    }
    c.outline(0.4f);
    return c;
}

}  // namespace portraits
