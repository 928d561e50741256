/*
 * Implements the tree of named nodes that scenes are made of. A parent owns its children, while
 * parent_ and tree_ are plain back pointers that adding and removing keep in step. A branch added
 * to a live tree is first entered, parent before child, and then readied, child before parent;
 * removal runs the exit hooks children first. Structural changes are reported to the SceneTree,
 * whose version number tells find_node when its remembered results are stale. Paths rely on
 * sibling names being unique and free of separators.
 */
#include "orv/node.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace orv {

std::shared_ptr<NodeLife> node_life_of(Node* n) { return n ? n->life() : nullptr; }

// Recent results of recursive find_node calls from one node, valid for one tree at one structure
// version. The node pointers are raw, so they may be used only while both still match.
struct Node::FindMemo {
    static constexpr size_t kMax = 16;
    const SceneTree* tree = nullptr;
    uint64_t version = 0;
    std::vector<std::pair<std::string, Node*>> found;
};

// The life record is shared and can outlast the node; its pointer is what tells a holder whether
// the node still exists. extra_ starts as an empty object so that lookups need no null check.
Node::Node() : life_(std::make_shared<NodeLife>()), extra_(std::make_unique<Value>(Value::object())) {
    life_->node = this;
}

namespace {
// '/' and ':' would make a name unreachable by paths.
std::string clean_name(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), ':', '_');
    return name;
}
}  // namespace

Node::Node(std::string name) : Node() { name_ = clean_name(std::move(name)); }

Node::~Node() {
    // Children go first, last to first, so that handles of the whole branch
    // are already invalid when anything looks at them.
    while (!children_.empty()) {
        std::unique_ptr<Node> c = std::move(children_.back());
        children_.pop_back();
        // Already unlinked from both sides before it is destroyed, so the child's destructor
        // cannot reach a half-destroyed parent.
        c->parent_ = nullptr;
        c.reset();
    }
    life_->node = nullptr;
}

// The final name may differ from the one asked for: empty becomes the class name, separators
// become '_', and a clash with a sibling adds a number.
void Node::set_name(std::string name) {
    if (name.empty()) name = class_name();
    name = clean_name(std::move(name));
    // Passing this leaves the node's own present name out of the check, so setting the same name
    // again does not renumber it.
    if (parent_) name = parent_->unique_child_name(name, this);
    name_ = std::move(name);
    if (tree_) tree_->note_renamed();
}

Node* Node::child(int index) const {
    const int n = child_count();
    // Negative indices count from the end: with 3 children, -1 becomes 2, and -4 becomes -1, which
    // gives nullptr.
    if (index < 0) index += n;
    if (index < 0 || index >= n) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

std::string Node::unique_child_name(const std::string& wanted, const Node* except) const {
    auto taken = [&](const std::string& n) {
        for (const auto& c : children_)
            if (c.get() != except && c->name_ == n) return true;
        return false;
    };
    if (!taken(wanted)) return wanted;
    // Split a trailing number: "Plane2" -> "Plane", 2.
    size_t end = wanted.size();
    while (end > 0 && wanted[end - 1] >= '0' && wanted[end - 1] <= '9') --end;
    std::string stem = wanted.substr(0, end);
    int num = 1;
    if (end < wanted.size()) {
        // A number too large for int leaves num at 1, so counting then begins at 2.
        std::from_chars(wanted.data() + end, wanted.data() + wanted.size(), num);
    }
    // Starts one past the given number, but never below 2: a taken "Plane" tries "Plane2", a taken
    // "Plane2" tries "Plane3", and a taken "Plane0" also starts at "Plane2".
    for (int i = std::max(num + 1, 2);; ++i) {
        std::string candidate = stem + std::to_string(i);
        if (!taken(candidate)) return candidate;
    }
}

// Takes ownership and returns the raw pointer for further use, or nullptr if the child was
// refused. The child may come back renamed, so callers should not assume the name they gave it.
Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    if (child->parent_) {
        log_error("add_child: node '" + child->name_ + "' already has a parent");
        return nullptr;
    }
    if (child->name_.empty()) child->name_ = child->class_name();
    child->name_ = unique_child_name(child->name_, nullptr);
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (tree_) {
        tree_->note_tree_changed();
        // The whole branch enters before any of it is readied, so a _ready can count on every node
        // of the branch knowing its tree.
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
    _child_changed();
    return raw;
}

// Hands ownership back to the caller; ignoring the result deletes the branch. Returns nullptr for
// a node that is not a direct child.
std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) return nullptr;
    // The exit hooks run while the child is still linked, so paths and parent lookups work inside
    // them. The position is looked up afterwards because hooks may have changed the list.
    if (child->tree_) child->propagate_exit();
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    _child_changed();
    return out;
}

void Node::move_child(Node* child, int to_index) {
    if (!child || child->parent_ != this) return;
    int from = child->index_in_parent();
    int n = child_count();
    if (to_index < 0) to_index += n;
    // After a negative index has been counted from the end, anything still out of range goes to
    // the nearest end: with 3 children, -5 becomes -2 and then 0.
    to_index = std::clamp(to_index, 0, n - 1);
    if (from == to_index) return;
    // The update order is the tree order.
    if (tree_) tree_->note_tree_changed();
    auto ptr = std::move(children_[static_cast<size_t>(from)]);
    children_.erase(children_.begin() + from);
    // to_index is the final position, counted with the child already taken out: moving A to 2 in
    // A, B, C leaves B, C and then gives B, C, A.
    children_.insert(children_.begin() + to_index, std::move(ptr));
    _child_changed();
}

void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    if (tree_) {
        // Deletion is left to the tree, so the node stays usable for the rest of the code now
        // running on it.
        tree_->queue_delete(this);
    } else if (parent_) {
        // Outside a tree there is no frame end: free at once.
        parent_->remove_child(this).reset();
    }
    // A top-level node outside a tree is owned by whoever holds its unique_ptr.
}

Node* Node::find_child(std::string_view exact_name) const {
    for (const auto& c : children_)
        if (c->name_ == exact_name) return c.get();
    return nullptr;
}

// Paths starting with '/' need a tree and begin with the root's name; others start at this node.
// Any step that finds nothing, including ".." above the top, gives nullptr.
Node* Node::get_node(std::string_view path) const {
    const Node* cur = this;
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        if (!tree_) return nullptr;
        cur = tree_->root();
        path.remove_prefix(1);
        // "/root" names the root itself.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (first != cur->name_) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Node*>(cur);
        path.remove_prefix(slash + 1);
    }
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part == "..") {
            cur = cur->parent_;
        } else if (!part.empty() && part != ".") {
            cur = cur->find_child(part);
        }
        if (!cur) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(cur);
}

// Depth first in child order: a match deep under the first child wins over a direct second child.
// The node itself is not tested.
Node* Node::search_node(std::string_view exact_name) const {
    for (const auto& c : children_) {
        if (c->name_ == exact_name) return c.get();
        if (Node* f = c->search_node(exact_name)) return f;
    }
    return nullptr;
}

Node* Node::find_node(std::string_view exact_name, bool recursive) const {
    if (!recursive) return find_child(exact_name);
    if (!tree_) return search_node(exact_name);
    // Any add, removal, move or rename in the tree changes its structure
    // version, and only those change what a search by name finds.
    const uint64_t version = tree_->structure_version();
    if (!find_memo_) find_memo_ = std::make_unique<FindMemo>();
    FindMemo& memo = *find_memo_;
    // Version numbers of two trees may coincide, so the tree is compared as well.
    if (memo.version != version || memo.tree != tree_) {
        memo.found.clear();
        memo.version = version;
        memo.tree = tree_;
    }
    for (const auto& [name, node] : memo.found)
        if (name == exact_name) return node;
    Node* f = search_node(exact_name);
    // At 16 names the oldest entry makes room.
    if (memo.found.size() >= FindMemo::kMax) memo.found.erase(memo.found.begin());
    // A miss is remembered too, as nullptr, so repeated searches for an absent name do not walk
    // the branch again.
    memo.found.emplace_back(std::string(exact_name), f);
    return f;
}

Node* Node::find_by_class(std::string_view cls, bool recursive) const {
    for (const auto& c : children_) {
        if (c->is_class(cls)) return c.get();
        if (recursive)
            if (Node* f = c->find_by_class(cls, true)) return f;
    }
    return nullptr;
}

// 0 gives the node itself, 1 its parent; going past the top gives nullptr.
Node* Node::ancestor(int n) const {
    const Node* cur = this;
    for (int i = 0; i < n && cur; ++i) cur = cur->parent_;
    return const_cast<Node*>(cur);
}

// A node does not count as its own ancestor.
bool Node::is_ancestor_of(const Node* other) const {
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

std::string Node::path() const {
    std::vector<const Node*> chain;
    for (const Node* p = this; p; p = p->parent_) chain.push_back(p);
    std::string out;
    bool absolute = tree_ != nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Inside a tree the result starts with '/', as in "/root/Level/Plane", and get_node
        // accepts it back. Outside one it starts with the topmost node's name.
        if (!out.empty() || absolute) out += '/';
        out += (*it)->name_;
    }
    return out;
}

void Node::set_owner(Node* owner) { owner_ = owner ? owner->handle() : Handle<Node>(); }

void Node::add_to_group(const std::string& group) {
    if (!is_in_group(group)) groups_.push_back(group);
}

void Node::remove_from_group(const std::string& group) { std::erase(groups_, group); }

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

Input* Node::input() const { return tree_ ? &tree_->input() : nullptr; }

void Node::call_deferred(std::function<void()> fn) {
    // Without a tree there is no queue, and the function is dropped.
    if (tree_) tree_->call_deferred(std::move(fn), this);
}

void Node::set_pause_mode(PauseMode m) {
    if (m == pause_mode_) return;
    pause_mode_ = m;
    // Which nodes keep running while paused is kept with the update lists.
    if (tree_) tree_->note_tree_changed();
}

// While the tree is paused, the nearest node upward with a mode other than Inherit decides: a
// Process menu under a Stop level keeps running. If all inherit, the node stops.
bool Node::can_process() const {
    if (!tree_) return false;
    if (!tree_->paused()) return true;
    for (const Node* n = this; n; n = n->parent_) {
        if (n->pause_mode_ == PauseMode::Process) return true;
        if (n->pause_mode_ == PauseMode::Stop) return false;
    }
    return false;
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    _enter_tree();
    // Index loop: _enter_tree may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

// Children are ready before their parent, so _ready can use them. The flag stays set after an
// exit, so a node that is removed and added again is not readied twice.
void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        _ready();
        ready_signal.emit();
    }
}

void Node::propagate_exit() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->propagate_exit();
    tree_exiting.emit();
    _exit_tree();
    // tree_ is cleared only after the signal, the hook and this notice, all of which may still
    // need it.
    if (tree_) tree_->node_exiting(this);
    tree_ = nullptr;
}

const PropertyTable<Node>& Node::properties() const {
    using P = Props<Node>;
    static const PropertyTable<Node> table(
        nullptr,
        {
            P::accessor("name", &Node::name, [](Node& n, std::string s) { n.set_name(std::move(s)); }),
            P::make(
                "pause_mode",
                [](const Node& n) {
                    return n.pause_mode_ == PauseMode::Stop      ? "stop"
                           : n.pause_mode_ == PauseMode::Process ? "process"
                                                                 : "inherit";
                },
                [](Node& n, const Value& v) {
                    std::string s;
                    // False marks a value that is no text or an unknown word, and the mode stays
                    // as it was.
                    if (!value_to_string(v, s)) return false;
                    if (s == "inherit")
                        n.set_pause_mode(PauseMode::Inherit);
                    else if (s == "stop")
                        n.set_pause_mode(PauseMode::Stop);
                    else if (s == "process")
                        n.set_pause_mode(PauseMode::Process);
                    else
                        return false;
                    return true;
                }),
            P::accessor("process", &Node::is_processing, &Node::set_process),
            P::accessor("physics_process", &Node::is_physics_processing, &Node::set_physics_process),
        });
    return table;
}

bool Node::set_property(std::string_view name, const Value& value) {
    // A listed property without a setter also gives false; it does not fall through to the
    // unlisted ones.
    if (const auto* p = properties().find(name)) return p->set && p->set(*this, value);
    return set_unlisted_property(name, value);
}

Value Node::get_property(std::string_view name) const {
    if (const auto* p = properties().find(name)) return p->get(*this);
    return get_unlisted_property(name);
}

Value Node::get_unlisted_property(std::string_view name) const {
    auto it = extra_->find(std::string(name));
    if (it != extra_->end()) return *it;
    // Null stands for "no such property"; the scene builder relies on that to tell an unknown name
    // from a wrong type.
    return nullptr;
}

const Value& Node::extra_properties() const { return *extra_; }
void Node::set_extra_property(const std::string& name, Value v) { (*extra_)[name] = std::move(v); }

}  // namespace orv
