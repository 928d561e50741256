/*
 * Draws random people and writes them as "/"-joined records, or as portrait fields for a buyer.
 * Each function takes its values one after another from the caller's generator, so adding,
 * dropping or reordering a draw changes every later result for the same generator state. The look
 * type is settled before the hair, whose range can depend on it. The order in which fields are
 * joined is the one the readers in crew_records.cpp index by position, so the two must change
 * together.
 */
#include "game/data/crew_generators.h"

#include <algorithm>

#include "game/data/portrait_layers.h"

namespace orvanta {

namespace pl = portrait;

namespace {

std::string num(int64_t v) { return std::to_string(v); }

int face(Rng& rng) { return static_cast<int>(rng.randi_range(1, pl::kFaces)); }

// Takes one draw when there are no glasses and two when there are.
int glasses(Rng& rng) {
    return rng.randf_range(1, 100) > 50 ? static_cast<int>(rng.randi_range(1, pl::kGlasses)) : 0;
}

// One bound serves first names and surnames because each name pool has 13 entries; names added to
// a pool would not be drawn until it grows.
int name_index(Rng& rng) { return static_cast<int>(rng.randi_range(0, 12)); }

// A real 0-12 rounded: the ends come up half as often as the others.
int nearest_name_index(Rng& rng) { return round_half_away(rng.randf_range(0, 12)); }

struct Attributes {
    double a, b, c;
};

Attributes attributes(Rng& rng) {
    const double a = rng.randf_range(1, 100);
    const double b = rng.randf_range(1, 100);
    const double c = rng.randf_range(1, 100);
    return {a, b, c};
}

// A look type, face and hair: look type 5 with hair 1-12 for a woman,
// otherwise look type 1-3 with hair 1-48.
struct Looks {
    int type, face, hair;
};

// A woman's look type is fixed without a draw, so she takes one draw fewer than a man.
Looks person_looks(Rng& rng, bool woman) {
    Looks l{};
    l.type = woman ? pl::kFemaleLook : static_cast<int>(rng.randi_range(1, 3));
    l.face = face(rng);
    l.hair = static_cast<int>(rng.randi_range(1, pl::hairs_of(l.type)));
    return l;
}

bool forty_in_hundred(Rng& rng) { return rng.randf_range(0, 100) < 40; }

}  // namespace

std::string draw_crew_candidate(Rng& rng, CrewPost post) {
    const bool pilot = post == CrewPost::Pilot;
    // Only the pilot post spends a draw on gender; the other posts settle it by themselves.
    const bool woman = pilot ? forty_in_hundred(rng) : post == CrewPost::Stewardess;
    const Looks l = person_looks(rng, woman);
    const int g = glasses(rng);
    const int first = name_index(rng);
    const int last = name_index(rng);
    const Attributes at = attributes(rng);
    const std::string gender = pilot ? (woman ? "female" : "male") : "";
    return join_fields({num(l.type), num(l.face), num(l.hair), num(g), num(first), num(last),
                        attribute_text(at.a), attribute_text(at.b), attribute_text(at.c), gender});
}

std::string draw_engineer_candidate(Rng& rng) {
    const int type = static_cast<int>(rng.randi_range(1, 4));
    const int f = face(rng);
    const int hair = static_cast<int>(rng.randi_range(1, pl::kHairs));
    const int g = glasses(rng);
    const int first = name_index(rng);
    const int last = name_index(rng);
    const Attributes at = attributes(rng);
    return join_fields({num(type), num(f), num(hair), num(g), num(first), num(last), attribute_text(at.a),
                        attribute_text(at.b), attribute_text(at.c)});
}

FigureDraw draw_figure_candidate(Rng& rng, CrewPost mode) {
    FigureDraw d;
    // Gender is drawn in every mode, even for the stewardess, whose look is a woman's whatever
    // comes out.
    d.female = forty_in_hundred(rng);
    const Looks l = person_looks(rng, d.female || mode == CrewPost::Stewardess);
    const int g = glasses(rng);
    const int first = name_index(rng);
    const int last = name_index(rng);
    const Attributes at = attributes(rng);
    // Both records share these six fields, so the figure keeps its face and name in every mode.
    // They part at field 6: gender in the pilot record, the first attribute in the crew record.
    const std::vector<std::string> looks = {num(l.type), num(l.face), num(l.hair),
                                            num(g),      num(first),  num(last)};
    std::vector<std::string> pilot = looks;
    pilot.push_back(d.female ? "female" : "male");
    std::vector<std::string> npc = looks;
    npc.insert(npc.end(), {attribute_text(at.a), attribute_text(at.b), attribute_text(at.c)});
    d.pilot = join_fields(pilot);
    d.npc = join_fields(npc);
    return d;
}

std::string generate_char(Rng& rng) {
    const bool woman = rng.randf_range(1, 100) > 60;
    const int type = static_cast<int>(rng.randi_range(1, 3));
    const int f = face(rng);
    int hair = static_cast<int>(rng.randi_range(1, pl::kHairs));
    // A woman's second draw replaces the first, for example 37 by 8, because she is shown with
    // look type 5, which has only 12 hair pictures.
    if (woman) hair = static_cast<int>(rng.randi_range(1, pl::kFemaleHairs));
    const int g = glasses(rng);
    const int first = name_index(rng);
    const int last = nearest_name_index(rng);
    return join_fields(
        {num(type), num(f), num(hair), num(g), num(first), num(last), woman ? "female" : "male"});
}

std::vector<std::string> generate_npcs(Rng& rng, int company_id) {
    // Airline 0 and the player's airline are never drawn; each drawn airline joins them.
    std::vector<int> bad_numbers = {0, company_id};
    std::vector<std::string> out;
    for (int k = 1; k <= 6; ++k) {
        const Looks l = person_looks(rng, false);
        const int g = glasses(rng);
        const int first = name_index(rng);
        const int last = nearest_name_index(rng);
        int airline = 0;
        // Draws again until the airline is unused. With company 3 and a first rival on 5, the list
        // is 0, 3, 5, and by the sixth rival a single airline is left. A seventh rival would find
        // none and the loop would never end.
        do {
            airline = static_cast<int>(rng.randi_range(0, 7));
        } while (std::find(bad_numbers.begin(), bad_numbers.end(), airline) != bad_numbers.end());
        bad_numbers.push_back(airline);
        out.push_back(join_fields(
            {num(l.type), num(l.face), num(l.hair), num(g), num(first), num(last), num(k), num(airline)}));
    }
    return out;
}

std::string draw_passenger(Rng& rng) {
    // The type comes first because the outfit and hair ranges both depend on it.
    const int type = rng.randf_range(0, 100) < 70 ? static_cast<int>(rng.randi_range(1, 4)) : pl::kFemaleLook;
    const int f = face(rng);
    const int outfit = static_cast<int>(rng.randi_range(1, pl::passenger_outfits_of(type)));
    const int hair = static_cast<int>(rng.randi_range(1, pl::hairs_of(type)));
    const int g = glasses(rng);
    const int first = name_index(rng);
    const int last = name_index(rng);
    const int origin = static_cast<int>(rng.randi_range(0, 7));
    // The outfit sits at field 2, so hair, glasses and names stand one place later than in a crew
    // record.
    return join_fields(
        {num(type), num(f), num(outfit), num(hair), num(g), num(first), num(last), num(origin)});
}

std::vector<std::string> generate_passagers(Rng& rng, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(draw_passenger(rng));
    return out;
}

// Outfit and uniform keep their default 0, so portrait_paths leaves the outfit layer empty.
PortraitFields draw_buyer_looks(Rng& rng) {
    PortraitFields p;
    const Looks l = person_looks(rng, false);
    p.look_type = l.type;
    p.face = l.face;
    p.hair = l.hair;
    p.glasses = glasses(rng);
    return p;
}

int draw_rival_gain(Rng& rng) { return round_half_away(rng.randf_range(30, 300)); }

}  // namespace orvanta
