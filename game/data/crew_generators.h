#pragma once
// The random draws of people: crew candidates, engineer candidates, the
// player's figure, the six rivals, the passengers of a flight and the
// buyers of the offer letters. Each returns the record text exactly as the
// save (or the flight's passenger list) holds it.
//
// Common draws: the face is a whole number 1-3; glasses come from a real
// 1-100: above 50 a whole number 1-4, else 0; the three attributes are
// independent reals 1-100.
#include <string>
#include <vector>

#include "game/data/crew_records.h"
#include "game/data/rng.h"

namespace orvanta {

// Crew hiring panel: a candidate for `post`, ten fields. A pilot is a woman
// when a real 0-100 falls below 40 (look type 5, hair 1-12, gender "female"),
// otherwise a man (look type 1-3, hair 1-48, "male"). A stewardess has look
// type 5 and hair 1-12; co-pilots and stewards look type 1-3 and hair 1-48;
// those three end with an empty gender field, so their text ends with "/".
std::string draw_crew_candidate(Rng& rng, CrewPost post);

// Engineer hiring panel: nine fields, look type 1-4, hair 1-48, the third
// attribute being knowledge; no gender field and no closing "/".
std::string draw_engineer_candidate(Rng& rng);

// The office's figure panel: one draw shown in every mode. `pilot` is the
// seven-field pilot record, `npc` the same draw as a nine-field crew record
// (attributes, no gender). A woman (real 0-100 below 40) and the stewardess
// mode draw look type 5 with hair 1-12.
struct FigureDraw {
    bool female = false;
    std::string pilot;
    std::string npc;
};
FigureDraw draw_figure_candidate(Rng& rng, CrewPost mode);

// The main menu's first figure, a pilot record: a woman when a real 1-100
// lies above 60. Her look type stays 1-3 (readers show her as type 5) and her
// hair is drawn again from 1-12. The surname is a real 0-12 rounded, so 0 and
// 12 come up half as often.
std::string generate_char(Rng& rng);

// The six rivals of a new career: rival k (1-6) starts with k XP and flies
// one of the six airlines other than `company_id`, one each in random order.
// Surnames are drawn as in generate_char.
std::vector<std::string> generate_npcs(Rng& rng, int company_id);

// One passenger: look type 1-4 when a real 0-100 falls below 70 (outfit 1-9,
// hair 1-48), else 5 (outfit 1-7, hair 1-12); origin 0-7.
std::string draw_passenger(Rng& rng);
// `count` passengers (none for a count of 0 or less).
std::vector<std::string> generate_passagers(Rng& rng, int count);

// The buyer's portrait of an offer letter: look type 1-3, face, hair 1-48, glasses.
PortraitFields draw_buyer_looks(Rng& rng);

// A rival's XP gain after a route flight: a real 30-300 rounded.
int draw_rival_gain(Rng& rng);

}  // namespace orvanta
