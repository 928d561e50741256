#include "game/register_game.h"

#include "game/data/game_manager.h"
#include "game/fx/ViewportPixelation.h"
#include "game/gplay/arrival/register_arrival.h"
#include "game/gplay/cameras/register_cameras.h"
#include "game/gplay/hud/register_hud.h"
#include "game/gplay/map/register_map.h"
#include "game/gplay/route/register_route_air.h"
#include "game/gplay/scene/register_flight_scene.h"
#include "game/managers/route_generator.h"
#include "game/managers/world.h"
#include "game/plane/parts/register_plane_parts.h"
#include "game/screens/register_career.h"
#include "game/screens/register_preflight.h"
#include "game/screens/register_select.h"
#include "game/screens/register_startup.h"
#include "game/text/TypedPlaceholder.h"
#include "game/text/register_text.h"
#include "orv/class_db.h"

namespace orvanta {

void register_game_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& db = orv::ClassDB::get();
    db.register_class<GameManager>();
    db.register_class<ViewportPixelation>();
    db.register_class<RouteGenerator>();
    register_startup_classes();
    db.register_class<world>();
    db.register_class<TypedPlaceholder>();
    register_text_classes();
    register_career_classes();
    register_plane_parts_classes();
    register_cameras_classes();
    register_hud_classes();
    register_flight_scene_classes();
    register_select_classes();
    register_result_classes();
    register_preflight_classes();
    register_map_classes();
    register_route_air_classes();
    register_arrival_classes();
}

}  // namespace orvanta
