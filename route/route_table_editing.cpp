// The buttons and boxes above and beside the route table: insert, clear, clear all, the rest
// time and the start time.
#include "route/route_table.h"

#include <algorithm>
#include <utility>

namespace zelmar::route {

using measure::LengthUnit;

namespace {
constexpr int kMinutesPerHour = 60;
} // namespace

int BoxInteger(const QString& text, int fallback) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

int KyukeiMinutesFromBoxes(const QString& hourText, const QString& minuteText) {
    const TrackBarRange range = SpeedTrackBarRange(kTrackBarKyukei);
    // In 64 bits: two typed integers cannot overflow the sum.
    const qint64 minutes =
        qint64{BoxInteger(hourText, 0)} * kMinutesPerHour + BoxInteger(minuteText, 0);
    return static_cast<int>(std::clamp<qint64>(minutes, range.Min, range.Max));
}

std::optional<ClockSeconds> StartTimeFromBoxes(const QString& hourText, const QString& minuteText) {
    const int hour = BoxInteger(hourText, -1);
    const int minute = BoxInteger(minuteText, -1);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return TimeOfDay(hour, minute);
}

void RouteTable::ClearRow(int n, bool withName) {
    if (!isRow(n))
        return;
    if (withName)
        LegName[n].clear();
    LengthBoxText[n] = kEmptyLengthText;
    KakuteiRoadLength[n] = 0;
    HourBoxText[n] = JikanHyoji(0);
    Hours[n] = 0;
    Trace[n].clear();
}

bool RouteTable::RowsDifferFrom(const RouteTable& before) const {
    for (int i = 0; i < kRowCount; ++i) {
        // The distance box's text is left out: an empty row redrawn as "0.00" is no change.
        if (LegName[i] != before.LegName[i] || RowShudan[i] != before.RowShudan[i] ||
            KakuteiRoadLength[i] != before.KakuteiRoadLength[i] ||
            LengthTani[i] != before.LengthTani[i] || HourBoxText[i] != before.HourBoxText[i] ||
            Hours[i] != before.Hours[i])
            return true;
    }
    return false;
}

bool RouteTable::BtnInsurt(bool yard) {
    const int s = SelectedNo;
    if (s < 0 || s > kRowCount - 2)
        return false;
    const RouteTable before = *this;
    for (int i = kRowCount - 1; i > s; --i) {
        // A mode that changes counts as the row's mode change: a rest leg moved down becomes
        // the row the rest time goes to.
        if (RowShudan[i] != RowShudan[i - 1] && RowShudan[i - 1] == kShudanKyukei)
            KyukeiNo = i;
        LegName[i] = LegName[i - 1];
        RowShudan[i] = RowShudan[i - 1];
        KakuteiRoadLength[i] = KakuteiRoadLength[i - 1];
        LengthTani[i] = LengthTani[i - 1];
        HourBoxText[i] = HourBoxText[i - 1];
        Hours[i] = Hours[i - 1];
        Trace[i] = std::move(Trace[i - 1]);
        LengthBoxText[i] = RowLengthText(i); // drawn anew from the stored metres
    }
    ClearRow(s, true);
    RowShudan[s] = kShudanRoad;
    LengthTani[s] = yard ? LengthUnit::Yard : LengthUnit::Km;
    ChangeArriveTime();
    SelectedNo = -1;
    if (RowsDifferFrom(before))
        Hozon = false;
    return true;
}

bool RouteTable::BtnClear() {
    const int n = SelectedNo;
    if (!isRow(n))
        return false;
    const RouteTable before = *this;
    ClearRow(n, false);
    ChangeArriveTime();
    if (RowShudan[n] == kShudanKyukei) {
        RowShudan[n] = kShudanRoad;
        LegName[n].clear();
    }
    SelectedNo = -1;
    if (RowsDifferFrom(before))
        Hozon = false;
    return true;
}

void RouteTable::BtnAllClear(bool yard) {
    for (int i = 0; i < kRowCount; ++i) {
        ClearRow(i, true);
        LengthTani[i] = yard ? LengthUnit::Yard : LengthUnit::Km;
        if (RowShudan[i] == kShudanKyukei)
            RowShudan[i] = kShudanRoad;
    }
    ChangeArriveTime();
    Hozon = true;
    SelectedNo = -1;
}

KyukeiResult RouteTable::BtnKyukeiOK(int minutes) {
    if (minutes < 1)
        return KyukeiResult::TooShort;
    const int n = KyukeiNo;
    // Only a rest row takes a rest time: any other row would lose its measured distance.
    if (!isRow(n) || RowShudan[n] != kShudanKyukei)
        return KyukeiResult::NoRestRow;
    LengthBoxText[n] = kEmptyLengthText;
    KakuteiRoadLength[n] = 0;
    Trace[n].clear();
    Hours[n] = static_cast<long double>(minutes) / kMinutesPerHour;
    HourBoxText[n] = JikanHyoji(Hours[n]);
    ChangeArriveTime();
    if (LegName[n].isEmpty())
        LegName[n] = ShudanText(kShudanKyukei);
    Hozon = false;
    if (n == FocusedEditLengthNo) {
        FocusedEditLengthNo = kNoRow;
        return KyukeiResult::TargetDropped;
    }
    return KyukeiResult::Applied;
}

StartTimeResult RouteTable::NumberBoxStartHourChange(const QString& hourText,
                                                     const QString& minuteText) {
    if (hourText.isEmpty() || minuteText.isEmpty())
        return StartTimeResult::Incomplete;
    const std::optional<ClockSeconds> t = StartTimeFromBoxes(hourText, minuteText);
    StartTimeOK = t.has_value();
    if (!t)
        return StartTimeResult::Refused;
    StartTime = *t;
    return StartTimeResult::Set;
}

} // namespace zelmar::route
