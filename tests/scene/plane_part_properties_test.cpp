// The values scene files give the plane's parts and the flight scene by name:
// curves taken as a path or inline and cleared by null, seeds read back as
// given, and the animation managers' surface paths kept as leftovers too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/plane/parts/AnimManager_AI.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/SmkFX3.h"
#include "game/plane/parts/SmkFXexplo.h"
#include "game/plane/parts/Sounds.h"
#include "game/plane/parts/afx2_Explo.h"
#include "orv/value.h"

namespace {

using namespace orvanta;

// One row of a test table. `make` builds the node under test, `property` is the name passed to
// `set_property` and `get_property`, and `what` only labels a failure.
struct NamedProperty {
    const char* what;
    std::function<std::unique_ptr<orv::Node>()> make;
    const char* property;
};

// Returns a factory rather than a node, so one table can mix node classes and each pass of a loop
// starts with a fresh node that holds nothing from the row before. `T` needs a default constructor
// and must derive from `orv::Node`.
template <class T>
std::function<std::unique_ptr<orv::Node>()> maker() {
    return [] { return std::make_unique<T>(); };
}

TEST(PlanePartProperties, CurvesTakeAnInlineCurveAndNullClearsThem) {
    const NamedProperty cases[] = {
        {"flight model roll", maker<FS>(), "Rollcurva"},
        {"engine strain", maker<Sounds>(), "audioStress_curve"},
        {"explosion growth", maker<afx2_Explo>(), "scaleCurva"},
        {"explosion outer shell", maker<afx2_Explo>(), "disolveCurvaOUT"},
        {"explosion middle shell", maker<afx2_Explo>(), "disolveCurvaMID"},
        {"explosion inner shell", maker<afx2_Explo>(), "disolveCurvaIN"},
    };
    // Points go in as [x, y] pairs but read back as objects with named fields, so the second
    // point's 5 is found under "y" below.
    const orv::Value two_points = orv::Value::parse(R"({"points": [[0, 1], [2, 5]]})");
    for (const NamedProperty& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = c.make();
        ASSERT_TRUE(node->set_property(c.property, two_points));
        // This copy is the reference for the refusals below. Comparing the whole value catches a
        // setter that clears or half overwrites the curve before it rejects the input.
        const orv::Value set = node->get_property(c.property);
        ASSERT_TRUE(set.is_object());
        ASSERT_EQ(set["points"].size(), 2u);
        EXPECT_EQ(set["points"][1]["y"], 5.0);

        // Both bad shapes must be refused: an object whose "points" is not a list, and a bare
        // number.
        EXPECT_FALSE(node->set_property(c.property, orv::Value::parse(R"({"points": 3})")));
        EXPECT_FALSE(node->set_property(c.property, 1.5));
        EXPECT_EQ(node->get_property(c.property), set) << "a refused value leaves the curve";

        EXPECT_TRUE(node->set_property(c.property, nullptr));
        EXPECT_TRUE(node->get_property(c.property).is_null());
    }
}

TEST(PlanePartProperties, TheRollCurveSetsTheBaseRollRateAtOnce) {
    FS fs;
    // The span has to be in place before the curve is assigned, because the rate is checked
    // straight after `set_property`, with no frame run in between. Position 1 lies midway between
    // the points at 0 and 2, so the rate is 3 + (7 - 3) / 2 = 5.
    fs.wingSpan = 40;  // the curve is read at span / 40 = 1
    ASSERT_TRUE(fs.set_property("Rollcurva", orv::Value::parse(R"({"points": [[0, 3], [2, 7]]})")));
    EXPECT_NEAR(fs.rollCurveAtSpan, 5.0, 1e-6);
    ASSERT_TRUE(fs.set_property("Rollcurva", nullptr));
    EXPECT_NE(fs.rollCurveAtSpan, 5.0) << "without a curve the plain line is used again";
}

TEST(PlanePartProperties, SeedsReadBackAsGivenAndOnlyWholeNumbersAreSeeds) {
    const NamedProperty cases[] = {
        {"flight model", maker<FS>(), "seed"},
        {"flight scene", maker<Scn_Scene>(), "seed"},
        {"rumble smoke", maker<SmkFX3>(), "seed"},
        {"explosion smoke", maker<SmkFXexplo>(), "seed"},
    };
    for (const NamedProperty& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = c.make();
        // The negative seed must keep its sign, and INT64_MAX has no exact double, so a seed
        // stored as a double would not read back equal.
        for (int64_t seed : {int64_t{42}, int64_t{-7}, INT64_MAX}) {
            ASSERT_TRUE(node->set_property(c.property, seed));
            EXPECT_EQ(node->get_property(c.property), seed);
        }
        EXPECT_FALSE(node->set_property(c.property, 2.5));
        EXPECT_FALSE(node->set_property(c.property, "42"));
        // The last seed the loop stored must survive both refusals.
        EXPECT_EQ(node->get_property(c.property), INT64_MAX);
    }
}

TEST(PlanePartProperties, TheFlightSceneStreamReplaysFromTheSameSeed) {
    Scn_Scene a, b;
    ASSERT_TRUE(a.set_property("seed", 1234));
    ASSERT_TRUE(b.set_property("seed", 1234));
    // Draws alternate between two live scenes, so each needs its own stream: a shared one would
    // hand them successive numbers instead of equal ones.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.random().randi_range(0, 1000000), b.random().randi_range(0, 1000000));
}

TEST(PlanePartProperties, AnimationManagersKeepGearFlagAndSurfacePathsAsLeftoversToo) {
    const NamedProperty cases[] = {
        {"player", maker<AnimManagerK>(), "aileron_LPath"},
        {"player", maker<AnimManagerK>(), "flapEx_RPath"},
        {"traffic", maker<AnimManager_AI>(), "prof_LPath"},
        {"traffic", maker<AnimManager_AI>(), "flapIn_RPath"},
    };
    for (const NamedProperty& c : cases) {
        // Rows for the same manager share a label, so the property name is added to tell them
        // apart.
        SCOPED_TRACE(std::string(c.what) + " " + c.property);
        auto node = c.make();
        ASSERT_TRUE(node->set_property(c.property, "../Wing/Surface"));
        EXPECT_EQ(node->get_property(c.property), "../Wing/Surface");
        // The null default turns a missing leftover into a failed comparison with the path.
        EXPECT_EQ(node->extra_properties().value(c.property, orv::Value()), "../Wing/Surface");
        EXPECT_FALSE(node->set_property(c.property, 3));
        EXPECT_EQ(node->get_property(c.property), "../Wing/Surface");

        ASSERT_TRUE(node->set_property("gearFlag", 1));
        EXPECT_EQ(node->get_property("gearFlag"), 1);
        EXPECT_EQ(node->extra_properties().value("gearFlag", orv::Value()), 1);
        // The flag takes a number but not text, and the refused text must leave the 1 in place.
        EXPECT_FALSE(node->set_property("gearFlag", "up"));
        EXPECT_EQ(node->get_property("gearFlag"), 1);
        EXPECT_FALSE(node->set_property("grounded", true)) << "worked out by the manager, not set";
    }
}

}  // namespace
