// The scenery in a flight and in small hand-built trees: the sky following
// the plane, the plane's rain cone, light points and detail levels by camera
// distance, the terrain layer measured in the world's coordinates and the
// screenshot mode's pause; and the passengers' speech bubbles at arrival.
#include <gtest/gtest.h>

#include "flight_game_fixture.h"
#include "game/fx/ViewportPixelation.h"
#include "game/gplay/hud/react_char.h"
#include "game/gplay/scenery/distance_rules.h"
#include "game/gplay/scenery/night_lights.h"
#include "game/gplay/scenery/rain_streaks.h"
#include "game/gplay/scenery/scenery_fx.h"
#include "game/gplay/scenery/scenery_once.h"
#include "game/gplay/scenery/sky_follow.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/node_helpers.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/plane_parts_util.h"
#include "game/register_game.h"
#include "orv/input_event.h"
#include "orv/physics/collision_layers.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/mesh.h"

namespace {

using flighttest::FlightTest;

class SceneryFlight : public FlightTest {
protected:
    orvanta::world* world() const {
        return dynamic_cast<orvanta::world*>(scn->get_node("ViewportContainer/Viewport/World"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(1.0 / 60);
    }
    void release(const char* action) {
        orv::InputEvent e;
        e.type = orv::InputEventType::Action;
        e.action = action;
        e.pressed = false;
        tree.push_input(e);
        ui.frames();
    }
};

TEST_F(SceneryFlight, SkyAndCloudsFollowThePlaneAndThePlaneCarriesARainCone) {
    ASSERT_NE(fly("route"), nullptr);
    frames(90);
    orvanta::world* w = world();
    ASSERT_NE(w, nullptr);
    auto* plane = w->get_node_as<orv::Node3D>("player");
    ASSERT_NE(plane, nullptr);
    auto* dome = w->get_node_as<orvanta::Dome>("Dome");
    auto* clouds = w->get_node_as<orvanta::CloudsDome>("CloudsScene");
    ASSERT_NE(dome, nullptr);
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(dome->get_property("player"), orv::Value("player"));
    const glm::vec3 at = plane->global_position();
    EXPECT_NEAR(dome->global_position().x, at.x, 1e-2);
    EXPECT_NEAR(dome->global_position().z, at.z, 1e-2);
    EXPECT_NEAR(dome->global_position().y, at.y, 1e-2);
    EXPECT_NEAR(clouds->global_position().x, at.x, 1e-2);
    EXPECT_NEAR(clouds->global_position().z, at.z, 1e-2);
    // Each layer speed is drawn within half and one and a half of its setting.
    EXPECT_GE(clouds->mainSpeed, 0.001);
    EXPECT_LT(clouds->mainSpeed, 0.003);

    auto* cone = plane->get_node_as<orvanta::rainCone>("rainCone");
    ASSERT_NE(cone, nullptr);
    // Parked: the cone stands at its least lean.
    EXPECT_NEAR(cone->rotation_degrees().x, 20.0, 1e-3);
    EXPECT_EQ(cone->visible(), w->raining());
}

TEST_F(SceneryFlight, ArrivalBubblesComeOnlyForThePlayersPlane) {
    ASSERT_NE(fly("route"), nullptr);
    frames(5);
    orvanta::world* w = world();
    ASSERT_NE(w, nullptr);
    gm->passagersCount = 2;
    if (gm->pssgrs_array.empty()) gm->pssgrs_array = {"1/2/3/4/1/Ana/Lima/0"};
    orv::Node* holder = hud(orvanta::world::kReactHolder);
    ASSERT_NE(holder, nullptr);

    // Traffic rolling through the gate area brings no passengers in.
    orv::Node3D other;
    w->arrival_reactions(&other);
    EXPECT_EQ(w->get_property("queued_bubbles"), orv::Value(0));

    w->arrival_reactions(w->find_child("player"));
    EXPECT_EQ(w->get_property("queued_bubbles"), orv::Value(2));
    EXPECT_EQ(w->get_property("contentment"), orv::Value(60.0));
    // Two bubbles, each 0.5 to 3 s after the one before: both within 6 s.
    int seen = 0;
    for (int i = 0; i < 6 * 60 && seen < 2; ++i) {
        frames(1);
        int live = 0;
        for (const auto& c : holder->children())
            if (auto* b = dynamic_cast<orvanta::react_char*>(c.get())) {
                ++live;
                if (b->filled) {
                    EXPECT_FALSE(b->phrase.empty());
                    EXPECT_EQ(b->passenger, 0);
                }
            }
        seen = std::max(seen, live);
    }
    EXPECT_EQ(seen, 2);
    // Bubbles go away when their animation ends.
    frames(5 * 60);
    EXPECT_TRUE(holder->children().empty());
}

// The cabin minds the bank of the World's child named "player" as the tree
// has it now: a plane renamed away is no longer watched, and is again once
// it takes the name back. The World's update reads the bank before the
// plane's own update works it out again, so the test sets it in between.
TEST_F(SceneryFlight, TheCabinWatchesTheBankOfThePlaneNamedPlayerNow) {
    ASSERT_NE(fly("route"), nullptr);
    frames(5);
    orvanta::world* w = world();
    ASSERT_NE(w, nullptr);
    orv::Node* plane = w->find_child("player");
    orvanta::FlightState* s = orvanta::parts::flight_state_of(plane);
    ASSERT_NE(s, nullptr);
    const auto contentment = [&] { return w->get_property("contentment").get<double>(); };
    const auto steep_half_second = [&] {
        for (int i = 0; i < 30; ++i) {
            s->rotAngles.z = 1.2f;  // about 69 degrees
            frames(1);
        }
        frames(2);  // level again: the cabin takes the banked time off
    };
    const double start = contentment();
    steep_half_second();
    const double after_bank = contentment();
    EXPECT_LT(after_bank, start - 0.3) << "about half a second banked";
    plane->set_name("elsewhere");
    steep_half_second();
    EXPECT_EQ(contentment(), after_bank) << "no plane named player to watch";
    plane->set_name("player");
    steep_half_second();
    EXPECT_LT(contentment(), after_bank - 0.3);
}

TEST_F(SceneryFlight, ScreenshotModeHidesTheHudAndLiftsOnlyItsOwnPause) {
    ASSERT_NE(fly("free"), nullptr);
    frames(5);
    orv::Node* layer = scn->find_child("HUD");
    ASSERT_NE(layer, nullptr);
    release("hideUI");
    EXPECT_FALSE(orvanta::is_shown(layer));
    EXPECT_TRUE(tree.paused());
    release("hideUI");
    EXPECT_TRUE(orvanta::is_shown(layer));
    EXPECT_FALSE(tree.paused());

    // A game paused by something else stays paused after a hide and a show.
    tree.set_paused(true);
    release("hideUI");
    EXPECT_FALSE(orvanta::is_shown(layer));
    release("hideUI");
    EXPECT_TRUE(orvanta::is_shown(layer));
    EXPECT_TRUE(tree.paused());
}

TEST_F(SceneryFlight, VegetationGoesAwayWhenTheViewReportsALowFrameRate) {
    ASSERT_NE(fly("free"), nullptr);
    frames(2);
    orvanta::world* w = world();
    ASSERT_NE(w, nullptr);
    auto* trees = w->add<orvanta::lowFPS>("Trees");
    frames(1);
    auto* view = scn->find_of_type<orvanta::ViewportPixelation>(true);
    ASSERT_NE(view, nullptr);
    view->lowFPS.emit();
    frames(1);
    EXPECT_EQ(w->find_child("Trees"), nullptr);
    (void)trees;
}

// --- small trees -------------------------------------------------------------------------

class SceneryTree : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvanta::register_game_classes();
        auto r = std::make_unique<orv::Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
    }
    template <class T>
    T* add(orv::Node* under, const char* name, glm::vec3 at) {
        auto n = std::make_unique<T>();
        n->set_name(name);
        n->set_position(at);
        T* p = n.get();
        under->add_child(std::move(n));
        return p;
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) tree.iteration(dt);
    }
    orv::SceneTree tree;
    orv::Node3D* root = nullptr;
};

TEST_F(SceneryTree, LightPointsScaleAndHideByCameraDistance) {
    orv::Camera3D* cam = add<orv::Camera3D>(root, "Camera", {0, 0, 0});
    auto* group = add<orvanta::lightPoint2>(root, "Lights", {0, 0, -100});
    orv::Node3D* a = add<orv::Node3D>(group, "a", {0, 0, 0});
    orv::Node3D* b = add<orv::Node3D>(group, "b", {1, 0, 0});
    frames(1);
    ASSERT_TRUE(group->has_camera());
    struct Case {
        float distance;
        bool shown;
        float scale;
    };
    const Case cases[] = {
        {100, true, 0.10954f}, {1000, true, 1.0041f}, {5000, true, 4.98006f}, {5001, false, 4.98105f}};
    for (const Case& c : cases) {
        cam->set_position({0, 0, -100 + c.distance});
        frames(40);  // more than the 0.5 s between checks
        EXPECT_EQ(group->visible(), c.shown) << c.distance;
        EXPECT_NEAR(a->scale().x, c.scale, 1e-4) << c.distance;
        EXPECT_NEAR(b->scale().y, c.scale, 1e-4) << c.distance;
    }
    // The camera goes away: the rule holds on to nothing and keeps the last look.
    cam->queue_free();
    frames(40);
    EXPECT_FALSE(group->has_camera());
    EXPECT_FALSE(group->visible());
}

TEST_F(SceneryTree, RainStreaksStayRoundTheCameraAndLeanWithItsMotion) {
    orv::Camera3D* cam = add<orv::Camera3D>(root, "Camera", {0, 50, 0});
    auto* rain = add<orvanta::RainStreaks>(root, "Rain", {0, 0, 0});
    rain->set_property("count", orv::Value(200));
    frames(2);
    ASSERT_EQ(rain->drawn(), 200);
    ASSERT_NE(rain->mesh(), nullptr);
    EXPECT_EQ(rain->mesh()->data().triangle_count(), 400u);
    // At rest with no wind the rain falls straight down.
    EXPECT_NEAR(rain->lean().y, -1.0f, 1e-4f);

    // The camera flies along -z at 200 units a second: the streaks lean
    // back towards it, and the box of drops goes with it.
    for (int i = 0; i < 60; ++i) {
        cam->set_position(cam->position() + glm::vec3(0, 0, -200.0f / 60));
        frames(1);
    }
    EXPECT_GT(rain->lean().z, 0.9f);
    const glm::vec3 eye = cam->global_position();
    const float reach = rain->radius * 2.0f + 6.0f;  // the box, ahead of the eye, and a streak's length
    // The mesh holds the box of drops round the node, which stands at the box's centre.
    for (const glm::vec3& local : rain->mesh()->data().positions) {
        const glm::vec3 v = rain->to_global(local);
        ASSERT_LT(std::abs(v.x - eye.x), reach);
        ASSERT_LT(std::abs(v.z - eye.z), reach);
        ASSERT_LT(std::abs(v.y - eye.y), rain->half_height + 6.0f);
    }
    // Hidden, it draws nothing.
    rain->hide();
    frames(1);
    EXPECT_EQ(rain->drawn(), 0);
}

TEST_F(SceneryTree, NightLightsAreDotsSizedByDistanceAndGoneFarAway) {
    orv::Camera3D* cam = add<orv::Camera3D>(root, "Camera", {0, 0, 0});
    auto* lights = add<orvanta::NightLights>(root, "NightLights", {0, 0, 0});
    lights->add_point({0, 0, -100}, {1, 0, 0, 1});
    lights->add_point({0, 0, -1000}, {0, 1, 0, 1});
    lights->add_point({0, 0, -6000}, {0, 0, 1, 1});
    lights->check();
    ASSERT_EQ(lights->light_count(), 3);
    ASSERT_EQ(lights->instance_count(), 2) << "beyond 5000 a light is out of sight";
    // The size grows with distance as the light points' rule has it.
    EXPECT_NEAR(lights->instance(0).transform.basis[0][0], lights->size * 0.10954f, 5e-4f);
    EXPECT_NEAR(lights->instance(1).transform.basis[1][1], lights->size * 1.0041f, 5e-4f);
    EXPECT_EQ(lights->instance(1).color, glm::vec4(0, 1, 0, 1));
    // The camera comes closer to the far light: it shows after the next check.
    cam->set_position({0, 0, -2000});
    frames(40);
    EXPECT_EQ(lights->instance_count(), 3);
}

TEST_F(SceneryTree, WithoutACameraTheObjectStaysAsPlaced) {
    auto* thing = add<orvanta::LODSimples>(root, "Hut", {0, 0, -5000});
    frames(60);
    EXPECT_TRUE(thing->stopped());
    EXPECT_TRUE(thing->visible());
}

TEST_F(SceneryTree, DetailLevelsSwitchMeshesAndPlants) {
    orv::Camera3D* cam = add<orv::Camera3D>(root, "Camera", {0, 0, 0});
    auto* lod = add<orvanta::LevelOfDetail>(root, "House", {0, 0, 0});
    orv::Node3D* parts[] = {add<orv::Node3D>(lod, "lod0", {}), add<orv::Node3D>(lod, "lod1", {}),
                            add<orv::Node3D>(lod, "lod2", {}), add<orv::Node3D>(lod, "plants", {})};
    struct Case {
        float d;
        bool shown[4];
    };
    const Case cases[] = {{10, {true, false, false, true}},
                          {80, {false, true, false, true}},
                          {120, {false, false, true, false}},
                          {400, {false, false, false, false}}};
    for (const Case& c : cases) {
        cam->set_position({0, 0, c.d});
        frames(70);  // the rule looks once a second
        for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i]->visible(), c.shown[i]) << c.d << " part " << i;
    }
}

TEST_F(SceneryTree, TerrainLayerReadsHeightsInTheWorldsCoordinates) {
    // The floating origin has moved the whole world 3000 down: the rig is
    // 1000 above the world's origin, -2000 in global terms.
    root->set_position({0, -3000, 0});
    add<orv::Node3D>(root, "SeaLevel", {0, 0, 0});
    add<orv::Node3D>(root, "altLevel", {0, 50, 0});
    orv::Node3D* rig = add<orv::Node3D>(root, "orbit", {0, 1000, 0});
    orv::Node3D* ground = add<orv::Node3D>(root, "Ground", {});
    auto* layer = add<orvanta::zFight>(ground, "Layer", {0, 2, 0});
    frames(2);
    EXPECT_FLOAT_EQ(layer->position().y, 2.0f);  // no plane yet
    add<orv::Node3D>(root, "player", {0, 1000, 0});
    frames(20);
    const double feet = 1000 * 3.28 / 2 * 15;
    EXPECT_NEAR(layer->position().y, 2.0 + 50.0 / 50.0 * (feet / 10000.0) * 500.0, 1e-2);

    // At 2000 and above in the world the layer keeps its last height, whatever
    // the global height says.
    const float kept = layer->position().y;
    rig->set_position({0, 2500, 0});
    frames(20);
    EXPECT_FLOAT_EQ(layer->position().y, kept);
}

TEST_F(SceneryTree, GroundMeshMakesItselfSolidOnTheGroundLayer) {
    auto ground = std::make_unique<orvanta::generateStBody>();
    ground->set_name("Ground");
    ground->set_mesh(orv::Mesh::box({10, 1, 10}));
    const size_t triangles = ground->mesh()->data().triangle_count();
    orvanta::generateStBody* g = ground.get();
    root->add_child(std::move(ground));
    auto* body = dynamic_cast<orv::StaticBody3D*>(g->find_child("StaticBody"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->collision_layer(), orv::layer_bit(orvanta::kLayerGround));
    EXPECT_EQ(body->collision_mask(), 0u);
    auto* shape = dynamic_cast<orv::CollisionShape3D*>(body->find_child("CollisionShape"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape().points.size(), triangles * 3);
    EXPECT_GE(triangles, 12u);
}

TEST_F(SceneryTree, ParticlesStartOnceAsBursts) {
    auto holder = std::make_unique<orvanta::LoadParticles2>();
    holder->set_name("Fx");
    std::vector<orv::CPUParticles3D*> fx;
    for (const char* name : {"Fx", "Fx2", "Fx3"}) fx.push_back(holder->add<orv::CPUParticles3D>(name));
    root->add_child(std::move(holder));
    for (orv::CPUParticles3D* p : fx) {
        EXPECT_TRUE(p->one_shot);
        EXPECT_TRUE(p->emitting());
    }
}

}  // namespace
