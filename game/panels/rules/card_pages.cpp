/*
 * Builds the text of terminals and cards as pages of coloured runs and line breaks. The functions
 * keep no state: each starts an empty page, appends to it in reading order and returns it, taking
 * its colours from the palette given or, for the route card, from fixed values. Items and plane
 * rows go through shared helpers, so a change there shows on several pages.
 */
#include "game/panels/rules/card_pages.h"

#include "orv/translation.h"

namespace orvanta {

namespace {

// One numbered item: "N : " in the item colour, then its text.
void item(TextPage& page, const Palette& p, const char* number, const std::string& text,
          const glm::vec4& color) {
    page.add(p.textItem, std::string(number) + " : ").add(color, text);
}

}  // namespace

TextPage menu_terminal_page(const Palette& p) {
    TextPage page;
    page.add(p.textItem, kTerminalBanner).breaks(2);
    page.add(p.textVibe, orv::tr("K_MNU_OP0")).breaks(3);
    // The two arrays run in parallel and the loop counts to a fixed 5, so a new choice must be
    // added to all three.
    static constexpr const char* kNumbers[] = {"1", "2", "3", "4", "5"};
    static constexpr const char* kKeys[] = {"K_MNU_OP1", "K_MNU_OP2", "K_MNU_OP3", "K_MNU_OP4", "K_MNU_OP5"};
    for (int i = 0; i < 5; ++i) {
        item(page, p, kNumbers[i], orv::tr(kKeys[i]), p.textInfo);
        // Two breaks leave an empty line between the choices; the last one is closed by a single
        // break.
        page.breaks(i < 4 ? 2 : 1);
    }
    return page;
}

TextPage office_terminal_page(int number, const Palette& p) {
    TextPage page;
    auto title = [&](const char* text) { page.add(p.textVibe, text).breaks(2); };
    // The helper adds the empty line after each entry, so the pages below need no breaks of their
    // own. `cancel` builds on it and gives the subpages the same last entry, number 8.
    auto line = [&](const char* n, const std::string& text, const glm::vec4& color) {
        item(page, p, n, text, color);
        page.breaks(2);
    };
    auto cancel = [&] { line("8", orv::tr("K_OFFC_CANCEL"), p.textVibe); };
    // The numbered pages return from inside the switch; whatever leaves it gets the main page
    // below. That includes 4, which the main page lists as a choice but which has no case here.
    switch (number) {
        case 1: {
            title("Pick your AIRLINE");
            static constexpr const char* kNames[] = {"LIFTHANS",  "AVIASIA", "NORDIC",    "AIR CLASSIC",
                                                     "AEROFLEET", "AIRGOAL", "GREEN BIRD"};
            static constexpr const char* kNumbers[] = {"1", "2", "3", "4", "5", "6", "7"};
            // The count 7 must match both arrays above. The names are shown as written, without
            // translation.
            for (int i = 0; i < 7; ++i) line(kNumbers[i], kNames[i], p.textInfo);
            cancel();
            return page;
        }
        case 2:
            title("Pick your CHARACTER");
            cancel();
            return page;
        case 3:
            title("Change Game Settings");
            cancel();
            return page;
        case 6:
            title("TIPS");
            cancel();
            return page;
        default:
            break;
    }
    title("Office [Options]");
    line("1", orv::tr("K_OFFC_CHGAIRLINE"), p.textInfo);
    line("2", orv::tr("K_OFFC_CHGCHAR"), p.textInfo);
    line("3", orv::tr("K_OFFC_SETTINGS"), p.textInfo);
    line("4", orv::tr("K_OFFC_CTRLS"), p.textInfo);
    line("6", orv::tr("K_OFFC_TIPS"), p.textInfo);
    line("8", orv::tr("K_OFFC_EXIT"), p.textVibe);
    return page;
}

namespace {

void plane_row(TextPage& page, const PlaneRow& row, const PlaneKeys& plane, const Palette& p) {
    page.add(p.textItem, orv::tr(row.caption_key));
    // An empty std::function throws when called, so it is tested first and a null value stands in
    // for the figure.
    page.add(p.textInfo, plain_value_text(plane ? plane(row.field) : orv::Value()));
    // The test reads the unit's first character, so "" adds nothing, but a null pointer is not
    // allowed. Units bring their own leading space: the text "180" becomes "180 seats".
    if (*row.unit) page.add(p.textDtl, row.unit);
}

}  // namespace

TextPage plane_sheet_page(const PlaneKeys& plane, const Palette& p) {
    TextPage page;
    page.add(p.textVibe, "Airplane :").breaks();
    page.add(p.textItem, plain_value_text(plane ? plane("NAME") : orv::Value())).breaks();
    // The break before a row and the one that ended the line above it together make the empty
    // line; the break after the last row closes the page.
    for (const PlaneRow& row : kPlaneRows) {
        page.breaks();
        plane_row(page, row, plane, p);
        page.breaks();
    }
    return page;
}

TextPage spec_sheet_page(const PlaneKeys& plane, const Palette& p) {
    TextPage page;
    page.add(p.textItem, "\n\n\n");
    // The flag puts breaks between rows only, so the page starts right after its three empty lines
    // and ends without a break.
    bool first = true;
    for (const PlaneRow& row : kPlaneRows) {
        if (!first) page.breaks(2);
        first = false;
        plane_row(page, row, plane, p);
    }
    return page;
}

// Takes no palette. A figure left empty still gets its caption, so the card keeps its shape when
// no route was found.
TextPage route_card_page(const RouteFigures& r) {
    const glm::vec4 green = hex_color("#8ec07c"), orange = hex_color("#ff4e00");
    const glm::vec4 yellow = hex_color("#fabd2f"), cream = hex_color("#ebdbb2");
    TextPage page;
    page.add(green, "Route :").breaks(2);
    page.add(orange, r.name).breaks(2);
    page.add(yellow, "Map : ").add(cream, r.map).breaks(2);
    page.add(yellow, "Distance : ").add(cream, r.distance).breaks(2);
    page.add(yellow, "Ticket : ").add(cream, r.ticket).breaks();
    return page;
}

TextPage weather_calm_page(const Palette& p) {
    TextPage page;
    page.add(p.textVibe, orv::tr("K_WARNINGS")).breaks(2);
    page.add(p.textItem, "WIND [ NORMAL ]").breaks();
    page.add(p.textItem, "VISIBILITY [ NORMAL ]");
    return page;
}

TextPage weather_warning_page(bool windy, bool bad_weather, const Palette& p) {
    // Each flag picks colour and wording together: windy alone gives "HEAVY" in the detail colour
    // above a "NORMAL" in the item colour.
    const glm::vec4 windyColor = windy ? p.textDtl : p.textItem;
    const glm::vec4 bWeatherColor = bad_weather ? p.textDtl : p.textItem;
    TextPage page;
    page.add(p.textVibe, "WARNINGS ::").breaks(2);
    page.add(windyColor, windy ? "WIND : [ HEAVY ]" : "WIND : [ NORMAL ]").breaks();
    page.add(bWeatherColor, bad_weather ? "VISIBILITY : [ LOW ]" : "VISIBILITY : [ NORMAL ]");
    return page;
}

}  // namespace orvanta
