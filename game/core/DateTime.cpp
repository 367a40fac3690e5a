/*
 * Converts between calendar dates, tick counts and the packed 64-bit form. Dates pass through a
 * day count based on 1970, which UnixEpochDays shifts to the year 1 origin of the ticks. The
 * calendar getters work it all out again from the ticks on each call, and floor division keeps
 * them right for negative ticks.
 */
#include "game/core/DateTime.hpp"

#include <cmath>

#include "engine/scene/Time.hpp"

namespace Skyvane {
namespace {
constexpr int64_t TicksMask = (int64_t{1} << 62) - 1;
// Days between 0001-01-01 and 1970-01-01.
constexpr int64_t UnixEpochDays = 719162;

// Floor division, so instants before year 1 still land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so a leap day falls at the very end: January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Day of the March-based year: 1 March gives 0 and 29 February gives 1685 / 5 + 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
}  // namespace

// Parts are not range-checked; the time of day is simply added, so hour 24 lands on the next day
// at 00:00.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    const int64_t days = DaysFromCivil(year, month, day) + UnixEpochDays;
    const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return DateTime(days * TicksPerDay + seconds * TicksPerSecond, kind);
}

DateTime DateTime::UtcNow() { return DateTime(Engine::Time::UtcNowTicks(), DateTimeKind::Utc); }

int64_t DateTime::ToBinary() const {
    // Only ticks from 0 to 2^62 - 1 survive the round trip, because the mask drops the higher
    // bits, the sign included. Local sets bit 63, so its packed value is negative.
    const uint64_t kindBits = static_cast<uint64_t>(static_cast<uint32_t>(_kind) & 3u) << 62;
    return static_cast<int64_t>(kindBits | (static_cast<uint64_t>(_ticks) & static_cast<uint64_t>(TicksMask)));
}

DateTime DateTime::FromBinary(int64_t packed) {
    // The shift is done unsigned; a signed one would copy the sign bit down and turn binary 10
    // into -2.
    const uint32_t kindBits = static_cast<uint32_t>(static_cast<uint64_t>(packed) >> 62);
    const DateTimeKind kind = kindBits == 0 ? DateTimeKind::Unspecified
                              : kindBits == 1 ? DateTimeKind::Utc
                                              : DateTimeKind::Local;
    return DateTime(packed & TicksMask, kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick instead of cutting off, so a product just below a whole tick is
    // not lost.
    return AddTicks(static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

DateTime DateTime::AddHours(double hours) const {
    return AddTicks(static_cast<int64_t>(std::llround(hours * static_cast<double>(TicksPerHour))));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(_ticks - earlier._ticks) / static_cast<double>(TicksPerSecond);
}

DateTime::Civil DateTime::Date() const {
    // H. Hinnant's civil_from_days over days since 1970-01-01.
    const int64_t z = FloorDiv(_ticks, TicksPerDay) - UnixEpochDays + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March here, so 9 is December, and 10 and 11 are January and February of the next
    // calendar year.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year, month, day};
}

// Tick -1 gives TicksPerDay - 1, the last tick of the day before, never a negative time.
int64_t DateTime::TickOfDay() const { return _ticks - FloorDiv(_ticks, TicksPerDay) * TicksPerDay; }

int DateTime::Year() const { return Date().year; }
int DateTime::Month() const { return Date().month; }
int DateTime::Day() const { return Date().day; }
int DateTime::Hour() const { return static_cast<int>(TickOfDay() / TicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(TickOfDay() / (60 * TicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TickOfDay() / TicksPerSecond % 60); }

}  // namespace Skyvane
