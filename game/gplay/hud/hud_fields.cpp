/*
 * Stateless helpers for the NAV field texts: type_into_field grows a text up to field_limit,
 * nav_commit converts the four texts through whole_number_of, and find_beacon looks only at direct
 * children.
 */
#include "game/gplay/hud/hud_fields.h"

#include <climits>

#include "orv/node.h"

namespace orvanta {

int whole_number_of(std::string_view text) {
    long long n = 0;
    for (char c : text) {
        if (c == '.') break;
        if (c < '0' || c > '9') continue;
        n = n * 10 + (c - '0');
        // Tested after each digit, so n is at most INT_MAX before the next multiplication and the
        // long long cannot overflow.
        if (n > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(n);
}

std::size_t field_limit(NavField field) {
    switch (field) {
        case NavField::ADF:
            return 6;
        case NavField::Course:
            return 3;
        case NavField::Alt:
            return 5;
        case NavField::HDG:
            return 3;
        case NavField::None:
            break;
    }
    return 0;
}

bool type_into_field(std::string& text, NavField field, char key) {
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '.') return false;
    // The limit for None is 0, so this also refuses typing while no field is selected.
    if (text.size() >= field_limit(field)) return false;
    text.push_back(key);
    return true;
}

NavCommit nav_commit(std::string_view adf, std::string_view course, std::string_view alt,
                     std::string_view hdg) {
    NavCommit c;
    c.setADF = std::string(adf.substr(0, 3));
    c.setCourse = std::string(course);
    // Integer division drops the remainder: "1010" feet becomes 40.
    c.setAlt = whole_number_of(alt) / 25;
    c.setHDG = whole_number_of(hdg);
    return c;
}

orv::Node* find_beacon(const orv::Node* adf_group, std::string_view name) {
    if (!adf_group || name.empty()) return nullptr;
    for (const auto& child : adf_group->children())
        if (child->name() == name) return child.get();
    return nullptr;
}

}  // namespace orvanta
