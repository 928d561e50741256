#pragma once
// Scenery helpers that act once when their scene is set up: a ground mesh
// that makes itself solid (generateStBody), vegetation that goes away when the
// flight's view reports a low frame rate (lowFPS), particle emitters started
// once (LoadParticles2) and a panel picture's animation played at double
// speed (MainIMG2).
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/ui/controls.h"

namespace orvanta {

// Builds a static body child with one concave shape of all the mesh's faces,
// on the ground layer (the first), with an empty collision mask.
class generateStBody : public orv::MeshInstance3D {
    ORV_CLASS(generateStBody, orv::MeshInstance3D)
protected:
    void _ready() override;
};

// A vegetation multi-mesh (any 3D node) that removes itself on the flight
// view's low-frame-rate signal.
class lowFPS : public orv::Node3D {
    ORV_CLASS(lowFPS, orv::Node3D)
protected:
    void _ready() override;
};

// Starts its children `Fx`, `Fx2` and `Fx3` as one-shot bursts.
class LoadParticles2 : public orv::Node3D {
    ORV_CLASS(LoadParticles2, orv::Node3D)
protected:
    void _ready() override;
};

// Plays its animation `New Anim2` at double speed.
class MainIMG2 : public orv::TextureRect {
    ORV_CLASS(MainIMG2, orv::TextureRect)
protected:
    void _ready() override;
};

}  // namespace orvanta
