#pragma once
// The "/"-joined person records of the save: crew members, the engineer, the
// player's own figure and the rival pilots. Their fields index name pools and
// picture folders, so a record edited by hand is checked before use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// The crew record of a crew that was never hired.
inline constexpr const char* kPlaceholderCrew = "1/1/1/1/1/1/1/1/1";

std::vector<std::string_view> split_fields(std::string_view record);

// Field `index` of a record as a number; nullopt when missing or not a number.
std::optional<double> record_number(std::string_view record, size_t index);
// One field as a number by the same rule: decimal text, an optional leading
// '+', nothing else around it, finite.
std::optional<double> field_number(std::string_view field);
// One field as a whole number within [lo, hi]; nullopt otherwise.
std::optional<int> field_whole(std::string_view field, int lo, int hi);

// Crew record: 9 or 10 fields: look type (1-3, or 5 for women), face 1-3,
// hair 1-48, glasses 0-4, first-name and surname indexes 0-12, skills,
// attitude and charisma 0-100, and on pilots a gender ("female", "male" or "").
bool is_valid_crew_record(std::string_view record);
// Engineer record: 9 fields: look type 1-4, face, hair, glasses, first-name and
// surname indexes, skills, attitude, knowledge. The empty text (none hired) is valid.
bool is_valid_engineer_record(std::string_view record);
// Player figure: 7 fields: look type 1-3 (or 5 for a woman drawn in the
// office), face 1-3, hair 1-48, glasses 0-4, first-name and surname indexes
// 0-12, gender. The empty text (none yet) is valid.
bool is_valid_pilot_record(std::string_view record);
// Rival record: 8 fields: look type 1-3, face 1-3, hair 1-48, glasses 0-4,
// first-name and surname indexes 0-12, XP (not negative), airline ID 1-7.
bool is_valid_rival_record(std::string_view record);

}  // namespace orvanta
