/*
 * Writes the airline and language choices into the career data that the GameManager holds. Picking
 * an airline changes only that data and types the airline's page; save_game runs on confirm or on
 * a language button. A language button loads this same scene again, so _ready reads company_ID
 * back from the data and types the page anew in the chosen language. A screen without a
 * GameManager ignores the picks.
 */
#include "game/screens/Scn_Companies.h"

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/localize/language.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "game/text/typed_text.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"

namespace orvanta {

// Builds the page from two sources: the name from kAirlineButtons and the style from the company
// catalog, which is created once on the first call. Id 3 gives "Nordic Airlines" and its
// translated DESCP. An id found in neither keeps the two headings with empty texts.
TextPage Scn_Companies::description_page(int airline_id, const Palette& p) {
    TextPage page;
    const char* shown = "";
    for (const auto& b : kAirlineButtons)
        if (b.id == airline_id) shown = b.shown;
    std::string style;
    static const DataCompanies companies;
    if (const Airline* a = companies.find(airline_id)) style = orv::tr(a->DESCP);
    page.add(p.textItem, orv::tr("K_NAME") + " :").breaks(2);
    page.add(p.textVibe, shown).breaks(3);
    page.add(p.textItem, orv::tr("K_COLORS") + " :").breaks(2);
    page.add(p.textInfo, style);
    return page;
}

void Scn_Companies::_enter_tree() { open_career(); }

void Scn_Companies::_ready() {
    palette_ = Palette::from_game_manager();
    apply_saved_language(this);
    const std::string language = saved_language(this);

    for (const auto& b : kAirlineButtons) {
        // The handler runs long after this loop has ended, so it carries its own copy of the id.
        const int id = b.id;
        if (auto* button = get_node_as<orv::Button>(std::string(kAirlines) + "/" + b.button))
            button->pressed.connect(this, [this, id] { pick_airline(id); });
    }
    for (const auto& b : kLanguageButtons) {
        const std::string code = b.code;
        auto* button = get_node_as<orv::Button>(std::string(kLanguages) + "/" + b.button);
        if (!button) continue;
        button->pressed.connect(this, [this, code] { pick_language(code); });
        // The language in use stands out among the seven.
        if (code == language) button->font_color = palette_.textVibe;
    }
    if (auto* confirm = get_node_as<orv::Button>(kConfirm))
        confirm->pressed.connect(this, [this] { _on_Button3_pressed(); });

    if (auto* heading = get_node_as<orv::RichTextLabel>(kHeading)) {
        heading->clear();
        heading->append_text(orv::tr("K_CPY"), palette_.textVibe);
    }
    if (auto* box = get_node_as<TypeWriterRich>(kDescription)) box->begin_fill();
    focus_pad(std::string(kAirlines) + "/" + kAirlineButtons[0].button);
    // Reopened by a language button: the airline picked before stays shown,
    // in the new language, since confirm will take it.
    if (const int picked = picked_airline(); picked != 0)
        type_description(description_page(picked, palette_));
}

// Missing data, a value that is no number and an id without a button all come back as 0, and
// _ready then types no page. A company_ID of 9, for example, reads as 0.
int Scn_Companies::picked_airline() const {
    const GameManager* gm = game_manager_of(this);
    int company = 0;
    if (!gm || !gm->data.is_object() || !gm->data.contains("company_ID") ||
        !orv::value_to_int(gm->data["company_ID"], company))
        return 0;
    for (const auto& b : kAirlineButtons)
        if (b.id == company) return company;
    return 0;  // none, or not an airline of this screen
}

void Scn_Companies::type_description(const TextPage& page) {
    if (auto* box = get_node_as<TypeWriterRich>(kDescription)) fill_box(*box, page);
}

void Scn_Companies::pick_airline(int airline_id) {
    keySound();
    GameManager* gm = game_manager_of(this);
    if (!gm) return;
    gm->data["company_ID"] = airline_id;
    type_description(description_page(airline_id, palette_));
    focus_pad(kConfirm);
}

void Scn_Companies::_on_Button3_pressed() {
    keySound();
    GameManager* gm = game_manager_of(this);
    if (!gm) return;
    int company = 0;
    if (gm->data.is_object() && gm->data.contains("company_ID"))
        orv::value_to_int(gm->data["company_ID"], company);
    // Zero means that nothing was picked. The warning takes the place of the airline page, and the
    // early return keeps the screen open with nothing saved.
    if (company == 0) {
        TextPage warning;
        warning.add(palette_.textDtl, orv::tr("K_CPY_WNG"));
        type_description(warning);
        return;
    }
    gm->save_game();
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

void Scn_Companies::pick_language(const std::string& code) {
    GameManager* gm = game_manager_of(this);
    if (!gm) return;
    orv::Value& options = gm->data["options"];
    // options refers into the career data, so the language is written in place. Anything but an
    // object is replaced first, because a named key needs an object to go into.
    if (!options.is_object()) options = orv::Value::object();
    options["language"] = code;
    gm->save_game();
    if (tree()) tree()->change_scene(scenes::kCompanies);
}

}  // namespace orvanta
