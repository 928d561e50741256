// Areas at rest: a step only queries again the areas near something that
// moved, so every change that does not move an area or what it touches must
// still be seen at the next step, while a body moving far away changes nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "area_signal_log.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

using namespace orv;

namespace {

using Log = std::vector<std::string>;

// A zone with the player and a small area inside it, a body just outside, and
// a body far away that moves every tick.
struct RestWorld {
    SceneTree tree;
    Node3D* root = nullptr;
    // Signals of the areas in order of arrival, the area's name first: "Zone+player" is a body
    // entering, "Zone-player" one leaving, and a ">" before the second name marks an area instead
    // of a body.
    Log log;
    Area3D* zone = nullptr;
    Area3D* other = nullptr;
    KinematicBody3D* player = nullptr;
    KinematicBody3D* near = nullptr;
    KinematicBody3D* far = nullptr;

    RestWorld() {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        zone = area("Zone", Shape3D::box({4, 4, 4}), {0, 0, 0});
        player = body("player", Shape3D::sphere(0.5f), {0, 0, 0});
        near = body("Near", Shape3D::sphere(0.5f), {3, 0, 0});  // 0.5 outside the zone
        // Spans 1 to 2 in x and y, inside the zone's -2 to 2. Its centre is 2.1 from the player's
        // where contact needs 1, so it meets the zone but not the player.
        other = area("Other", Shape3D::sphere(0.5f), {1.5f, 1.5f, 0});
        far = body("Far", Shape3D::sphere(0.5f), {50, 0, 0});
    }
    template <class T>
    T* object(const std::string& name, Shape3D shape, glm::vec3 pos) {
        auto* o = root->add<T>(name);
        o->template add<CollisionShape3D>("Shape")->set_shape(std::move(shape));
        o->set_position(pos);
        return o;
    }
    KinematicBody3D* body(const std::string& name, Shape3D shape, glm::vec3 pos) {
        return object<KinematicBody3D>(name, std::move(shape), pos);
    }
    Area3D* area(const std::string& name, Shape3D shape, glm::vec3 pos) {
        auto* a = object<Area3D>(name, std::move(shape), pos);
        areatest::log_signals(a, log);
        return a;
    }
    // Far moves before each step, so the world is not wholly still while the areas rest. It drifts
    // just 0.01 a tick, so once a case has placed it inside the zone it stays there through the
    // later steps.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            far->translate({0.01f, 0, 0});
            tree.iteration(1.0 / 60.0);
        }
    }
};

struct RestCase {
    // Also becomes the test's name, so it must stay unique after the name function below has
    // replaced its punctuation and spaces.
    const char* what;
    // Runs once on the settled world. Signals raised by ticks inside it land in the log too and
    // belong in expected.
    std::function<void(RestWorld&)> change;
    Log expected;
};

class PhysicsAreaRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(PhysicsAreaRest, AChangeWithoutMotionIsSeenAtTheNextStep) {
    const auto& c = GetParam();
    RestWorld w;
    w.ticks(3);
    // Fatal, since the cases only make sense from this start: the first steps bring one entry for
    // each touching pair and direction, and clearing the log then leaves just what the change
    // causes.
    ASSERT_EQ(w.log, (Log{"Zone+player", "Zone+>Other", "Other+>Zone"}));
    w.log.clear();
    c.change(w);
    w.ticks(1);
    EXPECT_EQ(w.log, c.expected) << c.what;
    // And nothing more while the world stays at rest.
    w.ticks(3);
    EXPECT_EQ(w.log, c.expected) << c.what << ": later steps";
}

// Filters work one way. With mask 2 the zone drops the player and Other, but Other still lists the
// zone, because its own mask and the zone's layer are as before. Taking the zone's shape away ends
// the contact for both, hence the extra "Other->Zone". For the growing shape, Near at x = 3
// reaches to 1.5 with radius 1.5, past the zone's face at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsAreaRest,
    ::testing::Values(
        RestCase{"nothing", [](RestWorld&) {}, {}},
        RestCase{"body layer", [](RestWorld& w) { w.player->set_collision_layer(2); }, {"Zone-player"}},
        RestCase{"body layer set as a property",
                 [](RestWorld& w) { ASSERT_TRUE(w.player->set_property("collision_layer", Value(2))); },
                 {"Zone-player"}},
        RestCase{"body layer bit switched off",
                 [](RestWorld& w) { w.player->set_collision_layer_bit(1, false); },
                 {"Zone-player"}},
        RestCase{"area mask set as a property",
                 [](RestWorld& w) { ASSERT_TRUE(w.zone->set_property("collision_mask", Value(2))); },
                 {"Zone-player", "Zone->Other"}},
        RestCase{"area mask bit switched off",
                 [](RestWorld& w) { w.zone->set_collision_mask_bit(1, false); },
                 {"Zone-player", "Zone->Other"}},
        RestCase{"not monitorable set as a property",
                 [](RestWorld& w) { ASSERT_TRUE(w.other->set_property("monitorable", false)); },
                 {"Zone->Other"}},
        RestCase{"not monitoring set as a property",
                 [](RestWorld& w) { ASSERT_TRUE(w.zone->set_property("monitoring", false)); },
                 {"Zone-player", "Zone->Other"}},
        RestCase{
            "area mask", [](RestWorld& w) { w.zone->set_collision_mask(2); }, {"Zone-player", "Zone->Other"}},
        RestCase{"not monitorable", [](RestWorld& w) { w.other->set_monitorable(false); }, {"Zone->Other"}},
        RestCase{"a shape grows into the zone",
                 [](RestWorld& w) { w.near->shapes()[0]->set_shape(Shape3D::sphere(1.5f)); },
                 {"Zone+Near"}},
        RestCase{"a body placed inside",
                 [](RestWorld& w) {
                     w.far->set_position({-1, -1, 0});
                 },
                 {"Zone+Far"}},
        RestCase{"a body synced, then taken out and put back inside before the step",
                 [](RestWorld& w) {
                     w.far->translate({1, 0, 0});
                     PhysicsWorld::of(w.root)->sync();  // the world reads its move first
                     // The unique_ptr keeps the node alive while it is out of the tree, so w.far
                     // stays valid for the lines and ticks that follow.
                     std::unique_ptr<Node> out = w.root->remove_child(w.far);
                     w.root->add_child(std::move(out));
                     w.far->set_position({-1, -1, 0});
                 },
                 {"Zone+Far"}},
        RestCase{"the zone moved away, then a body placed inside it there",
                 [](RestWorld& w) {
                     // The zone now spans 18 to 22 in x, away from the player and Other. The leave
                     // signals come during the two ticks below, ahead of "Zone+Far" in the list;
                     // Far at 19 is inside only at the new place.
                     w.zone->set_position({20, 0, 0});
                     w.ticks(2);  // settled at its new place
                     w.far->set_position({19, -1, 0});
                 },
                 {"Zone-player", "Zone->Other", "Other->Zone", "Zone+Far"}},
        RestCase{"a body added inside",
                 [](RestWorld& w) {
                     // This point is inside the zone and about 2.5 from Other's centre, so only
                     // the zone reports the new body.
                     w.body("New", Shape3D::sphere(0.5f), {-1, 1, 0});
                 },
                 {"Zone+New"}},
        RestCase{"the zone's shape removed",
                 [](RestWorld& w) { w.zone->remove_child(w.zone->shapes()[0]).reset(); },
                 {"Zone-player", "Zone->Other", "Other->Zone"}},
        RestCase{"the zone's shape disabled",
                 [](RestWorld& w) { w.zone->shapes()[0]->set_disabled(true); },
                 {"Zone-player", "Zone->Other", "Other->Zone"}},
        RestCase{"a second zone shape far away, then the first removed",
                 [](RestWorld& w) {
                     auto* s = w.zone->add<CollisionShape3D>("Far shape");
                     s->set_shape(Shape3D::box({1, 1, 1}));
                     s->set_position({-20, 0, 0});
                     w.ticks(2);  // settled: only the removal is new at the next step
                     // The zone still has a shape afterwards, 20 units off and touching nothing,
                     // so its old contacts must end although it is not left without shapes.
                     // reset() destroys the removed node at once.
                     w.zone->remove_child(w.zone->shapes()[0]).reset();
                 },
                 {"Zone-player", "Zone->Other", "Other->Zone"}}),
    [](const ::testing::TestParamInfo<RestCase>& info) {
        std::string n = info.param.what;
        // gtest accepts only letters, digits and underscores here: "the zone's shape" turns into
        // "the_zone_s_shape". The cast matters because isalnum is undefined for a negative char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Setting a layer, a mask or a flag to the value it has is no change: the
// areas at rest keep their lists without a query. A real change queries them.
TEST(PhysicsAreaRest, FiltersSetAgainUnchangedQueryNothing) {
    RestWorld w;
    w.ticks(3);
    PhysicsWorld* world = PhysicsWorld::of(w.root);
    // Taken once the areas have settled, so the first queries are not counted.
    const uint64_t before = world->area_queries();
    for (int i = 0; i < 5; ++i) {
        w.player->set_collision_layer(w.player->collision_layer());
        w.zone->set_collision_mask(w.zone->collision_mask());
        // Bit 1 is already on in the player's layer, so this too changes nothing.
        w.player->set_collision_layer_bit(1, true);
        ASSERT_TRUE(w.zone->set_property("collision_mask", Value(w.zone->collision_mask())));
        w.zone->set_monitoring(true);
        w.other->set_monitorable(true);
        w.ticks(1);
    }
    EXPECT_EQ(world->area_queries(), before) << "nothing changed, nothing moved near the areas";
    w.player->set_collision_layer(2);
    w.ticks(1);
    EXPECT_GE(world->area_queries(), before + 2) << "a real change queries the areas again";
    EXPECT_EQ(w.log, (Log{"Zone+player", "Zone+>Other", "Other+>Zone", "Zone-player"}));
}

TEST(PhysicsAreaRest, ABodyMovingOutAndBackIsSeenBothWays) {
    RestWorld w;
    w.ticks(1);
    w.log.clear();
    // At x = 10 the player is clear of the zone, whose face is at 2. The second tick each way
    // would show a repeated signal, as the exact list allows one leave and one enter.
    w.player->set_position({10, 0, 0});
    w.ticks(2);
    w.player->set_position({0, 0, 0});
    w.ticks(2);
    EXPECT_EQ(w.log, (Log{"Zone-player", "Zone+player"}));
}

}  // namespace
