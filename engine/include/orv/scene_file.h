#pragma once
// Scene files (`*.scene.json`): a tree of nodes. Each node object has
//   "name", and "type" (a registered class) or "instance" (another scene by path),
//   optional "script" (a registered class deriving from the node's type),
//   "props" (typed properties, including a script's exported values),
//   "groups" (list of group names) and "children" (list of node objects).
// A malformed file or node is reported with the file's path and the node's
// path inside it, and never crashes: a bad node is left out, a bad property
// is skipped.
#include <memory>
#include <string>
#include <vector>

#include "node.h"
#include "value.h"

namespace orv {

class PackedScene {
public:
    static std::vector<std::string> extensions() { return {".scene.json"}; }
    static std::shared_ptr<PackedScene> load_file(const std::string& full_path, const std::string& path);
    static std::shared_ptr<PackedScene> from_text(const std::string& text, const std::string& path);

    // Builds a fresh node tree. nullptr when the root node itself is bad.
    std::unique_ptr<Node> instantiate() const;
    const std::string& path() const { return path_; }
    const Value& data() const { return data_; }

private:
    std::string path_;
    Value data_;
};

// Loads and instantiates a scene by content path (cached); nullptr + log on failure.
std::unique_ptr<Node> instantiate_scene(const std::string& path);

}  // namespace orv
