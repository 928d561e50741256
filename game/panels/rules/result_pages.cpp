/*
 * Builds the coloured text pages that end a flight and maps flight modes to translation keys.
 * Segments read in the order they are added, with spacing and line breaks carried inside their
 * texts. card_result_page gets its key from card_result_key and, like result_box_page, formats
 * plain figures with whole. The mode strings are compared exactly in several separate functions,
 * so a new mode has to be handled in each of them.
 */
#include "game/panels/rules/result_pages.h"

#include <cmath>

#include "game/data/career.h"
#include "orv/translation.h"

namespace orvanta {

namespace {
// Rounds halves away from zero and passes on an integer, so 12.5 is written as 13 with no decimal
// part.
std::string whole(double v) { return plain_value_text(orv::Value(static_cast<int64_t>(std::llround(v)))); }
}  // namespace

TextPage result_box_page(double xp, double contentment, bool promoted, const Palette& p) {
    TextPage page;
    page.add(p.textVibe, orv::tr("K_RSLT_COMPLETED") + "\n\n");
    page.add(p.textItem, orv::tr("K_RSLT_XPEARNED") + "\n");
    page.add(p.textInfo, whole(xp)).add(p.textDtl, " XP \n");
    page.add(p.textItem, orv::tr("K_RSLT_CONTENT") + "\n");
    page.add(p.textInfo, whole(contentment)).add(p.textDtl, " % \n\n");
    if (promoted) page.add(p.textItem, orv::tr("K_RSLT_PROMOTED") + "\n");
    return page;
}

TextPage training_page(int page_number, const Palette& p) {
    // Any number other than 1 selects the texts shown before the flight.
    const bool ending = page_number == 1;
    TextPage page;
    page.add(p.textVibe, orv::tr("K_MNU_FINSTRUCT") + "\n\n");
    page.add(p.textItem, orv::tr(ending ? "K_MNU_FINSTRUCT4" : "K_MNU_FINSTRUCT1"));
    page.add(p.textInfo, orv::tr(ending ? "K_MNU_FINSTRUCT5" : "K_MNU_FINSTRUCT2"));
    page.add(p.textItem, orv::tr(ending ? "K_MNU_FINSTRUCT6" : "K_MNU_FINSTRUCT3"));
    return page;
}

CardIntro card_intro(const std::string& mode) {
    if (mode == "rota") return {"K_SLCTPL_ROUTES", "K_ACHV_INI_ROTA"};
    if (mode == "treino") return {"K_SLCTPL_NAV", "K_ACHV_INI_NAV"};
    if (mode == "follow") return {"K_SLCTPL_FLW", "K_ACHV_INI_FLW"};
    if (mode == "firefight") return {"K_SLCTPL_FIRE", "K_ACHV_INI_FIRE"};
    if (mode == "livre") return {"K_SLCTPL_FREEFLIGHT", "K_ACHV_INI_FREE"};
    return {};  // cargo: the headline stays, no text
}

std::string card_headline(const std::string& key) { return "== " + orv::tr(key) + " =="; }

// Cargo shares the route text, and fire_is_out matters for firefight alone. An unknown mode gets
// the empty key, just as free flight does.
std::string card_result_key(const std::string& mode, bool fire_is_out) {
    if (mode == "rota" || mode == "cargo") return "K_ACHV_END_ROTA";
    if (mode == "treino") return "K_ACHV_END_NAV";
    if (mode == "follow") return "K_ACHV_END_FLW";
    if (mode == "firefight") return fire_is_out ? "K_ACHV_END_FIRE" : "K_ACHV_END_FIRE2";
    return "";
}

bool card_offers_close(const std::string& mode, bool fire_is_out) {
    return mode == "cargo" || mode == "follow" || (mode == "firefight" && fire_is_out);
}

TextPage card_result_page(const std::string& mode, bool fire_is_out, double xp, double cargo_prize,
                          double reward) {
    const glm::vec4 text = hex_color(kCardTextColor);
    const glm::vec4 figure = hex_color(kCardFigureColor);
    const std::string key = card_result_key(mode, fire_is_out);
    TextPage page;
    // An empty key is not looked up; the page then starts with the two line breaks and goes on to
    // the earned text.
    page.add(text, (key.empty() ? std::string() : orv::tr(key)) + "\n\n" + orv::tr("K_ACHV_EARNED"));
    // Cargo shows money in place of XP, so the xp argument has no effect in that mode.
    if (mode == "cargo")
        page.add(figure, "$ " + format_number(cargo_prize));
    else
        page.add(figure, " " + whole(xp) + " " + "XP points");
    if (mode == "firefight" && fire_is_out && reward > 0)
        page.add(hex_color(kCardRewardColor), "\nand $" + whole(reward));
    return page;
}

}  // namespace orvanta
