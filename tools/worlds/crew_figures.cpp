/*
 * Builds the seated crew as lists of coloured boxes and writes one compound mesh per seating.
 * figure() gives the boxes of one person round that person's own eye, add_figure() shifts them to
 * a seat and appends them as parts, and crew_mesh() chooses the seats from the seating's name.
 * write_crew_figures() runs through crew_seatings() and saves each mesh under the path
 * crew_mesh_path() makes from the same name.
 */
#include "crew_figures.h"

#include <cmath>

namespace worldgen {

namespace {

struct Block {
    double sx, sy, sz;  // size
    double x, y, z;     // centre, from the figure's eye
    const char* color;
};

constexpr const char* kSkin = "#e0b48a";
constexpr const char* kShirt = "#f2efe6";
constexpr const char* kShirtFo = "#d5e3ee";
constexpr const char* kNavy = "#1f2d4f";
constexpr const char* kTrousers = "#2b3a55";
constexpr const char* kGold = "#e0b84a";
constexpr const char* kSeat = "#3c3836";
constexpr const char* kHair = "#5a3a22";
constexpr const char* kHeadset = "#3c3836";

// One seated crew member facing +z, reaching for the controls.
std::vector<Block> figure(bool captain) {
    const char* shirt = captain ? kShirt : kShirtFo;
    // Blocks overlap or stand proud on purpose of shape: the head's front face is at z = -0.05 +
    // 0.12 = 0.07, while the eyes reach 0.085, so they show on the face. Limbs come in pairs that
    // differ only in the sign of x.
    std::vector<Block> b = {
        {0.22, 0.26, 0.24, 0, 0.0, -0.05, kSkin},       // head
        {0.10, 0.08, 0.10, 0, -0.17, -0.06, kSkin},     // neck
        {0.42, 0.55, 0.24, 0, -0.48, -0.10, shirt},     // torso
        {0.05, 0.30, 0.02, 0, -0.38, 0.025, kNavy},     // tie
        {0.10, 0.03, 0.14, 0.16, -0.21, -0.10, kGold},  // shoulder boards
        {0.10, 0.03, 0.14, -0.16, -0.21, -0.10, kGold},
        {0.10, 0.10, 0.30, 0.25, -0.40, 0.02, shirt},  // upper arms
        {0.10, 0.10, 0.30, -0.25, -0.40, 0.02, shirt},
        {0.09, 0.09, 0.26, 0.21, -0.46, 0.28, shirt},  // forearms
        {0.09, 0.09, 0.26, -0.21, -0.46, 0.28, shirt},
        {0.08, 0.08, 0.08, 0.19, -0.45, 0.44, kSkin},  // hands
        {0.08, 0.08, 0.08, -0.19, -0.45, 0.44, kSkin},
        {0.16, 0.14, 0.44, 0.10, -0.80, 0.10, kTrousers},  // thighs
        {0.16, 0.14, 0.44, -0.10, -0.80, 0.10, kTrousers},
        {0.13, 0.42, 0.13, 0.10, -1.04, 0.32, kTrousers},  // shins
        {0.13, 0.42, 0.13, -0.10, -1.04, 0.32, kTrousers},
        {0.50, 0.66, 0.08, 0, -0.52, -0.27, kSeat},  // seat back and pan
        {0.50, 0.08, 0.48, 0, -0.90, 0.02, kSeat},
        {0.045, 0.03, 0.02, 0.05, 0.02, 0.075, "#282828"},  // eyes
        {0.045, 0.03, 0.02, -0.05, 0.02, 0.075, "#282828"},
        {0.04, 0.06, 0.04, 0, -0.025, 0.085, "#c9976d"},   // nose
        {0.07, 0.015, 0.01, 0, -0.085, 0.072, "#8a4b3a"},  // mouth
        {0.04, 0.10, 0.09, 0.125, 0.0, -0.05, kHeadset},   // headset ear cups
        {0.04, 0.10, 0.09, -0.125, 0.0, -0.05, kHeadset},
        {0.02, 0.02, 0.12, 0.12, -0.07, 0.03, kHeadset},  // and its microphone
    };
    // Captain and first officer share the body above; only the shirt colour and these head pieces
    // tell them apart.
    if (captain) {
        b.push_back({0.25, 0.07, 0.27, 0, 0.15, -0.06, kNavy});     // cap
        b.push_back({0.20, 0.03, 0.09, 0, 0.12, 0.11, "#1d2021"});  // its peak
        b.push_back({0.23, 0.02, 0.04, 0, 0.135, 0.06, kGold});     // cap band
    } else {
        b.push_back({0.24, 0.06, 0.26, 0, 0.14, -0.06, kHair});
        b.push_back({0.24, 0.14, 0.06, 0, 0.06, -0.17, kHair});
    }
    return b;
}

// The captain sits this far behind the eye, the cap's peak behind the view.
constexpr double kCaptainBack = 0.2;

// ox, oy, oz move the figure's eye away from the cockpit eye. Rounding to three decimals after the
// shift keeps floating-point tails out of the written numbers: the captain's cap peak lands at z =
// 0.11 - 0.2 = -0.09.
void add_figure(orv::Value& parts, bool captain, double ox, double oy, double oz) {
    const auto r = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    for (const Block& b : figure(captain))
        parts.push_back({{"mesh", {{"type", "BoxMesh"}, {"size", {r(b.sx), r(b.sy), r(b.sz)}}}},
                         {"position", {r(b.x + ox), r(b.y + oy), r(b.z + oz)}},
                         {"color", b.color}});
}

}  // namespace

// A name added here gets written too, but crew_mesh() must know it, or the mesh holds the captain
// alone.
std::vector<std::string> crew_seatings() {
    return {"pilots_side_100", "pilots_side_085", "pilots_side_070",
            "pilots_side_055", "pilots_tandem",   "pilots_single"};
}

std::string crew_mesh_path(const std::string& seating) {
    return "Assets/Fabs/Crew/" + seating + ".mesh.json";
}

orv::Value crew_mesh(const std::string& seating) {
    orv::Value parts = orv::Value::array();
    add_figure(parts, true, 0, 0, -kCaptainBack);
    if (seating.rfind("pilots_side_", 0) == 0) {
        // The prefix is 12 characters long and the rest must be digits: "085" reads as 85 and
        // gives 0.85 metres. The offset is negative because +x points to the left wing.
        const double spacing = std::stoi(seating.substr(12)) / 100.0;
        add_figure(parts, false, -spacing, 0, -kCaptainBack);
    } else if (seating == "pilots_tandem") {
        // The rear seat is 1.15 behind the eye, so 0.95 behind the captain.
        add_figure(parts, false, 0, 0.05, -1.15);
    }
    return {{"type", "CompoundMesh"}, {"parts", parts}};
}

bool write_crew_figures(const Output& out) {
    bool ok = true;
    // The write stands before "&& ok", so one failure does not stop the remaining seatings from
    // being written.
    for (const std::string& s : crew_seatings()) ok = out.text(crew_mesh_path(s), crew_mesh(s).dump()) && ok;
    return ok;
}

}  // namespace worldgen
