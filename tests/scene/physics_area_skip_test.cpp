// Areas that nothing moved near keep their lists without a query. Two worlds
// built alike go through the same changes tick by tick, one skipping those
// areas and one querying every area at every step: every signal, in order,
// and every overlap list must be the same in both, for moving and still
// bodies and areas, objects added and freed, layers, masks, monitoring
// flags, shapes switched off and changed, areas carried by moving bodies, and
// zones of two shapes far apart.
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

// Which changes a run makes (besides the bodies that fly all the time).
enum Change : unsigned {
    kMoveBodies = 1,     // bodies step, jump and slide by their moves
    kFlags = 2,          // layers, masks, monitoring and monitorable
    kJoinAndLeave = 4,   // bodies and areas added, freed, taken out and put back
    kShapes = 8,         // shapes switched off and on, resized
    kCarriedAreas = 16,  // areas under bodies that move (a plane's crash area)
    kSplitZones = 32,    // zones of two shapes far apart, the second one moved and switched
};

// A field of still zones, still and moving bodies, and planes carrying
// their own area, all built from one seed.
struct SkipWorld {
    SceneTree tree;
    Node3D* root = nullptr;
    Log log;
    std::vector<Area3D*> zones;
    std::vector<KinematicBody3D*> bodies;
    std::vector<KinematicBody3D*> planes;       // each with a child area "<name>Crash"
    std::vector<Area3D*> split;                 // zones of two shapes (kSplitZones)
    std::vector<std::unique_ptr<Node>> parked;  // taken out of the tree for a while
    int made = 0;

    explicit SkipWorld(bool query_every_area, unsigned kinds = 0) {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        PhysicsWorld::of(root)->set_query_every_area(query_every_area);
        for (int i = 0; i < 6; ++i)
            zones.push_back(area(root, "Zone" + std::to_string(i), Shape3D::box({4, 4, 4}),
                                 {static_cast<float>(i % 3) * 6.0f, 0, static_cast<float>(i / 3) * 6.0f}));
        // Zones out of every body's reach: never queried after the first steps.
        for (int i = 0; i < 4; ++i)
            zones.push_back(area(root, "Far" + std::to_string(i), Shape3D::box({4, 4, 4}),
                                 {static_cast<float>(i) * 6.0f, 0, 60.0f}));
        for (int i = 0; i < 6; ++i)
            bodies.push_back(body("Body" + std::to_string(i), Shape3D::sphere(0.6f),
                                  {static_cast<float>(i) * 2.5f, 0.5f, 3.0f}));
        for (int i = 0; i < 3; ++i) {
            KinematicBody3D* p = body("Plane" + std::to_string(i), Shape3D::box({2, 1, 3}),
                                      {-6.0f, 1.0f, static_cast<float>(i) * 5.0f});
            p->set_collision_layer(2);
            Area3D* crash = area(p, p->name() + "Crash", Shape3D::box({2.5f, 1.5f, 3.5f}), {0, 0, 0});
            crash->set_collision_mask(1 | 2);
            planes.push_back(p);
        }
        // Their first shape far off the field, their second one on it, where
        // the bodies go: only the second one meets what moves.
        if (kinds & kSplitZones)
            for (int i = 0; i < 3; ++i) {
                Area3D* z = area(root, "Split" + std::to_string(i), Shape3D::box({2, 2, 2}),
                                 {static_cast<float>(i) * 5.0f, 0, -40.0f});
                auto* second = z->add<CollisionShape3D>("Second");
                second->set_shape(Shape3D::box({1.5f, 1.5f, 1.5f}));
                second->set_position({0, 0.5f, 43.0f});
                split.push_back(z);
            }
    }

    template <class T>
    T* object(Node* parent, const std::string& name, Shape3D shape, glm::vec3 pos) {
        auto* o = parent->add<T>(name);
        o->template add<CollisionShape3D>("Shape")->set_shape(std::move(shape));
        o->set_position(pos);
        return o;
    }
    KinematicBody3D* body(const std::string& name, Shape3D shape, glm::vec3 pos) {
        return object<KinematicBody3D>(root, name, std::move(shape), pos);
    }
    Area3D* area(Node* parent, const std::string& name, Shape3D shape, glm::vec3 pos) {
        auto* a = object<Area3D>(parent, name, std::move(shape), pos);
        a->set_collision_mask(1 | 2);
        areatest::log_signals(a, log);
        return a;
    }

    // Every area's lists, by name, in the world's joining order.
    Log lists() const {
        Log out;
        for (CollisionObject3D* o : PhysicsWorld::of(root)->objects()) {
            const auto* a = dynamic_cast<Area3D*>(o);
            if (!a) continue;
            out.push_back(areatest::list_line(*a));
        }
        return out;
    }

    // One tick of changes drawn from `rng` (both worlds draw the same).
    void change(std::mt19937& rng, unsigned kinds) {
        auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
        auto step = [&rng] { return (static_cast<float>(rng() % 2001) / 1000.0f - 1.0f) * 0.7f; };
        // The planes fly across the field and the open space beside it all
        // the time (a crash area in open sky finds nothing for many steps).
        for (KinematicBody3D* p : planes) {
            glm::vec3 at = p->position();
            at.x = at.x > 60.0f ? -30.0f : at.x + 0.45f;
            p->set_position(at);
        }
        const unsigned draw = static_cast<unsigned>(rng() % 100);
        if ((kinds & kMoveBodies) && draw < 40 && !bodies.empty()) {
            KinematicBody3D* b = bodies[pick(bodies.size())];
            switch (rng() % 3) {
                case 0:
                    b->translate({step(), step() * 0.3f, step()});
                    break;
                case 1:
                    b->set_position({step() * 20.0f + 6.0f, 0.5f, step() * 10.0f + 3.0f});
                    break;
                default:
                    b->move_and_collide({step(), 0, step()});
                    break;
            }
        }
        if ((kinds & kFlags) && draw >= 40 && draw < 55) {
            const size_t which = pick(bodies.size() + zones.size());
            if (which < bodies.size()) {
                bodies[which]->set_collision_layer(rng() % 3 == 0 ? 4u : 1u);
            } else {
                Area3D* z = zones[which - bodies.size()];
                switch (rng() % 3) {
                    case 0:
                        z->set_collision_mask(rng() % 2 ? 1u : (1u | 2u));
                        break;
                    case 1:
                        z->set_monitoring(!z->is_monitoring());
                        break;
                    default:
                        z->set_monitorable(!z->is_monitorable());
                        break;
                }
            }
        }
        if ((kinds & kJoinAndLeave) && draw >= 55 && draw < 70) {
            switch (rng() % 4) {
                case 0:
                    bodies.push_back(body("New" + std::to_string(made++), Shape3D::sphere(0.5f),
                                          {step() * 20.0f + 6.0f, 0.5f, step() * 10.0f + 3.0f}));
                    break;
                case 1:
                    if (bodies.size() > 2) {
                        const size_t i = pick(bodies.size());
                        root->remove_child(bodies[i]).reset();
                        bodies.erase(bodies.begin() + static_cast<long>(i));
                    }
                    break;
                case 2:
                    if (bodies.size() > 2 && parked.size() < 2) {
                        const size_t i = pick(bodies.size());
                        parked.push_back(root->remove_child(bodies[i]));
                        bodies.erase(bodies.begin() + static_cast<long>(i));
                    }
                    break;
                default:
                    if (!parked.empty()) {
                        auto* b = static_cast<KinematicBody3D*>(root->add_child(std::move(parked.back())));
                        parked.pop_back();
                        bodies.push_back(b);
                    } else {
                        zones.push_back(area(root, "NewZone" + std::to_string(made++),
                                             Shape3D::box({3, 3, 3}),
                                             {step() * 20.0f + 6.0f, 0, step() * 10.0f + 3.0f}));
                    }
                    break;
            }
        }
        if ((kinds & kShapes) && draw >= 70 && draw < 80) {
            CollisionObject3D* o = rng() % 2 && !bodies.empty()
                                       ? static_cast<CollisionObject3D*>(bodies[pick(bodies.size())])
                                       : zones[pick(zones.size())];
            CollisionShape3D* s = o->shapes().front();
            if (rng() % 2)
                s->set_disabled(!s->is_disabled());
            else
                s->set_shape(o->is_body() ? Shape3D::sphere(0.3f + static_cast<float>(rng() % 8) * 0.2f)
                                          : Shape3D::box(glm::vec3(2.0f + static_cast<float>(rng() % 5))));
        }
        if ((kinds & kSplitZones) && draw >= 90) {
            auto* second = split[pick(split.size())]->get_node_as<CollisionShape3D>("Second");
            if (rng() % 3 == 0)
                second->set_disabled(!second->is_disabled());
            else
                second->set_position({step() * 6.0f, 0.5f, 43.0f + step() * 4.0f});
        }
        if ((kinds & kCarriedAreas) && draw >= 80 && draw < 90) {
            KinematicBody3D* p = planes[pick(planes.size())];
            auto* crash = p->get_node_as<Area3D>(p->name() + "Crash");
            if (rng() % 2)
                crash->set_position({0, step(), 0});
            else
                crash->set_monitoring(!crash->is_monitoring());
        }
    }
};

struct SkipCase {
    const char* what;
    unsigned kinds;
    uint32_t seed;
};

class PhysicsAreaSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(PhysicsAreaSkip, SignalsAndListsAreThoseOfAPassThatQueriesEveryArea) {
    const SkipCase& c = GetParam();
    SkipWorld skipping(false, c.kinds), every(true, c.kinds);
    std::mt19937 rng_a(c.seed), rng_b(c.seed);
    size_t signals = 0;
    for (int tick = 0; tick < 400; ++tick) {
        skipping.change(rng_a, c.kinds);
        every.change(rng_b, c.kinds);
        ASSERT_TRUE(areatest::tick_alike(skipping, every, signals)) << c.what << ", tick " << tick;
    }
    // The runs see things happen, and the skipping world did skip.
    EXPECT_GT(signals, 40u) << c.what;
    const uint64_t skipped_queries = PhysicsWorld::of(skipping.root)->area_queries();
    const uint64_t all_queries = PhysicsWorld::of(every.root)->area_queries();
    EXPECT_LT(skipped_queries, all_queries * 3 / 4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsAreaSkip,
    ::testing::Values(SkipCase{"planes only", 0, 1}, SkipCase{"moving bodies", kMoveBodies, 2},
                      SkipCase{"layers and flags", kFlags, 3},
                      SkipCase{"joining and leaving", kJoinAndLeave, 4}, SkipCase{"shapes", kShapes, 5},
                      SkipCase{"carried areas", kCarriedAreas, 6},
                      SkipCase{"zones of two shapes", kMoveBodies | kSplitZones, 9},
                      SkipCase{"everything", kMoveBodies | kFlags | kJoinAndLeave | kShapes | kCarriedAreas,
                               7},
                      SkipCase{"everything, another draw",
                               kMoveBodies | kFlags | kJoinAndLeave | kShapes | kCarriedAreas, 8}),
    [](const ::testing::TestParamInfo<SkipCase>& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
