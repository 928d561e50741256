#pragma once
// The sky dome and the cloud layers travel with the plane in focus so the
// horizon never comes nearer, and the sun picture stands where the world's
// light comes from.
//
// Dome: from 1 s after its first physics update on, sits at the followed
// plane's position. CloudsDome: turns its layers and its puffs slowly (each speed drawn
// once around its setting) and, from 1 s on, sits at the plane's x and z with
// the height of its sibling `Terrain`. Both look up the world's `player` once
// on their first update; the flight scene gives them the plane in focus
// (the player's or an AI plane in the traffic view) through the property
// `player`, the plane's node name under the world.
// SunPivot: at set-up takes the world orientation of the world's sun light.
#include <cstdint>
#include <string>

#include "orv/handle.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/tree_stamp.h"

namespace orvanta {

class Dome : public orv::MeshInstance3D {
    ORV_CLASS(Dome, orv::MeshInstance3D)
public:
    orv::Handle<orv::Node3D> player;
    std::string player_name;  // the followed plane's name under the world
    double time = 0;
    bool looked_up = false;

    void follow(orv::Node3D* plane);
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;
};

class CloudsDome : public orv::Node3D {
    ORV_CLASS(CloudsDome, orv::Node3D)
public:
    double mainSpeed = 0.002;  // radians per second
    double lowSpeed = 0.001;
    double upSpeed = 0.001;
    orv::Handle<orv::Node3D> player;
    std::string player_name;  // the followed plane's name under the world
    double time = 0;
    bool looked_up = false;

    void follow(orv::Node3D* plane);
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    // The cloud layers it turns and the world's terrain it stands on, found
    // by name again only when the tree's structure changed (they are read
    // every tick).
    void find_parts();
    void turn_layer(orv::Node3D& layer, size_t i, float radians);
    struct Turn {
        float radians = 0;
        bool made = false;
        glm::mat3 matrix{1.0f};
    };
    Turn turns_[6];
    orv::Handle<orv::Node3D> layers_[6];
    orv::Handle<orv::Node3D> terrain_;
    orv::TreeStamp found_;
};

class SunPivot : public orv::Node3D {
    ORV_CLASS(SunPivot, orv::Node3D)
protected:
    void _ready() override;
};

// Gives the dome and the cloud layers under `world` the plane to follow.
void follow_with_sky(orv::Node* world, orv::Node3D* plane);

}  // namespace orvanta
