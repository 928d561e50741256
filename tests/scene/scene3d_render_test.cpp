// The 3D renderer in a headless engine (EGL, software GL): what is drawn
// lands where the camera projects it, the sky and fog colour the far pixels,
// the render target follows its scale, and culling keeps hidden objects out
// of the draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/render/color.h"
#include "orv/render/gl_renderer3d.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/label3d.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"
#include "orv/scene_file.h"
#include "orv/ui/control.h"
#include "test_support.h"

namespace {

// A black background and a blue linear fog from `begin` to `end`.
orv::Environment& blue_fog(orv::Node* root, float begin, float end) {
    orv::Environment& env = *root->add<orv::WorldEnvironment>("Env")->environment();
    env.background_mode = orv::Environment::Background::Color;
    env.background_color = {0, 0, 0, 1};
    env.fog_enabled = true;
    env.fog_color = {0, 0, 1, 1};
    env.fog_begin = begin;
    env.fog_end = end;
    return env;
}

using orv::Rgba8;

class Scene3DRender : public ::testing::Test {
protected:
    static constexpr int kW = 320;
    static constexpr int kH = 180;

    void SetUp() override {
        orv::content().set_roots({dir.str()});
        orv::resources().clear();
        orv::EngineConfig cfg;
        cfg.backend = orv::EngineConfig::Backend::Headless;
        cfg.width = kW;
        cfg.height = kH;
        cfg.load_input_map = false;
        cfg.load_translations = false;
        engine = std::make_unique<orv::Engine>(cfg);
        ASSERT_TRUE(engine->init("/nonexistent/bin"));
        if (!engine->renders() || !engine->renderer3d()) GTEST_SKIP() << "no headless GL on this machine";
    }

    // A scene root with a camera at the origin looking down -z.
    orv::Node* scene(float fov = 60.0f) {
        auto root = std::make_unique<orv::Node3D>();
        root->set_name("World");
        auto* cam = root->add<orv::Camera3D>("Camera");
        cam->fov = fov;
        cam->make_current();
        engine->tree().change_scene_to_now(std::move(root));
        return engine->tree().current_scene();
    }
    orv::Camera3D* camera() { return engine->tree().current_scene()->get_node_as<orv::Camera3D>("Camera"); }

    orv::MeshInstance3D* box(orv::Node* parent, const std::string& name, glm::vec3 pos, glm::vec4 color,
                             glm::vec3 size = glm::vec3(1.0f), bool unshaded = true) {
        auto* m = parent->add<orv::MeshInstance3D>(name);
        m->set_mesh(orv::Mesh::box(size));
        auto mat = orv::StandardMaterial3D::create();
        mat->albedo_color = color;
        mat->unshaded = unshaded;
        m->set_material(mat);
        m->set_position(pos);
        return m;
    }

    orv::Image frame() {
        engine->step(1);
        return engine->capture();
    }

    // Window pixel of a design-space point.
    static glm::ivec2 px(glm::vec2 design) {
        return {static_cast<int>(design.x * kW / 1920.0f), static_cast<int>(design.y * kH / 1080.0f)};
    }
    static bool near(Rgba8 a, Rgba8 b, int tol = 3) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    orvtest::TempDir dir;
    std::unique_ptr<orv::Engine> engine;
};

TEST_F(Scene3DRender, BoxesAppearAtTheirProjectedPixels) {
    orv::Node* root = scene();
    struct Case {
        glm::vec3 at;
        glm::vec4 color;
    } cases[] = {
        {{0, 0, -8}, {1, 0, 0, 1}},     {{3, 1.5f, -8}, {0, 1, 0, 1}},   {{-4, -1, -10}, {0, 0, 1, 1}},
        {{-1.5f, 2, -6}, {1, 1, 0, 1}}, {{6, -2.5f, -12}, {1, 0, 1, 1}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        box(root, "B" + std::to_string(i), cases[i].at, cases[i].color, glm::vec3(0.6f));
    const orv::Image img = frame();
    ASSERT_FALSE(img.empty());
    for (const auto& c : cases) {
        const glm::vec2 s = camera()->project(c.at);
        ASSERT_TRUE(camera()->is_on_screen(c.at));
        const glm::ivec2 p = px(s);
        EXPECT_TRUE(near(img.pixel(p.x, p.y), orv::Color::to_rgba8(c.color)))
            << c.at.x << "," << c.at.y << " -> " << glm::to_string(glm::ivec4(img.pixel(p.x, p.y)));
    }
    EXPECT_EQ(engine->stats().objects_3d, std::size(cases));
}

TEST_F(Scene3DRender, SkyGradientAboveAndFogOverFarObjects) {
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    orv::Environment& env = *we->environment();
    env.sky_top_color = {0, 0, 1, 1};
    env.sky_horizon_color = {1, 1, 1, 1};
    env.fog_enabled = true;
    env.fog_color = {0.5f, 0.5f, 0.5f, 1};
    env.fog_begin = 50;
    env.fog_end = 100;
    env.fog_sky_affect = 0;
    camera()->far = 1000;
    box(root, "Near", {-2, 0, -10}, {1, 0, 0, 1}, glm::vec3(2));
    box(root, "Far", {60, 0, -300}, {1, 0, 0, 1}, glm::vec3(60));  // past fog_end: all fog
    box(root, "Mid", {0, -12, -75}, {1, 0, 0, 1}, glm::vec3(12));  // half way through the fog
    const orv::Image img = frame();
    const glm::ivec2 near_px = px(camera()->project({-2, 0, -10}));
    const glm::ivec2 far_px = px(camera()->project({60, 0, -300}));
    const glm::ivec2 mid_px = px(camera()->project({0, -12, -75}));
    EXPECT_TRUE(near(img.pixel(near_px.x, near_px.y), Rgba8(255, 0, 0, 255)));
    EXPECT_TRUE(near(img.pixel(far_px.x, far_px.y), Rgba8(128, 128, 128, 255), 4));
    // Half fog: halfway between red and grey (the depth of the box's face is a little nearer than its
    // centre).
    const Rgba8 m = img.pixel(mid_px.x, mid_px.y);
    EXPECT_NEAR(m.r, 207, 3);  // the face at depth 69: 0.38 of the way into the fog
    EXPECT_NEAR(m.g, 49, 3);
    // The top row shows the sky as the environment computes it.
    const glm::vec3 top_dir = camera()->project_ray_normal({960, 0});
    const Rgba8 expect_top = orv::Color::to_rgba8(env.sky_color(top_dir));
    EXPECT_TRUE(near(img.pixel(kW / 2, 0), expect_top, 4))
        << glm::to_string(glm::ivec4(img.pixel(kW / 2, 0)));
    EXPECT_GT(img.pixel(kW / 2, 0).b, img.pixel(kW / 2, 0).r);  // bluer up high

    // A panorama picture in place of the gradient: its top half above the
    // horizon, its bottom half below.
    orv::Image pano(8, 4, Rgba8(0, 0, 255, 255));
    pano.fill_rect(0, 2, 8, 2, Rgba8(255, 0, 0, 255));
    env.sky_texture = orv::Texture::create(pano);
    env.sky_texture->set_filter(orv::Texture::Filter::Nearest);
    env.fog_enabled = false;
    camera()->set_rotation_degrees({0, 0, 0});
    root->get_node("Near")->queue_free();
    root->get_node("Far")->queue_free();
    root->get_node("Mid")->queue_free();
    frame();
    const orv::Image pic = frame();
    EXPECT_TRUE(near(pic.pixel(kW / 2, 2), Rgba8(0, 0, 255, 255)))
        << glm::to_string(glm::ivec4(pic.pixel(kW / 2, 2)));
    EXPECT_TRUE(near(pic.pixel(kW / 2, kH - 3), Rgba8(255, 0, 0, 255)));

    // A plain background colour instead of the sky.
    env.background_mode = orv::Environment::Background::Color;
    env.background_color = {0, 1, 0, 1};
    const orv::Image flat = frame();
    EXPECT_TRUE(near(flat.pixel(kW / 2, 0), Rgba8(0, 255, 0, 255)));
}

TEST_F(Scene3DRender, LightShadesFacesAndEmissionAddsLight) {
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    we->environment()->ambient_light_color = {1, 1, 1, 1};
    we->environment()->ambient_light_energy = 0.2f;
    we->environment()->background_mode = orv::Environment::Background::Color;
    auto* sun = root->add<orv::DirectionalLight3D>("Sun");
    sun->look_at({0, 0, -1});  // travels along -z: lights faces that look at the camera
    sun->light_energy = 0.5f;
    auto* lit = box(root, "Lit", {-2, 0, -8}, {1, 1, 1, 1}, glm::vec3(1.5f), false);
    auto* glow = box(root, "Glow", {2, 0, -8}, {1, 1, 1, 1}, glm::vec3(1.5f), false);
    auto glow_mat = std::static_pointer_cast<orv::StandardMaterial3D>(glow->material());
    glow_mat->emission_enabled = true;
    glow_mat->emission = {0, 0, 1, 1};
    glow_mat->emission_energy = 0.25f;
    (void)lit;
    orv::Image img = frame();
    const glm::ivec2 a = px(camera()->project({-2, 0, -7.25f})), b = px(camera()->project({2, 0, -7.25f}));
    // 0.2 ambient + 0.5 light on a face turned to the light: 0.7 of white.
    EXPECT_TRUE(near(img.pixel(a.x, a.y), Rgba8(179, 179, 179, 255), 4))
        << glm::to_string(glm::ivec4(img.pixel(a.x, a.y)));
    EXPECT_TRUE(near(img.pixel(b.x, b.y), Rgba8(179, 179, 242, 255), 4))
        << glm::to_string(glm::ivec4(img.pixel(b.x, b.y)));
    // Turned away from the light, only the ambient part is left.
    sun->look_at({0, 0, 1});
    img = frame();
    EXPECT_TRUE(near(img.pixel(a.x, a.y), Rgba8(51, 51, 51, 255), 4))
        << glm::to_string(glm::ivec4(img.pixel(a.x, a.y)));
}

// A square facing the camera at `z` (the origin's view down -z), one normal
// per corner (left ones `left`, right ones `right`), wound towards the camera
// or, with `away`, from it.
orv::MeshData facing_square(float half, float z, glm::vec3 left, glm::vec3 right, glm::vec4 color,
                            bool away = false) {
    orv::MeshData d;
    d.positions = {{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
    d.normals = {left, right, right, left};
    d.colors.assign(4, color);
    d.indices = away ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
    return d;
}

// The sun and the ambient light on faces of one normal, against the colour
// worked out here: albedo x vertex colour x (ambient + sun x cos), on the side
// of the face the light falls on, for each way of culling and for billboards.
TEST_F(Scene3DRender, SunAndAmbientLightFlatFacesAsTheirNormalsSay) {
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    const glm::vec3 ambient(0.15f, 0.1f, 0.05f);
    we->environment()->ambient_light_color = glm::vec4(ambient / 0.5f, 1.0f);
    we->environment()->ambient_light_energy = 0.5f;
    we->environment()->background_mode = orv::Environment::Background::Color;
    const glm::vec3 travel = glm::normalize(glm::vec3(0.3f, -0.4f, -0.8f));
    auto* sun = root->add<orv::DirectionalLight3D>("Sun");
    sun->look_at(travel);
    sun->light_color = {1.0f, 0.9f, 0.6f, 1.0f};
    sun->light_energy = 0.8f;
    const glm::vec3 sun_light = glm::vec3(1.0f, 0.9f, 0.6f) * 0.8f;
    struct Case {
        const char* name;
        glm::vec3 normal;  // as stored in the mesh (made unit length by the renderer)
        bool away;         // wound away from the camera: its normal points away too
        orv::CullMode cull;
        bool billboard;
        glm::vec3 lit_side;  // the normal the light is worked out with
    } cases[] = {
        {"Facing", {0, 0, 1}, false, orv::CullMode::Back, false, {0, 0, 1}},
        {"Tilted", {0.5f, 1.0f, 0.8f}, false, orv::CullMode::Back, false, {0.5f, 1.0f, 0.8f}},
        {"Shadowed", {-0.6f, 0.0f, 0.8f}, false, orv::CullMode::Back, false, {-0.6f, 0.0f, 0.8f}},
        {"TwoSidedFront", {0.2f, 0.5f, 1.0f}, false, orv::CullMode::Disabled, false, {0.2f, 0.5f, 1.0f}},
        {"TwoSidedBack", {-0.2f, -0.5f, -1.0f}, true, orv::CullMode::Disabled, false, {0.2f, 0.5f, 1.0f}},
        {"FrontCulled", {0.3f, -0.5f, -1.0f}, true, orv::CullMode::Front, false, {-0.3f, 0.5f, 1.0f}},
        {"Billboard", {0, 0, 1}, false, orv::CullMode::Back, true, {0, 0, 1}},
    };
    const glm::vec4 vertex(0.9f, 0.7f, 1.0f, 1.0f), albedo(1.0f, 0.8f, 0.6f, 1.0f);
    std::vector<glm::vec3> at;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        at.push_back({-6.0f + 2.0f * static_cast<float>(i), 0.0f, -10.0f});
        auto* m = root->add<orv::MeshInstance3D>(c.name);
        // Billboards turn about their origin, so theirs is the square's centre.
        orv::MeshData d = facing_square(0.6f, 0.0f, c.normal, c.normal, vertex, c.away);
        m->set_mesh(orv::Mesh::create(std::move(d)));
        m->set_position(at.back());
        auto mat = orv::StandardMaterial3D::create();
        mat->albedo_color = albedo;
        mat->unshaded = false;
        mat->cull_mode = c.cull;
        if (c.billboard) mat->billboard = orv::BillboardMode::Enabled;
        m->set_material(mat);
    }
    const orv::Image img = frame();
    ASSERT_FALSE(img.empty());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A billboard's normal is its direction to the camera.
        const glm::vec3 n = c.billboard ? glm::normalize(-at[i]) : glm::normalize(c.lit_side);
        const glm::vec3 light = ambient + sun_light * std::max(glm::dot(n, -travel), 0.0f);
        const glm::vec3 want = glm::vec3(albedo) * glm::vec3(vertex) * light;
        const glm::ivec2 p = px(camera()->project(at[i]));
        EXPECT_TRUE(near(img.pixel(p.x, p.y), orv::Color::to_rgba8(glm::vec4(want, 1.0f)), 2))
            << c.name << ": " << glm::to_string(glm::ivec4(img.pixel(p.x, p.y))) << " want "
            << glm::to_string(glm::ivec4(orv::Color::to_rgba8(glm::vec4(want, 1.0f))));
    }
}

// Normals that differ across a face: the light is worked out at the corners
// and the colour between them blends linearly, as a smooth terrain is shaded.
TEST_F(Scene3DRender, LightBetweenCornersOfDifferentNormalsBlendsLinearly) {
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    we->environment()->ambient_light_color = {1, 1, 1, 1};
    we->environment()->ambient_light_energy = 0.1f;
    we->environment()->background_mode = orv::Environment::Background::Color;
    auto* sun = root->add<orv::DirectionalLight3D>("Sun");
    sun->look_at({0, 0, -1});  // travels along -z
    sun->light_energy = 0.8f;
    // Left corners face the light (cos 1), right ones are edge-on to it (cos 0).
    auto* m = root->add<orv::MeshInstance3D>("Square");
    m->set_mesh(orv::Mesh::create(facing_square(3.0f, -8.0f, {0, 0, 1}, {1, 0, 0}, glm::vec4(1.0f))));
    auto mat = orv::StandardMaterial3D::create();
    mat->unshaded = false;
    m->set_material(mat);
    const orv::Image img = frame();
    ASSERT_FALSE(img.empty());
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const glm::vec3 at(-3.0f + 6.0f * t, 0.0f, -8.0f);
        const glm::ivec2 p = px(camera()->project(at));
        // The mean of the corners' lights, weighted by the place between them
        // (a normal blended and lit here would give 0.1 + 0.8 x 0.707 at the middle).
        const float light = 0.1f + 0.8f * (1.0f - t);
        EXPECT_TRUE(near(img.pixel(p.x, p.y), orv::Color::to_rgba8(glm::vec4(glm::vec3(light), 1.0f)), 3))
            << "at " << t << ": " << glm::to_string(glm::ivec4(img.pixel(p.x, p.y)));
    }
}

// The fog of a face kilometres wide (the sea is two triangles): each pixel is
// fogged by its own depth, near pixels hardly, far ones fully, in both fog modes.
TEST_F(Scene3DRender, FogFollowsEachPixelsDepthAcrossAHugeTriangle) {
    orv::Node* root = scene();
    orv::Environment& env = blue_fog(root, 20, 120);
    env.fog_sky_affect = 0;
    env.fog_density = 0.012f;
    camera()->far = 60000;
    camera()->set_rotation_degrees({-10, 0, 0});
    constexpr float kHalf = 20000, kDown = 5;
    orv::MeshData sea;
    sea.positions = {
        {-kHalf, -kDown, kHalf}, {kHalf, -kDown, kHalf}, {kHalf, -kDown, -kHalf}, {-kHalf, -kDown, -kHalf}};
    sea.indices = {0, 1, 2, 0, 2, 3};
    auto* m = root->add<orv::MeshInstance3D>("Sea");
    m->set_mesh(orv::Mesh::create(std::move(sea)));
    auto mat = orv::StandardMaterial3D::create();
    mat->albedo_color = {1, 0, 0, 1};
    mat->unshaded = true;
    m->set_material(mat);
    const glm::vec3 forward = -camera()->eye_transform().basis[2];
    const glm::mat4 inverse = glm::inverse(camera()->projection_matrix() * camera()->view_matrix());
    using Mode = orv::Environment::FogMode;
    for (Mode mode : {Mode::Linear, Mode::Exponential}) {
        env.fog_mode = mode;
        const orv::Image img = frame();
        ASSERT_FALSE(img.empty());
        float least = 1, most = 0;
        for (int y = 0; y < kH; y += 4) {
            const int x = kW / 3;
            const glm::vec2 design((x + 0.5f) * 1920.0f / kW, (y + 0.5f) * 1080.0f / kH);
            // The ray through the pixel's centre, from two points near the camera
            // (the far plane is too far for a float inverse).
            const glm::vec4 a = inverse * glm::vec4(design.x / 960.0f - 1, 1 - design.y / 540.0f, -1, 1);
            const glm::vec4 b = inverse * glm::vec4(design.x / 960.0f - 1, 1 - design.y / 540.0f, 0, 1);
            const glm::vec3 ray = glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
            if (ray.y > -0.02f) continue;  // at or above the horizon
            const float depth = glm::dot(ray * (kDown / -ray.y), forward);
            const float fog = mode == Mode::Linear ? std::clamp((depth - 20.0f) / 100.0f, 0.0f, 1.0f)
                                                   : 1.0f - std::exp(-std::pow(0.012f * depth, 2.0f));
            least = std::min(least, fog);
            most = std::max(most, fog);
            const Rgba8 want = orv::Color::to_rgba8(glm::vec4(1.0f - fog, 0.0f, fog, 1.0f));
            EXPECT_TRUE(near(img.pixel(x, y), want, 3))
                << (mode == Mode::Linear ? "linear" : "exponential") << " row " << y << " fog " << fog << ": "
                << glm::to_string(glm::ivec4(img.pixel(x, y)));
        }
        // The rows looked at run from almost clear to fully fogged.
        EXPECT_LT(least, 0.2f);
        EXPECT_GT(most, 0.9f);
    }
}

// The render-target sizes of the pixelation levels, and the picture shown
// enlarged with whole blocks of window pixels per target pixel.
struct TargetCase {
    float scale;
    glm::ivec2 size;
    int block;  // window pixels per target pixel (0: not whole)
};

class Scene3DRenderTarget : public Scene3DRender, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Scene3DRenderTarget, ViewportDrawsAtItsScaleAndIsShownEnlarged) {
    const auto& c = GetParam();
    auto root = std::make_unique<orv::Control>();
    root->set_name("Scena");
    root->set_full_rect();
    auto* container = root->add<orv::SubViewportContainer>("ViewportContainer");
    container->set_full_rect();
    auto* vp = container->add<orv::SubViewport>("Viewport");
    vp->set_size({static_cast<int>(kW * c.scale), static_cast<int>(kH * c.scale)});
    auto* world = vp->add<orv::Node3D>("World");
    world->add<orv::Camera3D>("Camera")->set_rotation_degrees({0, 30, 0});
    auto* we = world->add<orv::WorldEnvironment>("Env");
    we->environment()->sky_top_color = {0, 0, 1, 1};
    we->environment()->sky_horizon_color = {1, 1, 0, 1};
    for (int i = 0; i < 8; ++i)
        box(world, "B" + std::to_string(i), {i * 1.7f - 8, i % 3 - 1.0f, -9}, {1, 0.1f * i, 0, 1},
            glm::vec3(0.9f));
    engine->tree().change_scene_to_now(std::move(root));
    const orv::Image img = frame();
    EXPECT_EQ(vp->drawn_size(), c.size);
    EXPECT_EQ(vp->texture()->width(), c.size.x);
    EXPECT_EQ(vp->texture()->height(), c.size.y);
    ASSERT_FALSE(img.empty());
    if (c.block > 1) {
        // Nearest enlargement: every window pixel of a block has the block's colour.
        int mismatches = 0;
        for (int y = 0; y + c.block <= kH; y += c.block)
            for (int x = 0; x + c.block <= kW; x += c.block)
                for (int dy = 0; dy < c.block; ++dy)
                    for (int dx = 0; dx < c.block; ++dx)
                        if (img.pixel(x + dx, y + dy) != img.pixel(x, y)) ++mismatches;
        EXPECT_EQ(mismatches, 0);
    }
    // The sky is drawn at the top.
    const Rgba8 sky = orv::Color::to_rgba8(
        we->environment()->sky_color(orv::view_camera(vp)->project_ray_normal({960, 0})));
    EXPECT_TRUE(near(img.pixel(kW / 2, 0), sky, 8))
        << glm::to_string(glm::ivec4(img.pixel(kW / 2, 0))) << " " << glm::to_string(glm::ivec4(sky));
}

INSTANTIATE_TEST_SUITE_P(Scene3D, Scene3DRenderTarget,
                         ::testing::Values(TargetCase{1.0f, {320, 180}, 1}, TargetCase{0.85f, {272, 153}, 0},
                                           TargetCase{0.7f, {224, 126}, 0}, TargetCase{0.5f, {160, 90}, 2},
                                           TargetCase{0.35f, {112, 63}, 0}, TargetCase{0.25f, {80, 45}, 4}));

TEST_F(Scene3DRender, MainViewFollowsTheEngineScale) {
    orv::Node* root = scene();
    box(root, "Box", {0, 0, -5}, {1, 0, 0, 1});
    engine->set_view3d_scale(0.25f);
    const orv::Image img = frame();
    int mismatches = 0;
    for (int y = 0; y < kH; y += 4)
        for (int x = 0; x < kW; x += 4)
            for (int d = 1; d < 4; ++d)
                if (img.pixel(x + d, y) != img.pixel(x, y) || img.pixel(x, y + d) != img.pixel(x, y))
                    ++mismatches;
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(near(img.pixel(kW / 2, kH / 2), Rgba8(255, 0, 0, 255)));
}

TEST_F(Scene3DRender, CullingAndBatchingKeepDrawCallsFew) {
    orv::Node* root = scene();
    auto shared = orv::StandardMaterial3D::create();
    for (int i = 0; i < 40; ++i) {
        auto* in_view =
            box(root, "F" + std::to_string(i), {(i % 8) - 4.0f, (i / 8) - 2.0f, -12}, {1, 1, 1, 1},
                glm::vec3(0.3f + 0.01f * i));  // sizes differ: still one shared unit box
        in_view->set_material(shared);
        box(root, "Behind" + std::to_string(i), {i * 1.0f, 0, 20}, {1, 1, 1, 1})->set_material(shared);
    }
    frame();
    const auto& st = engine->stats();
    EXPECT_EQ(st.objects_3d, 40u);
    EXPECT_EQ(st.culled_3d, 40u);
    EXPECT_EQ(st.draw_calls_3d, 1u);  // one instanced call for the 40 copies (no environment: no sky)
    EXPECT_EQ(st.vertices_3d, 40u * 24u);
    EXPECT_GE(st.draw_calls, st.draw_calls_3d + 1);  // plus the 2D picture of the view

    // Separate materials that look alike still share the call; one that looks
    // different is another call; a hidden node and its children draw nothing.
    root->get_node_as<orv::MeshInstance3D>("F5")->set_material(orv::StandardMaterial3D::create());
    auto odd = orv::StandardMaterial3D::create();
    odd->albedo_color = {1, 0, 0, 1};
    root->get_node_as<orv::MeshInstance3D>("F3")->set_material(odd);
    auto* holder = root->add<orv::Node3D>("Hidden");
    box(holder, "Inside", {0, 0, -5}, {1, 1, 1, 1});
    holder->hide();
    frame();
    EXPECT_EQ(engine->stats().draw_calls_3d, 2u);
    EXPECT_EQ(engine->stats().objects_3d, 40u);

    // A camera whose mask leaves layer 1 out sees none of them.
    camera()->cull_mask = 2;
    frame();
    EXPECT_EQ(engine->stats().objects_3d, 0u);
    EXPECT_EQ(engine->stats().draw_calls_3d, 0u);
}

TEST_F(Scene3DRender, TerrainChunksOutOfViewAreCulled) {
    orv::Node* root = scene();
    orv::HeightMap hm;
    hm.columns = hm.rows = 129;
    hm.heights.assign(129 * 129, 0.0f);
    auto* t = root->add<orv::MeshInstance3D>("Terrain");
    t->set_mesh(orv::Mesh::heightmap(hm, {1280, 1280}));
    auto mat = orv::StandardMaterial3D::create();
    mat->unshaded = true;
    mat->albedo_color = {0, 0.5f, 0, 1};
    t->set_material(mat);
    camera()->set_position({0, 5, 0});
    camera()->far = 2000;
    const orv::Image img = frame();
    const auto& st = engine->stats();
    EXPECT_GT(st.culled_3d, 0u);   // chunks behind the camera
    EXPECT_GT(st.objects_3d, 0u);  // chunks in front
    EXPECT_EQ(st.objects_3d + st.culled_3d, t->mesh()->chunks().size());
    EXPECT_LT(st.vertices_3d, t->mesh()->vertex_count());
    // Far chunks draw with less detail than the 16 x 16 quads of a near one.
    EXPECT_LT(st.vertices_3d, st.objects_3d * 16u * 16u / 2);
    EXPECT_LE(st.draw_calls_3d, 8u * 3u);  // neighbouring chunks at one level share calls
    EXPECT_TRUE(near(img.pixel(kW / 2, kH - 1), Rgba8(0, 128, 0, 255), 2));
}

TEST_F(Scene3DRender, BumpyTerrainShowsNoCracksBetweenLevelsOfDetail) {
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    we->environment()->background_mode = orv::Environment::Background::Color;
    we->environment()->background_color = {1, 0, 1, 1};  // magenta shows through any crack
    orv::HeightMap hm;
    hm.columns = hm.rows = 257;
    hm.heights.resize(257 * 257);
    for (int r = 0; r < 257; ++r)
        for (int c = 0; c < 257; ++c)
            hm.heights[r * 257 + c] = 0.5f + 0.5f * std::sin(c * 0.9f) * std::cos(r * 1.3f);  // rough
    auto* t = root->add<orv::MeshInstance3D>("Terrain");
    t->set_mesh(orv::Mesh::heightmap(hm, {2560, 2560}, 15.0f));
    auto mat = orv::StandardMaterial3D::create();
    mat->unshaded = true;
    mat->albedo_color = {0, 0.5f, 0, 1};
    t->set_material(mat);
    camera()->far = 5000;
    camera()->set_position({0, 60, 1100});
    camera()->look_at({0, 0, -400});
    const orv::Image img = frame();
    // Below the horizon every pixel is ground.
    int holes = 0;
    for (int y = kH / 2; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (near(img.pixel(x, y), Rgba8(255, 0, 255, 255), 60)) ++holes;
    EXPECT_EQ(holes, 0);
    EXPECT_LT(engine->stats().vertices_3d,
              engine->stats().objects_3d * 16u * 16u);  // coarser levels were used
}

TEST_F(Scene3DRender, BlendedObjectsMixWithWhatIsBehindThemInDepthOrder) {
    orv::Node* root = scene();
    box(root, "Back", {0, 0, -20}, {0, 0, 1, 1}, glm::vec3(10));
    auto* red = box(root, "Red", {0, 0, -8}, {1, 0, 0, 0.5f}, glm::vec3(1));
    auto* green = box(root, "Green", {0, 0, -6}, {0, 1, 0, 0.5f}, glm::vec3(0.5f));
    for (auto* m : {red, green}) m->material()->transparency = orv::Transparency::Alpha;
    const orv::Image img = frame();
    const glm::ivec2 c = px({960, 540});
    // Blue, then red over it, then green over both: back to front.
    EXPECT_TRUE(near(img.pixel(c.x, c.y), Rgba8(64, 128, 64, 255), 3))
        << glm::to_string(glm::ivec4(img.pixel(c.x, c.y)));
    const glm::ivec2 r = px(camera()->project({0.4f, 0.4f, -7.5f}));  // red only
    EXPECT_TRUE(near(img.pixel(r.x, r.y), Rgba8(128, 0, 128, 255), 3))
        << glm::to_string(glm::ivec4(img.pixel(r.x, r.y)));
}

TEST_F(Scene3DRender, SharedMaterialChangesShowOnEveryUserDuplicatesOnOne) {
    orv::Node* root = scene();
    auto* a = box(root, "A", {-2, 0, -8}, {1, 0, 0, 1});
    auto* b = box(root, "B", {2, 0, -8}, {1, 0, 0, 1});
    b->set_material(a->material());
    std::static_pointer_cast<orv::StandardMaterial3D>(a->material())->albedo_color = {0, 1, 0, 1};
    orv::Image img = frame();
    const glm::ivec2 pa = px(camera()->project({-2, 0, -7.5f})), pb = px(camera()->project({2, 0, -7.5f}));
    EXPECT_TRUE(near(img.pixel(pa.x, pa.y), Rgba8(0, 255, 0, 255)));
    EXPECT_TRUE(near(img.pixel(pb.x, pb.y), Rgba8(0, 255, 0, 255)));
    std::static_pointer_cast<orv::StandardMaterial3D>(b->make_material_unique())->albedo_color = {0, 0, 1, 1};
    img = frame();
    EXPECT_TRUE(near(img.pixel(pa.x, pa.y), Rgba8(0, 255, 0, 255)));
    EXPECT_TRUE(near(img.pixel(pb.x, pb.y), Rgba8(0, 0, 255, 255)));
}

TEST_F(Scene3DRender, TexturesAndUvOffsetsShowOnTheMesh) {
    orv::Node* root = scene();
    // Left half red, right half blue.
    orv::Image pic(4, 4, Rgba8(255, 0, 0, 255));
    pic.fill_rect(2, 0, 2, 4, Rgba8(0, 0, 255, 255));
    auto tex = orv::Texture::create(pic);
    tex->set_filter(orv::Texture::Filter::Nearest);
    tex->set_repeat(true);
    auto* q = root->add<orv::MeshInstance3D>("Sign");
    q->set_mesh(orv::Mesh::quad({4, 4}));
    q->set_position({0, 0, -5});
    auto mat = orv::StandardMaterial3D::create();
    mat->unshaded = true;
    mat->set_albedo_texture(tex);
    q->set_material(mat);
    orv::Image img = frame();
    const glm::ivec2 l = px(camera()->project({-1, 0, -5})), r = px(camera()->project({1, 0, -5}));
    EXPECT_TRUE(near(img.pixel(l.x, l.y), Rgba8(255, 0, 0, 255)));
    EXPECT_TRUE(near(img.pixel(r.x, r.y), Rgba8(0, 0, 255, 255)));
    mat->uv_offset = {0.5f, 0};  // the picture slides by half its width (it repeats)
    img = frame();
    EXPECT_TRUE(near(img.pixel(l.x, l.y), Rgba8(0, 0, 255, 255)));
    EXPECT_TRUE(near(img.pixel(r.x, r.y), Rgba8(255, 0, 0, 255)));
}

// Materials without a picture draw through the textured programs over the
// 2D renderer's white texel: shaded, unshaded and blended, they keep their
// colours exactly (a shaded one gives the pixels of the same material over an
// all-white picture), whatever picture the draw before them bound, and they
// link no program of their own.
TEST_F(Scene3DRender, UntexturedDrawsShareTheTexturedProgramsAndKeepTheirColours) {
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    we->environment()->ambient_light_color = {1, 1, 1, 1};
    we->environment()->ambient_light_energy = 0.2f;
    we->environment()->background_mode = orv::Environment::Background::Color;
    we->environment()->background_color = {0, 0, 0, 1};
    auto* sun = root->add<orv::DirectionalLight3D>("Sun");
    sun->look_at({0, 0, -1});
    sun->light_energy = 0.5f;
    auto pictured = [&](const std::string& name, glm::vec3 at, glm::vec4 color, const orv::Image& img,
                        bool unshaded) {
        auto* m = box(root, name, at, color, glm::vec3(1.2f), unshaded);
        auto tex = orv::Texture::create(img);
        tex->set_filter(orv::Texture::Filter::Nearest);
        std::static_pointer_cast<orv::StandardMaterial3D>(m->material())->set_albedo_texture(tex);
        return m;
    };
    // Nearer than the plain boxes, so they draw first and leave their pictures bound.
    const orv::Image red(2, 2, Rgba8(255, 0, 0, 255)), white(1, 1, Rgba8(255, 255, 255, 255));
    pictured("RedUnshaded", {-3, 1.5f, -6}, {1, 1, 1, 1}, red, true);
    pictured("RedShaded", {-1, 1.5f, -6}, {1, 1, 1, 1}, red, false);
    pictured("WhiteShaded", {3, 0, -8}, {0.8f, 0.6f, 0.4f, 1}, white, false);
    frame();
    const size_t textured_only = engine->renderer3d()->linked_programs();

    box(root, "PlainUnshaded", {-3, 0, -8}, {0.2f, 0.4f, 0.6f, 1});
    box(root, "PlainShaded", {1, 0, -8}, {0.8f, 0.6f, 0.4f, 1}, glm::vec3(1.2f), false);
    auto* glass = box(root, "Glass", {-1, 0, -8}, {1, 0.5f, 0, 0.5f});
    std::static_pointer_cast<orv::StandardMaterial3D>(glass->material())->transparency =
        orv::Transparency::Alpha;
    const orv::Image img = frame();
    EXPECT_EQ(engine->renderer3d()->linked_programs(), textured_only);
    auto at = [&](glm::vec3 p) {
        const glm::ivec2 q = px(camera()->project(p));
        return img.pixel(q.x, q.y);
    };
    auto str = [](Rgba8 c) { return glm::to_string(glm::ivec4(c)); };
    EXPECT_EQ(at({-3, 1.5f, -5.4f}), Rgba8(255, 0, 0, 255)) << str(at({-3, 1.5f, -5.4f}));
    EXPECT_EQ(at({-3, 0, -7.4f}), Rgba8(51, 102, 153, 255)) << str(at({-3, 0, -7.4f}));
    EXPECT_EQ(at({1, 0, -7.4f}), at({3, 0, -7.4f}))
        << str(at({1, 0, -7.4f})) << " " << str(at({3, 0, -7.4f}));
    // 0.7 of the colour on a face turned to the light.
    EXPECT_TRUE(near(at({1, 0, -7.4f}), Rgba8(143, 107, 71, 255), 2)) << str(at({1, 0, -7.4f}));
    // Half of orange over the black background.
    EXPECT_TRUE(near(at({-1, 0, -7.4f}), Rgba8(128, 64, 0, 255), 1)) << str(at({-1, 0, -7.4f}));
}

TEST_F(Scene3DRender, AGroundPictureOfFewColoursDrawsTheSameFromPaletteIndices) {
    // A large picture of 48 colours, each texel its own (one of them half
    // transparent), as a world's ground picture is: it goes up as one byte a
    // texel and must give exactly the pixels of the same picture in colours.
    orv::Image ground(1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const int c = static_cast<int>((static_cast<unsigned>(x) * 2654435761u ^ y * 40503u) % 48u);
            ground.set_pixel(x, y, Rgba8(c * 5, 255 - c * 4, (c * 37) % 256, c == 7 ? 128 : 255));
        }
    ASSERT_TRUE(ground.save_png((dir / "ground.png").string()));
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    we->environment()->fog_enabled = true;
    we->environment()->fog_begin = 4;
    we->environment()->fog_end = 30;
    auto* q = root->add<orv::MeshInstance3D>("Ground");
    q->set_mesh(orv::Mesh::quad({40, 40}));
    q->set_position({0, -2, -20});
    q->set_rotation_degrees({-70, 10, 0});
    auto mat = orv::StandardMaterial3D::create();
    mat->transparency = orv::Transparency::Alpha;
    q->set_material(mat);
    auto from_file = orv::load_texture_3d("ground.png", true, false);
    auto in_colours = orv::Texture::create(ground);
    in_colours->set_filter(orv::Texture::Filter::Nearest);
    ASSERT_NE(from_file, nullptr);
    mat->set_albedo_texture(from_file);
    const orv::Image indexed = frame();
    EXPECT_NE(from_file->gl_palette_id(), 0u);
    EXPECT_TRUE(from_file->cpu_copy_dropped());
    mat->set_albedo_texture(in_colours);
    const orv::Image plain = frame();
    EXPECT_EQ(in_colours->gl_palette_id(), 0u);
    ASSERT_FALSE(indexed.empty());
    int differing = 0;
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x) differing += indexed.pixel(x, y) != plain.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The picture really shows: many colours over the view.
    std::vector<uint32_t> seen;
    for (int x = 0; x < kW; x += 3) {
        const Rgba8 c = indexed.pixel(x, kH * 2 / 3);
        seen.push_back(c.r << 16 | c.g << 8 | c.b);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 20);
}

TEST_F(Scene3DRender, VertexColoursShowAndWhiteMeshesStayWhiteWhateverDrewBefore) {
    // Meshes white all over go up without their colours; the others keep them.
    orv::Node* root = scene();
    auto coloured = [](glm::vec4 c) {
        orv::MeshData d = orv::Mesh::box(glm::vec3(1.2f))->data();
        d.colors.assign(d.positions.size(), c);
        return d;
    };
    struct Case {
        const char* name;
        glm::vec3 at;
        glm::vec4 vertex;    // the mesh's vertex colour
        glm::vec4 material;  // times the material's colour
    } cases[] = {
        {"Red", {-3, 0, -8}, {1, 0, 0, 1}, {1, 1, 1, 1}},
        {"White", {-1, 0, -8}, {1, 1, 1, 1}, {0, 1, 0, 1}},
        {"Blue", {1, 0, -8}, {0, 0, 1, 1}, {1, 1, 1, 1}},
        {"Plain", {3, 0, -8}, {1, 1, 1, 1}, {1, 1, 0, 1}},
    };
    std::vector<orv::MeshInstance3D*> nodes;
    for (const Case& c : cases) {
        auto* m = root->add<orv::MeshInstance3D>(c.name);
        m->set_mesh(orv::Mesh::create(coloured(c.vertex)));
        auto mat = orv::StandardMaterial3D::create();
        mat->albedo_color = c.material;
        mat->unshaded = true;
        m->set_material(mat);
        m->set_position(c.at);
        nodes.push_back(m);
    }
    auto check = [&](const char* when) {
        const orv::Image img = frame();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const glm::ivec2 p = px(camera()->project(cases[i].at));
            const Rgba8 want = orv::Color::to_rgba8(cases[i].vertex * cases[i].material);
            EXPECT_TRUE(near(img.pixel(p.x, p.y), want))
                << when << " " << cases[i].name << ": " << glm::to_string(glm::ivec4(img.pixel(p.x, p.y)));
        }
    };
    check("first upload");
    // A mesh that changes between coloured and white goes up again in the other form.
    std::swap(cases[0].vertex, cases[1].vertex);
    nodes[0]->mesh()->set_data(coloured(cases[0].vertex));
    nodes[1]->mesh()->set_data(coloured(cases[1].vertex));
    check("after the swap");
}

TEST_F(Scene3DRender, ShaderMaterialsDrawTheirCodeAndBrokenOnesDrawMagenta) {
    orv::Node* root = scene();
    auto* good = box(root, "Good", {-2, 0, -8}, {1, 1, 1, 1});
    auto* bad = box(root, "Bad", {2, 0, -8}, {1, 1, 1, 1});
    auto sm = orv::ShaderMaterial3D::create();
    sm->set_shader_code(
        "uniform vec4 u_tint;\nuniform float u_amount;\nvoid main() { frag_color = vec4(u_tint.rgb * "
        "u_amount, 1.0); }");
    sm->set_uniform("u_tint", glm::vec4(0, 1, 1, 1));
    sm->set_uniform("u_amount", 0.5f);
    good->set_material(sm);
    auto broken = orv::ShaderMaterial3D::create();
    broken->set_shader_code("void main() { frag_color = not_a_thing; }");
    bad->set_material(broken);
    orvtest::LogCapture log;
    orv::Image img = frame();
    frame();  // built once, logged once
    const glm::ivec2 g = px(camera()->project({-2, 0, -7.5f})), b = px(camera()->project({2, 0, -7.5f}));
    EXPECT_TRUE(near(img.pixel(g.x, g.y), Rgba8(0, 128, 128, 255), 2))
        << glm::to_string(glm::ivec4(img.pixel(g.x, g.y)));
    EXPECT_TRUE(near(img.pixel(b.x, b.y), Rgba8(255, 0, 255, 255)));
    EXPECT_EQ(log.count_containing("does not compile"), 1u);
}

// A shader material's vertex code moves the mesh's vertices (in its own
// space, before the node's transform) and sets their colour; without it the
// same material draws the mesh where it stands.
TEST_F(Scene3DRender, ShaderVertexCodeMovesAndColoursTheVertices) {
    orv::Node* root = scene();
    auto* moved = box(root, "Moved", {-2, 0, -8}, {1, 1, 1, 1});
    auto* still = box(root, "Still", {2, -1.5f, -8}, {1, 1, 1, 1});
    auto sm = orv::ShaderMaterial3D::create();
    sm->set_vertex_code(
        "uniform vec3 u_shift;\nvoid orv_vertex(inout vec3 position, inout vec4 color) {\n"
        "    position += u_shift;\n    color = vec4(1.0, 0.5, 0.0, 1.0);\n}\n");
    sm->set_shader_code("void main() { frag_color = vec4(v_color.rgb, 1.0); }");
    sm->set_uniform("u_shift", glm::vec3(0, 2, 0));
    moved->set_material(sm);
    auto plain = orv::ShaderMaterial3D::create();
    plain->set_shader_code("void main() { frag_color = vec4(v_color.rgb, 1.0); }");
    still->set_material(plain);
    const orv::Image img = frame();
    const glm::ivec2 there = px(camera()->project({-2, 2, -7.5f})),
                     home = px(camera()->project({-2, 0, -7.5f}));
    const glm::ivec2 s = px(camera()->project({2, -1.5f, -7.5f}));
    EXPECT_TRUE(near(img.pixel(there.x, there.y), Rgba8(255, 128, 0, 255), 2))
        << glm::to_string(glm::ivec4(img.pixel(there.x, there.y)));
    EXPECT_FALSE(near(img.pixel(home.x, home.y), Rgba8(255, 128, 0, 255), 40));  // gone from where it stood
    EXPECT_TRUE(near(img.pixel(s.x, s.y), Rgba8(255, 255, 255, 255), 2))         // the box's own white
        << glm::to_string(glm::ivec4(img.pixel(s.x, s.y)));
}

TEST_F(Scene3DRender, MultiMeshParticlesAndLabelsDrawInOneCallEach) {
    orv::Node* root = scene();
    auto* mm = root->add<orv::MultiMeshInstance3D>("Trees");
    mm->set_mesh(orv::Mesh::box(glm::vec3(0.5f)));
    auto green = orv::StandardMaterial3D::create();
    green->unshaded = true;
    green->albedo_color = {0, 1, 0, 1};
    mm->set_material(green);
    std::vector<orv::MultiMeshInstance> copies;
    for (int i = 0; i < 5; ++i)
        copies.push_back({orv::Transform3D(glm::mat3(1.0f), {i * 1.5f - 3, -1.5f, -8}), glm::vec4(1)});
    mm->set_instances(copies);
    auto* smoke = root->add<orv::CPUParticles3D>("Smoke");
    smoke->set_position({0, 1.5f, -8});
    smoke->amount = 12;
    smoke->explosiveness = 1;
    smoke->initial_velocity = 0;
    smoke->gravity = glm::vec3(0.0f);
    smoke->scale_amount = 0.5f;
    smoke->color = {1, 1, 0, 1};
    auto* tag = root->add<orv::Label3D>("Tag");
    tag->set_text("WWW");
    tag->pixel_size = 0.05f;
    tag->modulate = {1, 0, 0, 1};
    tag->set_position({0, 0, -6});
    const orv::Image img = frame();
    EXPECT_EQ(engine->stats().objects_3d, 3u);
    EXPECT_EQ(engine->stats().draw_calls_3d, 3u);  // no environment: no sky call
    for (int i = 0; i < 5; ++i) {
        const glm::ivec2 p = px(camera()->project({i * 1.5f - 3, -1.5f, -8}));
        EXPECT_TRUE(near(img.pixel(p.x, p.y), Rgba8(0, 255, 0, 255))) << i;
    }
    const glm::ivec2 s = px(camera()->project({0, 1.5f, -8}));
    EXPECT_TRUE(near(img.pixel(s.x, s.y), Rgba8(255, 255, 0, 255)));
    // The label's glyphs put red pixels around its origin.
    const glm::ivec2 t = px(camera()->project({0, 0, -6}));
    int red = 0;
    for (int y = t.y - 6; y <= t.y + 6; ++y)
        for (int x = t.x - 20; x <= t.x + 20; ++x)
            if (img.pixel(x, y).r > 200 && img.pixel(x, y).g < 60) ++red;
    EXPECT_GT(red, 10);
}

TEST_F(Scene3DRender, WideMultiMeshDrawsOnlyCellsInViewAndShortOfTheFogInOneCall) {
    orv::Node* root = scene();
    orv::Environment& env = blue_fog(root, 100, 200);
    camera()->far = 5000;
    auto* mm = root->add<orv::MultiMeshInstance3D>("Houses");
    mm->set_mesh(orv::Mesh::box(glm::vec3(1.0f)));
    auto green = orv::StandardMaterial3D::create();
    green->unshaded = true;
    green->albedo_color = {0, 1, 0, 1};
    mm->set_material(green);
    // A row of copies in front (4 units apart), the same number behind the
    // camera and far past the fog's end.
    std::vector<orv::MultiMeshInstance> copies;
    for (int i = 0; i < 60; ++i)
        copies.push_back({orv::Transform3D(glm::mat3(1.0f), {(i % 6) - 2.5f, -1.5f, -8.0f - (i / 6) * 4.0f}),
                          glm::vec4(1)});
    for (int i = 0; i < 60; ++i)
        copies.push_back(
            {orv::Transform3D(glm::mat3(1.0f), {(i % 6) * 3.0f, 0, 400.0f + i * 3.0f}), glm::vec4(1)});
    for (int i = 0; i < 60; ++i)
        copies.push_back({orv::Transform3D(glm::mat3(1.0f), {(i % 6) * 30.0f - 75, 0, -2000.0f - i * 30.0f}),
                          glm::vec4(1)});
    mm->set_instances(copies);
    ASSERT_FALSE(mm->cells().cells.empty());
    const orv::Image img = frame();
    const auto st = engine->stats();
    EXPECT_EQ(st.draw_calls_3d, 1u);
    EXPECT_EQ(st.objects_3d, 1u);
    EXPECT_GT(st.culled_3d, 0u);
    // Only the copies in front are drawn: 60 boxes of 24 corners, not 180.
    EXPECT_GT(st.vertices_3d, 0u);
    EXPECT_LE(st.vertices_3d, 60u * 24u + 24u * 24u);  // at most the row plus a cell's worth from the edge
    EXPECT_LT(st.vertices_3d, 180u * 24u);
    for (int i = 0; i < 6; ++i) {
        const glm::ivec2 p = px(camera()->project({i - 2.5f, -1.5f, -8.0f}));
        EXPECT_TRUE(near(img.pixel(p.x, p.y), Rgba8(0, 255, 0, 255))) << i;
    }
    // With no fog the far copies come back into the call.
    env.fog_enabled = false;
    frame();
    EXPECT_EQ(engine->stats().draw_calls_3d, 1u);
    EXPECT_EQ(engine->stats().vertices_3d, st.vertices_3d + 60u * 24u);
}

}  // namespace

// Fog and billboarding are switched per draw inside one program: in the same
// frame, fogged and unfogged, billboarded and plain copies keep their own look,
// whichever drew before them.
TEST_F(Scene3DRender, FogAndBillboardsAreSwitchedPerDrawWithinOneFrame) {
    orv::Node* root = scene();
    orv::Environment& env = blue_fog(root, 5, 10);
    env.fog_sky_affect = 0;
    camera()->far = 1000;
    struct Case {
        glm::vec3 at;
        bool billboard;
        bool no_fog;
        Rgba8 expect;  // past fog_end: all fog colour unless the material opts out
    } cases[] = {
        {{-12, 6, -40}, false, false, Rgba8(0, 0, 255, 255)},
        {{-4, 6, -40}, false, true, Rgba8(255, 0, 0, 255)},
        {{4, 6, -40}, true, false, Rgba8(0, 0, 255, 255)},
        {{12, 6, -40}, true, true, Rgba8(255, 0, 0, 255)},
        {{-12, -6, -40}, true, true, Rgba8(255, 0, 0, 255)},
        {{-4, -6, -40}, false, false, Rgba8(0, 0, 255, 255)},
        {{4, -6, -40}, true, false, Rgba8(0, 0, 255, 255)},
        {{12, -6, -40}, false, true, Rgba8(255, 0, 0, 255)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* m = root->add<orv::MeshInstance3D>("C" + std::to_string(i));
        m->set_mesh(cases[i].billboard ? orv::Mesh::quad({5, 5}) : orv::Mesh::box(glm::vec3(5)));
        auto mat = orv::StandardMaterial3D::create();
        mat->albedo_color = {1, 0, 0, 1};
        mat->unshaded = true;
        mat->cull_mode = orv::CullMode::Disabled;
        mat->disable_fog = cases[i].no_fog;
        if (cases[i].billboard) mat->billboard = orv::BillboardMode::Enabled;
        m->set_material(mat);
        m->set_position(cases[i].at);
        // Turned edge-on to the camera: only billboarding shows the quad.
        if (cases[i].billboard) m->set_rotation_degrees({0, 90, 0});
    }
    const orv::Image img = frame();
    ASSERT_FALSE(img.empty());
    for (const auto& c : cases) {
        const glm::ivec2 p = px(camera()->project(c.at));
        EXPECT_TRUE(near(img.pixel(p.x, p.y), c.expect, 1))
            << c.at.x << "," << c.at.y << " billboard " << c.billboard << " no fog " << c.no_fog << " -> "
            << glm::to_string(glm::ivec4(img.pixel(p.x, p.y)));
    }
}

// A grid of more vertices than 16 bits number, coloured by quadrant: its
// triangles go up as 16-bit offsets in runs (half the index memory), also
// when its vertices are stored scattered, and draw the same picture; one
// triangle that spans the whole grid keeps it 32-bit.
TEST_F(Scene3DRender, LargeMeshesDrawFromShortIndicesInRunsWithTheSamePicture) {
    constexpr uint32_t kCols = 300, kRows = 250;  // 75 000 vertices
    orv::MeshData grid;
    for (uint32_t r = 0; r < kRows; ++r) {
        for (uint32_t c = 0; c < kCols; ++c) {
            const float x = -12.0f + 24.0f * static_cast<float>(c) / (kCols - 1);
            const float y = -7.0f + 14.0f * static_cast<float>(r) / (kRows - 1);
            grid.positions.push_back({x, y, -10.0f});
            grid.colors.push_back(y < 0 ? (x < 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 1, 0, 1))
                                        : (x < 0 ? glm::vec4(0, 0, 1, 1) : glm::vec4(1, 1, 1, 1)));
        }
    }
    for (uint32_t r = 0; r + 1 < kRows; ++r) {
        for (uint32_t c = 0; c + 1 < kCols; ++c) {
            const uint32_t a = r * kCols + c, b = a + 1, d = a + kCols, e = d + 1;
            grid.indices.insert(grid.indices.end(), {a, b, e, a, e, d});
        }
    }
    orv::MeshData spanning = grid;  // plus a triangle of no area from the first vertex to the last
    spanning.indices.insert(spanning.indices.end(), {0, 0, kCols * kRows - 1});
    // The same grid with its vertices stored scattered (vertex i at i * 7919
    // mod the count), so neighbouring triangles use far-apart vertices.
    orv::MeshData scattered = grid;
    const uint32_t n = kCols * kRows;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t at = static_cast<uint32_t>((uint64_t{i} * 7919u) % n);
        scattered.positions[at] = grid.positions[i];
        scattered.colors[at] = grid.colors[i];
    }
    for (uint32_t& i : scattered.indices) i = static_cast<uint32_t>((uint64_t{i} * 7919u) % n);

    const struct Case {
        const char* name;
        const orv::MeshData* data;
        size_t index_size;
    } cases[] = {{"grid", &grid, 2}, {"scattered", &scattered, 2}, {"spanning", &spanning, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        orv::Node* root = scene();
        // The last case's mesh stays held until the store's next clean-up.
        const size_t held = engine->renderer3d()->mesh_index_bytes();
        orv::MeshData data = *k.data;
        data.complete();
        auto* m = root->add<orv::MeshInstance3D>("Grid");
        m->set_mesh(orv::Mesh::create(data));
        auto mat = orv::StandardMaterial3D::create();
        mat->unshaded = true;
        mat->cull_mode = orv::CullMode::Disabled;
        m->set_material(mat);
        const orv::Image img = frame();
        ASSERT_FALSE(img.empty());
        EXPECT_EQ(engine->renderer3d()->mesh_index_bytes() - held, k.data->indices.size() * k.index_size);
        const struct Spot {
            int x, y;
            Rgba8 color;
        } spots[] = {{kW / 4, kH * 3 / 4, Rgba8(255, 0, 0, 255)},
                     {kW * 3 / 4, kH * 3 / 4, Rgba8(0, 255, 0, 255)},
                     {kW / 4, kH / 4, Rgba8(0, 0, 255, 255)},
                     {kW * 3 / 4, kH / 4, Rgba8(255, 255, 255, 255)},
                     {2, 2, Rgba8(0, 0, 255, 255)},
                     {kW - 3, kH - 3, Rgba8(0, 255, 0, 255)}};
        for (const Spot& s : spots) {
            const Rgba8 got = img.pixel(s.x, s.y);
            EXPECT_TRUE(near(got, s.color))
                << s.x << "," << s.y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
        }
    }
}

// A terrain of more vertices than 16 bits number (its levels of detail and
// skirts reach across the whole vertex list) also goes up with 16-bit
// indices and draws whole, without cracks.
TEST_F(Scene3DRender, LargeTerrainDrawsFromShortIndices) {
    orv::Node* root = scene();
    auto* we = root->add<orv::WorldEnvironment>("Env");
    we->environment()->background_mode = orv::Environment::Background::Color;
    we->environment()->background_color = {1, 0, 1, 1};  // magenta shows through any hole
    orv::HeightMap hm;
    hm.columns = hm.rows = 300;
    hm.heights.resize(300 * 300);
    for (int r = 0; r < 300; ++r)
        for (int c = 0; c < 300; ++c)
            hm.heights[r * 300 + c] = 0.02f * std::sin(0.3f * c) * std::cos(0.2f * r);
    auto* t = root->add<orv::MeshInstance3D>("Terrain");
    t->set_mesh(orv::Mesh::heightmap(hm, {600, 600}));
    ASSERT_GT(t->mesh()->vertex_count(), 65536u);
    const size_t indices = t->mesh()->data().indices.size();
    auto mat = orv::StandardMaterial3D::create();
    mat->unshaded = true;
    mat->albedo_color = {0, 0.5f, 0, 1};
    mat->cull_mode = orv::CullMode::Disabled;
    t->set_material(mat);
    // High above, looking straight down: near chunks at full detail, the far
    // ones coarser, all of the view on the terrain.
    camera()->set_position({0, 60, 0});
    camera()->set_rotation({-1.2f, 0, 0});
    camera()->far = 3000;
    const orv::Image img = frame();
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(engine->renderer3d()->mesh_index_bytes(), indices * 2);
    int holes = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!near(img.pixel(x, y), Rgba8(0, 128, 0, 255), 2)) ++holes;
    EXPECT_EQ(holes, 0);
}
