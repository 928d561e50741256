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

    // Script substitution: while set, a scene file that names the script
    // `live` gets the class `old` in its place (developer builds use it to
    // open a scene with a superseded copy of a script). Both classes must be
    // registered; returns false and changes nothing otherwise. The scene file
    // still checks that the substitute derives from the node's type.
    bool set_script_substitute(const std::string& live, const std::string& old);
    void clear_script_substitutes();
    // The class to instance for the script `name`: its substitute, or `name`.
    // Each answer with a substitute counts as one use of it.
    const std::string& script_class(const std::string& name) const;
    // How often the substitute of `live` was handed out since it was set.
    int script_substitute_uses(const std::string& live) const;
    const std::map<std::string, std::string>& script_substitutes() const { return substitutes_; }

private:
    ClassDB();
    struct Entry {
        std::string base;
        Factory factory;
    };
    std::map<std::string, Entry> classes_;
    std::map<std::string, std::string> substitutes_;  // live script -> class instanced instead
    mutable std::map<std::string, int> substitute_uses_;
};

// Registers every node class of the engine (called once by the engine at start).
void register_engine_classes();

}  // namespace orv
