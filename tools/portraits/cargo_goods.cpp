/*
 * Builds one 48 x 48 cargo picture from flat shapes. A painter chosen by index draws the load,
 * then the shared pallet and a dark rim finish it. Shapes are painted back to front, so the order
 * of calls within each painter decides what stays visible.
 */
#include "cargo_goods.h"

#include <cmath>

namespace portraits {

namespace {

const Rgba kWood = hex("#9c6b3c");
const Rgba kWoodDark = hex("#6e4726");
const Rgba kSteel = hex("#8f9aa3");
const Rgba kSteelDark = hex("#5b646b");
const Rgba kSack = hex("#c9ad7a");
const Rgba kRed = hex("#cc3b2b");
const Rgba kWhite = hex("#ece8dc");

// The pallet every load stands on.
void pallet(Canvas& c) {
    // The deck starts at row 40, so loads are laid out to end at row 39 and rest on it.
    c.rect(4, 40, 43, 42, kWood);
    c.rect(6, 43, 9, 45, kWoodDark);
    c.rect(22, 43, 25, 45, kWoodDark);
    c.rect(38, 43, 41, 45, kWoodDark);
}

void disc(Canvas& c, float cx, float cy, float r, Rgba col) { c.ellipse(cx, cy, r, r, col); }

void groceries(Canvas& c) {
    c.rect(8, 22, 39, 39, kWood);
    for (int y = 26; y <= 38; y += 6) c.hline(8, 39, y, kWoodDark);
    disc(c, 14, 19, 5, hex("#d64a2f"));  // tomato
    disc(c, 24, 17, 6, hex("#8fbf3a"));  // cabbage
    disc(c, 34, 19, 5, hex("#e8a42c"));  // orange
    c.rect(23, 10, 25, 12, hex("#4f7a24"));
}

void machinery(Canvas& c) {
    const float cx = 24, cy = 24;
    c.fill(
        [&](int x, int y) {
            // Measured from the pixel's centre, hence the half, to keep the cog symmetric about
            // (24, 24).
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            // The cosine peaks eight times per turn, giving eight teeth; a higher threshold makes
            // them narrower.
            const bool tooth = std::cos(a * 8.0f) > 0.3f;
            return r <= (tooth ? 15.0f : 12.0f) && r >= 5.0f;
        },
        kSteel);
    // Radius 3 inside a hole of radius 5 leaves a see-through gap, which the outline later darkens
    // at its edges.
    disc(c, cx, cy, 3, kSteelDark);
}

void medicine(Canvas& c) {
    c.rect(9, 14, 38, 39, kWhite);
    c.rect(19, 10, 28, 13, kSteelDark);
    c.rect(21, 19, 26, 35, kRed);
    c.rect(15, 24, 32, 30, kRed);
}

void sack(Canvas& c, Rgba body, Rgba mark) {
    c.fill(
        [](int x, int y) {
            const float dx = (x + 0.5f - 24.0f) / 15.0f, dy = (y + 0.5f - 27.0f) / 13.0f;
            return dx * dx + dy * dy <= 1.0f;
        },
        body);
    c.rect(20, 10, 27, 15, body);
    c.rect(19, 15, 28, 16, kWoodDark);  // the tie
    disc(c, 24, 28, 4, mark);
}

void pipes(Canvas& c) {
    const int rows[3][2] = {{3, 34}, {2, 26}, {1, 18}};
    for (const auto& row : rows)
        for (int k = 0; k < row[0]; ++k) {
            // Centres the row on x = 24 with pipes one diameter apart: three pipes land at 14, 24
            // and 34, two at 19 and 29, so each row nests over the gaps below.
            const float x = 24.0f + (static_cast<float>(k) - (row[0] - 1) / 2.0f) * 10.0f;
            disc(c, x, static_cast<float>(row[1]), 5, kSteel);
            disc(c, x, static_cast<float>(row[1]), 2.5f, kSteelDark);
        }
}

void engines(Canvas& c) {
    disc(c, 24, 25, 14, kSteelDark);
    for (int k = 0; k < 7; ++k) {
        const float a = static_cast<float>(k) * 6.2832f / 7.0f;
        // Seven cylinders spaced evenly; 10 + 3.5 keeps them within the disc of radius 14.
        disc(c, 24 + 10 * std::cos(a), 25 + 10 * std::sin(a), 3.5f, kSteel);
    }
    disc(c, 24, 25, 5, hex("#3a3f44"));
    c.rect(22, 5, 26, 20, kWoodDark);  // a propeller blade
}

}  // namespace

Canvas cargo_picture(int index) {
    Canvas c(48, 48);
    switch (index) {
        case 0:
            groceries(c);
            break;
        case 1:
            machinery(c);
            break;
        case 2:
            medicine(c);
            break;
        case 3:
            sack(c, kSack, hex("#e3c25a"));
            break;
        case 5:
            pipes(c);
            break;
        case 6:
            sack(c, hex("#8a6a45"), hex("#4a2c17"));
            break;
        // Index 7, and also any number without a case, such as 4, gives the engine.
        default:
            engines(c);
            break;
    }
    pallet(c);
    // Comes last so that load and pallet share one rim.
    c.outline(0.45f);
    return c;
}

}  // namespace portraits
