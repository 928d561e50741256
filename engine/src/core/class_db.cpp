/*
 * Maps class names to a base name and a factory, so that nodes can be created from text.
 * Registration fills the map, and inherits walks it by base name. A second map can swap one script
 * class for another at creation and counts how often that happened.
 */
#include "orv/class_db.h"

#include "orv/log.h"

namespace orv {

ClassDB& ClassDB::get() {
    static ClassDB db;
    return db;
}

ClassDB::ClassDB() {
    // Node is the top of each chain; its empty base ends the walk in inherits.
    classes_["Node"] = Entry{"", [] { return std::make_unique<Node>(); }};
}

void ClassDB::register_factory(const std::string& name, const std::string& base, Factory factory) {
    // Only a warning: the class is still registered, and inherits works once the base is there
    // too.
    if (name != "Node" && !classes_.count(base))
        log_warn("class '" + name + "' registered before its base '" + base + "'");
    classes_[name] = Entry{base, std::move(factory)};
}

bool ClassDB::exists(const std::string& name) const { return classes_.count(name) > 0; }

bool ClassDB::inherits(const std::string& name, const std::string& base) const {
    std::string cur = name;
    // The limit of 64 steps ends the walk even if base names form a circle.
    for (int guard = 0; guard < 64 && !cur.empty(); ++guard) {
        if (cur == base) return true;
        auto it = classes_.find(cur);
        if (it == classes_.end()) return false;
        cur = it->second.base;
    }
    return false;
}

std::unique_ptr<Node> ClassDB::create(const std::string& name) const {
    auto it = classes_.find(name);
    if (it == classes_.end()) return nullptr;
    return it->second.factory();
}

std::vector<std::string> ClassDB::class_names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : classes_) out.push_back(k);
    return out;
}

bool ClassDB::set_script_substitute(const std::string& live, const std::string& old) {
    if (!exists(live) || !exists(old)) return false;
    if (live == old)
        substitutes_.erase(live);
    else
        substitutes_[live] = old;
    // A new choice starts counting from zero.
    substitute_uses_.erase(live);
    return true;
}

void ClassDB::clear_script_substitutes() {
    substitutes_.clear();
    substitute_uses_.clear();
}

const std::string& ClassDB::script_class(const std::string& name) const {
    auto it = substitutes_.find(name);
    if (it == substitutes_.end()) return name;
    // Counts only real swaps; an unreplaced name returns above.
    ++substitute_uses_[name];
    return it->second;
}

int ClassDB::script_substitute_uses(const std::string& live) const {
    auto it = substitute_uses_.find(live);
    return it == substitute_uses_.end() ? 0 : it->second;
}

}  // namespace orv
