/*
 * Fills the engine's class registry in a single pass that runs once per process, however often it
 * is asked for. GameManager is registered directly, and the other classes come through one call
 * per area of the game. The order of the calls matters, because some areas derive their classes
 * from those of an earlier one.
 */
#include "game/register_game.h"

#include "game/bkp/register_bkp.h"
#include "game/data/game_manager.h"
#include "game/dev/register_dev.h"
#include "game/fx/register_fx.h"
#include "game/gplay/arrival/register_arrival.h"
#include "game/gplay/cameras/register_cameras.h"
#include "game/gplay/chat/register_chat.h"
#include "game/gplay/circuits/register_circuits.h"
#include "game/gplay/fire/register_fire.h"
#include "game/gplay/hud/register_hud.h"
#include "game/gplay/map/register_map.h"
#include "game/gplay/route/register_route_air.h"
#include "game/gplay/scene/register_flight_scene.h"
#include "game/gplay/scenery/register_scenery.h"
#include "game/gplay/traffic/register_traffic.h"
#include "game/localize/register_localize.h"
#include "game/managers/register_managers.h"
#include "game/panels/register_panels.h"
#include "game/plane/ai/register_plane_ai.h"
#include "game/plane/parts/register_plane_parts.h"
#include "game/screens/register_screens.h"
#include "game/steam/register_steam.h"
#include "game/text/register_text.h"
#include "orv/class_db.h"

namespace orvanta {

void register_game_classes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a call made from inside one of them returns at once. It
    // is a plain flag, so calls are expected from one thread at a time.
    done = true;
    orv::ClassDB::get().register_class<GameManager>();
    // One registration a folder; bases (the text boxes) before the panels
    // and screens built on them.
    register_text_classes();
    // A new area's call belongs after the calls that register the bases of its classes.
    register_localize_classes();
    register_fx_classes();
    register_managers_classes();
    register_steam_classes();
    register_screens_classes();
    register_panels_classes();
    register_plane_parts_classes();
    register_plane_ai_classes();
    register_cameras_classes();
    register_hud_classes();
    register_flight_scene_classes();
    register_map_classes();
    register_route_air_classes();
    register_arrival_classes();
    register_traffic_classes();
    register_circuits_classes();
    register_chat_classes();
    register_scenery_classes();
    register_fire_classes();
    register_dev_classes();
    // The superseded copies, after the live classes they derive from.
    register_bkp_classes();
}

}  // namespace orvanta
