#pragma once
// SceneTree: the root, the global objects, the current screen, and the loop.
//
// One iteration (a frame) does, in order: input events, the fixed-rate physics
// ticks (60 per scaled second, catching up after a slow frame), deferred calls,
// the frame update, deferred calls, then the end of frame: queued frees, then a
// requested scene switch or quit.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "node.h"

namespace orv {

class Input;
class Gui;

// Frame and tick counters, read by the action state to answer "just pressed"
// correctly in both kinds of update.
struct FrameClock {
    uint64_t frames = 0;         // frame updates started so far
    uint64_t physics_ticks = 0;  // physics ticks started so far
    bool in_physics = false;     // true while a physics tick runs
    // Wall time spent in physics ticks and in frame updates (each with the
    // deferred calls it queued), counted while pass timing is on.
    double physics_seconds = 0;
    double process_seconds = 0;
};

class SceneTree {
public:
    static constexpr int kPhysicsHz = 60;
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const { return root_.get(); }

    // A global object: a child of the root before any screen. Globals stay
    // until the tree ends; the current screen always comes after them.
    Node* add_global(std::unique_ptr<Node> node);
    int global_count() const { return global_count_; }
    Node* global(std::string_view name) const;

    // The current screen (root child number global_count()).
    Node* current_scene() const;
    const std::string& current_scene_path() const { return current_path_; }

    // Scene switches take effect at the end of the frame; the last request
    // wins; quit wins over any switch. Outside a frame they apply at the next end.
    void change_scene(const std::string& path);
    void change_scene_to(std::unique_ptr<Node> scene);
    void reload_current_scene();
    void quit(int exit_code = 0);
    bool quit_requested() const { return quit_requested_; }
    int exit_code() const { return exit_code_; }
    // Applies a switch now (start-up, tests); returns false if the scene did not load.
    bool change_scene_now(const std::string& path);
    void change_scene_to_now(std::unique_ptr<Node> scene);

    // Loads scenes for change_scene(path). Set by the engine (scene files).
    using SceneLoader = std::function<std::unique_ptr<Node>(const std::string& path)>;
    void set_scene_loader(SceneLoader loader) { loader_ = std::move(loader); }
    // The screen that a switch made with change_scene(path) opens instead when
    // its target cannot be loaded (missing or broken file), with a log line.
    // Empty (the default): the current screen stays. A fallback that cannot
    // be loaded itself is tried once and never again for that switch.
    void set_fallback_scene(std::string path) { fallback_path_ = std::move(path); }
    const std::string& fallback_scene() const { return fallback_path_; }

    // --- the loop -------------------------------------------------------
    // One frame with `real_delta` seconds of real time since the last one.
    void iteration(double real_delta);
    // Queue an input event for the next iteration, or dispatch one now.
    void push_input(InputEvent event);
    void dispatch_input(InputEvent& event);

    double time_scale() const { return time_scale_; }
    void set_time_scale(double s) { time_scale_ = s > 0 ? s : 0; }
    bool paused() const { return paused_; }
    void set_paused(bool p) { paused_ = p; }

    const FrameClock& clock() const { return clock_; }
    // Benchmarks: count the wall time of the two passes in the clock.
    void set_pass_timing(bool on) { pass_timing_ = on; }
    double physics_delta() const { return time_scale_ / kPhysicsHz; }
    uint64_t frame_number() const { return clock_.frames; }
    // Total scaled time of all frame updates so far.
    double elapsed() const { return elapsed_; }

    // Runs fn after the current update pass; skipped if `guard` is freed first.
    void call_deferred(std::function<void()> fn, Node* guard = nullptr);
    void queue_delete(Node* node);

    // Nodes of a group in tree order.
    std::vector<Node*> nodes_in_group(std::string_view group) const;
    void call_group(std::string_view group, const std::function<void(Node*)>& fn) const;

    Input& input() { return *input_; }

    // The GUI stage of input and the drawing of controls (set by the engine):
    // input reaches it after `_input` and before `_unhandled_input`.
    void set_gui(Gui* gui) { gui_ = gui; }
    Gui* gui() const { return gui_; }

    Signal<> scene_changed;  // after a new current screen has been set up

    // Called by nodes as they enter/leave (bookkeeping only).
    void node_exiting(Node* n);
    // Called by nodes when the tree's shape or a pause mode changes: the
    // lists of nodes to update are rebuilt before the next pass.
    void note_tree_changed() {
        update_lists_dirty_ = true;
        ++structure_version_;
    }
    // Changes whenever a node in the tree is added, removed, moved or
    // renamed: a cached lookup by name is good while it stays the same.
    uint64_t structure_version() const { return structure_version_; }
    void note_renamed() { ++structure_version_; }

private:
    void run_physics(double dt);
    void run_process(double dt);
    void flush_deferred();
    void end_of_frame();
    void set_current(std::unique_ptr<Node> scene, const std::string& path);
    void open_fallback(const std::string& failed_path);
    void walk_process(double dt, bool physics);
    void rebuild_update_lists();
    static bool has_own_update(Node* n, bool physics);

    // The nodes whose class has its own `_physics_process` / `_process`, in
    // tree order, with whether they keep running while the tree is paused.
    // Nodes that only have Node's empty update are left out: calling them
    // would do nothing, and the world holds thousands of them.
    // Each entry keeps its node's life record, so a pass can take plain
    // pointers to them (no count taken per node and pass) and still tell a
    // node freed during the pass; the lists are not rebuilt while a pass runs.
    struct UpdateEntry {
        Node* node;
        bool runs_paused;
        std::shared_ptr<NodeLife> life;
    };
    std::vector<UpdateEntry> physics_list_;
    std::vector<UpdateEntry> process_list_;
    bool update_lists_dirty_ = true;
    int walking_ = 0;  // passes running (one inside another's update, at most)
    // The outermost passes' snapshots of the nodes to update (physics, then
    // frame), each kept with what it was made from: the list's rebuild, the
    // pause state and the nodes' update flags. While those are the same a
    // new snapshot would be the same (a pass started from inside another one
    // takes its own).
    struct Snapshot {
        std::vector<NodeLife*> lives;
        uint64_t lists_built = UINT64_MAX;
        uint64_t flags_version = 0;
        bool paused = false;
    };
    Snapshot walk_snapshot_[2];
    uint64_t lists_built_ = 0;  // counts the rebuilds of the update lists
    uint64_t structure_version_ = 0;
    bool pass_timing_ = false;

    std::unique_ptr<Node> root_;
    std::unique_ptr<Input> input_;
    int global_count_ = 0;
    std::string current_path_;
    SceneLoader loader_;
    std::string fallback_path_;
    Gui* gui_ = nullptr;

    struct Deferred {
        std::function<void()> fn;
        std::shared_ptr<NodeLife> guard;
        bool guarded;
    };
    std::deque<Deferred> deferred_;
    std::vector<Handle<Node>> delete_queue_;
    std::vector<InputEvent> pending_input_;

    enum class SwitchKind { None, Path, Node, Reload };
    SwitchKind switch_kind_ = SwitchKind::None;
    std::string switch_path_;
    std::unique_ptr<Node> switch_node_;

    bool quit_requested_ = false;
    int exit_code_ = 0;
    bool paused_ = false;
    double time_scale_ = 1.0;
    double physics_accum_ = 0.0;
    double elapsed_ = 0.0;
    FrameClock clock_;
};

}  // namespace orv
