// The scene table: every scene the game opens by path is a scene file in the
// game's content, and the scenes still to be built are known to be missing, so
// that building one reminds to move it among the built ones.
#include "game/data/scene_paths.h"

#include <gtest/gtest.h>

#include "game/managers/world_maps.h"
#include "orv/content.h"
#include "test_support.h"

namespace {

class ScenePaths : public ::testing::Test {
protected:
    void SetUp() override {
        content_.set_roots({std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
    }
    bool resolves(const char* path) const { return content_.resolve(path, {".scene.json"}).has_value(); }
    orv::Content content_;
};

TEST_F(ScenePaths, BuiltScenesResolveToSceneFiles) {
    for (const char* path : orvanta::scenes::kBuilt) EXPECT_TRUE(resolves(path)) << path;
}

TEST_F(ScenePaths, ScenesNotBuiltYetAreStillMissing) {
    for (const char* path : orvanta::scenes::kNotBuiltYet) EXPECT_FALSE(resolves(path)) << path;
}

TEST_F(ScenePaths, FlightSceneOfEveryWorldResolves) {
    ASSERT_FALSE(orvanta::world_maps().empty());
    for (const orvanta::WorldMap& map : orvanta::world_maps())
        EXPECT_TRUE(resolves(orvanta::scenes::flight_scene(map.scene).c_str())) << map.scene;
}

}  // namespace
