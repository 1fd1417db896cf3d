#include "route/route_table.h"

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

using measure::LengthUnit;

// A table with rows set directly (as a loaded file or finished measurements leave them).
class RouteTableTest : public ::testing::Test {
protected:
    RouteTable t;
    void leg(int row, long double metres, LengthUnit unit, int shudan = kShudanRoad) {
        t.RowShudan[row] = shudan;
        t.KakuteiRoadLength[row] = metres;
        t.LengthTani[row] = unit;
        t.GetHours(row);
    }
};

// What a fresh table does, not what its fields hold: it totals nothing, every arrival is the
// start time, its rows take a road leg at the road speed, and closing has nothing to save.
TEST_F(RouteTableTest, AFreshTableTotalsNothingArrivesAtTheStartAndTimesARoadLeg) {
    const RouteTotals total = t.GetTotal(false);
    EXPECT_EQ(total.lengthText, QStringLiteral("0.00"));
    EXPECT_EQ(total.unit, LengthUnit::M);
    EXPECT_EQ(total.hourText, QString::fromUtf8("0時間0分"));
    t.StartTime = TimeOfDay(9, 15);
    t.ChangeArriveTime();
    for (int i = 0; i < kRowCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.ArriveTimeText(i), QStringLiteral("09:15"));
        EXPECT_EQ(t.HourText(i), QString::fromUtf8("0時間0分"));
    }
    EXPECT_TRUE(t.Hozon);
    t.KakuteiRoadLength[7] = 20000;
    ASSERT_TRUE(t.GetHours(7));
    t.ChangeArriveTime();
    EXPECT_EQ(t.ArriveTimeText(7), QStringLiteral("09:45")); // 20 km at the 40 km/h road speed
}

TEST_F(RouteTableTest, GetHoursUsesTheSpeedOfTheRowsMode) {
    leg(0, 20000, LengthUnit::Km, kShudanRoad);    // 40 km/h
    leg(1, 20000, LengthUnit::Km, kShudanHighway); // 80 km/h
    leg(2, 2000, LengthUnit::Km, kShudanWalk);     // 4 km/h
    leg(3, 5000, LengthUnit::Km, kShudanBicycle);  // 10 km/h
    EXPECT_EQ(t.Hours[0], 0.5L);
    EXPECT_EQ(t.Hours[1], 0.25L);
    EXPECT_EQ(t.Hours[2], 0.5L);
    EXPECT_EQ(t.Hours[3], 0.5L);
}

TEST_F(RouteTableTest, RestRowNeverGetsTravelTime) {
    t.RowShudan[4] = kShudanKyukei;
    t.KakuteiRoadLength[4] = 5000;
    t.Hours[4] = 0.75L; // from the rest boxes
    EXPECT_FALSE(t.GetHours(4));
    EXPECT_EQ(t.Hours[4], 0.75L);
    t.RowShudan[5] = kNoShudan;
    EXPECT_FALSE(t.GetHours(5));
    // ApplySpeed leaves it alone too.
    EXPECT_TRUE(t.ApplySpeed(1, 80).empty());
    EXPECT_EQ(t.Hours[4], 0.75L);
}

struct TotalRow {
    const char* name;
    long double a, b;
    LengthUnit unitA, unitB;
    bool yard;
    const char* text;
    LengthUnit unit;
};

TEST_F(RouteTableTest, TotalsUnitRule) {
    const TotalRow rows[] = {
        {"400 m + 700 m labelled m", 400, 700, LengthUnit::M, LengthUnit::M, false, "1.10",
         LengthUnit::Km},
        {"400 m + 500 m labelled m", 400, 500, LengthUnit::M, LengthUnit::M, false, "900.00",
         LengthUnit::M},
        {"exactly 1000 m stays m", 400, 600, LengthUnit::M, LengthUnit::M, false, "1000.00",
         LengthUnit::M},
        {"one Km row decides", 100, 200, LengthUnit::Km, LengthUnit::M, false, "0.30",
         LengthUnit::Km},
        {"yards", 91.44L, 0, LengthUnit::Yard, LengthUnit::Km, true, "100.00", LengthUnit::Yard},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RouteTable fresh;
        t = fresh;
        leg(0, r.a, r.unitA);
        leg(1, r.b, r.unitB);
        const RouteTotals total = t.GetTotal(r.yard);
        EXPECT_EQ(total.lengthText, QString::fromLatin1(r.text));
        EXPECT_EQ(total.unit, r.unit);
    }
}

TEST_F(RouteTableTest, EmptyRowsLabelledKmDoNotMakeTheTotalKm) {
    // Every fresh row carries "Km"; only rows with a length count.
    leg(0, 400, LengthUnit::M);
    EXPECT_EQ(t.GetTotal(false).unit, LengthUnit::M);
}

TEST_F(RouteTableTest, TotalTimeSumsPositiveHoursIncludingRest) {
    leg(0, 20000, LengthUnit::Km); // 0.5 h
    t.RowShudan[1] = kShudanKyukei;
    t.Hours[1] = 0.25L;
    t.Hours[2] = -1; // never counted
    const RouteTotals total = t.GetTotal(false);
    EXPECT_EQ(total.hours, 0.75L);
    EXPECT_EQ(total.hourText, QString::fromUtf8("45分"));
}

TEST_F(RouteTableTest, ArrivalWrapsAfterMidnight) {
    t.StartTime = TimeOfDay(23, 30);
    leg(0, 40000, LengthUnit::Km); // one hour at 40 km/h
    t.ChangeArriveTime();
    EXPECT_EQ(t.ArriveTimeText(0), QStringLiteral("00:30"));
    // Empty rows repeat the previous arrival time.
    EXPECT_EQ(t.ArriveTimeText(19), QStringLiteral("00:30"));
}

TEST_F(RouteTableTest, ArrivalAdvancesByTheLegRoundedAsAWhole) {
    t.StartTime = TimeOfDay(8, 0);
    t.Hours[0] = 1.995L; // shows 1時間60分 ...
    t.Hours[1] = 0.5L;
    t.ChangeArriveTime();
    EXPECT_EQ(t.HourText(0), QString::fromUtf8("1時間60分"));
    EXPECT_EQ(t.ArriveTimeText(0), QStringLiteral("10:00")); // ... and moves the clock 120 min
    EXPECT_EQ(t.ArriveTimeText(1), QStringLiteral("10:30"));
}

TEST_F(RouteTableTest, NoArrivalTimesWithoutAValidStart) {
    t.StartTimeOK = false;
    t.Hours[0] = 1;
    t.ChangeArriveTime();
    EXPECT_EQ(t.ArriveTimeText(0), QStringLiteral("00:00"));
}

TEST_F(RouteTableTest, YardRowShowsYards) {
    const measure::LengthText shown = t.SetLegLength(0, 91.44L, true, false);
    EXPECT_EQ(shown.number, QStringLiteral("100.00"));
    EXPECT_EQ(t.LengthTani[0], LengthUnit::Yard);
    EXPECT_EQ(t.RowLengthText(0), QStringLiteral("100.00"));
}

TEST_F(RouteTableTest, FinishedLegFillsTheRowAndItsTimes) {
    t.StartTime = TimeOfDay(9, 0);
    const measure::LengthText shown = t.SetLegLength(2, 400, false, true);
    EXPECT_EQ(shown.number, QStringLiteral("0.40"));
    EXPECT_EQ(t.LengthTani[2], LengthUnit::Km);
    EXPECT_EQ(t.KakuteiRoadLength[2], 400);
    EXPECT_EQ(t.HourText(2), QString::fromUtf8("1分")); // 0.01 h = 0.6 min
    EXPECT_EQ(t.ArriveTimeText(2), QStringLiteral("09:01"));
}

TEST_F(RouteTableTest, ApplySpeedRecomputesOnlyTimedRowsOfThatMode) {
    t.StartTime = TimeOfDay(10, 0);
    leg(0, 40000, LengthUnit::Km, kShudanRoad);    // 1 h at 40
    leg(1, 40000, LengthUnit::Km, kShudanHighway); // 0.5 h at 80
    t.RowShudan[2] = kShudanRoad;                  // no distance, no time
    t.ChangeArriveTime();
    const std::vector<int> rows = t.ApplySpeed(1, 80);
    EXPECT_EQ(rows, std::vector<int>{0});
    EXPECT_EQ(t.Speed[kShudanRoad], 80);
    EXPECT_EQ(t.Hours[0], 0.5L);
    EXPECT_EQ(t.Hours[1], 0.5L);
    EXPECT_EQ(t.ArriveTimeText(1), QStringLiteral("11:00"));
}

TEST_F(RouteTableTest, LengthClickTargetsTheRowOnlyWithAScaleAndATravelMode) {
    EXPECT_FALSE(t.NumberBoxLengthClick(3, 0)); // no scale yet
    EXPECT_EQ(t.FocusedEditLengthNo, kNoRow);
    EXPECT_EQ(t.SelectedNo, 3);
    EXPECT_TRUE(t.NumberBoxLengthClick(3, 2.5L));
    EXPECT_EQ(t.FocusedEditLengthNo, 3);
    EXPECT_EQ(t.OldFocusedEditLengthNo, 3);
    t.RowShudan[4] = kShudanKyukei;
    EXPECT_FALSE(t.NumberBoxLengthClick(4, 2.5L)); // rest rows are not measured
    EXPECT_EQ(t.FocusedEditLengthNo, 3);           // the target stays
    EXPECT_EQ(t.SelectedNo, 4);
    t.MemoPointClick();
    EXPECT_EQ(t.FocusedEditLengthNo, kNoRow);
    EXPECT_EQ(t.OldFocusedEditLengthNo, 3);
    EXPECT_EQ(t.SelectedNo, -1);
}

TEST_F(RouteTableTest, ModeChange) {
    leg(0, 40000, LengthUnit::Km, kShudanRoad);
    // To walking: recomputed, unsaved.
    EXPECT_EQ(t.ComboBoxShudanChange(0, kShudanWalk, QStringLiteral("40.00")),
              ShudanChangeResult::Recomputed);
    EXPECT_EQ(t.Hours[0], 10.0L);
    EXPECT_FALSE(t.Hozon);
    // A travel mode on a row reading exactly "0": nothing at all, not even unsaved.
    t.Hozon = true;
    EXPECT_EQ(t.ComboBoxShudanChange(1, kShudanBicycle, QStringLiteral("0")),
              ShudanChangeResult::NoDistance);
    EXPECT_TRUE(t.Hozon);
    // Rest.
    EXPECT_EQ(t.ComboBoxShudanChange(2, kShudanKyukei, QStringLiteral("0")),
              ShudanChangeResult::Kyukei);
    EXPECT_EQ(t.KyukeiNo, 2);
    // No mode on the target row drops the target.
    t.FocusedEditLengthNo = 5;
    EXPECT_EQ(t.ComboBoxShudanChange(5, kNoShudan, QStringLiteral("0")),
              ShudanChangeResult::Unselected);
    EXPECT_EQ(t.FocusedEditLengthNo, kNoRow);
    // While loading a file, nothing.
    t.Yomikomi = true;
    t.Hozon = true;
    EXPECT_EQ(t.ComboBoxShudanChange(0, kShudanRoad, QStringLiteral("40.00")),
              ShudanChangeResult::Ignored);
    EXPECT_TRUE(t.Hozon);
}

TEST(MemoPointClickHelp, DependsOnModeAndScale) {
    EXPECT_TRUE(MemoPointClickHelp(false, 1).isEmpty());
    EXPECT_EQ(MemoPointClickHelp(true, 0),
              QString::fromUtf8("「縮尺」欄で縮尺を設定してください。"));
    EXPECT_EQ(MemoPointClickHelp(true, 1),
              QString::fromUtf8("「測定結果と平均速度設定」タブの「距離」欄をクリックすれば距離"
                                "測定を始められます。"));
}

} // namespace
} // namespace zelmar::route

namespace zelmar::route {
namespace {

TEST(NextLegRow, SkipsRestAndUnsetRowsAndEndsAfterTheLastRow) {
    RouteTable t;
    t.RowShudan.fill(kShudanKyukei);
    t.RowShudan[3] = kShudanWalk;
    t.RowShudan[7] = kNoShudan;
    t.RowShudan[9] = kShudanHighway;
    EXPECT_EQ(t.NextLegRow(0), 3);
    EXPECT_EQ(t.NextLegRow(3), 9);      // rest rows and an unset row are passed over
    EXPECT_EQ(t.NextLegRow(9), kNoRow); // only rests follow
    EXPECT_EQ(t.NextLegRow(19), kNoRow);
    t.RowShudan.fill(kShudanRoad);
    EXPECT_EQ(t.NextLegRow(18), 19);
    EXPECT_EQ(t.NextLegRow(19), kNoRow);
}

// After the scale bar: the row remembered before it is the target again only for a travel leg.
TEST(ScaleBarRow, RememberedRowIsTheTargetOnlyForATravelLeg) {
    struct Row {
        const char* name;
        int row;
        int shudan;
        RowAfterScaleBar step;
    };
    const Row rows[] = {
        {"car row", 3, kShudanRoad, RowAfterScaleBar::Focus},
        {"bicycle row, the last", 19, kShudanBicycle, RowAfterScaleBar::Focus},
        {"rest row", 3, kShudanKyukei, RowAfterScaleBar::RestHint},
        {"unset mode", 3, kNoShudan, RowAfterScaleBar::Nothing},
        {"all rows filled", kNoRow, kShudanRoad, RowAfterScaleBar::Nothing},
        {"scale box", kScaleBoxFocus, kShudanRoad, RowAfterScaleBar::Nothing},
        {"past the last row", kRowCount, kShudanRoad, RowAfterScaleBar::Nothing},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RowAfterScaleBarFor(r.row, r.shudan), r.step);
    }
}

} // namespace
} // namespace zelmar::route
