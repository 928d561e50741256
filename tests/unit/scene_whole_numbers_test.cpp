// Whole-number properties of scene files: a value no int can hold is refused
// like any other bad property, never converted (that conversion would be
// undefined); in-range values and whole reals are taken as they are.
#include <gtest/gtest.h>

#include "orv/node.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/value.h"

namespace {

using orv::Value;

TEST(SceneWholeNumbers, IntPropertiesTakeOnlyWhatAnIntHolds) {
    struct Case {
        const char* text;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12},
        {"-7", true, -7},
        {"12.0", true, 12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2.5", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"18446744073709551615", false, 0},
        {"3e9", false, 0},
        {"-1e300", false, 0},
        {"1e19", false, 0},
        {"\"12\"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int out = 99;
        EXPECT_EQ(orv::value_to_int(Value::parse(c.text), out), c.accepted);
        EXPECT_EQ(out, c.accepted ? c.value : 99);  // a refused value leaves the property as it was
    }
}

TEST(SceneWholeNumbers, PixelSizePairsPastAnIntAreRefused) {
    struct Case {
        const char* text;
        bool accepted;
        glm::ivec2 size;
    };
    const Case cases[] = {
        {"[320, 180]", true, {320, 180}}, {"[320.9, 180]", true, {320, 180}}, {"[1e300, 180]", false, {0, 0}},
        {"[320, -3e9]", false, {0, 0}},   {"[320]", false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        orv::SubViewport vp;
        EXPECT_EQ(vp.set_property("size", Value::parse(c.text)), c.accepted);
        EXPECT_EQ(vp.size(), c.size);
    }
}

}  // namespace
