/*
 * Builds the fixed route list that a DataRoutes starts with and measures the length of a route.
 * static_routes walks the table in order, gives each row its position as ID, looks up its two
 * airports and lays out the waypoints, either from a fixed point list or along a computed bow. It
 * then adds altered copies of route 18 until there are 28 routes. Row order matters: IDs 0, 10 and
 * 18 and the side of the bow all rest on it.
 */
#include "game/data/routes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "game/data/airports.h"

namespace orvanta {

// Adds up the legs on the ground plane, leaving out the height y. Points at x, z of 0, 0 and 300,
// 400 scale to a leg of 5 and give 7.5. With fewer than two waypoints the loop does not run and
// the result is 0.
double route_distance(const Route& r) {
    double sum = 0;
    for (size_t i = 1; i < r.WAYPOINTS.size(); ++i) {
        const glm::dvec2 a(r.WAYPOINTS[i - 1].x * 0.01, r.WAYPOINTS[i - 1].z * 0.01);
        const glm::dvec2 b(r.WAYPOINTS[i].x * 0.01, r.WAYPOINTS[i].z * 0.01);
        sum += glm::distance(a, b);
    }
    return sum * 1.5;
}

namespace {

constexpr const char* kStaticDescript = "Green Sceney, Montains, Coast ";
// The first four routes name the old scene by its file name, so no map selection finds them.
constexpr const char* kScenaFile = "Scena.scene.json";

// Each row holds two more speeds than inner heights, one per waypoint once both airports are
// added: four heights make six points and take six speeds.
struct StaticRow {
    const char* map;
    const char* start;
    const char* end;
    std::vector<double> inner_heights;
    std::vector<double> speeds;
    int aprx;
};

// The old maps' routes. Only their heights were ever fixed; the inner points
// lie on a gentle bow between the two airports, alternating sides.
const std::vector<StaticRow>& rows() {
    static const std::vector<StaticRow> r = {
        {kScenaFile, "YKT", "NHY", {200, 400, 880, 700, 200, 120}, {10, 10, 10, 10, 10, 3, 1.5, 1.2}, 80},
        {kScenaFile, "NHY", "MTS", {700, 700, 320, 180}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {kScenaFile, "WNJ", "YKT", {200, 880, 320, 220, 140}, {10, 10, 10, 10, 3, 1.5, 1.2}, 80},
        {kScenaFile, "OKY", "WNJ", {200, 600, 200, 120}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena", "OKY", "YKT", {200, 880, 280, 140}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena", "YLN", "YKT", {200, 600, 320, 140}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena", "NHY", "YLN", {200, 320, 700, 280, 140}, {10, 10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena", "YKT", "MTS", {200, 280, 880, 700, 250, 180}, {10, 10, 10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena", "OKY", "YLN", {200, 880, 320, 140}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena", "WNJ", "NHY", {200, 200, 140, 120}, {10, 10, 10, 3, 1.5, 1.2}, 30},
        {"Scena", "NHY", "WNJ", {200, 140, 120}, {10, 10, 3, 1.5, 1.2}, 30},
        {"Scena2", "KTM", "CKV", {280, 480, 960, 780, 280, 200}, {10, 10, 10, 10, 10, 2, 1.5, 1.2}, 80},
        {"Scena2", "KSH", "TMI", {780, 780, 400, 200}, {10, 10, 10, 2, 1.5, 1.2}, 80},
        {"Scena2", "CKV", "TMI", {200, 960, 400, 200}, {10, 10, 10, 2, 1.5, 1.2}, 80},
        {"Scena2", "TMI", "NKT", {200, 680, 280, 200}, {10, 10, 10, 2, 1.5, 1.2}, 80},
        {"Scena2", "NKT", "KTM", {280, 960, 360, 200}, {10, 10, 10, 2, 1.5, 1.2}, 80},
        {"Scena2", "KTM", "KSH", {280, 680, 400, 200}, {10, 10, 10, 2, 1.5, 1.2}, 80},
        {"Scena2", "TMI", "VDT", {260, 400, 360, 200}, {10, 10, 10, 2, 1.5, 1.2}, 80},
        {"Scena3", "KGI", "KSU", {200, 500, 300, 120}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena3", "TRZ", "AKL", {200, 700, 320, 120}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena3", "QHY", "TRZ", {200, 880, 320, 120}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena3", "KGI", "ARY", {200, 600, 400, 120}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena3", "AKL", "KGI", {200, 880, 380, 140}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena3", "KSU", "ARY", {200, 600, 320, 120}, {10, 10, 10, 3, 1.5, 1.2}, 80},
        {"Scena3", "KSU", "TRZ", {200, 400, 120}, {10, 10, 3, 1.5, 1.2}, 80},
    };
    return r;
}

// Route 0 and the training route (route 10) keep their points exactly as laid out.
const std::vector<glm::dvec3> kRoute0 = {{-1031.888, 10, -7662.64},
                                         {-1600, 200, -8300},
                                         {-2590.607422, 400, -7257.301758},
                                         {1207.02356, 880, -3654.751221},
                                         {5100, 700, 600},
                                         {3460, 200, 4360},
                                         {300, 120, 2820},
                                         {-304.137, 10, 1041.02}};
// The five points match the five speeds in table row 10.
const std::vector<glm::dvec3> kTrainingPoints = {{-304.137, 10, 1041.02},
                                                 {100, 200, 1900},
                                                 {-1140, 140, 2020},
                                                 {-1580, 120, 3140},
                                                 {-2264.231, 10, 4828.108}};

// Spaces the inner points evenly from a to b and pushes them sideways along a half sine wave that
// peaks at 12% of the straight distance. With airports at x 0 and 1000 on z 0, three heights and
// left set, they fall at x 250, 500 and 750 with z about 85, 120 and 85.
std::vector<glm::dvec3> bowed_points(const Place& a, const Place& b, const std::vector<double>& heights,
                                     double end_height, bool left) {
    std::vector<glm::dvec3> pts;
    // The y of these flat vectors holds the world z.
    const glm::dvec2 p(a.POSITION.x, a.POSITION.z), q(b.POSITION.x, b.POSITION.z);
    const glm::dvec2 along = q - p;
    const glm::dvec2 side = glm::dvec2(-along.y, along.x) * (left ? 0.12 : -0.12);
    pts.emplace_back(p.x, end_height, p.y);
    const size_t n = heights.size();
    for (size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k + 1) / static_cast<double>(n + 1);
        const glm::dvec2 at = p + along * t + side * std::sin(t * 3.14159265358979323846);
        pts.emplace_back(at.x, heights[k], at.y);
    }
    pts.emplace_back(q.x, end_height, q.y);
    return pts;
}

}  // namespace

std::vector<Route> static_routes() {
    const DataPlaces places;
    std::vector<Route> out;
    int id = 0;
    for (const StaticRow& row : rows()) {
        // Every airport code in the table must exist in DataPlaces, because both results are
        // dereferenced just below.
        const Place* a = places.find(row.start);
        const Place* b = places.find(row.end);
        Route r;
        r.ID = id;
        r.NAME = a->NAME + " to " + b->NAME;
        // Set before the waypoints, since the end height depends on it: 90 on Scena2, 10
        // elsewhere.
        r.MAP = row.map;
        r.START = row.start;
        r.END = row.end;
        if (id == 0)
            r.WAYPOINTS = kRoute0;
        else if (id == 10)
            r.WAYPOINTS = kTrainingPoints;
        else
            r.WAYPOINTS = bowed_points(*a, *b, row.inner_heights, r.MAP == "Scena2" ? 90 : 10, id % 2 == 1);
        r.SPDTARGET = row.speeds;
        r.DECRIPT = kStaticDescript;
        r.APRX_DIST = row.aprx;
        out.push_back(std::move(r));
        ++id;
    }
    // Three identical Seattle routes that still fly route 18's points.
    for (; id < 28; ++id) {
        Route r = out[18];
        r.ID = id;
        r.NAME = "Seattle to Vancouver";
        r.MAP = "Scena_SEA";
        r.START = "SEA";
        r.END = "VAN";
        r.SPDTARGET = {10, 10, 10, 3, 1.5, 1.2};
        r.APRX_DIST = 80;
        out.push_back(std::move(r));
    }
    return out;
}

DataRoutes::DataRoutes() : static_(static_routes()) {}

// Takes an index into the list in use, not a route ID, and gives null outside it. The sign is
// tested before the cast, which would turn -1 into a huge index. The pointer aims into the list,
// so it must not be kept across a change of that list.
const Route* DataRoutes::at(long long position) const {
    const auto& list = routes();
    if (position < 0 || position >= static_cast<long long>(list.size())) return nullptr;
    return &list[static_cast<size_t>(position)];
}

}  // namespace orvanta
