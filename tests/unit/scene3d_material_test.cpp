// Materials: a material file is one shared object (a change shows on every
// user), duplicate() and make_material_unique() give independent copies,
// properties read back as written, and bad input is refused with a log line.
#include <gtest/gtest.h>

#include "orv/content.h"
#include "orv/render/image.h"
#include "orv/resource.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/value.h"
#include "test_support.h"

namespace {

using orv::Material3D;
using orv::ShaderMaterial3D;
using orv::StandardMaterial3D;
using orv::Value;

// Exercises materials through a fixture that gives each test a fresh content directory with two
// plain-coloured pictures, one standard material file and one shader. The tests reach materials by
// file path, by parsed description or through mesh instances, then compare pointers to tell
// sharing from copying. Property checks write by name and read back by name or through typed
// fields. Content roots and the resource store are global to the process, so setup points them at
// the new directory before a test loads anything.
class Scene3DMaterial : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("Assets/houses.material.json", "");
        orv::Image(4, 4, orv::Rgba8(200, 100, 50, 255)).save_png((dir / "Assets/day.png").string());
        orv::Image(4, 4, orv::Rgba8(20, 10, 5, 255)).save_png((dir / "Assets/night.png").string());
        // Replaces the file written above, so this is the text that loads see. It names no type,
        // and the tests rely on it loading as a StandardMaterial3D.
        dir.write("Assets/houses.material.json",
                  R"({"albedo_texture": "Assets/day.png", "emission_energy": 0.5})");
        dir.write("Shaders/tint.glsl", "uniform vec4 u_tint; void main() { frag_color = u_tint; }");
        orv::content().set_roots({dir.str()});
        // Each test loads the same path, "Assets/houses", and the first one edits the shared
        // object. Without clearing, a later test could be handed that edited material instead of
        // the file's values.
        orv::resources().clear();
    }
    orvtest::TempDir dir;
};

TEST_F(Scene3DMaterial, AFileIsOneSharedMaterialForEveryUser) {
    orv::MeshInstance3D a, b;
    // One instance is set through the generic property and the other through the typed setter;
    // both must arrive at the same object.
    ASSERT_TRUE(a.set_property("material", "Assets/houses"));
    ASSERT_TRUE(b.set_material_path("Assets/houses"));
    ASSERT_NE(a.material(), nullptr);
    EXPECT_EQ(a.material(), b.material());
    EXPECT_EQ(a.get_property("material"), Value("Assets/houses"));

    // The night look put on the shared material is seen by both.
    auto* m = dynamic_cast<StandardMaterial3D*>(a.material().get());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->set_property("albedo_texture", "Assets/night.png"));
    EXPECT_TRUE(m->set_property("emission_enabled", true));
    auto* mb = dynamic_cast<StandardMaterial3D*>(b.material().get());
    EXPECT_EQ(mb->albedo_texture_path(), "Assets/night.png");
    EXPECT_TRUE(mb->emission_enabled);
    // The pixel shows that the picture itself was swapped, not just the path: night.png is filled
    // with (20, 10, 5), day.png with (200, 100, 50).
    EXPECT_EQ(mb->albedo_texture()->image().pixel(0, 0), orv::Rgba8(20, 10, 5, 255));
}

TEST_F(Scene3DMaterial, DuplicatesAndUniqueCopiesChangeAlone) {
    auto shared = Material3D::load("Assets/houses");
    ASSERT_NE(shared, nullptr);
    auto copy = std::static_pointer_cast<StandardMaterial3D>(shared->duplicate());
    EXPECT_NE(copy, shared);
    EXPECT_EQ(copy->path(), "");
    // The copy is shallow where textures are concerned: both materials point at one texture
    // object.
    EXPECT_EQ(copy->albedo_texture(), std::static_pointer_cast<StandardMaterial3D>(shared)->albedo_texture());
    EXPECT_FLOAT_EQ(copy->emission_energy, 0.5f);
    copy->albedo_color = {1, 0, 0, 1};
    // The file sets no colour, so the shared material must still hold the default white after the
    // copy turned red.
    EXPECT_EQ(std::static_pointer_cast<StandardMaterial3D>(shared)->albedo_color, glm::vec4(1.0f));

    orv::MeshInstance3D a, b;
    a.set_material(shared);
    b.set_material(shared);
    auto own = a.make_material_unique();
    // A second call must return the existing copy; making another would detach the instance from
    // edits made through the first pointer.
    EXPECT_EQ(a.make_material_unique(), own);  // made once
    std::static_pointer_cast<StandardMaterial3D>(own)->unshaded = true;
    EXPECT_FALSE(std::static_pointer_cast<StandardMaterial3D>(b.material())->unshaded);
    EXPECT_EQ(b.material(), shared);
}

TEST_F(Scene3DMaterial, StandardPropertiesReadBackAsWritten) {
    const Value props = Value::parse(R"({
        "type": "StandardMaterial3D", "transparency": "alpha_scissor", "alpha_scissor_threshold": 0.25,
        "cull_mode": "disabled", "no_depth_test": true, "render_priority": 3, "disable_fog": true,
        "albedo_color": "#ff800080", "albedo_texture": "Assets/day.png", "unshaded": true,
        "emission_enabled": true, "emission": "#102030", "emission_energy": 0.61,
        "emission_texture": "Assets/night.png", "uv_offset": [0.5, 0.25], "uv_scale": [4, 2],
        "billboard": "fixed_y", "texture_filter": "nearest", "texture_repeat": false})");
    auto m = Material3D::from_value(props);
    ASSERT_NE(m, nullptr);
    const Value back = m->to_value();
    // Walks only the keys that were written, so the output may hold further ones.
    for (auto it = props.begin(); it != props.end(); ++it) {
        // Scalars such as 0.61 have no exact binary form, and storing one as a float shifts it by
        // up to about 3e-8, hence the tolerance. The arrays take the exact branch, which works
        // because 0.5 and 0.25 are exact.
        if (it.value().is_number_float())
            EXPECT_NEAR(back[it.key()].get<double>(), it.value().get<double>(), 1e-6) << it.key();
        else
            EXPECT_EQ(back[it.key()], it.value()) << it.key();
    }
    auto* s = dynamic_cast<StandardMaterial3D*>(m.get());
    // Filter and repeat are written on the material but must show on the texture it hands out.
    EXPECT_EQ(s->albedo_texture()->filter(), orv::Texture::Filter::Nearest);
    EXPECT_FALSE(s->albedo_texture()->repeat());
    EXPECT_FALSE(m->is_blended());  // scissored pixels are still opaque
}

TEST_F(Scene3DMaterial, BadPropertiesAndMissingFilesAreRefusedWithALogLine) {
    auto m = StandardMaterial3D::create();
    // Each entry fails differently: unreadable colour, unknown choice, number in place of a name,
    // too few elements, missing picture, unknown property.
    const std::pair<const char*, Value> bad[] = {{"albedo_color", "purple"},
                                                 {"transparency", "glass"},
                                                 {"cull_mode", 1},
                                                 {"uv_scale", Value::array({1})},
                                                 {"albedo_texture", "Assets/none.png"},
                                                 {"unknown_thing", 1}};
    for (const auto& [name, v] : bad) EXPECT_FALSE(m->set_property(name, v)) << name;

    orvtest::LogCapture log;
    EXPECT_EQ(Material3D::load("Assets/none"), nullptr);
    // The count is exact, so a failed load that logged the path twice would fail here.
    EXPECT_EQ(log.count_containing("Assets/none"), 1u);
    EXPECT_EQ(Material3D::from_value(Value::parse(R"({"type": "GlassMaterial"})")), nullptr);
    EXPECT_TRUE(log.contains("GlassMaterial"));
}

TEST_F(Scene3DMaterial, ShaderUniformsTakeEveryDocumentedForm) {
    auto m =
        Material3D::from_value(Value::parse(R"({"type": "ShaderMaterial3D", "shader": "Shaders/tint.glsl",
        "transparency": "alpha", "uniforms": {"f": 0.5, "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
        "c": "#ff0000", "t": {"texture": "Assets/day.png"}}})"));
    ASSERT_NE(m, nullptr);
    auto* s = dynamic_cast<ShaderMaterial3D*>(m.get());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->shader_code().find("u_tint"), std::string::npos);
    EXPECT_TRUE(m->is_blended());
    // std::get throws when the variant holds another type, so these lines check the chosen type as
    // well as the value: array length picks vec2, vec3 or vec4.
    EXPECT_EQ(std::get<float>(*s->uniform("f")), 0.5f);
    EXPECT_EQ(std::get<glm::vec2>(*s->uniform("v2")), glm::vec2(1, 2));
    EXPECT_EQ(std::get<glm::vec3>(*s->uniform("v3")), glm::vec3(1, 2, 3));
    EXPECT_EQ(std::get<glm::vec4>(*s->uniform("v4")), glm::vec4(1, 2, 3, 4));
    // A colour string ends up as a vec4 with alpha filled in as 1, the same type as a four-element
    // array.
    EXPECT_EQ(std::get<glm::vec4>(*s->uniform("c")), glm::vec4(1, 0, 0, 1));
    EXPECT_NE(std::get<orv::TexturePtr>(*s->uniform("t")), nullptr);
    // Reading by property gives back the description form, not the loaded texture.
    EXPECT_EQ(s->get_property("uniforms/t"), Value::parse(R"({"texture": "Assets/day.png"})"));

    // One uniform by path, as an animation track would set it.
    EXPECT_TRUE(s->set_property("uniforms/f", 0.9));
    EXPECT_FLOAT_EQ(std::get<float>(*s->uniform("f")), 0.9f);
    // Five elements exceed the largest vector, and a bool is not accepted as a number.
    EXPECT_FALSE(s->set_uniform_value("bad", Value::array({1, 2, 3, 4, 5})));
    EXPECT_FALSE(s->set_uniform_value("bad", true));
    // A duplicate keeps the uniforms but changes alone.
    auto copy = std::static_pointer_cast<ShaderMaterial3D>(s->duplicate());
    copy->set_uniform("f", 0.1f);
    // Still 0.9 from the property write above, although the copy now holds 0.1.
    EXPECT_FLOAT_EQ(std::get<float>(*s->uniform("f")), 0.9f);
    EXPECT_EQ(copy->shader_code(), s->shader_code());
}

}  // namespace
