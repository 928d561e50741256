#pragma once
// Safe handles: a handle to a node tests invalid once the node is freed and
// never dangles. Every node owns a small shared life record; handles keep the
// record, not the node.
#include <memory>

namespace orv {

class Node;

struct NodeLife {
    Node* node = nullptr;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::shared_ptr<NodeLife> life, T* ptr) : life_(std::move(life)), ptr_(ptr) {}

    T* get() const { return (life_ && life_->node) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool valid() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    Handle<U> cast() const {
        U* p = dynamic_cast<U*>(get());
        return p ? Handle<U>(life_, p) : Handle<U>();
    }

private:
    std::shared_ptr<NodeLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace orv
