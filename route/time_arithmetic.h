#pragma once
// Hours and clock times of the route table.
#include "measure/rounding.h"

#include <QString>
#include <QtGlobal>

namespace zelmar::route {

// Halves away from zero; all time arithmetic rounds with it.
using measure::RoundOff;

// A clock time as seconds after midnight of the start day; later days simply count on.
using ClockSeconds = qint64;
inline constexpr ClockSeconds TimeOfDay(int hour, int minute) {
    return (ClockSeconds{hour} * 60 + minute) * 60;
}

// HH hours as text: hours and minutes rounded separately, a zero part left out, "0時間0分" when
// both are zero. 1.5 -> "1時間30分", 0.25 -> "15分", 2.0 -> "2時間", 1.995 -> "1時間60分".
QString JikanHyoji(long double HH);

// Whole minutes a leg of HH hours adds to the clock.
inline qint64 LegMinutes(long double HH) {
    return RoundOff(HH * 60);
}

// The clock after a leg of HH hours: t + LegMinutes(HH) minutes. A time no clock reaches (a
// leg of millions of hours from a hand-made file) stops at the limit instead of overflowing.
ClockSeconds AddLeg(ClockSeconds t, long double HH);

// "hh:nn" on a 24-hour clock, the day dropped.
QString ClockText(ClockSeconds t);

} // namespace zelmar::route
