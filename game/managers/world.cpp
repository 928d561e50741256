#include "game/managers/world.h"

#include <algorithm>

#include "game/data/game_manager.h"
#include "game/gplay/scenery/night_lights.h"
#include "game/gplay/scenery/rain_streaks.h"
#include "game/gplay/scenery/rules/night_lights_rules.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/world_environment.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {

constexpr float kAmbientEnergy = 0.5f;

// Under a dim light (night, bad weather) the ambient falls further, so the
// shadowed sides go dark and the lights stand out.
float ambient_energy(glm::vec4 light) {
    const float level = std::max({light.r, light.g, light.b});
    return level < 0.6f ? kAmbientEnergy * 0.6f : kAmbientEnergy;
}

std::shared_ptr<orv::StandardMaterial3D> standard(const orv::Material3DPtr& m) {
    return std::dynamic_pointer_cast<orv::StandardMaterial3D>(m);
}

// Unlit clouds take the colour of the light, so a night sky's clouds are dim
// rather than shining white; lit ones (bad weather) are shaded by that light
// already. The material keeps its own opacity.
void light_as_cloud(orv::StandardMaterial3D& m, const WeatherLook& look) {
    m.unshaded = !look.clouds_lit;
    const float a = m.albedo_color.a;
    m.albedo_color = look.clouds_lit ? glm::vec4(1.0f) : cloud_tint(look.light_color);
    m.albedo_color.a = a;
}

// A night picture as the material's colour and, with glow, as its own light.
void put_on_night_picture(orv::StandardMaterial3D& m, const char* picture, bool glow) {
    m.set_albedo_texture_path(picture);
    if (!glow) return;
    m.emission_enabled = true;
    m.set_emission_texture_path(picture);
    m.emission_energy = kNightGlowEnergy;
}

}  // namespace

GameManager* world::game_manager() const { return game_manager_of(this); }

Rng& world::rng() {
    if (GameManager* gm = game_manager()) return gm->rng;
    return own_rng_;
}

const WeatherPreset* world::preset(int index) const {
    const GameManager* gm = game_manager();
    const auto& list = gm ? gm->_dataWeather.weather() : own_weather_.weather();
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

orv::Material3DPtr world::material(const char* path) {
    orv::Material3DPtr m = orv::Material3D::load(path);
    if (m) held_.push_back(m);
    return m;
}

void world::_ready() {
    const GameManager* gm = game_manager();
    const int presets = static_cast<int>(gm ? gm->_dataWeather.weather().size() : 7);
    wth = gm && gm->fixedWeather >= 0 && gm->fixedWeather < presets ? gm->fixedWeather
                                                                    : draw_weather_preset(rng(), presets);
    apply_weather(wth, gm && gm->badWeather);
    if (gm && !gm->freeFlightMode) prune_markers();
}

void world::apply_weather(int index, bool bad_weather) {
    const WeatherPreset* p = preset(index);
    if (!p) {
        orv::log_warn("world: no weather preset " + std::to_string(index));
        return;
    }
    wth = index;
    const GameManager* gm = game_manager();
    const int fog_start = bad_weather ? chance_entry(gm ? gm->array100 : std::vector<int>{}, rng()) : 0;
    look_ = weather_look(*p, bad_weather, fog_start);

    if (auto* env = find_of_type<orv::WorldEnvironment>(false)) {
        orv::Environment& e = *env->environment();
        e.fog_enabled = true;
        e.fog_mode = orv::Environment::FogMode::Linear;
        e.fog_color = look_.fog_color;
        e.fog_begin = look_.fog_begin;
        e.fog_end = look_.fog_end;
        e.background_color = look_.fog_color;
        // The ambient light follows the sun's colour, so night and bad-weather
        // presets, whose light is dim, darken the whole world and not only the
        // sides facing the sun.
        e.ambient_light_color = look_.light_color;
        e.ambient_light_energy = ambient_energy(look_.light_color);
    }
    if (auto* sun = find_of_type<orv::DirectionalLight3D>(false)) sun->light_color = look_.light_color;

    if (auto dome = standard(material(kDomeMaterial))) dome->set_albedo_texture_path(look_.sky_picture);
    const std::pair<const char*, const std::string*> clouds[] = {{kCloudsMainMaterial, &look_.cloud_main},
                                                                 {kCloudsLowMaterial, &look_.cloud_low}};
    for (const auto& [path, picture] : clouds)
        if (auto m = standard(material(path))) {
            m->set_albedo_texture_path(*picture);
            light_as_cloud(*m, look_);
        }
    // The airports' materials are shared and outlive a flight: each flight
    // starts from their day look, whatever the last one left on them.
    for (const AirportNightLook& a : kAirportNightLooks)
        if (auto m = standard(material(a.material))) {
            m->set_albedo_texture_path(a.day_picture);
            m->emission_enabled = false;
        }
    // The puffs follow the layers' rules.
    if (auto m = standard(material(kCloudPuffsMaterial))) light_as_cloud(*m, look_);
    for (const char* path : {kCityBuildingsMaterial, kAirportBuildingsMaterial})
        if (auto m = standard(material(path))) m->unshaded = !look_.buildings_lit;

    if (look_.night_at_setup) apply_night_look();
    if (look_.sun_hidden) {
        if (auto* sun = get_node_as<orv::Node3D>("Dome/SunPivot/Sun")) {
            sun->hide();
            for (const char* flare : {"Flare", "Flare2"})
                if (orv::Node* f = sun->find_child(flare)) f->queue_free();
        }
    }
}

void world::apply_night_look() {
    for (const NightLook& n : kNightLooks)
        if (auto m = standard(material(n.material))) put_on_night_picture(*m, n.picture, n.glow);
    for (const AirportNightLook& a : kAirportNightLooks)
        if (auto m = standard(material(a.material))) {
            put_on_night_picture(*m, a.night_picture, a.glow);
            m->unshaded = false;  // read by the night light, not at day brightness
        }
    night_applied_ = true;
    light_up_night();
}

void world::light_up_night() {
    if (find_child(kNightLightsNode)) return;  // lit once; the night look may come twice
    auto lights = std::make_unique<NightLights>();
    lights->set_name(kNightLightsNode);
    NightLights* l = lights.get();
    add_child(std::move(lights));
    // Every runway of the world: the airports' and the cargo strips'.
    for (const auto& c : children())
        if (auto* rwy = c->get_node_as<orv::MeshInstance3D>("Runway/RunwayMesh")) l->add_runway(*rwy);
    if (orv::Node* strips = find_child("CargoRNWS"))
        for (const auto& c : strips->children())
            if (auto* rwy = c->get_node_as<orv::MeshInstance3D>("Runway/RunwayMesh")) l->add_runway(*rwy);
    // A street light at a corner of every other town building.
    if (orv::Node* towns = find_child("Towns"))
        for (const auto& c : towns->children()) {
            auto* mm = dynamic_cast<orv::MultiMeshInstance3D*>(c.get());
            if (!mm) continue;
            const orv::Transform3D g = mm->global_transform();
            const auto& list = mm->instances();
            for (size_t i = 0; i < list.size(); i += 2) {
                const orv::Transform3D t = g * list[i].transform;
                const glm::vec3 corner = t.xform({0.62f, -0.5f, 0.62f}) + glm::vec3(0.0f, 0.8f, 0.0f);
                l->add_point(corner, i % 6 == 0 ? scenery::kStreetLightWhite : scenery::kStreetLightWarm);
            }
        }
    l->check();
}

void world::prune_markers() {
    const GameManager* gm = game_manager();
    if (!gm) return;
    std::string destination;
    const auto& routes = gm->routes();
    if (gm->route_selected >= 0 && gm->route_selected < static_cast<int>(routes.size()))
        destination = routes[static_cast<size_t>(gm->route_selected)].END;
    for (const Place& place : gm->_dataPlaces.places()) {
        if (place.CODE == destination) continue;
        orv::Node* airport = find_child(place.CODE);
        if (!airport) continue;
        for (const auto& c : airport->children())
            if (c->is_in_group(kPlaceMarkerGroup)) c->queue_free();
    }
}

void world::start_rain_and_night() {
    const WeatherPreset* p = preset(wth);
    if (!p) return;
    const GameManager* gm = game_manager();
    const bool falls = rain_falls(*p, chance_entry(gm ? gm->array100 : std::vector<int>{}, rng()));
    if (falls || (gm && gm->fixedRain)) let_rain_fall();
    if (p->NIGHT) apply_night_look();
}

void world::let_rain_fall() {
    raining_ = true;
    for (const char* path : {"player/rainCone", "PassByCam/rainCone"})
        if (auto* cone = get_node_as<orv::Node3D>(path)) cone->show();
    if (auto* rain = dynamic_cast<RainStreaks*>(find_child("Rain"))) {
        // The streaks take the light of the weather: bright by day, dim at
        // night and in the grey of bad weather.
        const glm::vec4 light = look_.light_color;
        rain->tint = {0.35f + 0.55f * light.r, 0.37f + 0.55f * light.g, 0.42f + 0.55f * light.b, 0.65f};
        rain->wind = windVelocity;
        rain->show();
    }
}

void world::_physics_process(double delta) {
    if (canfind) {
        if (orv::Node* plane = find_child("player")) player = plane->handle();
        start_rain_and_night();
        canfind = false;
    }
    reactions_step(delta);
}

glm::vec3 world::set_wind() {
    const GameManager* gm = game_manager();
    windVelocity = wind_vector(rng(), gm && gm->windy);
    if (auto* rain = dynamic_cast<RainStreaks*>(find_child("Rain"))) rain->wind = windVelocity;
    return windVelocity;
}

const orv::PropertyTable<orv::Node>& world::properties() const {
    using P = orv::Props<world>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("canfind", &world::canfind),
            P::field("planeInstantiated", &world::planeInstantiated),
            P::field("wth", &world::wth),
            // The cabin's mood during the flight, lowered by steep banking.
            P::read_only("contentment", [](const world& w) { return w.bank_watch.cabin_contentment; }),
            P::read_only("queued_bubbles",
                         [](const world& w) { return static_cast<int>(w.bubbles.pssg_array.size()); }),
            // Handed out by set_wind; scene files only read it.
            P::read_only("windVelocity", [](const world& w) { return orv::vec3_value(w.windVelocity); }),
        });
    return table;
}

}  // namespace orvanta
