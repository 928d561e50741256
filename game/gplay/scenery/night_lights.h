#pragma once
// NightLights: the light points of a world at night in one instanced draw.
// add_runway() puts edge, threshold and end lights round a runway mesh;
// add_point() any other light (the towns' street lights). Like the light
// point groups, every half second each point is sized by its distance from
// the camera so it stays a dot of a few pixels, and the whole set goes out
// of sight beyond `lod_distance`.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "orv/handle.h"
#include "orv/scene3d/visual_instance3d.h"

namespace orvanta {

class NightLights : public orv::MultiMeshInstance3D {
    ORV_CLASS(NightLights, orv::MultiMeshInstance3D)
public:
    double lod_distance = 5000;
    double interval = 0.5;
    float size = 2.5f;  // the quad's side at scale 1

    // A runway: the plane mesh `runway` (x across, z along), lit in this node's space.
    void add_runway(const orv::MeshInstance3D& runway);
    // A single light at a point of the world, in this node's space.
    void add_point(glm::vec3 world_point, glm::vec4 color);
    int light_count() const { return static_cast<int>(points_.size()); }

    // Sizes every light by its distance from the camera now.
    void check();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    struct Point {
        glm::vec3 at;  // in this node's space
        glm::vec4 color;
    };
    std::vector<Point> points_;
    double timer_ = 0;
};

}  // namespace orvanta
