#pragma once
// Small scenery helpers: a terrain layer that rides with the camera's
// altitude (zFight), the rain cone that leans with speed (rainCone), a
// blinking 3D marker (blink), a flickering screen item (UIFlicker) and the
// screenshot mode that hides the HUD and pauses (SShotPause).
#include "game/gplay/scenery/rules/scenery_rules.h"
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/ui/control.h"

namespace orvanta {

// A terrain layer lifted (`up`) or lowered by an offset that grows with the
// camera rig's altitude, so that two close layers never fight for the same
// pixels. Heights are read in the world's own coordinates, so shifting the
// world back to the origin changes nothing.
class zFight : public orv::Node3D {
    ORV_CLASS(zFight, orv::Node3D)
public:
    bool up = true;
    double levelFactor = 500;
    glm::vec3 start_position{0.0f};
    glm::vec3 altLevel{0.0f};
    double timer = 0;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Handle<orv::Node> player_;
};

// Leans the rain cone with its carrier's speed. The fly-by camera's cone
// has no speed of its own and leans with the player's plane.
class rainCone : public orv::MeshInstance3D {
    ORV_CLASS(rainCone, orv::MeshInstance3D)
public:
    double tilt = 20;  // the last lean, degrees
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;
};

class blink : public orv::Node3D {
    ORV_CLASS(blink, orv::Node3D)
public:
    double interval = 1.0;
    double timer = 0;
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;
};

class UIFlicker : public orv::Control {
    ORV_CLASS(UIFlicker, orv::Control)
public:
    double timer = 0;

protected:
    void _process(double delta) override;
};

// On the release of "hideUI" hides the flight scene's HUD layer and this
// panel's own layer and pauses the game; the next release shows both again
// and lifts the pause, unless the game was already paused before.
class SShotPause : public orv::Control {
    ORV_CLASS(SShotPause, orv::Control)
public:
    scenery::ScreenshotPause mode;
    void release();

protected:
    void _ready() override;
    void _input(orv::InputEvent& e) override;
};

}  // namespace orvanta
