/*
 * Keeps keyed animation clips, samples them at a moment in time and converts them to and from JSON
 * values. Keys are put in time order as they are added, because locate() finds the pair around a
 * moment by binary search. The three sample functions share locate() and differ in how they blend
 * that pair. from_value builds a clip with the same track calls that code can use, and to_value
 * writes a form from_value reads back. targets() names what a clip drives as strings, so that two
 * clips can be tested for overlap.
 */
#include "orv/animation/animation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <sstream>

#include "../core/json_file.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/transform3d.h"

namespace orv {

namespace {

// Rotation keys are given in degrees but stored as quaternions, so that sampling can slerp between
// them.
glm::quat quat_from_degrees(glm::vec3 deg) { return glm::quat_cast(basis_from_euler(glm::radians(deg))); }

// upper_bound puts a new key after those of equal time, so keys at one moment keep the order they
// were added in. Adding time 1 to keys at 0, 1, 2 inserts it at index 2.
template <class T>
void insert_sorted(std::vector<AnimKey<T>>& keys, double time, T value) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const AnimKey<T>& k) { return t < k.time; });
    keys.insert(it, AnimKey<T>{time, std::move(value)});
}

// Index of the last key at or before t (0 before the first), and the blend
// weight towards the next one.
template <class T>
std::pair<size_t, double> locate(const std::vector<AnimKey<T>>& keys, double t) {
    // front() needs at least one key, so callers test for an empty list first. Times before the
    // first key hold its value.
    if (t <= keys.front().time) return {0, 0.0};
    // Past the last key its value holds. The weight of 0 also tells the caller not to read keys[i
    // + 1], which does not exist here.
    if (t >= keys.back().time) return {keys.size() - 1, 0.0};
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double v, const AnimKey<T>& k) { return v < k.time; });
    // t now lies strictly between the first and last key, so both i and i + 1 are valid. With keys
    // at 0, 1, 3 and t = 1.5 the search stops at index 2, i is 1, the span is 2 and the weight
    // 0.25. With two keys at time 1, t = 1 picks the later one, so such a pair makes a sudden
    // jump.
    const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    const double span = keys[i + 1].time - keys[i].time;
    return {i, span > 0 ? (t - keys[i].time) / span : 0.0};
}

// A missing "interp" means linear. `ok` is cleared on a bad value but never set, so the caller
// must start it at true.
Interpolation parse_interp(const Value& obj, bool& ok) {
    auto it = obj.find("interp");
    if (it == obj.end()) return Interpolation::Linear;
    if (it->is_string()) {
        if (*it == "linear") return Interpolation::Linear;
        if (*it == "step") return Interpolation::Step;
    }
    ok = false;
    return Interpolation::Linear;
}

// {"t": 1, "v": ...} or [1, ...]
bool read_key(const Value& k, double& t, Value& v) {
    // The second element is taken as it stands, so a vector key nests as [1, [0, 2, 0]]; whether
    // the value suits the track is for the caller to check.
    if (k.is_array() && k.size() == 2 && k[0].is_number()) {
        t = k[0].get<double>();
        v = k[1];
        return true;
    }
    if (k.is_object()) {
        auto ti = k.find("t");
        auto vi = k.find("v");
        // The time must be a number, while a value of any type passes, even null.
        if (ti == k.end() || !ti->is_number() || vi == k.end()) return false;
        t = ti->get<double>();
        v = *vi;
        return true;
    }
    return false;
}

// Keys may stand in any order in the list, since each is inserted by time. On a bad key `out`
// keeps the ones read before it; from_value then drops the whole clip.
bool read_vec3_keys(const Value& list, std::vector<AnimKey<glm::vec3>>& out) {
    if (!list.is_array()) return false;
    for (const auto& k : list) {
        double t;
        Value v;
        glm::vec3 p;
        if (!read_key(k, t, v) || !value_to_vec3(v, p)) return false;
        insert_sorted(out, t, p);
    }
    return true;
}

// A property track on one of these names drives the same thing as a transform track, so both must
// give the same target name. nullptr means the property has nothing to do with the transform.
const char* transform_part_of_property(const std::string& p) {
    if (p == "position" || p == "translation") return "pos";
    if (p == "rotation_degrees") return "rot";
    if (p == "scale") return "scale";
    return nullptr;
}

}  // namespace

// --- sampling ------------------------------------------------------------------------------

glm::vec3 sample_vec3(const std::vector<AnimKey<glm::vec3>>& keys, double t, Interpolation interp) {
    // No keys give the zero vector, so a caller that must leave a part alone tests for an empty
    // list itself.
    if (keys.empty()) return glm::vec3(0.0f);
    auto [i, w] = locate(keys, t);
    // The return on weight 0 is needed for more than speed: at the last key there is no next one
    // to mix with. Keys x = 0 at 0 s and x = 4 at 2 s give weight 0.25 and x = 1 at 0.5 s.
    if (interp == Interpolation::Step || w <= 0.0) return keys[i].value;
    return glm::mix(keys[i].value, keys[i + 1].value, static_cast<float>(w));
}

glm::quat sample_quat(const std::vector<AnimKey<glm::quat>>& keys, double t, Interpolation interp) {
    // The identity rotation, with w first in the constructor.
    if (keys.empty()) return glm::quat(1, 0, 0, 0);
    auto [i, w] = locate(keys, t);
    if (interp == Interpolation::Step || w <= 0.0) return keys[i].value;
    return glm::slerp(keys[i].value, keys[i + 1].value, static_cast<float>(w));  // the shorter way round
}

Value sample_value(const std::vector<AnimKey<Value>>& keys, double t, Interpolation interp) {
    // No keys give a null value.
    if (keys.empty()) return Value();
    auto [i, w] = locate(keys, t);
    if (interp == Interpolation::Step || w <= 0.0) return keys[i].value;
    return interpolate_value(keys[i].value, keys[i + 1].value, w);
}

// Blends two JSON values by type; a weight outside 0..1 gives the nearer end unchanged, so the
// original type and spelling survive there.
Value interpolate_value(const Value& a, const Value& b, double w) {
    if (w >= 1.0) return b;
    if (w <= 0.0) return a;
    if (a.is_number() && b.is_number() && !a.is_boolean() && !b.is_boolean()) {
        const double r = a.get<double>() + (b.get<double>() - a.get<double>()) * w;
        // Two integers give an integer, so that an integer property is not handed a fraction: 0 to
        // 5 at 0.5 is 2.5, rounded to 3. If either is a float the result is a float.
        if (a.is_number_integer() && b.is_number_integer()) return static_cast<int64_t>(std::llround(r));
        return r;
    }
    // Vectors and the like blend element by element. Elements come out as floats even from
    // integers: [0, 0] to [1, 3] at 0.5 gives [0.5, 1.5].
    if (a.is_array() && b.is_array() && a.size() == b.size() && !a.empty()) {
        Value out = Value::array();
        for (size_t i = 0; i < a.size(); ++i) {
            // One element that is not a number makes the whole array step, so a half-blended array
            // is never returned.
            if (!a[i].is_number() || !b[i].is_number()) return a;
            out.push_back(a[i].get<double>() + (b[i].get<double>() - a[i].get<double>()) * w);
        }
        return out;
    }
    // Strings blend only when both parse as colours; other text falls through to the step at the
    // end.
    if (a.is_string() && b.is_string()) {
        const std::string sa = a.get<std::string>(), sb = b.get<std::string>();
        auto ca = Color::parse(sa);
        auto cb = Color::parse(sb);
        if (ca && cb) {
            // "#rrggbb" is seven characters, so a longer text may carry alpha digits. Alpha is
            // asked for if either end is longer or translucent: "#ff0000" to "#0000ff80" sets the
            // flag, two plain opaque colours do not.
            const bool alpha = sa.size() > 7 || sb.size() > 7 || ca->a < 1.0f || cb->a < 1.0f;
            return Color::to_hex(glm::mix(*ca, *cb, static_cast<float>(w)), alpha);
        }
    }
    return a;  // values that cannot blend step at the next key
}

// --- tracks --------------------------------------------------------------------------------

std::vector<std::string> AnimationTrack::targets() const {
    // Names have the form path|T|part, path|P|property or path|M. A transform track lists only the
    // parts that have keys, so a clip that moves a node and another that turns it do not clash.
    std::vector<std::string> out;
    switch (type) {
        case Type::Transform:
            if (!position.empty()) out.push_back(path + "|T|pos");
            if (!rotation.empty()) out.push_back(path + "|T|rot");
            if (!scale.empty()) out.push_back(path + "|T|scale");
            break;
        case Type::Property:
            // "position" on "Door" gives "Door|T|pos", the same name a transform track with
            // position keys gives.
            if (const char* part = transform_part_of_property(property))
                out.push_back(path + "|T|" + part);
            else
                out.push_back(path + "|P|" + property);
            break;
        case Type::Method:
            // The method names are left out, so two clips that call anything on the same node
            // count as sharing a target.
            out.push_back(path + "|M");
            break;
    }
    return out;
}

// Joins the names of all tracks in track order; a name appears twice if two tracks drive the same
// thing.
std::vector<std::string> Animation::targets() const {
    std::vector<std::string> out;
    for (const auto& t : tracks_)
        for (auto& n : t.targets()) out.push_back(std::move(n));
    return out;
}

// Returns nullptr for an index out of range or a track of another type, which makes the add_*_key
// calls do nothing in both cases. Use the pointer at once: adding a track may move the others.
AnimationTrack* Animation::track(int index, AnimationTrack::Type type) {
    if (index < 0 || index >= static_cast<int>(tracks_.size())) return nullptr;
    AnimationTrack& t = tracks_[static_cast<size_t>(index)];
    return t.type == type ? &t : nullptr;
}

// The index returned is what the add_*_key calls take. Tracks are only appended here, so earlier
// indexes stay good.
int Animation::add_transform_track(const std::string& path, Interpolation interp) {
    AnimationTrack t;
    t.type = AnimationTrack::Type::Transform;
    t.path = path;
    t.interp = interp;
    tracks_.push_back(std::move(t));
    return static_cast<int>(tracks_.size()) - 1;
}

void Animation::add_position_key(int index, double time, glm::vec3 p) {
    if (auto* t = track(index, AnimationTrack::Type::Transform)) insert_sorted(t->position, time, p);
}

// Slerp takes the shorter way between two keys, so 0 to 270 degrees about one axis plays as a
// quarter turn backwards. A key at 135 between them makes it go the long way round.
void Animation::add_rotation_key(int index, double time, glm::vec3 deg) {
    if (auto* t = track(index, AnimationTrack::Type::Transform))
        insert_sorted(t->rotation, time, quat_from_degrees(deg));
}

void Animation::add_scale_key(int index, double time, glm::vec3 s) {
    if (auto* t = track(index, AnimationTrack::Type::Transform)) insert_sorted(t->scale, time, s);
}

int Animation::add_property_track(const std::string& path, const std::string& property,
                                  Interpolation interp) {
    AnimationTrack t;
    t.type = AnimationTrack::Type::Property;
    t.path = path;
    t.property = property;
    t.interp = interp;
    tracks_.push_back(std::move(t));
    return static_cast<int>(tracks_.size()) - 1;
}

// The value is stored without a check against the property, whose type is not known until the clip
// is applied to a node.
void Animation::add_property_key(int index, double time, Value value) {
    if (auto* t = track(index, AnimationTrack::Type::Property))
        insert_sorted(t->values, time, std::move(value));
}

// `interp` keeps its default, since calls happen at a moment and are not blended.
int Animation::add_method_track(const std::string& path) {
    AnimationTrack t;
    t.type = AnimationTrack::Type::Method;
    t.path = path;
    tracks_.push_back(std::move(t));
    return static_cast<int>(tracks_.size()) - 1;
}

void Animation::add_method_key(int index, double time, const std::string& method, Value args) {
    auto* t = track(index, AnimationTrack::Type::Method);
    if (!t) return;
    // Arguments are stored as a list, so a single value is wrapped: 5 becomes [5], and null
    // becomes [null]. Pass an empty array for a call without arguments.
    if (!args.is_array()) args = Value::array({std::move(args)});
    // As in insert_sorted, calls at the same time stay in the order they were added.
    auto it = std::upper_bound(t->calls.begin(), t->calls.end(), time,
                               [](double v, const MethodKey& k) { return v < k.time; });
    t->calls.insert(it, MethodKey{time, method, std::move(args)});
}

// --- files ---------------------------------------------------------------------------------

std::shared_ptr<Animation> Animation::from_value(const Value& v, const std::string& where) {
    // Any error logs one line and gives nullptr for the whole clip, so a caller never gets one
    // with some tracks left out. An empty `where` drops the quoted name from the message.
    auto fail = [&](const std::string& why) -> std::shared_ptr<Animation> {
        log_error("animation" + (where.empty() ? std::string() : " '" + where + "'") + ": " + why);
        return nullptr;
    };
    if (!v.is_object()) return fail("must be an object");
    auto clip = std::make_shared<Animation>();
    // Without "length" the clip keeps the class's default; it is not worked out from the last key.
    // The type is tested before get<double>(), which throws on a string.
    if (auto it = v.find("length"); it != v.end()) {
        if (!it->is_number() || it->get<double>() < 0) return fail("\"length\" must be a number of seconds");
        clip->set_length(it->get<double>());
    }
    if (auto it = v.find("loop"); it != v.end()) {
        if (!it->is_boolean()) return fail("\"loop\" must be true or false");
        clip->set_loop(it->get<bool>());
    }
    auto tracks = v.find("tracks");
    // A clip without tracks is valid.
    if (tracks == v.end()) return clip;
    if (!tracks->is_array()) return fail("\"tracks\" must be a list");
    for (size_t n = 0; n < tracks->size(); ++n) {
        const Value& t = (*tracks)[n];
        const std::string here = "track " + std::to_string(n);
        if (!t.is_object()) return fail(here + " must be an object");
        auto ty = t.find("type");
        auto pa = t.find("path");
        if (ty == t.end() || !ty->is_string()) return fail(here + ": \"type\" is missing");
        if (pa == t.end() || !pa->is_string()) return fail(here + ": \"path\" is missing");
        bool ok = true;
        // Read before the type is looked at, so a bad "interp" fails a method track too, although
        // it has no use for it.
        const Interpolation interp = parse_interp(t, ok);
        if (!ok) return fail(here + ": \"interp\" is \"linear\" or \"step\"");
        std::string path = pa->get<std::string>();
        const std::string type = ty->get<std::string>();
        if (type == "transform") {
            const int i = clip->add_transform_track(path, interp);
            // The key lists are filled straight through this reference, which must not be used
            // after another track is added; each turn of the loop takes a new one.
            AnimationTrack& tr = clip->tracks_[static_cast<size_t>(i)];
            if (auto p = t.find("position"); p != t.end() && !read_vec3_keys(*p, tr.position))
                return fail(here + ": bad \"position\" keys");
            // Read as degrees into a list of its own first. That list is already in time order, so
            // push_back keeps tr.rotation sorted.
            std::vector<AnimKey<glm::vec3>> rot;
            if (auto p = t.find("rotation_degrees"); p != t.end() && !read_vec3_keys(*p, rot))
                return fail(here + ": bad \"rotation_degrees\" keys");
            for (const auto& k : rot) tr.rotation.push_back({k.time, quat_from_degrees(k.value)});
            if (auto p = t.find("scale"); p != t.end() && !read_vec3_keys(*p, tr.scale))
                return fail(here + ": bad \"scale\" keys");
        } else if (type == "property") {
            std::string prop;
            if (auto p = t.find("property"); p != t.end()) {
                if (!p->is_string()) return fail(here + ": \"property\" must be a name");
                prop = p->get<std::string>();
            } else if (auto colon = path.rfind(':'); colon != std::string::npos) {
                prop = path.substr(colon + 1);
                path = path.substr(0, colon);
            }
            // Catches an empty name as well, as from the path "Lamp:".
            if (prop.empty()) return fail(here + ": a property track needs \"property\"");
            const int i = clip->add_property_track(path, prop, interp);
            auto keys = t.find("keys");
            // The list itself is required here, unlike the lists of a transform track, but it may
            // be empty.
            if (keys == t.end() || !keys->is_array()) return fail(here + ": \"keys\" must be a list");
            for (const auto& k : *keys) {
                double time;
                Value val;
                if (!read_key(k, time, val)) return fail(here + ": a key needs \"t\" and \"v\"");
                clip->add_property_key(i, time, std::move(val));
            }
        } else if (type == "method") {
            const int i = clip->add_method_track(path);
            auto keys = t.find("keys");
            if (keys == t.end() || !keys->is_array()) return fail(here + ": \"keys\" must be a list");
            for (const auto& k : *keys) {
                if (!k.is_object()) return fail(here + ": a method key must be an object");
                auto ti = k.find("t");
                auto me = k.find("method");
                if (ti == k.end() || !ti->is_number() || me == k.end() || !me->is_string())
                    return fail(here + ": a method key needs \"t\" and \"method\"");
                // Without "args" the call gets an empty list; a single value is wrapped, so
                // "args": 3 means [3].
                Value args = Value::array();
                if (auto a = k.find("args"); a != k.end()) args = a->is_array() ? *a : Value::array({*a});
                clip->add_method_key(i, ti->get<double>(), me->get<std::string>(), std::move(args));
            }
        } else {
            return fail(here + ": unknown track type '" + type + "'");
        }
    }
    return clip;
}

// A string is taken as the path of a clip file and goes through the resource loader; anything else
// must be the clip itself. `where` serves only the messages of the second form.
std::shared_ptr<Animation> Animation::from_value_or_path(const Value& v, const std::string& where) {
    if (v.is_string()) return resources().load<Animation>(v.get<std::string>());
    return from_value(v, where);
}

// `full_path` is where the file is read from, while messages from from_value name the clip by
// `path`.
std::shared_ptr<Animation> Animation::load_file(const std::string& full_path, const std::string& path) {
    auto v = read_json_file(full_path, "animation", path);
    return v ? from_value(*v, path) : nullptr;
}

// Writes each key in its long form with names, also those read from the short [time, value] form.
Value Animation::to_value() const {
    auto interp_name = [](Interpolation i) { return i == Interpolation::Step ? "step" : "linear"; };
    auto vec_keys = [](const std::vector<AnimKey<glm::vec3>>& keys) {
        Value a = Value::array();
        // A braced list of pairs that each start with a string becomes a JSON object, not an
        // array.
        for (const auto& k : keys) a.push_back(Value{{"t", k.time}, {"v", vec3_value(k.value)}});
        return a;
    };
    Value tracks = Value::array();
    for (const auto& t : tracks_) {
        Value o = Value::object();
        o["path"] = t.path;
        switch (t.type) {
            case AnimationTrack::Type::Transform: {
                o["type"] = "transform";
                o["interp"] = interp_name(t.interp);
                if (!t.position.empty()) o["position"] = vec_keys(t.position);
                // Angles are worked out again from the stored quaternion, so they may differ from
                // those first given while meaning the same rotation: 360 degrees comes back as
                // about 0.
                if (!t.rotation.empty()) {
                    std::vector<AnimKey<glm::vec3>> deg;
                    for (const auto& k : t.rotation)
                        deg.push_back({k.time, glm::degrees(euler_from_basis(glm::mat3_cast(k.value)))});
                    o["rotation_degrees"] = vec_keys(deg);
                }
                if (!t.scale.empty()) o["scale"] = vec_keys(t.scale);
                break;
            }
            case AnimationTrack::Type::Property: {
                o["type"] = "property";
                // Written apart from the path, even if the clip was read from the "path:property"
                // form.
                o["property"] = t.property;
                o["interp"] = interp_name(t.interp);
                Value keys = Value::array();
                for (const auto& k : t.values) keys.push_back(Value{{"t", k.time}, {"v", k.value}});
                o["keys"] = std::move(keys);
                break;
            }
            case AnimationTrack::Type::Method: {
                o["type"] = "method";
                Value keys = Value::array();
                for (const auto& k : t.calls)
                    keys.push_back(Value{{"t", k.time}, {"method", k.method}, {"args", k.args}});
                o["keys"] = std::move(keys);
                break;
            }
        }
        tracks.push_back(std::move(o));
    }
    return Value{{"length", length_}, {"loop", loop_}, {"tracks", std::move(tracks)}};
}

}  // namespace orv
