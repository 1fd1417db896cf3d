#pragma once
// The route table's values: twenty legs with mode, distance, travel time and arrival time, the
// average speeds, the start time and the focus bookkeeping of the table's handlers. The form
// shows what this computes; nothing here needs a window.
#include "measure/length_text.h"
#include "route/leg_geometry.h"
#include "route/time_arithmetic.h"
#include "route/transport_modes.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace zelmar::route {

inline constexpr int kRowCount = 20;
inline constexpr int kNoRow = -2;         // FocusedEditLengthNo / SelectedNo: no row
inline constexpr int kScaleBoxFocus = -1; // FocusedEditLengthNo while the scale box has the focus
// A cleared distance box.
inline constexpr QLatin1String kEmptyLengthText{"0"};

// Help line after a leg name was clicked; empty when the help line stays as it is (not measuring).
QString MemoPointClickHelp(bool sokuteiMode, long double shukushaku);

// What the row remembered before the scale bar was clicked gets once the scale is set: a travel
// row becomes the measurement target again; a rest row only gets a hint and is no target (a rest
// leg takes no road length); an unset mode or no row gets nothing.
enum class RowAfterScaleBar { Focus, RestHint, Nothing };
RowAfterScaleBar RowAfterScaleBarFor(int oldFocusedRow, int shudan);

struct RouteTotals {
    measure::LengthUnit unit = measure::LengthUnit::M; // LblTotalLengthTani
    QString lengthText;                                // NumberBoxTotalLength
    long double hours = 0;                             // sum of the positive Hours
    QString hourText;                                  // EditTotalHour
};

enum class ShudanChangeResult {
    Ignored,    // a file is being loaded
    Unselected, // no mode; when it was the measurement target, FocusedEditLengthNo is now -2
    NoDistance, // a travel mode on a row whose distance box reads "0": nothing else happens
    Recomputed, // a travel mode: Hours, time text and arrival times are new
    Kyukei,     // rest: KyukeiNo is the row; its time comes from the rest boxes
};

enum class KyukeiResult {
    TooShort,      // below one minute: kKyukeiRangeMessage, nothing changes
    NoRestRow,     // KyukeiNo is not a rest row: kNoRestRowMessage, nothing changes
    Applied,       // the row holds the rest time
    TargetDropped, // ... and it was the measurement target, which is now given up
};

enum class StartTimeResult {
    Incomplete, // a box is empty: nothing happens
    Set,        // StartTime is the boxes' time; StartTimeOK
    Refused,    // kStartTimeMessage; StartTimeOK is false
};

// Rest time from the two boxes: hours × 60 + minutes, each an integer (0 when not a number),
// clamped to the rest slider's range.
int KyukeiMinutesFromBoxes(const QString& hourText, const QString& minuteText);
// Time of day from the start time boxes; nothing unless hour 0-23 and minute 0-59.
std::optional<ClockSeconds> StartTimeFromBoxes(const QString& hourText, const QString& minuteText);
// An integer as typed into a box (blanks around it allowed); `fallback` when it is not one.
int BoxInteger(const QString& text, int fallback);

inline constexpr QStringView kKyukeiRangeMessage =
    u"休憩時間を1分以上5時間以下に設定してください。";
inline constexpr QStringView kNoRestRowMessage =
    u"休憩時間を設定する行の「交通手段」を「休憩」にしてから「OK」をクリックしてください。";
inline constexpr QStringView kStartTimeMessage = u"24時間制で正しい時刻を半角で入力してください。";

class RouteTable {
public:
    RouteTable();

    // Per row.
    std::array<long double, kRowCount> KakuteiRoadLength{}; // metres, whatever unit is shown
    std::array<long double, kRowCount> Hours{};             // travel or rest time
    std::array<ClockSeconds, kRowCount> ArriveTime{};
    std::array<int, kRowCount> RowShudan{};                  // ComboBoxShudan item index
    std::array<measure::LengthUnit, kRowCount> LengthTani{}; // LblLengthTani
    // What the row's boxes show, as the form last handed them over (editing and the road-length
    // file work on these; measurements write the boxes directly).
    std::array<QString, kRowCount> LegName{};       // MemoPoint
    std::array<QString, kRowCount> LengthBoxText{}; // NumberBoxLength ("0" when cleared)
    std::array<QString, kRowCount> HourBoxText{};   // EditHour (a loaded rest time as written)
    // The leg's positions when it was traced on our own pages (empty otherwise); they follow
    // the row when rows are cleared, loaded or measured again.
    std::array<LegTrace, kRowCount> Trace{};

    // Whole table.
    ClockSeconds StartTime = 0;
    bool StartTimeOK = true; // arrival times are computed only when true
    std::array<int, kSpeedCount> Speed = kDefaultSpeed;
    int FocusedEditLengthNo = kNoRow;
    int OldFocusedEditLengthNo = kNoRow;
    int SelectedNo = -1; // -1 none, -2 after all rows were filled
    int KyukeiNo = -1;
    bool Yomikomi = false; // a road-length file is being loaded
    bool Hozon = true;     // no unsaved change

    static bool isRow(int n) { return n >= 0 && n < kRowCount; }

    // Travel time of row n from its distance and its mode's speed. Only for travel modes;
    // returns whether Hours[n] was computed (the caller then shows GetTotal).
    bool GetHours(int n);
    // Total distance (unit and text) and total time.
    RouteTotals GetTotal(bool yard) const;
    // Arrival times of all rows from StartTime; nothing when StartTimeOK is false.
    void ChangeArriveTime();

    QString HourText(int n) const { return JikanHyoji(Hours[n]); }           // EditHour[n]
    QString ArriveTimeText(int n) const { return ClockText(ArriveTime[n]); } // EditArriveTime[n]
    // The distance box redrawn from the stored metres in the row's unit.
    QString RowLengthText(int n) const;

    // A finished road measurement into row n: the metres, the unit label by the leg rule, then
    // GetHours and ChangeArriveTime. Returns what the distance box and unit label show.
    measure::LengthText SetLegLength(int n, long double metres, bool yard, bool kmChecked);

    // Slider entry 1-4 with `value` km/h becomes the speed of its mode; every row of that mode
    // that has a time gets it again, and then the arrival times. Returns the rows recomputed.
    std::vector<int> ApplySpeed(int entry, int value);

    // After a leg was filled in row n: the first later row whose mode is a travel mode (a rest
    // or unset row cannot take a road length); kNoRow when there is none or n was the last row.
    int NextLegRow(int n) const;

    // Handlers' bookkeeping.
    // Distance box of row n clicked: returns true when row n is now the measurement target
    // (the help line shows measure::HelpClick()). Afterwards every distance box is drawn red
    // for FocusedEditLengthNo and white otherwise.
    bool NumberBoxLengthClick(int n, long double shukushaku);
    // Leg name clicked: the target is given up (kept in OldFocusedEditLengthNo).
    void MemoPointClick();
    // Mode of row n changed to `shudan`; lengthBoxText is the row's distance box text.
    ShudanChangeResult ComboBoxShudanChange(int n, int shudan, const QString& lengthBoxText);
    void ComboBoxShudanEnter();
    void NumberBoxLengthChange();

    // Editing (route_table_editing.cpp). Insert and clear return whether they acted (a row was
    // selected); any change they make counts as unsaved.
    // Inserts an empty leg at SelectedNo (0-18); the rows below move down and row 20's content
    // is dropped.
    bool BtnInsurt(bool yard);
    // Clears the row SelectedNo (its leg name and unit stay); a rest row becomes an ordinary
    // empty leg.
    bool BtnClear();
    // Clears every row; the table then counts as saved.
    void BtnAllClear(bool yard);
    // Rest time of `minutes` into the row KyukeiNo.
    KyukeiResult BtnKyukeiOK(int minutes);
    // The start time boxes changed.
    StartTimeResult NumberBoxStartHourChange(const QString& hourText, const QString& minuteText);

    // A row emptied: distance "0", metres, time text and hours; the leg name too when withName.
    void ClearRow(int n, bool withName);

private:
    // Whether any row's leg name, mode, distance, unit or time differs from `before`.
    bool RowsDifferFrom(const RouteTable& before) const;
};

} // namespace zelmar::route
