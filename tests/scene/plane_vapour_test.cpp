// The vapour of a hard pull on every aircraft of the game: thin, see-through
// trails that stream back from both wing tips while the plane flies on, and
// stop with the pull.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "anim_fixture.h"
#include "orv/scene3d/cpu_particles3d.h"

namespace {

using namespace animtest;

const char* const kAircraft[] = {"CV240",   "AN-26", "EMB-120",  "Fokker70",   "Yak-40", "EMB-135", "TU-134",
                                 "SSJ-100", "A319",  "Bae-Hawk", "GlosterFk8", "AC500",  "A-26C",   "IL28"};

// The left wing tip's trailing edge in the aircraft's own units (x to the
// left wing, y up, z to the nose), from its model design: the wing's root
// leading edge lies half a root chord ahead of the wing's z, and the tip
// sits back by the sweep and up by the dihedral.
glm::dvec3 wing_tip(const std::string& name) {
    std::ifstream in(orvtest::source_content_dir() + "/Assets/Fabs/Airliners/" + name + "/model/design.json");
    std::stringstream ss;
    ss << in.rdbuf();
    const orv::Value d = orv::Value::parse(ss.str(), nullptr, false);
    if (!d.is_object() || !d.contains("wing")) return glm::dvec3(0);
    const orv::Value& w = d["wing"];
    const double semi = w.value("span", 0.0) / 2, rad = 3.141592653589793 / 180;
    return {semi, w.value("y", 0.0) + semi * std::tan(w.value("dihedral", 0.0) * rad),
            w.value("z", 0.0) + w.value("root_chord", 0.0) / 2 -
                semi * std::tan(w.value("sweep", 0.0) * rad) - w.value("tip_chord", 0.0)};
}

class PlaneVapour : public AnimScene {};

TEST_F(PlaneVapour, HardPullsStreamThinTrailsFromBothWingTips) {
    const double per_knot = 1 / 0.036 / 0.539;
    for (const char* name : kAircraft) {
        SCOPED_TRACE(name);
        if (plane) {
            plane->queue_free();
            frames(1);
        }
        ASSERT_NE(place(std::string("Assets/Fabs/Airliners/") + name + "/" + name), nullptr);
        plane->set_position({0, 60, 0});
        plane->grounded = false;
        plane->timer_onAir = 30;
        plane->speed = 300 * per_knot;
        const glm::dvec3 tip_edge = wing_tip(name);
        const double semi = tip_edge.x;
        ASSERT_GT(semi, 1.0);
        // The body's frame (CG) carries the wing; it sits above the plane's origin.
        const glm::vec3 body = plane->get_node_as<orv::Node3D>("CG")->position();

        auto* left = plane->get_node_as<orv::CPUParticles3D>("FX/SmkFX2");
        ASSERT_NE(left, nullptr);
        auto* right = left->get_node_as<orv::CPUParticles3D>("Fx");
        ASSERT_NE(right, nullptr) << "the other wing tip's emitter";
        // The wisps' spread is random: fixed streams make the run the same every time.
        left->set_seed(11);
        right->set_seed(12);
        tree().input().action_press("down", 1.0f);
        // Fly on at 300 knots: the distance of one update (the flight model's
        // step, which grows with the step's square).
        const float step = static_cast<float>(plane->speed / 15 * 1.3 / 3600.0);
        for (int i = 0; i < 40; ++i) {
            plane->set_position(plane->position() + glm::vec3(0, 0, step));
            frames(1);
        }
        EXPECT_TRUE(left->emitting());
        EXPECT_TRUE(right->emitting());
        for (auto [fx, side] : {std::pair{left, 1.0}, std::pair{right, -1.0}}) {
            SCOPED_TRACE(side > 0 ? "left tip" : "right tip");
            const glm::vec3 tip = body + glm::vec3(side * tip_edge.x, tip_edge.y, tip_edge.z);
            EXPECT_NEAR(plane->to_local(fx->global_position()).x * side, semi, 0.05 * semi)
                << "the emitter sits at the tip";
            int live = 0;
            for (const auto& p : fx->particles()) {
                if (!p.alive) continue;
                ++live;
                // In the plane's own units: out at the tip on its own side,
                // level with the wing, and streaming back (the newest a
                // frame's launch ahead at most, under a unit).
                const glm::vec3 at = plane->to_local(fx->particle_world_position(p));
                EXPECT_GT(at.x * side, 0.85 * semi);
                EXPECT_LT(at.x * side, 1.2 * semi);
                EXPECT_LT(std::abs(at.y - tip.y), 1.0);
                EXPECT_LT(at.z, tip.z + 1.0);
                // Thin and see-through: a wisp (world units) is a small part
                // of the wing span (the plane is drawn at 0.15) and never opaque.
                EXPECT_LT(fx->particle_scale(p), 0.15 * (2 * semi * 0.15));
                EXPECT_LE(fx->particle_color(p).a, 0.5f);
            }
            EXPECT_GT(live, 30) << "a trail, not a few dots";
        }
        tree().input().action_release("down");
        frames(2);
        EXPECT_FALSE(left->emitting());
        EXPECT_FALSE(right->emitting());
    }
}

}  // namespace
