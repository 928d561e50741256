#pragma once
// afx2_Explo: a self-running animated explosion. Its child `ANimeEFCTS3`
// holds three shells `sfx_IN`, `sfx_MID`, `sfx_OUT`; every fixed-rate update
// the shells grow along `scaleCurva` and dissolve along their own curves
// (the "dissolve_amount" parameter of their shader materials), and after
// 10 s the effect removes its parent node, the root of the effect's scene.
//
// Scene-file properties: the curves "scaleCurva", "disolveCurvaOUT",
// "disolveCurvaMID", "disolveCurvaIN" (curve paths or inline curves), and
// "escalaFator" (size factor, 1) and "timeFator" (growth speed, 1).
#include <cstdint>
#include <memory>

#include "orv/animation/curve.h"
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"
#include "orv/tree_stamp.h"

namespace orv {
class MeshInstance3D;
}

namespace orvanta {

class afx2_Explo : public orv::Node3D {
    ORV_CLASS(afx2_Explo, orv::Node3D)
public:
    afx2_Explo();
    ~afx2_Explo() override;

    std::shared_ptr<const orv::Curve> scaleCurva, disolveCurvaOUT, disolveCurvaMID, disolveCurvaIN;
    double escalaFator = 1;
    double timeFator = 1;

    double scale_time() const { return t1_; }
    double dissolve_time() const { return t2_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    static void set_dissolve(orv::MeshInstance3D* mesh, double amount);
    // The shells, found by name again only when the tree's structure changed
    // (they are written every tick).
    void find_parts();
    orv::Handle<orv::Node3D> shells_;
    orv::Handle<orv::MeshInstance3D> out_, mid_, in_;
    orv::TreeStamp found_;
    double t1_ = 0;  // scale time
    double t2_ = 0;  // dissolve time, half speed
    bool done_ = false;
};

}  // namespace orvanta
