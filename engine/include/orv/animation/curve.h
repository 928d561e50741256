#pragma once
// Curve: a function of x (usually 0..1) given by points. Between two points the
// value follows a cubic Bezier whose inner handles lie a third of the way
// across the segment along each point's tangent:
//   y(t) = bezier(a.y, a.y + d/3 * a.right_tangent, b.y - d/3 * b.left_tangent, b.y; t),
//   t = (x - a.x) / d, d = b.x - a.x.
// A tangent in "linear" mode points at the neighbour point, so a curve of
// linear points is a polyline. Outside the first and last points the curve
// holds their values (so sample(1.6) of a curve ending at x = 1 is its last
// value). A curve without points samples to 0; with one point, to its y.
//
// File `*.curve.json` (or the same object inline in a scene file):
// {"points": [
//    {"x": 0, "y": 0, "left_tangent": 0, "right_tangent": 1.5},
//    {"x": 1, "y": 1, "left_mode": "linear", "right_mode": "linear"}
// ]}
// Tangents default to 0 and modes to "free". A point may also be written
// [x, y] (both tangents linear) or [x, y, left_tangent, right_tangent].
// Points are kept sorted by x. Most curves span 0..1, but points may lie
// anywhere (a curve of wing span / 40 runs to about 1.6).
#include <memory>
#include <string>
#include <vector>

#include "orv/value_fwd.h"

namespace orv {

class Curve {
public:
    enum class TangentMode { Free, Linear };
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        float left_tangent = 0.0f;
        float right_tangent = 0.0f;
        TangentMode left_mode = TangentMode::Free;
        TangentMode right_mode = TangentMode::Free;
    };

    static std::vector<std::string> extensions() { return {".curve.json"}; }
    static std::shared_ptr<Curve> load_file(const std::string& full_path, const std::string& path);
    // An inline curve object; nullptr and a log line when bad.
    static std::shared_ptr<Curve> from_value(const Value& v, const std::string& where = "");
    // A path string (loaded through the resource cache) or an inline object.
    static std::shared_ptr<Curve> from_value_or_path(const Value& v, const std::string& where = "");
    Value to_value() const;

    // Returns the index the point got.
    int add_point(float x, float y, float left_tangent = 0.0f, float right_tangent = 0.0f,
                  TangentMode left_mode = TangentMode::Free, TangentMode right_mode = TangentMode::Free);
    // A point whose tangents both point at its neighbours.
    int add_linear_point(float x, float y) {
        return add_point(x, y, 0, 0, TangentMode::Linear, TangentMode::Linear);
    }
    void remove_point(int index);
    void clear_points() { points_.clear(); }
    int point_count() const { return static_cast<int>(points_.size()); }
    const Point& point(int index) const { return points_.at(static_cast<size_t>(index)); }
    const std::vector<Point>& points() const { return points_; }

    float sample(float x) const;

private:
    float left_tangent_of(size_t i) const;
    float right_tangent_of(size_t i) const;
    std::vector<Point> points_;
};

}  // namespace orv
