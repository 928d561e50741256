#pragma once
// MAPA: the in-flight map of the map panel (and of the pre-flight map page).
// It shows the map picture of the flown world, drawn centred and scaled,
// with the airports, the route of the flight, the player's plane icon and the
// icons other scripts add under the picture. It reports the length of the
// route line once (`ddist`), can be dragged, and re-centres on the plane.
//
// Layout it expects (the map panel's scene):
//   MAPA (Control, the drag surface)
//     Centre (Node2D, kept at the middle of MAPA)
//       Map (Sprite2D, the picture; its position is the picture position,
//            relative to the view's centre, in design units)
//         <place markers, made at set-up>, wps (route layer: line + markers),
//         PlaneIcon (the player's icon), then icons added by others
//     Labels (Control: the airports' code, beacon and runway labels)
// A map point (x / 100, z / 100) of a world point is a position under Map.
//
// With `fit_view` (the briefing's small map page) the whole picture is drawn
// to fit the control instead of at the flight view's scale, and the markers
// keep the size they have in flight.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "orv/handle.h"
#include "orv/signal.h"
#include "orv/tree_stamp.h"
#include "orv/ui/control.h"

namespace orv {
class Line2D;
class Node2D;
class Sprite2D;
}  // namespace orv

namespace orvanta {

class GameManager;
struct Place;

class MAPA : public orv::Control {
    ORV_CLASS(MAPA, orv::Control)
public:
    MAPA();
    ~MAPA() override;

    // The route length in map units, sent once at the first frame it is above 0.
    orv::Signal<double> ddist;
    // Set true to re-apply the free-flight rule of the route layer next frame.
    bool canCheck = false;
    // Set in the layout, before set-up: draw the whole picture inside the control.
    bool fit_view = false;

    // Builds the route layer for `route_selected` (the length is measured the first time only).
    void set_mapa();
    // Puts the plane icon at the centre of the view.
    void recenter();
    // True while the plane icon stands where recenter() puts it.
    bool centred() const;
    // Moves the plane icon to a position relative to the world root, turned for the plane's yaw.
    void place_plane(glm::vec3 position_in_world, float yaw_degrees);

    double route_length() const { return route_length_; }
    float scale() const { return scale_; }
    float map_size() const { return map_size_; }
    bool dragging() const { return dragging_; }
    orv::Sprite2D* picture() const;
    orv::Node2D* plane_icon() const;
    glm::vec2 picture_position() const;
    void set_picture_position(glm::vec2 p);

    // Properties: "recenter" (true re-centres now; reads whether the view still is),
    // "canCheck", "fit_view"; read-only "route_length".
    const orv::PropertyTable<orv::Node>& properties() const override;

    void gui_input(orv::InputEvent& event) override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // The picture, found by path again only when the tree's structure changed
    // (the traffic panel and the map ask for it every tick).
    mutable orv::Handle<orv::Sprite2D> picture_;
    mutable orv::TreeStamp picture_found_;

    void load_picture();
    void fit();
    // Size factor of markers and lines (map units) that keeps them as large on
    // screen as at the flight view's scale.
    float marker_factor() const;
    void place_airports();
    // One place marker (runway symbol turned to the runway course) as child `index` of the picture.
    orv::Node2D* add_place_marker(orv::Node2D* pic, const Place& place, int index);
    void apply_route_rule();
    void keep_centre();
    void place_labels();
    orv::Node2D* route_layer() const;

    double route_length_ = 0.0;
    bool length_measured_ = false;
    bool sent_ = false;
    bool mobile_ = false;
    float scale_ = 4.0f;
    float map_size_ = 0.0f;
    float picture_width_ = 0.0f;  // map units (pixels of the picture)
    bool dragging_ = false;
    glm::vec2 last_pointer_{0.0f};
    int places_ = 0;
};

}  // namespace orvanta
