#include "stick_pictures.h"

#include <cmath>

namespace portraits {

namespace {

const Rgba kSand = hex("#ebdbb2");
const Rgba kAmber = hex("#d39439");
const Rgba kInk = hex("#282828");
const Rgba kBlue = hex("#83a598");

// Distance of a pixel's centre from (c, c).
float dist(int x, int y, float c) {
    const float dx = x + 0.5f - c, dy = y + 0.5f - c;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Canvas stick_base_picture() {
    constexpr int kSize = 90;
    constexpr float c = kSize / 2.0f;
    Canvas p(kSize, kSize);
    // The see-through disc, a shade darker toward its rim.
    p.fill([&](int x, int y) { return dist(x, y, c) <= 44.0f; }, with_alpha(kInk, 120));
    p.fill([&](int x, int y) { return dist(x, y, c) <= 38.0f; }, with_alpha(kInk, 90));
    // The rim: two pixels of sand, an ink line inside it so it reads on snow and sky alike.
    p.fill(
        [&](int x, int y) {
            const float d = dist(x, y, c);
            return d <= 44.5f && d > 42.5f;
        },
        kSand);
    p.fill(
        [&](int x, int y) {
            const float d = dist(x, y, c);
            return d <= 42.5f && d > 41.5f;
        },
        with_alpha(kInk, 200));
    // A faint inner ring where the knob's travel is half used.
    p.fill(
        [&](int x, int y) {
            const float d = dist(x, y, c);
            return d <= 23.0f && d > 22.0f && ((x + y) % 3 != 0);
        },
        with_alpha(kBlue, 150));
    // Amber arrowheads pointing outward at the four directions.
    const float dirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& d : dirs)
        p.fill(
            [&](int x, int y) {
                const float px = x + 0.5f - c, py = y + 0.5f - c;
                const float along = px * d[0] + py * d[1];
                const float across = std::fabs(px * d[1] - py * d[0]);
                return along >= 31.0f && along <= 37.0f && across <= (37.0f - along) * 0.8f + 0.5f;
            },
            kAmber);
    // The centre dot the knob rests on.
    p.fill([&](int x, int y) { return dist(x, y, c) <= 2.0f; }, with_alpha(kSand, 160));
    return p;
}

Canvas stick_tip_picture() {
    constexpr int kSize = 30;
    constexpr float c = kSize / 2.0f;
    Canvas p(kSize, kSize);
    p.fill([&](int x, int y) { return dist(x, y, c) <= 13.5f; }, shade(kAmber, 0.75f));
    // Lit from the top left: the cap's upper part a step lighter.
    p.fill(
        [&](int x, int y) {
            const float dx = x + 0.5f - (c - 2.0f), dy = y + 0.5f - (c - 2.0f);
            return dist(x, y, c) <= 13.5f && std::sqrt(dx * dx + dy * dy) <= 11.0f;
        },
        kAmber);
    p.fill(
        [&](int x, int y) {
            const float dx = x + 0.5f - 9.5f, dy = y + 0.5f - 9.5f;
            return std::sqrt(dx * dx + dy * dy) <= 2.5f;
        },
        shade(kAmber, 1.35f));
    // The grip ring.
    p.fill(
        [&](int x, int y) {
            const float d = dist(x, y, c);
            return d <= 6.5f && d > 5.0f;
        },
        kSand);
    p.fill([&](int x, int y) { return dist(x, y, c) <= 5.0f; }, shade(kAmber, 0.9f));
    p.outline(0.35f);
    return p;
}

}  // namespace portraits
