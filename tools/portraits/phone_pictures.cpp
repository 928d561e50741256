#include "phone_pictures.h"

#include <cmath>

namespace portraits {

namespace {

const Rgba kSand = hex("#ebdbb2");
const Rgba kGreen = hex("#8ec07c");
const Rgba kAmber = hex("#d39439");
const Rgba kBlue = hex("#83a598");
const Rgba kInk = hex("#282828");
const Rgba kDim = hex("#7c6f64");
const Rgba kSkin = hex("#e8b894");

constexpr float kCx = 31.5f, kCy = 30.5f;

// A point of the phone's own frame (x along its long side, y across) on the canvas.
struct Frame {
    float c, s;
    void at(float x, float y, float& ox, float& oy) const {
        ox = kCx + x * c - y * s;
        oy = kCy + x * s + y * c;
    }
    // The phone-frame coordinates of a canvas pixel's centre.
    void local(int px, int py, float& x, float& y) const {
        const float dx = px + 0.5f - kCx, dy = py + 0.5f - kCy;
        x = dx * c + dy * s;
        y = -dx * s + dy * c;
    }
};

void box(Canvas& cv, const Frame& f, float x0, float y0, float x1, float y1, Rgba col) {
    cv.fill(
        [&](int px, int py) {
            float x = 0, y = 0;
            f.local(px, py, x, y);
            return x >= x0 && x <= x1 && y >= y0 && y <= y1;
        },
        col);
}

void blob(Canvas& cv, const Frame& f, float x, float y, float rx, float ry, Rgba col) {
    cv.fill(
        [&](int px, int py) {
            float lx = 0, ly = 0;
            f.local(px, py, lx, ly);
            const float u = (lx - x) / rx, v = (ly - y) / ry;
            return u * u + v * v <= 1.0f;
        },
        col);
}

// An arc of radius r round the centre from angle a0 to a1 (degrees, 0 to the
// right, clockwise on screen), two pixels thick, with a head at its end.
void arc_arrow(Canvas& cv, float r, float a0, float a1, Rgba col) {
    const float step = a1 > a0 ? 1.0f : -1.0f;
    for (float a = a0; (a1 - a) * step >= 0.0f; a += step) {
        const float t = a * 3.14159265f / 180.0f;
        for (float dr = 0.0f; dr <= 1.5f; dr += 0.5f) {
            cv.set(static_cast<int>(std::floor(kCx + (r + dr) * std::cos(t))),
                   static_cast<int>(std::floor(kCy + (r + dr) * std::sin(t))), col);
        }
    }
    // The head: a small triangle across the arc's end, pointing along it.
    const float t = a1 * 3.14159265f / 180.0f;
    const float ex = kCx + (r + 0.75f) * std::cos(t), ey = kCy + (r + 0.75f) * std::sin(t);
    const float tx = -std::sin(t) * step, ty = std::cos(t) * step;  // along the arc
    const float nx = std::cos(t), ny = std::sin(t);                 // across it
    for (int i = 0; i <= 4; ++i)
        for (int j = -(4 - i); j <= 4 - i; ++j)
            cv.set(static_cast<int>(std::floor(ex + tx * i + nx * j * 0.8f)),
                   static_cast<int>(std::floor(ey + ty * i + ny * j * 0.8f)), col);
}

}  // namespace

Canvas phone_hold_picture(bool tilted) {
    Canvas cv(64, 64);
    const float angle = tilted ? -16.0f * 3.14159265f / 180.0f : 0.0f;
    const Frame f{std::cos(angle), std::sin(angle)};

    // The phone in landscape: body, screen and a small plane over a horizon on it.
    box(cv, f, -22.5f, -11.5f, 22.5f, 11.5f, kDim);
    box(cv, f, -21.5f, -10.5f, 21.5f, 10.5f, kInk);
    box(cv, f, -17.5f, -8.5f, 17.5f, 8.5f, shade(kBlue, 0.75f));
    box(cv, f, -17.5f, 1.0f, 17.5f, 8.5f, shade(kGreen, 0.55f));
    box(cv, f, -6.5f, -2.0f, 6.5f, -1.0f, kSand);  // wings
    box(cv, f, -1.0f, -5.0f, 1.0f, 2.5f, kSand);   // fuselage
    box(cv, f, -3.0f, 1.5f, 3.0f, 2.5f, kSand);    // tail plane

    // Two hands round its ends, thumbs over the screen's edge.
    for (float side : {-1.0f, 1.0f}) {
        blob(cv, f, side * 24.0f, 1.5f, 6.0f, 10.5f, kSkin);
        blob(cv, f, side * 18.5f, -2.5f, 3.0f, 4.5f, shade(kSkin, 1.06f));
        box(cv, f, side > 0 ? 19.5f : -29.0f, 9.0f, side > 0 ? 29.0f : -19.5f, 12.0f, shade(kSkin, 0.82f));
    }
    cv.outline(0.4f);

    if (!tilted) {
        // The spirit level under the phone, its bubble in the middle: hold still.
        cv.rect(14, 50, 49, 55, kDim);
        cv.rect(15, 51, 48, 54, shade(kGreen, 0.45f));
        cv.rect(29, 51, 34, 54, kGreen);
        cv.vline(27, 50, 55, kSand);
        cv.vline(36, 50, 55, kSand);
    } else {
        // Arrows both ways round the phone: tilt it to try the controls.
        arc_arrow(cv, 27.0f, 200.0f, 235.0f, kAmber);
        arc_arrow(cv, 27.0f, 340.0f, 305.0f, kAmber);
        arc_arrow(cv, 27.0f, 160.0f, 125.0f, kAmber);
        arc_arrow(cv, 27.0f, 20.0f, 55.0f, kAmber);
    }
    return cv;
}

}  // namespace portraits
