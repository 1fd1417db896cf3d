#pragma once
// The road-length file's lines: the route table saved as text that a person can read (columns
// padded with spaces) and loaded back. The same lines are what is printed.
//
//   出発時刻,09:05
//   1,自宅,自動車(一般道),8.20Km,12分,09:17      one line per leg, fields padded
//   合計,8.20Km,12分
//   MapIndex,0                                  Google (0) or Yahoo (1) page only
//   住所/地名,東京駅                              Google or Yahoo page only
//
// Bytes and encoding: route/road_length_encoding.h.
#include "route/route_table.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace zelmar::route {

// Any bad line of a file being loaded.
inline constexpr QStringView kLoadFailedMessage = u"測定結果の読み込みに失敗しました。";
// Unsaved changes before a file is loaded.
inline constexpr QStringView kSaveQuestionMessage = u"測定結果を保存しますか？";
// The file dialogs' filter, as label|patterns.
inline constexpr QStringView kRoadLengthFileFilter = u"テキストファイル(*.txt)|*.txt";

// Map providers as the file knows them.
inline constexpr int kMapNoGoogle = 0;
inline constexpr int kMapNoYahoo = 1;
inline constexpr int kMapNoNone = -1; // goo or an own URL: the file names no map

// ---- saving ----

// What the lines are made of besides the rows: the boxes and totals as the window shows them.
struct RoadLengthSheet {
    QString startHour, startMinute;            // start time boxes as typed
    QString totalLength, totalUnit, totalHour; // totals line
    int mapNo = kMapNoNone;                    // provider shown (kMapNoGoogle, kMapNoYahoo)
    QString address;                           // the address search box
};

struct RoadLengthLines {
    QStringList lines;
    // The start time boxes trimmed and padded to two digits; the boxes show these afterwards.
    QString startHour, startMinute;
};

// A row goes into the file when it is a rest, holds a distance, or is a named leg whose distance
// box shows more than a bare "0" (a measured 0.00 leg); empty rows never go in.
bool IsRowSaved(const RouteTable& t, int n);
RoadLengthLines BuildRoadLengthLines(const RouteTable& t, const RoadLengthSheet& sheet);

// ---- loading, step by step (the window shows each step's result) ----

struct StartLine {
    QString hourText;   // characters 6-7 (the hour as written when the time reads), for the box
    QString minuteText; // characters 9-10 (likewise the minute), for the start minute box
    std::optional<ClockSeconds> time; // characters 6-10 as a time; nothing: the load fails
};
// Takes the first line off; nothing when the file has no line (the load fails).
std::optional<StartLine> TakeStartLine(QStringList& lines);

struct MapPart {
    int mapNo = kMapNoGoogle; // provider the file was saved on
    QString address;          // for the address search
};
// When the last line is an address line, takes it off, and the provider line before it when
// that names a valid number (anything else counts as Google and stays, to fail as a leg line).
std::optional<MapPart> TakeMapPart(QStringList& lines);

struct LegLinesResult {
    bool ok = true;                      // false: a bad line; the table is left as it was
    std::array<bool, kRowCount> named{}; // rows a leg line named
    int lastRow = -1;                    // the row the last leg line named; -1 none
};
// Every line but the last (the totals line, not read) is a leg line; each goes into the row it
// names. Travel times follow the table's speeds; a rest row takes its time from the line. A bad
// line anywhere loads none of them.
LegLinesResult LoadLegLines(RouteTable& t, const QStringList& lines);
// One leg line into its row; the row index, or nothing for a bad line.
std::optional<int> LoadLegLine(RouteTable& t, const QString& line);
// After the leg lines: rows not named are cleared, arrival times computed, the totals taken,
// then every row's unit decided again and the next measurement target set. Returns the totals
// as taken then (in the units the file gave the rows).
RouteTotals FinishLoad(RouteTable& t, const LegLinesResult& legs, bool yard, bool kmChecked);

} // namespace zelmar::route
