/*
 * Produces the pictures and scene files of one aircraft from its design JSON. A Scheme of colours
 * is painted onto a square livery texture whose areas are the regions:: rectangles, and the same
 * texture is then sampled by a small software rasteriser that draws the model's triangles into
 * thumbnails. Separately, the model's nodes are turned into scene JSON for the body and the gear.
 * write_aircraft_art() drives it all: it reads the inputs, builds the model once and passes that
 * one model to both the scenes and the thumbnails. In plane space +z points to the nose and +y up.
 */
#include "aircraft_art.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <limits>
#include <sstream>

#include "orv/log.h"
#include "plane_model.h"

namespace worldgen {

namespace {

// Width and height are both this size; rect_uv() and emblem() scale u and v alike by the width and
// so need a square picture.
constexpr int kLiverySize = 512;

// --- liveries -----------------------------------------------------------------------------
// A paint scheme: the colours of the body, the cheat line, the tail and the
// wings, and a few style switches.
struct Scheme {
    const char* top;        // upper fuselage
    const char* belly;      // lower fuselage
    const char* cheat;      // the line along the windows
    const char* cheat2;     // a thin second line under it
    const char* tail;       // fin
    const char* tail_mark;  // emblem on the fin
    const char* wing;       // wings and tailplane
    const char* engine;     // nacelles
    // Moves the belly's upper edge from u 0.14 to 0.22, just past the lower edge of the cheat line
    // at 0.2.
    bool lower_half;        // the belly colour comes up to the cheat line
    bool tail_cone;         // the tail colour runs onto the rear fuselage
    // Any value other than 0, 1 or 2 is drawn as the star.
    int emblem;             // 0 disc, 1 band, 2 chevron, 3 star
    bool cabin_windows;
};

// The seven airlines (catalog IDs 1..7) in their colours.
constexpr Scheme kAirlines[8] = {
    {"#f2f2f0", "#c5c8cc", "#8a9096", "#b4b8bc", "#8a9096", "#f2f2f0", "#c8ccd0", "#b8bcc0", false, false, 0,
     true},  // house
    {"#f4f4f2", "#c9ccd0", "#0b1f4d", "#f6b800", "#0b1f4d", "#f6b800", "#c8ccd0", "#0b1f4d", false, true, 0,
     true},  // Lifthans Ailines
    {"#f6f6f6", "#d9dcdf", "#c8102e", "#c8102e", "#c8102e", "#ffffff", "#cfd2d6", "#c8102e", false, false, 2,
     true},  // Aviasia
    {"#f5f7fa", "#cfd6de", "#1e5aa8", "#d22630", "#1e5aa8", "#ffffff", "#c9d0d8", "#9aa3ad", false, false, 1,
     true},  // Nordic
    {"#efe6d0", "#d9ccb0", "#7a1f2b", "#c9a24a", "#7a1f2b", "#c9a24a", "#cfc7b4", "#7a1f2b", false, true, 1,
     true},  // Air Classic
    {"#f4f4f4", "#c4c8cc", "#1b2a6b", "#f07a1a", "#1b2a6b", "#f07a1a", "#c8ccd0", "#1b2a6b", false, false, 2,
     true},  // AeroFleet
    {"#f7f7f7", "#00897b", "#00897b", "#c0ca33", "#00897b", "#c0ca33", "#cfd4d6", "#00897b", true, false, 0,
     true},  // AirGoal
    {"#f8f8f6", "#3a9d23", "#3a9d23", "#2c6e1a", "#3a9d23", "#ffffff", "#cdd3c8", "#3a9d23", true, true, 3,
     true},  // Green Bird
};

// The private planes' own paint.
Scheme private_scheme(const std::string& name) {
    // Names must match exactly, and the values follow the field order of Scheme: eight colours,
    // lower_half, tail_cone, emblem, cabin_windows.
    if (name == "Bae-Hawk")
        return {"#d01c1f", "#f2f2f2", "#f2f2f2", "#1a3c8c", "#d01c1f", "#f2f2f2",
                "#d01c1f", "#d01c1f", true,      true,      2,         false};
    if (name == "GlosterFk8")
        return {"#b9bec4", "#a9aeb4", "#2b4d8c", "#c8102e", "#b9bec4", "#c8102e",
                "#b9bec4", "#a9aeb4", false,     false,     0,         false};
    if (name == "AC500")
        return {"#f4f4f4", "#1f4e9c", "#1f4e9c", "#e0b020", "#f4f4f4", "#1f4e9c",
                "#f0f0f0", "#f4f4f4", true,      false,     1,         true};
    if (name == "A-26C")
        return {"#d7261e", "#f2f2f2", "#f2f2f2", "#f5c400", "#f5c400", "#d7261e",
                "#d7261e", "#d7261e", false,     true,      1,         false};
    if (name == "IL28")
        return {"#aeb6a8", "#9aa296", "#5a6650", "#c8102e", "#aeb6a8", "#c8102e",
                "#aeb6a8", "#9aa296", false,     false,     3,         false};
    // A private plane without paint of its own gets the house colours instead of an error.
    return kAirlines[0];
}

// Turns a position along the body into a texture v: the nose tip at z = len/2 gives v0, the tail
// end at -len/2 gives v1. With length 20, z = 5 lands (10 - 5) / 20 = a quarter of the way. A
// larger z means a smaller v, and the result is not clamped to the region.
double fus_v(const orv::Value& d, double z) {
    const double len = d.at("fuselage").value("length", 1.0);
    return (len / 2 - z) / len * (regions::kFuselage.v1 - regions::kFuselage.v0) + regions::kFuselage.v0;
}

void rect_uv(orv::Image& img, double u0, double v0, double u1, double v1, glm::vec4 c) {
    const double s = img.width();
    fill_rect(img, u0 * s, v0 * s, u1 * s, v1 * s, c);
}
// A band round the body in u (mirrored to both sides).
void band(orv::Image& img, double u0, double u1, double v0, double v1, glm::vec4 c) {
    rect_uv(img, u0, v0, u1, v1, c);
    // u runs once round the body, with the belly at 0 and 1 and the top at 0.5, so 0.2..0.235 on
    // one side becomes 0.765..0.8 on the other.
    rect_uv(img, 1 - u1, v0, 1 - u0, v1, c);
}

// The mark is centred a little off the middle of the rectangle, and its radius is 28% of the
// rectangle's height. The band is the exception in width: it spans the whole rectangle.
void emblem(orv::Image& img, const UvRect& r, int kind, glm::vec4 c) {
    const double s = img.width();
    const double cx = (r.u0 + (r.u1 - r.u0) * 0.55) * s, cy = (r.v0 + (r.v1 - r.v0) * 0.45) * s;
    const double rad = (r.v1 - r.v0) * s * 0.28;
    switch (kind) {
        case 0:
            fill_circle(img, cx, cy, rad, c);
            break;
        case 1:
            fill_rect(img, r.u0 * s, cy - rad * 0.35, r.u1 * s, cy + rad * 0.35, c);
            break;
        case 2:
            fill_polygon(
                img, {{cx - rad * 1.4, cy + rad}, {cx, cy - rad}, {cx + rad * 1.4, cy + rad}, {cx, cy}}, c);
            break;
        default: {
            std::vector<glm::dvec2> star;
            for (int i = 0; i < 10; ++i) {
                // Ten corners 36 degrees apart, starting straight up and alternating between the
                // full radius and 45% of it, give five points.
                const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? rad * 0.45 : rad;
                star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
            }
            fill_polygon(img, star, c);
        }
    }
}

// Later fills cover earlier ones, so the order of the steps is part of the design: windows go over
// the tail colour, the windscreen over the glazed nose, and the grain comes last to touch
// everything.
orv::Image paint_livery(const orv::Value& d, const Scheme& sc) {
    orv::Image img(kLiverySize, kLiverySize, to8(hex(sc.top)));
    const orv::Value& fd = d.at("fuselage");
    const double len = fd.value("length", 1.0), nose = fd.value("nose", 1.0), tail = fd.value("tail", 1.0);
    const double vf0 = regions::kFuselage.v0, vf1 = regions::kFuselage.v1;
    // Belly and lower half.
    band(img, 0.0, sc.lower_half ? 0.22 : 0.14, vf0, vf1, hex(sc.belly));
    // Cheat lines along the whole body.
    band(img, 0.2, 0.235, fus_v(d, len / 2 - nose * 0.55), vf1 - 0.02, hex(sc.cheat));
    // Starts further back than the main line, 0.75 instead of 0.55 nose lengths behind the tip,
    // and ends slightly sooner at the tail.
    band(img, 0.237, 0.25, fus_v(d, len / 2 - nose * 0.75), vf1 - 0.03, hex(sc.cheat2));
    // Tail colour onto the rear fuselage.
    if (sc.tail_cone) band(img, 0.3, 0.5, fus_v(d, -len / 2 + tail * 0.8), vf1, hex(sc.tail));
    // Cabin windows.
    const double cockpit_z = d.at("cockpit").value("z", 0.0);
    if (sc.cabin_windows) {
        const double pitch = 0.9;
        // The row starts 2 units behind the cockpit and stops before the tail taper. With length
        // 20, tail 5 and the cockpit at 8, z runs 6, 5.1 and so on while above -5.5, which gives
        // 13 windows a side.
        for (double z = cockpit_z - 2.0; z > -len / 2 + tail * 0.9; z -= pitch) {
            // Dividing by the length keeps a window 0.5 units long on any fuselage.
            const double v = fus_v(d, z), dv = 0.25 / len * (vf1 - vf0);
            band(img, 0.285, 0.305, v - dv, v + dv, hex("#26313c"));
        }
    }
    // Windscreen, or the glazed nose of the bombers.
    const bool glazed = fd.value("nose_kind", std::string()) == "glazed";
    if (glazed) {
        // Covers the full circumference, including the cheat lines where they reach into the nose;
        // eight light frame bars follow, one every 0.125 of u.
        rect_uv(img, 0.0, vf0, 1.0, fus_v(d, len / 2 - nose * 0.6), hex("#2a3e52"));
        for (double u = 0.0; u < 1.0; u += 0.125)
            rect_uv(img, u, vf0, u + 0.01, fus_v(d, len / 2 - nose * 0.6), hex("#8a9096"));
    }
    // The forward edge comes first because v grows towards the tail.
    const double wv0 = fus_v(d, cockpit_z + 1.0), wv1 = fus_v(d, cockpit_z - 0.1);
    rect_uv(img, 0.34, wv0, 0.66, wv1, hex("#1b2530"));
    // A centre post in the body colour splits the windscreen at the top line, u = 0.5.
    rect_uv(img, 0.495, wv0, 0.505, wv1, hex(sc.top));
    // Door outline.
    const orv::Value& door = d.at("door");
    // The sign picks the side of the body, positive for u 0.25 and negative for 0.75; zero means
    // no door is drawn. A design that omits the side gets 1.
    const int side = static_cast<int>(door.value("side", 1.0));
    if (side != 0) {
        const double u = side > 0 ? 0.25 : 0.75, v = fus_v(d, door.value("z", 0.0));
        // Half a unit each way makes the door one unit long; the outline's bars of 0.003 are about
        // 1.5 pixels thick.
        const double dv = 0.5 / len * (vf1 - vf0);
        const glm::vec4 line = hex("#5a6068");
        rect_uv(img, u - 0.07, v - dv, u + 0.07, v - dv + 0.003, line);
        rect_uv(img, u - 0.07, v + dv - 0.003, u + 0.07, v + dv, line);
        rect_uv(img, u - 0.07, v - dv, u - 0.067, v + dv, line);
        rect_uv(img, u + 0.067, v - dv, u + 0.07, v + dv, line);
    }
    // Wings and tailplane: light grey with the airline's colour at the tips.
    for (const UvRect& r : {regions::kWing, regions::kTailplane}) {
        rect_uv(img, r.u0, r.v0, r.u1, r.v1, hex(sc.wing));
        rect_uv(img, r.u0 + (r.u1 - r.u0) * 0.93, r.v0, r.u1, r.v1, hex(sc.cheat));
        // A thin darker line across the whole span at 71 to 73% of the region's v, drawn after the
        // tip colour so that it crosses the tip too.
        rect_uv(img, r.u0, r.v0 + (r.v1 - r.v0) * 0.71, r.u1, r.v0 + (r.v1 - r.v0) * 0.73,
                mix(hex(sc.wing), hex("#000000"), 0.3));
    }
    // Fin with the emblem.
    rect_uv(img, regions::kFin.u0, regions::kFin.v0, regions::kFin.u1, regions::kFin.v1, hex(sc.tail));
    emblem(img, regions::kFin, sc.emblem, hex(sc.tail_mark));
    // Nacelles, dark parts, glass.
    rect_uv(img, regions::kEngine.u0, regions::kEngine.v0, regions::kEngine.u1, regions::kEngine.v1,
            hex(sc.engine));
    // The first 0.012 of v, about 6 pixels, becomes a pale rim in every scheme, so it must follow
    // the nacelle fill.
    rect_uv(img, regions::kEngine.u0, regions::kEngine.v0, regions::kEngine.u1, regions::kEngine.v0 + 0.012,
            hex("#d0d4d8"));
    rect_uv(img, regions::kDark.u0, regions::kDark.v0, regions::kDark.u1, regions::kDark.v1, hex("#2a2c30"));
    rect_uv(img, regions::kGlass.u0, regions::kGlass.v0, regions::kGlass.u1, regions::kGlass.v1,
            hex("#22364a"));
    // A little grain so large areas do not look flat.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const float g = static_cast<float>(1.0 + 0.025 * value_noise(x / 3.0, y / 3.0, 99));
            glm::vec4 c = orv::Color::from_rgba8(img.pixel(x, y));
            // One factor scales red, green and blue together, so the grain changes brightness and
            // not hue. The clamp keeps near-white paint in range when the factor exceeds 1.
            img.set_pixel(x, y, to8(glm::clamp(glm::vec4(glm::vec3(c) * g, 1.0f), 0.0f, 1.0f)));
        }
    return img;
}

// --- thumbnails -----------------------------------------------------------------------------
// The model's own triangles drawn flat-shaded with the livery, orthographic.
struct View {
    // screen x, screen y (down), depth (larger is nearer) from a plane-space point
    glm::dvec3 (*project)(glm::dvec3);
    // Need not have unit length; draw_view() normalises it.
    glm::dvec3 light;  // plane space, towards the light
};

// Seen from +x with the nose to the left: a nose point at z = 10 lands at screen x = -10. Height
// is negated because screen y grows downwards.
glm::dvec3 side_view(glm::dvec3 p) { return {-p.z, -p.y, p.x}; }
glm::dvec3 top_view(glm::dvec3 p) { return {-p.z, p.x, p.y}; }

// Fits the whole model into the w by h rectangle at (x0, y0) and draws it with a depth buffer. The
// projected model must have some extent in both screen directions, since the scale divides by it.
void draw_view(orv::Image& img, const Soup& s, const orv::Image& tex, const View& v, int x0, int y0, int w,
               int h) {
    // Starting with the limits reversed lets the first point set both.
    glm::dvec2 lo(1e9), hi(-1e9);
    for (const glm::dvec3& p : s.positions) {
        const glm::dvec3 q = v.project(p);
        lo = glm::min(lo, glm::dvec2(q));
        hi = glm::max(hi, glm::dvec2(q));
    }
    // One scale for both axes keeps the proportions, with at least 4 pixels free at each edge. A
    // 20 by 5 model in 320 by 128 gets min(312 / 20, 120 / 5) = 15.6, then is centred with offsets
    // 4 and 25.
    const double scale = std::min((w - 8) / (hi.x - lo.x), (h - 8) / (hi.y - lo.y));
    const glm::dvec2 off(x0 + (w - (hi.x - lo.x) * scale) / 2, y0 + (h - (hi.y - lo.y) * scale) / 2);
    // Larger depth is nearer, so empty pixels start at minus infinity. The buffer belongs to this
    // call, so two views in one picture cannot hide each other.
    std::vector<double> depth(static_cast<size_t>(img.width()) * img.height(),
                              -std::numeric_limits<double>::infinity());
    const glm::dvec3 l = glm::normalize(v.light);
    for (size_t t = 0; t + 2 < s.positions.size(); t += 3) {
        glm::dvec3 q[3];
        for (int k = 0; k < 3; ++k) {
            const glm::dvec3 p = v.project(s.positions[t + k]);
            q[k] = {(p.x - lo.x) * scale + off.x, (p.y - lo.y) * scale + off.y, p.z};
        }
        const glm::dvec3 n = glm::normalize(s.normals[t] + s.normals[t + 1] + s.normals[t + 2]);
        // One shade per triangle: 1.0 when facing the light, falling to 0.5 for faces turned away,
        // so the unlit side keeps half its colour.
        const double shade = 0.5 + 0.5 * std::max(0.0, glm::dot(n, l));
        // Twice the signed area. Both windings are drawn, because dividing by the signed value
        // makes the weights positive inside either way; triangles seen edge-on are skipped before
        // that division.
        const double area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
        if (std::abs(area) < 1e-9) continue;
        // The pixel box is cut to the view's rectangle, so a view never paints into its neighbour.
        const int bx0 = std::max(x0, static_cast<int>(std::floor(std::min({q[0].x, q[1].x, q[2].x}))));
        const int bx1 = std::min(x0 + w - 1, static_cast<int>(std::ceil(std::max({q[0].x, q[1].x, q[2].x}))));
        const int by0 = std::max(y0, static_cast<int>(std::floor(std::min({q[0].y, q[1].y, q[2].y}))));
        const int by1 = std::min(y0 + h - 1, static_cast<int>(std::ceil(std::max({q[0].y, q[1].y, q[2].y}))));
        for (int y = by0; y <= by1; ++y)
            for (int x = bx0; x <= bx1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // Barycentric weights at the pixel's centre. They add up to 1, and a negative one
                // means the centre lies outside.
                const double w0 = ((q[1].x - px) * (q[2].y - py) - (q[2].x - px) * (q[1].y - py)) / area;
                const double w1 = ((q[2].x - px) * (q[0].y - py) - (q[0].x - px) * (q[2].y - py)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const double z = w0 * q[0].z + w1 * q[1].z + w2 * q[2].z;
                double& dz = depth[static_cast<size_t>(y) * img.width() + x];
                // On equal depth the triangle drawn first stays, so coplanar faces resolve by
                // their order in the soup.
                if (z <= dz) continue;
                dz = z;
                // Plain linear mixing is exact here because the projection has no perspective.
                const glm::dvec2 uv = s.uvs[t] * w0 + s.uvs[t + 1] * w1 + s.uvs[t + 2] * w2;
                // Takes the nearest texel; the clamp brings u = 1.0, which would give column 512,
                // back to 511.
                const int tx = std::clamp(static_cast<int>(uv.x * tex.width()), 0, tex.width() - 1);
                const int ty = std::clamp(static_cast<int>(uv.y * tex.height()), 0, tex.height() - 1);
                glm::vec4 c = orv::Color::from_rgba8(tex.pixel(tx, ty));
                c = glm::vec4(glm::vec3(c) * static_cast<float>(shade), 1.0f);
                img.set_pixel(x, y, to8(c));
            }
    }
}

orv::Image side_thumb(const PlaneModel& m, const orv::Image& tex) {
    orv::Image img(320, 128);
    draw_view(img, m.all, tex, {side_view, {0.6, 0.7, 0.4}}, 0, 0, 320, 128);
    return img;
}

// The top view fills the upper 200 rows and the side view the lower 120. Each is fitted on its
// own, so their scales can differ.
orv::Image two_view_thumb(const PlaneModel& m, const orv::Image& tex) {
    orv::Image img(320, 320);
    draw_view(img, m.all, tex, {top_view, {0.3, 1.0, 0.3}}, 0, 0, 320, 200);
    draw_view(img, m.all, tex, {side_view, {0.6, 0.7, 0.4}}, 0, 200, 320, 120);
    return img;
}

// --- scenes ---------------------------------------------------------------------------------
orv::Value vec3(glm::dvec3 v) {
    // Three decimals keep the JSON short: 1.23456 is written as 1.235.
    const auto r = [](double x) { return std::round(x * 1000.0) / 1000.0; };
    return orv::Value::array({r(v.x), r(v.y), r(v.z)});
}

// Nodes without a material of their own take the body material, and a zero rotation is left out.
orv::Value node_value(const ModelNode& n, const std::string& body_material) {
    orv::Value props = {{"position", vec3(n.position)}};
    if (n.rotation != glm::dvec3(0)) props["rotation_degrees"] = vec3(n.rotation);
    props["mesh"] = n.mesh.mesh_value();
    props["material"] = n.material.empty() ? body_material : n.material;
    // Copied last, so a setting with the same key replaces the position, mesh or material set
    // above.
    if (n.settings.is_object())
        for (auto it = n.settings.begin(); it != n.settings.end(); ++it) props[it.key()] = it.value();
    orv::Value node = {{"name", n.name}, {"type", "MeshInstance3D"}, {"props", props}};
    if (!n.script.empty()) node["script"] = n.script;
    return node;
}

// The main mesh is referred to by path, which must stay in step with the Model.mesh.json name used
// in write_aircraft_art(); the moving or separate parts carry their mesh inside the scene.
orv::Value body_scene(const PlaneModel& m, const std::string& folder) {
    const std::string material = folder + "/materials/body";
    orv::Value children = orv::Value::array();
    children.push_back({{"name", "Model"},
                        {"type", "MeshInstance3D"},
                        {"props", {{"mesh", folder + "/model/Model"}, {"material", material}}}});
    for (const ModelNode& n : m.body_parts) children.push_back(node_value(n, material));
    return {{"name", "body"}, {"type", "Node3D"}, {"children", children}};
}

// Builds a tree two levels deep: nodes without a parent become legs, and nodes naming a leg become
// its children. A part has to name a top-level leg to appear in the scene, and leg names should be
// unique, as children are matched by name.
orv::Value gear_scene(const PlaneModel& m, const std::string& folder) {
    const std::string material = folder + "/materials/body";
    orv::Value children = orv::Value::array();
    for (const ModelNode& n : m.gear) {
        if (!n.parent.empty()) continue;
        orv::Value leg = node_value(n, material);
        orv::Value kids = orv::Value::array();
        for (const ModelNode& w : m.gear)
            if (w.parent == n.name) kids.push_back(node_value(w, material));
        leg["children"] = kids;
        children.push_back(leg);
    }
    return {{"name", "moveParts"}, {"type", "Node3D"}, {"children", children}};
}

bool read_json(const std::string& path, orv::Value& out) {
    std::ifstream f(path);
    if (!f) {
        orv::log_error("worldgen: cannot read " + path);
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    // Parsing with exceptions off gives a discarded value for bad JSON, which is tested next; the
    // output has been overwritten by then.
    out = orv::Value::parse(ss.str(), nullptr, false);
    if (out.is_discarded()) {
        orv::log_error("worldgen: not valid JSON: " + path);
        return false;
    }
    return true;
}

}  // namespace

// Both inputs are read before anything is written, so a missing or invalid one leaves the output
// untouched.
bool write_aircraft_art(const Output& out, const std::string& content_src, const std::string& name) {
    const std::string folder = "Assets/Fabs/Airliners/" + name;
    orv::Value design, record;
    if (!read_json(content_src + "/" + folder + "/model/design.json", design)) return false;
    if (!read_json(content_src + "/" + folder + "/data/data", record)) return false;
    // A record without this entry counts as an airliner.
    const bool is_private = record.value("/plane/PRIVATE"_json_pointer, false);

    const PlaneModel m = build_plane_model(design);
    bool ok = out.text(folder + "/model/Model.mesh.json", m.body.mesh_value().dump());
    // The write stands before && ok so that it still runs after an earlier failure; one failure
    // keeps the result false to the end.
    ok = out.text(folder + "/model/body.scene.json", body_scene(m, folder).dump()) && ok;
    ok = out.text(folder + "/model/gear.scene.json", gear_scene(m, folder).dump()) && ok;

    // Picture 0 is the plane's own paint: its private scheme, or the house colours for an
    // airliner.
    const orv::Image own = paint_livery(design, is_private ? private_scheme(name) : kAirlines[0]);
    ok = out.jpg(folder + "/texture/0.jpg", own, 92) && ok;
    // An airliner flies in its airline's livery: one picture per airline,
    // and its side view in that livery for the screens that show the
    // player's own fleet.
    if (!is_private)
        for (int id = 1; id <= 7; ++id) {
            const orv::Image livery = paint_livery(design, kAirlines[id]);
            ok = out.jpg(folder + "/texture/" + std::to_string(id) + ".jpg", livery, 92) && ok;
            ok = out.png(folder + "/thumb/SView_" + std::to_string(id) + ".png", side_thumb(m, livery)) && ok;
        }
    ok = out.png(folder + "/thumb/SView.png", side_thumb(m, own)) && ok;
    ok = out.png(folder + "/thumb/2View.png", two_view_thumb(m, own)) && ok;
    return ok;
}

}  // namespace worldgen
