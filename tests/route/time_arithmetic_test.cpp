/*
 * Pins how a duration in hours becomes Japanese text and whole minutes, and how a time of day is
 * printed on a 24-hour clock.
 */
#include "route/time_arithmetic.h"

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

struct HoursRow {
    const char* name;
    long double hours;
    const char* text;
    qint64 minutes; // added to the clock
};

// A part that is zero is left out, so 2.0 gives 2時間 and 0.25 gives 15分, but a zero duration prints
// both parts.
TEST(JikanHyoji, HoursAndMinutesAreRoundedSeparately) {
    const HoursRow rows[] = {
        {"nothing", 0.0L, "0時間0分", 0},
        {"an hour and a half", 1.5L, "1時間30分", 90},
        {"a quarter hour", 0.25L, "15分", 15},
        {"two whole hours", 2.0L, "2時間", 120},
        // The minutes round up to 60 without carrying, while the clock moves by 120 minutes.
        {"1.995 hours", 1.995L, "1時間60分", 120},
        {"half a minute rounds away from zero", 0.5L / 60, "1分", 1},
        {"under half a minute", 0.49L / 60, "0時間0分", 0},
        {"long rest", 5.0L, "5時間", 300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(JikanHyoji(r.hours), QString::fromUtf8(r.text));
        EXPECT_EQ(LegMinutes(r.hours), r.minutes);
    }
}

// Whole days fall away: 49:01 is 2941 minutes, and taking off two days of 1440 leaves 61, printed
// as 01:01.
TEST(ClockText, TwentyFourHourClockWithoutTheDay) {
    EXPECT_EQ(ClockText(TimeOfDay(0, 0)), QStringLiteral("00:00"));
    EXPECT_EQ(ClockText(TimeOfDay(9, 5)), QStringLiteral("09:05"));
    EXPECT_EQ(ClockText(TimeOfDay(23, 59)), QStringLiteral("23:59"));
    EXPECT_EQ(ClockText(TimeOfDay(24, 30)), QStringLiteral("00:30"));
    EXPECT_EQ(ClockText(TimeOfDay(49, 1)), QStringLiteral("01:01"));
}

} // namespace
} // namespace zelmar::route
