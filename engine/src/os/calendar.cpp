// Wall-clock time and UTC calendar fields. The conversion is pure arithmetic on
// the proleptic Gregorian calendar, so it never depends on the local time zone.
#include <chrono>

#include "orv/os.h"

namespace orv {

namespace {

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to year/month/day (the "civil from days" algorithm:
// eras of 400 years, years starting in March so the leap day comes last).
void civil_from_days(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = floor_div(z, 146097);
    const int64_t doe = z - era * 146097;                                       // 0..146096
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0..365
    const int64_t mp = (5 * doy + 2) / 153;                                     // 0..11, March first
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

int64_t OS::unix_time_now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

DateTime OS::utc_from_unix(int64_t t) const {
    const int64_t days = floor_div(t, 86400);
    const int64_t secs = t - days * 86400;
    DateTime dt;
    civil_from_days(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(secs / 3600);
    dt.minute = static_cast<int>(secs / 60 % 60);
    dt.second = static_cast<int>(secs % 60);
    // 1970-01-01 was a Thursday.
    dt.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return dt;
}

}  // namespace orv
