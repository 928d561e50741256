#include "game/gplay/map/CargoRNWS.h"

#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/map/MAPA.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_file.h"
#include "orv/ui/node2d.h"

namespace orvanta {

void CargoRNWS::_ready() {
    // The map builds its picture in its own set-up; the icons go in at the end of the frame.
    const orv::Handle<orv::Node> self = handle();
    call_deferred([self] {
        if (auto* me = dynamic_cast<CargoRNWS*>(self.get())) me->place_icons();
    });
}

void CargoRNWS::place_icons() {
    auto* map = dynamic_cast<MAPA*>(scene_node_named(this, "MAPA"));
    orv::Sprite2D* picture = map ? map->picture() : nullptr;
    if (!picture) return;  // a world shown without the flight's map (the world viewer)
    for (const auto& c : children()) {
        auto* runway = dynamic_cast<orv::Node3D*>(c.get());
        if (!runway) continue;
        std::unique_ptr<orv::Node> icon = orv::instantiate_scene(kIconScene);
        auto* icon2d = dynamic_cast<orv::Node2D*>(icon.get());
        if (!icon2d) {
            orv::log_warn("cargo runways: no map icon scene " + std::string(kIconScene));
            return;
        }
        const glm::vec3 p = runway->position();
        icon2d->position = {p.x / 100.0f, p.z / 100.0f};
        icon->set_name("cargo_" + runway->name());
        picture->add_child(std::move(icon));
        ++icons_;
    }
}

const orv::PropertyTable<orv::Node>& CargoRNWS::properties() const {
    using P = orv::Props<CargoRNWS>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {P::read_only("icons", [](const CargoRNWS& s) { return s.icons(); })});
    return table;
}

}  // namespace orvanta
