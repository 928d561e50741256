#pragma once
// Radar: the mini radar of the HUD (`rdr/Radar`, a Node2D at the centre of
// its frame). Fire-fighting and follow-path flights only: the fires or the
// rings of the mission add themselves to `rdPontos`; 5 s after the first
// one it makes one dot per point (an instance of "Scenes/Maps/dot" named
// like the point) and from 0.25 s later moves the dots every frame to the
// points' places around the plane (ahead is up), shown while the point is
// active and see-through past the radar's edge. Points added after the dots
// were made get none. In any other flight it removes itself.
#include <string>
#include <vector>

#include "orv/handle.h"
#include "orv/ui/node2d.h"

namespace orv {
class Node3D;
}

namespace orvanta {

class Radar : public orv::Node2D {
    ORV_CLASS(Radar, orv::Node2D)
public:
    static constexpr const char* kDotScene = "Scenes/Maps/dot";
    static constexpr double kDotsAfter = 5.0;
    static constexpr double kFollowAfter = 0.25;
    static constexpr float kPictureScale = 2.1f;  // per 1080 of height

    // Adds a point (a node with a bool property "ativo"); the same node once.
    void add_point(orv::Node3D* point);
    size_t point_count() const { return rdPontos.size(); }
    bool dots_made() const { return dots_made_; }
    // The radar of a flight scene (`rdr/Radar` of its HUD), or null.
    static Radar* of_scene(const orv::Node* anywhere);

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void make_dots();
    void update_dots();
    void rescale();

    std::vector<orv::Handle<orv::Node3D>> rdPontos;
    std::vector<orv::Handle<orv::Node2D>> dots_;
    std::string flight_type_;
    orv::Handle<orv::Node3D> world_, plane_;
    double start_timer_ = 0, update_timer_ = 0;
    bool dots_made_ = false;
    bool rescale_ = true;
};

}  // namespace orvanta
