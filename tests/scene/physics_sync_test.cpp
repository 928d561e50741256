// The collision world keeps what it read from the nodes between queries and
// reads again only what changed: every query must still see the nodes as
// they are now. Moves of an ancestor (through a plain node), shapes joining,
// leaving and changing, a body's trial moves, collision exceptions coming and
// going, and the world's timing counter.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

CollisionShape3D* add_box(Node* parent, glm::vec3 size, glm::vec3 pos = glm::vec3(0),
                          std::string name = "Shape") {
    auto* s = parent->add<CollisionShape3D>(std::move(name));
    s->set_shape(Shape3D::box(size));
    s->set_position(pos);
    return s;
}

class PhysicsSync : public ::testing::Test {
protected:
    void SetUp() override {
        auto root = std::make_unique<Node3D>();
        root->set_name("Scene");
        tree.change_scene_to_now(std::move(root));
        scene = static_cast<Node3D*>(tree.current_scene());
        world = PhysicsWorld::of_tree(&tree);
        ASSERT_NE(world, nullptr);
    }

    // Straight down from high above (x, z): the height of the first hit.
    std::optional<float> top_at(float x, float z) {
        RayQuery q;
        q.from = {x, 100, z};
        q.to = {x, -100, z};
        auto hit = world->intersect_ray(q);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }

    // The kinds of query that sync the world first.
    enum class Query { Ray, Sync, Step, Move };
    static constexpr Query kEveryQuery[] = {Query::Ray, Query::Sync, Query::Step, Query::Move};

    // One query of that kind: a ray down at (ray_x, 0), or a still move of `mover`.
    void query_once(Query query, float ray_x, KinematicBody3D* mover) {
        switch (query) {
            case Query::Ray:
                (void)top_at(ray_x, 0);
                break;
            case Query::Sync:
                world->sync();
                break;
            case Query::Step:
                world->step();
                break;
            case Query::Move:
                (void)mover->move_and_collide({0, 0, 0}, true);
                break;
        }
    }

    SceneTree tree;
    Node3D* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsSync, QueriesFollowMovesOfEveryAncestor) {
    // World (3D) / Holder (plain node) / Airport (3D) / Ground (body) / Shape
    auto* top = scene->add<Node3D>("World");
    auto* holder = top->add<Node>("Holder");
    auto* airport = holder->add<Node3D>("Airport");
    auto* ground = airport->add<StaticBody3D>("Ground");
    CollisionShape3D* shape = add_box(ground, {10, 2, 10});
    ASSERT_EQ(top_at(0, 0), std::optional<float>(1.0f));

    struct Move {
        const char* what;
        std::function<void()> apply;
        float x;
        float expect_top;
    };
    const Move moves[] = {
        {"the world up by 5",
         [&] {
             top->set_position({0, 5, 0});
         },
         0, 6},
        {"the airport aside by 20",
         [&] {
             airport->set_position({20, 0, 0});
         },
         20, 6},
        {"the body down by 1",
         [&] {
             ground->set_position({0, -1, 0});
         },
         20, 5},
        {"the shape up by 2",
         [&] {
             shape->set_position({0, 2, 0});
         },
         20, 7},
        {"the world scaled by 2", [&] { top->set_scale(glm::vec3(2)); }, 40, 9},
    };
    for (const Move& m : moves) {
        m.apply();
        const auto y = top_at(m.x, 0);
        ASSERT_TRUE(y.has_value()) << m.what;
        EXPECT_NEAR(*y, m.expect_top, 1e-4f) << m.what;
    }
    // Nothing left where the ground was before the moves.
    EXPECT_FALSE(top_at(0, 0).has_value());
}

TEST_F(PhysicsSync, ShapesJoiningLeavingAndChangingAreSeenAtOnce) {
    auto* body = scene->add<StaticBody3D>("Body");
    add_box(body, {2, 2, 2});
    ASSERT_TRUE(top_at(0, 0).has_value());
    ASSERT_FALSE(top_at(10, 0).has_value());

    CollisionShape3D* far = add_box(body, {2, 4, 2}, {10, 0, 0}, "Far");
    EXPECT_EQ(top_at(10, 0), std::optional<float>(2.0f)) << "a shape added to a known body";

    body->move_child(far, 0);
    EXPECT_EQ(top_at(10, 0), std::optional<float>(2.0f)) << "reordered children keep their shapes";
    EXPECT_EQ(top_at(0, 0), std::optional<float>(1.0f));

    far->set_shape(Shape3D::box({2, 8, 2}));
    EXPECT_EQ(top_at(10, 0), std::optional<float>(4.0f)) << "a new shape description";

    far->set_disabled(true);
    EXPECT_FALSE(top_at(10, 0).has_value()) << "disabled";
    far->set_disabled(false);
    EXPECT_EQ(top_at(10, 0), std::optional<float>(4.0f)) << "enabled again";

    std::unique_ptr<Node> gone = body->remove_child(far);
    EXPECT_FALSE(top_at(10, 0).has_value()) << "removed";
    body->add_child(std::move(gone));
    EXPECT_EQ(top_at(10, 0), std::optional<float>(4.0f)) << "back again";

    // The whole body out of the tree and back under another parent.
    std::unique_ptr<Node> out = scene->remove_child(body);
    EXPECT_FALSE(top_at(0, 0).has_value());
    auto* moved = scene->add<Node3D>("Elsewhere");
    moved->set_position({0, 0, 30});
    moved->add_child(std::move(out));
    EXPECT_FALSE(top_at(0, 0).has_value());
    EXPECT_EQ(top_at(0, 30), std::optional<float>(1.0f));
}

TEST_F(PhysicsSync, TrialMovesLeaveTheBodyWhereItsNodeIs) {
    auto* floor = scene->add<StaticBody3D>("Floor");
    add_box(floor, {20, 2, 20}, {0, -1, 0});
    auto* body = scene->add<KinematicBody3D>("Body");
    add_box(body, {2, 2, 2});
    // Sunk 0.5 into the floor: every move first pushes the body's collision
    // object out; a trial move must not leave it there.
    body->set_position({0, 0.5f, 0});
    (void)body->test_move(body->global_transform(), {0, 0, 1});
    EXPECT_NEAR(top_at(0, 0).value_or(-1), 1.5f, 1e-4f) << "after a test_move";
    (void)body->move_and_collide({0, 0, 1}, true);
    EXPECT_EQ(body->position(), glm::vec3(0, 0.5f, 0));
    EXPECT_NEAR(top_at(0, 0).value_or(-1), 1.5f, 1e-4f) << "the ray finds the body at its node";

    // A real move takes it out of the floor, and the world follows.
    (void)body->move_and_collide({0, 0, 0});
    const float y = body->position().y;
    EXPECT_GT(y, 0.99f);
    EXPECT_NEAR(top_at(0, 0).value_or(-1), y + 1.0f, 1e-4f);
}

TEST_F(PhysicsSync, ExceptionsComeAndGoBetweenMoves) {
    auto* wall = scene->add<StaticBody3D>("Wall");
    add_box(wall, {1, 10, 10}, {5, 0, 0});
    auto* body = scene->add<KinematicBody3D>("Body");
    add_box(body, {1, 1, 1});
    const int before = PhysicsBody3D::exception_lists();

    EXPECT_TRUE(body->move_and_collide({10, 0, 0}, true).has_value()) << "the wall stops it";
    wall->add_collision_exception_with(body);
    EXPECT_EQ(PhysicsBody3D::exception_lists(), before + 1);
    EXPECT_FALSE(body->move_and_collide({10, 0, 0}, true).has_value())
        << "the wall's exception works both ways";
    wall->remove_collision_exception_with(body);
    EXPECT_EQ(PhysicsBody3D::exception_lists(), before);
    EXPECT_TRUE(body->move_and_collide({10, 0, 0}, true).has_value());

    body->add_collision_exception_with(wall);
    EXPECT_FALSE(body->move_and_collide({10, 0, 0}, true).has_value());
    std::unique_ptr<Node> freed = scene->remove_child(body);
    freed.reset();
    EXPECT_EQ(PhysicsBody3D::exception_lists(), before) << "a freed body's list no longer counts";
}

TEST_F(PhysicsSync, TimingCountsOuterCallsOnlyAndOnlyWhenOn) {
    auto* body = scene->add<StaticBody3D>("Body");
    add_box(body, {2, 2, 2});
    ASSERT_TRUE(top_at(0, 0).has_value());
    EXPECT_EQ(world->timing().queries, 0u) << "off by default";

    world->set_timing(true);
    (void)top_at(0, 0);  // a ray query, which syncs inside
    world->sync();
    world->step();  // syncs and works out overlaps inside
    EXPECT_EQ(world->timing().queries, 3u);
    EXPECT_GE(world->timing().seconds, 0.0);

    world->set_timing(false);
    (void)top_at(0, 0);
    EXPECT_EQ(world->timing().queries, 3u);
}

}  // namespace

// Queries in a row with nothing moved between them read no node again; the
// first move after them, of whatever the object hangs under, must be seen by
// every kind of query that syncs.
TEST_F(PhysicsSync, AMoveAfterQuietQueriesIsSeenByEveryQuery) {
    struct Case {
        const char* what;
        int quiet;             // queries with nothing moved before the move
        int moved;             // 0 the world node, 1 the plain node's 3D child, 2 the body, 3 the shape
        bool unrelated_first;  // a node that holds no collision object moves just before
    };
    const Case cases[] = {
        {"the world node after no quiet query", 0, 0, false},
        {"the world node after three quiet queries", 3, 0, false},
        {"the airport after one quiet query", 1, 1, false},
        {"the body after two quiet queries", 2, 2, false},
        {"the shape after two quiet queries", 2, 3, false},
        {"the body after an unrelated move and quiet queries", 2, 2, true},
        {"the shape after an unrelated move", 0, 3, true},
    };
    for (Query query : kEveryQuery) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", query " + std::to_string(static_cast<int>(query)));
            // World (3D) / Holder (plain) / Airport (3D) / Ground (body) / Shape,
            // a quiet second body beside it, a node with no collision object,
            // and a kinematic body whose moves sync the bodies it may meet.
            auto* top = scene->add<Node3D>("World");
            auto* holder = top->add<Node>("Holder");
            auto* airport = holder->add<Node3D>("Airport");
            auto* ground = airport->add<StaticBody3D>("Ground");
            CollisionShape3D* shape = add_box(ground, {10, 2, 10});
            auto* other = scene->add<StaticBody3D>("Other");
            add_box(other, {2, 2, 2}, {-30, 0, 0});
            auto* lamp = scene->add<Node3D>("Lamp");
            auto* mover = scene->add<KinematicBody3D>("Mover");
            add_box(mover, {1, 1, 1});
            mover->set_position({100, 50, 100});
            Node3D* targets[] = {top, airport, ground, shape};

            auto query_now = [&] { query_once(query, -30, mover); };
            query_now();
            ASSERT_EQ(top_at(0, 0), std::optional<float>(1.0f));
            for (int i = 0; i < c.quiet; ++i) query_now();
            if (c.unrelated_first) {
                lamp->set_position({0, 3, 0});
                query_now();
            }
            targets[c.moved]->set_position({0, 4, 0});
            query_now();
            // Where the ground is now: 4 above where it was (the shape, moved
            // in its body's space, lands the same place as the others).
            EXPECT_NEAR(top_at(0, 0).value_or(-1), 5.0f, 1e-4f);
            // The kinematic body meets the ground where it is now.
            mover->set_position({0, 9, 0});
            const auto hit = mover->move_and_collide({0, -10, 0}, true);
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->position.y, 5.0f, 1e-3f);
            EXPECT_EQ(top_at(-30, 0), std::optional<float>(1.0f)) << "the quiet body stays";

            for (Node* n : std::initializer_list<Node*>{top, other, lamp, mover})
                (void)scene->remove_child(n);
        }
    }
}

// The same for changes of one shape among several, after quiet queries: a
// move, a new shape, disabling, and a shape that came from another body.
TEST_F(PhysicsSync, AShapeChangeAfterQuietQueriesIsSeenByEveryQuery) {
    struct Case {
        const char* what;
        std::function<void(CollisionShape3D* second, StaticBody3D* other)> change;
        std::optional<float> top_at_20;  // over the second shape afterwards
    };
    const Case cases[] = {
        {"the second shape moved up",
         [](CollisionShape3D* s, StaticBody3D*) {
             s->set_position({20, 3, 0});
         },
         4.0f},
        {"the second shape made taller",
         [](CollisionShape3D* s, StaticBody3D*) {
             s->set_shape(Shape3D::box({2, 6, 2}));
         },
         3.0f},
        {"the second shape disabled", [](CollisionShape3D* s, StaticBody3D*) { s->set_disabled(true); },
         std::nullopt},
        {"a shape of another body taken over, then moved",
         [](CollisionShape3D*, StaticBody3D* other) {
             CollisionShape3D* theirs = nullptr;
             for (const auto& c : other->children())
                 if (auto* cs = dynamic_cast<CollisionShape3D*>(c.get())) theirs = cs;
             Node* ground = other->parent()->get_node("Ground");
             ground->add_child(other->remove_child(theirs));
             theirs->set_position({20, 5, 0});
         },
         6.0f},
    };
    for (Query query : kEveryQuery) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", query " + std::to_string(static_cast<int>(query)));
            auto* ground = scene->add<StaticBody3D>("Ground");
            add_box(ground, {10, 2, 10});
            CollisionShape3D* second = add_box(ground, {2, 2, 2}, {20, 0, 0}, "Second");
            add_box(ground, {2, 2, 2}, {40, 0, 0}, "Third");
            auto* other = scene->add<StaticBody3D>("Other");
            add_box(other, {2, 2, 2}, {-30, 0, 0});
            auto* mover = scene->add<KinematicBody3D>("Mover");
            add_box(mover, {1, 1, 1});
            mover->set_position({100, 50, 100});
            auto query_now = [&] { query_once(query, 40, mover); };
            for (int i = 0; i < 3; ++i) query_now();
            ASSERT_EQ(top_at(20, 0), std::optional<float>(1.0f));
            c.change(second, other);
            query_now();
            const auto top = top_at(20, 0);
            ASSERT_EQ(top.has_value(), c.top_at_20.has_value());
            if (top) {
                EXPECT_NEAR(*top, *c.top_at_20, 1e-4f);
            }
            // The kinematic body meets the second shape where it is now.
            mover->set_position({20, 9, 0});
            const auto hit = mover->move_and_collide({0, -10, 0}, true);
            ASSERT_EQ(hit.has_value(), c.top_at_20.has_value());
            if (hit) {
                EXPECT_NEAR(hit->position.y, *c.top_at_20, 1e-3f);
            }
            EXPECT_EQ(top_at(40, 0), std::optional<float>(1.0f)) << "the third shape stays";

            for (Node* n : std::initializer_list<Node*>{ground, other, mover}) (void)scene->remove_child(n);
        }
    }
}

// Queries that meet bodies only walk the world's list of bodies: bodies that
// join the tree, leave it, come back or are freed among areas must be seen
// there as at once as by the queries that meet areas too.
TEST_F(PhysicsSync, BodiesJoiningAndLeavingAmongAreasAreSeenByBodyQueries) {
    auto area_at = [&](const char* name, float x) {
        auto* a = scene->add<Area3D>(name);
        add_box(a, {2, 6, 2})->set_position({x, 0, 0});
        return a;
    };
    auto body_at = [&](Node* parent, const char* name, float x) {
        auto* b = parent->add<StaticBody3D>(name);
        add_box(b, {2, 2, 2})->set_position({x, 0, 0});
        return b;
    };
    auto area_top = [&](float x) -> std::optional<float> {
        RayQuery q;
        q.from = {x, 100, 0};
        q.to = {x, -100, 0};
        q.bodies = false;
        q.areas = true;
        auto hit = world->intersect_ray(q);
        if (!hit) return std::nullopt;
        return hit->point.y;
    };
    area_at("AreaA", 20);
    StaticBody3D* first = body_at(scene, "First", 0);
    area_at("AreaB", 30);
    ASSERT_EQ(top_at(0, 0), std::optional<float>(1.0f));
    ASSERT_EQ(area_top(20), std::optional<float>(3.0f));

    StaticBody3D* second = body_at(scene, "Second", 10);
    EXPECT_EQ(top_at(10, 0), std::optional<float>(1.0f)) << "a body added after the areas";
    area_at("AreaC", 40);
    EXPECT_EQ(area_top(40), std::optional<float>(3.0f)) << "an area added after them";

    std::unique_ptr<Node> out = scene->remove_child(first);
    EXPECT_FALSE(top_at(0, 0).has_value()) << "a body taken out of the tree";
    EXPECT_EQ(top_at(10, 0), std::optional<float>(1.0f));
    scene->add_child(std::move(out));
    EXPECT_EQ(top_at(0, 0), std::optional<float>(1.0f)) << "and put back";

    // A moving body's query syncs it first whatever the lists say.
    auto* mover = scene->add<KinematicBody3D>("Mover");
    add_box(mover, {1, 1, 1});
    mover->set_position({50, 0, 0});
    EXPECT_FALSE(mover->move_and_collide({-35, 0, 0}, true).has_value()) << "nothing between 50 and 15";
    EXPECT_TRUE(mover->move_and_collide({-45, 0, 0}, true).has_value()) << "the second body at 10";

    scene->remove_child(second).reset();
    EXPECT_FALSE(top_at(10, 0).has_value()) << "a body freed";
    EXPECT_FALSE(mover->move_and_collide({-39, 0, 0}, true).has_value())
        << "nothing left before the first body";
    EXPECT_EQ(area_top(30), std::optional<float>(3.0f)) << "the areas stay";
}

// A bodies-only query syncs the bodies on its mask's layers (and the mover
// itself), from a list kept per mask and mover: a layer changed, a body
// joining or leaving, or another mover with the same mask must each give the
// list anew.
TEST_F(PhysicsSync, BodiesOnTheMasksLayersFollowLayerAndListChanges) {
    auto body_at = [&](const char* name, float x, uint32_t layer) {
        auto* b = scene->add<StaticBody3D>(name);
        add_box(b, {2, 2, 2});
        b->set_position({x, 0, 0});
        b->set_collision_layer(layer);
        return b;
    };
    auto top = [&](float x, uint32_t mask) -> std::optional<float> {
        RayQuery q;
        q.from = {x, 100, 0};
        q.to = {x, -100, 0};
        q.mask = mask;
        auto hit = world->intersect_ray(q);
        if (!hit) return std::nullopt;
        return hit->point.y;
    };
    StaticBody3D* a = body_at("A", 0, 1);
    StaticBody3D* b = body_at("B", 10, 2);
    ASSERT_EQ(top(10, 2), std::optional<float>(1.0f));
    ASSERT_FALSE(top(0, 2).has_value());
    ASSERT_EQ(top(0, 1), std::optional<float>(1.0f));

    a->set_position({20, 0, 0});
    a->set_collision_layer(2);
    EXPECT_EQ(top(20, 2), std::optional<float>(1.0f)) << "a body moved onto the mask's layer";
    EXPECT_FALSE(top(0, 2).has_value()) << "and not left where it was";

    body_at("C", 30, 2);
    EXPECT_EQ(top(30, 2), std::optional<float>(1.0f)) << "a body added";
    scene->remove_child(b).reset();
    EXPECT_FALSE(top(10, 2).has_value()) << "a body freed";

    // Two movers on a layer their mask does not hold: each move syncs its own mover.
    auto mover_at = [&](const char* name, float x) {
        auto* m = scene->add<KinematicBody3D>(name);
        add_box(m, {1, 1, 1});
        m->set_position({x, 0, 0});
        m->set_collision_layer(4);
        m->set_collision_mask(2);
        return m;
    };
    KinematicBody3D* first = mover_at("First", 50);
    KinematicBody3D* second = mover_at("Second", -50);
    EXPECT_TRUE(first->move_and_collide({-25, 0, 0}, true).has_value()) << "the first mover meets A";
    EXPECT_FALSE(second->move_and_collide({25, 0, 0}, true).has_value()) << "nothing between -50 and -25";
    second->set_position({15, 0, 0});
    EXPECT_TRUE(second->move_and_collide({5, 0, 0}, true).has_value()) << "the second mover, moved, meets A";
    EXPECT_TRUE(first->move_and_collide({-25, 0, 0}, true).has_value());
}
