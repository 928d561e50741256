#include "game/plane/register_plane_parts.h"

#include "orv/class_db.h"

namespace orvanta {

void register_plane_parts_classes() {
    [[maybe_unused]] auto& db = orv::ClassDB::get();
}

}  // namespace orvanta
