#pragma once
// MAPA_Viewer: the developer's stand-alone view of the map Scena3. It shows
// the map picture, draws the route at position `rota` of the route catalog
// with a waypoint marker at each point, labels the six airports of Scena3,
// reports the route's length once (`ddist`, map units) and, while the mouse
// moves, shows the world ground coordinates under the pointer.
//
// Layout it expects:
//   <parent>
//     MAPA_Viewer (Control, this node)
//       Map (Sprite2D, the picture): first the six place markers (each with
//            a runway sprite "rwy" and the labels LabelCode, LabelADF,
//            LabelRWY), then the route line (Line2D); the waypoint markers
//            are added after them
//     Camera2D
//     <CanvasLayer> / texto (RichTextLabel, the readout)
#include <glm/vec2.hpp>
#include <vector>

#include "orv/signal.h"
#include "orv/ui/control.h"

namespace orv {
class Camera2D;
class Line2D;
class RichTextLabel;
class Sprite2D;
}  // namespace orv

namespace orvanta {

class MAPA_Viewer : public orv::Control {
    ORV_CLASS(MAPA_Viewer, orv::Control)
public:
    int rota = 0;          // route catalog position of the drawn route
    double finalDist = 0;  // length of the route line in map units
    orv::Signal<double> ddist;

    const std::vector<glm::vec2>& route_points() const { return route_points_; }
    bool sent() const { return sent_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    orv::Sprite2D* map_sprite() const;
    orv::Camera2D* camera() const;
    orv::RichTextLabel* readout() const;
    void set_mapa();
    void set_places();

    std::vector<glm::vec2> route_points_;
    glm::vec2 map_position_{0.0f};  // the map sprite's global position at set-up
    bool sent_ = false;
};

}  // namespace orvanta
