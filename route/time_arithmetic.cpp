/*
 * Rounds leg hours to whole minutes, adds them to a clock kept in seconds and writes both as text.
 */
#include "route/time_arithmetic.h"

#include <cmath>
#include <limits>

namespace zelmar::route {

QString JikanHyoji(long double HH) {
    // Truncating toward zero gives both parts the sign of HH: -1.5 splits into -1 hour and -30
    // minutes.
    const long double whole = std::trunc(HH);
    const qint64 h = RoundOff(whole);
    const qint64 m = RoundOff((HH - whole) * 60);
    if (h == 0 && m == 0)
        return QStringLiteral("0時間0分");
    QString text;
    if (h != 0)
        text += QString::number(h) + QStringLiteral("時間");
    if (m != 0)
        text += QString::number(m) + QStringLiteral("分");
    return text;
}

ClockSeconds AddLeg(ClockSeconds t, long double HH) {
    constexpr ClockSeconds kMax = std::numeric_limits<ClockSeconds>::max();
    constexpr ClockSeconds kMin = std::numeric_limits<ClockSeconds>::min();
    const qint64 minutes = LegMinutes(HH);
    ClockSeconds seconds = 0;
    ClockSeconds sum = 0;
    // The product can overflow as well as the sum; the sign of minutes tells which limit was
    // passed.
    if (__builtin_mul_overflow(minutes, ClockSeconds{60}, &seconds) ||
        __builtin_add_overflow(t, seconds, &sum))
        return minutes > 0 ? kMax : kMin;
    return sum;
}

QString ClockText(ClockSeconds t) {
    constexpr ClockSeconds day = 24 * 3600;
    t %= day;
    // The remainder keeps the sign of t: -3600 becomes 82800, shown as 23:00.
    if (t < 0)
        t += day;
    return QStringLiteral("%1:%2")
        .arg(t / 3600, 2, 10, QLatin1Char('0'))
        .arg(t / 60 % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zelmar::route
