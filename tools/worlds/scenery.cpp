#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "gen_common.h"

namespace worldgen {

namespace {

constexpr double kTownOffset = 1350;  // town centre from the airport, across the runway
constexpr double kTownRadius = 380;
constexpr double kTownCell = 18;

double slope_at(const Terrain& t, double x, double z) {
    const double s = 40;
    const double hx = t.height_at(x + s, z) - t.height_at(x - s, z);
    const double hz = t.height_at(x, z + s) - t.height_at(x, z - s);
    return std::hypot(hx, hz) / (2 * s);
}

glm::dvec2 course_dir(const orvanta::Place& p) {
    const double c = std::atof(p.RWYCOURSE.c_str()) * M_PI / 180.0;
    return {std::sin(c), -std::cos(c)};
}

// Across-runway distance and along-runway distance of a point from an airport.
glm::dvec2 runway_frame(const orvanta::Place& p, double x, double z) {
    const glm::dvec2 d = course_dir(p);
    const double rx = x - p.POSITION.x, rz = z - p.POSITION.z;
    return {std::abs(-rx * d.y + rz * d.x), rx * d.x + rz * d.y};
}

bool near_any_runway(const std::vector<const orvanta::Place*>& airports, double x, double z, double margin) {
    for (const orvanta::Place* p : airports) {
        const glm::dvec2 f = runway_frame(*p, x, z);
        // The pad, and a corridor along the approach and departure paths.
        if (std::hypot(x - p->POSITION.x, z - p->POSITION.z) < 700 + margin) return true;
        if (f.x < 260 + margin && std::abs(f.y) < 3500) return true;
    }
    return false;
}

void add_town(const Terrain& t, const orvanta::Place& p, const std::vector<const orvanta::Place*>& all,
              uint64_t seed, std::vector<Building>& out) {
    const glm::dvec2 d = course_dir(p);
    const glm::dvec2 across(-d.y, d.x);
    // The side of the runway with more dry, gentle ground.
    glm::dvec2 centre{0};
    double best = -1e9;
    for (int side = -1; side <= 1; side += 2) {
        const glm::dvec2 c = glm::dvec2(p.POSITION.x, p.POSITION.z) + across * (kTownOffset * side);
        double score = 0;
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            const double x = c.x + std::cos(a) * kTownRadius * 0.7, z = c.y + std::sin(a) * kTownRadius * 0.7;
            const double h = t.height_at(x, z);
            score += (h > 1.5 ? 1.0 : -3.0) - slope_at(t, x, z) * 4;
        }
        if (score > best) {
            best = score;
            centre = c;
        }
    }
    const double yaw = std::atan2(d.x, d.y) * 180 / M_PI;  // streets follow the runway
    const glm::dvec2 ex(std::cos(yaw * M_PI / 180), -std::sin(yaw * M_PI / 180));
    const glm::dvec2 ez(std::sin(yaw * M_PI / 180), std::cos(yaw * M_PI / 180));
    const int n = static_cast<int>(kTownRadius / kTownCell);
    for (int j = -n; j <= n; ++j)
        for (int i = -n; i <= n; ++i) {
            if (i % 4 == 0 || j % 5 == 0) continue;  // streets
            const double r = std::hypot(i, j) * kTownCell;
            const double edge = kTownRadius * (0.75 + 0.35 * value_noise(i * 0.3, j * 0.3, seed));
            if (r > edge) continue;
            const double jx = (hash01(i, j, seed + 1) - 0.5) * 8, jz = (hash01(i, j, seed + 2) - 0.5) * 8;
            const glm::dvec2 pos = centre + ex * (i * kTownCell + jx) + ez * (j * kTownCell + jz);
            const double h = t.height_at(pos.x, pos.y);
            if (h < 1.5 || slope_at(t, pos.x, pos.y) > 0.35) continue;
            if (near_any_runway(all, pos.x, pos.y, 40)) continue;
            Building b;
            const double centreness = 1.0 - r / kTownRadius;
            const double pick = hash01(i, j, seed + 3);
            if (centreness > 0.55 && pick < 0.45) {
                b.kind = Building::Tower;
                b.size = {7 + 4 * hash01(i, j, seed + 4), 14 + 24 * hash01(i, j, seed + 5) * centreness, 7};
            } else if (centreness > 0.3 && pick < 0.35) {
                b.kind = Building::Block;
                b.size = {10, 6 + 5 * hash01(i, j, seed + 6), 6 + 3 * hash01(i, j, seed + 7)};
            } else {
                b.kind = pick > 0.7 ? Building::House2 : Building::House;
                b.size = {3.5 + 2 * hash01(i, j, seed + 8), 2.5 + 1.2 * hash01(i, j, seed + 9),
                          3.5 + 2 * hash01(i, j, seed + 10)};
            }
            // Base on the lowest ground under the footprint, so no corner floats.
            double base = h;
            for (int cx = -1; cx <= 1; cx += 2)
                for (int cz = -1; cz <= 1; cz += 2) {
                    const glm::dvec2 c = pos + ex * (cx * b.size.x / 2) + ez * (cz * b.size.z / 2);
                    base = std::min(base, t.height_at(c.x, c.y));
                }
            b.position = {pos.x, base - 0.4, pos.y};
            b.yaw = yaw;
            out.push_back(b);
        }
}

void add_trees(const Terrain& t, const orvanta::Place& p, const std::vector<const orvanta::Place*>& all,
               uint64_t seed, std::vector<Tree>& out) {
    Rand r(seed);
    for (int k = 0; k < 900 && static_cast<int>(out.size()) < 100000; ++k) {
        const double a = r.range(0, 2 * M_PI), dist = r.range(750, 3200);
        const double x = p.POSITION.x + std::cos(a) * dist, z = p.POSITION.z + std::sin(a) * dist;
        const double h = t.height_at(x, z);
        if (h < 2 || h > 170 || slope_at(t, x, z) > 0.45) continue;
        if (fbm(x / 900, z / 900, seed + 7, 3) < 0.0) continue;  // woods, not an even scatter
        if (near_any_runway(all, x, z, 30)) continue;
        Tree tr;
        tr.position = {x, h - 0.3, z};
        tr.yaw = r.range(0, 360);
        tr.scale = r.range(0.8, 1.5);
        tr.tint = r.range_int(0, 2);
        out.push_back(tr);
    }
}

orv::Value vec3(double x, double y, double z) { return orv::Value::array({x, y, z}); }

double round2(double v) { return std::round(v * 100) / 100; }

}  // namespace

Scenery make_scenery(const Terrain& t, const orvanta::DataPlaces& places) {
    Scenery s;
    const auto airports = terrain_airports(t.name, places);
    uint64_t seed = 7000;
    for (const orvanta::Place* p : airports) {
        add_town(t, *p, airports, seed, s.buildings);
        add_trees(t, *p, airports, seed + 1, s.trees);
        seed += 17;
    }
    return s;
}

std::string towns_scene_path(const std::string& terrain) {
    return "Assets/Maps/Terrain/" + terrain + "_towns.scene.json";
}
std::string trees_scene_path(const std::string& terrain) {
    return "Assets/Maps/Terrain/" + terrain + "_trees.scene.json";
}

orv::Value towns_scene(const Scenery& s) {
    struct Group {
        Building::Kind kind;
        const char* name;
        const char* material;
    };
    const Group groups[] = {
        {Building::House, "Houses", "Assets/Maps/materials/houses"},
        {Building::House2, "Houses2", "Assets/Maps/materials/houses2"},
        {Building::Block, "Blocks", "Assets/Maps/materials/housesR3D"},
        {Building::Tower, "Towers", "Assets/Maps/materials/buildingsCities"},
    };
    orv::Value children = orv::Value::array();
    for (const Group& g : groups) {
        orv::Value list = orv::Value::array();
        for (const Building& b : s.buildings) {
            if (b.kind != g.kind) continue;
            list.push_back({{"position", vec3(round2(b.position.x), round2(b.position.y + b.size.y / 2),
                                              round2(b.position.z))},
                            {"rotation_degrees", vec3(0, round2(b.yaw), 0)},
                            {"scale", vec3(round2(b.size.x), round2(b.size.y), round2(b.size.z))}});
        }
        if (list.empty()) continue;
        children.push_back({{"name", g.name},
                            {"type", "MultiMeshInstance3D"},
                            {"props",
                             {{"mesh", {{"type", "BoxMesh"}, {"size", vec3(1, 1, 1)}}},
                              {"material", g.material},
                              {"instances", list}}}});
    }
    return {{"name", "Towns"}, {"type", "Node3D"}, {"children", children}};
}

orv::Value trees_scene(const Scenery& s) {
    const char* tints[] = {"#3f6b34", "#4f7d3a", "#35592f"};
    orv::Value list = orv::Value::array();
    for (const Tree& tr : s.trees)
        list.push_back(
            {{"position", vec3(round2(tr.position.x), round2(tr.position.y), round2(tr.position.z))},
             {"rotation_degrees", vec3(0, std::round(tr.yaw), 0)},
             {"scale", round2(tr.scale * 3.5)},
             {"color", tints[tr.tint]}});
    // A pine: a five-sided cone on a short trunk, one unit tall before scaling.
    orv::Value mesh = {
        {"type", "CompoundMesh"},
        {"parts", orv::Value::array({{{"mesh",
                                       {{"type", "CylinderMesh"},
                                        {"top_radius", 0.0},
                                        {"bottom_radius", 0.32},
                                        {"height", 0.85},
                                        {"radial_segments", 5},
                                        {"cap_bottom", false}}},
                                      {"position", vec3(0, 0.55, 0)}},
                                     {{"mesh", {{"type", "BoxMesh"}, {"size", vec3(0.08, 0.2, 0.08)}}},
                                      {"position", vec3(0, 0.1, 0)},
                                      {"color", "#5a4030"}}})}};
    return {{"name", "Trees"},
            {"type", "MultiMeshInstance3D"},
            {"props", {{"mesh", mesh}, {"material", "Assets/Maps/materials/trees"}, {"instances", list}}}};
}

}  // namespace worldgen
