/*
 * Gives the modes their Japanese texts and turns typed speeds and slider values into a clamped
 * number and a thumb position.
 */
#include "route/transport_modes.h"

#include <QLocale>

#include <algorithm>

namespace zelmar::route {

QString ShudanText(int shudan) {
    switch (shudan) {
    case kShudanRoad:
        return QStringLiteral("自動車(一般道)");
    case kShudanHighway:
        return QStringLiteral("自動車(高速道)");
    case kShudanWalk:
        return QStringLiteral("徒歩");
    case kShudanBicycle:
        return QStringLiteral("自転車");
    case kShudanKyukei:
        return QStringLiteral("休憩");
    default:
        return {};
    }
}

// The limits written in these texts repeat kSpeedTrackBarRanges and must change together with it.
QString ShudanSpeedLabel(int shudan) {
    switch (shudan) {
    case kShudanRoad:
        return QStringLiteral("自動車(一般道)[5～80Km/h]");
    case kShudanHighway:
        return QStringLiteral("自動車(高速道)[40～200Km/h]");
    case kShudanWalk:
        return QStringLiteral("徒歩[1～20Km/h]");
    case kShudanBicycle:
        return QStringLiteral("自転車[4～40Km/h]");
    case kShudanKyukei:
        return QStringLiteral("休憩時間(5時間以下)");
    default:
        return {};
    }
}

int SpeedFromText(const QString& text, TrackBarRange range) {
    const QString t = text.trimmed();
    bool ok = false;
    // The default locale is tried first, then the C locale that QString::toInt uses.
    int v = QLocale().toInt(t, &ok);
    if (!ok)
        v = t.toInt(&ok);
    if (!ok)
        return range.Min;
    return std::clamp(v, range.Min, range.Max);
}

double TrackBarThumbX(double imgWidth, int value, TrackBarRange range, double thumbWidth) {
    // Entries without a range get {0, 0}, which would divide by zero below.
    if (range.Max == range.Min)
        return -thumbWidth / 2;
    // Value 20 in the range 5 to 80, on a track 300 wide with a thumb 10 wide, gives 60 - 5 = 55.
    return imgWidth * (value - range.Min) / (range.Max - range.Min) - thumbWidth / 2;
}

} // namespace zelmar::route
