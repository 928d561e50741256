/*
 * Turns "/"-joined person records into typed structs, and their looks into picture paths. Each
 * reader wraps the text in a Fields object, which hands out range-checked values and remembers
 * whether one had to be replaced. A reader settles the look type first, then calls looks(), whose
 * hair range depends on it, and calls finish() last to copy the flags. The remaining functions
 * derive scores and costs from the attributes and write values back as record text.
 */
#include "game/data/crew_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/data/career.h"
#include "game/data/person_records.h"
#include "game/data/portrait_layers.h"

namespace orvanta {

namespace pl = portrait;

const char* post_name(CrewPost post) {
    switch (post) {
        case CrewPost::Pilot:
            return "pilot";
        case CrewPost::Copilot:
            return "copilot";
        case CrewPost::Steward:
            return "steward";
        case CrewPost::Stewardess:
            return "stewardess";
    }
    // Reached only by a value outside the four enumerators, which a cast can produce.
    return "pilot";
}

// Compares against post_name, so the texts are kept in one place; the match is exact.
std::optional<CrewPost> post_from_name(std::string_view name) {
    for (CrewPost p : kCrewPosts)
        if (name == post_name(p)) return p;
    return std::nullopt;
}

// --- portraits -------------------------------------------------------------------

namespace {

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

std::string type_folder(int type) { return std::string(pl::kFolder) + "/type" + std::to_string(type); }

std::string picture(const std::string& folder, const char* layer, int n) {
    return folder + "/" + layer + "/" + std::to_string(n) + ".png";
}

}  // namespace

std::vector<std::string> Portrait::stack() const {
    std::vector<std::string> out;
    for (const std::string* layer : {&base, &apl, &hair, &glss, &hat})
        if (!layer->empty()) out.push_back(*layer);
    return out;
}

Portrait portrait_paths(const PortraitFields& f) {
    // The type is settled first because the folder, the hair and outfit ranges and the cap all
    // depend on it. Hair 30 with look type 5, which has 12 hairs, becomes picture 1 of that type.
    const int type = in(f.look_type, 1, pl::kLookTypes) ? f.look_type : 1;
    const std::string folder = type_folder(type);
    Portrait p;
    p.base = picture(folder, "base", in(f.face, 1, pl::kFaces) ? f.face : 1);
    p.hair = picture(folder, "hair", in(f.hair, 1, pl::hairs_of(type)) ? f.hair : 1);
    // No glasses is a picture as well, number 0, so this layer is never empty.
    p.glss = picture(folder, "glss", in(f.glasses, 0, pl::kGlasses) ? f.glasses : 0);
    // A valid uniform wins over the outfit and comes from the common folder, not from the look
    // type's. With neither, the path stays empty.
    if (in(f.uniform, 1, pl::kUniforms))
        p.apl = std::string(pl::kFolder) + "/crew" + std::to_string(f.uniform) + ".png";
    else if (in(f.outfit, 1, pl::apl_pictures_of(type)))
        p.apl = picture(folder, "apl", f.outfit);
    if (f.cap && pl::has_cap(type)) p.hat = picture(folder, "hat", pl::kCap);
    return p;
}

// --- reading fields -------------------------------------------------------------------

namespace {

// Reads the fields of one record, remembering whether any had to fall back.
class Fields {
public:
    // The fields are views, not copies, so the record text must stay alive as long as this object
    // is used.
    explicit Fields(std::string_view record) : empty_(record.empty()), f_(split_fields(record)) {}

    bool empty() const { return empty_; }
    bool repaired() const { return repaired_; }
    void mark_repaired() { repaired_ = true; }

    // A position past the end reads as empty text, so a short record is handled like one with
    // blank fields.
    std::string_view text(size_t i) const { return i < f_.size() ? f_[i] : std::string_view(); }

    // Leaves the repaired flag alone, for callers that judge the value further, as crew_look does.
    std::optional<int> whole_opt(size_t i, int lo, int hi) const { return field_whole(text(i), lo, hi); }

    // An out-of-range number is replaced, not clamped: hair 60 for look type 1 gives 1, not 48.
    // These numbers name pictures or list entries, so the nearest one means nothing.
    int whole(size_t i, int lo, int hi, int fallback) {
        if (auto v = whole_opt(i, lo, hi)) return *v;
        repaired_ = true;
        return fallback;
    }

    // A real within [lo, hi]: not a number reads 0, outside is clamped.
    double real(size_t i, double lo, double hi) {
        const auto v = field_number(text(i));
        if (!v) {
            repaired_ = true;
            return std::clamp(0.0, lo, hi);
        }
        // Here the nearest limit is kept: an attribute of 140 reads as 100, and the record counts
        // as repaired.
        if (*v < lo || *v > hi) repaired_ = true;
        return std::clamp(*v, lo, hi);
    }

    // Fields 1 to 3 (face, hair, glasses) for the given look type.
    void looks(PortraitFields& p, size_t face_at, size_t hair_at, size_t glasses_at) {
        p.face = whole(face_at, 1, pl::kFaces, 1);
        p.hair = whole(hair_at, 1, pl::hairs_of(p.look_type), 1);
        p.glasses = whole(glasses_at, 0, pl::kGlasses, 0);
    }

    void names(PersonRecord& r, size_t first_at, size_t surname_at) {
        // The bound from kNomeM also covers kNomeF, so the two pools must keep the same length.
        const int pool = static_cast<int>(kNomeM.size()) - 1;
        r.first_name = whole(first_at, 0, pool, 0);
        r.surname = whole(surname_at, 0, static_cast<int>(kSobrenome.size()) - 1, 0);
    }

    void finish(PersonRecord& r) const {
        r.empty = empty_;
        // In an empty record every field read falls back, yet that only means there is no one, so
        // it is not reported as repaired.
        r.repaired = repaired_ && !empty_;
    }

private:
    bool empty_;
    bool repaired_ = false;
    std::vector<std::string_view> f_;
};

// Look types a crew record may hold: 1 to 3, or 5 (never the engineer's 4).
int crew_look(Fields& f) {
    // 4 lies inside the allowed range, so it needs its own test and its own mark.
    if (auto v = f.whole_opt(0, 1, pl::kLookTypes); v && *v != 4) return *v;
    f.mark_repaired();
    return 1;
}

constexpr double kAttrMax = 100.0;

}  // namespace

CrewMember read_crew_member(std::string_view record, CrewPost post) {
    Fields f(record);
    CrewMember m;
    switch (post) {
        case CrewPost::Pilot:
            m.female = f.text(9) == "female";
            // A woman's field 0 is not read at all, so a bad value there does not mark the record
            // repaired.
            m.looks.look_type = m.female ? pl::kFemaleLook : crew_look(f);
            m.looks.uniform = m.female ? pl::kUniformFemalePilot : pl::kUniformPilot;
            break;
        case CrewPost::Copilot:
        case CrewPost::Steward:
            m.looks.look_type = crew_look(f);
            m.looks.uniform = post == CrewPost::Copilot ? pl::kUniformCopilot : pl::kUniformSteward;
            break;
        case CrewPost::Stewardess:
            // The post decides, since a stewardess's gender field is written empty.
            m.female = true;
            m.looks.look_type = pl::kFemaleLook;
            m.looks.uniform = pl::kUniformStewardess;
            break;
    }
    f.looks(m.looks, 1, 2, 3);
    f.names(m, 4, 5);
    m.skills = f.real(6, 0, kAttrMax);
    m.attitude = f.real(7, 0, kAttrMax);
    m.charisma = f.real(8, 0, kAttrMax);
    f.finish(m);
    return m;
}

EngineerRecord read_engineer(std::string_view record) {
    Fields f(record);
    EngineerRecord e;
    e.looks.look_type = f.whole(0, 1, 4, 1);
    f.looks(e.looks, 1, 2, 3);
    // Overall and cap belong to the job and are not stored in the record. The uniform stays 0,
    // otherwise it would hide the overall.
    e.looks.outfit = pl::kOverallOutfit;
    e.looks.cap = true;
    f.names(e, 4, 5);
    e.skills = f.real(6, 0, kAttrMax);
    e.attitude = f.real(7, 0, kAttrMax);
    e.knowledge = f.real(8, 0, kAttrMax);
    f.finish(e);
    return e;
}

PilotFigure read_pilot_figure(std::string_view record) {
    Fields f(record);
    PilotFigure p;
    // Gender is at field 6 here, not 9, because this record holds no attributes.
    p.female = f.text(6) == "female";
    // The main menu draws a woman with a male look type and the office with 5;
    // either way she shows look type 5.
    p.looks.look_type = p.female ? pl::kFemaleLook : f.whole(0, 1, 3, 1);
    p.looks.uniform = p.female ? pl::kUniformFemalePilot : pl::kUniformPilot;
    f.looks(p.looks, 1, 2, 3);
    f.names(p, 4, 5);
    f.finish(p);
    return p;
}

RivalRecord read_rival(std::string_view record) {
    Fields f(record);
    RivalRecord r;
    r.looks.look_type = f.whole(0, 1, 3, 1);
    f.looks(r.looks, 1, 2, 3);
    f.names(r, 4, 5);
    // XP has no practical upper limit; a negative total is raised to 0.
    r.xp = f.real(6, 0, std::numeric_limits<double>::max());
    // The fallback 0 lies outside 1 to 7, so a bad field cannot pass for a real airline.
    r.airline = f.whole(7, 1, 7, 0);
    f.finish(r);
    return r;
}

PassengerRecord read_passenger(std::string_view record) {
    Fields f(record);
    PassengerRecord p;
    p.looks.look_type = f.whole(0, 1, pl::kLookTypes, 1);
    // The record has no gender field, so this must follow the look type check: a bad type falls
    // back to 1 and reads as a man.
    p.female = p.looks.look_type == pl::kFemaleLook;
    p.looks.face = f.whole(1, 1, pl::kFaces, 1);
    p.looks.outfit = f.whole(2, 1, pl::passenger_outfits_of(p.looks.look_type), 1);
    p.looks.hair = f.whole(3, 1, pl::hairs_of(p.looks.look_type), 1);
    p.looks.glasses = f.whole(4, 0, pl::kGlasses, 0);
    f.names(p, 5, 6);
    p.origin = f.whole(7, 0, static_cast<int>(kOrigem.size()) - 1, 0);
    f.finish(p);
    return p;
}

std::string PersonRecord::name() const {
    // Without this test an empty record, whose indexes are all 0, would be called "Mike Garcia".
    return empty ? std::string() : person_name(female, first_name, surname);
}

std::string PersonRecord::surname_text() const {
    return empty ? std::string() : std::string(kSobrenome[static_cast<size_t>(std::clamp(surname, 0, 12))]);
}

std::string PassengerRecord::origin_text() const {
    return kOrigem[static_cast<size_t>(std::clamp(origin, 0, static_cast<int>(kOrigem.size()) - 1))];
}

int CrewMember::score() const { return mean_score(skills, attitude, charisma); }
// The cost follows the rounded score, so it moves in steps of 25: attributes 57.5, 60 and 61
// average 59.5, score 60 and cost 1500.
int CrewMember::cost() const { return crew_cost(score()); }
double EngineerRecord::mean() const { return (skills + attitude + knowledge) / 3.0; }
int EngineerRecord::score() const { return mean_score(skills, attitude, knowledge); }

RecordKind kind_of(CrewPost post) {
    switch (post) {
        case CrewPost::Pilot:
            return RecordKind::Pilot;
        case CrewPost::Copilot:
            return RecordKind::Copilot;
        case CrewPost::Steward:
            return RecordKind::Steward;
        case CrewPost::Stewardess:
            return RecordKind::Stewardess;
    }
    return RecordKind::Pilot;
}

// Each kind goes through its own reader because field positions, allowed look types and uniforms
// differ between them.
Portrait portrait_of(RecordKind kind, std::string_view record) {
    switch (kind) {
        case RecordKind::Pilot:
            return portrait_paths(read_crew_member(record, CrewPost::Pilot).looks);
        case RecordKind::Copilot:
            return portrait_paths(read_crew_member(record, CrewPost::Copilot).looks);
        case RecordKind::Steward:
            return portrait_paths(read_crew_member(record, CrewPost::Steward).looks);
        case RecordKind::Stewardess:
            return portrait_paths(read_crew_member(record, CrewPost::Stewardess).looks);
        case RecordKind::Engineer:
            return portrait_paths(read_engineer(record).looks);
        case RecordKind::Figure:
            return portrait_paths(read_pilot_figure(record).looks);
        case RecordKind::Rival:
            return portrait_paths(read_rival(record).looks);
        case RecordKind::Passenger:
            return portrait_paths(read_passenger(record).looks);
    }
    return portrait_paths({});
}

// --- derived values ----------------------------------------------------------------

int round_half_away(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it. The
    // limits are tested before the cast for the same reason.
    if (std::isnan(v)) return 0;
    // std::round rounds halves away from zero.
    const double r = std::round(v);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int mean_score(double a, double b, double c) { return round_half_away((a + b + c) / 3.0); }

int crew_cost(int score) { return score * kCrewCostPerPoint; }

// The steward comes before the stewardess here, the reverse of crew_data. All four are plain text
// views, so the compiler won't notice a swap.
int crew_attribute(std::string_view pilot, std::string_view copilot, std::string_view steward,
                   std::string_view stewardess) {
    double sum = 0;
    for (CrewPost post : kCrewPosts) {
        const std::string_view r = post == CrewPost::Pilot     ? pilot
                                   : post == CrewPost::Copilot ? copilot
                                   : post == CrewPost::Steward ? steward
                                                               : stewardess;
        const CrewMember m = read_crew_member(r, post);
        sum += m.skills + m.attitude + m.charisma;
    }
    // The divisor stays 12 even if a post is empty and adds 0. Two members with attribute sums of
    // 151.5 and two with 150 give 603 / 12 = 50.25, so 50, while averaging their scores 51, 51,
    // 50, 50 would give 51.
    return round_half_away(sum / 12.0);
}

// --- text form -------------------------------------------------------------------------

std::string attribute_text(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    // The point stops the trimming: "100.000000" loses six zeros, then the point, and keeps the
    // zeros of 100.
    if (const size_t dot = s.find('.'); dot != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A tiny negative such as -0.0000001 prints as "-0.000000" and is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

// Empty fields keep their separators, so later positions don't shift: "1", "", "3" gives "1//3".
std::string join_fields(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += '/';
        out += fields[i];
    }
    return out;
}

std::string rival_with_gain(std::string_view record, double gain) {
    std::vector<std::string> fields;
    for (std::string_view f : split_fields(record)) fields.emplace_back(f);
    // Pads a short record so that field 6 exists; fields beyond the eighth are kept.
    if (fields.size() < 8) fields.resize(8);
    const double xp = read_rival(record).xp + (std::isfinite(gain) ? gain : 0.0);
    // The cap 9e15 is below 2^53, so the whole number is exact in a double and fits the cast. A
    // loss larger than the XP ends at 0; 5 XP with a gain of 45.6 is written as 51.
    fields[6] = std::to_string(static_cast<long long>(std::round(std::max(0.0, std::min(xp, 9e15)))));
    return join_fields(fields);
}

}  // namespace orvanta
