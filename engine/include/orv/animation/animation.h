#pragma once
// Animation: one clip. A length in seconds, a loop flag, and tracks, each
// aimed at a node by a path relative to the player's root node (see
// animation_player.h):
//   - transform track: position / rotation / scale keys of a Node3D (each
//     list optional; a missing list leaves that part of the node alone).
//     Positions and scales interpolate linearly, rotations (given as Euler
//     angles in degrees, y-x-z order as everywhere) along the shortest turn
//     between the keys;
//   - property track: any property settable through Node::set_property, with
//     linear or step interpolation. Linear blends numbers, lists of numbers
//     (vectors) and "#rrggbb[aa]" colours; anything else steps;
//   - method track: calls at given times (see animation_method_target.h).
// Before the first key a track holds the first key's value, after the last
// the last one's.
//
// File `*.anim.json` (or the same object inline in a scene file):
// {
//   "length": 1.5, "loop": false,
//   "tracks": [
//     {"type": "transform", "path": "CG/body/GearL", "interp": "linear",
//      "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1.5, "v": [0, 0.4, 0]}],
//      "rotation_degrees": [{"t": 0, "v": [0, 0, 0]}, {"t": 1.5, "v": [90, 0, 0]}],
//      "scale": [...]},
//     {"type": "property", "path": "CG/body/Door", "property": "visible", "interp": "step",
//      "keys": [{"t": 0, "v": true}, {"t": 1, "v": false}]},
//     {"type": "method", "path": "AnimManager",
//      "keys": [{"t": 1.5, "method": "_gear_is_up", "args": []}]}
//   ]
// }
// "interp" is "linear" (default) or "step". A property track may instead give
// "path": "CG/body/Door:visible". Keys may also be written [t, v]. Keys are
// sorted by time on load; a key time outside 0..length is kept (it clamps).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "orv/value.h"

namespace orv {

enum class Interpolation { Linear, Step };

template <class T>
struct AnimKey {
    double time = 0.0;
    T value{};
};

struct MethodKey {
    double time = 0.0;
    std::string method;
    Value args = Value::array();
};

struct AnimationTrack {
    enum class Type { Transform, Property, Method };
    Type type = Type::Property;
    std::string path;  // node path from the player's root node
    Interpolation interp = Interpolation::Linear;
    // transform
    std::vector<AnimKey<glm::vec3>> position;
    std::vector<AnimKey<glm::quat>> rotation;  // from Euler degrees
    std::vector<AnimKey<glm::vec3>> scale;
    // property
    std::string property;
    std::vector<AnimKey<Value>> values;
    // method
    std::vector<MethodKey> calls;

    // Identifies what a track drives, so that clips can tell whether they
    // share a track: "path|T|pos" (one per transform part), "path|P|name",
    // "path|M". A transform track gives one name per part it has keys for.
    std::vector<std::string> targets() const;
};

class Animation {
public:
    static std::vector<std::string> extensions() { return {".anim.json"}; }
    static std::shared_ptr<Animation> load_file(const std::string& full_path, const std::string& path);
    // An inline clip object; nullptr and a log line when bad (`where` labels it).
    static std::shared_ptr<Animation> from_value(const Value& v, const std::string& where = "");
    // A path string (loaded through the resource cache) or an inline object.
    static std::shared_ptr<Animation> from_value_or_path(const Value& v, const std::string& where = "");
    Value to_value() const;

    double length() const { return length_; }
    void set_length(double seconds) { length_ = seconds > 0 ? seconds : 0.0; }
    bool loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    // --- building in code (keys may be added in any order) ----------------------
    // Returns the track's index.
    int add_transform_track(const std::string& path, Interpolation interp = Interpolation::Linear);
    void add_position_key(int track, double time, glm::vec3 position);
    void add_rotation_key(int track, double time, glm::vec3 euler_degrees);
    void add_scale_key(int track, double time, glm::vec3 scale);
    int add_property_track(const std::string& path, const std::string& property,
                           Interpolation interp = Interpolation::Linear);
    void add_property_key(int track, double time, Value value);
    int add_method_track(const std::string& path);
    void add_method_key(int track, double time, const std::string& method, Value args = Value::array());

    // Every target name of every track (see AnimationTrack::targets).
    std::vector<std::string> targets() const;

private:
    AnimationTrack* track(int index, AnimationTrack::Type type);
    double length_ = 1.0;
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
};

// Values along a track at a time (clamped to the first / last key).
glm::vec3 sample_vec3(const std::vector<AnimKey<glm::vec3>>& keys, double t, Interpolation interp);
glm::quat sample_quat(const std::vector<AnimKey<glm::quat>>& keys, double t, Interpolation interp);
Value sample_value(const std::vector<AnimKey<Value>>& keys, double t, Interpolation interp);
// Blend of two property values at w in 0..1 (step: a below 1, b at 1).
Value interpolate_value(const Value& a, const Value& b, double w);

}  // namespace orv
