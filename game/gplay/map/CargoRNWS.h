#pragma once
// CargoRNWS: the world's group of cargo runways, one child per runway named
// by its beacon number (175, 348, 272, 222, 425). At set-up it puts one icon
// for each on the in-flight map's picture, at the runway's place within the
// group (x and z divided by 100), so the pilot can find the strips that no
// airport marks.
#include "orv/scene3d/node3d.h"

namespace orvanta {

class CargoRNWS : public orv::Node3D {
    ORV_CLASS(CargoRNWS, orv::Node3D)
public:
    static constexpr const char* kIconScene = "Assets/Maps/CargoRNW";

    // Icons placed on the map so far.
    int icons() const { return icons_; }
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

private:
    void place_icons();
    int icons_ = 0;
};

}  // namespace orvanta
