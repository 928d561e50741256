#pragma once
namespace orvanta {
// The cockpit chats: crew panel, crew chats and the passenger chat screen.
void register_chat_classes();
}  // namespace orvanta
