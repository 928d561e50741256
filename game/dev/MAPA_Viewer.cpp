/*
 * Shows one route and six airports on a map picture, sends the route's length once and turns mouse
 * movement into a coordinate readout. _ready does the set-up in order: it picks the map, records
 * the sprite's position, then draws the route and fills in the place markers. Both drawing steps
 * use the game manager and the map sprite without testing them, so they rely on the check in
 * _ready. The route step leaves its result in finalDist, which _process watches on each frame.
 */
#include "game/dev/MAPA_Viewer.h"

#include <string>

#include "game/data/game_manager.h"
#include "game/dev/rules/map_viewer_rules.h"
#include "game/gplay/map/rules/map_rules.h"
#include "game/managers/world_maps.h"
#include "game/node_helpers.h"
#include "orv/input_event.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_file.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"

namespace orvanta {

namespace {

constexpr const char* kMap = "Scena3";
constexpr const char* kWaypointScene = "Scenes/Maps/Wp";
constexpr int kPlaces = 6;
// With kPlaces this covers catalog positions 12 to 17. Marker child n takes the record at 12 + n,
// so the child order decides which airport a marker shows.
constexpr int kFirstPlace = 12;  // the catalog's first airport of Scena3

std::string points_text(const std::vector<glm::vec2>& points) {
    std::string out = "[";
    for (size_t i = 0; i < points.size(); ++i) out += (i ? ", " : "") + viewer_pair(glm::dvec2(points[i]));
    return out + "]";
}

std::string waypoints_text(const std::vector<glm::dvec3>& points) {
    std::string out = "[";
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::dvec3& p = points[i];
        out += (i ? ", " : "") + std::string("(") + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
               std::to_string(p.z) + ")";
    }
    return out + "]";
}

}  // namespace

orv::Sprite2D* MAPA_Viewer::map_sprite() const {
    for (int i = 0; i < child_count(); ++i)
        if (auto* s = dynamic_cast<orv::Sprite2D*>(child(i))) return s;
    return nullptr;
}

orv::Camera2D* MAPA_Viewer::camera() const {
    const orv::Node* p = parent();
    if (!p) return nullptr;
    for (int i = 0; i < p->child_count(); ++i)
        if (auto* c = dynamic_cast<orv::Camera2D*>(p->child(i))) return c;
    return nullptr;
}

orv::RichTextLabel* MAPA_Viewer::readout() const {
    const orv::Node* p = parent();
    if (!p) return nullptr;
    for (int i = 0; i < p->child_count(); ++i)
        if (auto* layer = dynamic_cast<orv::CanvasLayer*>(p->child(i)))
            if (auto* t = dynamic_cast<orv::RichTextLabel*>(layer->find_child("texto"))) return t;
    return nullptr;
}

void MAPA_Viewer::_ready() {
    GameManager* g = gm(this);
    orv::Sprite2D* map = map_sprite();
    if (!g || !map) {
        orv::log_error(std::string("MAPA_Viewer: needs the GameManager and a map sprite"));
        return;
    }
    g->map_selected = kMap;
    map_position_ = map->global_position();
    map->set_texture_path(map_picture_path(g->map_selected));
    set_mapa();
    set_places();
}

void MAPA_Viewer::set_mapa() {
    const GameManager* g = gm(this);
    orv::Sprite2D* map = map_sprite();
    const Route* route = g->_dataRoutes.at(rota);
    if (!route) {
        orv::log_warn("MAPA_Viewer: no route at position " + std::to_string(rota) + "; none drawn");
        return;
    }
    orv::log_info("MAPA_Viewer: waypoints " + waypoints_text(route->WAYPOINTS));
    route_points_.clear();
    for (const glm::dvec3& w : route->WAYPOINTS) {
        const glm::vec2 at = map_point(w);
        route_points_.push_back(at);
        std::unique_ptr<orv::Node> marker = orv::instantiate_scene(kWaypointScene);
        // A scene that gives nothing, or no Node2D, fails this cast. Its point is already in
        // route_points_, so the line still runs through it and only the marker is absent.
        if (auto* m = dynamic_cast<orv::Node2D*>(marker.get())) {
            m->position = at;
            map->add_child(std::move(marker));
        } else {
            orv::log_error(std::string("MAPA_Viewer: the waypoint marker ") + kWaypointScene +
                           " is no 2D node");
        }
    }
    orv::log_info("MAPA_Viewer: route points " + points_text(route_points_));
    orv::Line2D* line = nullptr;
    for (int i = 0; i < map->child_count() && !line; ++i) line = dynamic_cast<orv::Line2D*>(map->child(i));
    if (line)
        line->points = route_points_;
    else
        orv::log_warn("MAPA_Viewer: the map sprite holds no route line");
    // Reached only when a route was found; after the early return above it keeps its 0 and ddist
    // is not sent.
    finalDist = route_map_length(route->WAYPOINTS);
}

void MAPA_Viewer::set_places() {
    const GameManager* g = gm(this);
    orv::Sprite2D* map = map_sprite();
    const std::vector<Place>& places = g->_dataPlaces.places();
    for (int n = 0; n < kPlaces; ++n) {
        const size_t at = static_cast<size_t>(kFirstPlace + n);
        // Waypoint markers were appended behind the existing children, so indexes 0 to 5 still
        // mean the place markers. With fewer of those, the route line could sit at one of these
        // indexes; the Line2D test keeps it from being moved like an airport.
        auto* marker = n < map->child_count() ? dynamic_cast<orv::Node2D*>(map->child(n)) : nullptr;
        if (at >= places.size() || !marker || dynamic_cast<orv::Line2D*>(marker)) {
            orv::log_warn("MAPA_Viewer: place marker " + std::to_string(n) + " or its record is missing");
            continue;
        }
        const Place& p = places[at];
        // World units become map units, with z as the picture's vertical axis: a place at x 51000,
        // z 20000 lands at (510, 200) on the sprite.
        marker->position =
            glm::vec2(static_cast<float>(p.POSITION.x / 100.0), static_cast<float>(p.POSITION.z / 100.0));
        if (auto* rwy = dynamic_cast<orv::Node2D*>(marker->find_child("rwy"))) {
            int course = 0;
            try {
                // std::stoi reads the leading digits and ignores what follows, so "09L" gives 9.
                // Text without a leading number, or one out of range, throws, and the runway is
                // then turned to 0 degrees.
                course = std::stoi(p.RWYCOURSE);
            } catch (...) {
                orv::log_warn("MAPA_Viewer: runway course '" + p.RWYCOURSE + "' of " + p.CODE +
                              " is not a number");
            }
            rwy->rotation_degrees = static_cast<float>(course);
        }
        const std::pair<const char*, std::string> labels[] = {
            {"LabelCode", p.CODE}, {"LabelADF", p.adf_text()}, {"LabelRWY", p.RUNWAY}};
        for (const auto& [name, text] : labels) {
            auto* label = dynamic_cast<orv::Control*>(marker->find_child(name));
            if (!label) continue;
            set_text(label, text);
            // A control is placed by the controls above it, not by the 2D
            // marker: its scene position is taken as its place beside the marker.
            label->set_position(marker->global_position() + label->position());
        }
    }
}

void MAPA_Viewer::_process(double /*delta*/) {
    // The flag is raised before the emit, so a handler that asks sent() already gets true. A route
    // of zero length is never announced.
    if (finalDist > 0.0 && !sent_) {
        sent_ = true;
        ddist.emit(finalDist);
    }
}

void MAPA_Viewer::_input(orv::InputEvent& event) {
    if (event.type != orv::InputEventType::MouseMotion) return;
    orv::RichTextLabel* text = readout();
    if (!text) return;
    const orv::Camera2D* cam = camera();
    const glm::vec2 cam_at = cam ? cam->global_position() : glm::vec2(0.0f);
    text->clear();
    text->add_text(viewer_readout(cam_at, viewer_world_point(event.position, cam_at), map_position_));
}

const orv::PropertyTable<orv::Node>& MAPA_Viewer::properties() const {
    using P = orv::Props<MAPA_Viewer>;
    // Built once and shared by all instances, on top of the base class's table. Setting rota later
    // redraws nothing by itself, since set_mapa runs only from _ready.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("rota", &MAPA_Viewer::rota),
                                 P::read_only("finalDist", [](const MAPA_Viewer& v) { return v.finalDist; }),
                             });
    return table;
}

}  // namespace orvanta
