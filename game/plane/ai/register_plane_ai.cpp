/*
 * Makes both AI plane classes known to the class database; a repeated call returns once FS_AI
 * exists.
 */
#include "game/plane/ai/register_plane_ai.h"

#include "game/plane/ai/AIComander.h"
#include "game/plane/ai/FS_AI.h"
#include "orv/class_db.h"

namespace orvanta {

void register_plane_ai_classes() {
    auto& db = orv::ClassDB::get();
    if (db.exists("FS_AI")) return;
    db.register_class<FS_AI>();
    db.register_class<AIComander>();
}

}  // namespace orvanta
