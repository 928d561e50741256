#pragma once
// Registry of node classes by name: scene files create nodes by `type` and
// attach scripts by `script`, a class registered with the type it derives from.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "node.h"

namespace orv {

class ClassDB {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    static ClassDB& get();

    template <class T>
    void register_class() {
        register_factory(T::kClassName, T::Base::kClassName, [] { return std::make_unique<T>(); });
    }
    void register_factory(const std::string& name, const std::string& base, Factory factory);

    bool exists(const std::string& name) const;
    // True when `name` is `base` or derives from it.
    bool inherits(const std::string& name, const std::string& base) const;
    std::unique_ptr<Node> create(const std::string& name) const;
    std::vector<std::string> class_names() const;

private:
    ClassDB();
    struct Entry {
        std::string base;
        Factory factory;
    };
    std::map<std::string, Entry> classes_;
};

// Registers every node class of the engine (called once by the engine at start).
void register_engine_classes();

}  // namespace orv
