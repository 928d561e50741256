// A sync leaves alone, as a whole, a run of objects (consecutive in the
// world's order, under one chain or standing still) where no node changed
// since it last found them all in sync. Two worlds built alike from one seed
// take the same changes and queries, one looking at every object in every
// pass. After each query every shape's placement and box must be the same
// to the bit in both: moves of a parent, an object or a shape, shapes turned
// off, reshaped, added and taken away, objects joining and leaving, a body's
// trial moves out of a box it sinks into (which move its shapes without its
// node), origin shifts with and without the nodes, and queries that pass
// over some bodies.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "float_bits.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

using orvtest::bits;

CollisionShape3D* add_box(Node* parent, const std::string& name, glm::vec3 size, glm::vec3 at) {
    auto* s = parent->add<CollisionShape3D>(name);
    s->set_shape(Shape3D::box(size));
    s->set_position(at);
    return s;
}

struct RunWorld {
    SceneTree tree;
    PhysicsWorld* world = nullptr;
    Node3D* root = nullptr;
    std::vector<Node3D*> fields;               // parents of standing objects
    std::vector<CollisionObject3D*> standing;  // static bodies and areas
    std::vector<CollisionShape3D*> shapes;     // of the standing objects
    KinematicBody3D* mover = nullptr;
    KinematicBody3D* other = nullptr;
    Node3D* fx = nullptr;  // under the mover, with areas
    int made = 0;

    explicit RunWorld(bool every_object) {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        world = PhysicsWorld::of(root);
        world->set_sync_every_object(every_object);
        // Fields of standing bodies; one through a plain node, one with an
        // area on a pad below it, and a few loose at the root.
        for (int f = 0; f < 4; ++f) {
            Node* holder = root;
            if (f == 2) holder = root->add<Node>("Plain");
            auto* field = holder->add<Node3D>("Field" + std::to_string(f));
            field->set_position({f * 30.0f, 0, 0});
            fields.push_back(field);
            for (int b = 0; b < 3; ++b) add_standing<StaticBody3D>(field, b);
            if (f == 1) {
                auto* pad = field->add<Node3D>("Pad");
                pad->set_position({0, 1, 5});
                fields.push_back(pad);
                add_standing<Area3D>(pad, 0);
            }
        }
        // A body that moves, with areas on a node of its own, standing
        // objects between it and another moving body, and more after that.
        mover = root->add<KinematicBody3D>("Mover");
        mover->set_collision_mask(0xffff);
        add_box(mover, "Hull", {1, 1, 1}, {0, 0, 0});
        fx = mover->add<Node3D>("FX");
        for (int a = 0; a < 2; ++a) {
            auto* area = fx->add<Area3D>("Zone" + std::to_string(a));
            add_box(area, "Shape", {0.5f, 0.5f, 0.5f}, {a * 1.0f, 0, 0});
        }
        for (int b = 0; b < 2; ++b) add_standing<StaticBody3D>(root, b);
        other = root->add<KinematicBody3D>("Other");
        add_box(other, "Hull", {1, 1, 1}, {0, 0, 0});
        other->set_position({40, 0, 0});
        for (int b = 0; b < 2; ++b) add_standing<Area3D>(root, b);
    }

    template <class T>
    void add_standing(Node* parent, int b) {
        auto* o = parent->add<T>(std::string(T::kClassName) + std::to_string(made++));
        o->set_position({b * 4.0f, 0, 0});
        if (b == 1) o->set_collision_layer(2);
        shapes.push_back(add_box(o, "A", {1, 0.5f, 1}, {0, 0, 0}));
        if (b != 2) shapes.push_back(add_box(o, "B", {0.5f, 0.5f, 0.5f}, {0, 1, 0}));
        standing.push_back(o);
    }

    // One change drawn from `rng` (both worlds draw the same ones).
    void change(std::mt19937& rng) {
        auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
        auto at = [&rng] {
            return glm::vec3(rng() % 100 / 10.0f - 5, rng() % 40 / 10.0f, rng() % 100 / 10.0f - 5);
        };
        switch (rng() % 16) {
            case 0:
                fields[pick(fields.size())]->translate(at() * 0.1f);
                break;
            case 1:
                standing[pick(standing.size())]->set_position(at());
                break;
            case 2:
                shapes[pick(shapes.size())]->set_position(at() * 0.2f);
                break;
            case 3: {
                CollisionShape3D* s = shapes[pick(shapes.size())];
                s->set_disabled(!s->is_disabled());
                break;
            }
            case 4:
                shapes[pick(shapes.size())]->set_shape(Shape3D::box(glm::vec3(0.3f + rng() % 10 / 10.0f)));
                break;
            case 5: {
                // A new shape, or one taken away (kept: the lists hold it).
                CollisionObject3D* o = standing[pick(standing.size())];
                if (rng() % 2) {
                    shapes.push_back(
                        add_box(o, "New" + std::to_string(made++), {0.4f, 0.4f, 0.4f}, at() * 0.1f));
                } else if (o->children().size() > 1) {
                    Node* gone = o->children().back().get();
                    std::erase(shapes, gone);
                    kept.push_back(o->remove_child(gone));
                }
                break;
            }
            case 6:
                // A standing object joins or leaves the world.
                if (rng() % 2 || standing.size() < 4) {
                    add_standing<StaticBody3D>(fields[pick(fields.size())], static_cast<int>(rng() % 3));
                } else {
                    const size_t i = pick(standing.size());
                    CollisionObject3D* o = standing[i];
                    for (const auto& c : o->children()) std::erase(shapes, c.get());
                    standing.erase(standing.begin() + static_cast<long>(i));
                    kept.push_back(o->parent()->remove_child(o));
                }
                break;
            case 7:
            case 8:
                mover->set_position(at());
                break;
            case 9:
                mover->move_and_collide(at() * 0.2f);
                break;
            case 10: {
                // Sunk into a standing body, then a trial move: the body's
                // shapes leave the box while its node stays where it was.
                CollisionObject3D* o = standing[pick(standing.size())];
                if (o->is_body()) mover->set_global_position(o->global_position() + glm::vec3(0.2f, 0.3f, 0));
                world->sync();
                mover->move_and_collide({0.1f, 0, 0}, true);
                break;
            }
            case 11:
                fx->set_position(at() * 0.1f);
                break;
            case 12:
                other->set_position(at() + glm::vec3(40, 0, 0));
                break;
            case 13: {
                // The world moved with its nodes, or alone (its next sync puts it back).
                const glm::vec3 d(static_cast<float>(rng() % 5) - 2, 0, 1);
                world->shift_origin(d);
                if (rng() % 2)
                    for (const auto& c : root->children())
                        if (auto* n = dynamic_cast<Node3D*>(c.get())) n->translate(d);
                break;
            }
            default:
                break;  // nothing changed: the passes find every run as it was
        }
    }

    // One query drawn from `rng`: every kind of pass a sync makes.
    void query(std::mt19937& rng) {
        switch (rng() % 8) {
            case 0:
                world->sync();
                break;
            case 1:
                world->sync_seen_by(mover->collision_mask(), true, false, mover, {});
                break;
            case 2:
                world->sync_seen_by(1, true, false, nullptr, {other});
                break;
            case 6:
            case 7: {
                // The same list as the pass above, passing over a standing
                // body (which may have moved) or over nothing.
                std::vector<const Node*> exclude;
                if (rng() % 2) exclude.push_back(standing[rng() % standing.size()]);
                world->sync_seen_by(1, true, false, nullptr, exclude);
                break;
            }
            case 3: {
                RayQuery q;
                q.from = {static_cast<float>(rng() % 100), 20, 0};
                q.to = {q.from.x, -20, 0};
                q.exclude = {mover};
                world->intersect_ray(q);
                break;
            }
            case 4:
                world->step();
                break;
            default:
                world->sync_seen_by(2, true, false, other, {});
                break;
        }
    }

    std::map<std::string, std::string> placements() const {
        std::map<std::string, std::string> out;
        for (const auto& b : world->broadphase_boxes())
            if (b.shape) {
                // A shape taken away keeps its place until its object's next sync.
                const Node* owner = b.shape->parent();
                out[(owner ? owner->name() : std::string("(taken away)")) + "/" + b.shape->name()] = bits(b);
            }
        return out;
    }

    std::vector<std::unique_ptr<Node>> kept;
};

TEST(PhysicsSyncRuns, SyncAsALookAtEveryObjectDoes) {
    for (uint32_t seed : {5u, 23u, 2027u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunWorld runs(false), every(true);
        std::mt19937 rr(seed), re(seed);
        runs.world->sync();
        every.world->sync();
        ASSERT_EQ(runs.placements().size(), 34u);
        for (int tick = 0; tick < 1500; ++tick) {
            // Several queries between some changes, so that runs are found
            // unchanged, and several changes between others.
            const int changes = static_cast<int>(rr() % 3);
            re();
            for (int c = 0; c < changes; ++c) {
                runs.change(rr);
                every.change(re);
            }
            runs.query(rr);
            every.query(re);
            ASSERT_EQ(runs.placements(), every.placements()) << "tick " << tick;
        }
    }
}

// A busy sky: more movers than the kept lists of bodies, each asking for the
// bodies on some layers. After each sync for such a query every body the
// query sees (on a layer of its mask, or the mover itself) must be placed
// where a full sync of a twin world places it.
struct Sky {
    SceneTree tree;
    PhysicsWorld* world = nullptr;
    std::vector<KinematicBody3D*> movers;
    std::vector<StaticBody3D*> ground;

    Sky() {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        Node3D* root = r.get();
        tree.change_scene_to_now(std::move(r));
        world = PhysicsWorld::of(root);
        for (int i = 0; i < 6; ++i) {
            auto* g = root->add<StaticBody3D>("Ground" + std::to_string(i));
            g->set_collision_layer(1u << (i % 3));
            add_box(g, "Shape", {5, 0.5f, 5}, {0, 0, 0});
            g->set_position({i * 12.0f, 0, 0});
            ground.push_back(g);
        }
        for (int i = 0; i < 40; ++i) {
            auto* m = root->add<KinematicBody3D>("Mover" + std::to_string(i));
            m->set_collision_layer(1u << (i % 4));
            add_box(m, "Shape", {0.5f, 0.5f, 0.5f}, {0, 0, 0});
            m->set_position({i * 2.0f, 5, 0});
            movers.push_back(m);
        }
    }

    void change(std::mt19937& rng) {
        auto at = [&rng] { return glm::vec3(rng() % 800 / 10.0f, rng() % 100 / 10.0f, rng() % 100 / 10.0f); };
        for (int k = 0; k < 4; ++k) movers[rng() % movers.size()]->set_position(at());
        if (rng() % 5 == 0) ground[rng() % ground.size()]->set_position(at());
        if (rng() % 7 == 0) movers[rng() % movers.size()]->set_collision_layer(1u << (rng() % 4));
        if (rng() % 11 == 0) ground[rng() % ground.size()]->set_collision_layer(1u << (rng() % 3));
    }

    std::map<std::string, std::string> placements(uint32_t mask, const Node* also) const {
        std::map<std::string, std::string> out;
        for (const auto& b : world->broadphase_boxes()) {
            if (!b.shape) continue;
            auto* o = static_cast<const CollisionObject3D*>(b.shape->parent());
            if (o == also || (o->collision_layer() & mask) != 0) out[o->name()] = bits(b);
        }
        return out;
    }
};

TEST(PhysicsSyncRuns, QueriesOfManyMoversSeeTheirBodiesWhereTheyAre) {
    for (uint32_t seed : {7u, 2027u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Sky queried, full;
        std::mt19937 rq(seed), rf(seed), pick(seed + 1);
        queried.world->sync();
        full.world->sync();
        const uint32_t masks[] = {1, 2, 3, 5, 0xf};
        for (int tick = 0; tick < 1200; ++tick) {
            queried.change(rq);
            full.change(rf);
            const uint32_t mask = masks[pick() % 5];
            const size_t who = pick() % (queried.movers.size() + 1);  // the last: no mover
            const KinematicBody3D* also = who < queried.movers.size() ? queried.movers[who] : nullptr;
            queried.world->sync_seen_by(mask, true, false, also, {});
            full.world->sync();
            const Node* full_also = who < full.movers.size() ? full.movers[who] : nullptr;
            ASSERT_EQ(queried.placements(mask, also), full.placements(mask, full_also)) << "tick " << tick;
        }
    }
}

}  // namespace
