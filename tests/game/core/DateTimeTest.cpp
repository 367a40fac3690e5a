/*
 * Pins DateTime, a tick count plus a kind, to literal tick values. The tests pack it into one
 * 64-bit integer and back, split ticks into calendar fields and rebuild them, and add hours and
 * seconds. The current time comes from a replaceable source in Engine::Time, which is shared state
 * and has to be reset after use.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.hpp"
#include "game/core/DateTime.hpp"

namespace Skyvane {
namespace {

TEST(DateTimeTest, PackedFormPutsTheKindInTheTopBits) {
    const int64_t ticks = 638713728000000000LL;
    // These ticks are below 2^62, so adding the kind bit gives the same result as or-ing it in.
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinary(), ticks + (int64_t{1} << 62));
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Unspecified).ToBinary(), ticks);
    // Local puts 2 in the top two bits, which sets the sign bit, so the packed value is negative.
    // The shift is unsigned because 2 << 62 does not fit in int64_t.
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Local).ToBinary(), static_cast<int64_t>(uint64_t{2} << 62 | ticks));

    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        const DateTime back = DateTime::FromBinary(DateTime(ticks, kind).ToBinary());
        EXPECT_EQ(back.Ticks(), ticks);
        EXPECT_EQ(back.Kind(), kind);
    }
    // The stored default "0" is the first instant of year 1, kind unspecified.
    const DateTime zero = DateTime::FromBinary(0);
    EXPECT_EQ(zero.Ticks(), 0);
    EXPECT_EQ(zero.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(zero.Year(), 1);
    EXPECT_EQ(zero.Month(), 1);
    EXPECT_EQ(zero.Day(), 1);
}

TEST(DateTimeTest, CalendarFieldsMatchKnownInstants) {
    struct Case {
        int64_t ticks;
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 0, 0, 0},
        {Engine::Time::UnixEpochTicks, 1970, 1, 1, 0, 0, 0},
        {638713728000000000LL, 2025, 1, 2, 0, 0, 0},
        // 2024-02-29 23:59:59, a leap day
        {638448479990000000LL, 2024, 2, 29, 23, 59, 59},
        // 9999-12-31 23:59:59.9999999, the last representable instant
        {3155378975999999999LL, 9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTime t(c.ticks, DateTimeKind::Utc);
        EXPECT_EQ(t.Year(), c.year) << c.ticks;
        EXPECT_EQ(t.Month(), c.month) << c.ticks;
        EXPECT_EQ(t.Day(), c.day) << c.ticks;
        EXPECT_EQ(t.Hour(), c.hour) << c.ticks;
        EXPECT_EQ(t.Minute(), c.minute) << c.ticks;
        EXPECT_EQ(t.Second(), c.second) << c.ticks;
        // FromParts is given whole seconds, so the last row, with 9999999 ticks left over, cannot
        // be rebuilt.
        if (c.ticks % DateTime::TicksPerSecond == 0) {
            EXPECT_EQ(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second).Ticks(), c.ticks);
        }
    }
}

TEST(DateTimeTest, ArithmeticAndNowFromTheEngineClock) {
    const DateTime start = DateTime::FromParts(2024, 12, 31, 12, 0, 0);
    // Noon on 31 December plus 24 h is noon on 1 January 2025, and 90.5 s more gives 12:01:30.5.
    // Second() drops the half, SecondsSince keeps it.
    const DateTime later = start.AddHours(24).AddSeconds(90.5);
    EXPECT_EQ(later.Year(), 2025);
    EXPECT_EQ(later.Day(), 1);
    EXPECT_EQ(later.Hour(), 12);
    EXPECT_EQ(later.Minute(), 1);
    EXPECT_EQ(later.Second(), 30);
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 86400.0 + 90.5);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -(86400.0 + 90.5));
    EXPECT_LT(start, later);

    Engine::Time::SetUtcSource([] { return int64_t{638713728000000000LL}; });
    const DateTime now = DateTime::UtcNow();
    // The source is global, so it is put back as soon as the one reading is taken.
    Engine::Time::Reset();
    EXPECT_EQ(now.Ticks(), 638713728000000000LL);
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace Skyvane
