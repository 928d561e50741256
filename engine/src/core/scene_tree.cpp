#include "orv/scene_tree.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "orv/input.h"
#include "orv/log.h"
#include "orv/ui/gui.h"

namespace orv {

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")), input_(std::make_unique<Input>(clock_)) {
    root_->set_pause_mode(PauseMode::Stop);
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    if (root_) {
        root_->propagate_exit();
        root_.reset();
    }
}

Node* SceneTree::add_global(std::unique_ptr<Node> node) {
    if (!node) return nullptr;
    // Globals sit before the current screen.
    Node* raw = root_->add_child(std::move(node));
    if (raw) root_->move_child(raw, global_count_);
    ++global_count_;
    return raw;
}

Node* SceneTree::global(std::string_view name) const {
    for (int i = 0; i < global_count_; ++i) {
        Node* n = root_->child(i);
        if (n && n->name() == name) return n;
    }
    return nullptr;
}

Node* SceneTree::current_scene() const { return root_->child(global_count_); }

void SceneTree::change_scene(const std::string& path) {
    switch_kind_ = SwitchKind::Path;
    switch_path_ = path;
    switch_node_.reset();
}

void SceneTree::change_scene_to(std::unique_ptr<Node> scene) {
    switch_kind_ = SwitchKind::Node;
    switch_node_ = std::move(scene);
    switch_path_.clear();
}

void SceneTree::reload_current_scene() {
    switch_kind_ = SwitchKind::Reload;
    switch_node_.reset();
}

void SceneTree::quit(int exit_code) {
    if (!quit_requested_) exit_code_ = exit_code;
    quit_requested_ = true;
}

bool SceneTree::change_scene_now(const std::string& path) {
    if (!loader_) {
        log_error("change_scene: no scene loader is set");
        return false;
    }
    std::unique_ptr<Node> scene = loader_(path);
    if (!scene) {
        log_error("change_scene: cannot open scene '" + path + "'");
        return false;
    }
    set_current(std::move(scene), path);
    return true;
}

void SceneTree::change_scene_to_now(std::unique_ptr<Node> scene) { set_current(std::move(scene), ""); }

void SceneTree::open_fallback(const std::string& failed_path) {
    if (fallback_path_.empty() || failed_path == fallback_path_) {
        log_error("change_scene: '" + failed_path + "' did not open; the current screen stays");
        return;
    }
    log_warn("change_scene: '" + failed_path + "' did not open; opening '" + fallback_path_ + "' instead");
    if (!change_scene_now(fallback_path_))
        log_error("change_scene: the fallback '" + fallback_path_ +
                  "' did not open either; the current screen stays");
}

void SceneTree::set_current(std::unique_ptr<Node> scene, const std::string& path) {
    if (Node* old = current_scene()) {
        root_->remove_child(old).reset();
    }
    current_path_ = path;
    if (scene) root_->add_child(std::move(scene));
    scene_changed.emit();
}

void SceneTree::push_input(InputEvent event) { pending_input_.push_back(std::move(event)); }

namespace {
// Reverse pre-order: the deepest, last drawn nodes see input first.
void collect_preorder(Node* n, bool parent_can, bool paused, std::vector<std::pair<Node*, bool>>& out) {
    bool can = parent_can;
    if (n->pause_mode() == PauseMode::Process)
        can = true;
    else if (n->pause_mode() == PauseMode::Stop)
        can = !paused;
    out.emplace_back(n, can);
    for (const auto& c : n->children()) collect_preorder(c.get(), can, paused, out);
}
}  // namespace

void SceneTree::dispatch_input(InputEvent& event) {
    std::vector<std::pair<Node*, bool>> order;
    collect_preorder(root_.get(), !paused_, paused_, order);
    std::vector<std::pair<std::shared_ptr<NodeLife>, bool>> snap;
    snap.reserve(order.size());
    for (auto& [n, can] : order) snap.emplace_back(n->life(), can && n->is_processing_input());

    for (auto it = snap.rbegin(); it != snap.rend() && !event.handled; ++it) {
        Node* n = it->first->node;
        if (n && it->second && n->tree_ == this) n->_input(event);
    }
    if (!event.handled && gui_) gui_->handle(event);
    // The action map sees every release (an action must never stick) but no
    // press that the GUI took: typing in a text field does not fly the plane.
    // Touches bind no action; the fingers down are known whoever took them.
    if (!event.handled || !event.pressed || event.type == InputEventType::Touch) input_->parse_event(event);
    for (auto it = snap.rbegin(); it != snap.rend() && !event.handled; ++it) {
        Node* n = it->first->node;
        if (n && it->second && n->tree_ == this) n->_unhandled_input(event);
    }
}

// Whether a node's class has its own update, or only Node's empty one. g++
// reads the function a virtual call would reach from a bound member pointer;
// with other compilers every node counts as having one (correct, only slower).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool SceneTree::has_own_update(Node* n, bool physics) {
    using UpdateFn = void (*)(Node*, double);
    void (Node::*member)(double) = physics ? &Node::_physics_process : &Node::_process;
    // Node's own (empty) updates, read once from a plain Node.
    static const UpdateFn base_physics = [] {
        Node probe;
        return reinterpret_cast<UpdateFn>(probe.*(&Node::_physics_process));
    }();
    static const UpdateFn base_process = [] {
        Node probe;
        return reinterpret_cast<UpdateFn>(probe.*(&Node::_process));
    }();
    return reinterpret_cast<UpdateFn>(n->*member) != (physics ? base_physics : base_process);
}
#pragma GCC diagnostic pop
#else
bool SceneTree::has_own_update(Node*, bool) { return true; }
#endif

void SceneTree::rebuild_update_lists() {
    update_lists_dirty_ = false;
    ++lists_built_;
    physics_list_.clear();
    process_list_.clear();
    // Pre-order, carrying down whether the branch keeps running while paused:
    // a Process node does, a Stop node does not, Inherit follows its parent.
    struct Item {
        Node* node;
        bool runs_paused;
    };
    std::vector<Item> stack{{root_.get(), false}};
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        Node* n = it.node;
        bool runs_paused = it.runs_paused;
        if (n->pause_mode() == PauseMode::Process)
            runs_paused = true;
        else if (n->pause_mode() == PauseMode::Stop)
            runs_paused = false;
        if (has_own_update(n, true)) physics_list_.push_back({n, runs_paused, n->life()});
        if (has_own_update(n, false)) process_list_.push_back({n, runs_paused, n->life()});
        const auto& ch = n->children();
        for (size_t i = ch.size(); i-- > 0;) stack.push_back({ch[i].get(), runs_paused});
    }
}

void SceneTree::walk_process(double dt, bool physics) {
    // A pass started from inside another pass's update runs on the lists as
    // they stand: the outer pass still reads them.
    if (update_lists_dirty_ && walking_ == 0) rebuild_update_lists();
    // Snapshot first: updates may add, move or free nodes (and so mark the
    // lists for a rebuild). Nodes added during the pass wait for the next one;
    // nodes freed or taken out of the tree during it are skipped. The lists
    // hold the life records, so plain pointers to them stay good all through
    // the pass.
    // A kept snapshot may still hold nodes freed since: they are skipped
    // below like those freed during the pass (the list keeps their records).
    const std::vector<UpdateEntry>& list = physics ? physics_list_ : process_list_;
    const bool paused = paused_;
    const uint64_t flags = Node::update_flags_version();
    std::vector<NodeLife*> nested;
    Snapshot& kept = walk_snapshot_[physics ? 0 : 1];
    std::vector<NodeLife*>& snap = walking_ == 0 ? kept.lives : nested;
    const bool same = walking_ == 0 && kept.lists_built == lists_built_ && kept.flags_version == flags &&
                      kept.paused == paused;
    if (!same) {
        snap.clear();
        snap.reserve(list.size());
        for (const UpdateEntry& e : list) {
            Node* node = e.life->node;
            if (!node || (paused && !e.runs_paused)) continue;
            if (physics ? node->is_physics_processing() : node->is_processing()) snap.push_back(e.life.get());
        }
        if (walking_ == 0) {
            kept.lists_built = lists_built_;
            kept.flags_version = flags;
            kept.paused = paused;
        }
    }
    ++walking_;
    struct Done {
        int& depth;
        ~Done() { --depth; }
    } done{walking_};
    for (NodeLife* life : snap) {
        Node* n = life->node;
        if (!n || n->tree_ != this || n->queued_free_) continue;
        if (physics)
            n->_physics_process(dt);
        else
            n->_process(dt);
    }
}

namespace {
// Adds the wall time of its scope to a counter, when on.
class PassTimer {
public:
    PassTimer(bool on, double& total) : total_(on ? &total : nullptr) {
        if (total_) start_ = std::chrono::steady_clock::now();
    }
    ~PassTimer() {
        if (total_)
            *total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

private:
    double* total_;
    std::chrono::steady_clock::time_point start_;
};
}  // namespace

void SceneTree::run_physics(double dt) {
    PassTimer timer(pass_timing_, clock_.physics_seconds);
    ++clock_.physics_ticks;
    clock_.in_physics = true;
    walk_process(dt, true);
    clock_.in_physics = false;
    flush_deferred();
}

void SceneTree::run_process(double dt) {
    PassTimer timer(pass_timing_, clock_.process_seconds);
    ++clock_.frames;
    elapsed_ += dt;
    walk_process(dt, false);
    flush_deferred();
}

void SceneTree::iteration(double real_delta) {
    if (real_delta < 0 || !std::isfinite(real_delta)) real_delta = 0;

    std::vector<InputEvent> events;
    events.swap(pending_input_);
    for (auto& e : events) dispatch_input(e);

    // Physics runs on real time: 60 ticks per second, each advancing the
    // simulation by time_scale / 60. After a long stall only a bounded number
    // of ticks run, so the game slows down instead of freezing.
    physics_accum_ += real_delta;
    const double tick = 1.0 / kPhysicsHz;
    int steps = static_cast<int>(std::floor(physics_accum_ / tick + 1e-9));
    if (steps > kMaxPhysicsStepsPerFrame) {
        steps = kMaxPhysicsStepsPerFrame;
        physics_accum_ = steps * tick;
    }
    physics_accum_ -= steps * tick;
    if (physics_accum_ < 0) physics_accum_ = 0;
    for (int i = 0; i < steps; ++i) run_physics(physics_delta());

    run_process(real_delta * time_scale_);
    end_of_frame();
}

void SceneTree::call_deferred(std::function<void()> fn, Node* guard) {
    Deferred d{std::move(fn), guard ? guard->life() : nullptr, guard != nullptr};
    deferred_.push_back(std::move(d));
}

void SceneTree::flush_deferred() {
    // Calls queued by deferred calls run in the same flush, after the others.
    size_t guard = 0;
    while (!deferred_.empty()) {
        Deferred d = std::move(deferred_.front());
        deferred_.pop_front();
        if (d.guarded && (!d.guard || !d.guard->node)) continue;
        d.fn();
        if (++guard > 1000000) {
            log_error("deferred calls keep queueing themselves; dropping the rest");
            deferred_.clear();
        }
    }
}

void SceneTree::queue_delete(Node* node) { delete_queue_.push_back(node->handle()); }

void SceneTree::node_exiting(Node*) { note_tree_changed(); }

void SceneTree::end_of_frame() {
    // Free queued nodes; a node whose ancestor is also queued goes with it.
    std::vector<Handle<Node>> queue;
    queue.swap(delete_queue_);
    for (auto& h : queue) {
        Node* n = h.get();
        if (!n) continue;
        if (Node* p = n->parent()) {
            p->remove_child(n).reset();
        } else if (n == root_.get()) {
            log_error("queue_free on the root is ignored");
        }
    }

    if (quit_requested_) {
        switch_kind_ = SwitchKind::None;
        switch_node_.reset();
        return;
    }
    SwitchKind kind = switch_kind_;
    switch_kind_ = SwitchKind::None;
    switch (kind) {
        case SwitchKind::None:
            break;
        case SwitchKind::Path:
            if (!change_scene_now(switch_path_)) open_fallback(switch_path_);
            break;
        case SwitchKind::Node:
            set_current(std::move(switch_node_), "");
            break;
        case SwitchKind::Reload:
            if (current_path_.empty())
                log_error("reload_current_scene: the current scene has no path");
            else
                change_scene_now(std::string(current_path_));
            break;
    }
}

std::vector<Node*> SceneTree::nodes_in_group(std::string_view group) const {
    std::vector<Node*> out;
    std::vector<Node*> stack{root_.get()};
    // Pre-order without recursion.
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->is_in_group(group)) out.push_back(n);
        const auto& ch = n->children();
        for (size_t i = ch.size(); i-- > 0;) stack.push_back(ch[i].get());
    }
    return out;
}

void SceneTree::call_group(std::string_view group, const std::function<void(Node*)>& fn) const {
    std::vector<Handle<Node>> hs;
    for (Node* n : nodes_in_group(group)) hs.push_back(n->handle());
    for (auto& h : hs)
        if (Node* n = h.get()) fn(n);
}

}  // namespace orv
