// Overlaps that cheap tests settle (a box with a point of another box deep
// inside it, a terrain triangle through a box's core) must come out as the
// general distance test has them. Two worlds built alike from one seed make
// the same moves tick by tick, one with the cheap tests and one without:
// every signal, in order, and every area's lists must be the same in both.
// The boxes are drawn thin and thick (thin boxes have thin margins), turned
// and level, resting on slabs and on a terrain, straddling their surfaces,
// sunk into them and just clear of them, near the origin and far from it,
// some rolling fast, among bodies that drive about, jump, change their
// shapes and leave and come back (which the kept candidate lists follow),
// and rolling areas that others stop seeing for a while.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "area_signal_log.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

using Log = std::vector<std::string>;

struct SureWorld {
    SceneTree tree;
    Node3D* root = nullptr;
    Log log;
    std::vector<Area3D*> areas;
    std::vector<glm::vec3> sizes;
    glm::vec3 centre;  // where the scene lies now
    // Bodies that drive about all the time, and now and then jump, change
    // or switch off their shape, or leave the tree for a while.
    std::vector<KinematicBody3D*> carts;
    std::vector<float> cart_speed;
    std::vector<std::unique_ptr<Node>> parked;
    std::vector<KinematicBody3D*> grounds;  // the slabs and terrains, which keep still
    int ticks = 0;

    SureWorld(bool general, uint32_t seed, glm::vec3 far) : centre(far) {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        PhysicsWorld* world = PhysicsWorld::of(root);
        world->set_general_overlap_tests(general);
        world->set_query_every_area(true);
        std::mt19937 rng(seed);
        auto draw = [&rng](float lo, float hi) {
            return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
        };
        // A long runway slab, slabs beside and across it (one turned, one
        // tilted), and a rolling terrain through all of them.
        body("Runway", Shape3D::box({80, 1, 10}), far + glm::vec3(0, -0.5f, 0), {0, 0, 0});
        for (int i = 0; i < 5; ++i)
            body("Slab" + std::to_string(i), Shape3D::box({draw(4, 40), draw(0.2f, 3), draw(2, 20)}),
                 far + glm::vec3(draw(-40, 40), draw(-1.5f, 0.2f), draw(-20, 20)),
                 {i == 3 ? draw(-0.3f, 0.3f) : 0.0f, draw(-3, 3), 0});
        HeightmapData hills;
        hills.width = hills.depth = 9;
        hills.cell_size = 12;
        for (int k = 0; k < hills.width * hills.depth; ++k) hills.heights.push_back(draw(-1.5f, 1.5f));
        body("Hills", Shape3D::heightmap_from(hills), far, {0, 0, 0});
        // A flat field of large cells, as the game's terrains have.
        HeightmapData field;
        field.width = field.depth = 3;
        field.cell_size = 150;
        field.heights.assign(9, -0.2f);
        body("Field", Shape3D::heightmap_from(field), far + glm::vec3(0, 0, 60), {0, 0, 0});
        for (int i = 0; i < 4; ++i) {
            auto* c = root->add<KinematicBody3D>("Cart" + std::to_string(i));
            c->add<CollisionShape3D>("Shape")->set_shape(
                i % 2 ? Shape3D::sphere(draw(0.3f, 1.5f))
                      : Shape3D::box({draw(0.5f, 3), draw(0.3f, 2), draw(0.5f, 3)}));
            c->set_position(far + glm::vec3(draw(-40, 40), draw(-0.5f, 0.5f), draw(-20, 40)));
            carts.push_back(c);
            cart_speed.push_back(draw(0.1f, 1.5f));
        }
        for (int i = 0; i < 10; ++i) {
            const glm::vec3 size{draw(0.05f, 3), i % 3 == 0 ? draw(0.04f, 0.12f) : draw(0.05f, 2),
                                 draw(0.05f, 3)};
            auto* a = root->add<Area3D>("Area" + std::to_string(i));
            a->add<CollisionShape3D>("Shape")->set_shape(Shape3D::box(size));
            a->set_position(far + glm::vec3(draw(-40, 40), 0, draw(-20, 80)));
            areatest::log_signals(a, log);
            areas.push_back(a);
            sizes.push_back(size);
        }
        // Hills turned about the vertical and tilted, and a field turned
        // only, drawn last so that the scene above stays as it was: a query
        // near them turns its box into the field's own space.
        for (int i = 0; i < 2; ++i) {
            HeightmapData turned;
            turned.width = turned.depth = 7;
            turned.cell_size = i == 0 ? 9 : 40;
            for (int k = 0; k < turned.width * turned.depth; ++k)
                turned.heights.push_back(i == 0 ? draw(-1.5f, 1.5f) : -0.1f);
            body("Turned" + std::to_string(i), Shape3D::heightmap_from(turned),
                 far + glm::vec3(draw(-30, 30), draw(-1, 0), draw(0, 70)),
                 {i == 0 ? draw(-0.2f, 0.2f) : 0.0f, draw(-3, 3), i == 0 ? draw(-0.2f, 0.2f) : 0.0f});
        }
    }

    void body(const std::string& name, Shape3D shape, glm::vec3 at, glm::vec3 turn) {
        auto* b = root->add<KinematicBody3D>(name);
        b->add<CollisionShape3D>("Shape")->set_shape(std::move(shape));
        b->set_position(at);
        b->set_rotation(turn);
        grounds.push_back(b);
    }

    // Every area's lists, by name.
    Log lists() const {
        Log out;
        for (const Area3D* a : areas) {
            out.push_back(areatest::list_line(*a));
        }
        return out;
    }

    // One tick of moves drawn from `rng` (both worlds draw the same).
    void change(std::mt19937& rng) {
        auto draw = [&rng](float lo, float hi) {
            return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
        };
        // Now and then a ground that keeps still moves to a layer the areas
        // do not see for a few ticks (by the tick, so that the draws stay as
        // they were).
        if (++ticks % 23 == 0 || ticks % 23 == 4) {
            KinematicBody3D* g = grounds[static_cast<size_t>(ticks / 23) % grounds.size()];
            g->set_collision_layer(ticks % 23 == 0 ? 2u : 1u);
        }
        // And one of the rolling areas stops being seen by the others for a
        // while, as it moves (again by the tick).
        if (ticks % 31 == 7 || ticks % 31 == 19)
            areas[1 + 4 * (static_cast<size_t>(ticks / 31) % 3)]->set_monitorable(ticks % 31 == 19);
        for (size_t i = 0; i < carts.size(); ++i) {
            KinematicBody3D* c = carts[i];
            const unsigned pick = static_cast<unsigned>(rng() % 100);
            if (!c->tree()) {
                if (pick < 10) {
                    root->add_child(std::move(parked.back()));
                    parked.pop_back();
                }
                continue;
            }
            glm::vec3 at = c->position() + glm::vec3(cart_speed[i], 0, 0);
            if (at.x > centre.x + 45) at.x -= 90;
            if (pick < 3) at = centre + glm::vec3(draw(-40, 40), draw(-0.5f, 0.5f), draw(-20, 80));
            c->set_position(at);
            CollisionShape3D* shape = c->shapes().front();
            if (pick == 3) shape->set_disabled(!shape->is_disabled());
            if (pick == 4) shape->set_shape(Shape3D::box({draw(0.5f, 3), draw(0.3f, 2), draw(0.5f, 3)}));
            if (pick == 5 && parked.empty()) parked.push_back(root->remove_child(c));
        }
        for (size_t i = 0; i < areas.size(); ++i) {
            Area3D* a = areas[i];
            const unsigned pick = static_cast<unsigned>(rng() % 100);
            if (i % 4 == 1 && pick >= 8) {
                // A take-off roll: a metre or more a tick, straight on.
                a->translate({i % 8 == 1 ? 1.1f : -1.7f, 0, 0});
                continue;
            }
            if (pick < 8) {
                // To a new place: onto whatever ground is under it, at a
                // height that straddles it, sinks into it or clears it by a
                // little (or, now and then, anywhere in the air).
                const glm::vec3 at = centre + glm::vec3(draw(-45, 45), 0, draw(-25, 90));
                RayQuery down;
                down.from = at + glm::vec3(0, 30, 0);
                down.to = at - glm::vec3(0, 30, 0);
                const auto hit = PhysicsWorld::of(root)->intersect_ray(down);
                const float ground = hit ? hit->point.y : at.y;
                const float h = sizes[i].y * 0.5f;
                const float y =
                    pick < 2 ? ground + draw(-3, 3)
                             : ground + (rng() % 2 ? draw(-h - 0.06f, h + 0.06f) : h + draw(-0.05f, 0.05f));
                a->set_position({at.x, y, at.z});
                a->set_rotation(rng() % 3 ? glm::vec3(0, draw(-3, 3), 0)
                                          : glm::vec3(draw(-0.4f, 0.4f), draw(-3, 3), draw(-0.4f, 0.4f)));
            } else if (pick < 70) {
                // A roll along the ground: a short step, a little up or down.
                a->translate({draw(-0.4f, 0.4f), draw(-0.01f, 0.01f), draw(-0.4f, 0.4f)});
                if (pick < 20) a->rotate_y(draw(-0.05f, 0.05f));
            }
        }
    }
};

struct SureCase {
    const char* what;
    uint32_t seed;
    glm::vec3 far;      // where the whole scene lies
    bool shift_origin;  // moved back towards the origin now and then (the next step's grace)
};

class PhysicsSureOverlap : public ::testing::TestWithParam<SureCase> {};

TEST_P(PhysicsSureOverlap, SignalsAndListsAreThoseOfTheGeneralTest) {
    const SureCase& c = GetParam();
    SureWorld quick(false, c.seed, c.far), general(true, c.seed, c.far);
    std::mt19937 rng_a(c.seed * 7 + 1), rng_b(c.seed * 7 + 1);
    size_t signals = 0;
    for (int tick = 0; tick < 600; ++tick) {
        if (c.shift_origin && tick % 97 == 50) {
            const glm::vec3 shift{-131.25f, 0.5f, 77.125f};
            for (SureWorld* w : {&quick, &general}) {
                for (const auto& child : w->root->children())
                    if (auto* n = dynamic_cast<Node3D*>(child.get())) n->translate(shift);
                PhysicsWorld::of(w->root)->shift_origin(shift);
                w->centre += shift;
            }
        }
        quick.change(rng_a);
        general.change(rng_b);
        ASSERT_TRUE(areatest::tick_alike(quick, general, signals)) << c.what << ", tick " << tick;
    }
    // Things happened, the cheap tests settled many of them, and the
    // general world never took them.
    EXPECT_GT(signals, 100u) << c.what;
    EXPECT_GT(PhysicsWorld::of(quick.root)->sure_overlaps(), 200u) << c.what;
    EXPECT_EQ(PhysicsWorld::of(general.root)->sure_overlaps(), 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSureOverlap,
    ::testing::Values(SureCase{"near the origin", 1, {0, 0, 0}, false},
                      SureCase{"near the origin, another draw", 2, {0, 0, 0}, false},
                      SureCase{"far from the origin", 3, {4321.5f, 35.25f, -3456.75f}, false},
                      SureCase{"with origin shifts", 4, {0, 0, 0}, true},
                      SureCase{"far, with origin shifts", 5, {-2345.5f, 12.5f, 2987.25f}, true}),
    [](const ::testing::TestParamInfo<SureCase>& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
