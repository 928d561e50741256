#pragma once
// Where a lookup through the tree was last made: the tree and its structure
// version, which moves whenever a node joins, leaves or is renamed. Nodes and
// scripts that remember a parent, a list of children or parts found by name
// look them up again only when their stamp says the tree changed.
#include <cstdint>

#include "orv/scene_tree.h"

namespace orv {

class TreeStamp {
public:
    // True while `t`, at structure version `version`, is the tree of the
    // last renew and unchanged since.
    bool holds(const SceneTree* t, uint64_t version) const {
        return valid_ && t == tree_ && version == version_;
    }
    // True when the lookup must be made again: never made, in another tree,
    // or the tree's structure changed since. The stamp then takes `t` as it
    // is now. Always true outside a tree.
    bool renew(const SceneTree* t) {
        const uint64_t version = t ? t->structure_version() : 0;
        if (holds(t, version)) return false;
        valid_ = t != nullptr;
        tree_ = t;
        version_ = version;
        return true;
    }
    bool renew(const Node& n) { return renew(n.tree()); }

private:
    const SceneTree* tree_ = nullptr;
    uint64_t version_ = 0;
    bool valid_ = false;
};

}  // namespace orv
