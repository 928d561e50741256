#pragma once
// Node: the building block of every scene. A parent owns its children; names
// are unique among siblings; handles to freed nodes test invalid.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "handle.h"
#include "input_event.h"
#include "signal.h"
#include "value_fwd.h"

namespace orv {

class SceneTree;
class Input;
template <class Root>
class PropertyTable;

// Declares the class name chain used by scene files (`type`, `script`) and by
// find-by-kind lookups. Put it first in every registered node class.
#define ORV_CLASS(Name, BaseClass)                                                                         \
public:                                                                                                    \
    using Base = BaseClass;                                                                                \
    static constexpr const char* kClassName = #Name;                                                       \
    const char* class_name() const override { return kClassName; }                                         \
    bool is_class(std::string_view n) const override { return n == kClassName || BaseClass::is_class(n); } \
                                                                                                           \
private:

enum class PauseMode {
    Inherit,  // follow the parent (the root stops while paused)
    Stop,     // no updates or input while the tree is paused
    Process,  // keeps running while the tree is paused
};

class Node {
public:
    static constexpr const char* kClassName = "Node";
    Node();
    explicit Node(std::string name);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual const char* class_name() const { return kClassName; }
    virtual bool is_class(std::string_view n) const { return n == kClassName; }

    // --- name and hierarchy -------------------------------------------------
    const std::string& name() const { return name_; }
    void set_name(std::string name);
    Node* parent() const { return parent_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    // Negative indexes count from the end. Out of range gives nullptr.
    Node* child(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int index_in_parent() const;

    // Takes ownership. A clashing name becomes unique ("Name2", "Name3", ...).
    // Inside the tree, the child enters it and is set up before this returns.
    Node* add_child(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* add(std::string name, A&&... args) {
        auto n = std::make_unique<T>(std::forward<A>(args)...);
        n->set_name(std::move(name));
        return static_cast<T*>(add_child(std::move(n)));
    }
    // Detaches and returns the child (its name is free at once).
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, int to_index);
    // Frees the node at the end of the current frame (at once outside a tree).
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }

    // --- lookups ------------------------------------------------------------
    // Path of names separated by '/', with ".." for the parent; an absolute
    // path starts with "/root". Nothing found gives nullptr.
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    bool has_node(std::string_view path) const { return get_node(path) != nullptr; }
    // Exact child name, never parsed as a path (safe for names players type).
    Node* find_child(std::string_view exact_name) const;
    // Depth-first search by exact name; recursive or only direct children.
    Node* find_node(std::string_view exact_name, bool recursive = true) const;
    // First descendant (pre-order) of the given registered class or subclass.
    Node* find_by_class(std::string_view class_name, bool recursive = true) const;
    template <class T>
    T* find_of_type(bool recursive = true) const;
    // Parent is ancestor 1, its parent 2, ...; nullptr past the root.
    Node* ancestor(int n) const;
    bool is_ancestor_of(const Node* other) const;
    std::string path() const;  // "/root/Main/Panel" inside a tree, else relative to the top

    Node* owner() const { return owner_.get(); }
    void set_owner(Node* owner);

    // --- groups -------------------------------------------------------------
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // --- tree ---------------------------------------------------------------
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* tree() const { return tree_; }
    Input* input() const;
    bool is_ready() const { return ready_done_; }

    // Runs after the physics pass or the frame pass; dropped if this node is freed first.
    void call_deferred(std::function<void()> fn);

    void set_process(bool on) {
        if (process_ == on) return;
        process_ = on;
        update_flags_changed();
    }
    bool is_processing() const { return process_; }
    void set_physics_process(bool on) {
        if (physics_process_ == on) return;
        physics_process_ = on;
        update_flags_changed();
    }
    bool is_physics_processing() const { return physics_process_; }
    // Changes whenever any node's process or physics-process flag changes: a
    // tree's pass may keep the nodes it found to update while it stays the same.
    static uint64_t update_flags_version() { return update_flags_version_.load(std::memory_order_relaxed); }
    void set_process_input(bool on) { process_input_ = on; }
    bool is_processing_input() const { return process_input_; }
    PauseMode pause_mode() const { return pause_mode_; }
    void set_pause_mode(PauseMode m);
    // True when updates reach this node now (tree paused or not).
    bool can_process() const;

    Handle<Node> handle() { return Handle<Node>(life_, this); }
    template <class T>
    Handle<T> handle_as() {
        return Handle<T>(life_, dynamic_cast<T*>(this));
    }
    const std::shared_ptr<NodeLife>& life() const { return life_; }

    // --- properties (scene files, exported values) -------------------------
    // Each class lists its properties once in a table (see orv/properties.h);
    // these walk the class's table and its bases'. set_property returns false
    // when the name is unknown or the value has the wrong type.
    using PropertyRoot = Node;
    bool set_property(std::string_view name, const Value& value);
    Value get_property(std::string_view name) const;
    // The table of the object's class: a class with properties of its own
    // overrides it, giving its base's table as the table's base.
    virtual const PropertyTable<Node>& properties() const;
    // Values a scene file gave that no class knows: scripts may read them.
    const Value& extra_properties() const;
    void set_extra_property(const std::string& name, Value v);

    // Emitted just before the node leaves the tree, and when it is freed.
    Signal<> tree_exiting;
    Signal<> ready_signal;

protected:
    // Overridables, as the tree calls them.
    virtual void _enter_tree() {}
    virtual void _exit_tree() {}
    virtual void _ready() {}
    virtual void _process(double /*delta*/) {}
    virtual void _physics_process(double /*delta*/) {}
    virtual void _input(InputEvent& /*event*/) {}
    virtual void _unhandled_input(InputEvent& /*event*/) {}
    // Called after a child joins or leaves (layout containers use it).
    virtual void _child_changed() {}
    // Names no table lists (properties formed at run time, such as the values
    // a material hands to its shader). The defaults keep what a scene file
    // gave that no class knows (see extra_properties).
    virtual bool set_unlisted_property(std::string_view /*name*/, const Value& /*value*/) { return false; }
    virtual Value get_unlisted_property(std::string_view name) const;

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    std::string unique_child_name(const std::string& wanted, const Node* except) const;
    Node* search_node(std::string_view exact_name) const;

    // Recent deep searches by name and what they found, good while the tree's
    // structure is unchanged (scripts look the same names up every frame).
    struct FindMemo;
    mutable std::unique_ptr<FindMemo> find_memo_;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    SceneTree* tree_ = nullptr;
    Handle<Node> owner_;
    std::vector<std::string> groups_;
    std::shared_ptr<NodeLife> life_;
    std::unique_ptr<Value> extra_;  // always an object; held by pointer so this header needs no JSON library
    PauseMode pause_mode_ = PauseMode::Inherit;
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool process_ = true;
    bool physics_process_ = true;
    // Scenes are also built on loading threads.
    static inline std::atomic<uint64_t> update_flags_version_{0};
    static void update_flags_changed() { update_flags_version_.fetch_add(1, std::memory_order_relaxed); }
    bool process_input_ = true;
};

template <class T>
T* Node::find_of_type(bool recursive) const {
    for (const auto& c : children_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
        if (recursive)
            if (auto* t = c->find_of_type<T>(true)) return t;
    }
    return nullptr;
}

// Value conversions for property tables (the full set is in orv/properties.h).
bool value_to_float(const Value& v, float& out);
bool value_to_double(const Value& v, double& out);
bool value_to_int(const Value& v, int& out);
bool value_to_bool(const Value& v, bool& out);
bool value_to_string(const Value& v, std::string& out);

}  // namespace orv
