// CPU particles: how many are alive over time for steady and explosive
// emitters, one-shot bursts that finish once, local against world
// coordinates, and colour and size over a particle's life.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "orv/scene3d/cpu_particles3d.h"

namespace {

using orv::CPUParticles3D;

struct CountCase {
    float explosiveness;
    double at;  // seconds after the start
    int alive;
};

class Scene3DParticleCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(Scene3DParticleCount, AliveCountFollowsTheEmissionSchedule) {
    const auto& c = GetParam();
    CPUParticles3D p;
    p.amount = 10;
    p.lifetime = 1.0f;
    p.explosiveness = c.explosiveness;
    p.set_seed(7);
    const int steps = static_cast<int>(c.at * 100 + 0.5);
    for (int i = 0; i < steps; ++i) p.advance(0.01);
    EXPECT_EQ(p.active_count(), c.alive) << "at " << c.at;
}

// Steady: one particle every 0.1 s, so k + 1 alive at k / 10 s, then all ten
// for good. Explosive: all ten at once, dying together, reborn each second.
INSTANTIATE_TEST_SUITE_P(Scene3D, Scene3DParticleCount,
                         ::testing::Values(CountCase{0, 0.01, 1}, CountCase{0, 0.25, 3},
                                           CountCase{0, 0.55, 6}, CountCase{0, 0.95, 10},
                                           CountCase{0, 3.55, 10}, CountCase{1, 0.01, 10},
                                           CountCase{1, 0.5, 10}, CountCase{1, 2.5, 10}));

TEST(Scene3DParticles, OneShotEmitsItsAmountOnceThenFinishesOnce) {
    CPUParticles3D p;
    p.amount = 5;
    p.lifetime = 0.5f;
    p.one_shot = true;
    p.explosiveness = 1;
    int finished = 0;
    p.finished.connect([&] { ++finished; });
    p.advance(0.01);
    EXPECT_EQ(p.active_count(), 5);
    for (int i = 0; i < 100; ++i) p.advance(0.01);
    EXPECT_EQ(p.active_count(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p.emitting());
    // Set going again: a fresh shot.
    p.set_emitting(true);
    p.advance(0.01);
    EXPECT_EQ(p.active_count(), 5);
}

TEST(Scene3DParticles, StoppingLetsTheLiveOnesFinish) {
    CPUParticles3D p;
    p.amount = 4;
    p.lifetime = 1;
    p.explosiveness = 1;
    p.advance(0.1);
    p.set_emitting(false);
    p.advance(0.5);
    EXPECT_EQ(p.active_count(), 4);
    p.advance(0.5);
    EXPECT_EQ(p.active_count(), 0);
    p.advance(2);
    EXPECT_EQ(p.active_count(), 0);
}

TEST(Scene3DParticles, WorldParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    for (bool local : {false, true}) {
        CPUParticles3D p;
        p.amount = 1;
        p.lifetime = 10;
        p.explosiveness = 1;
        p.initial_velocity = 0;
        p.gravity = glm::vec3(0.0f);
        p.local_coords = local;
        p.set_position({100, 0, 0});
        p.advance(0.1);
        p.set_position({200, 0, 0});
        p.advance(0.1);
        const auto& part = p.particles()[0];
        ASSERT_TRUE(part.alive);
        EXPECT_FLOAT_EQ(p.particle_world_position(part).x, local ? 200.0f : 100.0f) << local;
    }
}

TEST(Scene3DParticles, MotionSpreadColourAndSizeOverLife) {
    CPUParticles3D p;
    p.amount = 50;
    p.lifetime = 2;
    p.explosiveness = 1;
    p.direction = {0, 1, 0};
    p.spread = 10;
    p.initial_velocity = 10;
    p.gravity = {0, -10, 0};
    p.color = {1, 1, 1, 1};
    p.color_ramp = {{1, 0, 0, 1}, {0, 0, 1, 0}};
    p.scale_amount = 2;
    p.scale_curve = {1, 0};
    p.set_seed(3);
    p.advance(1e-6);
    for (const auto& part : p.particles()) {
        // Inside a 10 degree cone around +y.
        const glm::vec3 v = part.velocity / 10.0f;
        EXPECT_GT(v.y, std::cos(glm::radians(10.0f)) - 1e-4f);
    }
    for (int i = 0; i < 100; ++i) p.advance(0.01);  // 1 s: half their life, at the top of the throw
    for (const auto& part : p.particles()) {
        EXPECT_NEAR(part.velocity.y, 0, 0.3f);
        EXPECT_NEAR(part.position.y, 5, 0.3f);
        const glm::vec4 c = p.particle_color(part);
        EXPECT_NEAR(c.r, 0.5f, 0.01f);
        EXPECT_NEAR(c.b, 0.5f, 0.01f);
        EXPECT_NEAR(c.a, 0.5f, 0.01f);
        EXPECT_NEAR(p.particle_scale(part), 1.0f, 0.01f);
    }
}

}  // namespace
