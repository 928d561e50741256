/*
 * Turns a design value (lengths, angles, engine and gear lists) into a low-poly aircraft in
 * metres, with the nose towards +z, up as +y and the left side as +x. The helpers below write
 * triangles into a Soup, whose quad and tri functions settle normals and winding so the shape code
 * need not. Fixed geometry goes straight into the body in plane space, while moving parts become
 * nodes with their own origin and rotation. The build runs in order, because the fin needs the
 * fuselage, a fin-mounted tailplane needs the fin, and gear legs look up engines and wing. A last
 * step puts every node back into plane space and joins it with the body.
 */
#include "plane_model.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace worldgen {

namespace {

using glm::dvec2;
using glm::dvec3;

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }

// A missing key and a value of the wrong type both give the fallback, so a misspelt key in a
// design shows up as a zero dimension and not as an error.
double num(const orv::Value& o, const char* key, double fallback = 0) {
    auto it = o.find(key);
    return (it != o.end() && it->is_number()) ? it->get<double>() : fallback;
}
std::string str(const orv::Value& o, const char* key, const char* fallback = "") {
    auto it = o.find(key);
    return (it != o.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// --- the fuselage's shape -------------------------------------------------------------------
struct Fuselage {
    // Filled by position from a braced list in build_plane_model, so the order of these fields
    // matters. half_w and half_h are half sizes of the cabin section; nose and tail are the
    // lengths of the tapering ends; rise is a factor on half_h.
    double length, half_w, half_h, nose, tail, rise;
    std::string nose_kind;

    double front() const { return length / 2; }
    double back() const { return -length / 2; }
    // Scale of the cross-section (1 in the cabin) and the height of its centre.
    double scale(double z) const {
        // The strict comparisons against zn and zt keep a zero nose or tail length from giving 0 /
        // 0 at the very end. Past the ends t is clamped to 1, so sampling a little outside the
        // body returns the end section.
        const double zn = front() - nose, zt = back() + tail;
        if (z > zn) {
            const double t = std::clamp((z - zn) / nose, 0.0, 1.0);
            if (nose_kind == "pointed") return std::max(0.04, std::pow(1 - t, 0.75));
            if (nose_kind == "glazed") return std::max(0.18, std::sqrt(std::max(0.0, 1 - std::pow(t, 1.7))));
            // A quarter ellipse: at t = 0.6 the section is sqrt(1 - 0.36) = 0.8 of the cabin. The
            // lower limit leaves a small blunt tip instead of a point, and that tip is closed
            // later by a fan of triangles.
            return std::max(0.14, std::sqrt(std::max(0.0, 1 - t * t)));
        }
        if (z < zt) {
            const double t = std::clamp((zt - z) / tail, 0.0, 1.0);
            // Ends at 1 - 0.78 = 0.22 of the cabin section, so the tail is blunt as well.
            return 1 - 0.78 * std::pow(t, 1.25);
        }
        return 1;
    }
    double centre_y(double z) const {
        const double zn = front() - nose, zt = back() + tail;
        if (z > zn) {
            const double t = std::clamp((z - zn) / nose, 0.0, 1.0);
            return nose_kind == "airliner" ? -0.12 * half_h * t * t : 0.0;
        }
        if (z < zt) {
            const double t = std::clamp((zt - z) / tail, 0.0, 1.0);
            // The second term caps the rise so that centre plus scaled half height never exceeds
            // half_h, which keeps the tail's top line from climbing above the cabin roof. At the
            // very end the scale is 0.22, so the centre can rise by at most 0.78 of half_h.
            return std::min(rise * half_h * std::pow(t, 1.4), half_h * (1 - scale(z)));
        }
        return 0;
    }
    double top(double z) const { return centre_y(z) + half_h * scale(z); }
    double bottom(double z) const { return centre_y(z) - half_h * scale(z); }
    double half_width(double z) const { return half_w * scale(z); }
    // Point of the surface at angle phi (0 the belly, pi/2 the left side, pi the top).
    dvec3 at(double z, double phi) const {
        const double s = scale(z);
        return {half_w * s * std::sin(phi), centre_y(z) - half_h * s * std::cos(phi), z};
    }
};

// --- a tapered slab (wings, tails, fins) --------------------------------------------------------
// Defined by its root leading edge, its tip leading edge, the chord at both
// ends, the chord direction (unit, towards the trailing edge) and the
// thickness direction (unit, "up" of the surface).
struct Slab {
    // s runs from 0 at the root to 1 at the tip and c from 0 at the leading edge to 1 at the
    // trailing edge; all the methods below use these two fractions.
    dvec3 root_le, tip_le;
    // The thickness is a fraction of the local chord, not metres: 0.12 on a 4 m chord is 0.48 m at
    // the thickest place, and it shrinks with the chord towards the tip.
    double root_chord, tip_chord, thickness;
    dvec3 chord_dir{0, 0, -1};
    dvec3 up{0, 1, 0};

    double chord(double s) const { return root_chord + (tip_chord - root_chord) * s; }
    dvec3 le(double s) const { return root_le + (tip_le - root_le) * s; }
    // A point at span fraction s, chord fraction c, on the upper (+1) or lower (-1) skin.
    dvec3 at(double s, double c, int side) const {
        const double ch = chord(s);
        return le(s) + chord_dir * (c * ch) + up * (side * 0.5 * thickness * ch * profile(c));
    }
    // The same point as at() but on the middle plane, without thickness. Hinge lines and the
    // inside points for quad() are taken from here.
    dvec3 mid(double s, double c) const { return le(s) + chord_dir * (c * chord(s)); }
    static double profile(double c) {
        // A thick, rounded front and a thin trailing edge.
        static const double cs[] = {0.0, 0.08, 0.3, 0.6, 0.8, 1.0};
        static const double ts[] = {0.35, 0.85, 1.0, 0.7, 0.42, 0.08};
        // Linear between the table's knots. For c = 0.72 the segment is 0.6 to 0.8, which gives
        // 0.7 - 0.28 * 0.6 = 0.532 of the full thickness.
        for (int i = 0; i < 5; ++i)
            if (c <= cs[i + 1]) return ts[i] + (ts[i + 1] - ts[i]) * (c - cs[i]) / (cs[i + 1] - cs[i]);
        return ts[5];
    }
    // The hinge line of a trailing-edge surface at chord fraction `c`.
    dvec3 hinge_dir(double c) const { return glm::normalize(mid(1, c) - mid(0, c)); }
};

// Skins of a slab between span fractions s0..s1 and chord fractions c0..c1,
// closed at the ends; uv from `region` (u along the span, v along the chord,
// or swapped with `chord_is_u`).
void slab_part(Soup& out, const Slab& w, double s0, double s1, double c0, double c1, const UvRect& region,
               bool chord_is_u, bool close_ends = true) {
    // These are the knots of Slab::profile. The skin is cut at each knot inside the part, so the
    // flat strips follow the profile exactly; a knot changed in one table has to change in the
    // other.
    static const double kChords[] = {0.0, 0.08, 0.3, 0.6, 0.8, 1.0};
    // A part from 0 to 0.72 gets the cuts 0, 0.08, 0.3, 0.6 and 0.72. The small margins drop a
    // knot that falls on c0 or c1, which would otherwise make a strip without width.
    std::vector<double> cs{c0};
    for (double c : kChords)
        if (c > c0 + 1e-6 && c < c1 - 1e-6) cs.push_back(c);
    cs.push_back(c1);
    // The picture coordinates come from the fractions of the whole slab, not of this part, so a
    // flap shows its own piece of the wing's picture and lines up with the fixed skin beside it.
    const auto uv = [&](double s, double c) {
        const double cu = (c - 0.0), su = s;
        return chord_is_u ? region.at(cu, 1 - su) : region.at(su, cu);
    };
    for (int side : {1, -1})
        for (size_t i = 0; i + 1 < cs.size(); ++i) {
            const double ca = cs[i], cb = cs[i + 1];
            // A point just across the middle plane from this skin. quad() turns the normal away
            // from it, so the upper skin faces up and the lower one down, whatever the order of
            // the corners.
            const dvec3 inside =
                (w.mid(s0, (ca + cb) / 2) + w.mid(s1, (ca + cb) / 2)) * 0.5 - w.up * (side * 1e-3);
            out.quad(w.at(s0, ca, side), w.at(s1, ca, side), w.at(s1, cb, side), w.at(s0, cb, side),
                     uv(s0, ca), uv(s1, ca), uv(s1, cb), uv(s0, cb), inside);
        }
    // Leading / trailing faces of the part (where it was cut from the rest).
    const dvec3 centre = (w.mid(s0, (c0 + c1) / 2) + w.mid(s1, (c0 + c1) / 2)) * 0.5;
    for (double c : {c0, c1}) {
        // Faces are made at cuts within the chord: for 0 to 0.72 that is the one at 0.72, and for
        // 0.72 to 1 it is again the one at 0.72, so a deflected flap shows a closed edge on both
        // sides of the gap.
        if ((c <= 0.0 + 1e-6 && c0 <= 1e-6) || c >= 1 - 1e-6) continue;
        out.quad(w.at(s0, c, 1), w.at(s0, c, -1), w.at(s1, c, -1), w.at(s1, c, 1), uv(s0, c), uv(s0, c),
                 uv(s1, c), uv(s1, c), centre);
    }
    if (!close_ends) return;
    // The end faces are built strip by strip from the same cuts as the skins, so their edges meet
    // the skins corner to corner.
    for (double s : {s0, s1})
        for (size_t i = 0; i + 1 < cs.size(); ++i) {
            const double ca = cs[i], cb = cs[i + 1];
            out.quad(w.at(s, ca, 1), w.at(s, cb, 1), w.at(s, cb, -1), w.at(s, ca, -1), uv(s, ca), uv(s, cb),
                     uv(s, cb), uv(s, ca), centre);
        }
}

// A tube along a line (nacelles, booms), rings of radii, closed by discs.
void tube(Soup& out, dvec3 front, dvec3 back, const std::vector<double>& radii, int segs,
          const UvRect& region, bool dark_front, bool dark_back, double flatten = 1.0) {
    // front and back have to differ and radii needs at least two entries, since the ring positions
    // divide by rings - 1. The rings are spaced evenly along the line: four radii sit at 0, 1/3,
    // 2/3 and 1.
    const dvec3 axis = glm::normalize(back - front);
    // The y axis serves as the helper direction, but for a nearly vertical tube the cross product
    // would shrink towards zero, so x is taken there.
    dvec3 side = std::abs(axis.y) < 0.9 ? glm::normalize(glm::cross(dvec3(0, 1, 0), axis)) : dvec3(1, 0, 0);
    const dvec3 up = glm::normalize(glm::cross(axis, side));
    const int rings = static_cast<int>(radii.size());
    // One column more than there are segments: the last repeats the first in space but carries u =
    // 1 instead of 0. Without it the final segment would run the picture backwards across the
    // whole region.
    std::vector<std::vector<dvec3>> p(rings, std::vector<dvec3>(segs + 1));
    std::vector<std::vector<dvec3>> n(rings, std::vector<dvec3>(segs + 1));
    for (int r = 0; r < rings; ++r) {
        const dvec3 c = front + (back - front) * (static_cast<double>(r) / (rings - 1));
        for (int k = 0; k <= segs; ++k) {
            const double a = 2 * kPi * k / segs;
            // Angle 0 points down, as on the fuselage, so u = 0.5 is the top of a horizontal tube.
            const dvec3 dir = side * std::sin(a) - up * (std::cos(a) * flatten);
            p[r][k] = c + dir * radii[static_cast<size_t>(r)];
            n[r][k] = glm::normalize(side * std::sin(a) - up * std::cos(a));
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        for (int k = 0; k < segs; ++k) {
            const double u0 = static_cast<double>(k) / segs, u1 = static_cast<double>(k + 1) / segs;
            const double v0 = static_cast<double>(r) / (rings - 1),
                         v1 = static_cast<double>(r + 1) / (rings - 1);
            out.tri(p[r][k], p[r + 1][k], p[r + 1][k + 1], n[r][k], n[r + 1][k], n[r + 1][k + 1],
                    region.at(u0, v0), region.at(u0, v1), region.at(u1, v1));
            out.tri(p[r][k], p[r + 1][k + 1], p[r][k + 1], n[r][k], n[r + 1][k + 1], n[r][k + 1],
                    region.at(u0, v0), region.at(u1, v1), region.at(u1, v0));
        }
    const auto disc = [&](int r, const dvec3& normal, bool dark) {
        // The middle is pushed 2 cm outwards, which makes the cap a very flat cone. All its
        // corners share one picture point, so it takes a single colour from the region.
        const dvec3 c = front + (back - front) * (static_cast<double>(r) / (rings - 1)) + normal * 0.02;
        const UvRect& reg = dark ? regions::kDark : region;
        for (int k = 0; k < segs; ++k)
            out.tri(c, p[r][k], p[r][k + 1], normal, normal, normal, reg.at(0.5, 0.5), reg.at(0.5, 0.5),
                    reg.at(0.5, 0.5));
    };
    // An end that tapers to a point needs no cap; the propeller's spinner starts with radius 0 for
    // this reason.
    if (radii.front() > 1e-4) disc(0, -axis, dark_front);
    if (radii.back() > 1e-4) disc(rings - 1, axis, dark_back);
}

// An axis-aligned box (struts, pylons).
void box(Soup& out, dvec3 centre, dvec3 size, const UvRect& region) {
    const dvec3 h = size * 0.5;
    const dvec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (int sgn : {1, -1}) {
            const dvec3 nrm = axes[a] * static_cast<double>(sgn);
            const dvec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const dvec3 c = centre + nrm * h[a];
            const dvec3 du = u * h[(a + 1) % 3], dv = v * h[(a + 2) % 3];
            // With the box's centre as the inside point, quad() turns all six faces outwards, so
            // the two signs can share one corner order.
            out.quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, region.at(0, 0), region.at(1, 0),
                     region.at(1, 1), region.at(0, 1), centre);
        }
}

// A half ellipsoid on top of a point (canopies).
void bubble(Soup& out, dvec3 centre, double half_len, double half_w, double height, const UvRect& region) {
    // The rings run from the top down to the rim at the height of centre, and the underside stays
    // open, so the rim has to be sunk into whatever carries it.
    const int segs = 10, rings = 5;
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < segs; ++k) {
            const auto pt = [&](int rr, int kk, dvec3& n) {
                const double th = kPi / 2 * rr / rings;  // 0 at the top
                const double a = 2 * kPi * kk / segs;
                const dvec3 unit(std::sin(th) * std::sin(a), std::cos(th), std::sin(th) * std::cos(a));
                // The normal of an ellipsoid is the unit direction divided by the half axes, not
                // the direction itself; a long, low canopy would otherwise be shaded like a ball.
                n = glm::normalize(dvec3(unit.x / half_w, unit.y / height, unit.z / half_len));
                return centre + dvec3(unit.x * half_w, unit.y * height, unit.z * half_len);
            };
            dvec3 n0, n1, n2, n3;
            const dvec3 a = pt(r, k, n0), b = pt(r + 1, k, n1), c = pt(r + 1, k + 1, n2),
                        d = pt(r, k + 1, n3);
            const dvec2 uv = region.at(0.5, 0.5);
            out.tri(a, b, c, n0, n1, n2, uv, uv, uv);
            // At the top ring a and d are the same point, so this triangle has no area there.
            // Passing normals in keeps tri() from having to derive one from it.
            out.tri(a, c, d, n0, n2, n3, uv, uv, uv);
        }
}

// A wheel whose axle is the node's x axis.
Soup wheel(double radius, double width) {
    Soup s;
    tube(s, {width / 2, 0, 0}, {-width / 2, 0, 0}, {radius, radius}, 10, regions::kDark, true, true);
    return s;
}

// A propeller in its node's own space: it turns about the node's x axis,
// which points along the flight; blades in the y-z plane.
Soup propeller(double diameter, int blades) {
    Soup s;
    const double r = diameter / 2;
    // The spinner lies along x with its point at +x. For a 2 m propeller it reaches from about
    // 0.16 m ahead of the node to 0.1 m behind it.
    tube(s, {0.45 * r * 0.35, 0, 0}, {-0.1, 0, 0}, {0.0, 0.12 * r, 0.14 * r}, 8, regions::kDark, false, true);
    for (int b = 0; b < blades; ++b) {
        const double a = 2 * kPi * b / blades;
        const dvec3 dir(0, std::cos(a), std::sin(a)), across(0, -std::sin(a), std::cos(a));
        const dvec3 root = dir * (0.1 * r), tip = dir * r;
        const double w0 = 0.09 * r, w1 = 0.05 * r, t = 0.02 * r;
        // Each blade is two parallel sheets set apart by this offset along the axle. mid lies
        // between them, so one sheet faces forward and the other back.
        const dvec3 off(t, 0, 0);
        const dvec2 uv = regions::kDark.at(0.5, 0.5);
        const dvec3 p[4] = {root - across * w0, root + across * w0, tip + across * w1, tip - across * w1};
        const dvec3 mid = (root + tip) * 0.5;
        s.quad(p[0] + off, p[1] + off, p[2] + off, p[3] + off, uv, uv, uv, uv, mid);
        s.quad(p[3] - off, p[2] - off, p[1] - off, p[0] - off, uv, uv, uv, uv, mid);
    }
    return s;
}

// Builds the part in plane space and then moves it into the node's frame with the same basis that
// the node's rotation describes, so placing the node at rest puts the part back exactly in its
// gap. Both hinge axes run outwards from the root, so one positive turn about z lifts the trailing
// edge on the left and lowers it on the right.
ModelNode surface_node(const std::string& name, const Slab& w, double s0, double s1, double c0, bool right,
                       const UvRect& region) {
    // The node sits on the hinge line at the part's inner end, its z axis along the hinge.
    ModelNode n;
    n.name = name;
    dvec3 axis = w.hinge_dir(c0);
    const dvec3 origin = w.mid(s0, c0);
    n.position = origin;
    n.rotation = euler_for_z_axis(axis);
    Soup part;
    slab_part(part, w, s0, s1, c0, 1.0, region, false);
    (void)right;
    n.mesh = part.to_local(basis_from_euler_degrees(n.rotation), origin);
    return n;
}

// Flipping x of the two leading-edge points is enough while chord_dir and up have no x part, which
// holds for the wing and the tailplane. The winding needs no care here, since quad() works it out
// from the inside point.
Slab mirrored(const Slab& w) {
    Slab m = w;
    m.root_le.x = -m.root_le.x;
    m.tip_le.x = -m.tip_le.x;
    return m;
}

}  // namespace

// --- Soup ------------------------------------------------------------------------------------

void Soup::tri(dvec3 a, dvec3 b, dvec3 c, dvec2 ua, dvec2 ub, dvec2 uc) {
    dvec3 n = glm::cross(b - a, c - a);
    const double len = glm::length(n);
    // Three points in a line have no normal of their own, so up stands in and no division by zero
    // gets into the mesh.
    n = len > 0 ? n / len : dvec3(0, 1, 0);
    tri(a, b, c, n, n, n, ua, ub, uc);
}

void Soup::tri(dvec3 a, dvec3 b, dvec3 c, dvec3 na, dvec3 nb, dvec3 nc, dvec2 ua, dvec2 ub, dvec2 uc) {
    // Front faces wind counter-clockwise as seen from the side the normals face.
    const dvec3 f = glm::cross(b - a, c - a);
    // Swapping two corners reverses the winding, and their normals and picture points have to move
    // with them. Callers may therefore pass corners in either direction as long as the normals are
    // right.
    if (glm::dot(f, na + nb + nc) < 0) {
        std::swap(b, c);
        std::swap(nb, nc);
        std::swap(ub, uc);
    }
    positions.insert(positions.end(), {a, b, c});
    normals.insert(normals.end(), {na, nb, nc});
    uvs.insert(uvs.end(), {ua, ub, uc});
}

// The corners must go round the edge in order, and inside must lie off the quad's plane, behind
// the face. The normal is the area-weighted mean of both triangles, so a slightly twisted quad is
// still shaded flat. A quad without area adds nothing.
void Soup::quad(dvec3 a, dvec3 b, dvec3 c, dvec3 d, dvec2 ua, dvec2 ub, dvec2 uc, dvec2 ud, dvec3 inside) {
    dvec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const double len = glm::length(n);
    if (len <= 1e-12) return;
    n /= len;
    if (glm::dot(n, (a + b + c + d) * 0.25 - inside) < 0) n = -n;
    tri(a, b, c, n, n, n, ua, ub, uc);
    tri(a, c, d, n, n, n, ua, uc, ud);
}

// Plain joining is enough because the triangles are stored as corner triples, without indices that
// would need shifting.
void Soup::append(const Soup& o) {
    positions.insert(positions.end(), o.positions.begin(), o.positions.end());
    normals.insert(normals.end(), o.normals.begin(), o.normals.end());
    uvs.insert(uvs.end(), o.uvs.begin(), o.uvs.end());
}

Soup Soup::to_local(const glm::dmat3& basis, dvec3 origin) const {
    const glm::dmat3 inv = glm::transpose(basis);  // rotations only
    Soup s;
    s.uvs = uvs;
    for (const dvec3& p : positions) s.positions.push_back(inv * (p - origin));
    for (const dvec3& n : normals) s.normals.push_back(inv * n);
    return s;
}

orv::Value Soup::mesh_value() const {
    // Three decimals: positions to the millimetre and picture points to a thousandth, so 1/14 is
    // stored as 0.071. This keeps the written mesh short.
    const auto r = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    orv::Value verts = orv::Value::array(), norms = orv::Value::array(), uv = orv::Value::array();
    for (const dvec3& p : positions) {
        verts.push_back(r(p.x));
        verts.push_back(r(p.y));
        verts.push_back(r(p.z));
    }
    for (const dvec3& n : normals) {
        norms.push_back(r(n.x));
        norms.push_back(r(n.y));
        norms.push_back(r(n.z));
    }
    for (const dvec2& t : uvs) {
        uv.push_back(r(t.x));
        uv.push_back(r(t.y));
    }
    return {{"type", "ArrayMesh"}, {"vertices", verts}, {"normals", norms}, {"uvs", uv}};
}

// glm takes the numbers column by column. The product turns about z first, then x, then y;
// euler_for_z_axis and the placing step at the end of the build rely on this order.
glm::dmat3 basis_from_euler_degrees(dvec3 deg) {
    const double x = rad(deg.x), y = rad(deg.y), z = rad(deg.z);
    const glm::dmat3 ry(std::cos(y), 0, -std::sin(y), 0, 1, 0, std::sin(y), 0, std::cos(y));
    const glm::dmat3 rx(1, 0, 0, 0, std::cos(x), std::sin(x), 0, -std::sin(x), std::cos(x));
    const glm::dmat3 rz(std::cos(z), std::sin(z), 0, -std::sin(z), std::cos(z), 0, 0, 0, 1);
    return ry * rx * rz;
}

// The inverse of the above for the z axis alone: (1, 0, 0) gives a yaw of 90 and (0, 1, 0) a pitch
// of -90. Roll is left at 0 because it does not move the z axis. The input must not be zero; the
// clamp catches a component that rounding pushed past 1.
dvec3 euler_for_z_axis(dvec3 z) {
    z = glm::normalize(z);
    const double yaw = std::atan2(z.x, z.z), pitch = -std::asin(std::clamp(z.y, -1.0, 1.0));
    return {pitch * 180 / kPi, yaw * 180 / kPi, 0};
}

// --- the model ---------------------------------------------------------------------------------

PlaneModel build_plane_model(const orv::Value& d) {
    PlaneModel m;
    m.design = d;
    m.name = str(d, "name");
    const orv::Value& fd = d.at("fuselage");
    // length has to be greater than zero, since the picture coordinates divide by it. Without a
    // height the section is a circle of the given diameter.
    Fuselage f{num(fd, "length"),
               num(fd, "diameter") / 2,
               num(fd, "height", num(fd, "diameter")) / 2,
               num(fd, "nose"),
               num(fd, "tail"),
               num(fd, "tail_rise"),
               str(fd, "nose_kind", "airliner")};

    // Fuselage: rings from the nose to the tail, u round the body.
    {
        const int segs = 14;
        std::vector<double> zs;
        const int nose_n = 7, tail_n = 6;
        for (int i = 0; i <= nose_n; ++i)
            zs.push_back(f.front() - f.nose * (1 - std::cos(kPi / 2 * i / nose_n)));
        for (double t : {0.33, 0.66}) zs.push_back(f.front() - f.nose - (f.length - f.nose - f.tail) * t);
        for (int i = 0; i <= tail_n; ++i)
            zs.push_back(f.back() + f.tail * (1 - static_cast<double>(i) / tail_n));
        std::sort(zs.begin(), zs.end(), std::greater<>());
        // The nose, cabin and tail lists share rings where they meet, and a zero nose or tail
        // length folds its rings into one. Repeated rings would give strips without area.
        zs.erase(std::unique(zs.begin(), zs.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }),
                 zs.end());
        // Runs from v0 at the nose to v1 at the tail. With a length of 20, z = 5 lies a quarter of
        // the way along. The door repeats this formula to find its place in the picture.
        const auto v_of = [&](double z) {
            return regions::kFuselage.v0 +
                   (f.front() - z) / f.length * (regions::kFuselage.v1 - regions::kFuselage.v0);
        };
        // Smooth normals from the neighbouring points of the grid.
        const auto normal = [&](double z, double phi) {
            const double dz = 0.05, dp = 0.05;
            const dvec3 a = f.at(z + dz, phi) - f.at(z - dz, phi);
            const dvec3 b = f.at(z, phi + dp) - f.at(z, phi - dp);
            // The cross product of the steps along and around the body may point either way, so it
            // is compared with the direction from the section's centre and flipped if it looks
            // inwards.
            dvec3 n = glm::cross(b, a);
            const dvec3 out = f.at(z, phi) - dvec3(0, f.centre_y(z), z);
            if (glm::dot(n, out) < 0) n = -n;
            return glm::normalize(n);
        };
        for (size_t i = 0; i + 1 < zs.size(); ++i)
            for (int k = 0; k < segs; ++k) {
                const double za = zs[i], zb = zs[i + 1];
                const double pa = 2 * kPi * k / segs, pb = 2 * kPi * (k + 1) / segs;
                const dvec2 ua(static_cast<double>(k) / segs, v_of(za)),
                    ub(static_cast<double>(k + 1) / segs, v_of(za));
                const dvec2 uc(static_cast<double>(k + 1) / segs, v_of(zb)),
                    ud(static_cast<double>(k) / segs, v_of(zb));
                m.body.tri(f.at(za, pa), f.at(za, pb), f.at(zb, pb), normal(za, pa), normal(za, pb),
                           normal(zb, pb), ua, ub, uc);
                m.body.tri(f.at(za, pa), f.at(zb, pb), f.at(zb, pa), normal(za, pa), normal(zb, pb),
                           normal(zb, pa), ua, uc, ud);
            }
        // Close both ends.
        for (double z : {zs.front(), zs.back()}) {
            const dvec3 c(0, f.centre_y(z), z);
            const dvec3 nrm(0, 0, z > 0 ? 1 : -1);
            for (int k = 0; k < segs; ++k) {
                const dvec2 uv(0.5, v_of(z));
                m.body.tri(c, f.at(z, 2 * kPi * k / segs), f.at(z, 2 * kPi * (k + 1) / segs), nrm, nrm, nrm,
                           uv, uv, uv);
            }
        }
    }

    // Wings: a fixed part to 70 % chord over the whole span, fixed trailing
    // edges at the root and the tip, and flaps and ailerons as nodes.
    const orv::Value& wd = d.at("wing");
    const double semi = num(wd, "span") / 2;
    Slab wing;
    // The design's z is the middle of the root chord, hence the half chord added to reach the
    // leading edge. For a half span of 10, a dihedral of 5 degrees raises the tip 0.87 and a sweep
    // of 25 degrees sets its leading edge back 4.66.
    wing.root_le = {0, num(wd, "y"), num(wd, "z") + num(wd, "root_chord") / 2};
    wing.tip_le = {semi, num(wd, "y") + semi * std::tan(rad(num(wd, "dihedral"))),
                   wing.root_le.z - semi * std::tan(rad(num(wd, "sweep")))};
    wing.root_chord = num(wd, "root_chord");
    wing.tip_chord = num(wd, "tip_chord");
    wing.thickness = num(wd, "thickness", 0.12);
    constexpr double kHinge = 0.72;
    for (const Slab& w : {wing, mirrored(wing)}) {
        slab_part(m.body, w, 0.0, 1.0, 0.0, kHinge, regions::kWing, false);
        slab_part(m.body, w, 0.0, 0.12, kHinge, 1.0, regions::kWing, false);
        slab_part(m.body, w, 0.95, 1.0, kHinge, 1.0, regions::kWing, false);
    }
    const struct {
        // These ranges and the two fixed trailing edges above (0 to 0.12 and 0.95 to 1) cover the
        // span without gap or overlap, so a changed bound has to change in its neighbour too.
        const char* name;
        double s0, s1;
    } wing_parts[] = {{"flapIn", 0.12, 0.45}, {"flapEx", 0.45, 0.7}, {"aileron", 0.7, 0.95}};
    for (const auto& p : wing_parts) {
        m.body_parts.push_back(
            surface_node(std::string(p.name) + "_L", wing, p.s0, p.s1, kHinge, false, regions::kWing));
        m.body_parts.push_back(surface_node(std::string(p.name) + "_R", mirrored(wing), p.s0, p.s1, kHinge,
                                            true, regions::kWing));
    }

    // Fin.
    const orv::Value& vd = d.at("vtail");
    Slab fin;
    const double fin_mid = num(vd, "z");
    // The root is sunk a quarter of the local half height below the roof line, so that no gap
    // opens under the fin where the tail slopes away.
    const double fin_root_y = f.top(fin_mid) - 0.25 * f.half_h * f.scale(fin_mid);
    fin.root_le = {0, fin_root_y, fin_mid + num(vd, "root_chord") / 2};
    fin.tip_le = {0, fin_root_y + num(vd, "height"),
                  fin.root_le.z - num(vd, "height") * std::tan(rad(num(vd, "sweep")))};
    fin.root_chord = num(vd, "root_chord");
    fin.tip_chord = num(vd, "tip_chord");
    fin.thickness = num(vd, "thickness", 0.1);
    // The fin's thickness points sideways while its span runs up from root_le to tip_le, so the
    // same slab code serves for it.
    fin.up = {1, 0, 0};
    slab_part(m.body, fin, 0.0, 1.0, 0.0, 1.0, regions::kFin, true);

    // Tailplane, low on the tail cone or on the fin.
    const orv::Value& hd = d.at("htail");
    const double hsemi = num(hd, "span") / 2;
    Slab tp;
    if (hd.value("on_fin", false)) {
        // Here fin_height is a fraction of the fin, 1 being its tip, and the tailplane's z is an
        // offset from the middle of the fin's chord at that height. In the other branch z is a
        // plane position and y is measured from the fuselage's centre line.
        const double at = num(hd, "fin_height", 1.0);
        const dvec3 fle = fin.le(at);
        const double fmid = fle.z - fin.chord(at) / 2;
        tp.root_le = {0, fle.y, fmid + num(hd, "z") + num(hd, "root_chord") / 2};
    } else {
        tp.root_le = {0, f.centre_y(num(hd, "z")) + num(hd, "y"), num(hd, "z") + num(hd, "root_chord") / 2};
    }
    tp.tip_le = {hsemi, tp.root_le.y + hsemi * std::tan(rad(num(hd, "dihedral"))),
                 tp.root_le.z - hsemi * std::tan(rad(num(hd, "sweep")))};
    tp.root_chord = num(hd, "root_chord");
    tp.tip_chord = num(hd, "tip_chord");
    tp.thickness = num(hd, "thickness", 0.1);
    constexpr double kElevator = 0.68;
    for (const Slab& w : {tp, mirrored(tp)}) {
        slab_part(m.body, w, 0.0, 1.0, 0.0, kElevator, regions::kTailplane, false);
        slab_part(m.body, w, 0.0, 0.12, kElevator, 1.0, regions::kTailplane, false);
    }
    m.body_parts.push_back(surface_node("prof_L", tp, 0.12, 1.0, kElevator, false, regions::kTailplane));
    m.body_parts.push_back(
        surface_node("prof_R", mirrored(tp), 0.12, 1.0, kElevator, true, regions::kTailplane));

    // Engines.
    int prop_index = 0;
    const double wing_y_at = num(wd, "y");
    // The list holds one entry per engine with its own signed x; nothing is mirrored here, so a
    // twin needs two entries.
    for (const orv::Value& e : d.at("engines")) {
        const std::string kind = str(e, "kind");
        const dvec3 c(num(e, "x"), num(e, "y"), num(e, "z"));
        const double len = num(e, "length"), r = num(e, "diameter") / 2;
        const dvec3 front = c + dvec3(0, 0, len / 2), back = c - dvec3(0, 0, len / 2);
        if (kind == "jet") {
            tube(m.body, front, back, {r * 0.92, r, r * 0.9, r * 0.62}, 12, regions::kEngine, true, true);
            if (e.value("pylon", false)) {
                if (std::abs(c.x) > f.half_w + r * 0.5) {
                    // Under the wing: a blade up into the wing's underside.
                    const double top = wing_y_at + std::abs(c.x) * std::tan(rad(num(wd, "dihedral")));
                    box(m.body, {c.x, (c.y + r * 0.6 + top) / 2, c.z - len * 0.15},
                        {r * 0.25, std::max(0.1, top - c.y - r * 0.6), len * 0.6}, regions::kEngine);
                } else {
                    // On the tail cone: a stub out to the fuselage side.
                    const double side = c.x > 0 ? 1 : -1;
                    // The stub starts inside the hull, at 0.7 of its half width, and ends inside
                    // the engine, at 0.8 of the radius from its middle, so both joints are hidden.
                    const double inner = f.half_width(c.z) * 0.7;
                    box(m.body, {side * (inner + std::abs(c.x) - r * 0.8) / 2, c.y, c.z},
                        {std::max(0.1, std::abs(c.x) - r * 0.8 - inner), r * 0.35, len * 0.55},
                        regions::kEngine);
                }
            }
        } else if (kind == "jet_tail") {
            tube(m.body, front, back, {r * 0.9, r, r * 0.9}, 10, regions::kEngine, true, false);
            tube(m.body, {0, f.centre_y(f.back()), f.back() + 0.1},
                 {0, f.centre_y(f.back()), f.back() - 0.25},
                 {f.half_w * f.scale(f.back()) * 0.8, f.half_w * f.scale(f.back()) * 0.7}, 10,
                 regions::kEngine, false, true);
        } else if (kind == "intake" || kind == "nacelle") {
            tube(m.body, front, back, {r * 0.85, r, r * 0.9, r * 0.6}, 10, regions::kEngine, true, true);
        } else {
            // Propeller engines: a nacelle from the propeller back over the wing.
            tube(m.body, front, back, {r * 0.8, r, r * 0.85, r * 0.3}, 10, regions::kEngine, false, false);
            ++prop_index;
            // The first two propeller engines get a turning node; later ones get the nacelle
            // alone.
            if (prop_index <= 2) {
                ModelNode p;
                p.name = "prop" + std::to_string(prop_index) + "_cone";
                p.position = front + dvec3(0, 0, 0.05);
                // A yaw of -90 turns the node's x axis onto the plane's +z, so the axle of the
                // propeller points along the flight.
                p.rotation = {0, -90, 0};
                p.mesh = propeller(num(e, "prop", 2.0), kind == "turboprop" ? 4 : 3);
                p.material = "Assets/Fabs/PlaneParts/materials/prop";
                p.script = "weel";  // a spinner: its name holds "cone"
                m.body_parts.push_back(p);
            }
        }
    }

    // Canopy of the fighters and the bomber.
    if (auto it = d.find("canopy"); it != d.end()) {
        const double cz = num(*it, "z"), cl = num(*it, "length") / 2;
        bubble(m.body, {0, f.top(cz) - 0.12, cz}, cl, f.half_width(cz) * 0.62, f.half_h * 0.75,
               regions::kGlass);
    }

    // Door: a panel on the fuselage side that slides back along it.
    {
        const orv::Value& dd = d.at("door");
        const double dz = num(dd, "z");
        const int side = static_cast<int>(num(dd, "side"));
        ModelNode door;
        door.name = "Door";
        // The width is capped at 1 m: a half height of 1.9 would give 1.045 and is cut to 1, while
        // a half height of 1 gives 0.55.
        const double h = f.half_h * 1.1, w = std::min(1.0, f.half_h * 0.55);
        Soup s;
        const double v = regions::kFuselage.v0 +
                         (f.front() - dz) / f.length * (regions::kFuselage.v1 - regions::kFuselage.v0);
        const double dv = w / f.length * (regions::kFuselage.v1 - regions::kFuselage.v0);
        // Side 0 puts the panel on the roof. Otherwise side is used as a sign on x, so 1 means
        // left and -1 right. The node gets no position or rotation here, so the corners are given
        // in plane space, 3 cm off the hull to keep the two surfaces from coinciding.
        if (side == 0) {
            const double y = f.top(dz) + 0.03;
            const double u = 0.5;
            s.quad({w * 0.6, y, dz + w / 2}, {-w * 0.6, y, dz + w / 2}, {-w * 0.6, y, dz - w / 2},
                   {w * 0.6, y, dz - w / 2}, {u + 0.04, v - dv}, {u - 0.04, v - dv}, {u - 0.04, v + dv},
                   {u + 0.04, v + dv}, {0, f.centre_y(dz), dz});
        } else {
            const double x = side * (f.half_width(dz) + 0.03);
            // u follows the angle round the body divided by a full turn, so 0.25 is the left side
            // and 0.75 the right.
            const double u = side > 0 ? 0.25 : 0.75;
            const dvec3 a(x, -h / 2, dz + w / 2), b(x, -h / 2, dz - w / 2), c(x, h / 2, dz - w / 2),
                e(x, h / 2, dz + w / 2);
            // The bottom edge nearer the belly (u towards 0 or 1), the top towards 0.5.
            const double ub = side > 0 ? u - 0.07 : u + 0.07, ut = side > 0 ? u + 0.07 : u - 0.07;
            s.quad(a, b, c, e, {ub, v - dv}, {ub, v + dv}, {ut, v + dv}, {ut, v - dv},
                   {0, f.centre_y(dz), dz});
        }
        door.mesh = s;
        // The door slides back along the fuselage by its own width.
        door.script = "doorActor";
        door.settings = {{"is_slide", true}, {"distance", num(dd, "slide", w)}};
        m.body_parts.push_back(door);
    }

    // Lights on the wing tips and the tail.
    {
        const dvec3 tipL = wing.at(1.0, 0.4, 1);
        const struct {
            const char* name;
            dvec3 at;
            const char* material;
        } lights[] = {
            {"light_L", tipL + dvec3(0.1, 0, 0), "Assets/Fabs/PlaneParts/materials/light_red"},
            {"light_R", dvec3(-tipL.x - 0.1, tipL.y, tipL.z), "Assets/Fabs/PlaneParts/materials/light_green"},
            {"light_T", dvec3(0, f.centre_y(f.back()), f.back() - 0.1),
             "Assets/Fabs/PlaneParts/materials/light_white"}};
        for (const auto& l : lights) {
            ModelNode n;
            n.name = l.name;
            n.position = l.at;
            box(n.mesh, {0, 0, 0}, {0.22, 0.16, 0.3}, regions::kDark);
            n.material = l.material;
            m.body_parts.push_back(n);
        }
    }

    // Landing gear: a leg per station under `moveParts`, hinged at its top,
    // with its wheel as a child node (the wheels turn about their x axes).
    const orv::Value& gd = d.at("gear");
    // The ground lies the gear height below the cabin's belly, with the fuselage axis at y = 0.
    m.ground_y = -f.half_h - num(gd, "height");
    const double main_z = num(gd, "main_z"), nose_z = num(gd, "nose_z"), track = num(gd, "track");
    const double wr = num(gd, "wheel") / 2, nr = num(gd, "nose_wheel", num(gd, "wheel") * 0.75) / 2;
    // Finds the hinge height of a main leg. The first engine within 1 m of the leg's distance from
    // the centre wins, with the hinge at 0.9 of its radius below its middle: y = -0.5 and a
    // diameter of 1.2 give -1.04. Intakes are passed over. Next comes a wing set below the axis,
    // and last the belly.
    const auto attach_y = [&](double x, double z) {
        for (const orv::Value& e : d.at("engines")) {
            if (std::abs(std::abs(num(e, "x")) - std::abs(x)) < 1.0 && str(e, "kind") != "intake")
                return num(e, "y") - num(e, "diameter") / 2 * 0.9;
        }
        if (num(wd, "y") < 0) {
            const double y = num(wd, "y") + std::abs(x) * std::tan(rad(num(wd, "dihedral")));
            return y - wing.thickness * wing.root_chord * 0.4;
        }
        return f.bottom(z) + 0.1;
    };
    const struct {
        const char* name;
        double x, z, r;
    } legs[] = {{"movePart_C", 0.0, nose_z, nr},
                {"movePart_L", track / 2, main_z, wr},
                {"movePart_R", -track / 2, main_z, wr}};
    for (const auto& l : legs) {
        // A leg on the centre line hangs from the belly. A track of 0 sends the main legs down
        // this path as well.
        const double top = l.x == 0.0 ? f.bottom(l.z) + 0.15 : attach_y(l.x, l.z);
        // One wheel radius above the ground, so the wheel just touches it. With the ground at
        // -3.5, a radius of 0.5 and the hinge at -1, the axle is at -3 and the leg is 2 long.
        const double axle = m.ground_y + l.r;
        ModelNode leg;
        leg.name = l.name;
        leg.position = {l.x, top, l.z};
        box(leg.mesh, {0, (axle - top) / 2, 0}, {0.16, std::max(0.1, top - axle), 0.16}, regions::kDark);
        m.gear.push_back(leg);
        ModelNode w;
        // Index 9 is the letter after "movePart_", giving wheelC, wheelL and wheelR. A leg name
        // with a prefix of another length would break this.
        w.name = std::string("wheel") + l.name[9];
        w.parent = l.name;
        // Relative to the leg's hinge, so the wheel swings along when the leg is turned.
        w.position = {0, axle - top, 0};
        w.mesh = wheel(l.r, l.r * 0.8);
        w.script = "weel";
        m.gear.push_back(w);
    }

    // Everything in plane space, for the pictures drawn from the model.
    m.all = m.body;
    // Undoes Soup::to_local: the part is rotated first and then shifted to the node's position.
    const auto place = [](const Soup& local, const glm::dmat3& b, dvec3 o) {
        Soup out = local;
        for (dvec3& p : out.positions) p = b * p + o;
        for (dvec3& n : out.normals) n = b * n;
        return out;
    };
    for (const ModelNode& n : m.body_parts)
        m.all.append(place(n.mesh, basis_from_euler_degrees(n.rotation), n.position));
    for (const ModelNode& n : m.gear) {
        glm::dmat3 b = basis_from_euler_degrees(n.rotation);
        dvec3 o = n.position;
        if (!n.parent.empty())
            for (const ModelNode& p : m.gear)
                if (p.name == n.parent) {
                    const glm::dmat3 pb = basis_from_euler_degrees(p.rotation);
                    // The offset is carried through the parent's rotation before the parent's
                    // position is added. One level of parents is followed, which is all that the
                    // legs and wheels use.
                    o = pb * o + p.position;
                    b = pb * b;
                }
        m.all.append(place(n.mesh, b, o));
    }
    return m;
}

}  // namespace worldgen
