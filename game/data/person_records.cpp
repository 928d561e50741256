#include "game/data/person_records.h"

#include <charconv>
#include <cmath>

namespace orvanta {

std::vector<std::string_view> split_fields(std::string_view record) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t slash = record.find('/', start);
        if (slash == std::string_view::npos) {
            out.push_back(record.substr(start));
            return out;
        }
        out.push_back(record.substr(start, slash - start));
        start = slash + 1;
    }
}

std::optional<double> field_number(std::string_view s) {
    // Reals are written as decimal text by the game ("57.5"); accept a leading '+'
    // that a hand edit may add, nothing else around the number.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> field_whole(std::string_view s, int lo, int hi) {
    auto v = field_number(s);
    if (!v || *v != std::floor(*v) || *v < lo || *v > hi) return std::nullopt;
    return static_cast<int>(*v);
}

namespace {

bool whole_in(std::string_view s, int lo, int hi) { return field_whole(s, lo, hi).has_value(); }

bool real_in(std::string_view s, double lo, double hi) {
    auto v = field_number(s);
    return v && *v >= lo && *v <= hi;
}

// Look, face, hair, glasses, first name, surname: the six fields every person record starts with.
bool valid_looks(const std::vector<std::string_view>& f, int look_lo, int look_hi) {
    return whole_in(f[0], look_lo, look_hi) && whole_in(f[1], 1, 3) && whole_in(f[2], 1, 48) &&
           whole_in(f[3], 0, 4) && whole_in(f[4], 0, 12) && whole_in(f[5], 0, 12);
}

bool valid_gender(std::string_view g, bool allow_empty) {
    return g == "female" || g == "male" || (allow_empty && g.empty());
}

}  // namespace

std::optional<double> record_number(std::string_view record, size_t index) {
    const auto f = split_fields(record);
    if (index >= f.size()) return std::nullopt;
    return field_number(f[index]);
}

bool is_valid_crew_record(std::string_view record) {
    const auto f = split_fields(record);
    if (f.size() != 9 && f.size() != 10) return false;
    // Look type 4 belongs to engineers and passengers, never to crew.
    if (!valid_looks(f, 1, 5) || whole_in(f[0], 4, 4)) return false;
    for (size_t i = 6; i < 9; ++i)
        if (!real_in(f[i], 0, 100)) return false;
    return f.size() == 9 || valid_gender(f[9], true);
}

bool is_valid_engineer_record(std::string_view record) {
    if (record.empty()) return true;
    const auto f = split_fields(record);
    if (f.size() != 9 || !valid_looks(f, 1, 4)) return false;
    for (size_t i = 6; i < 9; ++i)
        if (!real_in(f[i], 0, 100)) return false;
    return true;
}

bool is_valid_pilot_record(std::string_view record) {
    if (record.empty()) return true;
    const auto f = split_fields(record);
    if (f.size() != 7 || !valid_gender(f[6], false)) return false;
    // The office's figure panel stores look type 5 for a woman; every reader
    // shows a woman with look type 5 whatever the field holds.
    return f[6] == "female" ? valid_looks(f, 1, 5) && !whole_in(f[0], 4, 4) : valid_looks(f, 1, 3);
}

bool is_valid_rival_record(std::string_view record) {
    const auto f = split_fields(record);
    return f.size() == 8 && valid_looks(f, 1, 3) && real_in(f[6], 0, 1e15) && whole_in(f[7], 1, 7);
}

}  // namespace orvanta
