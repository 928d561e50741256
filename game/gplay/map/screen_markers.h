#pragma once
// Screen markers that follow points of the 3D world. They are 2D pictures
// kept under 3D nodes of the flight world: each frame (or tick) they move to
// where the camera the world is drawn through sees their point, so they draw
// over the 3D view and under the cockpit layers.
//
//   OnScreenProbe      a 3D point that tells whether the camera sees it: in
//                      front of it, inside the view, shown, and (unless told
//                      otherwise) not behind the ground
//   MarkOn3D           a probe with a marker picture as its child, shown
//                      between a near and a distance limit (3000 units) while
//                      `ativo` and the cockpit interface (`hudON`) are on;
//                      the airports' on-screen place marks
//   SpriteFollow3D     a picture over a target node, while it is visible
//   SpriteFollow3DADF  a radio beacon's marker: shown while the beacon's
//                      probe sees it, placed over its target
//   SpriteFollowSUN    the sun glare: shown while the sun's probe sees it,
//                      fading, turning and shrinking away from the view's centre
//
// Properties: probes "terrain_occludes" (bool, true); MarkOn3D also
// "distance_limit" (3000), "near_limit" (0), "ativo" (true); the sprites
// "target" (node path, "../player"), "probe" (node path, "../OnScreen"),
// SpriteFollow3D "near_limit" (0), SpriteFollowSUN "turn_divisor" (4).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "orv/handle.h"
#include "orv/scene3d/node3d.h"
#include "orv/tree_stamp.h"
#include "orv/ui/node2d.h"

namespace orv {
class Camera3D;
class CanvasItem;
}  // namespace orv

namespace orvanta {

// The camera the view holding `n` draws through (null when it has none).
orv::Camera3D* current_camera_of(const orv::Node* n);
// Puts a 2D item's centre on a design-space point: a Node2D by its origin,
// a Control by the middle of its rectangle.
void place_on_screen(orv::CanvasItem* item, glm::vec2 point);

// A camera's eye and projection, worked out once for the tests of one look.
struct CameraView;

class OnScreenProbe : public orv::Node3D {
    ORV_CLASS(OnScreenProbe, orv::Node3D)
public:
    // When true, a point the ground stands in front of counts as off screen.
    bool terrain_occludes = true;

    // Seen by the current camera now.
    bool is_on_screen() const;
    // The same for a given camera (null: not seen).
    bool seen_by(const orv::Camera3D* cam) const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    // seen_by for the probe's point `p` (its global position); `screen` gets
    // where the camera shows it when it is in the view.
    bool seen_in(const CameraView& view, glm::vec3 p, glm::vec2& screen) const;
};

class MarkOn3D : public OnScreenProbe {
    ORV_CLASS(MarkOn3D, OnScreenProbe)
public:
    double distance_limit = 3000.0;
    double near_limit = 0.0;
    bool ativo = true;

    // The marker picture: the first 2D item among the children.
    orv::CanvasItem* sprite() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void look();
    // sprite(), found again whenever the tree's shape changed.
    orv::CanvasItem* marker();
    double gathered_ = 0.0;
    orv::Handle<orv::CanvasItem> marker_;
    orv::TreeStamp marker_found_;
};

// Shared by the picture followers: a node found by path once and kept.
class FollowTarget {
public:
    std::string path;
    explicit FollowTarget(std::string p) : path(std::move(p)) {}
    orv::Node3D* get(const orv::Node* from);
    bool set_path(const orv::Value& v);

private:
    orv::Handle<orv::Node3D> node_;
};

class SpriteFollow3D : public orv::Sprite2D {
    ORV_CLASS(SpriteFollow3D, orv::Sprite2D)
public:
    FollowTarget target{"../player"};
    // The picture is not drawn while its target is this near the camera or behind it.
    double near_limit = 0.0;

    void draw(orv::DrawList& list) override;
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;

private:
    bool drawable_ = false;
};

class SpriteFollow3DADF : public orv::Sprite2D {
    ORV_CLASS(SpriteFollow3DADF, orv::Sprite2D)
public:
    FollowTarget target{"../player"};
    std::string probe_path = "../OnScreen";

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;

private:
    orv::Handle<OnScreenProbe> probe_;
};

class SpriteFollowSUN : public orv::Sprite2D {
    ORV_CLASS(SpriteFollowSUN, orv::Sprite2D)
public:
    std::string probe_path = "../OnScreen";
    double turn_divisor = 4.0;

    // Distance of the glare from the 3D view's centre in that view's pixels.
    double centre_distance() const { return centre_distance_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool player_exists() const;
    orv::Handle<OnScreenProbe> probe_;
    glm::vec2 base_scale_{1.0f};
    double centre_distance_ = 0.0;
};

}  // namespace orvanta
