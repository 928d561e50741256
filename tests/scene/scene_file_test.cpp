// Scene files: types, scripts with exported values, instanced sub-scenes,
// groups and owners; malformed files are reported and never crash.
#include "orv/scene_file.h"

#include <gtest/gtest.h>

#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "test_support.h"

namespace {

class Beacon : public orv::Node {
    ORV_CLASS(Beacon, orv::Node)
public:
    double frequency = 0;
    std::string code;
    const orv::PropertyTable<orv::Node>& properties() const override {
        using P = orv::Props<Beacon>;
        static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                         {
                                                             P::field("frequency", &Beacon::frequency),
                                                             P::field("code", &Beacon::code),
                                                         });
        return table;
    }
};

class BeaconScript : public Beacon {
    ORV_CLASS(BeaconScript, Beacon)
public:
    int range = 5;  // an exported value
    const orv::PropertyTable<orv::Node>& properties() const override {
        using P = orv::Props<BeaconScript>;
        static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                         {P::field("range", &BeaconScript::range)});
        return table;
    }
};

class Lamp : public orv::Node {
    ORV_CLASS(Lamp, orv::Node)
};

// A superseded copy of BeaconScript, for the script substitution.
class OldBeaconScript : public Beacon {
    ORV_CLASS(OldBeaconScript, Beacon)
};

class SceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        orv::ClassDB::get().register_class<Beacon>();
        orv::ClassDB::get().register_class<BeaconScript>();
        orv::ClassDB::get().register_class<Lamp>();
        orv::ClassDB::get().register_class<OldBeaconScript>();
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
    }
    void TearDown() override {
        orv::ClassDB::get().clear_script_substitutes();
        orv::resources().clear();
    }
    orvtest::TempDir dir;
};

TEST_F(SceneFile, BuildsTypesScriptsPropsGroupsAndInstances) {
    dir.write("Scenes/Beacon.scene.json", R"({"name": "NDB", "type": "Beacon",
        "props": {"frequency": 350.5, "code": "ABC"},
        "children": [{"name": "Inner", "type": "Node"}]})");
    dir.write("Scenes/World.scene.json", R"({"name": "World", "type": "Node", "groups": ["world"],
        "children": [
          {"name": "ADF", "type": "Node", "children": [
             {"name": "ABC", "instance": "Scenes/Beacon", "props": {"frequency": 410}},
             {"name": "XYZ", "type": "Beacon", "script": "BeaconScript",
              "props": {"range": 12, "code": "XYZ", "note": "kept for scripts"}, "groups": ["beacons", "radio"]}
          ]}
        ]})");
    auto world = orv::instantiate_scene("Scenes/World");  // extension left out
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->is_in_group("world"));
    auto* abc = dynamic_cast<Beacon*>(world->get_node("ADF/ABC"));
    ASSERT_NE(abc, nullptr);
    EXPECT_DOUBLE_EQ(abc->frequency, 410);  // the instance's props override the sub-scene's
    EXPECT_EQ(abc->code, "ABC");
    ASSERT_NE(abc->get_node("Inner"), nullptr);
    EXPECT_EQ(abc->get_node("Inner")->owner(), abc);  // owned by the sub-scene's root
    EXPECT_EQ(abc->owner(), world.get());
    auto* xyz = dynamic_cast<BeaconScript*>(world->get_node("ADF/XYZ"));
    ASSERT_NE(xyz, nullptr);
    EXPECT_EQ(xyz->range, 12);
    EXPECT_EQ(xyz->code, "XYZ");
    EXPECT_TRUE(xyz->is_in_group("radio"));
    EXPECT_EQ(xyz->get_property("note"), "kept for scripts");
    EXPECT_TRUE(xyz->is_class("Beacon"));

    // The file is parsed once and shared while held.
    auto a = orv::resources().load<orv::PackedScene>("Scenes/World");
    auto b = orv::resources().load<orv::PackedScene>("Scenes/World.scene.json");
    EXPECT_EQ(a.get(), orv::resources().load<orv::PackedScene>("Scenes/World").get());
    EXPECT_NE(b, nullptr);
}

TEST_F(SceneFile, ResourcesAreEvictedWhenNoLongerHeld) {
    dir.write("Scenes/One.scene.json", R"({"name": "One", "type": "Node"})");
    std::weak_ptr<orv::PackedScene> weak;
    {
        auto held = orv::resources().load<orv::PackedScene>("Scenes/One");
        weak = held;
        EXPECT_GE(orv::resources().live_count(), 1u);
    }
    EXPECT_TRUE(weak.expired());
    // A change on disk is seen by the next load once nobody holds the old copy.
    dir.write("Scenes/One.scene.json", R"({"name": "Two", "type": "Node"})");
    EXPECT_EQ(orv::instantiate_scene("Scenes/One")->name(), "Two");
}

struct BadCase {
    const char* what;
    const char* text;
    const char* log_fragment;         // must appear in the report
    bool root_survives;               // the scene still loads, without the bad node
    const char* file = "Scenes/Bad";  // the file the report names
};

class SceneFileMalformed : public SceneFile, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneFileMalformed, IsReportedWithPathAndNode) {
    const auto& c = GetParam();
    dir.write("Scenes/Bad.scene.json", c.text);
    dir.write(
        "Scenes/Self.scene.json",
        R"({"name": "Self", "type": "Node", "children": [{"name": "Again", "instance": "Scenes/Self"}]})");
    orvtest::LogCapture log;
    auto node = orv::instantiate_scene("Scenes/Bad");
    EXPECT_EQ(node != nullptr, c.root_survives) << c.what;
    EXPECT_TRUE(log.contains(c.file)) << c.what;
    EXPECT_TRUE(log.contains(c.log_fragment))
        << c.what << "\nlog: " << (log.lines().empty() ? "" : log.lines()[0]);
    if (node) {
        EXPECT_EQ(node->find_child("Broken"), nullptr) << c.what;
        EXPECT_EQ(node->get_node("Loop/Again"), nullptr) << c.what;  // the cycle is cut where it closes
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileMalformed,
    ::testing::Values(
        BadCase{"not JSON", R"({"name": "X", "type": )", "not valid JSON", false},
        BadCase{"a list at the top", R"([1, 2])", "one node object", false},
        BadCase{"unknown type",
                R"({"name": "X", "type": "Node", "children": [{"name": "Broken", "type": "Warp"}]})",
                "X/Broken", true},
        BadCase{"neither type nor instance",
                R"({"name": "X", "type": "Node", "children": [{"name": "Broken"}]})", "X/Broken", true},
        BadCase{
            "script of another family",
            R"({"name": "X", "type": "Node", "children": [{"name": "S", "type": "Beacon", "script": "Lamp"}]})",
            "does not derive", true},
        BadCase{"wrong property type", R"({"name": "X", "type": "Beacon", "props": {"frequency": "high"}})",
                "frequency", true},
        BadCase{
            "missing sub-scene",
            R"({"name": "X", "type": "Node", "children": [{"name": "Broken", "instance": "Scenes/Nope"}]})",
            "Scenes/Nope", true},
        BadCase{"scene that instances itself",
                R"({"name": "X", "type": "Node", "children": [{"name": "Loop", "instance": "Scenes/Self"}]})",
                "instances itself", true, "Scenes/Self"},
        BadCase{"children not a list", R"({"name": "X", "type": "Node", "children": {"a": 1}})",
                "must be a list", true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A script substitution makes the scene file instance the superseded class
// where a scene names the live script, and nothing else: the node's type, the
// other scripts and the exported values the old class shares stay as they are.
TEST_F(SceneFile, ScriptSubstitutesReplaceTheNamedScriptOnly) {
    dir.write("Scenes/Pair.scene.json", R"({"name": "Pair", "type": "Node", "children": [
        {"name": "A", "type": "Beacon", "script": "BeaconScript", "props": {"code": "AAA"}},
        {"name": "B", "type": "Beacon"},
        {"name": "C", "type": "Lamp"}]})");
    struct Case {
        const char* live;
        const char* old;
        bool accepted;
        const char* class_a;  // the class that node A gets
        size_t errors;
    };
    const Case cases[] = {
        {"BeaconScript", "OldBeaconScript", true, "OldBeaconScript", 0},
        {"BeaconScript", "BeaconScript", true, "BeaconScript", 0},  // to itself: none
        {"BeaconScript", "NoSuchClass", false, "BeaconScript", 0},
        {"NoSuchClass", "OldBeaconScript", false, "BeaconScript", 0},
        // A substitute that does not fit the node's type is reported, not forced in.
        {"BeaconScript", "Lamp", true, "Beacon", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.live) + " -> " + c.old);
        orv::ClassDB::get().clear_script_substitutes();
        EXPECT_EQ(orv::ClassDB::get().set_script_substitute(c.live, c.old), c.accepted);
        orvtest::LogCapture log;
        auto pair = orv::instantiate_scene("Scenes/Pair");
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->get_node("A")->class_name(), c.class_a);
        EXPECT_EQ(dynamic_cast<Beacon*>(pair->get_node("A"))->code, "AAA");
        EXPECT_EQ(pair->get_node("B")->class_name(), "Beacon");
        EXPECT_EQ(pair->get_node("C")->class_name(), "Lamp");
        EXPECT_EQ(log.count_containing("does not derive"), c.errors);
        // One node named the live script; a refused or self substitute is never used.
        EXPECT_EQ(orv::ClassDB::get().script_substitute_uses(c.live),
                  static_cast<int>(c.accepted && std::string(c.live) != c.old));
        orv::resources().clear();  // the next case builds the file again
    }
    // Cleared, the live script is instanced again.
    ASSERT_TRUE(orv::ClassDB::get().set_script_substitute("BeaconScript", "OldBeaconScript"));
    orv::ClassDB::get().clear_script_substitutes();
    EXPECT_TRUE(orv::ClassDB::get().script_substitutes().empty());
    EXPECT_EQ(orv::instantiate_scene("Scenes/Pair")->get_node("A")->class_name(), "BeaconScript");
}

TEST_F(SceneFile, MissingFileGivesNullAndOneLogLine) {
    orvtest::LogCapture log;
    EXPECT_EQ(orv::instantiate_scene("Scenes/Nowhere"), nullptr);
    EXPECT_EQ(log.count_containing("Scenes/Nowhere"), 1u);
}

}  // namespace
