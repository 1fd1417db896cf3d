/*
 * Takes a route table through its saved text form and back, and checks what each step leaves
 * behind. The helpers fill rows as measuring would and gather the values kept outside the rows;
 * the line builder turns both into text lines, which one test also compares byte for byte after
 * encoding. Loading goes the other way in a fixed order: the start line and the map part are taken
 * out of the list, the rest is read as leg lines, and only a good read is finished with totals,
 * units and the next row to measure. Rows are counted from 0 in the table but from 1 in the file.
 */
#include "route/road_length_encoding.h"
#include "route/road_length_file.h"

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

using measure::LengthUnit;

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// A table as measuring leaves it: the boxes show what the rows hold.
void leg(RouteTable& t, int row, const char* name, long double metres, LengthUnit unit,
         int shudan = kShudanRoad) {
    // The order matters: the length text is made from the metres and the unit, the hours from the
    // metres and the mode's speed, and the time text from those hours. Arrival times are not
    // touched, so a test that needs them calls ChangeArriveTime after its last row.
    t.LegName[row] = u(name);
    t.RowShudan[row] = shudan;
    t.KakuteiRoadLength[row] = metres;
    t.LengthTani[row] = unit;
    t.LengthBoxText[row] = t.RowLengthText(row);
    t.GetHours(row);
    t.HourBoxText[row] = t.HourText(row);
}

void rest(RouteTable& t, int row, const char* name, int minutes) {
    t.LegName[row] = u(name);
    t.RowShudan[row] = kShudanKyukei;
    // The long double divisor keeps the fraction; whole-number division would turn 95 minutes into
    // 1 hour. Length, unit and distance box stay as the row had them.
    t.Hours[row] = minutes / 60.0L;
    t.HourBoxText[row] = t.HourText(row);
}

RoadLengthSheet sheetOf(const RouteTable& t, int mapNo = kMapNoGoogle,
                        const char* address = "東京駅") {
    const RouteTotals totals = t.GetTotal(false);
    // The clock text has the form "09:05": left(2) gives the hour, and mid(3) starts after the
    // colon and gives the minutes.
    return {ClockText(t.StartTime).left(2),
            ClockText(t.StartTime).mid(3),
            totals.lengthText,
            measure::LengthUnitText(totals.unit),
            totals.hourText,
            mapNo,
            u(address)};
}

// Loads the lines the way the window does, without the map part's page switching.
LegLinesResult load(RouteTable& t, QStringList lines, bool yard = false, bool km = false) {
    // The list is a copy, so the caller's lines survive while the start line and then the map
    // lines are removed from it. Both must be gone before LoadLegLines, which would otherwise meet
    // them as leg lines.
    const std::optional<StartLine> start = TakeStartLine(lines);
    // Without a usable start time this stops before the table is changed in any way.
    if (!start || !start->time)
        return {false, {}, -1};
    // Set before the legs are read, so a load that fails at a leg line has still replaced the
    // start time.
    t.StartTime = *start->time;
    TakeMapPart(lines);
    const LegLinesResult legs = LoadLegLines(t, lines);
    // Finishing decides units, texts and the next target anew, so it must not run on a failed
    // load, whose rows have to stay as they were.
    if (legs.ok)
        FinishLoad(t, legs, yard, km);
    return legs;
}

TEST(RoadLengthFile, OneLegOnTheGooglePageIsFiveLinesInCodePage932) {
    RouteTable t;
    t.StartTime = TimeOfDay(9, 5);
    // 8200 m at the 40 km/h road speed is 0.205 h, or 12.3 minutes, shown as 12; from 09:05 the
    // arrival is 09:17.
    leg(t, 0, "自宅", 8200, LengthUnit::Km);
    t.ChangeArriveTime();
    RoadLengthSheet sheet = sheetOf(t);
    sheet.startHour = QStringLiteral(" 9"); // as typed into the box
    sheet.startMinute = QStringLiteral("5");
    // The typed boxes, " 9" and "5", come back trimmed and filled to two digits, for the file as
    // well as for the window.
    const RoadLengthLines out = BuildRoadLengthLines(t, sheet);
    EXPECT_EQ(out.startHour, QStringLiteral("09"));
    EXPECT_EQ(out.startMinute, QStringLiteral("05"));
    const unsigned char expected[] = {
        0x8f, 0x6f, 0x94, 0xad, 0x8e, 0x9e, 0x8d, 0x8f, 0x2c, 0x30, 0x39, 0x3a, 0x30, 0x35, 0x0d,
        0x0a, 0x31, 0x2c, 0x8e, 0xa9, 0x91, 0xee, 0x2c, 0x8e, 0xa9, 0x93, 0xae, 0x8e, 0xd4, 0x28,
        0x88, 0xea, 0x94, 0xca, 0x93, 0xb9, 0x29, 0x2c, 0x38, 0x2e, 0x32, 0x30, 0x4b, 0x6d, 0x2c,
        0x31, 0x32, 0x95, 0xaa, 0x2c, 0x30, 0x39, 0x3a, 0x31, 0x37, 0x0d, 0x0a, 0x8d, 0x87, 0x8c,
        0x76, 0x2c, 0x38, 0x2e, 0x32, 0x30, 0x4b, 0x6d, 0x2c, 0x31, 0x32, 0x95, 0xaa, 0x0d, 0x0a,
        0x4d, 0x61, 0x70, 0x49, 0x6e, 0x64, 0x65, 0x78, 0x2c, 0x30, 0x0d, 0x0a, 0x8f, 0x5a, 0x8f,
        0x8a, 0x2f, 0x92, 0x6e, 0x96, 0xbc, 0x2c, 0x93, 0x8c, 0x8b, 0x9e, 0x89, 0x77, 0x0d, 0x0a};
    // The size has to be given because the array has no terminating zero.
    EXPECT_EQ(EncodeRoadLengthFile(out.lines),
              QByteArray(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(RoadLengthFile, ColumnsArePaddedByCharactersAndCommasInNamesBecomeFullStops) {
    RouteTable t;
    leg(t, 0, "自宅,駐車場", 8200, LengthUnit::Km);
    leg(t, 2, "駅", 560, LengthUnit::M, kShudanWalk);
    rest(t, 3, "", 90);
    t.ChangeArriveTime();
    // The five lines are the start line, three rows and the total.
    const QStringList lines = BuildRoadLengthLines(t, sheetOf(t, kMapNoNone)).lines;
    // Row 2 is empty and left out; goo: no map lines.
    ASSERT_EQ(lines.size(), 5);
    // Each column is as wide as its longest entry, a full-width character counting as one: names
    // take 6, modes 8, distances 7 with the blanks in front, times 6.
    EXPECT_EQ(lines[1], u("1,自宅.駐車場,自動車(一般道), 8.20Km,12分   ,00:12"));
    EXPECT_EQ(lines[2], u("3,駅     ,徒歩      ,560.00m,8分    ,00:20"));
    // The arrivals add whole minutes from 00:00: 12, then 8 (560 m at 4 km/h is 8.4 minutes), then
    // 90, which gives 01:50.
    EXPECT_EQ(lines[3], u("4,      ,休憩      ,    0Km,1時間30分,01:50"));
    // The total adds the unrounded hours: 0.205 + 0.14 + 1.5 = 1.845 h, or 110.7 minutes. That
    // rounds to 1 h 51 min, one minute more than the last arrival.
    EXPECT_EQ(lines[4], u("合計,8.76Km,1時間51分"));
}

// A named leg measured as 0.00 keeps its name in the file; rows with nothing in them stay out,
// also when a click on a distance box redrew them as 0.00.
TEST(RoadLengthFile, RowsGoInByWhatTheirDistanceBoxShows) {
    RouteTable t;
    leg(t, 0, "自宅", 8200, LengthUnit::Km);
    leg(t, 1, "門の前", 0, LengthUnit::M); // measured: start and end on one pixel
    t.LegName[2] = u("まだ");              // named, never measured
    t.ChangeArriveTime();
    // Row 3 has a name, but its distance box still reads "0", not "0.00", and that keeps it out.
    const QStringList lines = BuildRoadLengthLines(t, sheetOf(t, kMapNoNone)).lines;
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], u("2,門の前,自動車(一般道), 0.00m,0時間0分,00:12"));
    // Every box redrawn after a click shows 0.00: the named row goes in, the empty ones not.
    for (int i = 2; i < kRowCount; ++i)
        t.LengthBoxText[i] = t.RowLengthText(i);
    const QStringList redrawn = BuildRoadLengthLines(t, sheetOf(t, kMapNoNone)).lines;
    ASSERT_EQ(redrawn.size(), 5);
    EXPECT_TRUE(redrawn[3].startsWith(u("3,まだ")));
}

// The totals come before the rows' units are decided again: a 500 m leg loaded with "Km" chosen
// totals 500.00 m, while the row shows 0.50 Km.
TEST(RoadLengthFile, TotalsAreTakenInTheUnitsTheFileGave) {
    RouteTable t;
    QStringList lines{u("出発時刻,07:00"), u("1,a,徒歩,500.00m,8分,07:08"), u("合計,500.00m,8分")};
    // Called for its effect on the list: it removes the start line, which is no leg line.
    TakeStartLine(lines);
    const LegLinesResult legs = LoadLegLines(t, lines);
    ASSERT_TRUE(legs.ok);
    const RouteTotals totals = FinishLoad(t, legs, false, true);
    EXPECT_EQ(totals.unit, LengthUnit::M);
    EXPECT_EQ(totals.lengthText, QStringLiteral("500.00"));
    EXPECT_EQ(t.LengthTani[0], LengthUnit::Km);
    EXPECT_EQ(t.LengthBoxText[0], QStringLiteral("0.50"));
}

TEST(RoadLengthFile, SavedTableLoadsBackWithTimesFromTheSpeedsInForce) {
    RouteTable t;
    t.StartTime = TimeOfDay(6, 45);
    leg(t, 0, "自宅", 8200, LengthUnit::Km);
    leg(t, 1, "  県道 入口 ", 640, LengthUnit::M, kShudanBicycle);
    rest(t, 2, "休憩", 95);
    // Table row 3 is skipped on purpose: the file then has no line numbered 4, and loading must
    // place this leg by its number, not by its position.
    leg(t, 4, "高速,出口", 123450, LengthUnit::Km, kShudanHighway);
    t.ChangeArriveTime();
    const QStringList lines = BuildRoadLengthLines(t, sheetOf(t)).lines;

    RouteTable back;
    back.Speed[kShudanRoad] = 20; // the speeds in force when loading
    leg(back, 7, "古い行", 5000, LengthUnit::Km);
    // Positions of legs traced before: the file's lengths replace them, and it has none.
    back.Trace[0] = {{35.0, 139.0}, {35.1, 139.0}};
    back.Trace[7] = {{35.0, 139.0}, {35.1, 139.0}};
    const LegLinesResult legs = load(back, lines);
    ASSERT_TRUE(legs.ok);
    EXPECT_EQ(ClockText(back.StartTime), QStringLiteral("06:45"));
    const int shudan[] = {kShudanRoad, kShudanBicycle, kShudanKyukei, kShudanRoad, kShudanHighway};
    const long double metres[] = {8200, 640, 0, 0, 123450};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.RowShudan[i], shudan[i]);
        // The file keeps two decimals of the row's unit. These lengths fit that exactly (8.20 and
        // 123.45 Km, 640.00 m), so the tolerance only covers the conversion.
        EXPECT_NEAR(static_cast<double>(back.KakuteiRoadLength[i]), static_cast<double>(metres[i]),
                    1e-6);
    }
    EXPECT_EQ(back.LegName[0], u("自宅"));
    EXPECT_EQ(back.LegName[1], u("県道 入口")); // only the blanks around the field go
    EXPECT_EQ(back.LegName[4], u("高速.出口"));
    EXPECT_EQ(back.LengthTani[1], LengthUnit::M);
    EXPECT_EQ(back.LengthBoxText[4], QStringLiteral("123.45"));
    EXPECT_NEAR(static_cast<double>(back.Hours[0]), 0.41, 1e-12); // 8.2 km at 20 km/h, not 40
    // 0.41 h is 24.6 minutes, shown as 25.
    EXPECT_EQ(back.HourBoxText[0], u("25分"));
    // A rest has no speed to work from, so its hours are read back from the time column.
    EXPECT_NEAR(static_cast<double>(back.Hours[2]), 95 / 60.0, 1e-12);
    EXPECT_EQ(back.HourBoxText[2], u("1時間35分"));
    // Rows the file does not name are emptied.
    EXPECT_EQ(back.LegName[7], QString());
    EXPECT_EQ(back.KakuteiRoadLength[7], 0);
    EXPECT_TRUE(back.Trace[0].empty());
    EXPECT_TRUE(back.Trace[7].empty());
    // The next measurement goes after the last loaded row.
    EXPECT_EQ(back.FocusedEditLengthNo, 5);
    EXPECT_EQ(back.SelectedNo, 5);
}

TEST(RoadLengthFile, LegLinesAsOlderFilesAndOtherEditorsWriteThem) {
    struct Row {
        const char* name;
        const char* line;
        int shudan;
        long double metres;
        LengthUnit unit;
        const char* hourText;
    };
    // Travel rows ignore the last two fields and take their time from the speed: 1.5 km at 40 km/h
    // is 2.25 minutes, shown as 2. Only a rest reads its time field.
    const Row rows[] = {
        {"older car mode", "1,a,車(一般道),1.50Km,x,y", kShudanRoad, 1500, LengthUnit::Km, "2分"},
        {"older highway mode", "1,a,車(高速道),8.00Km,,", kShudanHighway, 8000, LengthUnit::Km,
         "6分"},
        {"yards", "1,a,徒歩,100.00ヤード,,", kShudanWalk, 91.44L, LengthUnit::Yard, "1分"},
        {"metres", "1,a,自転車,250.5m,,", kShudanBicycle, 250.5L, LengthUnit::M, "2分"},
        {"unknown mode keeps the row's", "1,a,船,4.00Km,,", kShudanHighway, 4000, LengthUnit::Km,
         "3分"},
        {"rest in minutes", "1,a,休憩,0Km,45分,", kShudanKyukei, 0, LengthUnit::Km, "45分"},
        {"rest in hours", "1,a,休憩,0Km,2時間,", kShudanKyukei, 0, LengthUnit::Km, "2時間"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RouteTable t;
        // Starting from the highway mode makes an unknown mode visible: 4 km at 80 km/h gives 3
        // minutes, where the road speed would give 6.
        t.RowShudan[0] = kShudanHighway;
        // The result is the table row, so a line numbered 1 returns 0.
        ASSERT_EQ(LoadLegLine(t, u(r.line)), 0);
        EXPECT_EQ(t.RowShudan[0], r.shudan);
        EXPECT_NEAR(static_cast<double>(t.KakuteiRoadLength[0]), static_cast<double>(r.metres),
                    1e-9);
        EXPECT_EQ(t.LengthTani[0], r.unit);
        EXPECT_EQ(t.HourBoxText[0], u(r.hourText));
    }
    RouteTable t;
    t.RowShudan[0] = kShudanKyukei;
    ASSERT_EQ(LoadLegLine(t, u("1,a,休憩,0Km,1時間30分,")), 0);
    EXPECT_EQ(t.Hours[0], 1.5L);
}

// A bad line anywhere fails the whole load and leaves every row as it was, the row it names too
// (a line that fails at its distance once left the new name and mode with the old length).
TEST(RoadLengthFile, ABadLineFailsTheLoadAndLeavesTheTableAsItWas) {
    // In order: row numbers outside 1 to 20 or not numeric, lines with too few fields, distances
    // that are unreadable, not finite or negative, and rest times that are unreadable, too large
    // or negative.
    const char* bad[] = {
        "0,a,徒歩,1.00Km,1分,00:00",
        "21,a,徒歩,1.00Km,1分,00:00",
        "x,a,徒歩,1.00Km,1分,00:00",
        "3,a,徒歩,1.00Km",
        "",
        "3,a,徒歩,abcKm,1分,00:00",
        "3,a,徒歩,nanKm,1分,00:00",
        "3,a,徒歩,1e400Km,1分,00:00",
        "3,a,徒歩,-1.00Km,1分,00:00",
        "3,a,休憩,0Km,abc,00:00",
        "3,a,休憩,0Km,分時間,00:00",
        "3,a,休憩,0Km,99999999999分,00:00",
        "3,a,休憩,0Km,-5分,00:00",
    };
    RouteTable before;
    leg(before, 0, "元の出発", 1500, LengthUnit::Km);
    leg(before, 2, "前の行", 3000, LengthUnit::Km, kShudanHighway);
    // Most of the bad lines name row 3, so that row holds a name, a length and a trace that a
    // partial write would disturb.
    before.Trace[2] = {{35.0, 139.0}, {35.01, 139.0}};
    rest(before, 4, "昼食", 45);
    const auto expectRowsOf = [](const RouteTable& t, const RouteTable& was) {
        for (int i = 0; i < kRowCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(t.LegName[i], was.LegName[i]);
            EXPECT_EQ(t.RowShudan[i], was.RowShudan[i]);
            EXPECT_EQ(t.KakuteiRoadLength[i], was.KakuteiRoadLength[i]);
            EXPECT_EQ(t.LengthBoxText[i], was.LengthBoxText[i]);
            EXPECT_EQ(t.LengthTani[i], was.LengthTani[i]);
            EXPECT_EQ(t.HourBoxText[i], was.HourBoxText[i]);
            EXPECT_EQ(t.Hours[i], was.Hours[i]);
            EXPECT_EQ(t.Trace[i].size(), was.Trace[i].size());
        }
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        RouteTable t = before;
        // Good lines stand on both sides of the bad one. Row 1 is read before the failure, so a
        // loader that wrote rows as it went would already have replaced its old content.
        const QStringList lines{u("出発時刻,10:00"), u("1,自宅,徒歩,2.00Km,30分,10:30"), u(line),
                                u("2,駅,徒歩,4.00Km,1時間,11:30"), u("合計,6.00Km,1時間30分")};
        EXPECT_FALSE(load(t, lines).ok);
        expectRowsOf(t, before);
    }
}

TEST(RoadLengthFile, AnAbsurdDistanceIsHeldAtAMillionKilometres) {
    for (const char* line : {"1,a,徒歩,99999999999.00m,,", "1,a,徒歩,9999999999999999999999999999"
                                                           "999999999999999999999999999999Km,,"}) {
        SCOPED_TRACE(line);
        RouteTable t;
        ASSERT_EQ(LoadLegLine(t, u(line)), 0);
        // The limit is 1e9 m. A huge but finite number is cut to it, while "1e400Km" in the test
        // above is refused.
        EXPECT_EQ(t.KakuteiRoadLength[0], 1e9L);
    }
}

TEST(RoadLengthFile, StartLine) {
    QStringList lines{u("出発時刻,09:05"), u("合計,0Km,0時間0分")};
    std::optional<StartLine> s = TakeStartLine(lines);
    ASSERT_TRUE(s && s->time);
    EXPECT_EQ(s->hourText, QStringLiteral("09"));
    EXPECT_EQ(s->minuteText, QStringLiteral("05"));
    EXPECT_EQ(*s->time, TimeOfDay(9, 5));
    EXPECT_EQ(lines.size(), 1);

    // A hand-written time without its leading zeros: the boxes get its digits, never a ":".
    lines = QStringList{u("出発時刻,9:5")};
    s = TakeStartLine(lines);
    ASSERT_TRUE(s && s->time);
    EXPECT_EQ(s->hourText, QStringLiteral("9"));
    EXPECT_EQ(s->minuteText, QStringLiteral("5"));
    EXPECT_EQ(*s->time, TimeOfDay(9, 5));

    // These lines still count as a start line, so a result comes back, but without a time. Only an
    // empty list gives no result at all.
    for (const char* bad : {"出発時刻,24:00", "出発時刻,", "出発", "出発時刻,ab:cd"}) {
        SCOPED_TRACE(bad);
        QStringList l{u(bad)};
        s = TakeStartLine(l);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->time);
    }
    QStringList none;
    EXPECT_FALSE(TakeStartLine(none));
}

TEST(RoadLengthFile, MapPart) {
    QStringList yahoo{u("合計,0Km,0時間0分"), u("MapIndex,1"), u("住所/地名,大阪城, 本丸")};
    const std::optional<MapPart> y = TakeMapPart(yahoo);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->mapNo, kMapNoYahoo);
    // The address is everything after the first comma, so its own commas and blanks survive.
    EXPECT_EQ(y->address, u("大阪城, 本丸"));
    EXPECT_EQ(yahoo, QStringList{u("合計,0Km,0時間0分")});

    // A provider line that is no number counts as Google and stays, to fail as a leg line.
    QStringList broken{u("合計,0Km,0時間0分"), u("MapIndex,x"), u("住所/地名,")};
    const std::optional<MapPart> b = TakeMapPart(broken);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->mapNo, kMapNoGoogle);
    EXPECT_EQ(b->address, QString());
    EXPECT_EQ(broken.size(), 2);
    RouteTable t;
    EXPECT_FALSE(LoadLegLines(t, broken).ok);

    // goo and own pages write no map lines.
    QStringList goo{u("1,a,徒歩,1.00Km,15分,00:15"), u("合計,1.00Km,15分")};
    EXPECT_FALSE(TakeMapPart(goo));
    EXPECT_EQ(goo.size(), 2);
    // The address line alone is enough for a map part, and it is removed as well.
    QStringList onlyAddress{u("住所/地名,x")};
    ASSERT_TRUE(TakeMapPart(onlyAddress));
    EXPECT_TRUE(onlyAddress.isEmpty());
}

TEST(RoadLengthFile, UnitsAreDecidedAgainOnLoading) {
    RouteTable t;
    leg(t, 0, "a", 12500, LengthUnit::Km);
    leg(t, 1, "b", 500, LengthUnit::M);
    const QStringList lines = BuildRoadLengthLines(t, sheetOf(t)).lines;
    struct Row {
        const char* name;
        bool yard, km;
        const char *box0, *box1;
        LengthUnit unit0, unit1, emptyUnit;
    };
    // One yard is 0.9144 m, so 12500 m shows as 13670.17 and 500 m as 546.81. The third unit is
    // that of a row absent from the file: it follows the yard setting while its box stays "0".
    const Row rows[] = {
        {"metres stay metres", false, false, "12.50", "500.00", LengthUnit::Km, LengthUnit::M,
         LengthUnit::Km},
        {"Km chosen for the scale", false, true, "12.50", "0.50", LengthUnit::Km, LengthUnit::Km,
         LengthUnit::Km},
        {"yard setting", true, false, "13670.17", "546.81", LengthUnit::Yard, LengthUnit::Yard,
         LengthUnit::Yard},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RouteTable back;
        ASSERT_TRUE(load(back, lines, r.yard, r.km).ok);
        EXPECT_EQ(back.LengthBoxText[0], QString::fromLatin1(r.box0));
        EXPECT_EQ(back.LengthBoxText[1], QString::fromLatin1(r.box1));
        EXPECT_EQ(back.LengthTani[0], r.unit0);
        EXPECT_EQ(back.LengthTani[1], r.unit1);
        EXPECT_EQ(back.LengthTani[2], r.emptyUnit);
        EXPECT_EQ(back.LengthBoxText[2], QStringLiteral("0"));
    }
}

TEST(RoadLengthFile, NextMeasurementTarget) {
    struct Row {
        const char* name;
        QStringList legs;
        int target;
    };
    // Targets are table rows: the file's row 3 is table row 2, so the next is 3. Row 20 is the
    // last and leaves no target.
    const Row rows[] = {
        {"no leg lines: the second row", {}, 1},
        {"after row 3", {u("1,a,徒歩,1.00Km,,"), u("3,b,徒歩,1.00Km,,")}, 3},
        {"the last line decides, not the highest row",
         {u("9,a,徒歩,1.00Km,,"), u("2,b,徒歩,1.00Km,,")},
         2},
        {"row 20 loaded: none", {u("20,a,徒歩,1.00Km,,")}, kNoRow},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RouteTable t;
        QStringList lines{u("出発時刻,00:00")};
        lines << r.legs << u("合計,0Km,0時間0分");
        ASSERT_TRUE(load(t, lines).ok);
        EXPECT_EQ(t.FocusedEditLengthNo, r.target);
        // The remembered row is set along with the target, so neither still points at a row from
        // before the load.
        EXPECT_EQ(t.OldFocusedEditLengthNo, r.target);
        EXPECT_EQ(t.SelectedNo, r.target);
    }
}

} // namespace
} // namespace zelmar::route
