#pragma once
// RainStreaks: the rain as thin streaks in a box that travels with the camera
// in use. Each drop falls and drifts with the wind in the world; the box
// wraps the drops round the camera, and each is drawn as a short line along
// its path as the camera sees it (fall, wind and the camera's own motion),
// so the rain leans towards a plane that flies fast. The drops' start points
// are one mesh made once; a vertex shader wraps them into the box and draws
// the streaks from a few numbers set each frame (the box, the drops' travel,
// the lean, the eye), one draw call. The node sits at the box's centre. The
// world shows it when the flight's rain falls.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "orv/scene3d/material.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/transform3d.h"
#include "orv/scene3d/visual_instance3d.h"

namespace orvanta {

class RainStreaks : public orv::MeshInstance3D {
    ORV_CLASS(RainStreaks, orv::MeshInstance3D)
public:
    int count = 1400;           // drops in the box
    float radius = 26.0f;       // half the box across, world units
    float half_height = 14.0f;  // half the box's height
    float fall_speed = 22.0f;   // world units per second
    float width = 0.025f;       // streak width near the camera
    float exposure = 0.045f;    // seconds of a drop's path drawn as its streak
    glm::vec4 tint{0.78f, 0.82f, 0.9f, 0.55f};
    glm::vec3 wind{0.0f};  // horizontal drift (the world's wind)

    // Streaks drawn in the last frame (0 while hidden or without a camera).
    int drawn() const { return drawn_; }
    // Which way the streaks lean in the node's space (unit; straight down at rest).
    glm::vec3 lean() const { return lean_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void seed_drops();
    void build_mesh();
    std::vector<glm::vec3> drops_;  // start points, spread over one box
    std::shared_ptr<orv::ShaderMaterial3D> rain_material_;
    orv::Transform3D home_;        // the node's transform as the scene set it
    glm::vec3 box_centre_{0.0f};   // where the node stands in its home space
    glm::vec3 built_half_{-1.0f};  // the box the mesh was made for
    glm::vec3 last_eye_{0.0f};
    glm::vec3 camera_velocity_{0.0f};
    glm::vec3 lean_{0.0f, -1.0f, 0.0f};
    bool have_eye_ = false;
    double time_ = 0;
    int drawn_ = 0;
};

}  // namespace orvanta
