// 2D shader materials: loaded from content, batched apart by the draw list,
// and drawn by the GL renderer with their uniforms and the picture under them.
#include <gtest/gtest.h>

#include "../../engine/src/platform/gl_context_egl.h"
#include "orv/content.h"
#include "orv/render/draw_list.h"
#include "orv/render/gl_renderer.h"
#include "orv/render/shader_material.h"
#include "orv/resource.h"
#include "test_support.h"

namespace {

// Complements the colour already drawn at this pixel: red (1, 0, 0) comes out as cyan (0, 1, 1).
// gl_FragCoord is in target pixels, so dividing by u_target_size gives the 0..1 coordinates that
// texture() needs. The body declares neither u_screen nor frag_color, so it builds only with the
// declarations the renderer adds.
constexpr const char* kInvert = R"(
void main() {
    vec3 under = texture(u_screen, gl_FragCoord.xy / u_target_size).rgb;
    frag_color = vec4(1.0 - under, 1.0);
}
)";

// Multiplies the uniform by the vertex colour, so a white rectangle shows u_color itself. The
// alpha of u_color is dropped and the output alpha comes from v_color alone.
constexpr const char* kFlat = R"(
uniform vec4 u_color;
void main() { frag_color = vec4(u_color.rgb, 1.0) * v_color; }
)";

// Gives each test a content root of its own and an empty resource cache, so that a material loaded
// by one test can't answer a load in the next.
class TextMaterialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
    }
    // Runs before dir is destroyed, so the cache is emptied before its files' folder goes.
    void TearDown() override { orv::resources().clear(); }
    orvtest::TempDir dir;
};

TEST_F(TextMaterialFiles, AMaterialFileNamesItsShaderAndUniforms) {
    // The shader's path is looked up from the content root, not from the folder of the material
    // file that names it.
    dir.write("Shaders/flat.frag", kFlat);
    // The JSON shape picks the uniform's type: a colour string gives a vec4, a number a float, and
    // arrays of two or three numbers a vec2 or vec3. A boolean has no such type.
    dir.write("Assets/Materials/Flat.material.json", R"({"shader": "Shaders/flat.frag", "reads_screen": false,
        "uniforms": {"u_color": "#ff8000", "u_amount": 0.25, "u_size": [2, 3], "u_dir": [1, 0, 0], "u_bad": true}})");
    orvtest::LogCapture log;
    orv::MaterialPtr m = orv::load_material("Assets/Materials/Flat");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->path(), "Assets/Materials/Flat");
    EXPECT_EQ(m->fragment(), kFlat);
    EXPECT_FALSE(m->reads_screen());
    // The hex digits become fractions of 255: ff is 1, 80 is 128 / 255 or about 0.502, and 00 is
    // 0. With no alpha digits the alpha is 1.
    EXPECT_EQ(std::get<glm::vec4>(*m->uniform("u_color")), glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(std::get<float>(*m->uniform("u_amount")), 0.25f);
    EXPECT_EQ(std::get<glm::vec2>(*m->uniform("u_size")), glm::vec2(2, 3));
    EXPECT_EQ(std::get<glm::vec3>(*m->uniform("u_dir")), glm::vec3(1, 0, 0));
    // A value of an unusable type costs only that uniform: the material still loads, and the log
    // names the one left out.
    EXPECT_FALSE(m->uniform("u_bad").has_value());
    EXPECT_TRUE(log.contains("u_bad"));
    // Shared while held: a change shows on every holder.
    orv::MaterialPtr again = orv::load_material("Assets/Materials/Flat");
    // Compares pointers, not contents. The first material is still held by m, so the second load
    // has to return that same object.
    EXPECT_EQ(again, m);
}

TEST_F(TextMaterialFiles, BrokenMaterialFilesGiveNothingAndOneLogLine) {
    dir.write("Assets/Materials/NoShader.material.json", R"({"uniforms": {}})");
    dir.write("Assets/Materials/LostShader.material.json", R"({"shader": "Shaders/none.frag"})");
    dir.write("Assets/Materials/NotJson.material.json", "{ nope");
    // Four different failures: no shader named, a shader file that isn't there, text that doesn't
    // parse, and no material file.
    for (const char* path : {"Assets/Materials/NoShader", "Assets/Materials/LostShader",
                             "Assets/Materials/NotJson", "Assets/Materials/Missing"}) {
        // A new capture for each path, so that a line logged for one file can't pass for the next.
        orvtest::LogCapture log;
        EXPECT_EQ(orv::load_material(path), nullptr) << path;
        EXPECT_FALSE(log.lines().empty()) << path;
    }
}

// Batches keep the order of drawing. The first and last rectangles share the same state but can't
// be merged, because the material's rectangles lie between them.
TEST(TextMaterialBatches, EachMaterialDrawsInABatchOfItsOwn) {
    auto a = orv::ShaderMaterial::create(kFlat);
    orv::DrawList list;
    list.add_rect({0, 0, 10, 10}, {1, 0, 0, 1});
    list.push_material(a);
    list.add_rect({10, 0, 10, 10}, {1, 1, 1, 1});
    list.add_rect({20, 0, 10, 10}, {1, 1, 1, 1});
    list.pop_material();
    list.add_rect({30, 0, 10, 10}, {1, 0, 0, 1});
    ASSERT_EQ(list.batch_count(), 3u);
    EXPECT_EQ(list.batches()[0].material, nullptr);
    EXPECT_EQ(list.batches()[1].material, a);
    // Two rectangles of two triangles each, 2 * 6 = 12 indexes, joined in one batch because the
    // material didn't change between them.
    EXPECT_EQ(list.batches()[1].index_count, 12u);
    EXPECT_EQ(list.batches()[2].material, nullptr);
    // An unmatched pop is logged and leaves the base entry.
    orvtest::LogCapture log;
    list.pop_material();
    EXPECT_TRUE(log.contains("pop_material"));
    EXPECT_EQ(list.material(), nullptr);
    list.clear();
    // Cleared while a material is still pushed: clear() also resets the material stack, so a
    // reused list doesn't start with a leftover material.
    list.push_material(a);
    list.clear();
    EXPECT_EQ(list.material(), nullptr);
}

// Draws into a headless 320x180 target. The lists use 1920x1080 coordinates, six to a pixel, so
// pixel (40, 140) shows the point (240, 840).
class TextMaterialGL : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 180;
    void SetUp() override {
        if (!context_.create(kW, kH)) GTEST_SKIP() << "no headless EGL context on this machine";
        ASSERT_TRUE(renderer_.init());
        renderer_.set_target_size({kW, kH});
    }
    void TearDown() override {
        // TearDown runs even when SetUp skips the test, so the context may not exist. It is made
        // current first because the renderer's GL objects can be freed only in a current context.
        if (context_.valid()) {
            context_.make_current();
            renderer_.shutdown();
        }
    }
    // Clears to blue, so a pixel that no batch touches reads back as (0, 0, 255).
    orv::Image frame(const orv::DrawList& list) {
        renderer_.begin_frame();
        renderer_.clear({0, 0, 1, 1});
        renderer_.draw(list);
        renderer_.end_frame();
        return renderer_.read_pixels();
    }
    // Declared before the renderer, so it is destroyed after it.
    orv::EglHeadlessContext context_;
    orv::GLRenderer renderer_;
};

TEST_F(TextMaterialGL, AScreenReadingMaterialFiltersThePictureUnderIt) {
    orv::DrawList list;
    list.add_rect({0, 0, 960, 1080}, {1, 0, 0, 1});  // red left half over the blue clear
    list.push_material(orv::ShaderMaterial::create(kInvert, true));
    list.add_rect({0, 540, 1920, 540}, {1, 1, 1, 1});  // the filter over the lower half
    list.pop_material();
    list.add_rect({1800, 0, 120, 120}, {0, 1, 0, 1});  // drawn after it, unfiltered
    const orv::Image img = frame(list);
    EXPECT_EQ(img.pixel(40, 40), orv::Rgba8(255, 0, 0, 255));      // red, above the filter
    EXPECT_EQ(img.pixel(240, 40), orv::Rgba8(0, 0, 255, 255));     // blue, above the filter
    EXPECT_EQ(img.pixel(40, 140), orv::Rgba8(0, 255, 255, 255));   // red inverted
    EXPECT_EQ(img.pixel(240, 140), orv::Rgba8(255, 255, 0, 255));  // blue inverted
    EXPECT_EQ(img.pixel(315, 5), orv::Rgba8(0, 255, 0, 255));
    // One call for each batch: the red half, the filter and the green corner. The screen copy
    // isn't counted as a draw call.
    EXPECT_EQ(renderer_.last_frame().draw_calls, 3u);
}

TEST_F(TextMaterialGL, TheScreenCopyIsFreedAfterAFrameWithoutAReaderAndMadeAgainWhenOneReturns) {
    // A filter over the lower half on some frames only (a screen style turned
    // on and off): the full-size copy lives only through frames that read it.
    auto invert = orv::ShaderMaterial::create(kInvert, true);
    orv::DrawList filtered, plain;
    // Both lists start with the same red half, so the filter is the only difference between their
    // frames.
    for (orv::DrawList* list : {&filtered, &plain}) list->add_rect({0, 0, 960, 1080}, {1, 0, 0, 1});
    filtered.push_material(invert);
    filtered.add_rect({0, 540, 1920, 540}, {1, 1, 1, 1});
    filtered.pop_material();
    EXPECT_FALSE(renderer_.holds_screen_copy());
    // The second round proves that a copy freed by a plain frame can be made again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const orv::Image on = frame(filtered);
        EXPECT_EQ(on.pixel(40, 140), orv::Rgba8(0, 255, 255, 255));   // red inverted
        EXPECT_EQ(on.pixel(240, 140), orv::Rgba8(255, 255, 0, 255));  // blue inverted
        EXPECT_EQ(renderer_.last_frame().screen_copies, 1u);
        EXPECT_TRUE(renderer_.holds_screen_copy());
        const orv::Image off = frame(plain);
        EXPECT_EQ(off.pixel(40, 140), orv::Rgba8(255, 0, 0, 255));
        EXPECT_EQ(off.pixel(240, 140), orv::Rgba8(0, 0, 255, 255));
        EXPECT_EQ(renderer_.last_frame().screen_copies, 0u);
        EXPECT_FALSE(renderer_.holds_screen_copy());
    }
    // A new target size between readers: the copy made again has that size.
    renderer_.set_target_size({kW / 2, kH / 2});
    // The target is now 160x90, twelve units to a pixel, so pixel (20, 70) shows the same point
    // (240, 840) that (40, 140) showed before.
    const orv::Image half = frame(filtered);
    EXPECT_EQ(half.pixel(20, 70), orv::Rgba8(0, 255, 255, 255));
    EXPECT_EQ(half.pixel(120, 70), orv::Rgba8(255, 255, 0, 255));
}

TEST_F(TextMaterialGL, UniformsReachTheShaderAndChangesShowNextFrame) {
    auto m = orv::ShaderMaterial::create(kFlat);
    m->set_uniform("u_color", glm::vec4(1, 1, 0, 1));
    orv::DrawList list;
    list.push_material(m);
    list.add_rect({0, 0, 1920, 1080}, {1, 1, 1, 1});
    list.pop_material();
    EXPECT_EQ(frame(list).pixel(100, 100), orv::Rgba8(255, 255, 0, 255));
    // The list isn't rebuilt: its batch refers to the material, and the next draw reads the new
    // value.
    m->set_uniform("u_color", glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(frame(list).pixel(100, 100), orv::Rgba8(0, 255, 0, 255));
}

TEST_F(TextMaterialGL, AMaterialThatDoesNotBuildSkipsOnlyItsBatches) {
    orvtest::LogCapture log;
    orv::DrawList list;
    list.push_material(orv::ShaderMaterial::create("void main() { this is not glsl }"));
    list.add_rect({0, 0, 1920, 1080}, {1, 0, 0, 1});
    list.pop_material();
    list.add_rect({0, 0, 120, 120}, {0, 1, 0, 1});
    const orv::Image img = frame(list);
    // Pixel (100, 100) is at (600, 600), covered only by the broken material, so the blue clear
    // remains. Pixel (5, 5) lies in the plain rectangle, which is still drawn.
    EXPECT_EQ(img.pixel(100, 100), orv::Rgba8(0, 0, 255, 255));
    EXPECT_EQ(img.pixel(5, 5), orv::Rgba8(0, 255, 0, 255));
    EXPECT_TRUE(log.contains("does not build"));
    // Logged once, not every frame.
    const size_t lines = log.count_containing("does not build");
    frame(list);
    EXPECT_EQ(log.count_containing("does not build"), lines);
}

}  // namespace
