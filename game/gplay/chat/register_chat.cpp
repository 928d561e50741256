/*
 * Registers the three chat node classes with the class database, the one step that makes them
 * known to it.
 */
#include "game/gplay/chat/register_chat.h"

#include "game/gplay/chat/CrewChat.h"
#include "game/gplay/chat/CrewPanel.h"
#include "game/gplay/chat/PassengerChat.h"
#include "orv/class_db.h"

namespace orvanta {

void register_chat_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<CrewChat>();
    db.register_class<CrewPanel>();
    db.register_class<PassengerChat>();
}

}  // namespace orvanta
