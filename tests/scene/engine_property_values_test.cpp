// Engine node properties with values other than their defaults: what a scene
// file sets reads back in the form it was written, including the properties
// that are paths, tagged text or whole descriptions.
#include <gtest/gtest.h>

#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

using orv::Value;

// Sets engine node properties through set_property and compares them with what get_property gives
// back. One table test covers plain round trips; the others take properties that affect each
// other, parse a description, or refuse a value and have to keep the old one. Nodes are made by
// class name or stand directly in the test, with no scene tree around them. Before each test the
// fixture registers the classes, selects the content and clears the resources, so nothing loaded
// by one test carries over into the next.
class EngineProperties : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        orv::resources().clear();
    }
    // A class that cannot be created is recorded as a failure here, yet null is still returned,
    // because EXPECT does not leave the calling test. The caller owns the node, so in the loops
    // each one is destroyed at the end of its turn.
    std::unique_ptr<orv::Node> make(const std::string& cls) {
        auto node = orv::ClassDB::get().create(cls);
        EXPECT_NE(node, nullptr) << cls;
        return node;
    }
};

// json holds the text of a JSON value, so a string carries its own quotes inside the raw literal,
// while 21 or true stands bare and parses to a number or a boolean.
struct Case {
    const char* cls;
    const char* property;
    const char* json;
};

TEST_F(EngineProperties, ASetValueReadsBackAsWritten) {
    // Each value has to be in the form the getter writes, because the comparison is with the
    // parsed input: an opaque colour has six hex digits, one with alpha eight, as in #40506080, a
    // vector is an array and a choice is a word.
    const Case cases[] = {
        {"Label", "valign", R"("bottom")"},
        {"Label", "align", R"("right")"},
        {"RichTextLabel", "autowrap", "false"},
        {"RichTextLabel", "text", R"("plain [color=#ff0000]red[/color] again")"},
        {"RichTextLabel", "bbcode_text", R"("[color=#00ff0080]half green[/color]")"},
        {"Button", "color_normal", R"("#102030")"},
        {"Button", "color_hover", R"("#203040")"},
        {"Button", "color_pressed", R"("#304050")"},
        {"Button", "color_disabled", R"("#40506080")"},
        {"LineEdit", "font_color", R"("#ff8000")"},
        {"LineEdit", "font_size", "21"},
        {"TextEdit", "font_color", R"("#00ff00")"},
        {"TextEdit", "bg_color", R"("#000080")"},
        {"TextEdit", "font_size", "19"},
        {"Panel", "border_color", R"("#ffff00")"},
        {"TextureRect", "stretch", R"("keep_aspect_covered")"},
        {"Sprite2D", "offset", "[3.0, -4.0]"},
        {"Sprite2D", "flip_h", "true"},
        {"Sprite2D", "flip_v", "true"},
        {"Line2D", "default_color", R"("#00ffff")"},
        {"Line2D", "closed", "true"},
        {"Line2D", "points", "[[0.0, 0.0], [10.0, 5.0]]"},
        {"ProgressBar", "bg_color", R"("#101010")"},
        {"ProgressBar", "fill_color", R"("#20f020")"},
        {"ProgressBar", "show_percentage", "true"},
        {"HSlider", "editable", "false"},
        {"HSlider", "track_color", R"("#808080")"},
        {"HSlider", "grabber_color", R"("#ffffff80")"},
        {"ScrollContainer", "scroll_horizontal", "true"},
        {"ScrollContainer", "wheel_step", "48.0"},
        {"OptionButton", "items", R"(["one", "two"])"},
        {"AudioStreamPlayer", "bus", R"("Music")"},
        {"AudioStreamPlayer3D", "volume_db", "-6.0"},
        {"AudioStreamPlayer3D", "unit_size", "25.0"},
        {"KinematicBody3D", "move_lock_y", "true"},
        {"KinematicBody3D", "collision_mask", "6"},
        {"RayCast3D", "target_position", "[0.0, -20.0, 0.0]"},
        {"CollisionShape3D", "shape", R"({"type": "sphere", "radius": 2.0})"},
        {"CPUParticles3D", "scale_curve", "[1.0, 0.5, 0.0]"},
        {"CPUParticles3D", "color_ramp", R"(["#ffffff", "#ff000080"])"},
        {"CPUParticles3D", "seed", "77"},
        {"CPUParticles3D", "emission_shape", R"("box")"},
        {"Label3D", "horizontal_alignment", R"("left")"},
        {"SubViewport", "size", "[320, 200]"},
        {"SubViewport", "filter", R"("nearest")"},
        {"Camera3D", "cull_mask", "5"},
        {"AnimationPlayer", "process_mode", R"("physics")"},
        {"WorldEnvironment", "fog_enabled", "true"},
        {"WorldEnvironment", "fog_mode", R"("exponential")"},
        {"Node3D", "translation", "[1.0, 2.0, 3.0]"},
    };
    for (const auto& c : cases) {
        auto node = make(c.cls);
        // The failure is already recorded in make, so the remaining rows still get their turn.
        if (!node) continue;
        const Value v = Value::parse(c.json);
        EXPECT_TRUE(node->set_property(c.property, v)) << c.cls << "." << c.property;
        // Success from the setter is not enough: it could accept #ffffff80 and drop the alpha,
        // which only the read-back shows.
        EXPECT_EQ(node->get_property(c.property), v) << c.cls << "." << c.property;
    }
}

// font and font_size are two views of one choice. Setting the path makes the size read 15 without
// being set, and setting the size to 22 empties the path.
TEST_F(EngineProperties, AFontReadsBackAsItsPathUntilASizeReplacesIt) {
    for (const char* cls : {"Label", "RichTextLabel", "Button", "LineEdit"}) {
        auto node = make(cls);
        ASSERT_TRUE(node->set_property("font", "Assets/Fonts/Pix15"));
        EXPECT_EQ(node->get_property("font"), "Assets/Fonts/Pix15") << cls;
        EXPECT_EQ(node->get_property("font_size"), 15) << cls;
        ASSERT_TRUE(node->set_property("font_size", 22));
        EXPECT_EQ(node->get_property("font"), "") << cls << ": the size stands in for the font file";
        EXPECT_EQ(node->get_property("font_size"), 22) << cls;
        // A refused size must leave the stored one alone, so the next read still gives 22 and not
        // 0.
        EXPECT_FALSE(node->set_property("font_size", 0)) << cls;
        EXPECT_EQ(node->get_property("font_size"), 22) << cls;
    }
}

// The text property has to hand back the tags along with the words; otherwise b would end up
// without the green run. Filling a through set_bbcode and b through the property also shows that
// both ways in parse alike.
TEST_F(EngineProperties, TaggedTextKeepsItsColoursThroughAReadBack) {
    orv::RichTextLabel a, b;
    a.set_bbcode("one [color=#00ff00]two[/color] three");
    ASSERT_TRUE(b.set_property("text", a.get_property("text")));
    // This has to stop the test when it fails, since the loop indexes b with the run count of a.
    ASSERT_EQ(b.runs().size(), a.runs().size());
    for (size_t i = 0; i < a.runs().size(); ++i) {
        EXPECT_EQ(b.runs()[i].text, a.runs()[i].text);
        EXPECT_EQ(b.runs()[i].color, a.runs()[i].color);
    }
    // The text() method gives the bare words, unlike the property of the same name, which keeps
    // the tags.
    EXPECT_EQ(b.text(), "one two three");
}

// The red material is set first so that a setter which cleared the material while refusing the new
// one would be noticed.
TEST_F(EngineProperties, AMaterialWithANameItDoesNotKnowIsRefusedWhole) {
    orv::MeshInstance3D mi;
    ASSERT_TRUE(mi.set_property("material", Value::parse(R"({"albedo_color": "#ff0000"})")));
    const Value before = mi.get_property("material");
    orvtest::LogCapture log;
    EXPECT_FALSE(mi.set_property("material", Value::parse(R"({"albedo_colour": "#00ff00"})")));
    EXPECT_TRUE(log.contains("albedo_colour"));
    EXPECT_EQ(mi.get_property("material"), before);
    // A known name with a bad value is logged and the rest of the description still applies.
    auto m = orv::Material3D::from_value(Value::parse(R"({"albedo_color": "purple", "unshaded": true})"));
    ASSERT_NE(m, nullptr);
    // unshaded is the entry beside the bad colour; reading true shows that the bad one cost only
    // itself.
    EXPECT_EQ(m->get_property("unshaded"), true);
}

// Clearing takes a different form for each property: the type none for a shape, null for a mesh or
// material, and an empty string for an environment path.
TEST_F(EngineProperties, EmptyShapesMeshesAndEnvironmentsReadBackAndSetBack) {
    orv::CollisionShape3D shape;
    ASSERT_TRUE(shape.set_property("shape", Value::parse(R"({"type": "box", "size": [1, 2, 3]})")));
    // The box comes first so that None is a change and not merely the starting state.
    ASSERT_TRUE(shape.set_property("shape", Value::parse(R"({"type": "none"})")));
    EXPECT_EQ(shape.shape().type, orv::ShapeType::None);
    EXPECT_FALSE(shape.set_property("shape", Value::parse(R"({"type": "none", "radius": 1})")));

    for (const char* cls : {"MultiMeshInstance3D", "CPUParticles3D"}) {
        auto node = make(cls);
        ASSERT_TRUE(node->set_property("mesh", Value::parse(R"({"type": "BoxMesh"})"))) << cls;
        ASSERT_TRUE(node->set_property("material", Value::parse(R"({"unshaded": true})"))) << cls;
        EXPECT_EQ(node->get_property("material")["unshaded"], true) << cls;
        // Null has to be accepted here and also be what the getter returns, so that a node without
        // a mesh reads back in a form that can be set again.
        EXPECT_TRUE(node->set_property("mesh", nullptr)) << cls;
        EXPECT_TRUE(node->set_property("material", nullptr)) << cls;
        EXPECT_TRUE(node->get_property("mesh").is_null()) << cls;
        EXPECT_TRUE(node->get_property("material").is_null()) << cls;
    }

    orv::WorldEnvironment world;
    ASSERT_TRUE(world.set_property("fog_begin", 50.0));
    // Keeping the address shows that the refused path left the very same object in place, not just
    // an equal one. It is not used again once the path has been emptied.
    const orv::Environment* own = world.environment().get();
    EXPECT_EQ(own->fog_begin, 50.0f);
    EXPECT_FALSE(world.set_property("environment", "Assets/no_such_environment"));
    EXPECT_EQ(world.environment().get(), own);
    // An empty path is accepted where an unknown one is refused, and it also drops the 50 set
    // above: fog_begin returns to the value of a fresh Environment.
    ASSERT_TRUE(world.set_property("environment", ""));
    EXPECT_EQ(world.get_property("environment"), "");
    EXPECT_EQ(world.get_property("fog_begin"), orv::Environment{}.fog_begin);
}

}  // namespace
