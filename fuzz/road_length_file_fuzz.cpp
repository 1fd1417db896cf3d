// The road-length loader takes files from anywhere: any bytes go through decoding, the load
// steps and a save of what was loaded. Beyond "no crash, no undefined behaviour", two rules
// hold for every input:
//  - every value a load leaves in the table is a finite, non-negative number of a valid row;
//  - a loaded table, saved and loaded again, settles: the second save writes the same bytes as
//    the first (the first round may round distances to what the boxes show).
#include "fuzz/fuzz_check.h"
#include "route/road_length_encoding.h"
#include "route/road_length_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace zelmar::route;

struct Loaded {
    RouteTable table;
    std::optional<MapPart> map;
    bool ok = false;
};

Loaded load(const QByteArray& file, bool yard, bool km) {
    Loaded out;
    QStringList lines = SplitFileLines(DecodeRoadLengthFile(file));
    const std::optional<StartLine> start = TakeStartLine(lines);
    if (!start || !start->time)
        return out;
    out.table.StartTime = *start->time;
    out.map = TakeMapPart(lines);
    const LegLinesResult legs = LoadLegLines(out.table, lines);
    if (legs.ok)
        FinishLoad(out.table, legs, yard, km);
    else
        out.table.ChangeArriveTime();
    out.ok = legs.ok;
    return out;
}

QByteArray save(const Loaded& l, bool yard) {
    const RouteTotals totals = l.table.GetTotal(yard);
    const QString start = ClockText(l.table.StartTime);
    const RoadLengthSheet sheet{start.left(2),
                                start.mid(3),
                                totals.lengthText,
                                zelmar::measure::LengthUnitText(totals.unit),
                                totals.hourText,
                                l.map ? l.map->mapNo : 2,
                                l.map ? l.map->address : QString()};
    return EncodeRoadLengthFile(BuildRoadLengthLines(l.table, sheet).lines);
}

using zelmar::fuzz::check;

void checkValues(const RouteTable& t) {
    for (int i = 0; i < kRowCount; ++i) {
        check(std::isfinite(static_cast<double>(t.KakuteiRoadLength[i])) &&
                  t.KakuteiRoadLength[i] >= 0,
              "distance finite and not negative");
        check(std::isfinite(static_cast<double>(t.Hours[i])) && t.Hours[i] >= 0,
              "hours finite and not negative");
        check(t.RowShudan[i] >= kShudanRoad && t.RowShudan[i] < kShudanCount, "a mode");
    }
    check(t.FocusedEditLengthNo == kNoRow || RouteTable::isRow(t.FocusedEditLengthNo),
          "target is a row or none");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(kMaxRoadLengthFileBytes))
        return -1;
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The yard setting and the scale's Km choice change how a load shows its rows.
    const bool yard = size % 3 == 1;
    const bool km = size % 3 == 2;

    const Loaded first = load(file, yard, km);
    checkValues(first.table);
    if (!first.ok)
        return 0;
    const QByteArray saved = save(first, yard);
    const Loaded second = load(saved, yard, km);
    check(second.ok, "a saved table loads");
    checkValues(second.table);
    const QByteArray savedAgain = save(second, yard);
    const Loaded third = load(savedAgain, yard, km);
    check(third.ok, "a saved table loads again");
    check(save(third, yard) == savedAgain, "saving a loaded table settles");
    return 0;
}
