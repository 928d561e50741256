#pragma once
// Typed signals. Slots are called synchronously, in connection order. A slot
// connected with a target node is skipped (and dropped) once that node is
// freed, so a signal never calls into a dead object. Bound arguments follow
// the emitted ones, as in `connect(this, &T::on_hit, extra)`.
#include <functional>
#include <memory>
#include <vector>

#include "handle.h"

namespace orv {

class Node;
std::shared_ptr<NodeLife> node_life_of(Node* n);

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    // Unguarded slot: the caller keeps it valid (or disconnects it).
    int connect(Fn fn, bool oneshot = false) { return add(std::move(fn), {}, oneshot); }

    // Slot guarded by a target node's life.
    int connect(Node* target, Fn fn, bool oneshot = false) {
        return add(std::move(fn), node_life_of(target), oneshot);
    }

    // Member function of a node, with optional bound arguments appended.
    template <class T, class... M, class... Bound>
    int connect(T* target, void (T::*method)(M...), Bound... bound) {
        Fn fn = [target, method, bound...](Args... a) { (target->*method)(a..., bound...); };
        return add(std::move(fn), node_life_of(target), false);
    }

    void disconnect(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.dead = true;
        compact();
    }
    void disconnect_all() { slots_.clear(); }

    bool is_connected(int id) const {
        for (const auto& s : slots_)
            if (s.id == id && !s.dead && alive(s)) return true;
        return false;
    }
    size_t connection_count() const {
        size_t n = 0;
        for (const auto& s : slots_)
            if (!s.dead && alive(s)) ++n;
        return n;
    }

    void emit(Args... args) {
        // Slots may connect or disconnect while we call them: walk a snapshot
        // of the ids and look each one up again before calling it.
        ++emitting_;
        const size_t count = slots_.size();
        std::vector<int> ids;
        ids.reserve(count);
        for (size_t i = 0; i < count; ++i) ids.push_back(slots_[i].id);
        for (int id : ids) {
            Slot* s = find(id);
            if (!s || s->dead) continue;
            if (!alive(*s)) {
                s->dead = true;
                continue;
            }
            Fn fn = s->fn;  // the slot may be erased by its own call
            if (s->oneshot) s->dead = true;
            fn(args...);
        }
        --emitting_;
        compact();
    }

private:
    struct Slot {
        int id;
        Fn fn;
        std::shared_ptr<NodeLife> guard;
        bool guarded;
        bool oneshot;
        bool dead = false;
    };

    static bool alive(const Slot& s) { return !s.guarded || (s.guard && s.guard->node); }

    int add(Fn fn, std::shared_ptr<NodeLife> guard, bool oneshot) {
        int id = ++next_id_;
        bool guarded = guard != nullptr;
        slots_.push_back(Slot{id, std::move(fn), std::move(guard), guarded, oneshot});
        return id;
    }
    Slot* find(int id) {
        for (auto& s : slots_)
            if (s.id == id) return &s;
        return nullptr;
    }
    void compact() {
        if (emitting_ > 0) return;
        std::erase_if(slots_, [](const Slot& s) { return s.dead || !alive(s); });
    }

    std::vector<Slot> slots_;
    int next_id_ = 0;
    int emitting_ = 0;
};

}  // namespace orv
