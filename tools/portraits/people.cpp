/*
 * Draws the parts of a portrait as separate pictures, each on its own canvas of the same size and
 * with the same fixed pixel coordinates, so that face, hair, glasses and clothing line up when
 * laid over one another. Shapes are yes-or-no tests on a pixel, handed to the canvas as masks; the
 * same test often serves both to fill a part and to find its edges for shading. The face and the
 * hair share the head shape chosen by type, while eyes, glasses and clothes sit at fixed
 * coordinates and don't follow it. Apart from the glasses, a picture is filled first, then
 * detailed, and outlined last.
 */
#include "people.h"

#include <algorithm>
#include <cmath>

namespace portraits {

namespace {

// --- shared geometry ------------------------------------------------------------------
// The figure is a head-and-shoulders bust facing the viewer, mirrored about
// the line between pixel columns 31 and 32. Light falls from the upper left.

constexpr float kMid = 32.0f;

// An ellipse in pixel units, centred on kMid across and on cy down. The two flags change only the
// lower half in in_head; the hair masks read just the three numbers, so a broad jaw or narrow chin
// doesn't move the hair.
struct Head {
    float cy, rx, ry;
    bool square = false;   // a broad jaw
    bool pointed = false;  // a narrow chin
};

// Unlisted types fall back to the default head. The face features have fixed rows and columns, so
// new sizes must still enclose eyes at columns 25 to 38 and a mouth at rows 35 to 37.
Head head_of(int type) {
    switch (type) {
        case 2:
            return {28.0f, 11.5f, 13.5f, true, false};
        case 3:
            return {28.5f, 12.0f, 13.0f};
        case 4:
            return {28.0f, 11.0f, 14.0f};
        case 5:
            return {28.0f, 10.5f, 13.0f, false, true};
        default:
            return {28.0f, 11.0f, 13.5f};
    }
}

// The 0.5 tests the pixel's centre, which keeps shapes around kMid symmetric: columns 31 and 32
// both lie 0.5 away from it. Both radii must be non-zero.
bool in_ellipse(int x, int y, float cx, float cy, float rx, float ry) {
    const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

bool in_head(const Head& h, int x, int y) {
    const float fx = x + 0.5f - kMid, fy = y + 0.5f - h.cy;
    float dx = fx / h.rx;
    const float dy = fy / h.ry;
    // Below the centre the horizontal distance counts for more, so the ellipse narrows towards the
    // chin. Halfway down (dy = 0.5) the factor is 1.225, and for rx = 10.5 the half width drops
    // from about 9.1 to 7.4 pixels.
    if (h.pointed && dy > 0) dx *= 1.0f + 0.45f * dy;
    if (dx * dx + dy * dy <= 1.0f) return true;
    // The broad jaw adds a rectangle to the lower half. For type 2 it reaches 10 pixels to each
    // side down to row 39, where the ellipse alone would reach only about 6.
    return h.square && std::abs(fx) <= h.rx - 1.5f && fy >= 0 && fy <= h.ry - 2.0f;
}

// The neck runs up behind the chin and down past the first body row, 46, so the head, the neck and
// the clothing overlap and leave no gap between them.
bool in_neck(int x, int y) { return x >= 27 && x <= 36 && y >= 36 && y <= 48; }

bool in_body(int x, int y) {
    if (y < 46) return false;
    const float t = static_cast<float>(y - 46);
    // The shoulders widen along a square root curve: the half width is about 13.9 pixels at row 46
    // and reaches the full 26 at row 51. The min holds it there, giving columns 6 to 57 down to
    // the bottom edge.
    const float hw = 26.0f * std::sqrt(std::min(1.0f, (t + 2.0f) / 7.0f));
    return std::abs(x + 0.5f - kMid) <= hw;
}

// The round opening of a collar around the neck.
bool crew_opening(int x, int y) { return y < 45 || in_ellipse(x, y, kMid, 45.5f, 6.5f, 3.5f); }

// A V opening from the collar down to `bottom`.
bool v_opening(int x, int y, int bottom) {
    // The V always includes the round neck opening, so a caller that wants only the part below the
    // collar, such as shirt_in_v, has to subtract crew_opening again.
    if (crew_opening(x, y)) return true;
    if (y < 44 || y > bottom) return false;
    // The half width shrinks linearly from 6.5 at row 44, and the + 1 keeps it above zero on the
    // last row. A pixel opens only from 0.5 upwards: with bottom 53 the last row has 0.65 and
    // opens columns 31 and 32, while with bottom 58 it has 0.43 and the V visibly ends one row
    // earlier.
    const float half = 6.5f * (1.0f - static_cast<float>(y - 44) / static_cast<float>(bottom - 44 + 1));
    return std::abs(x + 0.5f - kMid) <= half;
}

// Right-hand edge pixels a shade darker, the left shoulder a shade lighter.
void shade_body(Canvas& c) {
    c.inner_shadow(2, 0, 0.82f);
    c.inner_shadow(0, -1, 1.12f);
}

// --- faces --------------------------------------------------------------------------------

const Rgba kSkins[6] = {hex("#f3d2b8"), hex("#e8b894"), hex("#d19a6e"),
                        hex("#b07a50"), hex("#8a5a3a"), hex("#5e3c28")};

// Steps of two per face give one type three different tones: type 1 gets entries 0, 2 and 4 for
// faces 1 to 3, and type 5 with face 3 wraps from 8 to 2. Both numbers count from 1; the sum must
// not be negative, because % would keep the sign and index before the array.
Rgba skin_of(int type, int face) { return kSkins[((type - 1) + (face - 1) * 2) % 6]; }

void draw_eyes(Canvas& c, int face, bool woman) {
    const Rgba white = hex("#f4f1ea"), pupil = hex("#2a2320");
    const int rows = face == 3 ? 1 : 2;  // the third face narrows the eyes in a smile
    for (int r = 0; r < rows; ++r) {
        // The narrowed eye keeps only the lower of the two usual rows, 28, so the eye seems to
        // close from above.
        const int y = 27 + r + (face == 3 ? 1 : 0);
        c.set(25, y, white);
        c.set(26, y, pupil);
        c.set(27, y, pupil);
        c.set(36, y, pupil);
        c.set(37, y, pupil);
        c.set(38, y, white);
    }
    if (woman) {  // lashes at the outer corners
        c.set(24, 26, pupil);
        c.set(39, 26, pupil);
        c.set(25, 26, pupil);
        c.set(38, 26, pupil);
    }
}

void draw_brows(Canvas& c, int type, Rgba skin) {
    // Type 4 gets grey brows whatever the skin. The others mix a dark skin shade with brown, so
    // the brows stay in tune with all six skin tones.
    const Rgba brow = type == 4 ? hex("#9a9792") : mix(shade(skin, 0.3f), hex("#2b211c"), 0.5f);
    // Thin brows whose outer ends drop one row. The early return is needed to keep the wider bars
    // below from being drawn over them.
    if (type == 5) {
        c.hline(25, 27, 24, brow);
        c.set(24, 25, brow);
        c.hline(36, 38, 24, brow);
        c.set(39, 25, brow);
        return;
    }
    c.hline(24, 28, 24, brow);
    c.hline(35, 39, 24, brow);
    if (type == 2) {  // heavier brows
        c.hline(24, 27, 23, brow);
        c.hline(36, 39, 23, brow);
    }
}

// Nose and lip colours are derived from the skin, so they need no table of their own. Type 5 gets
// two nostril pixels instead of a bridge and a base line.
void draw_nose_and_mouth(Canvas& c, int type, int face, Rgba skin) {
    const Rgba line = shade(skin, 0.72f);
    if (type == 5) {
        c.set(31, 32, line);
        c.set(32, 32, line);
    } else {
        c.vline(31, 29, 31, shade(skin, 0.86f));
        c.hline(30, 33, 32, line);
    }
    const Rgba lip =
        type == 5 ? mix(skin, hex("#c0435a"), 0.65f) : mix(shade(skin, 0.7f), hex("#a8544c"), 0.35f);
    // The mouth shapes differ by single pixels: face 2 lifts the corners to row 35, and face 3
    // puts a dark row between two lip rows. All of them stay within columns 28 to 35 and rows 35
    // to 37, the box that the stubble leaves free.
    switch (face) {
        case 2:  // a smile
            c.hline(29, 34, 36, lip);
            c.set(28, 35, lip);
            c.set(35, 35, lip);
            break;
        case 3:  // an open grin
            c.hline(29, 34, 35, lip);
            c.hline(30, 33, 36, hex("#5a2a2a"));
            c.hline(31, 32, 37, lip);
            break;
        default:
            c.hline(29, 34, 36, lip);
            break;
    }
    // The fuller lower lip comes after the switch, so with the open grin it replaces the two lip
    // pixels already set on row 37.
    if (type == 5) c.hline(30, 33, 37, shade(lip, 0.85f));
}

void draw_age_and_beard(Canvas& c, const Head& h, int type, Rgba skin) {
    if (type == 3) {  // stubble along the jaw
        const Rgba stubble = shade(skin, 0.8f);
        // The loops cover a rough box and in_head trims it to the jaw. A checkerboard of pixels is
        // set, except in the mouth box; on rows 33 and 34 only the cheeks are covered (x below 26
        // or above 37), which keeps the space under the nose clear.
        for (int y = 33; y <= 42; ++y)
            for (int x = 20; x <= 43; ++x)
                if (in_head(h, x, y) && (x + y) % 2 == 0 && !(y >= 35 && y <= 37 && x >= 28 && x <= 35) &&
                    (y >= 35 || x < 26 || x > 37))
                    c.set(x, y, stubble);
    }
    if (type == 4) {  // lines of age
        const Rgba wrinkle = shade(skin, 0.82f);
        c.hline(27, 36, 19, wrinkle);
        c.hline(28, 35, 21, wrinkle);
        c.hline(25, 27, 30, wrinkle);
        c.hline(36, 38, 30, wrinkle);
        c.vline(28, 33, 34, wrinkle);
        c.vline(35, 33, 34, wrinkle);
    }
    if (type == 5) {  // blush
        const Rgba blush = mix(skin, hex("#e0707a"), 0.3f);
        c.hline(24, 26, 31, blush);
        c.hline(37, 39, 31, blush);
    }
}

// --- hair ---------------------------------------------------------------------------------

const Rgba kMaleHair[6] = {hex("#1f1a17"), hex("#4b3020"), hex("#7b4a2a"),
                           hex("#a2452a"), hex("#d9b35e"), hex("#a9a6a0")};
const Rgba kFemaleHair[3] = {hex("#231c19"), hex("#7a3f22"), hex("#d8b45e")};

// Pixel tests shared by the hair styles, all measured from the head so that the hair fits each
// type.
struct HairShape {
    // A reference, not a copy: the Head has to outlive this object, as the local one in
    // hair_picture does.
    const Head& h;
    bool cap(int x, int y, float grow = 1.5f) const {
        return in_ellipse(x, y, kMid, h.cy, h.rx + grow, h.ry + grow);
    }
    // The part of the face that hair leaves free below the fringe line.
    bool face(int x, int y) const { return in_ellipse(x, y, kMid, h.cy + 1.5f, h.rx - 1.5f, h.ry - 0.5f); }
    // The first row the default cap can reach, for instance 28 - 13.5 - 1.5 = 13. Spikes and the
    // bun are placed from it.
    int top() const { return static_cast<int>(std::floor(h.cy - h.ry - 1.5f)); }
    // A cap of hair down to `fringe` over the forehead and `side` beside the face.
    bool basic(int x, int y, int fringe, int side, float grow = 1.5f) const {
        // Above the fringe the whole cap is hair; from there down to `side` only what lies outside
        // the face ellipse. With the default head, fringe 21 and side 25, row 23 has hair at
        // columns 20 to 23 and 40 to 43. A `side` less than `fringe` adds nothing.
        return cap(x, y, grow) && (y < fringe || (y <= side && !face(x, y)));
    }
};

// Decides a single pixel, so the mask can be asked about neighbours too. hair_picture passes
// styles 0 to 7, and 7 lands in the default case.
bool male_hair(const HairShape& s, int style, int x, int y) {
    const Head& h = s.h;
    switch (style) {
        case 0:  // short crop
            return s.basic(x, y, 21, 25);
        case 1:  // side part with a swept fringe
            // The fringe loses three columns per row: it ends at column 31 on row 21, 28 on row 22
            // and 25 on row 23, which gives the slanted sweep.
            return s.basic(x, y, 21, 25) || (y >= 21 && y <= 23 && x >= 22 && x <= 31 - (y - 21) * 3);
        case 2:  // buzz cut
            return s.basic(x, y, 20, 24, 0.8f);
        case 3:  // bald on top
            return s.cap(x, y) && !s.face(x, y) && y >= static_cast<int>(h.cy) - 9 && y <= 31 &&
                   (x < 25 || x > 38);
        case 4: {  // curls
            if (s.basic(x, y, 22, 27)) return true;
            // Nine small circles follow the head's upper edge. Rows grow downwards, so the angles
            // from 190 to 350 degrees, where the sine is negative, run from left over the top to
            // right. The face test stops them from covering the face from row 22 down.
            for (int a = 190; a <= 350; a += 20) {
                const float r = static_cast<float>(a) * 3.14159265f / 180.0f;
                const float cx = kMid + (h.rx + 0.5f) * std::cos(r), cy = h.cy + (h.ry + 0.5f) * std::sin(r);
                if (in_ellipse(x, y, cx, cy, 3.6f, 3.6f) && (y < 22 || !s.face(x, y)) && y <= 28) return true;
            }
            return false;
        }
        case 5:  // slicked back
            return s.basic(x, y, 20, 25, 2.2f);
        case 6: {  // spikes
            if (s.basic(x, y, 21, 25)) return true;
            const int base = s.top() + 3;
            // Each spike is a triangle standing on `base`, centred on sx + 1. At height 5 it is
            // five pixels wide at its foot and narrows to one at the tip, through the integer
            // division; the middle spike is one row taller.
            for (int sx : {23, 27, 31, 35, 39}) {
                const int height = 5 + (sx == 31 ? 1 : 0);
                const int dy = base - y;
                if (dy >= 0 && dy <= height && std::abs(x - (sx + 1)) <= (height - dy) / 2) return true;
            }
            return false;
        }
        default:  // long at the back, over the ears
            return s.basic(x, y, 21, 25) ||
                   (y >= 21 && y <= 44 && ((x >= 18 && x <= 23) || (x >= 40 && x <= 45)) && !s.face(x, y) &&
                    in_ellipse(x, y, kMid, h.cy + 5.0f, h.rx + 2.8f, h.ry + 9.0f) && !in_neck(x, y));
    }
}

bool female_hair(const HairShape& s, int style, int x, int y) {
    const Head& h = s.h;
    switch (style) {
        case 0:  // bob to the jaw
            // The side limit 21 lies above the fringe row 22, so the basic cap gives only the top
            // here; the hair beside the face comes from the larger, lower ellipse in the second
            // part.
            return s.basic(x, y, 22, 21) || (y >= 21 && y <= 40 && !s.face(x, y) &&
                                             in_ellipse(x, y, kMid, h.cy + 3.0f, h.rx + 3.0f, h.ry + 2.0f));
        case 1: {  // long and straight, over the shoulders
            if (s.basic(x, y, 21, 21)) return true;
            const bool side = (x >= 17 && x <= 23) || (x >= 40 && x <= 46);
            return side && y >= 20 && y <= 56 && !s.face(x, y) && in_ellipse(x, y, kMid, 36.0f, 15.5f, 22.0f);
        }
        case 2:  // bun on top
            // The bun's ellipse is centred one row above the top of the cap and overlaps it, so
            // the two join into one outline.
            return s.basic(x, y, 20, 26, 1.0f) ||
                   in_ellipse(x, y, kMid, static_cast<float>(s.top()) - 1.0f, 5.0f, 4.5f);
        default: {  // long curls
            if (s.basic(x, y, 21, 21, 2.0f)) return true;
            // This must come before the circles, which would otherwise spill over the eyes and
            // cheeks. The hair above the fringe has already been accepted by then.
            if (s.face(x, y) && y >= 21) return false;
            // The circles run from the lower left (120 degrees) over the top to the lower right
            // (420, the same as 60), which leaves the gap under the chin free.
            for (int a = 120; a <= 420; a += 20) {
                const float r = static_cast<float>(a) * 3.14159265f / 180.0f;
                const float cx = kMid + (h.rx + 2.5f) * std::cos(r),
                            cy = h.cy + 4.0f + (h.ry + 4.5f) * std::sin(r);
                if (cy > 50.0f) continue;
                if (in_ellipse(x, y, cx, cy, 4.2f, 4.2f) && y <= 52) return true;
            }
            return false;
        }
    }
}

// --- outfits --------------------------------------------------------------------------------

void fill_body(Canvas& c, Rgba col, const std::function<bool(int, int)>& open) {
    c.fill([&](int x, int y) { return in_body(x, y) && !open(x, y); }, col);
}

// The rim of a collar: outfit pixels next to the opening.
void collar_rim(Canvas& c, const std::function<bool(int, int)>& open, float f) {
    Canvas copy = c;
    // The rim colour is sampled from the garment at (32, 60). Call this after fill_body and before
    // anything else covers that pixel, or the rim takes the wrong colour. A pixel belongs to the
    // rim if the one above it or beside it is open.
    c.paint_over([&](int x, int y) { return open(x, y - 1) || open(x - 1, y) || open(x + 1, y); },
                 shade(copy.get(32, 60), f));
}

// The knot is four pixels wide, the blade two, and the end widens to four at `bottom` before a
// two-pixel tip on the row below, so the tie takes up one row more than `bottom` says.
void tie(Canvas& c, Rgba col, int bottom) {
    c.rect(30, 46, 33, 47, col);
    for (int y = 48; y <= bottom; ++y) c.hline(31, 32, y, col);
    c.hline(30, 33, bottom, col);
    c.set(31, bottom + 1, col);
    c.set(32, bottom + 1, col);
}

void shirt_in_v(Canvas& c, int bottom, Rgba shirt) {
    c.fill([&](int x, int y) { return in_body(x, y) && v_opening(x, y, bottom) && !crew_opening(x, y); },
           shirt);
}

// Marks the two pixels on each side of the V. With bottom 57, row 50 is open from column 28 to 35,
// so the lapels take 26, 27, 36 and 37. `bottom` must match the value used to cut the jacket.
void lapels(Canvas& c, int bottom, Rgba col) {
    c.paint_over(
        [&](int x, int y) {
            return y >= 45 && y <= bottom + 1 && !v_opening(x, y, bottom) &&
                   (v_opening(x - 1, y, bottom) || v_opening(x + 1, y, bottom) ||
                    v_opening(x - 2, y, bottom) || v_opening(x + 2, y, bottom)) &&
                   !crew_opening(x, y - 1);
        },
        col);
}

void epaulettes(Canvas& c, int stripes, Rgba board) {
    const Rgba gold = hex("#e0b84a");
    for (int side = 0; side < 2; ++side) {
        const int x0 = side == 0 ? 10 : 44;
        c.rect(x0, 50, x0 + 9, 52, board);
        for (int i = 0; i < stripes; ++i) {
            // The stripes start near the outer end of each board and step inwards, which mirrors
            // them: 11, 13, 15, 17 against 52, 50, 48, 46. Five fit on a board; a sixth would fall
            // outside it.
            const int x = side == 0 ? x0 + 1 + i * 2 : x0 + 8 - i * 2;
            c.vline(x, 50, 52, gold);
        }
    }
}

void wings(Canvas& c) {
    const Rgba gold = hex("#e0b84a");
    c.hline(40, 42, 55, gold);
    c.hline(45, 47, 55, gold);
    c.hline(41, 46, 56, gold);
    c.set(43, 55, hex("#f4e3a4"));
    c.set(44, 55, hex("#f4e3a4"));
}

// Call this once, after the last detail. jacket() leaves it out so that its callers can still add
// ties, stripes and buttons before the edges are shaded and outlined.
void finish(Canvas& c) {
    shade_body(c);
    c.outline(0.45f);
}

// A jacket with a V opening over a white shirt.
Canvas jacket(Rgba col, int v_bottom, Rgba shirt) {
    Canvas c(kPortraitSize, kPortraitSize);
    fill_body(c, col, [&](int x, int y) { return v_opening(x, y, v_bottom); });
    lapels(c, v_bottom, shade(col, 0.75f));
    shirt_in_v(c, v_bottom, shirt);
    return c;
}

// Numbers without a case of their own get the overall. Cases that assign the result of jacket()
// replace the whole canvas, so details may only be drawn after that assignment.
Canvas male_outfit(int n) {
    Canvas c(kPortraitSize, kPortraitSize);
    const auto crew = [](int x, int y) { return crew_opening(x, y); };
    switch (n) {
        case 1:  // T-shirt
            fill_body(c, hex("#3f8f8a"), crew);
            collar_rim(c, crew, 0.8f);
            break;
        case 2: {  // polo shirt
            fill_body(c, hex("#b23a3a"), crew);
            const Rgba white = hex("#f1eee8");
            for (int y = 45; y <= 48; ++y) {
                c.hline(26 + (y - 45), 30, y, white);
                c.hline(33, 37 - (y - 45), y, white);
            }
            c.set(32, 50, shade(hex("#b23a3a"), 0.6f));
            c.set(32, 52, shade(hex("#b23a3a"), 0.6f));
            break;
        }
        case 3: {  // V-neck sweater
            const auto v = [](int x, int y) { return v_opening(x, y, 53); };
            fill_body(c, hex("#c9a03a"), v);
            collar_rim(c, v, 0.78f);
            break;
        }
        case 4:  // suit and tie
            c = jacket(hex("#3a3d46"), 58, hex("#f2f0ea"));
            tie(c, hex("#a3262e"), 57);
            break;
        case 5: {  // hoodie
            fill_body(c, hex("#7d8088"), crew);
            c.paint_over([](int x, int y) { return in_ellipse(x, y, kMid, 46.0f, 9.5f, 4.5f); },
                         hex("#676a72"));
            c.vline(29, 48, 53, hex("#ecebe6"));
            c.vline(34, 48, 53, hex("#ecebe6"));
            break;
        }
        case 6:  // striped shirt
            fill_body(c, hex("#e8ecf2"), crew);
            // The mask names rows only and relies on paint_over to keep to the shirt. Dividing by
            // two first makes the bands two rows high: 48 and 49 are blue, 50 and 51 stay pale.
            c.paint_over([](int, int y) { return (y / 2) % 2 == 0; }, hex("#2f5fa8"));
            break;
        case 7: {  // open leather jacket over a black T-shirt
            fill_body(c, hex("#6b4430"), crew);
            c.paint_over(
                [](int x, int y) { return y >= 46 && std::abs(x + 0.5f - kMid) <= 5.0f + (y - 46) * 0.15f; },
                hex("#1e1e22"));
            // The same sloping edge as the T-shirt above, kept as a distance: d is how far a pixel
            // lies outside it, and the first pixel beyond becomes the jacket's dark border. Change
            // both formulas together.
            c.paint_over(
                [](int x, int y) {
                    const float d = std::abs(x + 0.5f - kMid) - (5.0f + (y - 46) * 0.15f);
                    return y >= 46 && d > 0 && d <= 1.0f;
                },
                hex("#4c2f21"));
            break;
        }
        case 8: {  // flowered summer shirt
            const auto v = [](int x, int y) { return v_opening(x, y, 50); };
            fill_body(c, hex("#e07a3a"), v);
            // The remainder scatters single pixels without random numbers: one in 11 columns,
            // moving two columns right per row. The second pattern repeats every 13 columns and
            // moves three left, so the two don't fall into step; where they meet, the later one
            // wins.
            c.paint_over([](int x, int y) { return (x * 3 + y * 5) % 11 == 0; }, hex("#fbe7a1"));
            c.paint_over([](int x, int y) { return (x * 5 + y * 2) % 13 == 0; }, hex("#3f8a4a"));
            break;
        }
        case 9:  // turtleneck
            // Nothing is left open here. The tube added next is one pixel wider than the neck on
            // each side and ends on row 47, so it overlaps the body.
            fill_body(c, hex("#2f5a3f"), [](int, int) { return false; });
            c.fill([](int x, int y) { return x >= 26 && x <= 37 && y >= 41 && y <= 47; }, hex("#2f5a3f"));
            c.paint_over([](int x, int y) { return y >= 41 && y <= 47 && x >= 26 && x <= 37 && x % 2 == 0; },
                         hex("#264b34"));
            break;
        default: {  // the engineer's overall over a grey work shirt
            fill_body(c, hex("#8e9196"), crew);
            // The rim has to come before the blue bib, which covers the pixel collar_rim samples;
            // otherwise the grey shirt would get a blue collar.
            collar_rim(c, crew, 0.8f);
            const Rgba blue = hex("#2f5f9e");
            c.paint_over([](int x, int y) { return x >= 22 && x <= 41 && y >= 51; }, blue);
            c.paint_over(
                [](int x, int y) {
                    // The straps are four pixels wide and move inwards one column every two rows:
                    // from 18 to 21 on row 46 to 20 to 23 on row 51, where they meet the bib that
                    // starts at column 22.
                    const int l = 18 + (y - 46) / 2, r = 45 - (y - 46) / 2;
                    return y >= 46 && y <= 51 && ((x >= l && x <= l + 3) || (x >= r - 3 && x <= r));
                },
                blue);
            c.set(23, 52, hex("#e0b84a"));
            c.set(40, 52, hex("#e0b84a"));
            c.paint_over([](int x, int y) { return x >= 28 && x <= 35 && y >= 55 && y <= 59; },
                         shade(blue, 0.8f));
            c.paint_over([](int x, int y) { return x >= 28 && x <= 35 && y == 55; }, shade(blue, 1.3f));
            break;
        }
    }
    finish(c);
    return c;
}

Canvas female_outfit(int n) {
    Canvas c(kPortraitSize, kPortraitSize);
    const auto crew = [](int x, int y) { return crew_opening(x, y); };
    switch (n) {
        case 1: {  // blouse with a round collar
            fill_body(c, hex("#efe9dc"), crew);
            const Rgba collar = hex("#ffffff");
            c.ellipse(28.0f, 47.5f, 3.5f, 2.0f, collar);
            c.ellipse(36.0f, 47.5f, 3.5f, 2.0f, collar);
            c.set(32, 50, hex("#b9b2a2"));
            c.set(32, 53, hex("#b9b2a2"));
            break;
        }
        case 2:  // cardigan over a white top
            c = jacket(hex("#d77a9a"), 60, hex("#f4f1ea"));
            // The buttons follow the narrowing V: on row 52 it opens from column 29, so the button
            // sits on 28; on row 56 it opens from 30, so the button moves to 29.
            for (int y = 52; y <= 60; y += 4) c.set(y < 56 ? 28 : 29, y, hex("#f7d9e3"));
            break;
        case 3:  // blazer
            c = jacket(hex("#2c3e66"), 55, hex("#f2f0ea"));
            break;
        case 4:  // turtleneck
            fill_body(c, hex("#7a2838"), [](int, int) { return false; });
            c.fill([](int x, int y) { return x >= 26 && x <= 37 && y >= 41 && y <= 47; }, hex("#7a2838"));
            c.paint_over([](int x, int y) { return y >= 41 && y <= 47 && x >= 26 && x <= 37 && x % 2 == 0; },
                         hex("#66202f"));
            break;
        case 5: {  // striped top with a wide neck
            const auto wide = [](int x, int y) {
                return y < 45 || in_ellipse(x, y, kMid, 45.5f, 10.0f, 3.5f);
            };
            fill_body(c, hex("#f3f0ea"), wide);
            c.paint_over([](int, int y) { return (y / 2) % 2 == 1; }, hex("#c0392b"));
            break;
        }
        case 6:  // coat and scarf
            fill_body(c, hex("#c8ad84"), crew);
            c.fill(
                [](int x, int y) {
                    return in_ellipse(x, y, kMid, 46.5f, 9.0f, 3.8f) &&
                           !in_ellipse(x, y, kMid, 45.0f, 5.5f, 2.2f) && y >= 44;
                },
                hex("#b8323a"));
            c.fill([](int x, int y) { return x >= 34 && x <= 37 && y >= 48 && y <= 57; }, hex("#b8323a"));
            c.paint_over([](int x, int y) { return x >= 34 && x <= 37 && y == 57; }, hex("#8c2229"));
            break;
        default: {  // sweater and necklace
            fill_body(c, hex("#4f8a4a"), crew);
            collar_rim(c, crew, 0.8f);
            for (int x = 26; x <= 37; x += 2) {
                const float dx = (x + 0.5f - kMid) / 7.0f;
                const int y =
                    47 + static_cast<int>(std::lround(2.5f * std::sqrt(std::max(0.0f, 1.0f - dx * dx))));
                c.set(x, y, hex("#f0d27a"));
            }
            break;
        }
    }
    finish(c);
    return c;
}

}  // namespace

Canvas face_picture(int type, int face) {
    Canvas c(kPortraitSize, kPortraitSize);
    const Head h = head_of(type);
    const Rgba skin = skin_of(type, face);

    // A plain undershirt, so a figure without an outfit layer still has shoulders.
    fill_body(c, hex("#d8d3c8"),
              [](int x, int y) { return in_ellipse(x, y, kMid, 46.0f, 5.5f, 2.5f) || y < 46; });
    // The order matters from here: the neck and ears come first, so the head filled after them
    // covers the chin end of the neck and the inner halves of the ears.
    c.fill([](int x, int y) { return in_neck(x, y); }, shade(skin, 0.9f));
    c.ellipse(20.5f, 29.0f, 2.0f, 3.0f, shade(skin, 0.92f));
    c.ellipse(43.5f, 29.0f, 2.0f, 3.0f, shade(skin, 0.85f));
    c.fill([&](int x, int y) { return in_head(h, x, y); }, skin);
    // Shade: the right side of the head and the neck under the chin.
    c.paint_over([&](int x, int y) { return in_head(h, x, y) && !in_head(h, x + 2, y); }, shade(skin, 0.86f));
    // Leaving out the head's own pixels makes the shadow follow the chin of each head type.
    c.paint_over([&](int x, int y) { return in_neck(x, y) && !in_head(h, x, y) && y <= 42 && y >= 38; },
                 shade(skin, 0.75f));

    draw_brows(c, type, skin);
    draw_eyes(c, face, type == 5);
    draw_nose_and_mouth(c, type, face, skin);
    draw_age_and_beard(c, h, type, skin);
    c.outline(0.45f);
    return c;
}

Canvas hair_picture(int type, int hair) {
    Canvas c(kPortraitSize, kPortraitSize);
    const Head h = head_of(type);
    const HairShape s{h};
    const bool woman = type == 5;
    // One number holds both choices: the style changes fastest, then the colour. For a woman, hair
    // 10 gives style 1 and colour 2; for a man, hair 12 gives style 3 and colour 1. That makes 12
    // and 48 combinations before they repeat. Numbers count from 1.
    const int style = woman ? (hair - 1) % 4 : (hair - 1) % 8;
    const Rgba col = woman ? kFemaleHair[((hair - 1) / 4) % 3] : kMaleHair[((hair - 1) / 8) % 6];
    const auto mask = [&](int x, int y) {
        return woman ? female_hair(s, style, x, y) : male_hair(s, style, x, y);
    };

    c.fill(mask, col);
    if (!woman && style == 2) {  // a buzz cut lets the scalp show through
        c.paint_over([](int x, int y) { return (x + y) % 2 == 0; }, with_alpha(shade(col, 1.15f), 200));
    }
    // Light on the upper left edges, a strand line now and then.
    c.paint_over([&](int x, int y) { return !mask(x - 1, y - 1) && !mask(x, y - 2); }, shade(col, 1.3f));
    // Strands fall on every ninth column and shift by three per row. Asking for hair in the pixel
    // below keeps them off the lower edge.
    c.paint_over([&](int x, int y) { return (x * 7 + y * 3) % 9 == 0 && mask(x, y + 1); }, shade(col, 0.8f));
    if (!woman && style == 1)
        c.paint_over([&](int x, int y) { return x == 27 && y <= 19; }, shade(col, 0.65f));
    if (woman && style == 1)
        c.paint_over([&](int x, int y) { return (x == 31 || x == 32) && y <= 18; }, shade(col, 0.7f));
    if (!woman && style == 5)
        c.paint_over([&](int x, int y) { return y >= 15 && y <= 16 && x >= 25 && x <= 35; },
                     shade(col, 1.45f));
    c.outline(0.5f);
    return c;
}

Canvas glasses_picture(int glasses) {
    Canvas c(kPortraitSize, kPortraitSize);
    // Zero or less means no glasses and returns the canvas untouched. Unlisted positive numbers
    // get the red half rims.
    if (glasses <= 0) return c;
    const Rgba glass = hex("#dff0ff50");
    switch (glasses) {
        case 1: {  // round wire frames
            const Rgba wire = hex("#4d4d52");
            for (float cx : {26.5f, 37.5f})
                c.fill(
                    [&](int x, int y) {
                        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - 28.0f);
                        return d <= 3.4f;
                    },
                    glass);
            for (float cx : {26.5f, 37.5f})
                c.fill(
                    [&](int x, int y) {
                        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - 28.0f);
                        return d >= 2.5f && d <= 3.4f;
                    },
                    wire);
            c.hline(30, 33, 27, wire);
            c.hline(21, 23, 27, wire);
            c.hline(40, 42, 27, wire);
            break;
        }
        case 2: {  // thick black squares
            const Rgba frame = hex("#1b1b1d");
            for (int x0 : {23, 34}) {
                // The whole square is drawn first and its inside repainted with glass, which
                // leaves a frame one pixel thick.
                c.rect(x0, 25, x0 + 6, 30, frame);
                c.rect(x0 + 1, 26, x0 + 5, 29, glass);
            }
            c.hline(30, 33, 26, frame);
            c.hline(21, 22, 26, frame);
            c.hline(41, 42, 26, frame);
            break;
        }
        case 3: {  // aviator sunglasses
            const Rgba lens = hex("#22313bea"), gold = hex("#c9a44a");
            c.ellipse(26.5f, 28.0f, 3.8f, 3.2f, lens);
            c.ellipse(37.5f, 28.0f, 3.8f, 3.2f, lens);
            c.set(24, 26, hex("#6d8797"));
            c.set(35, 26, hex("#6d8797"));
            c.hline(23, 40, 25, gold);
            c.hline(30, 33, 27, gold);
            c.hline(21, 22, 26, gold);
            c.hline(41, 42, 26, gold);
            break;
        }
        default: {  // red half rims
            const Rgba red = hex("#9b2d2d");
            for (int x0 : {23, 34}) {
                c.rect(x0 + 1, 27, x0 + 5, 29, glass);
                c.hline(x0, x0 + 6, 26, red);
                c.vline(x0, 26, 28, red);
                c.vline(x0 + 6, 26, 28, red);
                c.hline(x0 + 1, x0 + 5, 30, hex("#9b2d2d80"));
            }
            c.hline(30, 33, 27, red);
            c.hline(21, 22, 26, red);
            c.hline(41, 42, 26, red);
            break;
        }
    }
    return c;
}

Canvas outfit_picture(int type, int outfit) {
    return type == 5 ? female_outfit(outfit) : male_outfit(outfit);
}

Canvas cap_picture() {
    Canvas c(kPortraitSize, kPortraitSize);
    const Rgba blue = hex("#2f5f9e");
    c.fill([](int x, int y) { return y <= 19 && in_ellipse(x, y, kMid, 19.0f, 12.5f, 10.0f); }, blue);
    c.rect(19, 19, 44, 21, shade(blue, 0.8f));
    c.hline(19, 44, 19, shade(blue, 1.15f));
    c.vline(31, 10, 18, shade(blue, 0.85f));
    c.vline(32, 10, 18, shade(blue, 0.85f));
    // The badge comes after the seam, so it covers the seam's middle rows, 13 to 16.
    c.rect(29, 13, 34, 16, hex("#f2f0ea"));
    c.rect(30, 14, 33, 15, hex("#d8772c"));
    c.inner_shadow(2, 0, 0.85f);
    c.outline(0.45f);
    return c;
}

Canvas uniform_picture(int n) {
    const Rgba navy = hex("#1f2d4f"), white = hex("#f2f0ea");
    Canvas c(kPortraitSize, kPortraitSize);
    switch (n) {
        case 1: {  // steward: white shirt, dark waistcoat, tie
            const auto crew = [](int x, int y) { return crew_opening(x, y); };
            fill_body(c, white, crew);
            const Rgba vest = hex("#34373f");
            c.paint_over(
                [](int x, int y) {
                    // The waistcoat widens from 12 pixels on each side at row 50 to its limit of
                    // 17 at row 55, and the V cut out of it keeps the white shirt visible.
                    const float half = std::min(17.0f, 12.0f + (y - 50) * 1.2f);
                    return y >= 50 && std::abs(x + 0.5f - kMid) <= half && !v_opening(x, y, 59);
                },
                vest);
            c.set(27, 60, shade(vest, 1.6f));
            c.set(27, 62, shade(vest, 1.6f));
            tie(c, hex("#7a1f2b"), 56);
            break;
        }
        case 2:  // co-pilot: three stripes
            c = jacket(navy, 57, white);
            tie(c, hex("#17181c"), 56);
            epaulettes(c, 3, shade(navy, 0.7f));
            wings(c);
            break;
        case 3:  // captain: four stripes
            c = jacket(navy, 57, white);
            tie(c, hex("#17181c"), 56);
            epaulettes(c, 4, shade(navy, 0.7f));
            wings(c);
            c.set(27, 60, hex("#e0b84a"));
            c.set(36, 60, hex("#e0b84a"));
            break;
        case 4: {  // stewardess: jacket with a neck scarf and a name badge
            const Rgba teal = hex("#23708a"), scarf = hex("#c8463a");
            c = jacket(teal, 53, white);
            c.fill(
                [](int x, int y) {
                    return y >= 44 && in_ellipse(x, y, kMid, 46.5f, 7.5f, 3.2f) &&
                           !in_ellipse(x, y, kMid, 45.0f, 5.0f, 2.0f);
                },
                scarf);
            // The loose end of the scarf is a triangle: five pixels wide on row 47 and one less on
            // each row down to a single pixel on row 51.
            c.fill([](int x, int y) { return y >= 47 && y <= 51 && x >= 35 && x <= 35 + (51 - y); }, scarf);
            c.paint_over([](int x, int y) { return y == 46 && x % 3 == 0; }, hex("#e8c05a"));
            c.rect(42, 55, 46, 56, hex("#e0b84a"));
            break;
        }
        default:  // female captain: four stripes
            c = jacket(navy, 55, white);
            tie(c, hex("#17181c"), 53);
            epaulettes(c, 4, shade(navy, 0.7f));
            wings(c);
            break;
    }
    finish(c);
    return c;
}

}  // namespace portraits
