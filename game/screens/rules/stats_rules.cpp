/*
 * Turns the save into what the statistics page shows, in two stages: figures_of reads the numbers
 * once into a DataFigures, and data_lines or data_column lay them out without going back to the
 * save. The reading helpers here answer 0 for a missing or non-numeric entry, so an incomplete
 * save still gives a full column. data_lines and data_column build the same lines in the same
 * order, so a change to one needs the same change in the other. row_slot and airline_id check a
 * value before it serves as an index or ID.
 */
#include "game/screens/rules/stats_rules.h"

#include <charconv>
#include <cmath>

#include "game/data/career.h"
#include "game/data/fleet.h"
#include "game/data/person_records.h"
#include "orv/properties.h"

namespace orvanta::stats {

namespace {

double number_at(const orv::Value& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) return 0.0;
    const orv::Value& v = data[key];
    return v.is_number() ? v.get<double>() : 0.0;
}

// A "player" that is not an object needs no test here: number_at makes that test itself and
// answers 0.
double player_number(const orv::Value& data, const char* key) {
    if (!data.is_object() || !data.contains("player")) return 0.0;
    return number_at(data["player"], key);
}

// NaN and the infinities become 0 before any formatting.
double rounded(double v) { return std::isfinite(v) ? std::round(v) : 0.0; }

std::string tagged(const std::string& colour, const std::string& text) {
    return "[color=" + colour + "]" + text + "[/color]";
}

}  // namespace

DataFigures figures_of(const orv::Value& data, const std::string& airline) {
    DataFigures f;
    f.airline = airline;
    f.cash = player_cash(data);
    f.xp = player_xp(data);
    f.flights = player_number(data, "hours");
    // Passengers stand at the top level of the save, unlike the flights, which are inside
    // "player".
    f.passengers = number_at(data, "passagers_transported");
    f.fireflights = player_fireflights(data);
    return f;
}

std::string whole_text(double v) {
    // format_number groups the digits; the plain form drops the separators.
    std::string s = format_number(rounded(v));
    // Relies on format_number grouping with commas: 1234.5 rounds to 1235, comes back as "1,235"
    // and leaves as "1235".
    std::erase(s, ',');
    return s;
}

// Only the cash keeps its group separators. The last three labels are joined straight to their
// numbers, so any space between them has to come from the translation.
std::vector<std::string> data_lines(const DataLabels& l, const DataFigures& f) {
    return {
        l.airline + ":",
        f.airline,
        "",
        l.cash,
        "$ " + format_number(rounded(f.cash)),
        "",
        "XP: " + whole_text(f.xp),
        "",
        l.flights + whole_text(f.flights),
        "",
        l.passengers + whole_text(f.passengers),
        "",
        l.fire + whole_text(f.fireflights),
    };
}

std::string data_column(const DataLabels& l, const DataFigures& f, const ColumnColours& c) {
    const std::vector<std::string> lines = {
        tagged(c.heading, l.airline + ":"),
        tagged(c.value, f.airline),
        "",
        tagged(c.label, l.cash),
        tagged(c.value, "$ " + format_number(rounded(f.cash))),
        "",
        tagged(c.label, "XP: ") + tagged(c.value, whole_text(f.xp)),
        "",
        tagged(c.label, l.flights) + tagged(c.value, whole_text(f.flights)),
        "",
        tagged(c.label, l.passengers) + tagged(c.value, whole_text(f.passengers)),
        "",
        tagged(c.label, l.fire) + tagged(c.value, whole_text(f.fireflights)),
    };
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string planes_column(const std::string& heading, const std::vector<std::string>& names,
                          const ColumnColours& c) {
    std::string out = tagged(c.heading, heading) + "\n\n";
    for (size_t i = 0; i < names.size(); ++i) out += (i > 0 ? "\n" : "") + tagged(c.value, names[i]);
    return out;
}

std::optional<int> row_slot(std::string_view row_name, const std::vector<int>& fleet_list,
                            size_t fleet_size) {
    int k = 0;
    const auto [end, err] = std::from_chars(row_name.data(), row_name.data() + row_name.size(), k);
    // from_chars stops at the first character that is no digit, so the end test is what refuses a
    // name like "3a".
    if (err != std::errc() || end != row_name.data() + row_name.size() || row_name.empty())
        return std::nullopt;
    if (k < 1 || static_cast<size_t>(k) > fleet_list.size()) return std::nullopt;
    const int slot = fleet_list[static_cast<size_t>(k - 1)];
    // With the list {4, 0, 7} and a fleet of 7, row "2" gives slot 0, while row "3" gives nullopt
    // because slot 7 is past the last one, 6.
    if (slot < 0 || static_cast<size_t>(slot) >= fleet_size) return std::nullopt;
    return slot;
}

std::optional<int> airline_id(const orv::Value& data) {
    if (!data.is_object() || !data.contains("company_ID")) return std::nullopt;
    int id = 0;
    if (!orv::value_to_int(data["company_ID"], id) || id < 1 || id > 7) return std::nullopt;
    return id;
}

}  // namespace orvanta::stats
