// Every flight world drawn by the headless engine as the developer tool
// shows it (a plane parked at the first airport's start position, the outside
// camera turning round it): the plane, its runway and the terrain beside the
// runway are on screen where the camera projects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/boot.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/managers/world_viewer.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/visual_instance3d.h"
#include "test_support.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 360;

struct Rgb {
    int r, g, b;
    int lum() const { return (r * 3 + g * 6 + b) / 10; }
    int spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

class WorldRender : public ::testing::Test {
protected:
    void SetUp() override {
        orv::EngineConfig cfg;
        cfg.backend = orv::EngineConfig::Backend::Headless;
        cfg.width = kW;
        cfg.height = kH;
        cfg.load_input_map = false;
        cfg.load_translations = false;
        engine = std::make_unique<orv::Engine>(cfg);
        ASSERT_TRUE(engine->init(orv::executable_path()));
        if (!engine->renders()) GTEST_SKIP() << "no headless GL on this machine";
        orvtest::use_real_content();
        orv::resources().clear();
        orv::os().set_user_data_dir(user.str());
        orvanta::boot_game(engine->tree());
    }

    // The picture's colour around a design-space point (median of a 3 x 3 patch).
    Rgb colour_at(const orv::Image& img, glm::vec2 design) const {
        const int x = static_cast<int>(design.x * kW / 1920.0f),
                  y = static_cast<int>(design.y * kH / 1080.0f);
        std::vector<int> r, g, b;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const orv::Rgba8 c = img.pixel(std::clamp(x + dx, 0, kW - 1), std::clamp(y + dy, 0, kH - 1));
                r.push_back(c.r);
                g.push_back(c.g);
                b.push_back(c.b);
            }
        for (auto* v : {&r, &g, &b}) std::nth_element(v->begin(), v->begin() + 4, v->end());
        return {r[4], g[4], b[4]};
    }

    orvtest::TempDir user;
    std::unique_ptr<orv::Engine> engine;
};

class WorldScreenshot : public WorldRender, public ::testing::WithParamInterface<std::string> {};

TEST_P(WorldScreenshot, PlaneRunwayAndTerrainAreOnScreen) {
    const orvanta::WorldMap* map = orvanta::find_world_map(GetParam());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(engine->tree().change_scene_now("Scenes/GamesScenes/" + GetParam()));
    orvanta::show_world_alone(engine->tree().current_scene());
    auto* w = dynamic_cast<orvanta::world*>(engine->tree().current_scene()->find_node("World"));
    ASSERT_NE(w, nullptr);
    const std::string airport = map->airports.front();
    orv::Node3D* plane = orvanta::park_plane(w, "A319", airport);
    ASSERT_NE(plane, nullptr);
    w->apply_weather(0, false);  // a clear day, whatever the draw gave
    auto* port = w->get_node_as<orv::Node3D>(airport);
    ASSERT_NE(port, nullptr);
    // A three-quarter view from behind the plane, down its runway.
    auto viewer = std::make_unique<orvanta::WorldOrbitViewer>();
    viewer->set_name("OrbitViewer");
    viewer->place(port->rotation_degrees().y + 25.0);
    w->add_child(std::move(viewer));
    engine->step(3);
    const orv::Image img = engine->capture();
    ASSERT_EQ(img.width(), kW);
    const auto* cam = w->get_node_as<orv::Camera3D>("orbit/gear/Camera");
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(cam->is_current());

    // The plane: its body's middle shows the light paint of the fuselage.
    auto* model = plane->get_node_as<orv::MeshInstance3D>("CG/body/Model");
    ASSERT_NE(model, nullptr);
    const orv::AABB body = model->world_bounds();
    ASSERT_TRUE(cam->is_on_screen(body.center()));
    const glm::vec3 fuselage =
        plane->to_global({0.0f, 3.9f, 0.0f});  // the A319's fuselage axis above its wheels
    const Rgb paint = colour_at(img, cam->project(fuselage));
    EXPECT_GT(paint.lum(), 140) << paint.r << "," << paint.g << "," << paint.b;
    EXPECT_LT(paint.spread(), 50);
    // The plane's rectangle on screen, to keep the other probes off it.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = body.position + body.size * glm::vec3(i & 1, (i >> 1) & 1, (i >> 2) & 1);
        const glm::vec2 p = cam->project(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const auto off_plane = [&](glm::vec2 p) {
        return p.x < lo.x - 20 || p.x > hi.x + 20 || p.y < lo.y - 20 || p.y > hi.y + 20;
    };

    // The runway: asphalt grey at points along it around the plane; the
    // ground beside it: the colour of the terrain's own picture there (so the
    // picture is draped the right way round).
    const orv::Image albedo = orv::Image::load(std::string(ORV_TEST_CONTENT_GEN) + "/" +
                                               orvanta::terrain_albedo_path(map->terrain));
    ASSERT_FALSE(albedo.empty());
    const auto albedo_at = [&](glm::vec3 p) {
        const double u = (p.x + map->half_size) / (2 * map->half_size),
                     v = (p.z + map->half_size) / (2 * map->half_size);
        const orv::Rgba8 c =
            albedo.pixel(static_cast<int>(u * albedo.width()), static_cast<int>(v * albedo.height()));
        return Rgb{c.r, c.g, c.b};
    };
    const auto same_hue = [](Rgb a, Rgb b) {
        const double sa = a.r + a.g + a.b + 1e-6, sb = b.r + b.g + b.b + 1e-6;
        return std::abs(a.r / sa - b.r / sb) + std::abs(a.g / sa - b.g / sb) + std::abs(a.b / sa - b.b / sb) <
               0.08;
    };
    int asphalt = 0, runway_seen = 0, grass = 0, ground_seen = 0;
    for (float along = -60.0f; along <= 155.0f; along += 7.0f) {
        for (float across : {-2.4f, 2.4f}) {
            const glm::vec3 p = port->to_global({across, 0.03f, along});
            if (!cam->is_on_screen(p) || !off_plane(cam->project(p))) continue;
            const Rgb c = colour_at(img, cam->project(p));
            ++runway_seen;
            asphalt += c.spread() < 30 && c.lum() > 25 && c.lum() < 150;
        }
        for (float across : {-45.0f, -70.0f}) {
            const glm::vec3 p = port->to_global({across, 0.0f, along});
            if (!cam->is_on_screen(p) || !off_plane(cam->project(p))) continue;
            const Rgb c = colour_at(img, cam->project(p));
            ++ground_seen;
            grass += c.spread() > 20 && same_hue(c, albedo_at(p));
        }
    }
    EXPECT_GE(runway_seen, 4) << "the runway is in the picture";
    EXPECT_GE(ground_seen, 4) << "the ground beside it is in the picture";
    EXPECT_GE(asphalt * 10, runway_seen * 7)
        << asphalt << " of " << runway_seen << " runway probes are asphalt";
    EXPECT_GE(grass * 10, ground_seen * 7)
        << grass << " of " << ground_seen << " ground probes show the terrain";
    if (HasFailure()) engine->screenshot(std::string(ORV_TEST_BINARY_DIR) + "/world-" + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(World, WorldScreenshot,
                         ::testing::Values("Scena_SEA", "Scena_SS", "Scena_BR", "ScenaTraining", "Scena",
                                           "Scena2", "Scena3"),
                         [](const auto& info) { return info.param; });

// The ground materials whose pictures the flight scene swaps on the older
// maps: each is a shader material with the three pictures, and its shader
// compiles and draws grass on level ground above the shore.
TEST_F(WorldRender, GroundMaterialsTakeTheirThreePicturesAndDrawTheGround) {
    const char* paths[] = {
        "Assets/3dModels/Cities/materials/Cities2",   "Assets/3dModels/Cities/materials/Cities2B",
        "Assets/3dModels/Cities/materials/Cities",    "Assets/Materials/T_Terrain/Costa",
        "Assets/Materials/T_Terrain/Mountains_Duplo", "Assets/Materials/T_Terrain/Mountains_Diagonal",
        "Assets/Materials/T_Terrain/Mountains_Huge"};
    for (const char* path : paths) {
        auto m = std::dynamic_pointer_cast<orv::ShaderMaterial3D>(orv::Material3D::load(path));
        ASSERT_NE(m, nullptr) << path;
        for (const char* u : {"texture_sand", "texture_grass", "texture_rock"})
            EXPECT_NE(m->uniform(u), nullptr) << path << " " << u;
    }
    auto root = std::make_unique<orv::Node3D>();
    root->set_name("Ground");
    auto* cam = root->add<orv::Camera3D>("Camera");
    cam->set_position({0, 60, 0});
    cam->set_rotation_degrees({-90, 0, 0});
    cam->make_current();
    auto* ground = root->add<orv::MeshInstance3D>("Plain");
    ground->set_mesh(orv::Mesh::plane({400, 400}));
    ground->set_position({0, 20, 0});
    ASSERT_TRUE(ground->set_material_path("Assets/Materials/T_Terrain/Costa"));
    engine->tree().change_scene_to_now(std::move(root));
    engine->step(2);
    const Rgb c = colour_at(engine->capture(), {960, 540});
    EXPECT_FALSE(c.r > 200 && c.b > 200 && c.g < 60) << "magenta: the shader did not compile";
    EXPECT_GT(c.g, c.r) << c.r << "," << c.g << "," << c.b;
    EXPECT_GT(c.g, c.b);
}

}  // namespace

// From high up the ground past the fog's end, the sea past the terrain and
// the sky dome under the horizon are all the weather's fog colour, and the
// sky's lowest band just above the horizon is too: nowhere from a little
// above the horizon down to where the near clouds begin does the picture
// leave the fog colour, so the far edge of the ground never shows as a seam
// against the sky. For day, night, dusk and bad-weather looks.
struct HorizonCase {
    const char* name;
    int preset;
    bool bad_weather;
};

class FarHorizon : public WorldRender, public ::testing::WithParamInterface<HorizonCase> {};

TEST_P(FarHorizon, FarGroundMeetsTheSkyInTheFogColour) {
    const HorizonCase& hc = GetParam();
    ASSERT_TRUE(engine->tree().change_scene_now("Scenes/GamesScenes/Scena_SEA"));
    orvanta::show_world_alone(engine->tree().current_scene());
    auto* w = dynamic_cast<orvanta::world*>(engine->tree().current_scene()->find_node("World"));
    ASSERT_NE(w, nullptr);
    w->apply_weather(hc.preset, hc.bad_weather);
    // A camera 2500 units up, looking out a little below the horizon.
    constexpr float kHeight = 2500.0f;
    auto* spot = w->add<orv::Node3D>("ViewFocus");
    spot->set_position({0.0f, kHeight, 0.0f});
    auto viewer = std::make_unique<orvanta::WorldOrbitViewer>();
    viewer->set_name("OrbitViewer");
    viewer->target = "ViewFocus";
    viewer->distance = 14.0;
    viewer->pitch = -8.0;
    viewer->degrees_per_second = 0.0;
    viewer->place(30.0);
    w->add_child(std::move(viewer));
    engine->step(2);
    // What may rightly stand in front of the horizon is put away: the rain
    // round the camera and the sun's picture low in a dusk sky.
    for (const char* name : {"Rain", "Dome/SunPivot"})
        if (auto* n = w->get_node_as<orv::Node3D>(name)) n->hide();
    engine->step(1);
    const orv::Image img = engine->capture();
    ASSERT_EQ(img.width(), kW);
    const auto* cam = w->get_node_as<orv::Camera3D>("orbit/gear/Camera");
    ASSERT_NE(cam, nullptr);

    const glm::vec3 eye = cam->global_position();
    glm::vec3 ahead = -cam->global_transform().basis[2];
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    // The horizon's row, and the row below which a ray meets the highest
    // cloud layer nearer than the fog's end (the clouds there are only
    // partly fogged and may rightly show).
    const float horizon = cam->project(eye + ahead * 7000.0f).y * kH / 1080.0f;
    const float cloud_top = 900.0f, fog_end = w->look().fog_end + 500.0f;
    const float bottom =
        cam->project(eye + ahead * fog_end - glm::vec3(0.0f, eye.y - cloud_top, 0.0f)).y * kH / 1080.0f;
    ASSERT_GT(horizon, 10.0f);
    ASSERT_GT(bottom, horizon + 20.0f) << "the band under the horizon is on screen";
    const glm::vec4 fog = w->look().fog_color;
    const Rgb want{static_cast<int>(std::lround(fog.r * 255)), static_cast<int>(std::lround(fog.g * 255)),
                   static_cast<int>(std::lround(fog.b * 255))};
    int worst = 0, worst_x = 0, worst_y = 0;
    for (int y = static_cast<int>(horizon) - 3; y <= std::min(static_cast<int>(bottom), kH - 1); ++y)
        for (int x = 0; x < kW; x += 4) {
            const orv::Rgba8 c = img.pixel(x, y);
            const int d = std::max({std::abs(c.r - want.r), std::abs(c.g - want.g), std::abs(c.b - want.b)});
            if (d > worst) {
                worst = d;
                worst_x = x;
                worst_y = y;
            }
        }
    EXPECT_LE(worst, 6) << "at " << worst_x << "," << worst_y << " (horizon row " << horizon << ", band to "
                        << bottom << ")";
    if (HasFailure())
        engine->screenshot(std::string(ORV_TEST_BINARY_DIR) + "/far-horizon-" + hc.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(World, FarHorizon,
                         ::testing::Values(HorizonCase{"Morning", 0, false}, HorizonCase{"Midday", 2, false},
                                           HorizonCase{"Night", 4, false}, HorizonCase{"Dusk", 5, false},
                                           HorizonCase{"CloudyNight", 6, false},
                                           HorizonCase{"BadWeather", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });
