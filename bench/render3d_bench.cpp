// One frame of a synthetic flight world, drawn the way a flight scene draws
// it: a 512 x 512 heightmap terrain, ten airports' worth of boxes, a plane,
// 300 instanced trees, fog and sky, inside a SubViewport drawn at 0.7 of a
// 1920 x 1080 window and shown enlarged, with the UI on top.
//
// Two backends: headless EGL (no display needed) and a real SDL window (run
// it under Xvfb: `Xvfb :7 -screen 0 1920x1080x24 & DISPLAY=:7 orv_render3d_bench`).
// The "fps" counter is frames per second of wall time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "orv/content.h"
#include "orv/engine.h"
#include "orv/render/gl_renderer3d.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"
#include "orv/ui/controls.h"
#include "orv/value.h"

namespace {

constexpr float kWorld = 40000.0f;  // terrain side in world units
constexpr float kPixelation = 0.7f;

orv::Material3DPtr colour(glm::vec4 c) {
    auto m = orv::StandardMaterial3D::create();
    m->albedo_color = c;
    return m;
}

// "b7" and the like (appended, which keeps GCC 12's -Wrestrict false alarm away).
std::string numbered(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

orv::HeightMap rolling_hills(int n) {
    orv::HeightMap h;
    h.columns = h.rows = n;
    h.heights.resize(static_cast<size_t>(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const float x = static_cast<float>(c) / n, z = static_cast<float>(r) / n;
            float v = 0.5f + 0.25f * std::sin(x * 11.0f) * std::cos(z * 7.0f) +
                      0.15f * std::sin(x * 37.0f + z * 23.0f) + 0.08f * std::cos(x * 91.0f - z * 67.0f);
            h.heights[static_cast<size_t>(r) * n + c] = std::max(v, 0.2f);  // flat "sea" below 0.2
        }
    return h;
}

// Builds: Root (Control) / ViewportContainer / Viewport / World, plus a HUD label.
std::unique_ptr<orv::Node> flight_world() {
    auto root = std::make_unique<orv::Control>();
    root->set_name("Scena");
    root->set_full_rect();
    auto* container = root->add<orv::SubViewportContainer>("ViewportContainer");
    container->set_full_rect();
    auto* vp = container->add<orv::SubViewport>("Viewport");
    vp->set_scale(kPixelation);
    auto* world = vp->add<orv::Node3D>("World");

    auto* env = world->add<orv::WorldEnvironment>("WorldEnvironment");
    env->environment()->fog_enabled = true;
    env->environment()->fog_begin = 200;
    env->environment()->fog_end = 6000;
    auto* sun = world->add<orv::DirectionalLight3D>("Sun");
    sun->set_rotation_degrees({-50, 30, 0});

    auto* terrain = world->add<orv::MeshInstance3D>("Terrain");
    terrain->set_mesh(orv::Mesh::heightmap(rolling_hills(512), {kWorld, kWorld}, 600.0f, -120.0f));
    terrain->set_material(colour({0.35f, 0.55f, 0.25f, 1}));
    auto* sea = world->add<orv::MeshInstance3D>("water");
    sea->set_mesh(orv::Mesh::plane({kWorld, kWorld}));
    sea->set_material(colour({0.1f, 0.3f, 0.6f, 1}));

    // Ten airports: a runway, twenty buildings and ten lights each.
    auto grey = colour({0.3f, 0.3f, 0.32f, 1}), wall = colour({0.8f, 0.75f, 0.65f, 1});
    auto lamp = orv::StandardMaterial3D::create();
    lamp->unshaded = true;
    lamp->albedo_color = {1, 0.9f, 0.5f, 1};
    for (int a = 0; a < 10; ++a) {
        auto* ap = world->add<orv::Node3D>(numbered("AP", a));
        const float ang = a * 0.628f;
        ap->set_position({std::cos(ang) * 9000.0f, 40.0f, std::sin(ang) * 9000.0f - 3000.0f});
        ap->set_rotation_degrees({0, a * 37.0f, 0});
        auto* rwy = ap->add<orv::MeshInstance3D>("runway");
        rwy->set_mesh(orv::Mesh::box({30, 1, 600}));
        rwy->set_material(grey);
        for (int b = 0; b < 20; ++b) {
            auto* h = ap->add<orv::MeshInstance3D>(numbered("b", b));
            h->set_mesh(orv::Mesh::box({10.0f + b % 5 * 4, 8.0f + b % 3 * 6, 12}));
            h->set_material(wall);
            h->set_position({60.0f + (b % 4) * 25, 5, -200.0f + b * 20});
        }
        for (int l = 0; l < 10; ++l) {
            auto* h = ap->add<orv::MeshInstance3D>(numbered("l", l));
            h->set_mesh(orv::Mesh::sphere(1.5f, 3.0f, 8, 4));
            h->set_material(lamp);
            h->set_position({-20, 2, -300.0f + l * 60});
        }
    }

    // 300 trees in one multi-mesh near the first airport.
    auto* trees = world->add<orv::MultiMeshInstance3D>("Trees");
    trees->set_mesh(orv::Mesh::cylinder(0, 6, 18, 8));
    trees->set_material(colour({0.15f, 0.4f, 0.15f, 1}));
    std::vector<orv::MultiMeshInstance> list;
    for (int t = 0; t < 300; ++t) {
        orv::MultiMeshInstance inst;
        inst.transform.origin = {8600.0f + (t % 20) * 30.0f, 60, -3400.0f + (t / 20) * 35.0f};
        list.push_back(inst);
    }
    trees->set_instances(std::move(list));

    // The plane: one mesh of a few parts, and the camera behind it.
    auto* player = world->add<orv::Node3D>("player");
    player->set_position({8000, 350, -2000});
    player->set_rotation_degrees({0, 200, 0});
    auto* model = player->add<orv::MeshInstance3D>("Model");
    orv::Value plane = orv::Value::parse(R"({"type": "CompoundMesh", "parts": [
        {"mesh": {"type": "CylinderMesh", "top_radius": 1.5, "bottom_radius": 1.5, "height": 30}, "rotation_degrees": [90, 0, 0], "color": "#eeeeee"},
        {"mesh": {"type": "BoxMesh", "size": [34, 0.6, 5]}, "position": [0, -0.5, 1], "color": "#cccccc"},
        {"mesh": {"type": "BoxMesh", "size": [10, 0.4, 2.5]}, "position": [0, 0.5, -13], "color": "#cccccc"},
        {"mesh": {"type": "BoxMesh", "size": [0.4, 5, 3]}, "position": [0, 3, -13], "color": "#c03030"},
        {"mesh": {"type": "CylinderMesh", "top_radius": 1, "bottom_radius": 1, "height": 4}, "position": [7, -1.5, 2], "rotation_degrees": [90, 0, 0], "color": "#555555"},
        {"mesh": {"type": "CylinderMesh", "top_radius": 1, "bottom_radius": 1, "height": 4}, "position": [-7, -1.5, 2], "rotation_degrees": [90, 0, 0], "color": "#555555"}]})");
    model->set_mesh(orv::Mesh::from_value(plane));
    model->set_material(colour({1, 1, 1, 1}));
    auto* cam = player->add<orv::Camera3D>("Camera");
    cam->far = 8000;
    cam->set_position({0, 8, -45});
    cam->set_rotation_degrees({-8, 180, 0});
    cam->make_current();

    auto* hud = root->add<orv::Label>("Hud");
    hud->set_text("ALT 5000 ft  SPD 140 kt");
    hud->set_position({40, 40});
    return root;
}

void run_world(benchmark::State& state, orv::EngineConfig::Backend backend) {
    orv::content().set_roots({"/tmp"});
    orv::EngineConfig cfg;
    cfg.backend = backend;
    cfg.width = 1920;
    cfg.height = 1080;
    cfg.load_input_map = false;
    cfg.load_translations = false;
    auto engine = std::make_unique<orv::Engine>(cfg);
    if (!engine->init("/nonexistent/bin") || !engine->renderer3d()) {
        state.SkipWithError(backend == orv::EngineConfig::Backend::Sdl
                                ? "no window (is DISPLAY set? run under Xvfb)"
                                : "no headless GL context");
        return;
    }
    engine->tree().change_scene_to_now(flight_world());
    auto* player =
        engine->tree().current_scene()->get_node_as<orv::Node3D>("ViewportContainer/Viewport/World/player");
    for (int i = 0; i < 3; ++i) engine->frame(1.0 / 60);  // uploads happen here, not in the timed loop
    float yaw = 200;
    for (auto _ : state) {
        yaw += 0.2f;  // the plane turns slowly, so culling and sorting see a moving view
        player->set_rotation_degrees({0, yaw, 0});
        engine->frame(1.0 / 60);
    }
    const auto& st = engine->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(st.draw_calls);
    state.counters["vertices_3d"] = static_cast<double>(st.vertices_3d);
    state.counters["culled_3d"] = static_cast<double>(st.culled_3d);
}

void BM_FlightWorldFrameHeadless(benchmark::State& state) {
    run_world(state, orv::EngineConfig::Backend::Headless);
}
BENCHMARK(BM_FlightWorldFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FlightWorldFrameWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb for the window figure");
        return;
    }
    run_world(state, orv::EngineConfig::Backend::Sdl);
}
BENCHMARK(BM_FlightWorldFrameWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
