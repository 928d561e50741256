#pragma once
// AnimationPlayer: plays clips (Animation) from its library on the nodes
// under its root node.
//
// Several clips play side by side as long as they drive different tracks:
// playing a clip stops the clips that share a track target with it (see
// AnimationTrack::targets) and leaves the others running. Several players
// run independently.
//
// Playback of one clip:
//   - play(name, blend, speed, from_end): `speed` multiplies the player's
//     speed_scale; a negative product plays backwards. A clip not playing
//     starts at 0, or at its end with `from_end`. A clip that was stopped
//     with its position kept, or finished, resumes there, except that one
//     resting at the end it plays towards starts again from the other end
//     (so after "Gear" forward has finished, play_backwards("Gear") runs it
//     from the end back to 0). Playing a clip that is playing changes its
//     speed and direction only.
//   - play_backwards(name, blend) is play(name, blend, -1, true).
//   - Every advance moves each playing clip by delta x speed_scale x speed,
//     applies its tracks at the new position, calls the method keys passed
//     (both ends included on the first advance after play, the old position
//     excluded after that; none are called by seek), then, for a clip that
//     reached its end (forward) or 0 (backwards) and does not loop, stops it
//     there and emits animation_finished(name). A looping clip wraps round
//     and never finishes. Clips advance in the order they were started.
//   - animation_started(name) is emitted by play() when the clip was not
//     already playing.
//   - blend > 0 (or default_blend_time when blend < 0): for that many seconds
//     the clip's values are mixed from the values its targets had when it
//     started (linear parts only; step values switch at once).
//
// Scene-file properties:
//   "animations":   {"Gear": "Assets/.../Gear" (path of an *.anim.json) or an inline clip object, ...}
//   "autoplay":     clip name played when the player is set up ("" none)
//   "root_node":    path the tracks' paths start from (default "..": the player's parent)
//   "speed_scale":  (default 1; "playback_speed" is the same)
//   "process_mode": "idle" (default: advances in the frame update), "physics"
//                   (in the physics ticks) or "manual" (only through advance())
//   "default_blend_time": seconds (default 0)
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orv/animation/animation.h"
#include "orv/node.h"
#include "orv/signal.h"

namespace orv {

class AnimationPlayer : public Node {
    ORV_CLASS(AnimationPlayer, Node)
public:
    enum class ProcessMode { Idle, Physics, Manual };

    AnimationPlayer();
    ~AnimationPlayer() override;

    // --- library -------------------------------------------------------------
    void add_animation(const std::string& name, std::shared_ptr<Animation> clip);
    void remove_animation(const std::string& name);
    bool has_animation(const std::string& name) const;
    std::shared_ptr<Animation> get_animation(const std::string& name) const;
    std::vector<std::string> get_animation_list() const;  // sorted

    // --- playback ------------------------------------------------------------
    // Unknown names log an error and change nothing.
    void play(const std::string& name, double blend = -1.0, double speed = 1.0, bool from_end = false);
    void play_backwards(const std::string& name, double blend = -1.0) { play(name, blend, -1.0, true); }
    // Stops every clip. With `reset` their positions go back to 0 (the next
    // play starts afresh); without, a later play resumes where they stopped.
    // No finished signal.
    void stop(bool reset = true);
    void stop_animation(const std::string& name, bool reset = true);
    // Moves the current clip (or the named one) to `seconds` (clamped to
    // 0..length); with `update` its tracks are applied at once.
    void seek(double seconds, bool update = false);
    void seek_animation(const std::string& name, double seconds, bool update = false);
    // Advances every playing clip by `delta` seconds (before speed scaling).
    void advance(double delta);

    bool is_playing() const;
    bool is_playing_animation(const std::string& name) const;
    // The clip most recently started that is still playing ("" when none).
    std::string current_animation() const;
    // The clip most recently played, playing or not ("" before any play).
    const std::string& assigned_animation() const { return assigned_; }
    // Position and length of the current clip (0 when none).
    double current_animation_position() const;
    double current_animation_length() const;
    double animation_position(const std::string& name) const;
    std::vector<std::string> playing_animations() const;  // in start order

    double speed_scale() const { return speed_scale_; }
    void set_speed_scale(double s) { speed_scale_ = s; }
    ProcessMode process_mode() const { return process_mode_; }
    void set_process_mode(ProcessMode m) { process_mode_ = m; }
    const std::string& root_node() const { return root_path_; }
    void set_root_node(std::string path) { root_path_ = std::move(path); }
    const std::string& autoplay() const { return autoplay_; }
    void set_autoplay(std::string name) { autoplay_ = std::move(name); }
    double default_blend_time() const { return default_blend_; }
    void set_default_blend_time(double s) { default_blend_ = s > 0 ? s : 0.0; }

    Signal<std::string> animation_started;
    Signal<std::string> animation_finished;
    // Every method key as it fires: target node (nullptr when the path finds
    // nothing), method name, arguments (a list).
    Signal<Node*, std::string, Value> method_called;

    const PropertyTable<Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;

private:
    struct Playback;
    Playback* find_playback(const std::string& name);
    const Playback* find_playback(const std::string& name) const;
    Playback& playback_for(const std::string& name);
    Node* root() const;
    void apply(Playback& pb);
    void fire_methods(Playback& pb, double from, double to, bool include_from);
    void capture_blend(Playback& pb);

    std::map<std::string, std::shared_ptr<Animation>> library_;
    std::vector<std::unique_ptr<Playback>> playbacks_;  // one per clip ever played
    uint64_t start_counter_ = 0;
    std::string assigned_;
    double speed_scale_ = 1.0;
    double default_blend_ = 0.0;
    ProcessMode process_mode_ = ProcessMode::Idle;
    std::string root_path_ = "..";
    std::string autoplay_;
    std::vector<std::string> warned_;
};

}  // namespace orv
