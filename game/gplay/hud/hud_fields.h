#pragma once
// The NAV keypad's fields as texts: reading numbers out of them, how many
// characters each field takes, what the accept operation commits, and the
// beacon a tuned frequency names.
#include <cstddef>
#include <string>
#include <string_view>

namespace orv {
class Node;
}

namespace orvanta {

// The field the keypad types into.
enum class NavField { None = 0, ADF = 1, Course = 2, Alt = 3, HDG = 4 };

// The whole number of a field text: its digits before the first ".", every
// other character skipped; 0 when there are none ("12.7" -> 12, "" -> 0).
// Very long digit runs stop growing at the largest int.
int whole_number_of(std::string_view text);

// Characters a field takes: an ADF frequency has three digits and may carry
// a point and two decimals; course and heading are three digits; the
// altitude is up to five digits of feet.
std::size_t field_limit(NavField field);

// Appends one keypad character ('0'..'9' or '.') to a field. Keys past the
// field's limit, other characters and the "no field" selection are ignored.
// True when the text changed.
bool type_into_field(std::string& text, NavField field, char key);

// What the accept operation writes into GameManager.
struct NavCommit {
    std::string setADF;     // the first three characters of the ADF field: the beacon's node name
    std::string setCourse;  // the course field as it stands
    int setAlt = 0;         // feet / 25, cut toward zero
    int setHDG = 0;         // the whole number of the heading field
};
NavCommit nav_commit(std::string_view adf, std::string_view course, std::string_view alt,
                     std::string_view hdg);

// The child of `adf_group` whose name is exactly `name`, or nullptr. The
// name is compared, never resolved as a path, so a frequency such as "../x"
// or "a/b" finds nothing.
orv::Node* find_beacon(const orv::Node* adf_group, std::string_view name);

}  // namespace orvanta
