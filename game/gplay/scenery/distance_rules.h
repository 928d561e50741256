#pragma once
// Scenery that appears only within a distance of the camera: single random
// clouds (CLD), groups of light points that also grow with distance so they
// stay visible dots (lightPoint2), plain scenery objects (LODSimples) and
// objects with three detail levels and plants (LevelOfDetail).
//
// The camera is the first node named "Camera" that is a 3D camera, searched
// depth first from the tree's root (`auto_detect_camera`), or the node at the
// path `camera`. It is held by a checked handle: a camera that goes away is
// looked up again, and when none is found the component says so once on the
// console and leaves the object as the scene placed it.
#include <string>

#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class DistanceRule : public orv::Node3D {
    ORV_CLASS(DistanceRule, orv::Node3D)
public:
    double lod_distance = 1000;
    double lod_proximity = 0;
    double interval = 0.5;
    bool auto_detect_camera = true;
    std::string camera;  // a path, used when auto_detect_camera is false

    // Distance to the camera, or a negative number without one.
    double camera_distance();
    bool has_camera() const { return camera_.valid(); }
    bool stopped() const { return stopped_; }
    // Runs the rule now.
    virtual void check() {}

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    bool find_camera();
    bool on_phone() const;

    orv::Handle<orv::Node3D> camera_;
    double timer_ = 0;
    bool stopped_ = false;
};

class CLD : public DistanceRule {
    ORV_CLASS(CLD, DistanceRule)
public:
    CLD() { lod_distance = 3000; }
    void check() override;

protected:
    void _ready() override;
};

class lightPoint2 : public DistanceRule {
    ORV_CLASS(lightPoint2, DistanceRule)
public:
    lightPoint2() { lod_distance = 5000; }
    void check() override;
};

class LODSimples : public DistanceRule {
    ORV_CLASS(LODSimples, DistanceRule)
public:
    void check() override;
};

class LevelOfDetail : public DistanceRule {
    ORV_CLASS(LevelOfDetail, DistanceRule)
public:
    LevelOfDetail() { interval = 1.0; }
    double lod_distance_0 = 50;
    double lod_distance_1 = 100;
    double lod_distance_2 = 150;
    bool lod_culling = true;
    std::string mesh_lod0k = "lod0", mesh_lod1k = "lod1", mesh_lod2k = "lod2", plantsK = "plants";

    void check() override;
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double) override {}
    void _physics_process(double delta) override;
};

}  // namespace orvanta
