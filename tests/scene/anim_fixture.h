/*
 * Builds a fresh scene tree in SetUp, whose root holds an empty HUD and a World node, and place()
 * then puts an aircraft into World from its scene data with the root's script swapped for the test
 * plane. Tests write the flight state on that plane, send commands with tap() and move time on
 * with frames() or seconds(), at 60 steps a second. SetUp has to run before place(), which needs
 * the registered classes and the World node. The tree owns all nodes; the raw pointers in the
 * fixture only borrow them.
 */
#pragma once
// A headless flight scene for the plane animation and effect tests: the
// game's own aircraft scene (its animation manager, clips, effect areas,
// shapes) on a stand-in plane whose flight state the test sets by hand, a
// stand-in flight scene root, and a sound node that counts its one-shots.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/game_manager.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/AreaDestruc.h"
#include "game/register_game.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace animtest {

using namespace orvanta;

// The plane: the aircraft scene's root with a flight state the test writes.
class AnimTestPlane : public orv::KinematicBody3D, public FlightState, public PlaneCrashLink {
    ORV_CLASS(AnimTestPlane, orv::KinematicBody3D)
public:
    // One entry for each calldestruct call, in order, holding the argument it was given.
    std::vector<bool> crashes;
    void calldestruct(bool hitw) override { crashes.push_back(hitw); }
};

class CountingSounds : public orv::Node, public PlaneSoundsLink {
    ORV_CLASS(CountingSounds, orv::Node)
public:
    int gears = 0, flaps = 0, touches = 0;
    void stress(bool) override {}
    void gear() override { ++gears; }
    void flap() override { ++flaps; }
    void touch() override { ++touches; }
};

class AnimTestScene : public orv::Node, public FlightSceneLink {
    ORV_CLASS(AnimTestScene, orv::Node)
public:
    // Handed out by using_vstick(), so a test switches to the thumb stick by setting it.
    bool vstick = false;
    void call_destruct(bool) override {}
    CheckListLink* check_list_link() override { return nullptr; }
    bool using_vstick() const override { return vstick; }
};

// place() writes two of these class names into the scene data as script names, so they must be
// registered before a scene is instantiated.
inline void register_test_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<AnimTestPlane>();
    db.register_class<CountingSounds>();
    db.register_class<AnimTestScene>();
}

// Parses the scene file into plain data rather than a packed scene, so that place() can change it
// first. A path that does not resolve fails the test and gives an empty value.
inline orv::Value read_scene_data(const std::string& path) {
    const auto full = orv::content().resolve(path, orv::PackedScene::extensions());
    EXPECT_TRUE(full.has_value()) << path;
    if (!full) return {};
    std::ifstream file(*full);
    std::stringstream text;
    text << file.rdbuf();
    return orv::Value::parse(text.str());
}

// Looks at direct children only and returns a pointer into the data itself, so writing through it
// changes the scene; null if the name is absent.
inline orv::Value* child_data(orv::Value& node, const std::string& name) {
    for (orv::Value& c : node["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

class AnimScene : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        register_game_classes();
        register_test_classes();
        orvtest::use_real_content();
        // Drops what earlier tests left in the resource cache.
        orv::resources().clear();
        orv::os().set_user_data_dir(user.str());
        // Some tests call SetUp again for each case; this then destroys the former tree, and
        // pointers into it are no longer valid.
        tree_ = std::make_unique<orv::SceneTree>();
        ASSERT_TRUE(tree().input().load_map_file(orvtest::source_content_dir() + "/input_map.json"));
        gm = static_cast<GameManager*>(tree().add_global(std::make_unique<GameManager>()));
        // Under this value the gear key works; the preview tests set 1 or 3, where it is ignored.
        gm->currentSCN = 2;
        gm->rng.seed(7);
        auto s = std::make_unique<AnimTestScene>();
        s->set_name("Scena");
        s->add<orv::Node>("HUD");
        world = s->add<orv::Node3D>("World");
        scene = s.get();
        tree().change_scene_to_now(std::move(s));
    }

    orv::SceneTree& tree() { return *tree_; }

    // Places the game's aircraft scene (player or AI) in the world as `player`,
    // on the stand-in plane; `edit` may change the scene data first.
    AnimTestPlane* place(const std::string& scene_path, const std::function<void(orv::Value&)>& edit = {}) {
        orv::Value data = read_scene_data(scene_path);
        data["script"] = "AnimTestPlane";
        // The whole Sounds node is replaced, children included, by a bare counter. The edit
        // callback runs afterwards and sees the data with both swaps made.
        if (orv::Value* snd = child_data(data, "Sounds"))
            *snd = {{"name", "Sounds"}, {"type", "Node"}, {"script", "CountingSounds"}};
        if (edit) edit(data);
        auto packed = orv::PackedScene::from_text(data.dump(), scene_path + " on a test plane");
        std::unique_ptr<orv::Node> node = packed ? packed->instantiate() : nullptr;
        EXPECT_TRUE(node && dynamic_cast<AnimTestPlane*>(node.get()));
        // GoogleTest's ASSERT macros need a void function, so the check is repeated here to leave
        // with null.
        if (!node || !dynamic_cast<AnimTestPlane*>(node.get())) return nullptr;
        node->set_name("player");
        auto* p = static_cast<AnimTestPlane*>(node.get());
        p->set_scale(glm::vec3(0.15f));
        plane = static_cast<AnimTestPlane*>(world->add_child(std::move(node)));
        sounds = dynamic_cast<CountingSounds*>(plane->find_child("Sounds"));
        return plane;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) tree().iteration(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame: 2.2 s gives 132.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    // A press and release of an action, one frame each.
    void tap(const std::string& action) {
        tree().input().action_press(action);
        frames(1);
        tree().input().action_release(action);
        frames(1);
    }

    orv::StaticBody3D* add_body(const std::string& name, int layer, glm::vec3 size, glm::vec3 pos) {
        auto* b = world->add<orv::StaticBody3D>(name);
        // Layers count from 1: layer 1 sets bit 0 and layer 3 gives 1 << 2 = 4. The empty mask
        // means the body itself looks for no others.
        b->set_collision_layer(1u << (layer - 1));
        b->set_collision_mask(0);
        auto* s = b->add<orv::CollisionShape3D>("Shape");
        s->set_shape(orv::Shape3D::box(size));
        b->set_position(pos);
        return b;
    }

    orvtest::TempDir user;
    // Declared after the user directory, so the tree is destroyed before the directory is.
    std::unique_ptr<orv::SceneTree> tree_;
    GameManager* gm = nullptr;
    AnimTestScene* scene = nullptr;
    orv::Node3D* world = nullptr;
    AnimTestPlane* plane = nullptr;
    CountingSounds* sounds = nullptr;
};

}  // namespace animtest
