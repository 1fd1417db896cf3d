/*
 * Keeps the distances, hours and arrival times of the leg table in step. A new distance, speed or
 * travel mode goes through GetHours for the rows it touches, then through ChangeArriveTime, which
 * walks the whole table because each arrival builds on the one before. GetTotal only reads these
 * values. The click handlers do no arithmetic: they move the focus and selection fields that later
 * calls use to pick a row.
 */
#include "route/route_table.h"

#include "measure/help_texts.h"

#include <algorithm>

namespace zelmar::route {

using measure::LengthUnit;

QString MemoPointClickHelp(bool sokuteiMode, long double shukushaku) {
    if (!sokuteiMode)
        return {};
    return shukushaku <= 0 ? measure::HelpScaleFirst() : measure::HelpRow();
}

RowAfterScaleBar RowAfterScaleBarFor(int oldFocusedRow, int shudan) {
    if (!RouteTable::isRow(oldFocusedRow))
        return RowAfterScaleBar::Nothing;
    if (IsTravelShudan(shudan))
        return RowAfterScaleBar::Focus;
    if (shudan == kShudanKyukei)
        return RowAfterScaleBar::RestHint;
    return RowAfterScaleBar::Nothing;
}

RouteTable::RouteTable() {
    RowShudan.fill(kShudanRoad);
    LengthTani.fill(LengthUnit::Km);
    LengthBoxText.fill(kEmptyLengthText);
    // The same text ClearRow writes, so clearing an untouched row is no change to RowsDifferFrom.
    HourBoxText.fill(JikanHyoji(0));
}

bool RouteTable::GetHours(int n) {
    if (!isRow(n) || !IsTravelShudan(RowShudan[n]))
        return false;
    // km/h times 1000 is metres per hour: 60000 m at 40 km/h gives 1.5 hours.
    Hours[n] = KakuteiRoadLength[n] / (static_cast<long double>(Speed[RowShudan[n]]) * 1000);
    return true;
}

RouteTotals RouteTable::GetTotal(bool yard) const {
    long double sum = 0;
    bool anyKmRow = false;
    for (int i = 0; i < kRowCount; ++i) {
        sum += KakuteiRoadLength[i];
        // Empty rows have no say, since the constructor gives them Km as well.
        if (KakuteiRoadLength[i] > 0 && LengthTani[i] == LengthUnit::Km)
            anyKmRow = true;
    }
    RouteTotals t;
    long double shown = sum;
    if (yard) {
        t.unit = LengthUnit::Yard;
        shown = sum / measure::kMetresPerYard;
    } else if (anyKmRow || sum > measure::kMetresPerKm) {
        // Two metre rows of 600 m pass the limit together and show as 1.2 km; exactly 1000 m stays
        // in metres.
        t.unit = LengthUnit::Km;
        shown = sum / measure::kMetresPerKm;
    }
    t.lengthText = measure::FormatFixed(shown, 2, 10);
    for (long double h : Hours) {
        if (h > 0)
            t.hours += h;
    }
    // Rounded once, from the sum: two legs of 0.007 hours each read as 0 minutes, but their 0.84
    // minutes together show as 1.
    t.hourText = JikanHyoji(t.hours);
    return t;
}

void RouteTable::ChangeArriveTime() {
    if (!StartTimeOK)
        return;
    ClockSeconds t = StartTime;
    for (int i = 0; i < kRowCount; ++i) {
        // A row without hours repeats the arrival above it: from 9:00, legs of 1.5, 0 and 0.25
        // hours arrive at 10:30, 10:30 and 10:45.
        t = AddLeg(t, Hours[i]);
        ArriveTime[i] = t;
    }
}

QString RouteTable::RowLengthText(int n) const {
    return measure::FormatFixed2(measure::MetresToUnit(KakuteiRoadLength[n], LengthTani[n]));
}

measure::LengthText RouteTable::SetLegLength(int n, long double metres, bool yard, bool kmChecked) {
    const measure::LengthText shown = measure::LegLengthText(metres, yard, kmChecked);
    if (!isRow(n))
        return shown;
    KakuteiRoadLength[n] = metres;
    LengthTani[n] = shown.unit;
    GetHours(n);
    ChangeArriveTime();
    return shown;
}

std::vector<int> RouteTable::ApplySpeed(int entry, int value) {
    std::vector<int> rows;
    const int shudan = entry - 1;
    if (!IsTravelShudan(shudan))
        return rows;
    Speed[shudan] = value;
    for (int i = 0; i < kRowCount; ++i) {
        // GetHours comes last because it overwrites Hours; a row still without a time stays
        // without one.
        if (Hours[i] > 0 && RowShudan[i] == shudan && GetHours(i))
            rows.push_back(i);
    }
    if (!rows.empty())
        ChangeArriveTime();
    return rows;
}

int RouteTable::NextLegRow(int n) const {
    // Clamped so that kNoRow (-2) starts the search at row 0.
    for (int l = std::max(n + 1, 0); l < kRowCount; ++l) {
        if (IsTravelShudan(RowShudan[l]))
            return l;
    }
    return kNoRow;
}

bool RouteTable::NumberBoxLengthClick(int n, long double shukushaku) {
    bool target = false;
    if (isRow(n) && shukushaku > 0 && IsTravelShudan(RowShudan[n])) {
        FocusedEditLengthNo = n;
        OldFocusedEditLengthNo = n;
        target = true;
    } else if (FocusedEditLengthNo < 0) {
        FocusedEditLengthNo = kNoRow;
    }
    // Set even when the row is refused as target, so BtnClear can still act on a rest row.
    SelectedNo = n;
    return target;
}

void RouteTable::MemoPointClick() {
    // A second click finds no target and must not overwrite the remembered row.
    if (FocusedEditLengthNo >= 0)
        OldFocusedEditLengthNo = FocusedEditLengthNo;
    FocusedEditLengthNo = kNoRow;
    SelectedNo = -1;
}

ShudanChangeResult RouteTable::ComboBoxShudanChange(int n, int shudan,
                                                    const QString& lengthBoxText) {
    if (Yomikomi || !isRow(n))
        return ShudanChangeResult::Ignored;
    RowShudan[n] = shudan;
    ShudanChangeResult result = ShudanChangeResult::Unselected;
    if (IsTravelShudan(shudan)) {
        if (lengthBoxText == QLatin1String("0"))
            return ShudanChangeResult::NoDistance;
        GetHours(n);
        ChangeArriveTime();
        result = ShudanChangeResult::Recomputed;
    } else if (shudan == kShudanKyukei) {
        KyukeiNo = n;
        result = ShudanChangeResult::Kyukei;
    } else if (n == FocusedEditLengthNo) {
        FocusedEditLengthNo = kNoRow;
    }
    Hozon = false;
    return result;
}

void RouteTable::ComboBoxShudanEnter() {
    // Without a selected row BtnInsurt and BtnClear do nothing.
    if (!Yomikomi)
        SelectedNo = -1;
}

void RouteTable::NumberBoxLengthChange() {
    if (!Yomikomi)
        Hozon = false;
}

} // namespace zelmar::route
