#pragma once
// The pages that close a flight: the result sheet's result box (XP, crew
// contentment, promotion), the training instructions of GoTraining and the
// achievement card's intro and result texts. Pure builders: the callers
// compute every figure, these only lay them out. Translation keys are looked
// up in the current language when a page is built.
#include <string>

#include "game/panels/rules/text_page.h"
#include "game/text/rules/palette.h"

namespace orvanta {

// The result box: completed, the XP, the contentment in percent, and a last
// line only on promotion. Numbers are whole and not grouped.
TextPage result_box_page(double xp, double contentment, bool promoted, const Palette& p);

// GoTraining: page 0 (before the flight) or 1 (when it ends).
TextPage training_page(int page, const Palette& p);

// The achievement card's texts per flight mode ("livre", "follow",
// "firefight", "cargo", "treino", "rota").
struct CardIntro {
    std::string title_key;  // empty: the headline is left as it is
    std::string text_key;   // empty: no text
};
CardIntro card_intro(const std::string& mode);
// "== " + the translated key + " ==".
std::string card_headline(const std::string& key);
// The result text's key ("" for free flight).
std::string card_result_key(const std::string& mode, bool fire_is_out);
// Whether the result offers the close button as well (cargo, follow-path, a won fire mission).
bool card_offers_close(const std::string& mode, bool fire_is_out);

inline constexpr const char* kCardTextColor = "#253134";
inline constexpr const char* kCardFigureColor = "#4d601a";
inline constexpr const char* kCardRewardColor = "#ebdbb2";

// The card's result: the result text, two line breaks, "earned" and the XP
// (or, for cargo, the cash prize grouped); a won fire mission adds the reward
// on its own line (0: no reward line).
TextPage card_result_page(const std::string& mode, bool fire_is_out, double xp, double cargo_prize,
                          double fire_reward);

}  // namespace orvanta
