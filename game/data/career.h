#pragma once
// Career helpers shared by many screens: the game calendar, the pilot ranks,
// XP, crew scores and costs, thousands separators, the flight-mode name and
// the pools of names from which people are drawn. Pure functions over plain
// values; GameManager wraps them around the save dictionary.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orv/value.h"

namespace orvanta {

// --- calendar -------------------------------------------------------------

// [week-day 0-6 (0 Sunday), month 0-11 (0 January), year, day of the month]
struct GameDate {
    int weekday = 0;
    int month = 3;
    int year = 1986;
    int day = 7;
    bool operator==(const GameDate&) const = default;
};

inline constexpr std::array<const char*, 7> kWeekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// January is shortened on purpose; the other months are written in full.
inline constexpr std::array<const char*, 12> kMonthNames = {"Jan",       "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
// The game's calendar gives February 29 days in every year.
inline constexpr std::array<int, 12> kMonthLengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The next day: the week-day runs its own seven-day cycle, the day of the
// month rolls into the next month, December into January of the next year.
GameDate next_day(GameDate d);
// "Sun, April 7, 1986". Out-of-range fields are shown clamped, never indexed past a table.
std::string date_text(const GameDate& d);
// Reads "gameDate" of the save; nullopt when it is not four whole numbers in range.
std::optional<GameDate> date_from_value(const orv::Value& v);
orv::Value date_to_value(const GameDate& d);

// --- ranks and XP -----------------------------------------------------------

inline constexpr std::array<int, 6> kRankBkts = {0, 600, 2000, 5000, 12000, 26000};
inline constexpr std::array<const char*, 6> kRankNames = {"Cadet",   "2nd Officer",    "1st Officer",
                                                          "Captain", "Senior Captain", "Master Captain"};

// The rank name of an XP total: the empty text at 0 (no rank yet, and for
// the negative totals the game never produces), then by kRankBkts.
std::string rank_name(double xp);
// XP after adding `amount` (may be negative); never below 0.
int64_t xp_after(int64_t xp, int64_t amount);
// A flight promotes when the XP after it reaches the next threshold above the XP before it.
bool is_promotion(int64_t xp_before, int64_t xp_after);

// --- crew -------------------------------------------------------------------

// Rounded mean (halves away from zero) of fields 6, 7 and 8 of a crew record;
// fields that are missing or not numbers count as 0, so an empty record scores 0.
int crew_score(std::string_view record);
inline constexpr int kCrewCostPerPoint = 25;
// Scores of pilot, co-pilot, stewardess, steward; their costs (score x 25) in
// the same order; then the total cost.
std::array<int, 9> crew_data(std::string_view pilot, std::string_view copilot, std::string_view stewardess,
                             std::string_view steward);

// --- number formatting -------------------------------------------------------

// Thousands separators with the sign and the fraction set aside:
// 418000 -> "418,000", -418000 -> "-418,000", 1234.5 -> "1,234.5".
// A whole-valued double shows no decimal point; a text is grouped as it stands.
std::string format_number(double value);
std::string format_number(int64_t value);
std::string format_text(std::string_view text);
std::string format_value(const orv::Value& value);

// --- flight mode ----------------------------------------------------------------

struct FlightModeFlags {
    bool freeFlightMode = true;
    bool followPathMode = false;
    bool fireFightMode = false;
    bool cargo = false;
    bool trainingSession = false;
};
// "livre", "follow", "firefight", "cargo", "treino" or "rota".
std::string flight_mode_name(const FlightModeFlags& f);

// --- name pools --------------------------------------------------------------------

inline constexpr std::array<const char*, 13> kNomeM = {"Mike",    "Alex",    "Antony", "Josias", "Ian",
                                                       "Luke",    "Paul",    "Mark",   "Josh",   "Chen",
                                                       "Augusto", "Raphael", "Damien"};
inline constexpr std::array<const char*, 13> kNomeF = {"Nina",   "Tamara", "Antonia",  "Julia", "Iana",
                                                       "Lucy",   "Paula",  "Cristina", "Jin",   "Celina",
                                                       "Amanda", "Maria",  "Daniele"};
// Each surname starts with a blank so it joins a first name directly.
inline constexpr std::array<const char*, 13> kSobrenome = {
    " Garcia", " Smith", " Miller", " Lopez",  " Lee",    " White", " Lewis",
    " Green",  " Diaz",  " Reyes",  " Morgan", " Bailey", " Kim"};
inline constexpr std::array<const char*, 8> kOrigem = {"Brazil", "Canada", "Autralia",  "France",
                                                       "Russia", "UK",     "Argentine", "South Korea"};

// First name then surname ("Mike Smith"); indexes out of range give an empty part.
std::string person_name(bool female, int first_index, int surname_index);

}  // namespace orvanta
