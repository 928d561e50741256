#include "game/register_game.h"

#include "game/data/game_manager.h"
#include "game/managers/route_generator.h"
#include "game/text/TypedPlaceholder.h"
#include "orv/class_db.h"

namespace orvanta {

void register_game_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& db = orv::ClassDB::get();
    db.register_class<GameManager>();
    db.register_class<RouteGenerator>();
    db.register_class<TypedPlaceholder>();
}

}  // namespace orvanta
