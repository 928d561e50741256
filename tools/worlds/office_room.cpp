#include "office_room.h"

#include <cmath>

namespace worldgen {

namespace {

// The room's palette: warm woods, muted greens and the terminal colours.
constexpr const char* kFloorA = "#5b4636";
constexpr const char* kFloorB = "#4e3c2e";
constexpr const char* kWall = "#707556";
constexpr const char* kWallSide = "#656a4e";
constexpr const char* kWainscot = "#3d4139";
constexpr const char* kRail = "#a88552";
constexpr const char* kCeiling = "#3c3836";
constexpr const char* kWoodDark = "#4a3426";
constexpr const char* kWood = "#7a5634";
constexpr const char* kWoodLight = "#9c7246";
constexpr const char* kMetal = "#7c7f7a";
constexpr const char* kMetalDark = "#3a3c3a";
constexpr const char* kBeige = "#c8bb98";
constexpr const char* kBeigeDark = "#9e926f";
constexpr const char* kBlack = "#1d2021";
constexpr const char* kLeaf = "#5e8c45";
constexpr const char* kLeafDark = "#3f6534";
constexpr const char* kPot = "#a0532e";
constexpr const char* kRug = "#6b2f2a";
constexpr const char* kRugEdge = "#d39439";
constexpr const char* kPaper = "#ebdbb2";
constexpr const char* kOrange = "#d65d0e";
constexpr const char* kBlue = "#458588";
constexpr const char* kWhite = "#e8e4d8";

struct Mesh {
    orv::Value parts = orv::Value::array();

    static double r(double v) { return std::round(v * 1000.0) / 1000.0; }
    // A block of size (sx, sy, sz) centred at (x, y, z), turned by `yaw` degrees about y.
    void box(double sx, double sy, double sz, double x, double y, double z, const char* color, double yaw = 0,
             double pitch = 0, double roll = 0) {
        orv::Value p = {{"mesh", {{"type", "BoxMesh"}, {"size", {r(sx), r(sy), r(sz)}}}},
                        {"position", {r(x), r(y), r(z)}},
                        {"color", color}};
        if (yaw != 0 || pitch != 0 || roll != 0) p["rotation_degrees"] = {r(pitch), r(yaw), r(roll)};
        parts.push_back(std::move(p));
    }
    void cylinder(double radius, double height, double x, double y, double z, const char* color,
                  int sides = 8, double pitch = 0) {
        orv::Value p = {{"mesh",
                         {{"type", "CylinderMesh"},
                          {"top_radius", r(radius)},
                          {"bottom_radius", r(radius)},
                          {"height", r(height)},
                          {"radial_segments", sides}}},
                        {"position", {r(x), r(y), r(z)}},
                        {"color", color}};
        if (pitch != 0) p["rotation_degrees"] = {r(pitch), 0, 0};
        parts.push_back(std::move(p));
    }
    orv::Value value() const { return {{"type", "CompoundMesh"}, {"parts", parts}}; }
};

constexpr double kW = 4.0;                                             // half width (x)
constexpr double kD = 3.0;                                             // half depth (z)
constexpr double kH = 3.0;                                             // height
constexpr double kWinX = 1.1, kWinW = 2.4, kWinY = 1.75, kWinH = 1.5;  // window on the back wall

void shell(Mesh& m) {
    // Floor boards along x, two tones.
    for (int i = 0; i < 12; ++i) {
        const double z = -kD + 0.25 + i * 0.5;
        m.box(2 * kW, 0.05, 0.49, 0, -0.025, z, i % 2 ? kFloorA : kFloorB);
    }
    m.box(2 * kW, 0.05, 2 * kD, 0, kH + 0.025, 0, kCeiling);
    // Back wall, left of, right of, below and above the window.
    const double wl = kWinX - kWinW / 2, wr = kWinX + kWinW / 2, wb = kWinY - kWinH / 2,
                 wt = kWinY + kWinH / 2;
    m.box(wl + kW, kH, 0.1, (-kW + wl) / 2, kH / 2, -kD - 0.05, kWall);
    m.box(kW - wr, kH, 0.1, (kW + wr) / 2, kH / 2, -kD - 0.05, kWall);
    m.box(kWinW, wb, 0.1, kWinX, wb / 2, -kD - 0.05, kWall);
    m.box(kWinW, kH - wt, 0.1, kWinX, (kH + wt) / 2, -kD - 0.05, kWall);
    // Side walls and the front wall behind the eye.
    m.box(0.1, kH, 2 * kD, -kW - 0.05, kH / 2, 0, kWallSide);
    m.box(0.1, kH, 2 * kD, kW + 0.05, kH / 2, 0, kWallSide);
    m.box(2 * kW, kH, 0.1, 0, kH / 2, kD + 0.05, kWallSide);
    // Wainscot and its rail round the three walls in view.
    m.box(2 * kW, 0.9, 0.04, 0, 0.45, -kD + 0.02, kWainscot);
    m.box(2 * kW, 0.05, 0.08, 0, 0.92, -kD + 0.04, kRail);
    for (double s : {-1.0, 1.0}) {
        m.box(0.04, 0.9, 2 * kD, s * (kW - 0.02), 0.45, 0, kWainscot);
        m.box(0.08, 0.05, 2 * kD, s * (kW - 0.04), 0.92, 0, kRail);
    }
    // Window frame, sill, mullion and blinds half drawn.
    m.box(kWinW + 0.16, 0.08, 0.16, kWinX, wb - 0.04, -kD + 0.04, kWoodLight);
    m.box(kWinW + 0.16, 0.08, 0.1, kWinX, wt + 0.04, -kD, kWoodLight);
    m.box(0.08, kWinH, 0.1, wl - 0.04, kWinY, -kD, kWoodLight);
    m.box(0.08, kWinH, 0.1, wr + 0.04, kWinY, -kD, kWoodLight);
    m.box(0.05, kWinH, 0.06, kWinX, kWinY, -kD - 0.02, kWoodLight);
    m.box(kWinW, 0.04, 0.06, kWinX, kWinY + 0.1, -kD - 0.02, kWoodLight);
    for (int i = 0; i < 7; ++i)
        m.box(kWinW + 0.1, 0.025, 0.05, kWinX, wt - 0.06 - i * 0.075, -kD + 0.06, kBeige, 0, 20);
    m.box(kWinW + 0.2, 0.06, 0.08, kWinX, wt + 0.03, -kD + 0.07, kBeigeDark);
}

void desk(Mesh& m) {
    // The desk faces the room from in front of the window; the terminal on it looks at the eye.
    const double x = 1.3, z = -1.2, top = 0.76;
    m.box(2.2, 0.06, 1.0, x, top, z, kWood);
    m.box(2.24, 0.03, 1.04, x, top - 0.045, z, kWoodDark);
    for (double s : {-1.0, 1.0}) {
        const double px = x + s * 0.78;
        m.box(0.6, top - 0.06, 0.9, px, (top - 0.06) / 2, z, kWoodDark);
        for (int d = 0; d < 3; ++d) {
            const double dy = 0.14 + d * 0.22;
            m.box(0.52, 0.18, 0.02, px, dy, z + 0.46, kWood);
            m.box(0.12, 0.025, 0.03, px, dy + 0.04, z + 0.475, kRail);
        }
    }
    m.box(0.96, top - 0.2, 0.03, x, (top - 0.2) / 2 + 0.2, z - 0.4, kWoodDark);  // modesty panel
    // The terminal: a beige CRT with its dark bezel, on a foot.
    const double mx = x - 0.25, mz = z - 0.1, my = top + 0.03;
    m.box(0.3, 0.04, 0.25, mx, my + 0.02, mz, kBeigeDark);
    m.box(0.1, 0.06, 0.08, mx, my + 0.07, mz, kBeigeDark);
    m.box(0.56, 0.46, 0.46, mx, my + 0.33, mz - 0.04, kBeige);
    m.box(0.42, 0.34, 0.3, mx, my + 0.34, mz - 0.35, kBeigeDark);         // the tube's back
    m.box(0.5, 0.4, 0.02, mx, my + 0.34, mz + 0.19, kBlack);              // bezel
    m.box(0.04, 0.02, 0.01, mx + 0.2, my + 0.14, mz + 0.195, "#b8bb26");  // power lamp
    // Keyboard with rows of keys.
    const double kx = mx, kz = z + 0.25, ky = top + 0.04;
    m.box(0.5, 0.03, 0.18, kx, ky, kz, kBeige, 0, 4);
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 12; ++k)
            m.box(0.03, 0.015, 0.03, kx - 0.2 + k * 0.036, ky + 0.022 - row * 0.003, kz - 0.055 + row * 0.037,
                  row == 0 && k > 9 ? kOrange : kBeigeDark);
    // Papers, a mug, the desk lamp, a model airliner on a stand.
    m.box(0.26, 0.01, 0.34, x + 0.55, top + 0.035, z + 0.1, kPaper, 12);
    m.box(0.24, 0.01, 0.3, x + 0.5, top + 0.045, z + 0.12, kWhite, -8);
    m.cylinder(0.045, 0.1, x + 0.2, top + 0.08, z + 0.25, kBlue);
    m.cylinder(0.09, 0.03, x + 0.85, top + 0.045, z - 0.3, kMetalDark);
    m.box(0.025, 0.4, 0.025, x + 0.85, top + 0.25, z - 0.3, kMetalDark, 0, 0, 15);
    m.box(0.18, 0.1, 0.14, x + 0.8, top + 0.45, z - 0.28, kOrange, 0, 0, -25);
    const double ax = x + 0.25, az = z - 0.3, ay = top + 0.32;
    m.box(0.02, 0.26, 0.02, ax, top + 0.16, az, kMetalDark);
    m.box(0.36, 0.05, 0.05, ax, ay, az, kWhite, 35);
    m.box(0.08, 0.012, 0.4, ax, ay, az, kWhite, 35);
    m.box(0.06, 0.08, 0.012, ax - 0.14, ay + 0.04, az + 0.1, kOrange, 35);
    // The chair behind the desk, turned a little.
    const double cx = x - 0.1, cz = z - 0.95;
    m.cylinder(0.3, 0.04, cx, 0.06, cz, kMetalDark, 5);
    m.box(0.05, 0.4, 0.05, cx, 0.28, cz, kMetalDark);
    m.box(0.5, 0.1, 0.48, cx, 0.5, cz, "#32302f", 15);
    m.box(0.48, 0.6, 0.08, cx - 0.06, 0.9, cz - 0.24, "#32302f", 15, -8);
    for (double s : {-1.0, 1.0}) m.box(0.06, 0.05, 0.36, cx + s * 0.26, 0.68, cz + 0.03, kMetalDark, 15);
}

void furniture(Mesh& m) {
    // Bookshelf on the left wall with books of the palette's colours.
    const double bx = -kW + 0.22, bz = -1.2;
    m.box(0.4, 2.2, 1.6, bx, 1.1, bz, kWoodDark);
    const char* books[] = {kOrange, kBlue, "#98971a", kPaper, "#cc241d", "#b16286", kBeigeDark, "#d79921"};
    for (int shelf = 0; shelf < 5; ++shelf) {
        const double y = 0.1 + shelf * 0.42;
        m.box(0.38, 0.03, 1.52, bx + 0.02, y, bz, kWood);
        if (shelf == 4) continue;
        double z = bz - 0.7;
        for (int b = 0; z < bz + 0.65; ++b) {
            const double h = 0.26 + 0.08 * ((b * 7 + shelf * 3) % 4) / 3.0;
            const double w = 0.05 + 0.02 * ((b * 5 + shelf) % 3);
            const bool leaning = (b + shelf) % 9 == 8;
            m.box(0.26, h, w, bx + 0.05, y + 0.015 + h / 2, z + w / 2, books[(b * 3 + shelf) % 8], 0,
                  leaning ? 12 : 0);
            z += w + 0.006;
            if ((b + shelf * 2) % 11 == 10) z += 0.12;
        }
    }
    // A globe on the top shelf.
    m.box(0.16, 0.03, 0.16, bx + 0.02, 2.225, bz + 0.4, kMetalDark);
    orv::Value globe = {
        {"mesh",
         {{"type", "SphereMesh"}, {"radius", 0.14}, {"height", 0.28}, {"radial_segments", 10}, {"rings", 6}}},
        {"position", {bx + 0.02, 2.4, bz + 0.4}},
        {"color", kBlue}};
    m.parts.push_back(globe);
    // Filing cabinet on the right.
    const double fx = kW - 0.35, fz = -2.4;
    m.box(0.5, 1.3, 0.6, fx, 0.65, fz, kMetal);
    for (int d = 0; d < 3; ++d) {
        m.box(0.02, 0.38, 0.52, fx - 0.26, 0.23 + d * 0.42, fz, "#8e918b");
        m.box(0.03, 0.03, 0.16, fx - 0.28, 0.33 + d * 0.42, fz, kMetalDark);
    }
    m.box(0.3, 0.2, 0.2, fx, 1.4, fz + 0.05, kPaper, 10);  // a box of files on it
    // Plant in a pot left of the window.
    const double px = -1.0, pz = -2.55;
    m.cylinder(0.2, 0.45, px, 0.225, pz, kPot, 8);
    m.cylinder(0.22, 0.06, px, 0.45, pz, "#8f4627", 8);
    for (int l = 0; l < 9; ++l) {
        const double a = l * 40.0;
        const double rad = a * 3.14159265 / 180.0;
        const double reach = 0.16 + 0.05 * (l % 3);
        m.box(0.12, 0.5 + 0.1 * (l % 3), 0.03, px + std::sin(rad) * reach, 0.75 + 0.05 * (l % 2),
              pz + std::cos(rad) * reach, l % 2 ? kLeaf : kLeafDark, a, 0, 25);
    }
    // Rug under the desk and the visitor's chair in front of it.
    m.box(3.0, 0.012, 2.2, 1.0, 0.006, -0.6, kRugEdge);
    m.box(2.8, 0.014, 2.0, 1.0, 0.008, -0.6, kRug);
    const double vx = 0.6, vz = 0.4;
    m.box(0.46, 0.06, 0.46, vx, 0.46, vz, kWoodLight, -20);
    m.box(0.44, 0.5, 0.05, vx + 0.08, 0.72, vz + 0.21, kWoodLight, -20);
    for (double sx : {-0.19, 0.19})
        for (double sz : {-0.19, 0.19}) m.box(0.04, 0.44, 0.04, vx + sx, 0.22, vz + sz, kWoodDark, -20);
    // The airline poster on the left of the back wall: a frame, the sky and an airliner.
    const double ox = -2.4, oy = 1.75, oz = -kD + 0.03;
    m.box(1.3, 0.9, 0.03, ox, oy, oz, kBlack);
    m.box(1.2, 0.8, 0.02, ox, oy, oz + 0.01, "#83a598");
    m.box(1.2, 0.2, 0.02, ox, oy - 0.3, oz + 0.015, kRugEdge);
    m.box(0.7, 0.08, 0.02, ox, oy + 0.05, oz + 0.025, kWhite, 0, 0, 10);
    m.box(0.18, 0.5, 0.02, ox - 0.02, oy + 0.03, oz + 0.03, kWhite, 0, 0, -20);
    m.box(0.08, 0.14, 0.02, ox - 0.33, oy + 0.06, oz + 0.03, kOrange, 0, 0, 10);
    // The clock over the poster's right.
    m.cylinder(0.2, 0.04, -1.2, 2.5, -kD + 0.03, kWhite, 12, 90);
    m.box(0.02, 0.14, 0.01, -1.2, 2.55, -kD + 0.055, kBlack);
    m.box(0.1, 0.02, 0.01, -1.16, 2.5, -kD + 0.055, kBlack);
    // A pin board on the right wall with notes.
    m.box(0.03, 0.8, 1.3, kW - 0.02, 1.7, -0.6, kWoodLight);
    m.box(0.02, 0.7, 1.2, kW - 0.04, 1.7, -0.6, "#b5895a");
    const char* notes[] = {kPaper, "#fabd2f", kWhite, "#8ec07c", kPaper};
    for (int n = 0; n < 5; ++n)
        m.box(0.01, 0.18, 0.2, kW - 0.055, 1.55 + 0.25 * (n % 2), -1.0 + n * 0.2, notes[n], 0, (n - 2) * 6.0);
    // The ceiling lamp's shade.
    m.cylinder(0.3, 0.2, 0.6, kH - 0.35, -0.6, kMetalDark, 8);
    m.box(0.02, 0.25, 0.02, 0.6, kH - 0.125, -0.6, kMetalDark);
}

}  // namespace

orv::Value office_room_mesh() {
    Mesh m;
    shell(m);
    desk(m);
    furniture(m);
    return m.value();
}

orv::Value office_glow_mesh() {
    Mesh m;
    // The sky in the window panes, lighter at the horizon, and a far city line.
    m.box(kWinW, kWinH * 0.55, 0.02, kWinX, kWinY + kWinH * 0.225, -kD - 0.08, "#9fb8c4");
    m.box(kWinW, kWinH * 0.45, 0.02, kWinX, kWinY - kWinH * 0.275, -kD - 0.08, "#d8c9a3");
    const double heights[] = {0.25, 0.4, 0.18, 0.55, 0.3, 0.22, 0.45, 0.2, 0.35, 0.28, 0.5, 0.16};
    for (int i = 0; i < 12; ++i)
        m.box(0.2, heights[i], 0.02, kWinX - kWinW / 2 + 0.1 + i * 0.2, kWinY - kWinH / 2 + heights[i] / 2,
              -kD - 0.07, i % 2 ? "#6f7f86" : "#5f6e74");
    // The terminal's green screen and the lamp's light.
    m.box(0.44, 0.32, 0.01, 1.05, 0.76 + 0.03 + 0.34, -1.2 - 0.1 + 0.2, "#2f4a2c");
    for (int l = 0; l < 6; ++l)
        m.box(0.12 + 0.04 * (l % 3), 0.018, 0.005, 0.89 + 0.03 * (l % 2) + (0.12 + 0.04 * (l % 3)) / 2,
              1.24 - l * 0.045, -1.2 - 0.1 + 0.207, "#8ec07c");
    m.cylinder(0.24, 0.02, 0.6, kH - 0.46, -0.6, "#fbe7b5", 8);
    m.box(0.14, 0.02, 0.1, 2.1, 1.155, -1.48, "#fbe7b5", 0, 0, -25);
    return m.value();
}

bool write_office_room(const Output& out) {
    bool ok = out.text("Assets/Rooms/Office/room.mesh.json", office_room_mesh().dump());
    ok = out.text("Assets/Rooms/Office/glow.mesh.json", office_glow_mesh().dump()) && ok;
    return ok;
}

}  // namespace worldgen
