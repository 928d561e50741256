#include "adf_dial.h"

#include <cmath>

namespace portraits {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 40;
constexpr float kC = kSize / 2.0f;  // the centre, between the middle pixels

const Rgba kSand = hex("#ebdbb2");
const Rgba kGreen = hex("#8ec07c");
const Rgba kAmber = hex("#d39439");
const Rgba kInk = hex("#282828");
const Rgba kDim = hex("#7c6f64");

// 5 x 7 capitals, drawn upright; the card turns them to face the rim.
struct Letter {
    char c;
    const char* rows[7];
};
constexpr Letter kLetters[] = {
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
};

// The letter with its top towards the rim at a bearing of `quarter` x 90
// degrees, its middle `r` pixels from the centre.
void rim_letter(Canvas& c, char ch, int quarter, float r, Rgba col) {
    const Letter* l = nullptr;
    for (const Letter& g : kLetters)
        if (g.c == ch) l = &g;
    if (!l) return;
    const float a = quarter * kPi / 2.0f;
    const float mx = kC + std::sin(a) * r, my = kC - std::cos(a) * r;
    for (int row = 0; row < 7; ++row)
        for (int k = 0; k < 5; ++k) {
            if (l->rows[row][k] != '#') continue;
            // Offsets from the letter's middle, then turned by the quarter.
            float u = k - 2.0f, v = row - 3.0f;
            for (int q = 0; q < quarter; ++q) {
                const float t = u;
                u = -v;
                v = t;
            }
            c.set(static_cast<int>(std::floor(mx + u)), static_cast<int>(std::floor(my + v)), col);
        }
}

// A line from the centre outwards at a compass bearing (0 up, clockwise).
void spoke(Canvas& c, float bearing_deg, float r0, float r1, Rgba col) {
    const float a = bearing_deg * kPi / 180.0f;
    const float sx = std::sin(a), sy = -std::cos(a);
    for (float r = r0; r <= r1; r += 0.25f)
        c.set(static_cast<int>(std::floor(kC + sx * r)), static_cast<int>(std::floor(kC + sy * r)), col);
}

void ring(Canvas& c, float r0, float r1, Rgba col) {
    c.fill(
        [=](int x, int y) {
            const float d = std::hypot(x + 0.5f - kC, y + 0.5f - kC);
            return d >= r0 && d < r1;
        },
        col);
}

}  // namespace

Canvas adf_card_picture() {
    Canvas c(kSize, kSize);
    c.ellipse(kC, kC, 19.5f, 19.5f, with_alpha(kInk, 235));
    ring(c, 18.5f, 19.5f, kDim);
    for (int b = 0; b < 360; b += 10) {
        if (b % 90 == 0) continue;
        const bool major = b % 30 == 0;
        spoke(c, static_cast<float>(b) + 0.5f, major ? 14.0f : 16.0f, 18.0f, major ? kSand : kDim);
    }
    // North in amber, with a small triangle over it on the rim.
    rim_letter(c, 'N', 0, 13.5f, kAmber);
    rim_letter(c, 'E', 1, 13.5f, kSand);
    rim_letter(c, 'S', 2, 13.5f, kSand);
    rim_letter(c, 'W', 3, 13.5f, kSand);
    c.rect(19, 2, 20, 3, kAmber);
    c.rect(18, 1, 21, 1, kAmber);
    return c;
}

Canvas adf_pointer_picture() {
    Canvas c(kSize, kSize);
    // A two-pixel shaft from tail to head, the head an arrow near the rim.
    c.rect(19, 7, 20, 33, kAmber);
    for (int i = 0; i < 5; ++i) c.rect(19 - i, 5 + i, 20 + i, 5 + i, kAmber);
    // The tail's feathers.
    c.rect(17, 30, 18, 33, kAmber);
    c.rect(21, 30, 22, 33, kAmber);
    c.outline(0.35f);
    return c;
}

Canvas adf_course_picture() {
    Canvas c(kSize, kSize);
    // A one-pixel line with an open arrow head and a cross bar at its tail.
    c.rect(19, 6, 20, 34, kGreen);
    for (int i = 1; i < 4; ++i) {
        c.set(19 - i, 6 + i, kGreen);
        c.set(20 + i, 6 + i, kGreen);
    }
    c.rect(16, 34, 23, 34, kGreen);
    c.outline(0.35f);
    return c;
}

Canvas adf_glass_picture() {
    Canvas c(kSize, kSize);
    // The aircraft symbol, nose up, fixed at the centre.
    c.rect(19, 15, 20, 24, kSand);
    c.rect(15, 18, 24, 19, kSand);
    c.rect(17, 23, 22, 23, kSand);
    // The heading mark at the top of the dial.
    c.rect(18, 0, 21, 0, kSand);
    c.rect(19, 1, 20, 1, kSand);
    c.outline(0.35f);
    return c;
}

}  // namespace portraits
