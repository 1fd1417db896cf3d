#include "route/route_table.h"

#include <QStringList>

#include <algorithm>

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

using measure::LengthUnit;

// Rows as a user leaves them: named legs with distances, a rest among them.
class EditingTest : public ::testing::Test {
protected:
    RouteTable t;
    void leg(int row, const char* name, long double metres, int shudan = kShudanRoad) {
        t.LegName[row] = QString::fromUtf8(name);
        t.RowShudan[row] = shudan;
        t.KakuteiRoadLength[row] = metres;
        t.LengthTani[row] = LengthUnit::Km;
        t.LengthBoxText[row] = t.RowLengthText(row);
        t.GetHours(row);
        t.HourBoxText[row] = t.HourText(row);
    }
    void rest(int row, const char* name, int minutes) {
        t.LegName[row] = QString::fromUtf8(name);
        t.RowShudan[row] = kShudanKyukei;
        t.Hours[row] = minutes / 60.0L;
        t.HourBoxText[row] = t.HourText(row);
    }
    void expectEmpty(int row, LengthUnit unit = LengthUnit::Km) {
        SCOPED_TRACE(row);
        EXPECT_EQ(t.LegName[row], QString());
        EXPECT_EQ(t.RowShudan[row], kShudanRoad);
        EXPECT_EQ(t.LengthBoxText[row], QStringLiteral("0"));
        EXPECT_EQ(t.KakuteiRoadLength[row], 0);
        EXPECT_EQ(t.Hours[row], 0);
        EXPECT_EQ(t.HourBoxText[row], QString::fromUtf8("0時間0分"));
        EXPECT_EQ(t.LengthTani[row], unit);
    }
};

TEST_F(EditingTest, InsertMovesTheRowsBelowDownAndEmptiesTheSelectedRow) {
    t.StartTime = TimeOfDay(9, 0);
    leg(0, "自宅", 40000);            // 1 h
    leg(1, "峠", 20000, kShudanWalk); // 5 h
    rest(2, "道の駅", 30);
    t.ChangeArriveTime();
    t.SelectedNo = 1;
    EXPECT_TRUE(t.BtnInsurt(false));
    expectEmpty(1);
    EXPECT_EQ(t.LegName[2], QString::fromUtf8("峠"));
    EXPECT_EQ(t.RowShudan[2], kShudanWalk);
    EXPECT_EQ(t.KakuteiRoadLength[2], 20000);
    EXPECT_EQ(t.LengthBoxText[2], QStringLiteral("20.00"));
    EXPECT_EQ(t.Hours[2], 5.0L);
    EXPECT_EQ(t.RowShudan[3], kShudanKyukei);
    EXPECT_EQ(t.HourBoxText[3], QString::fromUtf8("30分"));
    EXPECT_EQ(t.KyukeiNo, 3); // the rest leg moved down is the rest row now
    EXPECT_EQ(t.ArriveTimeText(1), QStringLiteral("10:00"));
    EXPECT_EQ(t.ArriveTimeText(3), QStringLiteral("15:30"));
    EXPECT_EQ(t.SelectedNo, -1);
    EXPECT_FALSE(t.Hozon);
}

TEST_F(EditingTest, InsertAtTheLastTwoRows) {
    leg(18, "十九", 1000);
    leg(19, "二十", 2000);
    // Row 20 selected: nothing.
    t.SelectedNo = 19;
    EXPECT_FALSE(t.BtnInsurt(false));
    EXPECT_EQ(t.LegName[19], QString::fromUtf8("二十"));
    EXPECT_EQ(t.SelectedNo, 19);
    EXPECT_TRUE(t.Hozon);
    // Row 19 selected: row 20 takes row 19's content (row 20's own is dropped).
    t.SelectedNo = 18;
    EXPECT_TRUE(t.BtnInsurt(true));
    EXPECT_EQ(t.LegName[19], QString::fromUtf8("十九"));
    EXPECT_EQ(t.KakuteiRoadLength[19], 1000);
    expectEmpty(18, LengthUnit::Yard); // yard setting on
}

TEST_F(EditingTest, InsertAndClearWithoutASelectedRowDoNothing) {
    leg(0, "自宅", 40000);
    for (int selected : {-1, -2}) {
        t.SelectedNo = selected;
        EXPECT_FALSE(t.BtnInsurt(false));
        EXPECT_FALSE(t.BtnClear());
        EXPECT_EQ(t.KakuteiRoadLength[0], 40000);
        EXPECT_TRUE(t.Hozon);
    }
    // Among empty rows an insert changes nothing: still saved.
    t.SelectedNo = 3;
    EXPECT_TRUE(t.BtnInsurt(false));
    EXPECT_TRUE(t.Hozon);
}

TEST_F(EditingTest, ClearKeepsNameAndUnitButARestRowBecomesAnEmptyLeg) {
    t.StartTime = TimeOfDay(8, 0);
    leg(0, "自宅", 40000);
    t.LengthTani[0] = LengthUnit::M;
    rest(1, "休憩", 45);
    leg(2, "駅", 40000);
    t.ChangeArriveTime();

    t.SelectedNo = 0;
    EXPECT_TRUE(t.BtnClear());
    EXPECT_EQ(t.LegName[0], QString::fromUtf8("自宅"));
    EXPECT_EQ(t.LengthTani[0], LengthUnit::M);
    EXPECT_EQ(t.LengthBoxText[0], QStringLiteral("0"));
    EXPECT_EQ(t.Hours[0], 0);
    EXPECT_EQ(t.ArriveTimeText(2), QStringLiteral("09:45"));
    EXPECT_EQ(t.SelectedNo, -1);
    EXPECT_FALSE(t.Hozon);

    t.SelectedNo = 1;
    EXPECT_TRUE(t.BtnClear());
    expectEmpty(1);
    EXPECT_EQ(t.ArriveTimeText(2), QStringLiteral("09:00"));
}

TEST_F(EditingTest, AllClearKeepsTravelModesTurnsRestsBackAndCountsAsSaved) {
    t.StartTime = TimeOfDay(7, 30);
    leg(0, "自宅", 40000, kShudanHighway);
    rest(1, "休憩", 20);
    leg(5, "港", 3000, kShudanBicycle);
    t.ChangeArriveTime();
    t.Hozon = false;
    t.SelectedNo = 5;
    t.BtnAllClear(true);
    EXPECT_EQ(t.RowShudan[0], kShudanHighway);
    EXPECT_EQ(t.RowShudan[1], kShudanRoad);
    EXPECT_EQ(t.RowShudan[5], kShudanBicycle);
    for (int i = 0; i < kRowCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.LegName[i], QString());
        EXPECT_EQ(t.KakuteiRoadLength[i], 0);
        EXPECT_EQ(t.Hours[i], 0);
        EXPECT_EQ(t.LengthTani[i], LengthUnit::Yard);
        EXPECT_EQ(t.ArriveTimeText(i), QStringLiteral("07:30"));
    }
    EXPECT_TRUE(t.Hozon);
    EXPECT_EQ(t.SelectedNo, -1);
}

TEST(KyukeiMinutesFromBoxes, HoursTimesSixtyPlusMinutesClampedToFiveHours) {
    struct Row {
        const char *hours, *minutes;
        int expected;
    };
    const Row rows[] = {
        {"4", "60", 300}, {"5", "30", 300}, {"1", "15", 75}, {"0", "0", 0},
        {"", "", 0},      {"x", "15", 15},  {"1.5", "0", 0}, {"0", "-30", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.hours) + " h " + r.minutes + " min");
        EXPECT_EQ(KyukeiMinutesFromBoxes(QString::fromUtf8(r.hours), QString::fromUtf8(r.minutes)),
                  r.expected);
    }
}

TEST_F(EditingTest, RestTimeGoesIntoTheRestRow) {
    t.StartTime = TimeOfDay(9, 0);
    leg(0, "自宅", 40000);
    t.RowShudan[1] = kShudanKyukei;
    t.KyukeiNo = 1;
    t.FocusedEditLengthNo = 1;
    EXPECT_EQ(t.BtnKyukeiOK(0), KyukeiResult::TooShort);
    EXPECT_EQ(t.Hours[1], 0);
    EXPECT_TRUE(t.Hozon);

    EXPECT_EQ(t.BtnKyukeiOK(75), KyukeiResult::TargetDropped);
    EXPECT_EQ(t.Hours[1], 1.25L);
    EXPECT_EQ(t.HourBoxText[1], QString::fromUtf8("1時間15分"));
    EXPECT_EQ(t.LegName[1], QString::fromUtf8("休憩")); // an empty name is filled in
    EXPECT_EQ(t.ArriveTimeText(1), QStringLiteral("11:15"));
    EXPECT_EQ(t.FocusedEditLengthNo, kNoRow);
    EXPECT_FALSE(t.Hozon);

    t.LegName[1] = QString::fromUtf8("昼食");
    EXPECT_EQ(t.BtnKyukeiOK(300), KyukeiResult::Applied);
    EXPECT_EQ(t.LegName[1], QString::fromUtf8("昼食"));
    EXPECT_EQ(t.HourBoxText[1], QString::fromUtf8("5時間"));
}

// Rest time with no row switched to rest used to land in row 1 whatever its mode, wiping a
// measured leg.
TEST_F(EditingTest, RestTimeNeverOverwritesATravelLeg) {
    leg(0, "自宅", 40000);
    EXPECT_EQ(t.BtnKyukeiOK(30), KyukeiResult::NoRestRow);
    t.KyukeiNo = 0; // a rest row turned back into a travel leg
    EXPECT_EQ(t.BtnKyukeiOK(30), KyukeiResult::NoRestRow);
    EXPECT_EQ(t.KakuteiRoadLength[0], 40000);
    EXPECT_EQ(t.Hours[0], 1.0L);
    EXPECT_TRUE(t.Hozon);
}

TEST(StartTime, BoxesGiveATimeOfDayOrAreRefused) {
    RouteTable t;
    EXPECT_EQ(t.NumberBoxStartHourChange(QStringLiteral("9"), QStringLiteral("5")),
              StartTimeResult::Set);
    EXPECT_EQ(ClockText(t.StartTime), QStringLiteral("09:05"));
    EXPECT_TRUE(t.StartTimeOK);

    for (const char* bad : {"24:0", "23:60", "-1:0", "x:5", " :5"}) {
        SCOPED_TRACE(bad);
        const QStringList hm = QString::fromLatin1(bad).split(QLatin1Char(':'));
        RouteTable r;
        EXPECT_EQ(r.NumberBoxStartHourChange(hm[0], hm[1]), StartTimeResult::Refused);
        EXPECT_FALSE(r.StartTimeOK);
    }
    // A box left empty: not checked at all.
    EXPECT_EQ(t.NumberBoxStartHourChange(QString(), QStringLiteral("99")),
              StartTimeResult::Incomplete);
    EXPECT_TRUE(t.StartTimeOK);
    EXPECT_EQ(ClockText(t.StartTime), QStringLiteral("09:05"));
}

TEST(AddLeg, AClockFarBeyondAnyDayStopsAtTheLimit) {
    EXPECT_EQ(AddLeg(TimeOfDay(23, 30), 1), TimeOfDay(24, 30));
    EXPECT_EQ(AddLeg(std::numeric_limits<ClockSeconds>::max() - 10, 1),
              std::numeric_limits<ClockSeconds>::max());
    EXPECT_EQ(AddLeg(0, 1e300L), std::numeric_limits<ClockSeconds>::max());
}

} // namespace
} // namespace zelmar::route

namespace zelmar::route {
namespace {

// A leg's positions belong to its length: they move with the row, and go where the length is
// cleared or replaced by a rest time or a loaded file.
TEST_F(EditingTest, TracesFollowTheirRowsAndGoWithTheirLengths) {
    const LegTrace a{{35.0, 139.0}, {35.5, 139.1}};
    const LegTrace b{{43.0, 141.3}, {43.1, 141.4}, {43.2, 141.2}};
    const auto traced = [&](int row, const char* name, const LegTrace& trace) {
        leg(row, name, 1000);
        t.Trace[row] = trace;
    };
    const auto same = [](const LegTrace& x, const LegTrace& y) {
        return x.size() == y.size() &&
               std::equal(x.begin(), x.end(), y.begin(),
                          [](GeoPoint p, GeoPoint q) { return p.lat == q.lat && p.lon == q.lon; });
    };

    // Insert: the rows below move down with their traces; the new row has none; row 20's goes.
    traced(0, "一", a);
    traced(1, "二", b);
    traced(19, "二十", a);
    t.SelectedNo = 0;
    ASSERT_TRUE(t.BtnInsurt(false));
    EXPECT_TRUE(t.Trace[0].empty());
    EXPECT_TRUE(same(t.Trace[1], a));
    EXPECT_TRUE(same(t.Trace[2], b));
    EXPECT_TRUE(t.Trace[19].empty()); // row 19's empty row moved down over it

    // Clear: the selected row's trace goes, the others stay.
    t.SelectedNo = 1;
    ASSERT_TRUE(t.BtnClear());
    EXPECT_TRUE(t.Trace[1].empty());
    EXPECT_TRUE(same(t.Trace[2], b));

    // A rest time replaces a traced leg's length only on a rest row; then its trace goes.
    t.RowShudan[2] = kShudanKyukei;
    t.KyukeiNo = 2;
    ASSERT_EQ(t.BtnKyukeiOK(30), KyukeiResult::Applied);
    EXPECT_TRUE(t.Trace[2].empty());

    // Clear all.
    traced(5, "五", b);
    t.BtnAllClear(false);
    for (int i = 0; i < kRowCount; ++i)
        EXPECT_TRUE(t.Trace[i].empty()) << i;
}

} // namespace
} // namespace zelmar::route
