/*
 * Registers the traffic manager's class after the plane AI classes; a repeated call finds it and
 * does nothing.
 */
#include "game/gplay/traffic/register_traffic.h"

#include "game/gplay/traffic/AIManager.h"
#include "game/plane/ai/register_plane_ai.h"
#include "orv/class_db.h"

namespace orvanta {

void register_traffic_classes() {
    auto& db = orv::ClassDB::get();
    if (db.exists("AIManager")) return;
    register_plane_ai_classes();
    db.register_class<AIManager>();
}

}  // namespace orvanta
