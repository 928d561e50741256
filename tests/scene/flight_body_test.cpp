// The player's flight model on a real body in a headless tree: the game's
// A319 scene flown by input actions through take-off, climb, turn and
// landing on flat terrain;
// crashes on the ground and into "water" reported to the flight scene; the
// shift of the world back to the origin with the plane on the ground; the
// HUD labels; and a replay of the same actions and seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../unit/flight_test_plane.h"
#include "game/data/game_manager.h"
#include "game/plane/model/flight_hud.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/parts/FS.h"
#include "game/register_game.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

using namespace orvanta;
using flighttest::CircuitPilot;
using flighttest::kDt;

constexpr int kA319 = 8;

// A stand-in for the flight scene root: records the crash calls and the check-list ticks.
class TestFlightScene : public orv::Node, public FlightSceneLink, public CheckListLink {
    ORV_CLASS(TestFlightScene, orv::Node)
public:
    std::vector<bool> crashes;
    std::vector<std::string> ticks;
    std::function<void()> on_physics;  // runs before the plane's update, as the scene root's does
    void call_destruct(bool hitwater) override { crashes.push_back(hitwater); }
    CheckListLink* check_list_link() override { return this; }
    bool using_vstick() const override { return false; }
    void set_param(const std::string& step) override { ticks.push_back(step); }

protected:
    void _physics_process(double) override {
        if (on_physics) on_physics();
    }
};

orv::CollisionShape3D* add_box(orv::Node* parent, glm::vec3 size, glm::vec3 pos,
                               const std::string& name = "Shape") {
    auto* s = parent->add<orv::CollisionShape3D>(name);
    s->set_shape(orv::Shape3D::box(size));
    s->set_position(pos);
    return s;
}

template <class T = orv::Label>
T* add_label(orv::Node* parent, const std::string& path_from_parent) {
    orv::Node* at = parent;
    std::string rest = path_from_parent;
    for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
        const std::string part = rest.substr(0, slash);
        orv::Node* next = at->find_child(part);
        at = next ? next : at->add<orv::Control>(part);
    }
    return at->add<T>(rest);
}

class FlightBody : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        register_game_classes();
        orvtest::use_real_content();
        orv::resources().clear();
        orv::os().set_user_data_dir(user.str());
        boot();
    }

    // A fresh tree with the game's global state, set for a flight in the A319.
    void boot() {
        tree_ = std::make_unique<orv::SceneTree>();
        ASSERT_TRUE(tree().input().load_map_file(orvtest::source_content_dir() + "/input_map.json"));
        gm = static_cast<GameManager*>(tree().add_global(std::make_unique<GameManager>()));
        gm->currentSCN = 2;
        gm->plane_selected = kA319;
    }
    orv::SceneTree& tree() { return *tree_; }

    // The flight scene: the root, the HUD, World with the ground, SeaLevel and the plane.
    // `rich_data`: the flight-data text is a RichTextLabel instead of a Label.
    FS* build(const std::string& ground_name = "ground", uint64_t seed = 11, bool with_hud = false,
              bool rich_data = false) {
        auto scene = std::make_unique<TestFlightScene>();
        scene->set_name("Scena");
        if (with_hud) {
            orv::Node* hud = scene->add<orv::Node>("HUD");
            orv::Node* pos = hud->add<orv::Control>("ContainerPOS");
            const std::string data = "VBox/HBox/VBoxL/Screen/HBox/VBoxC/Panel2/Text";
            if (rich_data)
                add_label<orv::RichTextLabel>(pos, data);
            else
                add_label(pos, data);
            add_label(pos, "VBox/PanelTop/HBox/FireTimer/Panel/LabelTop");
            for (const char* l : {"LabelTime", "LabelStall", "LabelFlaps", "LabelControls", "LabelGear",
                                  "LabelENGFAIL", "LabelHYDROFAIL", "LabelDistance"})
                add_label(pos, std::string("VBox/HBox/VBoxL/Screen/HBox/Panel/VBox/") + l);
        }
        auto* world = scene->add<orv::Node3D>("World");
        // Flat terrain at height 0, 6 km across, larger than the circuit.
        auto* ground = world->add<orv::StaticBody3D>(ground_name);
        orv::HeightmapData terrain;
        terrain.width = terrain.depth = 601;
        terrain.cell_size = 10;
        terrain.heights.assign(601 * 601, 0.0f);
        ground->add<orv::CollisionShape3D>("Shape")->set_shape(orv::Shape3D::heightmap_from(terrain));
        world->add<orv::Node3D>("SeaLevel");
        // The plane, as an aircraft scene lays it out.
        auto plane = std::make_unique<FS>();
        plane->set_name("player");
        EXPECT_TRUE(plane->set_property("seed", static_cast<int64_t>(seed)));
        add_box(plane.get(), {2, 1, 4}, {0, 0, 0});
        add_box(plane.get(), {1, 0.4f, 1}, {2, 0.2f, 0}, "Collision_L");
        auto* cg = plane->add<orv::Node3D>("CG");
        cg->add<orv::Camera3D>("Camera");
        plane->add<orv::Node3D>("moveParts");
        auto* fx = plane->add<orv::Node3D>("FX");
        area = fx->add<orv::Area3D>("AreaDestruc");
        add_box(area, {3, 2, 5}, {0, 0, 0});
        area->body_entered.connect([this](orv::Node*) { ++area_entered; });
        plane->add<orv::Node3D>("GrdFollower");
        auto* ray = plane->add<orv::RayCast3D>("RayCast");
        ray->set_cast_to({0, -3, 0});
        ray->add<orv::Node3D>("RayRef")->set_position({0, -1, 0});
        plane->add<orv::Node3D>("PosGround")->set_position({0, -0.5f, 0});
        plane->set_position({0, 0.502f, 0});
        fs = static_cast<FS*>(world->add_child(std::move(plane)));
        scena = scene.get();
        tree().change_scene_to_now(std::move(scene));
        return fs;
    }

    // The same flight scene with the game's own A319 scene as the plane, its
    // root given the flight model and scaled as the flight scene scales it.
    FS* build_with_aircraft_scene() {
        build();
        orv::Node* world = fs->parent();
        world->remove_child(fs);
        const auto full =
            orv::content().resolve("Assets/Fabs/Airliners/A319/A319", orv::PackedScene::extensions());
        EXPECT_TRUE(full.has_value());
        if (!full) return nullptr;
        std::ifstream file(*full);
        std::stringstream text;
        text << file.rdbuf();
        orv::Value data = orv::Value::parse(text.str());
        data["script"] = "FS";
        data["props"]["seed"] = 5;
        auto packed = orv::PackedScene::from_text(data.dump(), "A319 with its flight model");
        std::unique_ptr<orv::Node> plane = packed ? packed->instantiate() : nullptr;
        EXPECT_TRUE(plane && dynamic_cast<FS*>(plane.get()));
        if (!plane || !dynamic_cast<FS*>(plane.get())) return nullptr;
        auto* f = static_cast<FS*>(plane.get());
        f->set_name("player");
        f->set_scale(glm::vec3(static_cast<float>(f->escala * 0.15)));
        f->set_position({0, 0.01f, 0});
        fs = static_cast<FS*>(world->add_child(std::move(plane)));
        return fs;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) tree().iteration(kDt);
    }

    // Presses the actions the test pilot wants, as a player's keys and pad would.
    void press(const FlightInputs& want) {
        orv::Input& in = tree().input();
        for (int i = 0; i < kFlightActionCount; ++i) {
            const auto a = static_cast<FlightAction>(i);
            if (want.held(a))
                in.action_press(flight_action_name(a), want.strength(a));
            else
                in.action_release(flight_action_name(a));
        }
    }

    // Flies `n` ticks of a circuit with the test pilot at the controls,
    // calling `each()` after every tick.
    template <class Each>
    void fly_circuit(int n, Each&& each) {
        CircuitPilot pilot;
        FlightEnv pilot_env;
        FlightInputs want;
        for (int i = 0; i < n; ++i) {
            pilot.fly(*fs, want, pilot_env);
            press(want);
            ticks(1);
            each();
        }
    }

    orvtest::TempDir user;
    std::unique_ptr<orv::SceneTree> tree_;
    GameManager* gm = nullptr;
    TestFlightScene* scena = nullptr;
    FS* fs = nullptr;
    orv::Area3D* area = nullptr;
    int area_entered = 0;
};

TEST_F(FlightBody, SetUpReadsTheRecordAndFindsItsNodes) {
    build();
    ticks(1);
    EXPECT_EQ(fs->weight, 39500.0);
    EXPECT_EQ(fs->thrustMax, 19600.0);
    EXPECT_EQ(fs->wingArea, 88.0);
    EXPECT_NEAR(fs->wl, 275.4663, 1e-4);  // the shared turn factors
    EXPECT_TRUE(fs->grounded) << "set up on the ground: no move has said otherwise yet";
    ticks(2);
    EXPECT_TRUE(fs->grounded);
    EXPECT_TRUE(fs->last_env().ray_hit);
    EXPECT_NEAR(fs->position().y, 0.5f, 0.01f);
}

TEST_F(FlightBody, APlaneFrozenFromTheStartStandsOnTheGround) {
    // A flight that opens frozen (a panel on show) never moves the plane:
    // it stands where it was set, not "in the air", so the take-off step is
    // not ticked and no stall begins however long the freeze lasts.
    gm->arrivePause = true;
    build();
    ticks(60 * 8);
    EXPECT_TRUE(fs->grounded);
    EXPECT_EQ(fs->timer_onAir, 0.0);
    EXPECT_EQ(fs->timerstall, 0.0);
    EXPECT_EQ(std::count(scena->ticks.begin(), scena->ticks.end(), std::string("TKOFF")), 0);
    // Unfrozen, it settles on its wheels and still counts as on the ground.
    gm->arrivePause = false;
    ticks(3);
    EXPECT_TRUE(fs->grounded);
    EXPECT_EQ(fs->timer_onAir, 0.0);
}

TEST_F(FlightBody, TheGamesA319SceneFliesTheCircuit) {
    ASSERT_TRUE(build_with_aircraft_scene());
    ticks(3);
    EXPECT_TRUE(fs->grounded);
    EXPECT_NEAR(fs->rollCurveAtSpan, fs->curves.Rollcurva->sample(34.1f / 40), 1e-6);
    CircuitPilot pilot;
    FlightEnv pilot_env;
    FlightInputs want;
    // The gear goes up and down as the pilot wants it (the animation manager's flag).
    orv::Node* anim = fs->get_node("AnimManager");
    ASSERT_NE(anim, nullptr);
    double top_alt = 0;
    int i = 0;
    for (; i < 60 * 600; ++i) {
        pilot.fly(*fs, want, pilot_env);
        press(want);
        anim->set_extra_property("gearFlag", pilot_env.gearFlag);
        ticks(1);
        ASSERT_TRUE(scena->crashes.empty()) << "crashed in phase " << pilot.phase << " at tick " << i;
        top_alt = std::max(top_alt, fs->alt);
        if (pilot.phase == 5 && fs->speedKPH < 0.5) break;
    }
    EXPECT_EQ(pilot.phase, 5);
    EXPECT_GT(top_alt, 1500);
    EXPECT_TRUE(fs->grounded);
    EXPECT_NEAR(fs->position().y, 0.0f, 0.05f) << "the wheels rest on the terrain";
    EXPECT_FALSE(fs->destroyed);
    EXPECT_NEAR(std::remainder(fs->hdg - 180.0, 360.0), 90.0, 20.0);  // the right turn, south to about west
    // The check list heard the take-off, each tick once.
    for (const char* t : {"THRTUP", "TKOFF", "GEARUP"})
        EXPECT_EQ(std::count(scena->ticks.begin(), scena->ticks.end(), t), 1) << t;
}

TEST_F(FlightBody, CrashOnTheGroundAndIntoWater) {
    for (const char* ground : {"ground", "water"}) {
        SCOPED_TRACE(ground);
        boot();
        build(ground);
        ticks(3);
        ASSERT_TRUE(fs->grounded);
        // Rolling fast with a wing down.
        fs->speed = 200 / 0.036;
        glm::vec3 r = fs->rotation_degrees();
        r.z = 35;
        fs->set_rotation_degrees(r);
        ticks(1);
        ASSERT_FALSE(scena->crashes.empty());
        for (bool hitw : scena->crashes) EXPECT_EQ(hitw, std::string(ground) == "water");
        EXPECT_TRUE(fs->destroyed);
        EXPECT_FALSE(fs->visible());
    }
}

TEST_F(FlightBody, OriginShiftWithThePlaneOnTheGround) {
    build();
    // Parked with the parking hold armed, as after the pilot's first throttle input.
    fs->holdArmed = true;
    ticks(30);
    ASSERT_TRUE(fs->grounded);
    ASSERT_TRUE(fs->holdHasRecord);
    area_entered = 0;
    orv::Node3D* world = static_cast<orv::Node3D*>(fs->parent());
    const glm::vec3 local = fs->position();
    // The flight scene's shift, from the root's own update before the plane's:
    // colliders off, World moved so the plane stands at the origin, colliders on
    // one deferred call later.
    bool shifted = false;
    scena->on_physics = [&] {
        if (shifted) return;
        shifted = true;
        scena->desativaCollider.emit();
        world->translate(-fs->global_position());
        world->translate({-2500, 0, 1800});
        tree().call_deferred([&] { scena->ativaCollider.emit(); });
    };
    for (int i = 0; i < 10; ++i) {
        ticks(1);
        EXPECT_TRUE(fs->grounded) << "tick " << i;
        EXPECT_EQ(fs->timer_onAir, 0.0) << "tick " << i;
    }
    EXPECT_TRUE(shifted);
    // The hold keeps the plane where it stood in the world, not where it stood on the screen.
    EXPECT_LT(glm::distance(fs->global_position(), world->to_global(local)), 0.01f);
    EXPECT_GT(glm::distance(fs->global_position(), local), 2000.0f);
    EXPECT_EQ(area_entered, 0) << "the shift starts no crash";
    EXPECT_TRUE(scena->crashes.empty());
    EXPECT_NEAR(fs->position().x, local.x, 1e-3);
    EXPECT_NEAR(fs->position().y, local.y, 0.01);
    EXPECT_NEAR(fs->position().z, local.z, 1e-3);
    EXPECT_TRUE(area->is_monitoring());
    for (orv::CollisionShape3D* sh : fs->shapes()) EXPECT_FALSE(sh->is_disabled());
    EXPECT_FALSE(fs->move_lock(1));
}

TEST_F(FlightBody, HudLabelsInTheFlightScene) {
    build("ground", 11, true);
    ticks(5);
    orv::Node* pos = scena->find_node("ContainerPOS");
    auto text = [&](const std::string& path) {
        return static_cast<orv::Label*>(pos->get_node(path))->text();
    };
    const std::string box = "VBox/HBox/VBoxL/Screen/HBox/Panel/VBox/";
    EXPECT_EQ(text(box + "LabelGear"), "Gear is Down");
    EXPECT_EQ(text(box + "LabelControls"), "Autopilot is OFF");
    EXPECT_EQ(text(box + "LabelFlaps"), "Flaps 0");
    EXPECT_EQ(text(box + "LabelHYDROFAIL"), "ADF NOT SET");
    // Each status label in the colour its text names.
    auto color = [&](const std::string& path) {
        return static_cast<orv::Label*>(pos->get_node(box + path))->font_color();
    };
    EXPECT_EQ(color("LabelGear"), orv::Color::from_hex(kHudGreen));
    EXPECT_EQ(color("LabelControls"), orv::Color::from_hex(kHudGreen));
    EXPECT_EQ(color("LabelHYDROFAIL"), orv::Color::from_hex(kHudAmber));
    EXPECT_EQ(color("LabelDistance"), orv::Color::from_hex(kHudSand));
    EXPECT_EQ(text("VBox/HBox/VBoxL/Screen/HBox/VBoxC/Panel2/Text").substr(0, 16), "Spd :  0 Kts\nRPM");
    EXPECT_EQ(text("VBox/PanelTop/HBox/FireTimer/Panel/LabelTop").substr(0, 8), "  0 Kts ");
    // A flap step by the player's key shows at once.
    tree().input().action_press("flap_inc");
    ticks(1);
    tree().input().action_release("flap_inc");
    ticks(1);
    EXPECT_EQ(fs->currentFlap, 15.0);
    EXPECT_EQ(text(box + "LabelFlaps"), "Flaps 15");
    EXPECT_EQ(std::count(scena->ticks.begin(), scena->ticks.end(), "FLAP15"), 1);
}

// The HUD is written every update, but a label that already shows its text
// is left alone: one written over by anything else shows the flight's text
// again at the next update, in its colour.
TEST_F(FlightBody, HudLabelsWrittenOverShowTheFlightAgain) {
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich text" : "label");
        boot();
        build("ground", 11, true, rich);
        ticks(5);
        orv::Node* pos = scena->find_node("ContainerPOS");
        orv::Node* data = pos->get_node("VBox/HBox/VBoxL/Screen/HBox/VBoxC/Panel2/Text");
        auto* gear =
            static_cast<orv::Label*>(pos->get_node("VBox/HBox/VBoxL/Screen/HBox/Panel/VBox/LabelGear"));
        auto* top = static_cast<orv::Label*>(pos->get_node("VBox/PanelTop/HBox/FireTimer/Panel/LabelTop"));
        auto shown = [&] {
            if (auto* r = dynamic_cast<orv::RichTextLabel*>(data)) return r->bbcode();
            return static_cast<orv::Label*>(data)->text();
        };
        const std::string data_text = shown(), top_text = top->text();
        const glm::vec4 gear_color = gear->font_color();
        ASSERT_EQ(data_text.find("other"), std::string::npos);
        ticks(1);
        ASSERT_EQ(shown(), data_text) << "a parked plane's figures stay";
        const glm::vec4 other_color(0.1f, 0.2f, 0.3f, 1.0f);
        if (auto* r = dynamic_cast<orv::RichTextLabel*>(data)) {
            r->clear();
            r->append_text("other", other_color);
        } else {
            static_cast<orv::Label*>(data)->set_text("other");
        }
        gear->set_text("other");
        gear->set_font_color(other_color);
        top->set_text("other");
        ticks(1);
        EXPECT_EQ(shown(), data_text);
        EXPECT_EQ(gear->text(), "Gear is Down");
        EXPECT_EQ(gear->font_color(), gear_color);
        EXPECT_EQ(top->text(), top_text);
        // The text alone in another colour, and the text twice.
        if (auto* r = dynamic_cast<orv::RichTextLabel*>(data)) {
            const std::string plain = r->text();
            r->clear();
            r->append_text(plain, other_color);
            ticks(1);
            EXPECT_EQ(shown(), data_text);
            r->append_text(plain, r->default_color());
            ticks(1);
            EXPECT_EQ(shown(), data_text);
            r->clear();
            ticks(1);
            EXPECT_EQ(shown(), data_text);
        }
    }
}

// The flight model keeps its actions found between updates: after the input
// map is loaded again mid-flight, the player's keys still work.
TEST_F(FlightBody, ActionsStillWorkAfterTheInputMapIsLoadedAgain) {
    build("ground", 11, true);
    ticks(5);
    const auto flap_step = [&] {
        tree().input().action_press("flap_inc");
        ticks(1);
        tree().input().action_release("flap_inc");
        ticks(1);
    };
    flap_step();
    ASSERT_EQ(fs->currentFlap, 15.0);
    ASSERT_TRUE(tree().input().load_map_file(orvtest::source_content_dir() + "/input_map.json"));
    flap_step();
    EXPECT_EQ(fs->currentFlap, 30.0);
}

// The ground frame is written once per update when nothing hangs under it,
// and twice (before and after the body's move) when something does. Both
// fly the same circuit to the bit: the frame, the body and the shapes the
// world placed.
TEST_F(FlightBody, AGroundFrameWithNothingUnderItEndsEachUpdateAsOneWatchedDuringTheMove) {
    struct Tick {
        orv::Transform3D frame, frame_global, body;
    };
    std::vector<Tick> runs[2];
    for (int run = 0; run < 2; ++run) {
        if (run) boot();
        build("ground", 99);
        auto* frame = static_cast<orv::Node3D*>(fs->get_node("GrdFollower"));
        ASSERT_NE(frame, nullptr);
        if (run == 1) frame->add<orv::Node3D>("Watcher")->set_position({0, 1, 0});
        fly_circuit(60 * 50, [&] {
            runs[run].push_back({frame->transform(), frame->global_transform(), fs->global_transform()});
        });
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    const auto same_bits = [](const orv::Transform3D& a, const orv::Transform3D& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    int frame_moves = 0;
    for (size_t i = 0; i < runs[0].size(); ++i) {
        ASSERT_TRUE(same_bits(runs[0][i].frame, runs[1][i].frame)) << "tick " << i;
        ASSERT_TRUE(same_bits(runs[0][i].frame_global, runs[1][i].frame_global)) << "tick " << i;
        ASSERT_TRUE(same_bits(runs[0][i].body, runs[1][i].body)) << "tick " << i;
        if (i && !same_bits(runs[0][i].frame, runs[0][i - 1].frame)) ++frame_moves;
    }
    EXPECT_GT(frame_moves, 100) << "the frame follows the ground while the plane rolls";
    EXPECT_GT(runs[0].back().body.origin.y, 10.0f);
}

// The plane's own ground points (ray origin, ray reference, PosGround) are
// measured only on updates whose ground branch can read them. A twin flight
// whose points are measured afresh before every update flies the circuit,
// take-off to landing, to the same bits.
TEST_F(FlightBody, GroundPointsLeftUnmeasuredInTheAirChangeNothing) {
    std::vector<orv::Transform3D> paths[2];
    int stale = 0;  // updates where the plane kept points other than the fresh ones
    for (int run = 0; run < 2; ++run) {
        if (run) boot();
        build("ground", 99);
        auto* ray = static_cast<orv::Node3D*>(fs->get_node("RayCast"));
        auto* ref = static_cast<orv::Node3D*>(fs->get_node("RayCast/RayRef"));
        auto* wheels = static_cast<orv::Node3D*>(fs->get_node("PosGround"));
        CircuitPilot pilot;
        FlightEnv pilot_env;
        FlightInputs want;
        for (int i = 0; i < 60 * 600; ++i) {
            pilot.fly(*fs, want, pilot_env);
            press(want);
            const orv::Transform3D from_global = fs->global_transform_inverse();
            const glm::vec3 fresh[3] = {from_global.xform(ray->global_position()),
                                        from_global.xform(ref->global_position()),
                                        from_global.xform(wheels->global_position())};
            glm::vec3* kept[3] = {&fs->ray_origin_local, &fs->ray_ref_local, &fs->pos_ground_local};
            for (int p = 0; p < 3; ++p) {
                if (run == 0 && std::memcmp(kept[p], &fresh[p], sizeof fresh[p]) != 0) ++stale;
                if (run == 1) *kept[p] = fresh[p];
            }
            ticks(1);
            paths[run].push_back(fs->global_transform());
            if (pilot.phase == 5 && fs->speedKPH < 0.5) break;
        }
        EXPECT_EQ(pilot.phase, 5) << "the circuit ends on the ground";
        EXPECT_TRUE(scena->crashes.empty());
    }
    ASSERT_EQ(paths[0].size(), paths[1].size());
    for (size_t i = 0; i < paths[0].size(); ++i)
        ASSERT_EQ(std::memcmp(&paths[0][i], &paths[1][i], sizeof(orv::Transform3D)), 0) << "tick " << i;
    EXPECT_GT(stale, 100) << "the points were left as they were for much of the flight";
}

// Directions the plane is told (the ground ray's normal, each contact's
// normal) are in the World's space: the World's turn undone by the inverse
// of its basis, kept while the World does not turn. After every turn of the
// World they are exactly what a fresh inverse gives.
TEST_F(FlightBody, DirectionsInTheWorldsSpaceFollowEveryTurnOfTheWorld) {
    build();
    auto* world = static_cast<orv::Node3D*>(fs->parent());
    auto* ray = static_cast<orv::RayCast3D*>(fs->get_node("RayCast"));
    const glm::vec3 turns[] = {{0.2f, 0.7f, -0.1f}, {0.2f, 0.7f, -0.1f}, {-0.05f, 2.5f, 0.15f}, {0, 0, 0}};
    ticks(3);
    int contacts = 0;
    for (const glm::vec3& turn : turns) {
        world->set_rotation(turn);
        for (int i = 0; i < 3; ++i) {
            // The plane reads the ray's last cast, made before its update.
            ASSERT_TRUE(ray->is_colliding());
            const glm::vec3 cast_normal = ray->get_collision_normal();
            ticks(1);
            const glm::mat3 undo = glm::inverse(world->global_transform().basis);
            const FlightEnv& env = fs->last_env();
            ASSERT_TRUE(env.ray_hit);
            const glm::vec3 ray_normal = undo * cast_normal;
            EXPECT_EQ(std::memcmp(&env.ray_normal, &ray_normal, sizeof ray_normal), 0);
            ASSERT_EQ(env.contacts.size(), fs->slide_collisions().size());
            for (size_t c = 0; c < env.contacts.size(); ++c) {
                const glm::vec3 n = undo * fs->slide_collisions()[c].normal;
                EXPECT_EQ(std::memcmp(&env.contacts[c].normal, &n, sizeof n), 0) << "contact " << c;
                ++contacts;
            }
        }
    }
    EXPECT_GT(contacts, 6) << "the wheels touch the ground";
}

TEST_F(FlightBody, TheSameActionsAndSeedReplayTheSamePath) {
    std::vector<glm::vec3> paths[2];
    for (int run = 0; run < 2; ++run) {
        if (run) boot();
        build("ground", 99);
        fly_circuit(60 * 60, [&] { paths[run].push_back(fs->position()); });
    }
    ASSERT_EQ(paths[0].size(), paths[1].size());
    for (size_t i = 0; i < paths[0].size(); ++i) ASSERT_EQ(paths[0][i], paths[1][i]) << "tick " << i;
    EXPECT_GT(paths[0].back().y, 10.0f);
}

}  // namespace
