#include "game/gplay/map/MAPA.h"

#include <algorithm>

#include "game/data/game_manager.h"
#include "game/gplay/map/rules/map_rules.h"
#include "game/gplay/scene/rules/flight_scene_rules.h"
#include "game/managers/world_maps.h"
#include "game/node_helpers.h"
#include "orv/input_event.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/render/color.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"

namespace orvanta {

namespace {

constexpr const char* kCentre = "Centre";
constexpr const char* kPicture = "Centre/Map";
constexpr const char* kRouteLayer = "wps";
constexpr const char* kRouteLine = "line";
constexpr const char* kPlaneIcon = "PlaneIcon";
constexpr const char* kLabels = "Labels";
// The picture of the old map without a catalog of places.
constexpr const char* kMapWithoutPlaces = "Scena";

const glm::vec4 kWaypointColour = orv::Color::from_hex("#d9ff00");
const glm::vec4 kPlaceColour = orv::Color::from_hex("#ebdbb2");
const glm::vec4 kRunwayColour = orv::Color::from_hex("#fabd2f");

// A small closed diamond around the origin, in map units.
void diamond(orv::Line2D& l, float r) {
    l.closed = true;
    l.points = {{0.0f, -r}, {r, 0.0f}, {0.0f, r}, {-r, 0.0f}};
}

}  // namespace

MAPA::MAPA() = default;
MAPA::~MAPA() = default;

orv::Sprite2D* MAPA::picture() const {
    const orv::SceneTree* t = tree();
    if (!t) return get_node_as<orv::Sprite2D>(kPicture);
    if (picture_found_.renew(*this))
        picture_ = handle_to<orv::Sprite2D>(get_node_as<orv::Sprite2D>(kPicture));
    return picture_.get();
}

orv::Node2D* MAPA::plane_icon() const {
    orv::Sprite2D* p = picture();
    return p ? dynamic_cast<orv::Node2D*>(p->find_child(kPlaneIcon)) : nullptr;
}

orv::Node2D* MAPA::route_layer() const {
    orv::Sprite2D* p = picture();
    return p ? dynamic_cast<orv::Node2D*>(p->find_child(kRouteLayer)) : nullptr;
}

glm::vec2 MAPA::picture_position() const {
    orv::Sprite2D* p = picture();
    return p ? p->position : glm::vec2(0.0f);
}

void MAPA::set_picture_position(glm::vec2 pos) {
    if (orv::Sprite2D* p = picture()) p->position = clamp_picture(pos, drag_limit(map_size_, mobile_));
}

// --- set-up ---------------------------------------------------------------------------------

void MAPA::_ready() {
    GameManager* g = gm(this);
    if (!picture()) {
        orv::log_error("MAPA: no map picture at " + std::string(kPicture));
        return;
    }
    if (!g) {
        orv::log_warn("MAPA: no GameManager; the map stays empty");
        return;
    }
    mobile_ = g->mobile;
    load_picture();
    if (g->freeFlightMode) canCheck = true;
    // The scale first: the markers' sizes follow it.
    fit();
    set_mapa();
    if (g->map_selected != kMapWithoutPlaces) place_airports();
    keep_centre();
}

void MAPA::load_picture() {
    const GameManager* g = gm(this);
    orv::Sprite2D* p = picture();
    if (!g || !p) return;
    // The training world shares its terrain (and so its picture) with another map.
    const WorldMap* world = find_world_map(g->map_selected);
    const std::string terrain = world ? world->terrain : g->map_selected;
    p->set_texture_path(map_picture_path(terrain));
    p->centered = true;
    const orv::TexturePtr t = p->texture();
    if (t && t->width() > 0)
        picture_width_ = static_cast<float>(t->width());
    else if (world)
        picture_width_ = static_cast<float>(2.0 * world->half_size / kWorldUnitsPerMapUnit);
}

void MAPA::fit() {
    scale_ = map_scale(orv::kDesignHeight, mobile_);
    const float view = std::min(size().x, size().y);
    if (fit_view && picture_width_ > 0.0f && view > 0.0f) scale_ = view / picture_width_;
    map_size_ = picture_width_ * scale_;
    if (orv::Sprite2D* p = picture()) p->scale = glm::vec2(scale_);
}

float MAPA::marker_factor() const {
    return scale_ > 0.0f ? map_scale(orv::kDesignHeight, mobile_) / scale_ : 1.0f;
}

void MAPA::set_mapa() {
    const GameManager* g = gm(this);
    orv::Sprite2D* pic = picture();
    if (!g || !pic) return;
    orv::Node2D* layer = route_layer();
    if (!layer) {
        layer = pic->add<orv::Node2D>(kRouteLayer);
        // The route sits below the plane icon and whatever others add later.
        if (orv::Node* icon = plane_icon()) pic->move_child(layer, icon->index_in_parent());
    }
    // Start again from an empty layer: the briefing builds it a second time.
    while (layer->child_count() > 0) layer->remove_child(layer->child(0));
    const float k = marker_factor();
    auto* line = layer->add<orv::Line2D>(kRouteLine);
    line->width = 0.5f * k;
    line->default_color = kWaypointColour;
    const int n = static_cast<int>(g->routes().size());
    const Route* route =
        (g->route_selected >= 0 && g->route_selected < n) ? &g->routes()[g->route_selected] : nullptr;
    if (route) {
        for (size_t i = 0; i < route->WAYPOINTS.size(); ++i) {
            const glm::vec2 at = map_point(route->WAYPOINTS[i]);
            auto* wp = layer->add<orv::Line2D>("Wp" + std::to_string(i));
            diamond(*wp, 2.0f);
            wp->width = 0.5f;
            wp->scale = glm::vec2(k);
            wp->default_color = kWaypointColour;
            wp->position = at;
            line->add_point(at);
        }
        if (!length_measured_) {
            route_length_ = route_map_length(route->WAYPOINTS);
            length_measured_ = true;
        }
    } else {
        orv::log_warn("MAPA: no route " + std::to_string(g->route_selected) +
                      "; the route layer stays empty");
    }
    line->set_visible(route_layer_view(g->freeFlightMode, g->ATCMode).line);
}

void MAPA::place_airports() {
    const GameManager* g = gm(this);
    orv::Sprite2D* pic = picture();
    if (!g || !pic) return;
    const std::vector<const Place*> places = g->_dataPlaces.of_map(g->map_selected);
    auto* labels = dynamic_cast<orv::Control*>(find_child(kLabels));
    if (!labels) {
        labels = add<orv::Control>(kLabels);
        labels->set_mouse_filter(orv::MouseFilter::Ignore);
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& place = *places[i];
        add_place_marker(pic, place, static_cast<int>(i));
        auto* box = labels->add<orv::Control>(place.CODE);
        box->set_mouse_filter(orv::MouseFilter::Ignore);
        const std::string texts[3] = {place.CODE, place.adf_text(), place.RUNWAY};
        const char* names[3] = {"LabelCode", "LabelADF", "LabelRWY"};
        for (int k = 0; k < 3; ++k) {
            auto* l = box->add<orv::Label>(names[k]);
            l->set_text(texts[k]);
            l->set_font_color(kPlaceColour);
            l->set_mouse_filter(orv::MouseFilter::Ignore);
            // The phone's map and the whole-picture view use the small pixel font.
            if (mobile_ || fit_view) l->set_property("font", "Assets/Fonts/Pix16");
            // One line under the other, whatever the font's height.
            const orv::FontPtr font = l->font();
            const float step = font ? font->line_height() : 18.0f;
            l->set_position({0.0f, step * static_cast<float>(k)});
            l->set_size({120.0f, step});
        }
    }
    places_ = static_cast<int>(places.size());
}

orv::Node2D* MAPA::add_place_marker(orv::Node2D* pic, const Place& place, int index) {
    auto* marker = pic->add<orv::Node2D>("place_" + place.CODE);
    pic->move_child(marker, index);
    marker->position = map_point(place.POSITION);
    marker->scale = glm::vec2(marker_factor());
    auto* dot = marker->add<orv::Line2D>("dot");
    diamond(*dot, 3.0f);
    dot->width = 0.75f;
    dot->default_color = kPlaceColour;
    auto* rwy = marker->add<orv::Line2D>("rwy");
    rwy->points = {{0.0f, -4.0f}, {0.0f, 4.0f}};
    rwy->width = 1.0f;
    rwy->default_color = kRunwayColour;
    int course = 0;
    try {
        course = std::stoi(place.RWYCOURSE);
    } catch (...) {
        orv::log_warn("MAPA: runway course '" + place.RWYCOURSE + "' of " + place.CODE + " is not a number");
    }
    rwy->rotation_degrees = static_cast<float>(course);
    return marker;
}

// --- run ------------------------------------------------------------------------------------

void MAPA::_process(double /*delta*/) {
    if (!sent_ && route_length_ > 0.0) {
        sent_ = true;
        ddist.emit(route_length_);
    }
    if (canCheck) {
        apply_route_rule();
        canCheck = false;
    }
    set_picture_position(picture_position());
    keep_centre();
    place_labels();
}

void MAPA::apply_route_rule() {
    const GameManager* g = gm(this);
    orv::Node2D* layer = route_layer();
    if (g && layer) layer->set_visible(route_layer_view(g->freeFlightMode, g->ATCMode).layer);
}

void MAPA::keep_centre() {
    if (auto* c = get_node_as<orv::Node2D>(kCentre)) c->position = size() * 0.5f;
}

void MAPA::place_labels() {
    auto* labels = dynamic_cast<orv::Control*>(find_child(kLabels));
    orv::Sprite2D* pic = picture();
    if (!labels || !pic) return;
    for (int i = 0; i < places_ && i < labels->child_count(); ++i) {
        auto* box = dynamic_cast<orv::Control*>(labels->child(i));
        auto* marker = dynamic_cast<orv::Node2D*>(pic->child(i));
        if (!box || !marker) continue;
        // Beside the marker, where the scaled picture draws it.
        box->set_position(size() * 0.5f + pic->position + marker->position * scale_ +
                          glm::vec2(14.0f, -26.0f));
    }
}

void MAPA::recenter() {
    orv::Node2D* icon = plane_icon();
    if (!icon) return;
    set_picture_position(recentred_picture(icon->position, scale_));
}

void MAPA::place_plane(glm::vec3 position_in_world, float yaw_degrees) {
    orv::Node2D* icon = plane_icon();
    if (!icon) return;
    const MapIcon m = map_icon_for(position_in_world, yaw_degrees);
    icon->position = m.position;
    icon->rotation_degrees = m.rotation_degrees;
}

// --- dragging -------------------------------------------------------------------------------

void MAPA::gui_input(orv::InputEvent& e) {
    using T = orv::InputEventType;
    const bool press = (e.type == T::MouseButton && e.button == 1) || (e.type == T::Touch && !e.is_drag);
    const bool motion = e.type == T::MouseMotion || (e.type == T::Touch && e.is_drag);
    if (press) {
        dragging_ = e.pressed;
        last_pointer_ = e.position;
        e.handled = true;
    } else if (motion && dragging_) {
        set_picture_position(picture_position() + (e.position - last_pointer_));
        last_pointer_ = e.position;
        e.handled = true;
    }
}

// --- properties -----------------------------------------------------------------------------

bool MAPA::centred() const {
    const orv::Node2D* icon = plane_icon();
    if (!icon || !picture()) return false;
    return picture_position() ==
           clamp_picture(recentred_picture(icon->position, scale_), drag_limit(map_size_, mobile_));
}

const orv::PropertyTable<orv::Node>& MAPA::properties() const {
    using P = orv::Props<MAPA>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 // An action: true re-centres the view now; reads whether it still is.
                                 P::make(
                                     "recenter", [](const MAPA& m) { return m.centred(); },
                                     [](MAPA& m, const orv::Value& v) {
                                         bool on = false;
                                         if (!orv::value_to_bool(v, on)) return false;
                                         if (on) m.recenter();
                                         return true;
                                     }),
                                 P::field("canCheck", &MAPA::canCheck),
                                 P::field("fit_view", &MAPA::fit_view),
                                 P::read_only("route_length", [](const MAPA& m) { return m.route_length_; }),
                             });
    return table;
}

}  // namespace orvanta
