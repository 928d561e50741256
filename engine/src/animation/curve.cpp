/*
 * Keeps a curve as points sorted by x and evaluates it as one cubic Bezier per pair of neighbours,
 * holding the end values outside the range. Insertion maintains the sort order, and sampling
 * relies on it for its binary search. Values parsed from JSON go through the same insertion, so a
 * source list may be in any order, and writing back produces a form the parser accepts.
 */
#include "orv/animation/curve.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "../core/json_file.h"
#include "orv/log.h"
#include "orv/resource.h"

namespace orv {

namespace {

float bezier(float t, float p0, float p1, float p2, float p3) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// A missing key counts as success and leaves `out` as the caller set it, so the point's default
// mode stands; false means a value that is present but not usable.
bool read_mode(const Value& obj, const char* key, Curve::TangentMode& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return false;
    const std::string m = it->get<std::string>();
    if (m == "free")
        out = Curve::TangentMode::Free;
    else if (m == "linear")
        out = Curve::TangentMode::Linear;
    else
        return false;
    return true;
}

bool read_num(const Value& obj, const char* key, float& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return !required;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}

}  // namespace

int Curve::add_point(float x, float y, float left_tangent, float right_tangent, TangentMode left_mode,
                     TangentMode right_mode) {
    // A NaN x would compare false with everything and break the ordering the binary searches need,
    // so a non-finite x becomes 0.
    Point p{std::isfinite(x) ? x : 0.0f, y, left_tangent, right_tangent, left_mode, right_mode};
    // After any points at the same x, so equal-x points keep their order of adding.
    auto it = std::upper_bound(points_.begin(), points_.end(), p.x,
                               [](float v, const Point& q) { return v < q.x; });
    it = points_.insert(it, p);
    // The index is where the point landed, not the end of the list: adding x = 1 to points at 0,
    // 1, 2 returns 2, and the point at 2 moves to index 3. Indices held from earlier calls can go
    // stale.
    return static_cast<int>(it - points_.begin());
}

void Curve::remove_point(int index) {
    if (index < 0 || index >= point_count()) return;
    points_.erase(points_.begin() + index);
}

float Curve::left_tangent_of(size_t i) const {
    const Point& p = points_[i];
    // Linear mode takes the slope towards the previous point at each call, so it follows edits to
    // that neighbour. The first point has no such neighbour and falls back to its stored tangent.
    if (p.left_mode == TangentMode::Linear && i > 0) {
        const Point& q = points_[i - 1];
        const float dx = p.x - q.x;
        // Points at practically the same x would give a huge or infinite slope, so the tangent is
        // flat there.
        return dx > 1e-6f ? (p.y - q.y) / dx : 0.0f;
    }
    return p.left_tangent;
}

float Curve::right_tangent_of(size_t i) const {
    const Point& p = points_[i];
    if (p.right_mode == TangentMode::Linear && i + 1 < points_.size()) {
        const Point& q = points_[i + 1];
        const float dx = q.x - p.x;
        return dx > 1e-6f ? (q.y - p.y) / dx : 0.0f;
    }
    return p.right_tangent;
}

float Curve::sample(float x) const {
    if (points_.empty()) return 0.0f;
    // NaN would pass both range checks below and make the search return end(), one past the last
    // point.
    if (std::isnan(x)) x = 0.0f;
    if (x <= points_.front().x) return points_.front().y;
    if (x >= points_.back().x) return points_.back().y;
    // First point beyond x; the segment is [i - 1, i].
    auto it =
        std::upper_bound(points_.begin(), points_.end(), x, [](float v, const Point& q) { return v < q.x; });
    // The range checks leave x strictly between the first and last point, so i is at least 1 and a
    // valid index. At an x shared by several inner points, `a` is the last of them, so the curve
    // steps to that one's y.
    const size_t i = static_cast<size_t>(it - points_.begin());
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    const float d = b.x - a.x;
    if (d <= 1e-6f) return b.y;
    const float t = (x - a.x) / d;
    // With the inner control points at thirds of the width, x grows linearly with t, so t needs no
    // solving. Points (0, 0) and (3, 3) with slopes of 1 give control values 0, 1, 2, 3, and x = 1
    // yields t = 1/3 and y = 1.
    const float third = d / 3.0f;
    return bezier(t, a.y, a.y + third * right_tangent_of(i - 1), b.y - third * left_tangent_of(i), b.y);
}

// The first bad entry logs its reason and returns null; the points read so far are dropped with
// the local curve.
std::shared_ptr<Curve> Curve::from_value(const Value& v, const std::string& where) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Curve> {
        log_error("curve" + (where.empty() ? std::string() : " '" + where + "'") + ": " + why);
        return nullptr;
    };
    if (!v.is_object()) return fail("must be an object with \"points\"");
    auto pts = v.find("points");
    if (pts == v.end() || !pts->is_array()) return fail("\"points\" must be a list");
    auto curve = std::make_shared<Curve>();
    for (const auto& p : *pts) {
        if (p.is_array()) {
            if ((p.size() != 2 && p.size() != 4) ||
                !std::all_of(p.begin(), p.end(), [](const Value& e) { return e.is_number(); }))
                return fail("a point list must be [x, y] or [x, y, left_tangent, right_tangent]");
            if (p.size() == 2)
                curve->add_linear_point(p[0].get<float>(), p[1].get<float>());
            else
                curve->add_point(p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>());
            continue;
        }
        if (!p.is_object()) return fail("a point must be an object or a list");
        Point q;
        if (!read_num(p, "x", q.x, true) || !read_num(p, "y", q.y, true))
            return fail("a point needs numbers x and y");
        if (!read_num(p, "left_tangent", q.left_tangent, false) ||
            !read_num(p, "right_tangent", q.right_tangent, false))
            return fail("tangents must be numbers");
        if (!read_mode(p, "left_mode", q.left_mode) || !read_mode(p, "right_mode", q.right_mode))
            return fail("tangent modes are \"free\" or \"linear\"");
        curve->add_point(q.x, q.y, q.left_tangent, q.right_tangent, q.left_mode, q.right_mode);
    }
    return curve;
}

// A string is a path handed to the resource loader; anything else is parsed in place into a new
// curve.
std::shared_ptr<Curve> Curve::from_value_or_path(const Value& v, const std::string& where) {
    if (v.is_string()) return resources().load<Curve>(v.get<std::string>());
    return from_value(v, where);
}

std::shared_ptr<Curve> Curve::load_file(const std::string& full_path, const std::string& path) {
    auto v = read_json_file(full_path, "curve", path);
    return v ? from_value(*v, path) : nullptr;
}

Value Curve::to_value() const {
    Value pts = Value::array();
    auto mode = [](TangentMode m) { return m == TangentMode::Linear ? "linear" : "free"; };
    for (const auto& p : points_) {
        Value o = Value::object();
        o["x"] = p.x;
        o["y"] = p.y;
        // The stored tangents are written even in linear mode, not the computed slopes, so a free
        // tangent value survives saving while the mode is linear.
        o["left_tangent"] = p.left_tangent;
        o["right_tangent"] = p.right_tangent;
        o["left_mode"] = mode(p.left_mode);
        o["right_mode"] = mode(p.right_mode);
        pts.push_back(std::move(o));
    }
    Value v = Value::object();
    v["points"] = std::move(pts);
    return v;
}

}  // namespace orv
