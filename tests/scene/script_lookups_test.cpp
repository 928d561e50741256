// The lookups the scripts make every tick: the player's flight state, the
// game's global state, the view a node is drawn in, and the parts a script
// keeps found between tree changes. Each must give what a fresh search
// gives, also after the tree changed under it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera_fixture.h"
#include "game/bkp/superseded_fs.h"
#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/data/game_manager_of.h"
#include "game/gplay/phone/phone_links.h"
#include "game/gplay/scenery/sky_follow.h"
#include "game/node_helpers.h"
#include "game/plane/ai/FS_AI.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/anim_surfaces.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"

namespace {

using camtest::FlightWorld;

class ScriptLookups : public FlightWorld {};

TEST_F(ScriptLookups, FlightStateAndGlobalsAreWhatTheCastGives) {
    auto* subclass = world->add<orvanta::FS_ORIGINAL>("older");
    auto* ai = world->add<orvanta::FS_AI>("ai");
    auto* plain = world->add<orv::Node3D>("plain");
    subclass->set_physics_process(false);
    ai->set_physics_process(false);
    struct Case {
        const char* what;
        orv::Node* node;
    };
    const Case cases[] = {{"the flight model", plane}, {"a kind of the flight model", subclass},
                          {"an AI plane", ai},         {"a plain node", plain},
                          {"the global state", gm},    {"nothing", nullptr}};
    // Twice: the second round meets the classes already known not to be one.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            EXPECT_EQ(orvanta::parts::flight_state_of(c.node), dynamic_cast<orvanta::FlightState*>(c.node))
                << c.what;
            if (c.node) {
                EXPECT_EQ(orvanta::game_manager_of(c.node), gm) << c.what;
            }
        }
    EXPECT_NE(orvanta::parts::flight_state_of(plane), nullptr);
    EXPECT_NE(orvanta::parts::flight_state_of(subclass), nullptr);
    // The fixture's screen is a plain node: no flight scene, no player there.
    EXPECT_EQ(orvanta::parts::flight_scene_of(plane), nullptr);
    EXPECT_EQ(orvanta::phone::flight_scene_of(plane), nullptr);
    EXPECT_EQ(orvanta::phone::player_plane_of(plane), nullptr);
}

// A node class of the game's own that is also something else.
struct LabelledMark : orv::Label, orvanta::GearFlagLink {
    int gear_flag() const override { return 1; }
    bool manager_grounded() const override { return false; }
};

// The remembered casts answer what `dynamic_cast` answers, for nodes of many
// classes met in every order, const or not, and for nothing.
TEST_F(ScriptLookups, RememberedCastsAreWhatTheCastGives) {
    std::vector<orv::Node*> nodes = {plane,
                                     world->add<orv::Node3D>("plain3d"),
                                     world->add<orv::Node>("plain"),
                                     world->add<orv::Label>("label"),
                                     world->add<orv::RichTextLabel>("rich"),
                                     world->add<orv::Control>("control"),
                                     world->add<orv::Sprite2D>("sprite"),
                                     world->add<orv::CanvasLayer>("layer"),
                                     world->add<orv::Button>("button"),
                                     world->add<LabelledMark>("mark"),
                                     world->add<orv::Camera3D>("camera"),
                                     world->add<orvanta::FS_AI>("ai"),
                                     gm,
                                     nullptr};
    for (orv::Node* n : nodes)
        if (n && n != plane && n != gm) n->set_physics_process(false);
    // Forwards and backwards: each class is met first by one cast and then by another.
    for (int round = 0; round < 4; ++round) {
        for (size_t k = 0; k < nodes.size(); ++k) {
            orv::Node* n = round % 2 ? nodes[nodes.size() - 1 - k] : nodes[k];
            const orv::Node* c = n;
            const std::string what = n ? n->name() : "nothing";
            EXPECT_EQ(orvanta::class_cast<orv::CanvasItem>(n), dynamic_cast<orv::CanvasItem*>(n)) << what;
            EXPECT_EQ(orvanta::class_cast<orv::Node3D>(n), dynamic_cast<orv::Node3D*>(n)) << what;
            EXPECT_EQ(orvanta::class_cast<orv::Label>(n), dynamic_cast<orv::Label*>(n)) << what;
            EXPECT_EQ(orvanta::class_cast<const orv::RichTextLabel>(c),
                      dynamic_cast<const orv::RichTextLabel*>(c))
                << what;
            EXPECT_EQ(orvanta::class_cast<const orv::CanvasLayer>(c),
                      dynamic_cast<const orv::CanvasLayer*>(c))
                << what;
            EXPECT_EQ(orvanta::class_cast<LabelledMark>(n), dynamic_cast<LabelledMark*>(n)) << what;
            auto* item = dynamic_cast<orv::CanvasItem*>(n);
            EXPECT_EQ(orvanta::class_cast<orv::Control>(item), dynamic_cast<orv::Control*>(item)) << what;
            EXPECT_EQ(orvanta::class_cast<orv::Node2D>(item), dynamic_cast<orv::Node2D*>(item)) << what;
            // The shown state reads and writes through those casts.
            if (n && (item || dynamic_cast<orv::Node3D*>(n) || dynamic_cast<orv::CanvasLayer*>(n))) {
                orvanta::set_shown(n, round % 2 == 0);
                EXPECT_EQ(orvanta::is_shown(n), round % 2 == 0) << what;
            } else {
                EXPECT_FALSE(orvanta::is_shown(n)) << what;
            }
        }
    }
}

// The global state found from a node is the tree's GameManager now: after
// it is renamed, taken out, replaced, and for nodes of two trees in turn.
TEST_F(ScriptLookups, TheGlobalStateIsTheOneTheTreeHasNow) {
    orv::SceneTree& t = *plane->tree();
    EXPECT_EQ(orvanta::game_manager_of(plane), gm);
    gm->set_name("Renamed");
    EXPECT_EQ(orvanta::game_manager_of(plane), nullptr);
    gm->set_name("GameManager");
    EXPECT_EQ(orvanta::game_manager_of(plane), gm);
    // Taken out (still alive), then a new one.
    std::unique_ptr<orv::Node> old = gm->parent()->remove_child(gm);
    EXPECT_EQ(orvanta::game_manager_of(plane), nullptr);
    auto* second = static_cast<orvanta::GameManager*>(t.add_global(std::make_unique<orvanta::GameManager>()));
    EXPECT_EQ(orvanta::game_manager_of(plane), second);
    // Another tree with a global of its own, asked in turn.
    orv::SceneTree other;
    auto* other_gm =
        static_cast<orvanta::GameManager*>(other.add_global(std::make_unique<orvanta::GameManager>()));
    orv::Node* there = other.root()->add<orv::Node>("there");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(orvanta::game_manager_of(there), other_gm);
        EXPECT_EQ(orvanta::game_manager_of(plane), second);
    }
    // Freed where it stands: the tree's shape changes with it, and nothing is found.
    second->parent()->remove_child(second).reset();
    EXPECT_EQ(orvanta::game_manager_of(plane), nullptr);
    gm = static_cast<orvanta::GameManager*>(t.add_global(std::move(old)));
    EXPECT_EQ(orvanta::game_manager_of(plane), gm);
}

// A node turned every update through its kept angles ends where the plain
// turn puts it, also when anything else turned it in between or the node is
// another one; a turn to the angle it has already changes nothing.
// The plane's angles read by several parts in one update are worked out once
// per move: after every change they are exactly the node's own angles.
TEST_F(ScriptLookups, SharedAnglesAreTheNodesOwnAfterEveryChange) {
    auto* a = world->add<orv::Node3D>("a");
    auto* b = world->add<orv::Node3D>("b");
    a->set_rotation_degrees({10, 20, 30});
    b->set_rotation_degrees({-5, 60, 0});
    const auto same = [](glm::vec3 x, glm::vec3 y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    const struct {
        const char* what;
        std::function<orv::Node3D*()> step;  // the change, and the node read after it
    } steps[] = {
        {"first read", [&] { return a; }},
        {"read again", [&] { return a; }},
        {"turned by its angles",
         [&] {
             a->set_rotation_degrees({11, 20, 30});
             return a;
         }},
        {"turned about an axis",
         [&] {
             a->rotate_y(0.25f);
             return a;
         }},
        {"turned about its own axis",
         [&] {
             a->rotate_object_local({1, 0, 0}, -0.1f);
             return a;
         }},
        {"given a whole transform",
         [&] {
             orv::Transform3D t = a->transform();
             t.basis = orv::basis_from_euler({0.3f, -1.2f, 0.05f});
             a->set_transform(t);
             return a;
         }},
        {"scaled",
         [&] {
             a->set_scale({2, 2, 2});
             return a;
         }},
        {"another node", [&] { return b; }},
        {"the first node, unchanged meanwhile", [&] { return a; }},
        {"the first node, turned meanwhile",
         [&] {
             a->rotate_z(0.4f);
             (void)orvanta::parts::rotation_now(*b);
             return a;
         }},
        {"freed, and a new node read",
         [&] {
             a->parent()->remove_child(a);  // freed here
             a = world->add<orv::Node3D>("a2");
             a->set_rotation_degrees({1, 2, 3});
             return a;
         }},
    };
    for (const auto& st : steps) {
        orv::Node3D* n = st.step();
        EXPECT_TRUE(same(orvanta::parts::rotation_now(*n), n->rotation())) << st.what;
    }
}

TEST_F(ScriptLookups, KeptAnglesTurnAsThePlainTurn) {
    auto* kept_node = world->add<orv::Node3D>("kept");
    auto* plain_node = world->add<orv::Node3D>("plain");
    auto* other_kept = world->add<orv::Node3D>("other_kept");
    auto* other_plain = world->add<orv::Node3D>("other_plain");
    for (orv::Node3D* n : {kept_node, plain_node}) n->set_rotation_degrees({10, 20, 30});
    for (orv::Node3D* n : {other_kept, other_plain}) n->set_rotation_degrees({-5, 60, 0});
    orvanta::parts::AnglesSeen seen;
    struct Step {
        const char* what;
        int axis;
        double degrees;
        bool elsewhere = false;   // something else turns the nodes first
        bool other_node = false;  // the turn is made on the other pair
    };
    const Step steps[] = {
        {"first turn", 2, 12.5},          {"the same angle", 2, 12.5},
        {"another angle", 2, -40},        {"turned elsewhere, then the same angle", 2, -40, true},
        {"another axis", 0, 3},           {"another node", 2, 7, false, true},
        {"back to the first node", 2, 7},
    };
    for (const Step& st : steps) {
        orv::Node3D* k = st.other_node ? other_kept : kept_node;
        orv::Node3D* p = st.other_node ? other_plain : plain_node;
        if (st.elsewhere)
            for (orv::Node3D* n : {k, p})
                n->set_rotation_degrees(n->rotation_degrees() + glm::vec3(0, 15, 0));
        const uint64_t serial = k->transform_serial();
        const glm::vec3 before = k->rotation_degrees();
        orvanta::parts::set_rotation_axis_deg(k, st.axis, st.degrees, seen);
        orvanta::parts::set_rotation_axis_deg(p, st.axis, st.degrees);
        // The plain turn rebuilds the basis from the angles it reads even when
        // they do not change, which moves its last bits; the kept one keeps it.
        const glm::vec3 a = k->rotation_degrees(), b = p->rotation_degrees();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-3) << st.what << " axis " << i;
        if (before[st.axis] == static_cast<float>(st.degrees)) {
            EXPECT_EQ(k->transform_serial(), serial) << st.what << ": no turn made";
        }
    }
}

// The control surfaces stand at the angle last asked for, also after
// anything else turned them; asked for the angle they stand at, they are
// not turned again.
TEST_F(ScriptLookups, SurfacesStandAtTheAngleAskedFor) {
    auto* wing = world->add<orv::Node3D>("wing");
    auto* left = wing->add<orv::Node3D>("L");
    auto* right = wing->add<orv::Node3D>("R");
    left->set_rotation_degrees({5, 10, 0});
    right->set_rotation_degrees({-5, 20, 0});
    orvanta::SurfacePaths paths;
    paths.aileron_LPath = "L";
    paths.aileron_RPath = "R";
    orvanta::PlaneSurfaces surfaces;
    surfaces.resolve(wing, paths);
    ASSERT_TRUE(surfaces.has_ailerons());
    const auto stands_at = [&](double deg) {
        for (orv::Node3D* n : {left, right}) EXPECT_NEAR(n->rotation_degrees().z, deg, 1e-4) << n->name();
        EXPECT_NEAR(left->rotation_degrees().x, 5, 1e-4);
        EXPECT_NEAR(right->rotation_degrees().y, 20, 1e-4);
    };
    surfaces.set_ailerons(12);
    stands_at(12);
    const uint64_t serial = left->transform_serial();
    surfaces.set_ailerons(12);
    EXPECT_EQ(left->transform_serial(), serial) << "no turn to the angle it stands at";
    // Turned by something else: the same angle again puts it back.
    left->set_rotation_degrees({5, 10, 40});
    right->set_rotation_degrees({-5, 20, -40});
    surfaces.set_ailerons(12);
    stands_at(12);
    surfaces.set_ailerons(-7);
    stands_at(-7);
    EXPECT_EQ(surfaces.aileron_angle(), -7);
}

// A view of the game's own: a kind of SubViewport.
struct InsetView : orv::SubViewport {};

orv::Node* view_root_by_cast(const orv::Node* node) {
    const orv::Node* last = node;
    for (const orv::Node* n = node->parent(); n; last = n, n = n->parent())
        if (dynamic_cast<const orv::SubViewport*>(n)) return const_cast<orv::Node*>(n);
    return const_cast<orv::Node*>(last);
}

TEST_F(ScriptLookups, ViewRootsOfEveryKindOfViewport) {
    auto* view = world->add<orv::SubViewport>("View");
    auto* inset = view->add<orv::Node3D>("Holder")->add<InsetView>("Inset");
    auto* deep = inset->add<orv::Node3D>("Deep")->add<orv::Camera3D>("Cam");
    auto* under_view = view->add<orv::Camera3D>("ViewCam");
    struct Case {
        const char* what;
        const orv::Node* node;
        const orv::Node* root;
    };
    // Asked in an order that meets the inset's class before and after the
    // plain viewport's, and nodes of the same classes in other places.
    const Case cases[] = {
        {"under the inset", deep, inset},           {"under the viewport", under_view, view},
        {"the inset itself", inset, view},          {"the player's camera", cockpit, tree.root()},
        {"the viewport itself", view, tree.root()}, {"under the inset again", deep, inset}};
    for (const Case& c : cases) {
        EXPECT_EQ(orv::view_root_of(c.node), c.root) << c.what;
        EXPECT_EQ(orv::view_root_of(c.node), view_root_by_cast(c.node)) << c.what;
    }
    // Taken out of the inset, the camera's view is the outer viewport.
    std::unique_ptr<orv::Node> cam = deep->parent()->remove_child(deep);
    auto* moved = static_cast<orv::Camera3D*>(view->add_child(std::move(cam)));
    EXPECT_EQ(orv::view_root_of(moved), view);
}

TEST_F(ScriptLookups, CloudsTurnTheLayersAndStandOnTheTerrainTheyHaveNow) {
    auto* clouds = world->add<orvanta::CloudsDome>("CloudsScene");
    auto* main_layer = clouds->add<orv::Node3D>("Main");
    auto* low = clouds->add<orv::Node3D>("Low");
    auto* terrain = world->add<orv::Node3D>("Terrain");
    terrain->set_position({0, -5, 0});
    plane->set_position({100, 50, 200});
    clouds->follow(plane);
    clouds->time = 10;  // past the wait before it follows the plane
    const auto turned = [this](orv::Node3D* n) {
        const glm::mat3 before = n->transform().basis;
        frames();
        return n->transform().basis != before;
    };
    EXPECT_TRUE(turned(main_layer));
    EXPECT_TRUE(turned(low));
    EXPECT_FLOAT_EQ(clouds->global_position().y, -5.0f);
    EXPECT_FLOAT_EQ(clouds->global_position().x, 100.0f);

    // A new Main in place of the freed one turns; the one taken out does not.
    std::unique_ptr<orv::Node> old_main = clouds->remove_child(main_layer);
    auto* fresh_main = clouds->add<orv::Node3D>("Main");
    const glm::mat3 old_basis = main_layer->transform().basis;
    EXPECT_TRUE(turned(fresh_main));
    EXPECT_EQ(main_layer->transform().basis, old_basis);
    old_main.reset();
    EXPECT_TRUE(turned(fresh_main));

    // A renamed layer is no longer a cloud layer, until it gets its name back.
    low->set_name("Haze");
    EXPECT_FALSE(turned(low));
    low->set_name("Low");
    EXPECT_TRUE(turned(low));

    // Another terrain: the clouds stand on it; without one, they keep their height.
    world->remove_child(terrain).reset();
    auto* lower = world->add<orv::Node3D>("Terrain");
    lower->set_position({0, -9, 0});
    frames();
    EXPECT_FLOAT_EQ(clouds->global_position().y, -9.0f);
    world->remove_child(lower).reset();
    plane->set_position({300, 50, 200});
    frames();
    EXPECT_FLOAT_EQ(clouds->global_position().y, -9.0f);
    EXPECT_FLOAT_EQ(clouds->global_position().x, 300.0f);
}

TEST_F(ScriptLookups, CloudLayersTurnExactlyAsRotatingThemWould) {
    auto* clouds = world->add<orvanta::CloudsDome>("CloudsScene");
    struct Layer {
        const char* name;
        double orvanta::CloudsDome::*speed;
        orv::Node3D* node;
    };
    Layer layers[] = {{"Main", &orvanta::CloudsDome::mainSpeed, clouds->add<orv::Node3D>("Main")},
                      {"Low", &orvanta::CloudsDome::lowSpeed, clouds->add<orv::Node3D>("Low")},
                      {"Up1", &orvanta::CloudsDome::upSpeed, clouds->add<orv::Node3D>("Up1")}};
    orv::Node3D twins[3];  // each turned the plain way beside its layer
    for (int i = 0; i < 3; ++i) {
        layers[i].node->set_rotation_degrees({3, 40, -7});
        twins[i].set_transform(layers[i].node->transform());
    }
    // Each phase has other speeds: the turn of the speeds seen before must
    // not stay in use.
    const double phases[][3] = {{0.002, 0.001, 0.001}, {0.5, -0.25, 0.75}, {0.0, 0.3, 0.3}};
    for (const auto& phase : phases) {
        for (int i = 0; i < 3; ++i) clouds->*layers[i].speed = phase[i];
        for (int f = 0; f < 4; ++f) {
            const uint64_t ticks = tree.clock().physics_ticks;
            frames();
            for (uint64_t t = ticks; t < tree.clock().physics_ticks; ++t)
                for (int i = 0; i < 3; ++i)
                    twins[i].rotate_y(static_cast<float>(clouds->*layers[i].speed * tree.physics_delta()));
            for (int i = 0; i < 3; ++i) {
                const glm::mat3 got = layers[i].node->transform().basis, want = twins[i].transform().basis;
                EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                    << layers[i].name << " at speed " << clouds->*layers[i].speed;
            }
        }
    }
}

}  // namespace

TEST_F(ScriptLookups, ThePlayersPlaneIsTheOneInTheWorldNow) {
    auto* fx = world->add<orv::Node3D>("FX")->add<orv::Node3D>("Smoke");
    orvanta::parts::PlayerPlaneLookup lookup;
    EXPECT_EQ(lookup.get(fx), plane);
    EXPECT_EQ(lookup.get(fx), orvanta::parts::player_plane_of(fx));

    // Renamed, it is no longer the player's plane; the new "player" is.
    plane->set_name("retired");
    EXPECT_EQ(lookup.get(fx), nullptr);
    auto* second = world->add<orv::Node3D>("player");
    EXPECT_EQ(lookup.get(fx), second);

    // Freed: the lookup gives nothing, never the freed node.
    world->remove_child(second).reset();
    EXPECT_EQ(lookup.get(fx), nullptr);
    plane->set_name("player");
    EXPECT_EQ(lookup.get(fx), plane);

    // The asking node moved to another world finds that world's plane.
    auto* other_world = tree.current_scene()->add<orv::Node>("Other")->add<orv::Node3D>("World");
    auto* other_plane = other_world->add<orv::Node3D>("player");
    std::unique_ptr<orv::Node> moved = fx->parent()->remove_child(fx);
    other_world->add_child(std::move(moved));
    EXPECT_EQ(lookup.get(fx), other_plane);
    EXPECT_EQ(lookup.get(fx), orvanta::parts::player_plane_of(fx));
}

// The yoke and the control surfaces read the stick through actions found
// once: after every change of the input, its map or the presses, each
// strength is the one the input gives for the action by name.
TEST_F(ScriptLookups, StickStrengthsAreTheInputsOwnAfterEveryChange) {
    orv::Input& in = tree.input();
    orv::SceneTree other_tree;  // a second input, for a script that is handed another one
    orv::Input& other = other_tree.input();
    ASSERT_TRUE(other.load_map_json(R"({"actions": {"up": {"events": [{"key": "W"}]}}})"));
    const char* const names[4] = {"up", "down", "left", "right"};
    struct Step {
        const char* what;
        std::function<void()> change;
        bool other_input = false;
    };
    const Step steps[] = {
        {"nothing held", [] {}},
        {"up half held", [&] { in.action_press("up", 0.5f); }},
        {"left held too", [&] { in.action_press("left"); }},
        {"up let go", [&] { in.action_release("up"); }},
        {"the map loaded again, right held",
         [&] {
             ASSERT_TRUE(in.load_map_file(orvtest::source_content_dir() + "/input_map.json"));
             in.action_press("right", 0.75f);
         }},
        {"a map without down, down pressed by code",
         [&] {
             ASSERT_TRUE(in.load_map_json(R"({"actions": {"up": {"events": [{"key": "W"}]}}})"));
             in.action_press("down", 0.25f);
         }},
        {"an action added: left",
         [&] {
             in.add_action({"left", 0.5f, {}});
         }},
        {"left held on the new action", [&] { in.action_press("left", 0.6f); }},
        {"the full map again, nothing held",
         [&] { ASSERT_TRUE(in.load_map_file(orvtest::source_content_dir() + "/input_map.json")); }},
        {"another input at the same map version, up held there",
         [&] {
             // Only the input itself tells the two apart.
             for (int n = 0; other.map_version() < in.map_version(); ++n)
                 other.add_action({"pad" + std::to_string(n), 0.5f, {}});
             ASSERT_EQ(other.map_version(), in.map_version());
             other.action_press("up", 0.9f);
         },
         true},
        {"back to the tree's input, down held", [&] { in.action_press("down"); }},
    };
    orvanta::parts::StickActions stick;
    for (const Step& st : steps) {
        st.change();
        const orv::Input& now = st.other_input ? other : in;
        const orvanta::parts::StickActions::Strengths k = stick.read(now);
        const float got[4] = {k.up, k.down, k.left, k.right};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], now.get_action_strength(names[i])) << st.what << ": " << names[i];
    }
}
