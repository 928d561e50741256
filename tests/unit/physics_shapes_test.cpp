// Collision layers and shape descriptions as scene files give them: numbers
// and layer lists, every shape kind, heightmaps from pictures, and the
// descriptions that must be refused.
#include <gtest/gtest.h>

#include <string>

#include "orv/content.h"
#include "orv/physics/collision_layers.h"
#include "orv/physics/shape3d.h"
#include "orv/render/image.h"
#include "orv/value.h"
#include "test_support.h"

using namespace orv;

namespace {

// Parsed JSON goes through value_to_layers and Shape3D::from_value, and the results are checked
// against tables whose rows carry both the text and the expected outcome. Accepted shapes are also
// written out with to_value and read again, while refused ones must stay ShapeType::None and log
// one message. The height picture tests write a small PNG into a temporary content root first,
// then read it back through the same from_value under different encodings.
struct LayerCase {
    const char* json;
    bool ok;
    // Compared only when ok is true; refused rows carry a filler 0.
    uint32_t bits;
};

class PhysicsLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(PhysicsLayers, ReadAsBitsOrAsLayerNumbers) {
    const auto& c = GetParam();
    // No accepted row yields this value, so finding it afterwards shows that nothing was written.
    uint32_t out = 0xABCDu;
    EXPECT_EQ(value_to_layers(Value::parse(c.json), out), c.ok) << c.json;
    EXPECT_EQ(out, c.ok ? c.bits : 0xABCDu) << c.json << ": a refused value leaves the layers alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsLayers,
    ::testing::Values(LayerCase{"1", true, 1u}, LayerCase{"5", true, 5u}, LayerCase{"0", true, 0u},
                      LayerCase{"4294967295", true, 0xFFFFFFFFu}, LayerCase{"[1, 3]", true, 5u},
                      LayerCase{"[32]", true, 0x80000000u}, LayerCase{"[]", true, 0u},
                      LayerCase{"[2, 2]", true, 2u}, LayerCase{"4.0", true, 4u}, LayerCase{"[0]", false, 0},
                      LayerCase{"[33]", false, 0}, LayerCase{"-1", false, 0},
                      LayerCase{"4294967296", false, 0}, LayerCase{"1.5", false, 0},
                      LayerCase{"\"1\"", false, 0}, LayerCase{"[1, \"2\"]", false, 0}));

// Layer n is bit n - 1, so 9 gives 1 << 8 = 256. Numbers outside 1 to 32 give no bit at all.
TEST(PhysicsLayers, LayerBitsOfNumbers) {
    EXPECT_EQ(layer_bit(1), 1u);
    EXPECT_EQ(layer_bit(9), 256u);
    EXPECT_EQ(layer_bit(32), 0x80000000u);
    EXPECT_EQ(layer_bit(0), 0u);
    EXPECT_EQ(layer_bit(33), 0u);
}

// --- shape descriptions ---------------------------------------------------------------------

struct ShapeCase {
    const char* json;
    bool ok;
    ShapeType type;
};

class PhysicsShapeValue : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PhysicsShapeValue, ReadsEveryKindAndRefusesBadOnes) {
    const auto& c = GetParam();
    // Must exist before from_value runs, so that its messages are captured.
    orvtest::LogCapture logs;
    Shape3D s;
    // The name passed here is the one the refusal message must contain below.
    EXPECT_EQ(Shape3D::from_value(Value::parse(c.json), s, "Node"), c.ok) << c.json;
    if (c.ok) {
        EXPECT_EQ(s.type, c.type) << c.json;
        EXPECT_TRUE(s.valid()) << c.json;
        EXPECT_TRUE(logs.lines().empty()) << c.json;
        // What it writes reads back as the same shape.
        Shape3D again;
        // The written forms are compared, not the input text, so a description may use another
        // spelling, such as a flat point list, as long as writing it settles on one form.
        ASSERT_TRUE(Shape3D::from_value(s.to_value(), again)) << c.json;
        EXPECT_EQ(again.to_value(), s.to_value()) << c.json;
    } else {
        EXPECT_EQ(s.type, ShapeType::None) << c.json;
        EXPECT_EQ(logs.count_containing("collision shape at Node"), 1u) << c.json;
    }
}

// The refused rows sit close to accepted ones: a capsule of height 1 is shorter than its diameter
// of 2, three points are too few for a convex hull, and a 2 by 2 heightmap needs four heights, not
// three.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsShapeValue,
    ::testing::Values(
        ShapeCase{R"({"type": "box", "size": [2, 1, 4]})", true, ShapeType::Box},
        ShapeCase{R"({"type": "box", "extents": [1, 0.5, 2]})", true, ShapeType::Box},
        ShapeCase{R"({"type": "box"})", true, ShapeType::Box},
        ShapeCase{R"({"type": "sphere", "radius": 3})", true, ShapeType::Sphere},
        ShapeCase{R"({"type": "capsule", "radius": 0.5, "height": 3})", true, ShapeType::Capsule},
        ShapeCase{R"({"type": "cylinder", "radius": 1, "height": 0.2})", true, ShapeType::Cylinder},
        ShapeCase{R"({"type": "convex", "points": [[0,0,0],[1,0,0],[0,1,0],[0,0,1]]})", true,
                  ShapeType::Convex},
        ShapeCase{R"({"type": "convex", "points": [0,0,0, 1,0,0, 0,1,0, 0,0,1]})", true, ShapeType::Convex},
        ShapeCase{R"({"type": "concave", "faces": [[0,0,0],[1,0,0],[0,0,1]]})", true, ShapeType::Concave},
        ShapeCase{
            R"({"type": "concave", "vertices": [[0,0,0],[1,0,0],[0,0,1],[1,0,1]], "indices": [0,1,2, 1,3,2]})",
            true, ShapeType::Concave},
        ShapeCase{
            R"({"type": "heightmap", "width": 2, "depth": 3, "cell_size": 4, "heights": [0,1,2,3,4,5]})",
            true, ShapeType::Heightmap},
        ShapeCase{R"({"type": "box", "size": [2, 0, 4]})", false, ShapeType::None},
        ShapeCase{R"({"type": "box", "size": [2, 1]})", false, ShapeType::None},
        ShapeCase{R"({"type": "sphere", "radius": -1})", false, ShapeType::None},
        ShapeCase{R"({"type": "capsule", "radius": 1, "height": 1})", false, ShapeType::None},
        ShapeCase{R"({"type": "convex", "points": [[0,0,0],[1,0,0],[0,1,0]]})", false, ShapeType::None},
        ShapeCase{R"({"type": "concave", "faces": [[0,0,0],[1,0,0]]})", false, ShapeType::None},
        ShapeCase{R"({"type": "concave", "vertices": [[0,0,0]], "indices": [0, 1]})", false, ShapeType::None},
        ShapeCase{R"({"type": "heightmap", "width": 2, "depth": 2, "heights": [0,1,2]})", false,
                  ShapeType::None},
        ShapeCase{R"({"type": "heightmap", "width": 1, "depth": 1, "heights": [0]})", false, ShapeType::None},
        ShapeCase{R"({"type": "heightmap", "image": "Missing/terrain"})", false, ShapeType::None},
        ShapeCase{R"({"type": "torus"})", false, ShapeType::None},
        ShapeCase{R"({"size": [1, 1, 1]})", false, ShapeType::None},
        ShapeCase{R"([1, 2, 3])", false, ShapeType::None}));

TEST(PhysicsShapeValue, ConcaveIndexesOutOfRangeDropOnlyTheirTriangle) {
    // Six indexes make two triangles. The second names vertex 9 of three and is dropped, which
    // leaves the first one's three points.
    const auto s = Shape3D::concave_indexed({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 9});
    EXPECT_EQ(s.points.size(), 3u);
}

// Heightmap pictures: column i, row j from the top, is sample (i, j).
class PhysicsHeightImage : public ::testing::Test {
protected:
    // Lets the descriptions below name the picture as "terrain", without folder or extension.
    void SetUp() override { content().set_roots({dir.str()}); }
    orvtest::TempDir dir;
};

TEST_F(PhysicsHeightImage, RedOrRedGreenValuesMapOntoTheHeightRange) {
    Image img(3, 2, Rgba8(0, 0, 0, 255));
    // Full red and green reach the top of the range in both encodings: 255 of 255, or 255 * 256 +
    // 255 = 65535.
    img.set_pixel(2, 0, Rgba8(255, 255, 0, 255));
    img.set_pixel(0, 1, Rgba8(128, 0, 0, 255));
    ASSERT_TRUE(img.save_png((dir / "terrain.png").string()));

    Shape3D r8;
    ASSERT_TRUE(Shape3D::from_value(
        Value::parse(
            R"({"type": "heightmap", "image": "terrain", "cell_size": 10, "height_min": -5, "height_max": 45})"),
        r8));
    EXPECT_EQ(r8.heightmap.width, 3);
    EXPECT_EQ(r8.heightmap.depth, 2);
    EXPECT_FLOAT_EQ(r8.heightmap.cell_size, 10.0f);
    EXPECT_FLOAT_EQ(r8.heightmap.at(0, 0), -5.0f);
    EXPECT_FLOAT_EQ(r8.heightmap.at(2, 0), 45.0f);
    // Red 128 of 255 over a range of 50 lands at about 20.1; the tolerance absorbs float rounding.
    EXPECT_NEAR(r8.heightmap.at(0, 1), -5.0f + 50.0f * 128.0f / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(r8.heightmap.at(9, 9), r8.heightmap.at(2, 1)) << "indexes clamp to the grid";

    Shape3D rg;
    // With height_max at 65535 and the minimum left at its default of 0, one unit of height equals
    // one step of the 16-bit value, so red shows up as the high byte: 128 * 256 = 32768.
    ASSERT_TRUE(Shape3D::from_value(
        Value::parse(
            R"({"type": "heightmap", "image": "terrain", "image_encoding": "rg16", "height_max": 65535})"),
        rg));
    EXPECT_FLOAT_EQ(rg.heightmap.at(2, 0), 65535.0f);
    EXPECT_FLOAT_EQ(rg.heightmap.at(0, 1), 128.0f * 256.0f);
    EXPECT_FLOAT_EQ(rg.heightmap.min_height(), 0.0f);
    EXPECT_FLOAT_EQ(rg.heightmap.max_height(), 65535.0f);

    orvtest::LogCapture logs;
    Shape3D bad;
    // The picture itself loads in the cases above, so here the unknown encoding name alone causes
    // the refusal.
    EXPECT_FALSE(Shape3D::from_value(
        Value::parse(R"({"type": "heightmap", "image": "terrain", "image_encoding": "rgb24"})"), bad));
}

}  // namespace
