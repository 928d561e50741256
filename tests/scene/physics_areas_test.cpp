// Areas: bodies and areas entering and leaving under layers, masks and the
// monitoring flags; the order of the signals; disabled shapes and freed
// bodies; and a shift of the whole world, which must fire nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

// One frame of exactly one 60 Hz step: a test that counts ticks also counts steps, so distances
// below come out as speed per tick times ticks.
constexpr double kTick = 1.0 / 60.0;

// The signal handlers made in watch() hold a pointer to this struct and write to its log, so a
// World has to stay where it was built for as long as its areas can fire.
struct World {
    SceneTree tree;
    Node3D* root = nullptr;
    std::vector<std::string> log;  // "Area+Body", "Area-Body", "Area+>Other", "Area->Other"
    World() {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        // The raw pointer is taken before the move, because the tree owns the node from then on.
        root = r.get();
        tree.change_scene_to_now(std::move(r));
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(kTick);
    }
    // Builds an object with one shape child, places it relative to its parent and leaves ownership
    // with that parent. Nothing is logged for it, so an Area3D made straight through here overlaps
    // in silence; several tests use that to keep a partner's signals out of the log.
    template <class T>
    T* object(Node* parent, const std::string& name, Shape3D shape, glm::vec3 pos) {
        auto* o = parent->add<T>(name);
        auto* s = o->template add<CollisionShape3D>("Shape");
        s->set_shape(std::move(shape));
        o->set_position(pos);
        return o;
    }
    // Same as object(), but with the area's signals recorded. Without a parent the area hangs from
    // the root; with one, pos is local and the area rides along.
    Area3D* area(const std::string& name, Shape3D shape, glm::vec3 pos, Node* parent = nullptr) {
        auto* a = object<Area3D>(parent ? parent : root, name, std::move(shape), pos);
        watch(a);
        return a;
    }
    void watch(Area3D* a) {
        // The area's name is copied when the handlers are connected, while the other object's name
        // is read as the signal fires, so that object must still be alive then.
        const std::string n = a->name();
        a->body_entered.connect([this, n](Node* b) { log.push_back(n + "+" + b->name()); });
        a->body_exited.connect([this, n](Node* b) { log.push_back(n + "-" + b->name()); });
        a->area_entered.connect([this, n](Area3D* b) { log.push_back(n + "+>" + b->name()); });
        a->area_exited.connect([this, n](Area3D* b) { log.push_back(n + "->" + b->name()); });
    }
};

using Log = std::vector<std::string>;

// --- a body passing through an area ----------------------------------------------------------

struct PassCase {
    const char* what;
    uint32_t area_mask;
    uint32_t body_layer;
    bool monitoring;
    // Expected result: monitoring is on and mask and layer share a bit. For example 2 | 8 against
    // 8 | 16 share the 8, while 2 against 1 share none.
    bool detected;
};

class PhysicsAreaPass : public ::testing::TestWithParam<PassCase> {};

// The gate reaches 1 from the origin and the sphere's radius is 0.5, so they overlap while the
// plane's x is between -1.5 and 1.5. That lasts for many ticks, yet the log may hold just one
// entry and one exit.
TEST_P(PhysicsAreaPass, EntersAndLeavesOnceWhenTheMaskSeesTheBody) {
    const auto& c = GetParam();
    World w;
    auto* gate = w.area("Gate", Shape3D::box({2, 2, 2}), {0, 0, 0});
    gate->set_collision_mask(c.area_mask);
    gate->set_monitoring(c.monitoring);
    auto* plane = w.object<KinematicBody3D>(w.root, "player", Shape3D::sphere(0.5f), {-5, 0, 0});
    plane->set_collision_layer(c.body_layer);

    std::vector<size_t> overlap_counts;
    for (int i = 0; i < 100; ++i) {  // 10 units at 6 per second, through the gate
        plane->translate({0.1f, 0, 0});
        w.ticks(1);
        overlap_counts.push_back(gate->get_overlapping_bodies().size());
        // By now the plane has made 51 steps of 0.1 from -5, so it stands at x = 0.1, well inside
        // the gate.
        if (i == 50) {
            EXPECT_EQ(gate->overlaps_body(plane), c.detected) << c.what;
        }
    }
    if (c.detected) {
        EXPECT_EQ(w.log, (Log{"Gate+player", "Gate-player"})) << c.what;
        EXPECT_EQ(overlap_counts[50], 1u) << c.what;
    } else {
        EXPECT_TRUE(w.log.empty()) << c.what;
    }
    // After 100 steps the plane is at x = 5, clear of the gate, so the list must be empty whether
    // or not it was ever filled.
    EXPECT_EQ(overlap_counts.back(), 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsAreaPass,
                         ::testing::Values(PassCase{"same layer", 1, 1, true, true},
                                           PassCase{"one shared bit", 2 | 8, 8 | 16, true, true},
                                           PassCase{"other layer", 2, 1, true, false},
                                           PassCase{"monitoring off", 1, 1, false, false}));

TEST(PhysicsAreaPass, EntryIsWorkedOutAfterTheBodiesMovedInTheTick) {
    World w;
    auto* gate = w.area("Gate", Shape3D::box({2, 2, 2}), {0, 0, 0});
    // The hook is filled in only after the object exists, since the lambda needs the pointer to
    // it; until then it is empty and must be tested before the call.
    struct Jumper : KinematicBody3D {
        std::function<void()> tick;
        void _physics_process(double d) override {
            if (tick) tick();
            KinematicBody3D::_physics_process(d);
        }
    };
    auto* plane = w.object<Jumper>(w.root, "player", Shape3D::sphere(0.5f), {-50, 0, 0});
    bool seen_in_tick = false;
    // The flag stays false both when the signal never fires and when it fires in a later step than
    // the first.
    gate->body_entered.connect([&](Node*) { seen_in_tick = w.tree.clock().physics_ticks == 1; });
    plane->tick = [&] { plane->set_position({0, 0, 0}); };  // the gate's update ran before this move
    w.ticks(1);
    EXPECT_TRUE(seen_in_tick);
    EXPECT_EQ(w.log, (Log{"Gate+player"}));
}

// At 0.5 per tick from x = -3 the body is at -1 after four ticks, inside the 1.5 reach of gate and
// sphere together, and at 2 after ten, outside it. The areas must be updated although the gate's
// own processing is off and the script never calls the base method.
TEST(PhysicsAreaPass, AScriptThatOnlyMovesItsBodyStillGetsTheStep) {
    World w;
    auto* gate = w.area("Gate", Shape3D::box({2, 2, 2}), {0, 0, 0});
    gate->set_physics_process(false);  // nothing else in the world asks for the step
    struct Pilot : KinematicBody3D {
        void _physics_process(double) override { move_and_collide({0.5f, 0, 0}); }  // no base call
    };
    w.object<Pilot>(w.root, "player", Shape3D::sphere(0.5f), {-3, 0, 0});
    w.ticks(4);
    EXPECT_EQ(w.log, (Log{"Gate+player"}));
    w.ticks(6);
    EXPECT_EQ(w.log, (Log{"Gate+player", "Gate-player"}));
}

// --- monitoring, monitorable and shapes -------------------------------------------------------

TEST(PhysicsAreaFlags, MonitoringOffEmptiesTheListsAndOnAgainFindsWhatIsThere) {
    World w;
    auto* zone = w.area("Zone", Shape3D::box({4, 4, 4}), {0, 0, 0});
    w.object<KinematicBody3D>(w.root, "player", Shape3D::sphere(0.5f), {0, 0, 0});
    // Other touches the zone but not the player: their centres are 1.5 apart and their radii add
    // up to 1. That is why the log has no entry of the player into Other.
    auto* other = w.area("Other", Shape3D::sphere(0.5f), {1.5f, 0, 0});
    w.ticks(1);
    EXPECT_EQ(w.log, (Log{"Zone+player", "Zone+>Other", "Other+>Zone"}));
    w.log.clear();
    zone->set_monitoring(false);
    w.ticks(1);
    // Switching off lets go of everything held, with exit signals, bodies before areas. Other
    // keeps the zone in its list, so it logs nothing here and nothing again when the zone looks
    // once more.
    EXPECT_EQ(w.log, (Log{"Zone-player", "Zone->Other"}));
    EXPECT_TRUE(zone->get_overlapping_bodies().empty());
    EXPECT_TRUE(other->overlaps_area(zone)) << "a zone that does not look can still be seen";
    w.log.clear();
    zone->set_monitoring(true);
    w.ticks(1);
    EXPECT_EQ(w.log, (Log{"Zone+player", "Zone+>Other"}));
}

// The two flags act in opposite directions: monitorable decides whether others see an area,
// monitoring whether it sees them. B therefore still finds A while A finds nothing.
TEST(PhysicsAreaFlags, AnAreaThatIsNotMonitorableIsNotSeenByOtherAreas) {
    World w;
    auto* a = w.area("A", Shape3D::box({2, 2, 2}), {0, 0, 0});
    auto* b = w.area("B", Shape3D::box({2, 2, 2}), {0.5f, 0, 0});
    b->set_monitorable(false);
    w.ticks(1);
    EXPECT_EQ(w.log, (Log{"B+>A"}));
    EXPECT_TRUE(a->get_overlapping_areas().empty());
    ASSERT_EQ(b->get_overlapping_areas().size(), 1u);
    EXPECT_EQ(b->get_overlapping_areas()[0], a);
}

TEST(PhysicsAreaFlags, ADisabledShapeLeavesAndAnUndoneSwitchFiresNothing) {
    World w;
    auto* zone = w.area("Zone", Shape3D::box({4, 4, 4}), {0, 0, 0});
    auto* plane = w.object<KinematicBody3D>(w.root, "player", Shape3D::sphere(0.5f), {0, 0, 0});
    w.ticks(1);
    w.log.clear();
    auto* shape = plane->shapes()[0];
    shape->set_disabled(true);
    w.ticks(1);
    EXPECT_EQ(w.log, (Log{"Zone-player"}));
    shape->set_disabled(false);
    w.ticks(1);
    EXPECT_EQ(w.log, (Log{"Zone-player", "Zone+player"}));
    w.log.clear();
    // Off and on again before the next step, as around an origin shift.
    shape->set_disabled(true);
    zone->set_monitoring(false);
    zone->shapes()[0]->set_disabled(true);
    shape->set_disabled(false);
    zone->set_monitoring(true);
    zone->shapes()[0]->set_disabled(false);
    // When the step comes, every switch is back where it was. Overlaps are judged by the state at
    // the step, so the changes in between leave no trace in the log.
    w.ticks(1);
    EXPECT_TRUE(w.log.empty());
}

TEST(PhysicsAreaLife, ABodyLeavingTheTreeExitsAndAFreedOneIsDroppedSilently) {
    World w;
    auto* zone = w.area("Zone", Shape3D::box({4, 4, 4}), {0, 0, 0});
    auto* a = w.object<KinematicBody3D>(w.root, "A", Shape3D::sphere(0.5f), {0, 0, 0});
    auto* b = w.object<KinematicBody3D>(w.root, "B", Shape3D::sphere(0.5f), {1, 0, 0});
    w.ticks(1);
    ASSERT_EQ(zone->get_overlapping_bodies().size(), 2u);
    w.log.clear();
    // Holding the returned pointer keeps A alive outside the tree, so its exit can still be
    // signalled. If the result were dropped, A would be destroyed here and be gone as silently as
    // B.
    std::unique_ptr<Node> kept = w.root->remove_child(a);
    b->queue_free();
    // The queued free takes effect at the end of the first tick, so a second one is needed for a
    // pass that runs with B already gone.
    w.ticks(2);
    EXPECT_EQ(w.log, (Log{"Zone-A"}));
    EXPECT_TRUE(zone->get_overlapping_bodies().empty());
}

TEST(PhysicsAreaLife, AreasJoiningAndLeavingAfterThePassesBeganAreQueriedAsTheyCome) {
    World w;
    w.object<KinematicBody3D>(w.root, "Box", Shape3D::box({2, 2, 2}), {0, 0, 0});
    auto* first = w.area("First", Shape3D::box({4, 4, 4}), {0, 0, 0});
    // These ticks let passes run with First alone, so the joins and leaves below change a list
    // that is already in use.
    w.ticks(2);
    ASSERT_EQ(w.log, (Log{"First+Box"}));
    w.log.clear();
    // One joins, the first leaves and is freed, another joins beside it (the
    // list of areas the pass walks changes each time).
    w.area("Second", Shape3D::box({3, 3, 3}), {1, 0, 0});
    w.ticks(1);
    // The reset destroys the area at once, between two ticks. It held Box and Second, but no exits
    // are expected from it.
    w.root->remove_child(first).reset();
    w.area("Third", Shape3D::box({3, 3, 3}), {-1, 0, 0});
    w.ticks(2);
    // (The freed area drops out of the second's list without a signal.)
    EXPECT_EQ(w.log, (Log{"First+>Second", "Second+Box", "Second+>First", "Second+>Third", "Third+Box",
                          "Third+>Second"}));
}

// An area carried off into open space finds nothing there: what it held
// before still leaves with its signal (a freed body silently), and an area
// that held nothing reports nothing.
struct EmptyCase {
    const char* what;
    bool body, area, freed;  // what the crash area holds before the climb
    Log signals;
};

class PhysicsAreaEmpty : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(PhysicsAreaEmpty, AnAreaThatFindsNothingLetsGoOfWhatItHeld) {
    const auto& c = GetParam();
    World w;
    auto* plane = w.object<KinematicBody3D>(w.root, "Plane", Shape3D::sphere(0.2f), {0, 0, 0});
    // The crash area keeps its default mask and must not count the body that carries it; the
    // counts checked below include only the truck and the cart.
    plane->set_collision_layer(2);
    auto* crash = w.area("Crash", Shape3D::box({4, 4, 4}), {0, 0, 0}, plane);
    if (c.body) w.object<KinematicBody3D>(w.root, "Truck", Shape3D::sphere(0.5f), {1, 0, 0});
    // Made without watch(), so the log shows the crash area's view alone and no matching signals
    // from the apron.
    if (c.area) w.object<Area3D>(w.root, "Apron", Shape3D::box({2, 2, 2}), {-1, 0, 0});
    KinematicBody3D* freed =
        c.freed ? w.object<KinematicBody3D>(w.root, "Cart", Shape3D::sphere(0.5f), {0, 1, 0}) : nullptr;
    w.ticks(2);
    // Checks the starting point, or an empty list at the end would prove nothing. With all three
    // present this is two bodies, truck and cart, and one area.
    ASSERT_EQ(crash->get_overlapping_bodies().size(), (c.body ? 1u : 0u) + (c.freed ? 1u : 0u)) << c.what;
    ASSERT_EQ(crash->get_overlapping_areas().size(), c.area ? 1u : 0u) << c.what;
    w.log.clear();
    if (freed) {
        freed->queue_free();  // gone at the end of this tick, before the climb
        w.ticks(1);
    }
    // Up and away, tick by tick, far from everything.
    for (int i = 1; i <= 20; ++i) {
        // The first step, to y = 100, already leaves everything behind. The other nineteen pass
        // through empty space and must not repeat an exit.
        plane->set_position({0, 100.0f * static_cast<float>(i), 0});
        w.ticks(1);
    }
    EXPECT_EQ(w.log, c.signals) << c.what;
    EXPECT_TRUE(crash->get_overlapping_bodies().empty()) << c.what;
    EXPECT_TRUE(crash->get_overlapping_areas().empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsAreaEmpty,
    ::testing::Values(EmptyCase{"held nothing", false, false, false, {}},
                      EmptyCase{"held a body", true, false, false, {"Crash-Truck"}},
                      EmptyCase{"held an area", false, true, false, {"Crash->Apron"}},
                      EmptyCase{"held a body that was freed", false, false, true, {}},
                      EmptyCase{"held all of them", true, true, true, {"Crash-Truck", "Crash->Apron"}}));

// Late is created before Early, so the expected order follows joining and neither name nor
// position. Old is moved after both were added, yet its exit still comes before their entries. The
// overlap of the two areas with each other was logged in the first tick and cleared.
TEST(PhysicsAreaOrder, SignalsComeAreaByAreaExitsFirstInJoiningOrder) {
    World w;
    w.area("First", Shape3D::box({10, 2, 2}), {0, 0, 0});
    w.area("Second", Shape3D::box({10, 2, 2}), {0, 0, 0});
    auto* old_one = w.object<KinematicBody3D>(w.root, "Old", Shape3D::sphere(0.2f), {0, 0, 0});
    w.ticks(1);
    w.log.clear();
    w.object<KinematicBody3D>(w.root, "Late", Shape3D::sphere(0.2f), {3, 0, 0});
    w.object<KinematicBody3D>(w.root, "Early", Shape3D::sphere(0.2f), {-3, 0, 0});
    old_one->set_position({0, 50, 0});
    w.ticks(1);
    EXPECT_EQ(w.log,
              (Log{"First-Old", "First+Late", "First+Early", "Second-Old", "Second+Late", "Second+Early"}));
}

// One object leaves an area and another comes in within the same pass: the
// list keeps its length but not its objects, so both signals still fire.
struct SwapCase {
    const char* what;
    bool areas;  // the two objects are areas, not bodies
    Log signals;
};

class PhysicsAreaSwap : public ::testing::TestWithParam<SwapCase> {};

// The zone holds one object before the step and one after it, so comparing list lengths would miss
// the change; the objects themselves have to be compared.
TEST_P(PhysicsAreaSwap, AnObjectLeavingAsAnotherComesInFiresBoth) {
    const auto& c = GetParam();
    World w;
    auto* zone = w.area("Zone", Shape3D::box({4, 4, 4}), {0, 0, 0});
    // The return type is spelled out because the two branches return different pointer types.
    // Areas made here are not watched, so only the zone's signals reach the log.
    auto make = [&](const std::string& name, glm::vec3 at) -> Node3D* {
        if (c.areas) return w.object<Area3D>(w.root, name, Shape3D::sphere(0.5f), at);
        return w.object<KinematicBody3D>(w.root, name, Shape3D::sphere(0.5f), at);
    };
    Node3D* a = make("A", {0, 0, 0});
    Node3D* b = make("B", {0, 50, 0});
    w.ticks(2);
    w.log.clear();
    a->set_position({0, 60, 0});
    b->set_position({1, 0, 0});
    w.ticks(1);
    EXPECT_EQ(w.log, c.signals) << c.what;
    std::vector<Node*> held;
    for (Node* n : zone->get_overlapping_bodies()) held.push_back(n);
    for (Node* n : zone->get_overlapping_areas()) held.push_back(n);
    // Both lists are gathered into one, so this also shows that the list of the other kind is
    // empty.
    EXPECT_EQ(held, (std::vector<Node*>{b})) << c.what;
    // Still again: nothing more.
    w.log.clear();
    w.ticks(2);
    EXPECT_TRUE(w.log.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsAreaSwap,
                         ::testing::Values(SwapCase{"bodies", false, {"Zone-A", "Zone+B"}},
                                           SwapCase{"areas", true, {"Zone->A", "Zone+>B"}}));

// --- shifting the whole world ---------------------------------------------------------------

struct ShiftCase {
    const char* what;
    glm::vec3 offset;
    // Whether shift_origin() is called after the nodes have moved; the outcome has to be the same
    // either way.
    bool tell_the_world;
};

class PhysicsWorldShift : public ::testing::TestWithParam<ShiftCase> {};

// Lets a plane settle on flat terrain with several overlaps in place, then moves everything by the
// same amount three times. Relative positions stay as they were, so no area may report a change,
// even where rounding differs between far and near coordinates.
TEST_P(PhysicsWorldShift, MovingEveryNodeBackToTheOriginFiresNothing) {
    const auto& c = GetParam();
    World w;
    // Far from the origin, as when the plane has flown a long way.
    const glm::vec3 far{2345.678f, 12.5f, -3456.789f};
    HeightmapData d;
    d.width = d.depth = 11;
    d.cell_size = 20;
    d.heights.assign(121, 0.0f);
    auto* ground = w.object<StaticBody3D>(w.root, "StaticBody", Shape3D::heightmap_from(d), far);
    (void)ground;
    auto* airport = w.root->add<Node3D>("SEA");
    airport->set_position(far + glm::vec3(10, 0, 0));
    w.area("Chegada", Shape3D::box({6, 4, 6}), {0, 1.5f, 0}, airport);               // into the ground
    // Centred on the plane, since -10 undoes the airport's offset of 10. Mask 2 picks out the
    // layer given to the plane below.
    w.area("WP0", Shape3D::sphere(3), {-10, 1, 0}, airport)->set_collision_mask(2);  // round the plane
    struct Plane : KinematicBody3D {
        void _physics_process(double d) override {
            // The constant downward push presses the plane onto the ground in every step, which is
            // what keeps is_on_floor() true after each shift.
            move_and_slide({0, -9.8f, 0}, {0, 1, 0});
            KinematicBody3D::_physics_process(d);
        }
    };
    auto* plane = w.object<Plane>(w.root, "player", Shape3D::box({2, 1, 4}), far + glm::vec3(0, 0.5f, 0));
    plane->set_collision_layer(2);
    // Reaching 0.2 into the ground under the resting plane.
    auto* crash = w.area("AreaDestruc", Shape3D::box({2, 0.6f, 4}), {0, -0.4f, 0}, plane);
    w.ticks(10);
    ASSERT_TRUE(plane->is_on_floor());
    const Log before = w.log;
    ASSERT_FALSE(before.empty()) << "the set-up has overlaps to lose";
    w.log.clear();

    for (int round = 0; round < 3; ++round) {
        // The rounds go there, back and there again, so the world ends one offset away from where
        // it began.
        const glm::vec3 shift = round == 1 ? -c.offset : c.offset;
        // Only the root's direct children are moved. The airport's areas and the plane's crash
        // area follow their parents, and moving them too would shift them twice.
        for (const auto& child : w.root->children())
            if (auto* n = dynamic_cast<Node3D*>(child.get())) n->translate(shift);
        if (c.tell_the_world) PhysicsWorld::of(w.root)->shift_origin(shift);
        w.ticks(3);
    }
    EXPECT_TRUE(w.log.empty()) << c.what << ": " << (w.log.empty() ? "" : w.log.front());
    EXPECT_TRUE(plane->is_on_floor()) << c.what;
    // The one body is the ground; the carrying plane is not counted.
    EXPECT_EQ(crash->get_overlapping_bodies().size(), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsWorldShift,
    ::testing::Values(ShiftCase{"back to the origin", {-2345.678f, -12.5f, 3456.789f}, true},
                      ShiftCase{"without telling the world", {-2345.678f, -12.5f, 3456.789f}, false},
                      ShiftCase{"a small odd step", {0.3333f, 0.0f, -0.7777f}, true},
                      ShiftCase{"far out", {9000.25f, 0.0f, 7000.5f}, false}));

// No tick runs between the move and the queries, so they must not depend on a step to catch up.
// The box is 2 high and centred at y = -1, which puts its top at 0, where the ray should hit.
// Before the move it spanned x from 95 to 105, far from both queries.
TEST(PhysicsWorldShift, QueriesRightAfterTheShiftSeeTheMovedWorld) {
    World w;
    auto* ground = w.object<StaticBody3D>(w.root, "Ground", Shape3D::box({10, 2, 10}), {100, -1, 0});
    w.ticks(1);
    ground->translate({-100, 0, 0});
    PhysicsWorld* world = PhysicsWorld::of(w.root);
    // Called after the nodes have moved and with the same offset, as in the test above.
    world->shift_origin({-100, 0, 0});
    RayQuery q;
    q.from = {0, 5, 0};
    q.to = {0, -5, 0};
    auto hit = world->intersect_ray(q);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, ground);
    EXPECT_NEAR(hit->point.y, 0.0, 1e-3);
    auto inside = world->intersect_point({1, -1, 1});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0], ground);
}

// Any node in a tree leads to that tree's one world, however deep it sits and even if it is a
// plain Node. A second tree has a world of its own, and a node in no tree has none.
TEST(PhysicsWorldLife, OneWorldPerTreeFoundFromAnyNodeAndGoneWithTheTree) {
    auto tree = std::make_unique<SceneTree>();
    tree->change_scene_to_now(std::make_unique<Node3D>());
    Node* deep = tree->current_scene()->add<Node3D>("A")->add<Node>("B");
    PhysicsWorld* w = PhysicsWorld::of(deep);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(PhysicsWorld::of(tree->root()), w);
    EXPECT_EQ(w->tree(), tree.get());
    SceneTree other;
    EXPECT_NE(PhysicsWorld::of(other.root()), w);
    Node3D outside;
    EXPECT_EQ(PhysicsWorld::of(&outside), nullptr);
    auto* body = tree->current_scene()->add<StaticBody3D>("Body");
    EXPECT_EQ(body->world(), w);
    // Plain nodes do not count as objects: the scene also holds A and B, but only the body is
    // listed.
    EXPECT_EQ(w->objects().size(), 1u);
    // The world goes with its tree, so w, deep and body all dangle from here on and must not be
    // used.
    tree.reset();  // must not crash or leak (checked under ASan)
}

}  // namespace
