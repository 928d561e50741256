/*
 * Computes the career's dates, ranks, crew figures, display texts and names from the values passed
 * in. Nothing here keeps state: a new day or XP total is only returned, and takes effect when the
 * caller stores it. The name and month tables are shared constants, and indexes from outside are
 * clamped or tested before they reach one.
 */
#include "game/data/career.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/data/person_records.h"

namespace orvanta {

// --- calendar -------------------------------------------------------------

GameDate next_day(GameDate d) {
    // A weekday of 6 or more wraps to 0. The month length depends on the month alone, so it is the
    // same in each year. As weekday, month, year, day: with 31 days in month 11, {6, 11, 2024, 31}
    // becomes {0, 0, 2025, 1}.
    d.weekday = d.weekday >= 6 ? 0 : d.weekday + 1;
    d.day += 1;
    const int m = std::clamp(d.month, 0, 11);
    if (d.day > kMonthLengths[m]) {
        d.day = 1;
        if (d.month >= 11) {
            d.month = 0;
            d.year += 1;
        } else {
            d.month += 1;
        }
    }
    return d;
}

std::string date_text(const GameDate& d) {
    std::string s = kWeekdayNames[std::clamp(d.weekday, 0, 6)];
    s += ", ";
    s += kMonthNames[std::clamp(d.month, 0, 11)];
    s += ' ';
    s += std::to_string(d.day);
    s += ", ";
    s += std::to_string(d.year);
    return s;
}

namespace {
// Accepts a number stored as a float if it is whole: 5.0 gives 5, 5.5 gives nothing. The 2e9 bound
// keeps the cast inside int.
std::optional<int> whole(const orv::Value& v) {
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 2e9) return static_cast<int>(d);
    }
    return std::nullopt;
}
}  // namespace

std::optional<GameDate> date_from_value(const orv::Value& v) {
    if (!v.is_array() || v.size() != 4) return std::nullopt;
    auto wd = whole(v[0]), mo = whole(v[1]), yr = whole(v[2]), dy = whole(v[3]);
    if (!wd || !mo || !yr || !dy) return std::nullopt;
    // The month is tested before it indexes the length table, and || stops at the first failure.
    if (*wd < 0 || *wd > 6 || *mo < 0 || *mo > 11 || *dy < 1 || *dy > kMonthLengths[*mo]) return std::nullopt;
    return GameDate{*wd, *mo, *yr, *dy};
}

orv::Value date_to_value(const GameDate& d) { return orv::Value::array({d.weekday, d.month, d.year, d.day}); }

// --- ranks and XP -----------------------------------------------------------

std::string rank_name(double xp) {
    // Written as a negation so that NaN also gives the empty name.
    if (!(xp > 0)) return "";
    // Runs from the top step down to index 1, so the highest step reached wins; a positive xp
    // below step 1 falls through to the first name.
    for (size_t i = kRankBkts.size(); i-- > 1;)
        if (xp >= kRankBkts[i]) return kRankNames[i];
    return kRankNames[0];
}

int64_t xp_after(int64_t xp, int64_t amount) {
    const int64_t total = xp + amount;
    return total < 0 ? 0 : total;
}

bool is_promotion(int64_t xp_before, int64_t xp_after_flight) {
    // Relies on rising steps. Only the first one above xp_before counts: if that step were 900,
    // 850 to 900 would be a promotion and 850 to 899 would not. Past the last step there is none.
    for (int t : kRankBkts)
        if (t > xp_before) return xp_after_flight >= t;
    return false;
}

// --- crew -------------------------------------------------------------------

int crew_score(std::string_view record) {
    double sum = 0;
    // A field without a number counts as 0 and the divisor stays 3: 70, 80 and none give 50.
    for (size_t i = 6; i <= 8; ++i) sum += record_number(record, i).value_or(0.0);
    return static_cast<int>(std::round(sum / 3.0));
}

std::array<int, 9> crew_data(std::string_view pilot, std::string_view copilot, std::string_view stewardess,
                             std::string_view steward) {
    std::array<int, 9> out{};
    const std::string_view crew[4] = {pilot, copilot, stewardess, steward};
    for (int i = 0; i < 4; ++i) {
        out[i] = crew_score(crew[i]);
        // Slots 0 to 3 hold the scores, 4 to 7 the costs and 8 the cost total.
        out[4 + i] = out[i] * kCrewCostPerPoint;
        out[8] += out[4 + i];
    }
    return out;
}

// --- number formatting -------------------------------------------------------

std::string format_text(std::string_view text) {
    std::string_view sign, fraction;
    if (!text.empty() && text.front() == '-') {
        sign = text.substr(0, 1);
        text.remove_prefix(1);
    }
    if (const size_t dot = text.find('.'); dot != std::string_view::npos) {
        fraction = text.substr(dot);
        text = text.substr(0, dot);
    }
    std::string out(sign);
    out.reserve(sign.size() + text.size() + text.size() / 3 + fraction.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: in 12345 that is before the 3.
        // Sign and fraction are split off first so that they do not count.
        if (i > 0 && (text.size() - i) % 3 == 0) out += ',';
        out += text[i];
    }
    out += fraction;
    return out;
}

std::string format_number(int64_t value) { return format_text(std::to_string(value)); }

std::string format_number(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // Fixed notation in its shortest round-trip form: 418000 -> "418000",
    // 1234.5 -> "1234.5", never an exponent.
    char buf[400];
    // The shortest fixed form of a double stays under 330 characters, so the buffer is large
    // enough.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    if (text == "-0") text = "0";
    return format_text(text);
}

std::string format_value(const orv::Value& value) {
    if (value.is_number_integer()) return format_text(value.dump());
    if (value.is_number_float()) return format_number(value.get<double>());
    if (value.is_string()) return format_text(value.get_ref<const std::string&>());
    return value.dump();
}

// --- flight mode ----------------------------------------------------------------

std::string flight_mode_name(const FlightModeFlags& f) {
    if (f.freeFlightMode) {
        // In this order; the last flag that is set wins.
        std::string mode = "livre";
        if (f.followPathMode) mode = "follow";
        if (f.fireFightMode) mode = "firefight";
        if (f.cargo) mode = "cargo";
        return mode;
    }
    // The follow, firefight and cargo flags have no effect outside free flight.
    return f.trainingSession ? "treino" : "rota";
}

// --- name pools --------------------------------------------------------------------

std::string person_name(bool female, int first_index, int surname_index) {
    std::string s;
    // An index out of range leaves its part empty; no separator is added between the two parts.
    if (first_index >= 0 && first_index < 13) s = female ? kNomeF[first_index] : kNomeM[first_index];
    if (surname_index >= 0 && surname_index < 13) s += kSobrenome[surname_index];
    return s;
}

}  // namespace orvanta
