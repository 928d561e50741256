#pragma once
// Reading the "/"-joined person records (crew members, the engineer, the
// player's figure, the rival pilots and the passengers), the values derived
// from them, and the picture paths of their portraits.
//
// The save is a file the player can edit, so every field that indexes a name
// pool or names a picture is range-checked here, after the save's own check
// on load: a field that is missing, not a number or out of range falls back
// to a safe value (look type 1, face 1, hair 1, no glasses, index 0) and the
// record is marked `repaired`. Readers never fail.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// The four crew posts of an airliner.
enum class CrewPost { Pilot, Copilot, Steward, Stewardess };
inline constexpr std::array<CrewPost, 4> kCrewPosts = {CrewPost::Pilot, CrewPost::Copilot, CrewPost::Steward,
                                                       CrewPost::Stewardess};
// "pilot", "copilot", "steward", "stewardess": the post texts of the hiring panels.
const char* post_name(CrewPost post);
std::optional<CrewPost> post_from_name(std::string_view name);

// --- portraits -------------------------------------------------------------------

// What a portrait is drawn from. Every reader below fills one.
struct PortraitFields {
    int look_type = 1;
    int face = 1;
    int hair = 1;
    int glasses = 0;
    int outfit = 0;    // "apl/<outfit>.png" of the look type; 0 for none
    int uniform = 0;   // "crew<uniform>.png", drawn on the outfit layer instead; 0 for none
    bool cap = false;  // the engineer's cap "hat/1.png"
    bool operator==(const PortraitFields&) const = default;
};

// The picture of each layer, named after the screens' layer nodes. An empty
// path leaves that layer's own picture (the layout's uniform, say) alone.
struct Portrait {
    std::string base;  // the face
    std::string apl;   // outfit, overall or uniform
    std::string hair;
    std::string glss;
    std::string hat;
    // The pictures to stack, bottom to top: base, apl, hair, glss, hat (empty layers left out).
    std::vector<std::string> stack() const;
    bool operator==(const Portrait&) const = default;
};

// The one place where portrait picture paths are built. Fields the folders
// have no picture for fall back as the readers do, so every path names a
// picture that the portrait generator draws.
Portrait portrait_paths(const PortraitFields& fields);

// --- records -----------------------------------------------------------------------

// What every person record has: the portrait and a name from the pools.
struct PersonRecord {
    bool empty = false;     // the record is the empty text (no one hired or drawn yet)
    bool repaired = false;  // some field fell back to a safe value
    PortraitFields looks;   // the look type and uniform as the reader shows them
    bool female = false;    // the first name comes from kNomeF
    int first_name = 0;     // 0-12
    int surname = 0;        // 0-12
    // First name followed directly by the surname ("Mike Smith"); empty for an empty record.
    std::string name() const;
    // The surname alone, with its leading blank (" Smith").
    std::string surname_text() const;
};

// A crew record read for its post. The female rule: a pilot whose gender
// field is "female" shows look type 5, the uniform crew5 and a first name
// from kNomeF whatever field 0 holds; a stewardess always shows look type 5
// with crew4 and kNomeF; co-pilots (crew2), stewards (crew1) and male pilots
// (crew3) show the look type of field 0 and a name from kNomeM.
struct CrewMember : PersonRecord {
    double skills = 0;
    double attitude = 0;
    double charisma = 0;
    int score() const;  // rounded mean of the three attributes
    int cost() const;   // cost per flight, score x 25
};
CrewMember read_crew_member(std::string_view record, CrewPost post);

// The engineer record: look type 1-4 with the overall and the cap.
struct EngineerRecord : PersonRecord {
    double skills = 0;
    double attitude = 0;
    double knowledge = 0;
    double mean() const;  // unrounded, for the hangar's repair factor
    int score() const;    // rounded mean, for the hire price
};
EngineerRecord read_engineer(std::string_view record);

// The player's own figure (seven fields, gender last); the female rule as for pilots.
struct PilotFigure : PersonRecord {};
PilotFigure read_pilot_figure(std::string_view record);

// A rival pilot; the portrait has no uniform of its own (the layout keeps its picture).
struct RivalRecord : PersonRecord {
    double xp = 0;    // not negative
    int airline = 0;  // 1-7; 0 when the field names no airline
};
RivalRecord read_rival(std::string_view record);

// A passenger of the current flight; look type 5 is a woman.
struct PassengerRecord : PersonRecord {
    int origin = 0;  // index into kOrigem, 0-7
    std::string origin_text() const;
};
PassengerRecord read_passenger(std::string_view record);

// The kinds of record, for code that handles them alike.
enum class RecordKind { Pilot, Copilot, Steward, Stewardess, Engineer, Figure, Rival, Passenger };
RecordKind kind_of(CrewPost post);
// Reads `record` as `kind` and builds its portrait.
Portrait portrait_of(RecordKind kind, std::string_view record);

// --- derived values ----------------------------------------------------------------

// Nearest whole number, halves away from zero (99.5 -> 100, -0.5 -> -1),
// clamped to the range of int.
int round_half_away(double v);
// (a + b + c) / 3 rounded: a crew member's score, 1-100 for drawn records.
int mean_score(double a, double b, double c);
int crew_cost(int score);
// The crew attribute of a flight: the twelve attributes of the four crew
// members summed, divided by 12 and then rounded (not the mean of the scores).
int crew_attribute(std::string_view pilot, std::string_view copilot, std::string_view steward,
                   std::string_view stewardess);

// --- text form -------------------------------------------------------------------------

// An attribute as the records write it: at most six digits after the point,
// trailing zeros and a bare point dropped (57.123457, 40.5, 12).
std::string attribute_text(double v);
std::string join_fields(const std::vector<std::string>& fields);
// The rival record with `gain` added to its XP, written back as a whole number.
std::string rival_with_gain(std::string_view record, double gain);

}  // namespace orvanta
