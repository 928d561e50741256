/*
 * Plays animation clips on nodes found from a root node. Each clip has a playback with its
 * position, speed and blend-in, and several run side by side as long as they drive different
 * targets. play() starts or resumes one and stops those it clashes with; advance() moves each
 * playing clip in start order, writes its values with apply() and then fires the method keys it
 * passed. The process mode decides whether frames, physics steps or an outside caller drive
 * advance(). Handlers run in the middle of an advance, so the player's own existence and each
 * clip's state are tested again after them.
 */
#include "orv/animation/animation_player.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "orv/animation/animation_method_target.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/node3d.h"

namespace orv {

// The state of one clip in this player.
struct AnimationPlayer::Playback {
    std::string name;
    // Taken from the library by play() or a seek. Putting another clip under the same name does
    // not touch a running playback until the next of these calls.
    std::shared_ptr<Animation> clip;
    double pos = 0.0;
    double speed = 1.0;  // the play() speed; its sign (with speed_scale's) is the direction
    bool playing = false;
    bool kept = false;   // has a position a later play resumes from
    bool fresh = true;   // the next advance also fires keys at the start position
    uint64_t order = 0;  // start order among the player's clips
    // Blend-in from the values the targets had when the clip started.
    double blend_total = 0.0;
    // Seconds of advance() time, not scaled by the play speed.
    double blend_elapsed = 0.0;
    struct Captured {
        // Stays false for method tracks, for nodes not found and for transform tracks on a node
        // that is not a Node3D; apply() then writes the clip's value unblended.
        bool valid = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
        Value value;
    };
    std::vector<Captured> from;  // per track
};

// Defined here because Playback is complete only in this file, and the unique_ptrs in playbacks_
// need the full type to delete it.
AnimationPlayer::AnimationPlayer() = default;
AnimationPlayer::~AnimationPlayer() = default;

// --- library -------------------------------------------------------------------------------

void AnimationPlayer::add_animation(const std::string& name, std::shared_ptr<Animation> clip) {
    // A null clip is refused and an existing entry of that name stays, so play() can count on
    // library entries holding a clip.
    if (!clip) {
        log_error("AnimationPlayer '" + this->name() + "': no clip given for '" + name + "'");
        return;
    }
    library_[name] = std::move(clip);
}

void AnimationPlayer::remove_animation(const std::string& name) {
    library_.erase(name);
    // The playback goes too, so a clip added later under this name does not resume at the old
    // position.
    std::erase_if(playbacks_, [&](const auto& p) { return p->name == name; });
}

bool AnimationPlayer::has_animation(const std::string& name) const { return library_.count(name) > 0; }

std::shared_ptr<Animation> AnimationPlayer::get_animation(const std::string& name) const {
    auto it = library_.find(name);
    return it == library_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationPlayer::get_animation_list() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : library_) out.push_back(k);
    return out;
}

AnimationPlayer::Playback* AnimationPlayer::find_playback(const std::string& name) {
    for (auto& p : playbacks_)
        if (p->name == name) return p.get();
    return nullptr;
}

const AnimationPlayer::Playback* AnimationPlayer::find_playback(const std::string& name) const {
    for (const auto& p : playbacks_)
        if (p->name == name) return p.get();
    return nullptr;
}

// A playback stays in the list after its clip stops, which is how a later play can resume. Each is
// allocated on its own, so references to it stay valid when the list grows.
AnimationPlayer::Playback& AnimationPlayer::playback_for(const std::string& name) {
    if (Playback* p = find_playback(name)) return *p;
    auto p = std::make_unique<Playback>();
    p->name = name;
    playbacks_.push_back(std::move(p));
    return *playbacks_.back();
}

// An empty path or "." means the player itself, so track paths then start from it. The const_cast
// is there because the method is const but its callers change the node.
Node* AnimationPlayer::root() const {
    if (root_path_.empty() || root_path_ == ".") return const_cast<AnimationPlayer*>(this);
    return get_node(root_path_);
}

namespace {

// Gives nullptr when there is no root, so callers need to test only the result.
Node* track_node(Node* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    return root->get_node(path);
}

// A clip without targets shares none, so it neither stops others nor is stopped by them.
bool share_target(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (const auto& x : a)
        if (std::find(b.begin(), b.end(), x) != b.end()) return true;
    return false;
}

}  // namespace

// --- playback ------------------------------------------------------------------------------

void AnimationPlayer::play(const std::string& name, double blend, double speed, bool from_end) {
    // An unknown name returns before anything changes, so clips that are playing go on.
    auto clip = get_animation(name);
    if (!clip) {
        log_error("AnimationPlayer '" + this->name() + "': no animation named '" + name + "'");
        return;
    }
    Playback& pb = playback_for(name);
    // Also true for a playback just created, whose clip is null. If the library entry was replaced
    // since the last play, the kept position belongs to the old clip and is dropped.
    if (pb.clip != clip) {
        pb.clip = clip;
        pb.kept = false;
    }
    // Clips that drive any of the same targets give way.
    const auto targets = clip->targets();
    for (auto& other : playbacks_) {
        if (other.get() == &pb || !other->playing || !other->clip) continue;
        if (share_target(targets, other->clip->targets())) {
            // The clip that gives way also loses its position, so its next play starts over. No
            // animation_finished is emitted for it.
            other->playing = false;
            other->kept = false;
        }
    }
    const double len = clip->length();
    // Two negative factors cancel: speed -1 with a scale of -1 plays forwards.
    const bool backwards = speed * speed_scale_ < 0;
    // `from_end` counts only when no position is kept. A clip that does not loop, started at speed
    // -1 without it, is already at 0 and finishes on the first advance.
    if (!pb.kept) {
        pb.pos = from_end ? len : 0.0;
    } else if (!pb.playing) {
        if (!backwards && pb.pos >= len)
            pb.pos = 0.0;
        else if (backwards && pb.pos <= 0.0)
            pb.pos = len;
    }
    const bool was_playing = pb.playing;
    pb.speed = speed;
    pb.playing = true;
    pb.kept = true;
    assigned_ = name;
    // Playing a clip that is already playing changes its speed and makes it the assigned one; it
    // gets no new start order, blend or signal. `was_playing` must therefore be read before
    // `playing` is set.
    if (was_playing) return;
    pb.fresh = true;
    // The highest number marks the clip started last, which current_animation() reports.
    pb.order = ++start_counter_;
    // A negative blend asks for the default; 0 starts the clip without one.
    const double b = blend < 0 ? default_blend_ : blend;
    // Cleared first, so that a blend left unfinished by an earlier start does not carry on.
    pb.blend_total = 0.0;
    if (b > 0) {
        // Must come before the clip first writes to its targets, or the blend would start from the
        // clip's own values.
        capture_blend(pb);
        pb.blend_total = b;
        pb.blend_elapsed = 0.0;
    }
    // Emitted last, when the playback is fully set up, so a handler may stop or seek the clip.
    animation_started.emit(name);
}

// Without `reset` this is a pause: `kept` stays set and a later play goes on from the position.
// The nodes keep the values last written, and no finished signal is sent.
void AnimationPlayer::stop(bool reset) {
    for (auto& p : playbacks_) {
        p->playing = false;
        if (reset) {
            p->pos = 0.0;
            p->kept = false;
        }
    }
}

// As stop(), for one clip; a name that has no playback is ignored.
void AnimationPlayer::stop_animation(const std::string& name, bool reset) {
    if (Playback* p = find_playback(name)) {
        p->playing = false;
        if (reset) {
            p->pos = 0.0;
            p->kept = false;
        }
    }
}

// Acts on the clip started last among those playing, or else on the one last given to play(). Does
// nothing if there is neither.
void AnimationPlayer::seek(double seconds, bool update) {
    std::string name = current_animation();
    if (name.empty()) name = assigned_;
    if (!name.empty()) seek_animation(name, seconds, update);
}

void AnimationPlayer::seek_animation(const std::string& name, double seconds, bool update) {
    auto clip = get_animation(name);
    if (!clip) return;
    // The clip need not be playing: a playback is made if needed, and the kept position is where
    // the next play starts.
    Playback& pb = playback_for(name);
    pb.clip = clip;
    // A time outside the clip goes to its nearer end, for looping clips as well: 5 s in a clip of
    // 2 s is 2.
    pb.pos = std::clamp(seconds, 0.0, clip->length());
    pb.kept = true;
    // In a clip that is playing, a method key exactly at the new position is not fired. play() on
    // a stopped clip sets `fresh` again, so there it is.
    pb.fresh = false;
    // apply() skips method tracks, so a seek calls no methods however many keys it jumps over.
    if (update) apply(pb);
}

bool AnimationPlayer::is_playing() const {
    for (const auto& p : playbacks_)
        if (p->playing) return true;
    return false;
}

bool AnimationPlayer::is_playing_animation(const std::string& name) const {
    const Playback* p = find_playback(name);
    return p && p->playing;
}

// Empty when nothing plays.
std::string AnimationPlayer::current_animation() const {
    const Playback* best = nullptr;
    for (const auto& p : playbacks_)
        if (p->playing && (!best || p->order > best->order)) best = p.get();
    return best ? best->name : std::string();
}

double AnimationPlayer::current_animation_position() const {
    const Playback* p = find_playback(current_animation());
    return p ? p->pos : 0.0;
}

double AnimationPlayer::current_animation_length() const {
    const Playback* p = find_playback(current_animation());
    return p && p->clip ? p->clip->length() : 0.0;
}

double AnimationPlayer::animation_position(const std::string& name) const {
    const Playback* p = find_playback(name);
    return p ? p->pos : 0.0;
}

// In start order, the clip started first at the front.
std::vector<std::string> AnimationPlayer::playing_animations() const {
    std::vector<const Playback*> on;
    for (const auto& p : playbacks_)
        if (p->playing) on.push_back(p.get());
    std::sort(on.begin(), on.end(), [](const Playback* a, const Playback* b) { return a->order < b->order; });
    std::vector<std::string> out;
    for (const auto* p : on) out.push_back(p->name);
    return out;
}

void AnimationPlayer::advance(double delta) {
    // Works on a list of its own because handlers may start clips and so grow playbacks_. A clip
    // started that way first moves in the next advance.
    std::vector<Playback*> active;
    for (auto& p : playbacks_)
        if (p->playing && p->clip) active.push_back(p.get());
    // Start order settles which clip writes its values and fires its methods first.
    std::sort(active.begin(), active.end(),
              [](const Playback* a, const Playback* b) { return a->order < b->order; });
    // Taken before any handler can run, since after one the player itself may be gone; its `node`
    // is then null.
    const auto life = this->life();

    for (Playback* pb : active) {
        if (!life->node) return;     // freed by a handler
        if (!pb->playing) continue;  // stopped by a handler earlier in this advance
        // This reference keeps the clip alive even if a handler puts another one in its place.
        const std::shared_ptr<Animation> clip = pb->clip;
        const double len = clip->length();
        // The sign is the direction: a delta of 0.1 at scale 2 and speed -0.5 moves 0.1 s
        // backwards.
        const double step = delta * speed_scale_ * pb->speed;
        const double from = pb->pos;
        // Read and cleared at once, so the keys at the start position count only in the first
        // advance after a start.
        const bool include_from = pb->fresh;
        pb->fresh = false;
        bool finished = false;

        // Method-key windows, in the direction of play.
        std::vector<std::pair<double, double>> windows;  // (from, to); first one may include `from`
        // A loop of length 0 has nothing to wrap and takes the other branch, where it finishes at
        // once.
        if (clip->loop() && len > 0) {
            double to = from + step;
            if (step >= 0) {
                if (to < len) {
                    windows.push_back({from, to});
                } else {
                    // With a length of 2, a step of 0.5 from 1.8 gives the windows 1.8 to 2 and 0
                    // to 0.3, and the position 0.3. Landing exactly on 2 gives 0 as position, with
                    // a second window of just the start, so keys at both ends fire.
                    windows.push_back({from, len});
                    // Whole turns past the end each fire once at most (a huge step is not replayed).
                    to = std::fmod(to, len);
                    windows.push_back({0.0, to});
                }
            } else {
                if (to > 0) {
                    windows.push_back({from, to});
                } else {
                    windows.push_back({from, 0.0});
                    to = len - std::fmod(-to, len);
                    if (to >= len) to = 0.0;
                    windows.push_back({len, to});
                }
            }
            pb->pos = to;
        } else {
            double to = from + step;
            // The position stops exactly at the end, so the last keys are reached and a later
            // play() can tell that the clip is over.
            if (step >= 0 && to >= len) {
                to = len;
                finished = true;
            } else if (step < 0 && to <= 0) {
                to = 0.0;
                finished = true;
            }
            windows.push_back({from, to});
            pb->pos = to;
        }

        // The play speed is left out on purpose of this sum: a blend of 0.5 s lasts 0.5 s at
        // double speed too, and it also moves on when delta is negative.
        if (pb->blend_total > 0) pb->blend_elapsed += std::abs(delta);
        // Values are written before methods fire, so a called method finds the nodes at the new
        // position.
        apply(*pb);
        for (size_t i = 0; i < windows.size(); ++i) {
            // The start of a wrapped window is the clip's end (or start): fire it there.
            fire_methods(*pb, windows[i].first, windows[i].second, i == 0 ? include_from : true);
            // The playback belongs to the player, so `pb` must not be read once the player is
            // freed.
            if (!life->node) return;
        }
        // A method called above may have stopped the clip; then it does not count as finished.
        if (finished && pb->playing) {
            // Cleared before the signal, so a handler that plays the clip again gets a real
            // restart. `kept` stays set with the position at the end, which play() takes as a
            // reason to start over.
            pb->playing = false;
            animation_finished.emit(pb->name);
        }
    }
}

void AnimationPlayer::fire_methods(Playback& pb, double from, double to, bool include_from) {
    // The calls below point into this clip's tracks, so it is held until they are done.
    const std::shared_ptr<Animation> clip = pb.clip;
    struct Call {
        double time;
        const AnimationTrack* track;
        const MethodKey* key;
    };
    std::vector<Call> calls;
    // Equal ends count as forward; such a window holds only keys at exactly that time, and only if
    // `include_from` is set.
    const bool forward = to >= from;
    for (const auto& t : clip->tracks()) {
        if (t.type != AnimationTrack::Type::Method) continue;
        for (const auto& k : t.calls) {
            // A window leaves out its start and takes in its end, so windows that follow on fire a
            // shared key once: a key at 0.5 belongs to 0 to 0.5, not to 0.5 to 1.
            const bool in = forward ? ((include_from ? k.time >= from : k.time > from) && k.time <= to)
                                    : ((include_from ? k.time <= from : k.time < from) && k.time >= to);
            if (in) calls.push_back({k.time, &t, &k});
        }
    }
    if (calls.empty()) return;
    // Puts the calls of all tracks in the order play passes them. The sort is stable, so calls at
    // the same time stay in track order, and within a track in the order of its keys, in both
    // directions.
    std::stable_sort(calls.begin(), calls.end(), [forward](const Call& a, const Call& b) {
        return forward ? a.time < b.time : a.time > b.time;
    });
    const auto life = this->life();
    for (const Call& c : calls) {
        if (!life->node) return;
        // Looked up afresh for each call, since an earlier call may have removed or moved nodes.
        Node* target = track_node(root(), c.track->path);
        // Emitted even when the target is null or cannot take calls, so listeners hear of every
        // key that fires.
        method_called.emit(target, c.key->method, c.key->args);
        auto* callee = dynamic_cast<AnimationMethodTarget*>(target);
        if (!callee || !callee->call_animation_method(c.key->method, c.key->args)) {
            const std::string what = c.track->path + ":" + c.key->method;
            // One warning for each path and method; a looping clip would otherwise log it on every
            // turn.
            if (std::find(warned_.begin(), warned_.end(), what) == warned_.end()) {
                warned_.push_back(what);
                log_warn("AnimationPlayer '" + name() + "': cannot call '" + c.key->method + "' on '" +
                         c.track->path + "'");
            }
        }
    }
}

void AnimationPlayer::capture_blend(Playback& pb) {
    Node* r = root();
    const auto& tracks = pb.clip->tracks();
    // Sized to the tracks so that index i means the same track here and in apply(); what an
    // earlier blend captured is cleared.
    pb.from.assign(tracks.size(), {});
    for (size_t i = 0; i < tracks.size(); ++i) {
        Node* n = track_node(r, tracks[i].path);
        if (!n) continue;
        auto& c = pb.from[i];
        if (tracks[i].type == AnimationTrack::Type::Transform) {
            auto* n3 = dynamic_cast<Node3D*>(n);
            if (!n3) continue;
            c.valid = true;
            c.position = n3->position();
            // The basis also holds the scale, which must be taken out before it can be read as a
            // quaternion.
            c.rotation = glm::quat_cast(orthonormalized(n3->transform().basis));
            c.scale = n3->scale();
        } else if (tracks[i].type == AnimationTrack::Type::Property) {
            c.valid = true;
            c.value = n->get_property(tracks[i].property);
        }
    }
}

void AnimationPlayer::apply(Playback& pb) {
    Node* r = root();
    if (!r) return;
    const auto& tracks = pb.clip->tracks();
    // The weight of the clip against the captured values; 1 is the clip alone. A blend of 0.5 s
    // after 0.1 s gives 0.2.
    double w = 1.0;
    if (pb.blend_total > 0) {
        w = pb.blend_elapsed / pb.blend_total;
        if (w >= 1.0) {
            w = 1.0;
            // Ends the blend for good, so later advances neither count it nor mix.
            pb.blend_total = 0.0;
        }
    }
    const double t = pb.pos;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const AnimationTrack& tr = tracks[i];
        if (tr.type == AnimationTrack::Type::Method) continue;
        Node* n = track_node(r, tr.path);
        if (!n) continue;
        // The size test covers a clip that has gained tracks since the values were captured.
        const bool blending = w < 1.0 && i < pb.from.size() && pb.from[i].valid;
        if (tr.type == AnimationTrack::Type::Transform) {
            auto* n3 = dynamic_cast<Node3D*>(n);
            if (!n3) continue;
            const float fw = static_cast<float>(w);
            // A part without keys is left as it is, free for another clip or for code to set.
            if (!tr.position.empty()) {
                glm::vec3 p = sample_vec3(tr.position, t, tr.interp);
                if (blending) p = glm::mix(pb.from[i].position, p, fw);
                n3->set_position(p);
            }
            // With position keys alone the basis need not be rebuilt.
            if (tr.rotation.empty() && tr.scale.empty()) continue;
            // Rotation and scale share one basis and are written together, so the part without
            // keys is read back from the node.
            glm::quat q = tr.rotation.empty() ? glm::quat_cast(orthonormalized(n3->transform().basis))
                                              : sample_quat(tr.rotation, t, tr.interp);
            if (blending && !tr.rotation.empty()) q = glm::slerp(pb.from[i].rotation, q, fw);
            glm::vec3 s = tr.scale.empty() ? n3->scale() : sample_vec3(tr.scale, t, tr.interp);
            if (blending && !tr.scale.empty()) s = glm::mix(pb.from[i].scale, s, fw);
            const glm::mat3 rot = glm::mat3_cast(q);
            // Read after set_position() above, so the new position is carried along when the whole
            // transform is set.
            Transform3D x = n3->transform();
            // Each column is a rotated axis times its own scale: a scale of (2, 1, 1) doubles only
            // the first column.
            x.basis = glm::mat3(rot[0] * s.x, rot[1] * s.y, rot[2] * s.z);
            n3->set_transform(x);
        } else {
            if (tr.values.empty()) continue;
            Value v = sample_value(tr.values, t, tr.interp);
            // Values that cannot blend, such as booleans, stay at the captured value until the
            // blend is over. Step tracks take their key's value at once.
            if (blending && tr.interp == Interpolation::Linear) v = interpolate_value(pb.from[i].value, v, w);
            if (!n->set_property(tr.property, v)) {
                const std::string what = tr.path + ":" + tr.property;
                // One warning for each path and property, since this runs on every advance.
                if (std::find(warned_.begin(), warned_.end(), what) == warned_.end()) {
                    warned_.push_back(what);
                    log_warn("AnimationPlayer '" + name() + "': cannot set '" + tr.property + "' on '" +
                             tr.path + "'");
                }
            }
        }
    }
}

// --- updates -------------------------------------------------------------------------------

void AnimationPlayer::_ready() {
    // An empty name means nothing starts by itself.
    if (!autoplay_.empty()) play(autoplay_);
}

void AnimationPlayer::_process(double delta) {
    // In manual mode neither this nor _physics_process moves the clips; the owner must call
    // advance().
    if (process_mode_ == ProcessMode::Idle) advance(delta);
}

void AnimationPlayer::_physics_process(double delta) {
    if (process_mode_ == ProcessMode::Physics) advance(delta);
}

// --- properties ----------------------------------------------------------------------------

const PropertyTable<Node>& AnimationPlayer::properties() const {
    using P = Props<AnimationPlayer>;
    // Used under two names below, "speed_scale" and "playback_speed", which read and write the
    // same field.
    auto speed = [](const char* name) { return P::field(name, &AnimationPlayer::speed_scale_); };
    // Built once, on the first call, and shared by all players; the entries therefore take the
    // player as an argument.
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            // Clips by name, each given in full or as the path of a clip file;
            // the names given are added to (or replace those of) the library.
            P::make(
                "animations",
                [](const AnimationPlayer& a) {
                    Value v = Value::object();
                    // Clips are written out in full, also those that were loaded from a file by
                    // path.
                    for (const auto& [k, clip] : a.library_) v[k] = clip->to_value();
                    return v;
                },
                [](AnimationPlayer& a, const Value& v) {
                    if (!v.is_object()) return false;
                    // A bad clip does not hold back the others: the good ones go into the library
                    // and the result is still false.
                    bool ok = true;
                    for (auto it = v.begin(); it != v.end(); ++it) {
                        auto clip = Animation::from_value_or_path(it.value(), a.name() + "/" + it.key());
                        if (clip)
                            a.library_[it.key()] = std::move(clip);
                        else
                            ok = false;
                    }
                    return ok;
                }),
            P::field("autoplay", &AnimationPlayer::autoplay_),
            P::field("root_node", &AnimationPlayer::root_path_),
            speed("speed_scale"),
            speed("playback_speed"),
            P::accessor(
                "default_blend_time", [](const AnimationPlayer& a) { return a.default_blend_; },
                &AnimationPlayer::set_default_blend_time),
            P::make(
                "process_mode",
                [](const AnimationPlayer& a) {
                    return a.process_mode_ == ProcessMode::Idle      ? "idle"
                           : a.process_mode_ == ProcessMode::Physics ? "physics"
                                                                     : "manual";
                },
                [](AnimationPlayer& a, const Value& v) {
                    std::string m;
                    if (!value_to_string(v, m)) return false;
                    // "frame" is accepted as another word for "idle" and reads back as "idle". An
                    // unknown word returns false and leaves the mode as it was.
                    if (m == "idle" || m == "frame")
                        a.process_mode_ = ProcessMode::Idle;
                    else if (m == "physics")
                        a.process_mode_ = ProcessMode::Physics;
                    else if (m == "manual")
                        a.process_mode_ = ProcessMode::Manual;
                    else
                        return false;
                    return true;
                }),
            P::read_only("current_animation", [](const AnimationPlayer& a) { return a.current_animation(); }),
        });
    return table;
}

}  // namespace orv
