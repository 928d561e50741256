#pragma once
// PointerCPRot: a needle that copies another needle's rotation (a second
// instrument showing the same value), four times a second.
// Scene-file property "targetpath": the other needle, relative to this node.
#include <string>

#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class PointerCPRot : public orv::Node3D {
    ORV_CLASS(PointerCPRot, orv::Node3D)
public:
    PointerCPRot();
    ~PointerCPRot() override;

    std::string targetpath;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Handle<orv::Node3D> target_;
    double timer_ = 0;
};

}  // namespace orvanta
