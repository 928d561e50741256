#include "emblems.h"

#include <algorithm>
#include <cmath>

namespace portraits {

namespace {

constexpr float kPi = 3.14159265f;

const AirlineLook kAirlines[7] = {
    {1, "LIFTHANS", hex("#1d3b6e"), hex("#f2b632")},   {2, "AVIASIA", hex("#c62b2b"), hex("#f5f0e6")},
    {3, "NORDIC", hex("#2f7fc1"), hex("#e9f2fa")},     {4, "AIR CLASSIC", hex("#7b2233"), hex("#e8d9b5")},
    {5, "AEROFLEET", hex("#e0712b"), hex("#2b2f36")},  {6, "AIRGOAL", hex("#5b3b8c"), hex("#b7d94a")},
    {7, "GREEN BIRD", hex("#2e8b4e"), hex("#f4f7ef")},
};

// Each airline's mark as a shape in the square [-1, 1] x [-1, 1], v pointing down.
bool mark(int id, float u, float v) {
    const float r = std::hypot(u, v);
    const float au = std::abs(u);
    switch (id) {
        case 1:  // a swept wing chevron
            return au < 0.85f && std::abs(v - (0.75f * au - 0.25f)) < 0.2f;
        case 2:  // a rising sun cut by two bands
            return r < 0.62f && !(v > 0.12f && v < 0.24f) && !(v > 0.36f && v < 0.46f);
        case 3:  // a four-pointed star
            return std::sqrt(au) + std::sqrt(std::abs(v)) < 1.05f;
        case 4: {  // a three-bladed propeller
            const float a = std::atan2(v, u);
            return r < 0.18f || (r < 0.85f && std::cos(3.0f * (a + kPi / 2.0f)) > 0.55f + 0.3f * r);
        }
        case 5:  // a delta jet pointing up, with a notched tail
            return v > -0.8f && v < 0.65f && au < 0.62f * (v + 0.8f) && !(v > 0.2f && au < 0.7f * (v - 0.2f));
        case 6:  // a ring round a ball
            return (r > 0.55f && r < 0.8f) || r < 0.27f;
        default: {  // a gliding bird: two arched wings
            for (float s : {-1.0f, 1.0f}) {
                const float d = std::hypot(u - s * 0.45f, v - 0.3f);
                if (v < 0.32f && d > 0.28f && d < 0.52f) return true;
            }
            return false;
        }
    }
}

void draw_mark(Canvas& c, int id, int x0, int y0, int size, Rgba col) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2.0f - 1.0f, v = (y + 0.5f) / size * 2.0f - 1.0f;
            if (mark(id, u, v)) c.set(x0 + x, y0 + y, col);
        }
}

}  // namespace

const AirlineLook& airline_look(int id) { return kAirlines[std::clamp(id, 1, 7) - 1]; }

Canvas logo_picture(int id) {
    const AirlineLook& a = airline_look(id);
    Canvas c(32, 32);
    c.ellipse(16.0f, 16.0f, 15.0f, 15.0f, a.secondary);
    c.ellipse(16.0f, 16.0f, 13.0f, 13.0f, a.primary);
    draw_mark(c, id, 6, 6, 20, a.secondary);
    c.paint_over(
        [](int x, int y) { return std::hypot(x + 0.5f - 16.0f, y + 0.5f - 16.0f) > 14.0f && x + y > 32; },
        shade(a.secondary, 0.8f));
    c.outline(0.4f);
    return c;
}

Canvas airline_picture(int id) {
    const AirlineLook& a = airline_look(id);
    Canvas c(128, 48);
    // Sky, lighter towards the horizon, and a row of distant hills.
    const Rgba top = hex("#6fa8d6"), low = hex("#d4e8f5");
    for (int y = 0; y < 48; ++y) c.hline(0, 127, y, mix(top, low, y / 47.0f));
    c.fill([](int x, int y) { return y >= 42 + static_cast<int>(std::lround(1.5f * std::sin(x * 0.11f))); },
           hex("#8fa88a"));

    // The rear of a plane seen from the side, nose to the right: the
    // fuselage narrows into the tail cone on the left.
    const auto fuselage_top = [](int x) { return x >= 30 ? 22.0f : 22.0f + (30 - x) * 0.3f; };
    const auto fuselage_bottom = [](int x) { return x >= 44 ? 40.0f : 40.0f - (44 - x) * 0.3f; };
    const auto in_fuselage = [&](int x, int y) { return y >= fuselage_top(x) && y <= fuselage_bottom(x); };
    const Rgba body = hex("#f4f4f0");
    c.fill(in_fuselage, body);
    c.fill([&](int x, int y) { return in_fuselage(x, y) && y + 1 > fuselage_bottom(x); }, shade(body, 0.8f));
    // The cheat line in the airline's colours.
    c.fill([&](int x, int y) { return in_fuselage(x, y) && y >= 36 && y <= 37 && x >= 16; }, a.primary);
    c.fill([&](int x, int y) { return in_fuselage(x, y) && y == 35 && x >= 20; }, a.secondary);
    // The tail fin, swept back, with the airline's mark.
    const auto in_fin = [](int x, int y) {
        if (y < 2 || y > 24) return false;
        const float lead = 22.0f + (y - 2) * 18.0f / 22.0f,
                    trail = 9.0f - (y - 2) * 3.0f / 22.0f + (y - 2) * 0.3f;
        return x >= trail && x <= lead;
    };
    c.fill(in_fin, a.primary);
    c.fill([&](int x, int y) { return in_fin(x, y) && !in_fin(x + 1, y); }, shade(a.primary, 1.3f));
    c.fill([&](int x, int y) { return in_fin(x, y) && y == 2; }, shade(a.primary, 0.75f));
    draw_mark(c, id, 13, 6, 14, a.secondary);
    // Windows, and the name between them and the cheat line.
    for (int x = 48; x < 126; x += 5) c.rect(x, 25, x + 1, 26, hex("#2b3a4a"));
    const std::string name = a.brand;
    draw_text(c, std::max(46, 87 - text_width(name) / 2), 28, name, a.primary);
    c.fill([&](int x, int y) { return !in_fuselage(x, y) && in_fuselage(x, y - 1) && y <= 42; },
           with_alpha(hex("#4a5a66"), 120));
    return c;
}

Canvas rank_icon(int n) {
    Canvas c(32, 32);
    const Rgba navy = hex("#1f2d4f"), gold = hex("#e0b84a");
    const int stripes = std::clamp(n, 0, 3) + 1;
    const bool winged = n >= 4, laurel = n == 4;
    const int top = winged ? 11 : 5;
    // The shoulder board: a rounded top, a button, stripes from the bottom up.
    c.fill(
        [&](int x, int y) {
            if (x < 11 || x > 20 || y < top || y > 30) return false;
            if (y < top + 3) return std::abs(x + 0.5f - 16.0f) <= 2.0f + (y - top) * 1.5f;
            return true;
        },
        navy);
    c.rect(15, top + 2, 16, top + 3, gold);
    for (int i = 0; i < stripes; ++i) c.rect(11, 27 - i * 4, 20, 28 - i * 4, gold);
    if (winged) {
        for (int x = 2; x <= 29; ++x) {
            const int d = std::abs(x * 2 + 1 - 32) / 2;  // 0 at the middle, 14 at the tips
            const int y0 = 3 + d / 4, y1 = 8 - d / 3;
            if (y1 >= y0) c.vline(x, y0, y1, gold);
        }
        c.ellipse(16.0f, 6.0f, 3.0f, 3.0f, navy);
        c.rect(15, 5, 16, 6, gold);
    }
    if (laurel) {  // a leaf every few pixels along an arc on each side of the board
        const Rgba leaf = hex("#c99a2e");
        for (int y = 13; y <= 28; y += 3) {
            const int x = 8 - static_cast<int>(std::lround(2.0f * std::sin((y - 13) / 15.0f * kPi)));
            c.set(x, y, leaf);
            c.set(x - 1, y - 1, leaf);
            c.set(x + 1, y + 1, leaf);
            c.set(31 - x, y, leaf);
            c.set(32 - x, y - 1, leaf);
            c.set(30 - x, y + 1, leaf);
        }
    }
    c.outline(0.4f);
    return c;
}

Canvas first_promotion_icon() {
    Canvas c(32, 32);
    const Rgba navy = hex("#1f2d4f"), gold = hex("#e0b84a"), ribbon = hex("#8ec07c"),
               ribbon2 = hex("#d39439");
    // The ribbon: two straps meeting above the medal.
    for (int y = 1; y <= 14; ++y) {
        const int inset = y / 3;
        c.hline(7 + inset, 12 + inset, y, y % 4 < 2 ? ribbon : shade(ribbon, 0.8f));
        c.hline(19 - inset, 24 - inset, y, y % 4 < 2 ? ribbon2 : shade(ribbon2, 0.8f));
    }
    // The medal and its rim.
    c.ellipse(15.5f, 21.5f, 9.5f, 9.5f, shade(gold, 0.75f));
    c.ellipse(15.5f, 21.5f, 8.0f, 8.0f, gold);
    // A five-pointed star: inside when the point's radius is below the star's
    // outline at that angle.
    c.fill(
        [](int x, int y) {
            const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 22.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dx, -dy);
            const float sector = kPi * 2.0f / 5.0f;
            const float f =
                std::abs(std::fmod(a + kPi * 2.0f + sector / 2.0f, sector) - sector / 2.0f) / (sector / 2.0f);
            return r <= 6.0f - 3.2f * f;
        },
        navy);
    c.outline(0.4f);
    return c;
}

}  // namespace portraits
