/*
 * Turns JSON scene files into node trees. PackedScene keeps the parsed data, and each instantiate
 * call has a Builder walk it recursively into a fresh tree that the caller owns. A node is made
 * from a class name or by instancing another scene, which comes back through instantiate_scene. A
 * list of the scenes under construction, one per thread, stops scenes that contain themselves.
 * Problems are logged with file and node path.
 */
#include "orv/scene_file.h"

#include <fstream>
#include <sstream>

#include "orv/class_db.h"
#include "orv/log.h"
#include "orv/resource.h"

namespace orv {

namespace {

// Instancing depth guard: a scene that (indirectly) instances itself would
// otherwise recurse until the stack overflows.
constexpr int kMaxInstanceDepth = 32;
thread_local std::vector<std::string> g_instancing;  // scenes being built, outermost first

// Holds only a reference to the scene's path, so it must not outlive the scene it builds from.
struct Builder {
    const std::string& file;

    void report(const std::string& node_path, const std::string& what) const {
        log_error("scene '" + file + "', node '" + node_path + "': " + what);
    }

    // Builds one node with all below it. Errors in the node's identity (name, type, instance) give
    // nullptr and lose its whole branch; errors in props, groups or single children are reported,
    // and the rest is kept. scene_root is null only for the top node.
    std::unique_ptr<Node> build(const Value& obj, const std::string& parent_path, Node* scene_root) const {
        std::string name;
        if (!obj.is_object()) {
            report(parent_path + "/?", "a node must be a JSON object");
            return nullptr;
        }
        if (auto it = obj.find("name"); it != obj.end()) {
            if (!it->is_string() || it->get<std::string>().empty()) {
                report(parent_path + "/?", "\"name\" must be a non-empty text");
                return nullptr;
            }
            name = it->get<std::string>();
        }
        // Used for messages only: the top node shows its name or ".", others something like
        // "Level/Plane".
        const std::string here = parent_path.empty() ? (name.empty() ? "." : name) : parent_path + "/" + name;

        std::unique_ptr<Node> node;
        std::string type;
        auto type_it = obj.find("type");
        auto inst_it = obj.find("instance");
        // "instance" wins when a node has both keys; "type" and "script" are then not read.
        if (inst_it != obj.end()) {
            if (!inst_it->is_string()) {
                report(here, "\"instance\" must be a scene path");
                return nullptr;
            }
            // The nested scene is built with its own root as owner of its nodes, so they do not
            // become owned by this scene.
            node = instantiate_scene(inst_it->get<std::string>());
            if (!node) {
                report(here, "cannot instance '" + inst_it->get<std::string>() + "'");
                return nullptr;
            }
            type = node->class_name();
        } else if (type_it != obj.end()) {
            if (!type_it->is_string()) {
                report(here, "\"type\" must be a class name");
                return nullptr;
            }
            type = type_it->get<std::string>();
            auto script_it = obj.find("script");
            if (script_it != obj.end()) {
                if (!script_it->is_string()) {
                    report(here, "\"script\" must be a class name");
                } else {
                    // A developer switch may have put a superseded copy in
                    // place of the named script.
                    const std::string script = ClassDB::get().script_class(script_it->get<std::string>());
                    if (!ClassDB::get().exists(script)) {
                        report(here, "unknown script class '" + script + "'");
                    } else if (!ClassDB::get().inherits(script, type)) {
                        report(here, "script '" + script + "' does not derive from '" + type + "'");
                    } else {
                        node = ClassDB::get().create(script);
                    }
                }
            }
            // Also reached after a bad script: the problem has been reported, and the plain type
            // stands in so that the branch below survives.
            if (!node) node = ClassDB::get().create(type);
            if (!node) {
                report(here, "unknown node type '" + type + "'");
                return nullptr;
            }
        } else {
            report(here, "a node needs \"type\" or \"instance\"");
            return nullptr;
        }

        // Without a name, an instanced root keeps the one from its own scene, and a new node gets
        // its class name in add_child.
        if (!name.empty()) node->set_name(name);
        Node* root_for_children = scene_root ? scene_root : node.get();

        // Properties come before children and before the node is in any tree, so the values are in
        // place when _enter_tree and _ready run.
        if (auto it = obj.find("props"); it != obj.end()) {
            if (!it->is_object()) {
                report(here, "\"props\" must be an object");
            } else {
                for (auto p = it->begin(); p != it->end(); ++p) {
                    if (!node->set_property(p.key(), p.value())) {
                        // Unknown to the class chain: keep it for scripts that read
                        // their values by name, but say so.
                        if (node->get_property(p.key()).is_null()) {
                            node->set_extra_property(p.key(), p.value());
                        } else {
                            report(here, "property '" + p.key() + "' has the wrong type");
                        }
                    }
                }
            }
        }
        if (auto it = obj.find("groups"); it != obj.end()) {
            if (!it->is_array()) {
                report(here, "\"groups\" must be a list");
            } else {
                for (const auto& g : *it) {
                    if (g.is_string())
                        node->add_to_group(g.get<std::string>());
                    else
                        report(here, "group names must be texts");
                }
            }
        }
        if (auto it = obj.find("children"); it != obj.end()) {
            if (!it->is_array()) {
                report(here, "\"children\" must be a list");
            } else {
                for (const auto& c : *it) {
                    auto child = build(c, here, root_for_children);
                    // A child that failed has been reported already; its siblings are still built.
                    if (!child) continue;
                    Node* raw = node->add_child(std::move(child));
                    // The root of an instanced scene arrives without an owner and gets this
                    // scene's root here, while nodes inside it keep their own.
                    if (raw && !raw->owner()) raw->set_owner(root_for_children);
                }
            }
        }
        return node;
    }
};

}  // namespace

// Checks only that the text is one JSON object; mistakes within nodes show up at instantiate.
std::shared_ptr<PackedScene> PackedScene::from_text(const std::string& text, const std::string& path) {
    Value v = parse_json(text);
    if (v.is_discarded()) {
        log_error("scene '" + path + "': not valid JSON (or nested too deep)");
        return nullptr;
    }
    if (!v.is_object()) {
        log_error("scene '" + path + "': the file must hold one node object");
        return nullptr;
    }
    auto ps = std::make_shared<PackedScene>();
    ps->path_ = path;
    ps->data_ = std::move(v);
    return ps;
}

std::shared_ptr<PackedScene> PackedScene::load_file(const std::string& full_path, const std::string& path) {
    std::ifstream f(full_path, std::ios::binary);
    // Returns without a message, unlike bad content, which from_text logs.
    if (!f) return nullptr;
    std::stringstream ss;
    ss << f.rdbuf();
    return from_text(ss.str(), path);
}

// The data is only read, so one PackedScene can be instantiated any number of times.
std::unique_ptr<Node> PackedScene::instantiate() const {
    for (const auto& p : g_instancing) {
        // If A instances B and B instances A, the list holds A, B when A comes up again, and the
        // inner A is refused.
        if (p == path_) {
            log_error("scene '" + path_ + "' instances itself");
            return nullptr;
        }
    }
    // Catches long chains of different scenes: with 32 under construction, the next is refused.
    if (static_cast<int>(g_instancing.size()) >= kMaxInstanceDepth) {
        log_error("scene '" + path_ + "': instances nest too deep");
        return nullptr;
    }
    g_instancing.push_back(path_);
    Builder b{path_};
    std::unique_ptr<Node> root = b.build(data_, "", nullptr);
    // Must match the push above, or the next use of this scene on the thread would be taken for a
    // cycle.
    g_instancing.pop_back();
    return root;
}

std::unique_ptr<Node> instantiate_scene(const std::string& path) {
    // ps keeps the scene alive while it builds, since the cache itself holds only weak references.
    auto ps = resources().load<PackedScene>(path);
    if (!ps) return nullptr;
    return ps->instantiate();
}

}  // namespace orv
