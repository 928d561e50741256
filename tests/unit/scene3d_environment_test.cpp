// The environment of a view: fog amount by depth in both modes, the sky
// colour by view direction, and its properties as scene files give them.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "orv/content.h"
#include "orv/render/image.h"
#include "orv/resource.h"
#include "orv/scene3d/world_environment.h"
#include "orv/value.h"
#include "test_support.h"

namespace {

using orv::Environment;

// One row of the fog table: a mode, the switch, a depth and the share of fog expected there, from
// 0 (none) to 1 (full).
struct FogCase {
    Environment::FogMode mode;
    bool on;
    float depth;
    float amount;
};

class Scene3DFog : public ::testing::TestWithParam<FogCase> {};

TEST_P(Scene3DFog, AmountFollowsTheDepth) {
    const auto& c = GetParam();
    Environment e;
    e.fog_enabled = c.on;
    e.fog_mode = c.mode;
    // The linear mode rises from begin to end and is clamped outside: depth 450 gives (450 - 200)
    // / 500 = 0.5, and 5000 gives 1.
    e.fog_begin = 200;
    e.fog_end = 700;
    // The exponential mode gives 1 - exp(-depth * density), about 0.632 at depth 1000. It counts
    // from depth 0 and ignores begin and end, which are set for every row.
    e.fog_density = 0.001f;
    EXPECT_NEAR(e.fog_amount(c.depth), c.amount, 1e-4f);
}

constexpr auto kLin = Environment::FogMode::Linear;
constexpr auto kExp = Environment::FogMode::Exponential;
INSTANTIATE_TEST_SUITE_P(Scene3D, Scene3DFog,
                         ::testing::Values(FogCase{kLin, true, 0, 0}, FogCase{kLin, true, 200, 0},
                                           FogCase{kLin, true, 450, 0.5f}, FogCase{kLin, true, 700, 1},
                                           FogCase{kLin, true, 5000, 1}, FogCase{kLin, false, 5000, 0},
                                           FogCase{kExp, true, 0, 0},
                                           FogCase{kExp, true, 1000, 1 - std::exp(-1.0f)},
                                           FogCase{kExp, false, 1000, 0}));

TEST(Scene3DEnvironment, SkyRunsFromHorizonToZenithAndFogVeilsTheHorizon) {
    Environment e;
    e.sky_top_color = {0, 0, 1, 1};
    e.sky_horizon_color = {1, 1, 1, 1};
    e.ground_horizon_color = {0.5f, 0.5f, 0.5f, 1};
    e.ground_bottom_color = {0, 0, 0, 1};
    EXPECT_EQ(e.sky_color({0, 1, 0}), glm::vec4(0, 0, 1, 1));
    // Exactly level counts as sky: the result is the white sky horizon, not the grey one of the
    // ground.
    EXPECT_EQ(e.sky_color({1, 0, 0}), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(e.sky_color({0, -1, 0}), glm::vec4(0, 0, 0, 1));
    // Normalised, the height is about 0.29. Red is 1 at the horizon and 0 at the zenith, so a
    // value strictly between them shows a blend.
    const glm::vec4 mid = e.sky_color(glm::normalize(glm::vec3(1, 0.3f, 0)));
    EXPECT_GT(mid.r, 0.0f);
    EXPECT_LT(mid.r, 1.0f);

    e.fog_enabled = true;
    e.fog_color = {1, 0, 0, 1};
    EXPECT_EQ(e.sky_color({1, 0, 0}), glm::vec4(1, 0, 0, 1));  // the horizon is all fog
    EXPECT_EQ(e.sky_color({0, 1, 0}), glm::vec4(0, 0, 1, 1));  // the zenith is clear
    // Fog is still enabled here. This factor alone takes it off the sky, and the horizon is white
    // again.
    e.fog_sky_affect = 0;
    EXPECT_EQ(e.sky_color({1, 0, 0}), glm::vec4(1, 1, 1, 1));

    e.background_mode = Environment::Background::Color;
    e.background_color = {0.2f, 0.3f, 0.4f, 1};
    EXPECT_EQ(e.sky_color({0, 1, 0}), e.background_color);
}

TEST(Scene3DEnvironment, NodePropertiesAndSharedFiles) {
    orvtest::TempDir dir;
    dir.write("Env/storm.environment.json",
              R"({"fog_enabled": true, "fog_color": "#646464", "fog_end": 700})");
    // The relative names below are looked up under these roots, so they must point at the
    // temporary folder before any property names a file. Clearing the resources keeps earlier
    // loads out of this test.
    orv::content().set_roots({dir.str()});
    orv::resources().clear();

    orv::WorldEnvironment a, b;
    const std::pair<const char*, orv::Value> props[] = {{"background_mode", "color"},
                                                        {"background_color", "#102030"},
                                                        {"fog_mode", "exponential"},
                                                        {"fog_begin", 10.0},
                                                        {"fog_density", 0.5},
                                                        {"ambient_light_energy", 0.75},
                                                        {"sky_curve", 0.5}};
    for (const auto& [k, v] : props) {
        ASSERT_TRUE(a.set_property(k, v)) << k;
        // Values read back in the form they were written, modes as words and colours as hex text.
        EXPECT_EQ(a.get_property(k), v) << k;
    }
    EXPECT_FALSE(a.set_property("fog_mode", "soup"));
    EXPECT_FALSE(a.set_property("sky_texture", "Env/missing.png"));
    // The Env folder already exists, because the storm file was written into it above.
    orv::Image(2, 2, orv::Rgba8(1, 2, 3, 255)).save_png((dir / "Env/pano.png").string());
    ASSERT_TRUE(a.set_property("sky_texture", "Env/pano.png"));
    EXPECT_EQ(a.get_property("sky_texture"), orv::Value("Env/pano.png"));
    ASSERT_NE(a.environment()->sky_texture, nullptr);
    EXPECT_TRUE(a.environment()->sky_texture->repeat());  // wraps round the longitude

    // The name leaves out the ".environment.json" ending. From here on the node uses the file's
    // environment in place of the one set up above.
    ASSERT_TRUE(a.set_property("environment", "Env/storm"));
    ASSERT_TRUE(b.set_property("environment", "Env/storm"));
    EXPECT_EQ(a.environment(), b.environment());  // one shared look
    // Changing it through one node shows in the other, since both hold the same object and not
    // copies.
    a.environment()->fog_begin = 42;
    EXPECT_EQ(b.environment()->fog_begin, 42);
    EXPECT_EQ(b.get_property("fog_color"), orv::Value("#646464"));
    // The property gives back the name it was set with, even though the shared object has been
    // changed since.
    EXPECT_EQ(a.get_property("environment"), orv::Value("Env/storm"));
}

}  // namespace
