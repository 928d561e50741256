#pragma once
// The current language, the save's option "language" of GameManager (one of
// "en", "fr", "es", "pt", "de", "zh", "ja"), and the other saved options as
// the presentation code reads them.
#include <array>
#include <string>

#include "game/data/game_manager_of.h"
#include "orv/node.h"
#include "orv/value.h"

namespace orvanta {

class GameManager;

inline constexpr std::array<const char*, 7> kLanguages = {"en", "fr", "es", "pt", "de", "zh", "ja"};

// The saved language; "en" when there is no GameManager or no career yet.
std::string saved_language(const orv::Node* anywhere);
// One of the save's options (GameManager's data "options"); null when missing.
orv::Value saved_option(const orv::Node* anywhere, const char* key);
// Makes the saved language the one the translations answer in; returns it.
std::string apply_saved_language(const orv::Node* anywhere);

}  // namespace orvanta
