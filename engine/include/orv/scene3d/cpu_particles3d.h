#pragma once
// CPUParticles3D: a particle emitter simulated on the CPU and drawn in one
// instanced call: camera-facing squares (the default) or copies of a mesh.
//
// Scene-file properties (defaults in brackets):
//   "emitting"      bool [true]   false stops new particles; live ones finish
//   "amount"        int [8]       particles alive at most (one per slot)
//   "lifetime"      seconds [1]
//   "one_shot"      bool [false]  emit `amount` once, then stop ("finished" fires
//                                 when the last one dies; "emitting" turns false)
//   "explosiveness" 0..1 [0]      0: spread evenly over a lifetime; 1: all at once
//   "speed_scale"   [1]
//   "local_coords"  bool [false]  true: particles move with the emitter;
//                                 false: they stay where they were emitted in the world
//   "direction"     [x, y, z] [0, 1, 0]   "spread" degrees [45] (cone half-angle)
//   "initial_velocity" [1]        "initial_velocity_random" 0..1 [0]
//   "gravity"       [x, y, z] [0, -9.8, 0]
//   "damping"       [0]           speed lost per second
//   "emission_shape" "point" | "sphere" | "box" ["point"]
//   "emission_sphere_radius" [1]  "emission_box_extents" [x, y, z] [1, 1, 1] (half sizes)
//   "scale_amount"  [1]           size of a square / scale of the mesh
//   "scale_curve"   [s0, s1, ...] multipliers spread evenly over the life [none = 1]
//   "color"         colour [white]
//   "color_ramp"    ["#..", ...]  colours spread evenly over the life (times "color")
//   "mesh"          mesh description / path: draw this mesh instead of squares
//   "material"      material (default: unshaded, alpha-blended, white, billboard squares)
//   "seed"          int [0]: 0 seeds from the node's place in memory; others repeat exactly
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <vector>

#include "orv/scene3d/visual_instance3d.h"
#include "orv/signal.h"

namespace orv {

class CPUParticles3D : public VisualInstance3D {
    ORV_CLASS(CPUParticles3D, VisualInstance3D)
public:
    enum class Shape { Point, Sphere, Box };
    struct Particle {
        glm::vec3 position{0.0f};  // world space, or local with local_coords
        glm::vec3 velocity{0.0f};
        float age = 0.0f;   // seconds lived
        float life = 1.0f;  // seconds it will live
        bool alive = false;
    };

    CPUParticles3D();

    bool emitting() const { return emitting_; }
    void set_emitting(bool on);
    // Kills every particle and starts emitting again from the start.
    void restart();

    int amount = 8;
    float lifetime = 1.0f;
    bool one_shot = false;
    float explosiveness = 0.0f;
    float speed_scale = 1.0f;
    bool local_coords = false;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spread = 45.0f;
    float initial_velocity = 1.0f;
    float initial_velocity_random = 0.0f;
    glm::vec3 gravity{0.0f, -9.8f, 0.0f};
    float damping = 0.0f;
    Shape emission_shape = Shape::Point;
    float emission_sphere_radius = 1.0f;
    glm::vec3 emission_box_extents{1.0f};
    float scale_amount = 1.0f;
    std::vector<float> scale_curve;
    glm::vec4 color{1.0f};
    std::vector<glm::vec4> color_ramp;

    const MeshPtr& mesh() const { return mesh_; }
    void set_mesh(MeshPtr m) { mesh_ = std::move(m); }
    const Material3DPtr& material() const { return material_; }
    void set_material(Material3DPtr m) { material_ = std::move(m); }
    void set_seed(uint32_t seed);

    // Advances the simulation (the node does it in its frame update).
    void advance(double seconds);
    int active_count() const;
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle now (scale and colour over life applied).
    float particle_scale(const Particle& p) const;
    glm::vec4 particle_color(const Particle& p) const;
    // World position of a particle.
    glm::vec3 particle_world_position(const Particle& p) const;

    AABB local_bounds() const override;

    Signal<> finished;  // one-shot: after the last particle died

    const PropertyTable<Node>& properties() const override;

protected:
    void _process(double delta) override;

private:
    void spawn(Particle& p);
    float random01();

    bool emitting_ = true;
    std::vector<Particle> particles_;
    double clock_ = 0;  // time into the current emission cycle
    int emitted_in_cycle_ = 0;
    bool shot_done_ = false;
    MeshPtr mesh_;
    Material3DPtr material_;
    std::mt19937 rng_;
    bool seeded_ = false;
    int seed_ = 0;  // as the "seed" property gave it
    mutable AABB bounds_;
};

}  // namespace orv
