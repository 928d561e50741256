// Content files a mod can ship, nested far deeper than any real one: every
// loader refuses them with a log line naming the file, where they once ran
// the stack out (copies of the value, the scene builder and compound meshes
// all recurse once per level).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "orv/animation/animation.h"
#include "orv/animation/curve.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/resource.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

using orv::Value;

// Gives `depth` arrays inside one another: 3 makes [[[]]], valid JSON with nothing in it but its
// nesting.
std::string arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The limit itself is still accepted and one level more is refused.
TEST(ContentJsonDepth, LimitIsExact) {
    const int n = orv::kMaxJsonDepth;
    struct Case {
        std::string text;
        bool accepted;
    };
    // An object counts as a level just like an array, so the object around n - 1 arrays reaches
    // exactly n. The last text hides its deep part between plain siblings, so a check of the first
    // or last element alone would miss it.
    const Case cases[] = {
        {arrays(n), true},
        {arrays(n + 1), false},
        {"{\"a\":" + arrays(n - 1) + "}", true},
        {"{\"a\":" + arrays(n) + "}", false},
        {"[1, 2, " + arrays(n + 1) + ", 3]", false},
    };
    for (const auto& c : cases) {
        // The texts can be long, so the failure message shows just the first 40 characters.
        SCOPED_TRACE(c.text.substr(0, 40));
        bool deep = false;
        EXPECT_EQ(!orv::parse_json(c.text, orv::kMaxJsonDepth, &deep).is_discarded(), c.accepted);
        // The flag tells "too deep" apart from ordinary bad JSON; without this check a typo in a
        // refused text would pass unnoticed.
        EXPECT_EQ(deep, !c.accepted);
    }
}

TEST(ContentJsonDepth, EveryLoaderRefusesDeepFiles) {
    const std::string deep = arrays(100000);
    // Each repeat opens two levels, the node object and its children array, around one plain node:
    // 2 x 20000 + 1 = 40001 levels in all.
    const std::string nodes = repeat(R"({"name":"N","type":"Node","children":[)", 20000) +
                              R"({"name":"N","type":"Node"})" + repeat("]}", 20000);
    // Three levels a repeat here: the mesh object, its parts array and the part object, with a
    // plain box at the centre.
    const std::string compound = repeat(R"({"type":"CompoundMesh","parts":[{"mesh":)", 20000) +
                                 R"({"type":"BoxMesh"})" + repeat("}]}", 20000);

    // `loads` says whether the loader produced something. It gets both the path on disk and the
    // content path because some loaders open a file directly and others look it up under the
    // content roots.
    struct Case {
        const char* name;
        std::string file;  // content path
        std::string text;
        std::function<bool(const std::string& full, const std::string& path)> loads;
    };
    const Case cases[] = {
        {"scene value", "Scenes/deep.scene.json",
         R"({"name":"R","type":"Node3D","props":{"position":)" + deep + "}}",
         [](const std::string&, const std::string& p) { return orv::instantiate_scene(p) != nullptr; }},
        {"scene nodes", "Scenes/nodes.scene.json", nodes,
         [](const std::string&, const std::string& p) { return orv::instantiate_scene(p) != nullptr; }},
        {"mesh value", "Meshes/deep.mesh.json", R"({"type":"BoxMesh","x":)" + deep + "}",
         [](const std::string&, const std::string&) { return orv::Mesh::load("Meshes/deep") != nullptr; }},
        {"compound mesh", "Meshes/parts.mesh.json", compound,
         [](const std::string&, const std::string&) { return orv::Mesh::load("Meshes/parts") != nullptr; }},
        {"animation", "Anims/deep.anim.json", R"({"length":1,"tracks":)" + deep + "}",
         [](const std::string& f, const std::string& p) {
             return orv::Animation::load_file(f, p) != nullptr;
         }},
        {"curve", "Curves/deep.curve.json", R"({"points":)" + deep + "}",
         [](const std::string& f, const std::string& p) { return orv::Curve::load_file(f, p) != nullptr; }},
        {"material", "Mats/deep.material.json",
         R"({"type":"StandardMaterial3D","albedo_color":)" + deep + "}",
         [](const std::string& f, const std::string& p) {
             return orv::Material3D::load_file(f, p) != nullptr;
         }},
        {"input map", "input_map.json", R"({"actions":{"a":)" + deep + "}}",
         [](const std::string&, const std::string& p) {
             orv::FrameClock clock;
             orv::Input input(clock);
             // An unresolved path falls back to an empty name, which opens nothing and leaves the
             // text empty. The log check below still demands a line naming the file.
             std::ifstream in(orv::content().resolve(p).value_or(""));
             return input.load_map_json(std::string(std::istreambuf_iterator<char>(in), {}), p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::TempDir dir;
        dir.write(c.file, c.text);
        orv::content().set_roots({dir.str()});
        // Cleared for each case, so that no resource kept from before can answer in place of the
        // file just written.
        orv::resources().clear();
        // Started after the setup, so the line found below should come from the loader.
        orvtest::LogCapture log;
        EXPECT_FALSE(c.loads((dir / c.file).string(), c.file));
        // Refusing alone isn't enough: whoever ships the file needs to see in the log which one it
        // was.
        EXPECT_TRUE(log.contains(c.file));
    }
}

}  // namespace
