// The aircraft scenes: the node layout the plane Parts reach, models built
// to the records' dimensions with the type's engines, liveries and
// thumbnails, gear clips that move the legs, and planes that rest on their
// wheels where the flight scene parks them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/managers/world_viewer.h"
#include "game/plane/parts/cockpit_parts.h"
#include "orv/animation/animation_player.h"
#include "orv/animation/curve.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_layers.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/render/image.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "world_fixture.h"

namespace {

using worldtest::WorldTree;

// Each name is both the asset folder under Assets/Fabs/Airliners and a test parameter. The
// airliners run in both suites of this file, the one for the flown scene and the one for the AI
// scene, so a name added here needs both scenes, seven numbered liveries and a row in kLooks.
const std::vector<std::string> kAirliners = {"CV240",   "AN-26",  "EMB-120", "Fokker70", "Yak-40",
                                             "EMB-135", "TU-134", "SSJ-100", "A319"};
// These planes run only in the flown-scene suite. They must have no numbered livery and no AI
// scene, which two tests below check.
const std::vector<std::string> kPrivate = {"Bae-Hawk", "GlosterFk8", "AC500", "A-26C", "IL28"};

std::vector<std::string> all_planes() {
    std::vector<std::string> v = kAirliners;
    v.insert(v.end(), kPrivate.begin(), kPrivate.end());
    return v;
}

// A path that does not resolve gives a null value, and the last argument makes the parser report
// bad text through its result instead of throwing. Callers that index the result deeply check
// is_object() first or rely on the record being there.
orv::Value read_json(const std::string& rel) {
    auto full = orv::content().resolve(rel);
    if (!full) return nullptr;
    std::ifstream f(*full);
    std::stringstream ss;
    ss << f.rdbuf();
    return orv::Value::parse(ss.str(), nullptr, false);
}

// How the type is recognised: where its engines and wing sit, and its tail.
struct TypeLook {
    // Must equal the test parameter exactly, as the row is found by comparing the two.
    const char* name;
    // Checked twice: against ENGINESNUMBER in the plane's record and against the engines counted
    // in its design file.
    int engines;
    // Compared with a place worked out from the engine's coordinates, so only these three words
    // can match.
    const char* engine_place;  // "wing", "rear", "fuselage"
    // Judged by the wing's height against the fuselage's half height, not by a stored word.
    const char* wing;          // "low", "mid", "high"
    bool tail_on_fin;          // a T-tail or a cruciform tail
    // Counts the prop1_cone and prop2_cone nodes of the flown scene, so no more than 2 can be
    // found.
    int propellers;
};

// Every name in kAirliners and kPrivate needs a row here: the model test stops with a failure when
// it finds none.
const TypeLook kLooks[] = {
    {"CV240", 2, "wing", "low", false, 2},     {"AN-26", 2, "wing", "high", false, 2},
    {"EMB-120", 2, "wing", "low", true, 2},    {"Fokker70", 2, "rear", "low", true, 0},
    {"Yak-40", 3, "rear", "low", true, 0},     {"EMB-135", 2, "rear", "low", true, 0},
    {"TU-134", 2, "rear", "low", true, 0},     {"SSJ-100", 2, "wing", "low", false, 0},
    {"A319", 2, "wing", "low", false, 0},      {"Bae-Hawk", 1, "fuselage", "low", false, 0},
    {"GlosterFk8", 2, "wing", "mid", true, 0}, {"AC500", 2, "wing", "high", false, 2},
    {"A-26C", 2, "wing", "mid", false, 2},     {"IL28", 2, "wing", "high", false, 0},
};

// The parameter is a plane's folder name. Scenes, record, textures and design file are all reached
// through folder(), so one name is enough to test a whole aircraft.
class WorldPlanes : public worldtest::WorldTree, public ::testing::WithParamInterface<std::string> {
protected:
    std::string folder() const { return "Assets/Fabs/Airliners/" + GetParam(); }
    // Replaces the current scene with an empty holder and hangs the plane under it, so the plane
    // is inside a running tree but has no world round it. Returns null when the scene cannot be
    // built or its root is not a Node3D.
    orv::Node3D* load_into_tree(const std::string& scene) {
        auto root = std::make_unique<orv::Node3D>();
        root->set_name("Holder");
        tree.change_scene_to_now(std::move(root));
        std::unique_ptr<orv::Node> plane = orv::instantiate_scene(folder() + "/" + scene);
        if (!plane) return nullptr;
        // The tree takes ownership here; the pointer handed back only observes the plane and must
        // not be deleted.
        return dynamic_cast<orv::Node3D*>(tree.current_scene()->add_child(std::move(plane)));
    }
    // Reads the file again at each call and returns it by value, so a test that needs several
    // entries keeps a copy.
    orv::Value record() const { return read_json(folder() + "/data/data"); }
};

TEST_P(WorldPlanes, FlownSceneHasTheLayoutThePlanePartsReach) {
    orv::Node3D* p = load_into_tree(GetParam());
    ASSERT_NE(p, nullptr);
    auto* body = dynamic_cast<orv::KinematicBody3D*>(p);
    ASSERT_NE(body, nullptr) << "the flight model is a body moved by code";
    // Layer and mask are compared whole, not bit by bit: one extra layer on the body fails the
    // test just as a missing one does.
    EXPECT_EQ(body->collision_layer(), orv::layer_bit(orvanta::kLayerPlanes));
    EXPECT_EQ(body->collision_mask(), orv::layer_bit(orvanta::kLayerGround));
    EXPECT_TRUE(p->get_property("escala").is_number());
    auto roll = orv::Curve::from_value_or_path(p->get_property("Rollcurva"));
    ASSERT_NE(roll, nullptr);
    // The curve is sampled at the wingspan divided by 40, so a span of 30 reads it at 0.75. A
    // curve that is flat or near zero at that point fails, even if it is higher elsewhere.
    const double span = record()["plane"]["WINGSPAN"].get<double>();
    EXPECT_GT(roll->sample(static_cast<float>(span / 40)), 0.3f);

    auto* model = p->get_node_as<orv::MeshInstance3D>("CG/body/Model");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->mesh(), nullptr);
    auto mat = std::dynamic_pointer_cast<orv::StandardMaterial3D>(model->material());
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->albedo_texture_path(), folder() + "/texture/0.jpg");
    EXPECT_NE(p->get_node_as<orv::Camera3D>("CG/Camera"), nullptr);
    orv::Node* gauges = p->get_node("CG/cockpit/GAUGES");
    ASSERT_NE(gauges, nullptr);
    // Counted upwards from GAUGES: cockpit is one level, CG two, the plane three. Putting a node
    // in between would break this.
    EXPECT_EQ(gauges->ancestor(3), p) << "the gauges sit three levels below the plane";
    for (const char* leg : {"moveParts/movePart_C", "moveParts/movePart_L", "moveParts/movePart_R"})
        EXPECT_NE(p->get_node_as<orv::Node3D>(leg), nullptr) << leg;
    auto* crash = p->get_node_as<orv::Area3D>("FX/AreaDestruc");
    ASSERT_NE(crash, nullptr);
    ASSERT_GT(crash->child_count(), 0);
    EXPECT_NE(dynamic_cast<orv::CollisionShape3D*>(crash->child(0)), nullptr)
        << "its first child is its shape";
    // Here only the two needed bits are tested, so the crash area may watch further layers, unlike
    // the runway detector below, whose mask must be the runway layer alone.
    EXPECT_TRUE(crash->get_collision_mask_bit(orvanta::kLayerGround) &&
                crash->get_collision_mask_bit(orvanta::kLayerWater));
    auto* runway_detector = p->get_node_as<orv::Area3D>("FX/SmkFX3");
    ASSERT_NE(runway_detector, nullptr);
    EXPECT_EQ(runway_detector->collision_mask(), orv::layer_bit(orvanta::kLayerRunway));
    for (const char* path :
         {"FX/AreaDIRT", "FX/SmkFX", "FX/SmkFX2", "FX/SmkFX3/Fx", "Sounds/Audio_gear", "Sounds/Audio_flap",
          "Sounds/Audio_touch", "Sounds/Audio_stall", "Sounds/Audio_stress", "Sounds/Audio_Alarm",
          "GrdFollower", "PosGround", "RayRef", "CoPilot", "FailureSys", "rainCone"})
        EXPECT_NE(p->get_node(path), nullptr) << path;

    // Surfaces the animation manager turns, found from its own place.
    orv::Node* anim = p->get_node("AnimManager");
    ASSERT_NE(anim, nullptr);
    // The fallback of -1 makes a missing property fail instead of passing for 0. The AI scene is
    // held to 1 for the same property.
    EXPECT_EQ(anim->extra_properties().value("gearFlag", -1), 0);
    for (const char* key : {"aileron_LPath", "aileron_RPath", "prof_LPath", "prof_RPath", "flapIn_LPath",
                            "flapIn_RPath", "flapEx_LPath", "flapEx_RPath"}) {
        // The paths are resolved from AnimManager itself, not from the plane's root, so moving
        // that node means rewriting all eight of them.
        const std::string path = anim->extra_properties().value(key, std::string());
        EXPECT_NE(anim->get_node(path), nullptr) << key << " -> " << path;
    }
    auto* player = p->get_node_as<orv::AnimationPlayer>("AnimationPlayer");
    ASSERT_NE(player, nullptr);
    for (const char* clip : {"Idle", "Gear", "Door", "Bounce"})
        EXPECT_TRUE(player->has_animation(clip)) << clip;
}

TEST_P(WorldPlanes, RestsOnItsWheelsWithTheCrashAreaClearOfTheGround) {
    orv::Node3D* p = load_into_tree(GetParam());
    ASSERT_NE(p, nullptr);
    // Height of a wheel sphere's lowest point over its parent's origin: centre minus radius. A
    // centre at 0.4 with radius 0.4 gives 0. A missing shape returns a huge number, so the check
    // fails cleanly instead of reading through null.
    const auto sphere_bottom = [&](const char* name) {
        auto* s = p->get_node_as<orv::CollisionShape3D>(name);
        return s ? s->position().y - s->shape().radius : 1e9f;
    };
    EXPECT_NEAR(sphere_bottom("Collision_L"), 0.0f, 1e-3)
        << "the plane's origin is on the ground under its wheels";
    EXPECT_NEAR(sphere_bottom("Collision_R"), 0.0f, 1e-3);
    auto* wheel = p->get_node_as<orv::CollisionShape3D>("Collision_L");
    auto* up = p->get_node_as<orv::CollisionShape3D>("Collision_C");
    ASSERT_TRUE(wheel && up);
    // Collision_C has to sit well above the main wheels, by more than 0.3, or the plane would rest
    // at nearly the same height with its gear up as with it down.
    EXPECT_GT(up->position().y, wheel->position().y + 0.3f) << "the gear-up height is the belly's";
    auto* ray = p->get_node_as<orv::RayCast3D>("RayCast");
    auto* ref = p->get_node_as<orv::Node3D>("RayRef");
    ASSERT_TRUE(ray && ref);
    EXPECT_LT(ref->position().y, 0.0f);
    // Start plus cast gives the height of the ray's end. It must lie below RayRef, which is itself
    // below the origin, so the ray still meets the ground when the plane stands on its wheels.
    EXPECT_LT(ray->position().y + ray->cast_to().y, ref->position().y)
        << "the ground ray reaches past the reference";
    auto* crash = p->get_node_as<orv::CollisionShape3D>("FX/AreaDestruc/Shape");
    ASSERT_NE(crash, nullptr);
    const float crash_bottom =
        p->get_node_as<orv::Node3D>("FX")->position().y + crash->position().y - crash->shape().size.y / 2;
    EXPECT_GT(crash_bottom, 0.5f) << "wheels down, the crash area stays off the ground";
    // Together with the line above this leaves a narrow band. If the belly sphere's centre is at
    // 1.5 and its radius 0.5, its bottom is at 1.0, and the crash area must end between 0.5 and
    // 1.0: any lower and it nears the ground on a normal roll, any higher and a belly landing
    // would not reach it.
    EXPECT_LT(crash_bottom, up->position().y - up->shape().radius) << "wheels up, the belly brings it down";
}

TEST_P(WorldPlanes, ModelIsBuiltToTheRecordsDimensionsWithTheTypesEnginesWingAndTail) {
    const TypeLook* look = nullptr;
    for (const auto& l : kLooks)
        if (GetParam() == l.name) look = &l;
    ASSERT_NE(look, nullptr);
    const orv::Value rec = record();
    EXPECT_EQ(rec["plane"]["ENGINESNUMBER"].get<int>(), look->engines);

    // The model's size matches the record.
    auto mesh = orv::Mesh::load(folder() + "/model/Model");
    ASSERT_NE(mesh, nullptr);
    const orv::AABB box = mesh->bounds();
    // Length runs along z and wingspan along x, each within 5 percent of the record: a length of
    // 30 accepts 28.5 to 31.5.
    EXPECT_NEAR(box.size.z, rec["plane"]["LENGTH"].get<double>(),
                0.05 * rec["plane"]["LENGTH"].get<double>());
    EXPECT_NEAR(box.size.x, rec["plane"]["WINGSPAN"].get<double>(),
                0.05 * rec["plane"]["WINGSPAN"].get<double>());

    // Engines, wing and tail where the type has them.
    const orv::Value d = read_json(folder() + "/model/design.json");
    // The entries below are indexed without further checks, so an absent or unreadable design file
    // has to stop the test here.
    ASSERT_TRUE(d.is_object());
    const double half_h = d["fuselage"]["height"].get<double>() / 2,
                 half_w = d["fuselage"]["diameter"].get<double>() / 2;
    int engines = 0, intakes = 0;
    for (const auto& e : d["engines"]) {
        const std::string kind = e["kind"];
        // Intakes are air openings, not engines, so they are neither placed nor counted one by
        // one.
        if (kind == "intake") {
            ++intakes;
            continue;
        }
        ++engines;
        // Behind the wing's root trailing edge is the rear; beside the body, the wing.
        const double x = std::abs(e["x"].get<double>()), z = e["z"].get<double>();
        // The wing's z is the middle of its root chord and smaller z is further aft, so the
        // trailing edge is half a chord below it. With z 0 and a chord of 4 it lies at -2.
        const double wing_te = d["wing"]["z"].get<double>() - d["wing"]["root_chord"].get<double>() / 2;
        // The rear is tested first, because engines mounted beside the tail are also outside the
        // body and would otherwise count as wing engines. With the edge at -2 and a half width of
        // 1.7, an engine at z -3.5 is rear, one at x 5 and z 1 is wing, and one at x 0 and z 1 is
        // fuselage.
        const std::string place = z < wing_te - 1 ? "rear" : (x > half_w + 0.3 ? "wing" : "fuselage");
        EXPECT_EQ(place, look->engine_place) << "engine at x " << x << " z " << z;
    }
    // However many intakes there are, they add a single engine: two intakes and no other entry
    // give 1.
    if (intakes) {
        EXPECT_EQ(std::string(look->engine_place), "fuselage");
        ++engines;  // one engine fed by the two side intakes
    }
    EXPECT_EQ(engines, look->engines);
    const double wy = d["wing"]["y"].get<double>();
    // The middle band is 30 percent of the half height to either side of the axis. With a half
    // height of 1.5 it runs from -0.45 to 0.45, so a wing at -1 is low and one at 0.2 is mid.
    const std::string wing = wy > 0.3 * half_h ? "high" : (wy < -0.3 * half_h ? "low" : "mid");
    EXPECT_EQ(wing, look->wing);
    // A tail without the on_fin entry counts as mounted on the fuselage.
    EXPECT_EQ(d["htail"].value("on_fin", false), look->tail_on_fin);

    orv::Node3D* p = load_into_tree(GetParam());
    ASSERT_NE(p, nullptr);
    int props = 0;
    // Each comparison adds 0 or 1, so a jet without the cones ends at 0.
    for (const char* n : {"CG/body/prop1_cone", "CG/body/prop2_cone"}) props += p->get_node(n) != nullptr;
    EXPECT_EQ(props, look->propellers);
}

TEST_P(WorldPlanes, LiveriesAndThumbnailsAreDrawnForThePlane) {
    const bool is_private = record()["plane"]["PRIVATE"].get<bool>();
    // An unresolved path becomes an empty image, leaving the caller to decide whether that is a
    // failure.
    const auto picture = [&](const std::string& rel) {
        auto full = orv::content().resolve(folder() + "/" + rel);
        return full ? orv::Image::load(*full) : orv::Image();
    };
    const orv::Image own = picture("texture/0.jpg");
    ASSERT_FALSE(own.empty());
    if (is_private) {
        // A private plane keeps its one picture, so finding even the first numbered livery is an
        // error.
        EXPECT_FALSE(orv::content().resolve(folder() + "/texture/1.jpg").has_value());
    } else {
        std::vector<orv::Image> liveries;
        for (int id = 1; id <= 7; ++id) {
            liveries.push_back(picture("texture/" + std::to_string(id) + ".jpg"));
            // The liveries are put on the same model as the plane's own picture, so their width
            // must agree with it.
            ASSERT_EQ(liveries.back().width(), own.width()) << id;
        }
        // Compares every pair once, 21 for seven liveries, to catch a picture that was copied
        // under another number.
        for (size_t a = 0; a < liveries.size(); ++a)
            for (size_t b = a + 1; b < liveries.size(); ++b)
                EXPECT_FALSE(liveries[a] == liveries[b]) << a + 1 << " vs " << b + 1;
    }
    for (const char* thumb : {"thumb/SView.png", "thumb/2View.png"}) {
        const orv::Image t = picture(thumb);
        ASSERT_FALSE(t.empty()) << thumb;
        // Counts the pixels that are not fully transparent. For a 120 by 60 thumbnail of 7200
        // pixels the count must lie above 600 and below 5400, which rules out both an empty
        // picture and one with a filled background.
        int covered = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) covered += t.pixel(x, y).a > 0;
        EXPECT_GT(covered, t.width() * t.height() / 12) << thumb << " shows the plane";
        EXPECT_LT(covered, t.width() * t.height() * 3 / 4) << thumb << " on a clear background";
    }
}

TEST_P(WorldPlanes, MovingPartsSitWhereTheirScriptsReachThem) {
    orv::Node3D* p = load_into_tree(GetParam());
    ASSERT_NE(p, nullptr);
    auto* door = dynamic_cast<orvanta::doorActor*>(p->get_node("CG/body/Door"));
    ASSERT_NE(door, nullptr);
    // Door, body, CG, plane: the same fixed depth as the gauges have, so the door cannot be
    // regrouped under another node.
    EXPECT_EQ(door->ancestor(3), p) << "the door finds its plane three levels up";
    EXPECT_TRUE(door->is_slide);
    EXPECT_GT(door->distance, 0.5);
    EXPECT_LT(door->distance, 1.2);
    for (const char* w :
         {"moveParts/movePart_C/wheelC", "moveParts/movePart_L/wheelL", "moveParts/movePart_R/wheelR"})
        EXPECT_NE(dynamic_cast<orvanta::weel*>(p->get_node(w)), nullptr) << w;
    EXPECT_NE(dynamic_cast<orvanta::throttle_knob*>(p->get_node("CG/cockpit/throttle/knob")), nullptr);
    auto* y = dynamic_cast<orvanta::yoke*>(p->get_node("CG/cockpit/yoke"));
    ASSERT_NE(y, nullptr);
    EXPECT_NE(y->get_node("post/Yoke"), nullptr);
    auto* left = dynamic_cast<orvanta::Monitor01*>(p->get_node("CG/cockpit/monitor_L"));
    auto* right = dynamic_cast<orvanta::Monitor01*>(p->get_node("CG/cockpit/monitor_R"));
    ASSERT_TRUE(left && right);
    // With one shared material, a change made for one monitor would appear on the other as well.
    EXPECT_NE(left->material(), right->material()) << "each monitor has its own material";
    // The main wheels' shapes stay with the body.
    for (const char* s : {"Collision_L", "Collision_R"})
        EXPECT_EQ(dynamic_cast<orvanta::CollisionWheel*>(p->get_node(s)), nullptr) << s;
    if (orv::Node* body = p->get_node("CG/body"))
        for (const auto& c : body->children()) {
            // Propeller cones are found by name and must be spinning parts like the wheels. A type
            // without such nodes has nothing to check here.
            if (c->name().find("cone") != std::string::npos) {
                EXPECT_NE(dynamic_cast<orvanta::weel*>(c.get()), nullptr) << c->name();
            }
        }
}

TEST_P(WorldPlanes, GearClipRetractsAndExtendsTheLegsAndSaysWhenItIsDone) {
    orv::Node3D* p = load_into_tree(GetParam());
    ASSERT_NE(p, nullptr);
    auto* player = p->get_node_as<orv::AnimationPlayer>("AnimationPlayer");
    auto* leg = p->get_node_as<orv::Node3D>("moveParts/movePart_L");
    auto* door = p->get_node_as<orv::Node3D>("CG/body/Door");
    ASSERT_TRUE(player && leg && door);
    std::vector<std::string> finished;
    player->animation_finished.connect([&](const std::string& n) { finished.push_back(n); });
    // In manual mode the clips move only through advance(), so the test controls the time exactly
    // and needs no frames of the tree.
    player->set_process_mode(orv::AnimationPlayer::ProcessMode::Manual);
    player->play("Gear");
    player->play("Door");  // the door clip runs beside the gear clip
    // 150 steps of a sixtieth make 2.5 seconds, within which both clips must come to their end.
    for (int i = 0; i < 150; ++i) player->advance(1.0 / 60);
    // The order counts too: the gear clip must report its end no later than the door clip, and
    // each exactly once.
    EXPECT_EQ(finished, (std::vector<std::string>{"Gear", "Door"}));
    EXPECT_LT(leg->rotation_degrees().z, -80.0f) << "the left leg folds in";
    // The door clip only times the door: the door actor alone moves the door.
    EXPECT_FLOAT_EQ(door->position().z, 0.0f) << "the clip never moves the door actor's node";
    // Emptied so that the next check sees only what the backward run reports.
    finished.clear();
    player->play_backwards("Gear");
    for (int i = 0; i < 150; ++i) player->advance(1.0 / 60);
    EXPECT_EQ(finished, (std::vector<std::string>{"Gear"}));
    // Extended legs have no rotation, so running the clip back must bring the leg to zero and not
    // merely near it.
    EXPECT_NEAR(leg->rotation_degrees().z, 0.0f, 0.01f);
}

TEST_P(WorldPlanes, ParkedAtAStartPositionItStandsOnTheRunway) {
    orvanta::world* w = open("Scena");
    ASSERT_NE(w, nullptr);
    orv::Node3D* plane = orvanta::park_plane(w, GetParam(), "NHY");
    ASSERT_NE(plane, nullptr);
    auto* body = dynamic_cast<orv::KinematicBody3D*>(plane);
    ASSERT_NE(body, nullptr);
    // The airport's INSTANCER node marks the start position, and its height is what the plane's
    // origin is measured against after the pushing.
    const glm::vec3 start = w->get_node_as<orv::Node3D>("NHY/INSTANCER")->global_position();
    frames(1);
    // The length of the difference is near zero only when all three axes carry the scale.
    EXPECT_NEAR(glm::length(plane->scale() - glm::vec3(orvanta::kFlightPlaneScale)), 0.0f, 1e-4f);
    // Pressing down does not sink it: the wheels meet the runway's ground.
    for (int i = 0; i < 30; ++i) body->move_and_slide({0, -3, 0}, {0, 1, 0});
    // The height check catches sinking as well as floating; the floor flag after it proves there
    // is real contact and not just a matching height.
    EXPECT_NEAR(plane->global_position().y, start.y, 0.03f);
    EXPECT_TRUE(body->is_on_floor());
    bool ground = false;
    // One contact with exactly the ground layer is enough, whatever else the body touches.
    for (const auto& c : body->slide_collisions())
        ground |= c.collider_layer == orv::layer_bit(orvanta::kLayerGround);
    EXPECT_TRUE(ground) << "the contact is on the ground layer, as the flight model counts it";
}

INSTANTIATE_TEST_SUITE_P(World, WorldPlanes, ::testing::ValuesIn(all_planes()), [](const auto& info) {
    // GoogleTest allows only letters, digits and underscores in these names, so AN-26 becomes
    // AN_26. Two planes whose names differ only in that character would clash.
    std::string n = info.param;
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
});

// Adds nothing of its own; the separate type gives the AI scenes their own parameter list, and the
// flown-scene tests are not repeated for it.
class WorldAIPlanes : public WorldPlanes {};

TEST_P(WorldAIPlanes, AISceneCarriesThePilotRaysAndClipsOfTheTraffic) {
    // The scene's name repeats the folder's, so A319 loads AI_A319 from the A319 folder.
    orv::Node3D* p = load_into_tree("AI_" + GetParam());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->is_in_group("AIPlanes"));
    EXPECT_STREQ(p->class_name(), "FS_AI") << "the AI flight model on the root";
    EXPECT_EQ(p->get_property("planeID"), orv::Value(record()["plane"]["ID"].get<int>()));
    // Compared without a tolerance, so the scene has to store this very number.
    EXPECT_EQ(p->get_property("pushFactor"), orv::Value(0.38));
    ASSERT_NE(p->get_node("AIComander"), nullptr);
    EXPECT_STREQ(p->get_node("AIComander")->class_name(), "AIComander");
    auto* radar = p->get_node_as<orv::RayCast3D>("RayCastRadarAlt");
    ASSERT_NE(radar, nullptr);
    EXPECT_FALSE(radar->is_enabled()) << "switched on at the start of the final leg";
    EXPECT_EQ(radar->cast_to(), glm::vec3(0, -30, 0));
    EXPECT_NE(p->get_node_as<orv::RayCast3D>("RayCastFront"), nullptr);
    EXPECT_NE(p->get_node_as<orv::MeshInstance3D>("CG/body/Model"), nullptr);
    EXPECT_EQ(p->get_node("CG/Camera"), nullptr) << "AI planes have no cockpit";
    // AI planes start with the flag at 1, where the flown scene has 0, and again -1 stands for a
    // missing entry.
    EXPECT_EQ(p->get_node("AnimManager")->extra_properties().value("gearFlag", -1), 1);
    auto* player = p->get_node_as<orv::AnimationPlayer>("AnimationPlayer");
    ASSERT_NE(player, nullptr);
    for (const char* clip : {"InstanceFlying", "Gear", "Bounce"})
        EXPECT_TRUE(player->has_animation(clip)) << clip;
    for (const char* path : {"FX/AreaDestruc", "Sounds", "GrdFollower", "RayCast", "RayRef", "PosGround",
                             "Collision_L", "Collision_R", "Collision_C", "moveParts/movePart_C"})
        EXPECT_NE(p->get_node(path), nullptr) << path;
}

// Only the airliners, because the private planes have no AI scene to load.
INSTANTIATE_TEST_SUITE_P(World, WorldAIPlanes, ::testing::ValuesIn(kAirliners), [](const auto& info) {
    std::string n = info.param;
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
});

// Opens no scene, but needs the fixture because its SetUp selects the content in which the files
// are looked up.
TEST_F(WorldTree, PrivatePlanesHaveNoAIScene) {
    for (const std::string& name : kPrivate)
        EXPECT_FALSE(orv::content()
                         .resolve("Assets/Fabs/Airliners/" + name + "/AI_" + name + ".scene.json")
                         .has_value())
            << name;
}

}  // namespace
