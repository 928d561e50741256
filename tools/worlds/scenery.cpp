/*
 * Scatters towns and woods around a terrain's airports, then turns them into scene descriptions
 * for instanced drawing. make_scenery runs add_town and add_trees once per airport, and both
 * append to one shared Scenery. The placement code asks the terrain for height and slope and keeps
 * clear of the runways of the whole airport list. towns_scene and trees_scene read the finished
 * Scenery without changing it, so make_scenery must have run first. The meshes are unit sized, and
 * each instance carries its own position, rotation and scale, so the sizes chosen during placement
 * and the mesh proportions have to agree.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "gen_common.h"
#include "mesh_builder.h"

namespace worldgen {

namespace {

// The grid reaches 21 cells of 18 m, or 378 m, from the town centre, so its near side is still 972
// m across from its own runway. That clears both the 700 m pad and the 260 m corridor in
// near_any_runway; a smaller offset or larger radius eats into this gap.
constexpr double kTownOffset = 1350;  // town centre from the airport, across the runway
constexpr double kTownRadius = 380;
constexpr double kTownCell = 18;

// Rise over run as a plain ratio, from height differences across 80 m in x and in z. A plane
// climbing 28 m over those 80 m gives 0.35, the steepest ground a town accepts. Bumps much
// narrower than the 80 m span can go unnoticed.
double slope_at(const Terrain& t, double x, double z) {
    const double s = 40;
    const double hx = t.height_at(x + s, z) - t.height_at(x - s, z);
    const double hz = t.height_at(x, z + s) - t.height_at(x, z - s);
    return std::hypot(hx, hz) / (2 * s);
}

// Unit vector of the runway course in the ground plane, with world z held in the vector's y.
// Course 0 gives (0, -1), so north is -z, and course 90 gives (1, 0). Text that atof can't read
// counts as course 0.
glm::dvec2 course_dir(const orvanta::Place& p) {
    const double c = std::atof(p.RWYCOURSE.c_str()) * M_PI / 180.0;
    return {std::sin(c), -std::cos(c)};
}

// Across-runway distance and along-runway distance of a point from an airport.
glm::dvec2 runway_frame(const orvanta::Place& p, double x, double z) {
    // The first result has its sign dropped, so both sides of the runway look alike; the second
    // stays signed. For course 90 the direction is (1, 0), and a point 300 m along x and 50 m
    // along z from the airport gives (50, 300).
    const glm::dvec2 d = course_dir(p);
    const double rx = x - p.POSITION.x, rz = z - p.POSITION.z;
    return {std::abs(-rx * d.y + rz * d.x), rx * d.x + rz * d.y};
}

bool near_any_runway(const std::vector<const orvanta::Place*>& airports, double x, double z, double margin) {
    for (const orvanta::Place* p : airports) {
        const glm::dvec2 f = runway_frame(*p, x, z);
        // The pad, and a corridor along the approach and departure paths.
        if (std::hypot(x - p->POSITION.x, z - p->POSITION.z) < 700 + margin) return true;
        // The margin widens the corridor sideways but not lengthwise: with a margin of 30 it
        // reaches 290 m to each side and still 3500 m each way from the airport's position.
        if (f.x < 260 + margin && std::abs(f.y) < 3500) return true;
    }
    return false;
}

// Appends one town's buildings and streets. It picks a side of the runway, lays a grid turned to
// the runway course, puts streets on some grid lines and then fills the cells between them.
// Streets and buildings share edge_at and the same grid axes, so a change to either must keep both
// loops in step.
void add_town(const Terrain& t, const orvanta::Place& p, const std::vector<const orvanta::Place*>& all,
              uint64_t seed, std::vector<Building>& out, std::vector<Road>& roads) {
    const glm::dvec2 d = course_dir(p);
    const glm::dvec2 across(-d.y, d.x);
    // The side of the runway with more dry, gentle ground.
    glm::dvec2 centre{0};
    // Starts below any reachable score, so the first side is taken even when it is mostly water.
    // The comparison is strict, so a tie keeps side -1.
    double best = -1e9;
    for (int side = -1; side <= 1; side += 2) {
        const glm::dvec2 c = glm::dvec2(p.POSITION.x, p.POSITION.z) + across * (kTownOffset * side);
        double score = 0;
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            const double x = c.x + std::cos(a) * kTownRadius * 0.7, z = c.y + std::sin(a) * kTownRadius * 0.7;
            const double h = t.height_at(x, z);
            // Sixteen samples on a ring 266 m from the candidate centre. Flat dry ground all round
            // scores 16; each flat sample under 1.5 m costs 4 points against that, and a dry
            // sample on a 0.25 slope adds nothing.
            score += (h > 1.5 ? 1.0 : -3.0) - slope_at(t, x, z) * 4;
        }
        if (score > best) {
            best = score;
            centre = c;
        }
    }
    // With this yaw, ez equals the course direction d and ex is the horizontal axis at right
    // angles to it. They are also the local z and x axes of a building turned by yaw about the
    // vertical, which the footprint corners below rely on.
    const double yaw = std::atan2(d.x, d.y) * 180 / M_PI;  // streets follow the runway
    const glm::dvec2 ex(std::cos(yaw * M_PI / 180), -std::sin(yaw * M_PI / 180));
    const glm::dvec2 ez(std::sin(yaw * M_PI / 180), std::cos(yaw * M_PI / 180));
    const int n = static_cast<int>(kTownRadius / kTownCell);
    // Town outline as a distance from the centre, varied by noise so the border isn't a circle.
    // The arguments are grid coordinates in the order across, along; the street code swaps them
    // for dir 1 to get the same outline as the buildings.
    auto edge_at = [&](double i, double j) {
        return kTownRadius * (0.75 + 0.35 * value_noise(i * 0.3, j * 0.3, seed));
    };
    auto ground_ok = [&](glm::dvec2 q) {
        return t.height_at(q.x, q.y) >= 1.5 && slope_at(t, q.x, q.y) <= 0.35 &&
               !near_any_runway(all, q.x, q.y, 30);
    };
    // Streets: the grid lines the blocks leave free. Each strip runs over a few
    // cells while the ground under it stays within a hand's breadth of straight,
    // its ends on the ground so it follows the slope.
    constexpr double kLift = 0.35, kBend = 0.3;
    constexpr int kMostCells = 6;
    for (int dir = 0; dir < 2; ++dir)
        for (int line = -n; line <= n; ++line) {
            // Streets along the runway sit on every fourth grid line and cross streets on every
            // fifth, leaving blocks of 3 by 4 cells. The building loop skips the same lines, so
            // these two steps must match the 4 and 5 there.
            if (line % (dir == 0 ? 4 : 5) != 0) continue;
            auto at = [&](int k) {
                return dir == 0 ? centre + ex * (line * kTownCell) + ez * (k * kTownCell)
                                : centre + ex * (k * kTownCell) + ez * (line * kTownCell);
            };
            auto ground = [&](int k) {
                const glm::dvec2 q = at(k);
                return t.height_at(q.x, q.y) + kLift;
            };
            // Tests the cell between grid points k and k + 1: its middle may lie up to one cell
            // beyond the town's edge, so streets can run slightly past the last houses, and both
            // ends and the middle need usable ground.
            auto cell_ok = [&](int k) {
                const double mid = k + 0.5;
                const double r = std::hypot(line, mid) * kTownCell;
                const double e = dir == 0 ? edge_at(line, mid) : edge_at(mid, line);
                return r <= e + kTownCell && ground_ok(at(k)) && ground_ok(at(k + 1)) &&
                       ground_ok((at(k) + at(k + 1)) * 0.5);
            };
            const double width = line % (dir == 0 ? 8 : 10) == 0 ? 7.0 : 5.0;  // every other street an avenue
            int k = -n;
            while (k < n) {
                if (!cell_ok(k)) {
                    ++k;
                    continue;
                }
                int end = k + 1;
                // Grows the strip one cell at a time up to 6 cells, or 108 m. Since end stays
                // below n here, looking at end + 1 never leaves the grid. A first cell is accepted
                // without the bend test, as it has no grid point between its ends.
                while (end < n && end - k < kMostCells && cell_ok(end)) {
                    // Would the strip from k to end + 1 stay close to the ground at every point between?
                    bool straight = true;
                    for (int m = k + 1; m <= end && straight; ++m) {
                        const double f = double(m - k) / (end + 1 - k);
                        const double line_h = ground(k) + (ground(end + 1) - ground(k)) * f;
                        // Both heights include kLift, so it cancels in the difference. Because the
                        // allowed bend of 0.3 is less than the lift of 0.35, the strip stays at
                        // least 0.05 m above the terrain at the grid points tested; raising kBend
                        // past kLift would let the ground poke through there.
                        straight = std::abs(line_h - ground(m)) < kBend;
                    }
                    if (!straight) break;
                    ++end;
                }
                const glm::dvec2 a = at(k), b = at(end);
                roads.push_back({{a.x, ground(k), a.y}, {b.x, ground(end), b.y}, width});
                // The next strip starts at the grid point where this one ended and reads the same
                // height there, so consecutive pieces join without a step.
                k = end;
            }
        }
    for (int j = -n; j <= n; ++j)
        for (int i = -n; i <= n; ++i) {
            if (i % 4 == 0 || j % 5 == 0) continue;  // streets
            const double r = std::hypot(i, j) * kTownCell;
            const double edge = edge_at(i, j);
            if (r > edge) continue;
            // Each random property hashes the cell with its own seed offset, so a skipped cell
            // does not change its neighbours. Reusing an offset would tie two properties together.
            // For hashes from 0 to 1 the shift is at most 4 m each way.
            const double jx = (hash01(i, j, seed + 1) - 0.5) * 8, jz = (hash01(i, j, seed + 2) - 0.5) * 8;
            const glm::dvec2 pos = centre + ex * (i * kTownCell + jx) + ez * (j * kTownCell + jz);
            const double h = t.height_at(pos.x, pos.y);
            if (h < 1.5 || slope_at(t, pos.x, pos.y) > 0.35) continue;
            if (near_any_runway(all, pos.x, pos.y, 40)) continue;
            Building b;
            // Falls from 1 at the centre to 0 at 380 m. Towers need more than 0.55, which is
            // within 171 m. Blocks appear only between there and 266 m, because nearer in any pick
            // below 0.35 has already become a tower. Other cells get houses.
            const double centreness = 1.0 - r / kTownRadius;
            const double pick = hash01(i, j, seed + 3);
            if (centreness > 0.55 && pick < 0.45) {
                b.kind = Building::Tower;
                b.size = {7 + 5 * hash01(i, j, seed + 4), 14 + 24 * hash01(i, j, seed + 5) * centreness,
                          6 + 6 * hash01(i, j, seed + 11)};
            } else if (centreness > 0.3 && pick < 0.35) {
                b.kind = Building::Block;
                b.size = {8 + 6 * hash01(i, j, seed + 12), 6 + 5 * hash01(i, j, seed + 6),
                          6 + 4 * hash01(i, j, seed + 7)};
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
            // The position is the bottom of the building, sunk 0.4 m below the lowest height
            // sampled; towns_scene adds half the height later. A centre at 12 m with its lowest
            // corner at 11.2 m gives 10.8.
            b.position = {pos.x, base - 0.4, pos.y};
            b.yaw = yaw;
            out.push_back(b);
        }
}

// Makes 900 attempts per airport, and a rejected spot uses one up, so steep or wet surroundings
// get fewer trees. The chance of a broadleaf tree falls with height: a share of 0.85 holds up to
// 40 m, is halved to 0.425 at 95 m and reaches zero at 150 m.
void add_trees(const Terrain& t, const orvanta::Place& p, const std::vector<const orvanta::Place*>& all,
               uint64_t seed, double broadleaf_share, std::vector<Tree>& out) {
    Rand r(seed);
    // Groves of about seven trees, so the woods read as clumps from the air.
    double gx = 0, gz = 0;
    // The size limit counts the trees of earlier airports too, since out is shared between the
    // calls.
    for (int k = 0; k < 900 && static_cast<int>(out.size()) < 100000; ++k) {
        if (k % 7 == 0) {
            const double a = r.range(0, 2 * M_PI), dist = r.range(750, 3200);
            gx = p.POSITION.x + std::cos(a) * dist;
            gz = p.POSITION.z + std::sin(a) * dist;
        }
        // The square root spreads trees evenly over the grove's 30 m disc: a draw of 0.25 lands at
        // 15 m, so a quarter of the draws fall in the inner quarter of the area. Without it they
        // would crowd the middle.
        const double a = r.range(0, 2 * M_PI), spread = 30 * std::sqrt(r.uniform());
        const double x = gx + std::cos(a) * spread, z = gz + std::sin(a) * spread;
        const double h = t.height_at(x, z);
        if (h < 2 || h > 170 || slope_at(t, x, z) > 0.45) continue;
        if (fbm(x / 900, z / 900, seed + 7, 3) < 0.0) continue;  // woods, not an even scatter
        if (near_any_runway(all, x, z, 30)) continue;
        Tree tr;
        tr.position = {x, h - 0.3, z};
        tr.yaw = r.range(0, 360);
        tr.scale = r.range(0.8, 1.5);
        // Index into the three-colour tables in trees_scene; a value above 2 would read past their
        // end.
        tr.tint = r.range_int(0, 2);
        // Broadleaf trees in the lower, wetter ground; pines higher up.
        tr.broadleaf = r.uniform() < broadleaf_share * (1.0 - smoothstep(40, 150, h));
        out.push_back(tr);
    }
}

}  // namespace

Scenery make_scenery(const Terrain& t, const orvanta::DataPlaces& places) {
    Scenery s;
    const auto airports = terrain_airports(t.name, places);
    uint64_t seed = 7000;
    // The alpine world is mostly conifers, the tropical one mostly broadleaf.
    const double broadleaf = t.name == "Scena_SS" ? 0.2 : t.name == "Scena_BR" ? 0.85 : 0.5;
    for (const orvanta::Place* p : airports) {
        add_town(t, *p, airports, seed, s.buildings, s.roads);
        add_trees(t, *p, airports, seed + 1, broadleaf, s.trees);
        // A town uses offsets up to seed + 12, so a step of 17 keeps the airports' town seeds
        // apart. The seed depends on an airport's place in the list, so reordering the list
        // changes the scenery.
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

namespace {

// The buildings' meshes: one unit (1 x 1 x 1, centred) so that each copy's
// scale is its footprint and height. The facade pictures keep their roof or
// parapet band in the top rows; roofs are textured from there, never with windows.
glm::dvec2 tex(double u, double v) { return {u, v}; }

void unit_walls(MeshBuilder& m, double top, double v_top) {
    const double lo = -0.5;
    const glm::dvec3 corners[4] = {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0.5}};
    for (int k = 0; k < 4; ++k) {
        const glm::dvec3 a = corners[k], b = corners[(k + 1) % 4];
        // The corners lie around the origin, so the midpoint of two neighbours points straight out
        // of their wall, for example (0, 0, -0.5) for the first.
        const glm::dvec3 out = (a + b) * 0.5;
        m.face({{a.x, lo, a.z}, {b.x, lo, b.z}, {b.x, top, b.z}, {a.x, top, a.z}},
               {tex(0, 1), tex(1, 1), tex(1, v_top), tex(0, v_top)}, out);
    }
}

// A block or tower: four facades and a flat roof from the parapet band.
orv::Value flat_roof_mesh() {
    MeshBuilder m;
    // Here v 0 is the top of the picture, so these walls show the whole facade with its parapet
    // band. Houses pass 0.3 instead, which keeps the roof band off their walls.
    unit_walls(m, 0.5, 0);
    m.face({{-0.5, 0.5, -0.5}, {0.5, 0.5, -0.5}, {0.5, 0.5, 0.5}, {-0.5, 0.5, 0.5}},
           {tex(0.1, 0.004), tex(0.9, 0.004), tex(0.9, 0.03), tex(0.1, 0.03)}, {0, 1, 0});
    return m.value();
}

// A house: walls to 0.65 of the height, a pitched roof with its ridge along x.
orv::Value house_mesh() {
    MeshBuilder m;
    // Heights run from -0.5 to 0.5, so an eave at 0.15 is 0.65 of the way up. The roof's lower
    // edge drops 0.04 below the eave because it also sticks out by 0.06: the slope then passes the
    // wall at about 0.152, just above its top. Changing one of these alone opens a gap or cuts
    // into the wall.
    const double eave = 0.15, ridge = 0.5, over = 0.06;
    unit_walls(m, eave, 0.3);
    for (int side = -1; side <= 1; side += 2) {
        // Roof slopes, a little past the walls, tiled from the roof band.
        m.face({{-0.5 - over, eave - 0.04, side * (0.5 + over)},
                {0.5 + over, eave - 0.04, side * (0.5 + over)},
                {0.5 + over, ridge, 0},
                {-0.5 - over, ridge, 0}},
               {tex(0, 0.29), tex(1, 0.29), tex(1, 0.01), tex(0, 0.01)}, {0, 0.7, side * 1.0});
        // Gable ends in the plain wall colour just under the roof band.
        m.face({{side * 0.5, eave, -0.5}, {side * 0.5, eave, 0.5}, {side * 0.5, ridge, 0}},
               {tex(0.05, 0.42), tex(0.35, 0.42), tex(0.2, 0.33)}, {side * 1.0, 0, 0});
    }
    return m.value();
}

orv::Value vec3v(double x, double y, double z) { return orv::Value::array({x, y, z}); }
// Rounds to two decimals, which moves a position by at most half a centimetre.
double round2v(double v) { return std::round(v * 100) / 100; }

}  // namespace

// Writes one instanced node per building kind that occurs, plus one for the streets. Each
// instance's scale stretches the unit mesh to the building's real size.
orv::Value towns_scene(const Scenery& s) {
    struct Group {
        Building::Kind kind;
        const char* name;
        const char* material;
        bool pitched;
    };
    // Buildings are written only through a matching row here, so a new kind needs its own row or
    // it is silently left out.
    const Group groups[] = {
        {Building::House, "Houses", "Assets/Maps/materials/houses", true},
        {Building::House2, "Houses2", "Assets/Maps/materials/houses2", true},
        {Building::Block, "Blocks", "Assets/Maps/materials/housesR3D", false},
        {Building::Tower, "Towers", "Assets/Maps/materials/buildingsCities", false},
    };
    orv::Value children = orv::Value::array();
    for (const Group& g : groups) {
        orv::Value list = orv::Value::array();
        for (const Building& b : s.buildings) {
            if (b.kind != g.kind) continue;
            // The mesh is centred on its origin, so the instance is raised by half the height: a
            // base at 10.8 and a height of 3 put the middle at 12.3.
            list.push_back({{"position", vec3v(round2v(b.position.x), round2v(b.position.y + b.size.y / 2),
                                               round2v(b.position.z))},
                            {"rotation_degrees", vec3v(0, round2v(b.yaw), 0)},
                            {"scale", vec3v(round2v(b.size.x), round2v(b.size.y), round2v(b.size.z))}});
        }
        if (list.empty()) continue;
        children.push_back({{"name", g.name},
                            {"type", "MultiMeshInstance3D"},
                            {"props",
                             {{"mesh", g.pitched ? house_mesh() : flat_roof_mesh()},
                              {"material", g.material},
                              {"instances", list}}}});
    }
    // Streets: a unit strip along z, turned and tilted onto each piece.
    orv::Value roads = orv::Value::array();
    for (const Road& r : s.roads) {
        const glm::dvec3 d = r.b - r.a, mid = (r.a + r.b) * 0.5;
        const double flat = std::hypot(d.x, d.z);
        // A piece with no horizontal length has no direction to turn to, so it is dropped.
        if (flat < 1e-6) continue;
        const double yaw = std::atan2(d.x, d.z) * 180 / M_PI;
        // Negative because a positive turn about x tips the +z end down. A rise of 5 m over 50 m
        // gives about -5.71 degrees.
        const double pitch = -std::atan2(d.y, flat) * 180 / M_PI;
        // The length follows the slope and adds half the width, so a 7 m street reaches 1.75 m
        // past each end and overlaps its neighbours at joints and crossings.
        roads.push_back({{"position", vec3v(round2v(mid.x), round2v(mid.y), round2v(mid.z))},
                         {"rotation_degrees", vec3v(round2v(pitch), round2v(yaw), 0)},
                         {"scale", vec3v(r.width, 1, round2v(std::hypot(flat, d.y) + r.width * 0.5))}});
    }
    if (!roads.empty())
        children.push_back({{"name", "Roads"},
                            {"type", "MultiMeshInstance3D"},
                            {"props",
                             {{"mesh", {{"type", "PlaneMesh"}, {"size", orv::Value::array({1, 1})}}},
                              {"material", "Assets/Maps/materials/roads"},
                              {"instances", roads}}}});
    return {{"name", "Towns"}, {"type", "Node3D"}, {"children", children}};
}

// Pines are the instances of the root node itself and broadleaf trees those of a child node. Both
// nodes are written even when their lists are empty.
orv::Value trees_scene(const Scenery& s, const std::string& terrain) {
    // Three greens per world: alpine darker and bluer, tropical brighter.
    const char* temperate[] = {"#3f6b34", "#4f7d3a", "#35592f"};
    const char* alpine[] = {"#2f5434", "#3b6240", "#28472c"};
    const char* tropical[] = {"#3f8a3a", "#56a03e", "#2f7434"};
    const char** tints = terrain == "Scena_SS" ? alpine : terrain == "Scena_BR" ? tropical : temperate;
    orv::Value pines = orv::Value::array(), round_crowns = orv::Value::array();
    // Tree meshes stand on y 0, so the position needs no half-height shift as buildings do. The
    // factor 3.5 turns the random 0.8 to 1.5 into scales of 2.8 to 5.25, close to the pine's
    // height in metres.
    for (const Tree& tr : s.trees)
        (tr.broadleaf ? round_crowns : pines)
            .push_back(
                {{"position", vec3v(round2v(tr.position.x), round2v(tr.position.y), round2v(tr.position.z))},
                 {"rotation_degrees", vec3v(0, std::round(tr.yaw), 0)},
                 {"scale", round2v(tr.scale * 3.5)},
                 {"color", tints[tr.tint]}});
    // A three-sided trunk without caps: the fewest vertices that still read as a trunk.
    const orv::Value trunk = {{"mesh",
                               {{"type", "CylinderMesh"},
                                {"top_radius", 0.035},
                                {"bottom_radius", 0.05},
                                {"height", 0.26},
                                {"radial_segments", 3},
                                {"cap_top", false},
                                {"cap_bottom", false}}},
                              {"position", vec3v(0, 0.13, 0)},
                              {"color", "#5a4030"}};
    // A pine: two stacked five-sided cones on a short trunk, one unit tall before scaling.
    orv::Value pine = {{"type", "CompoundMesh"},
                       {"parts", orv::Value::array({{{"mesh",
                                                      {{"type", "CylinderMesh"},
                                                       {"top_radius", 0.0},
                                                       {"bottom_radius", 0.34},
                                                       {"height", 0.55},
                                                       {"radial_segments", 5},
                                                       {"cap_bottom", false}}},
                                                     {"position", vec3v(0, 0.42, 0)}},
                                                    {{"mesh",
                                                      {{"type", "CylinderMesh"},
                                                       {"top_radius", 0.0},
                                                       {"bottom_radius", 0.25},
                                                       {"height", 0.45},
                                                       {"radial_segments", 5},
                                                       {"cap_bottom", false}}},
                                                     {"position", vec3v(0, 0.75, 0)},
                                                     {"rotation_degrees", vec3v(0, 36, 0)}},
                                                    trunk})}};
    // A broadleaf tree: a faceted crown (two five-sided cones base to base) on a trunk.
    auto cone = [](double top, double bottom, double height, double y, double turn) {
        // The y given is the middle of the cone, not its base. Caps are left off, so the open ends
        // have to be closed by whatever they meet.
        return orv::Value{{"mesh",
                           {{"type", "CylinderMesh"},
                            {"top_radius", top},
                            {"bottom_radius", bottom},
                            {"height", height},
                            {"radial_segments", 5},
                            {"cap_top", false},
                            {"cap_bottom", false}}},
                          {"position", vec3v(0, y, 0)},
                          {"rotation_degrees", vec3v(0, turn, 0)}};
    };
    // The upper cone spans 0.56 to 0.92 and the lower one 0.26 to 0.56, meeting at radius 0.34
    // with the same turn so that their five-sided rims line up. The trunk ends at 0.26, where the
    // crown starts. A changed height means moving the middles as well.
    orv::Value broadleaf = {{"type", "CompoundMesh"},
                            {"parts", orv::Value::array({cone(0.0, 0.34, 0.36, 0.74, 0),
                                                         cone(0.34, 0.06, 0.3, 0.41, 0), trunk})}};
    orv::Value crowns = {
        {"name", "Broadleaf"},
        {"type", "MultiMeshInstance3D"},
        {"props",
         {{"mesh", broadleaf}, {"material", "Assets/Maps/materials/trees"}, {"instances", round_crowns}}}};
    // The pine's cones span 0.145 to 0.695 and 0.525 to 0.975, so they overlap and hide the
    // trunk's open top. The upper one is turned 36 degrees, half of a five-sided cone's 72 degree
    // step, which sets its edges over the lower one's faces.
    return {{"name", "Trees"},
            {"type", "MultiMeshInstance3D"},
            {"props", {{"mesh", pine}, {"material", "Assets/Maps/materials/trees"}, {"instances", pines}}},
            {"children", orv::Value::array({crowns})}};
}

}  // namespace worldgen
