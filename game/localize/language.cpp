/*
 * Reads options from GameManager's data in steps: raw value, then language text, then the
 * translation server's locale.
 */
#include "game/localize/language.h"

#include "game/data/game_manager.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"

namespace orvanta {

// Each level is checked before the next is read; the result is a copy, so changing it leaves the
// save alone.
orv::Value saved_option(const orv::Node* anywhere, const char* key) {
    const GameManager* gm = game_manager_of(anywhere);
    if (!gm || !gm->data.is_object()) return nullptr;
    auto options = gm->data.find("options");
    if (options == gm->data.end() || !options->is_object()) return nullptr;
    auto it = options->find(key);
    return it == options->end() ? orv::Value() : *it;
}

// A value that is not text, such as a number, also gives "en".
std::string saved_language(const orv::Node* anywhere) {
    orv::Value lang = saved_option(anywhere, "language");
    return lang.is_string() ? lang.get<std::string>() : "en";
}

std::string apply_saved_language(const orv::Node* anywhere) {
    std::string lang = saved_language(anywhere);
    orv::TranslationServer::get().set_locale(lang);
    return lang;
}

}  // namespace orvanta
