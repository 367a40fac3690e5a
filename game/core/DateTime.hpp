// DateTime: an instant as 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian) plus a kind.
// Stored in its packed 64-bit form: ToBinary() puts the kind in the two top bits over 62 bits of ticks.
#pragma once
#include <compare>
#include <cstdint>

namespace Skyvane {

enum class DateTimeKind : int32_t {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000LL;
    static constexpr int64_t TicksPerHour = 3600 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    // Tick 0 (the first instant of year 1), kind Unspecified: what an absent egg time decodes to.
    DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}
    // The instant at this calendar date and time of day (month 1..12, day 1..31).
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              DateTimeKind kind = DateTimeKind::Utc);
    // Now, from the engine's UTC clock.
    static DateTime UtcNow();

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }

    // The packed form: kind in bits 62..63, ticks in bits 0..61. UTC gives ticks + 2^62.
    int64_t ToBinary() const;
    // Ticks from the low 62 bits; kind from the top two (binary 10 and 11 both mean local).
    static DateTime FromBinary(int64_t packed);

    DateTime AddTicks(int64_t ticks) const { return DateTime(_ticks + ticks, _kind); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const;
    // Seconds from earlier to this instant (negative when earlier is later); kinds are not converted.
    double SecondsSince(const DateTime& earlier) const;

    int Year() const;
    int Month() const;   // 1..12
    int Day() const;     // 1..31
    int Hour() const;    // 0..23
    int Minute() const;  // 0..59
    int Second() const;  // 0..59

    // Instants compare by ticks, as the platform's date-time does; the kind is not part of the order.
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    struct Civil {
        int year, month, day;
    };
    Civil Date() const;
    int64_t TickOfDay() const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Skyvane
