// Route table editing and the road-length file on the real windows with a scripted map page,
// under a real X display: what the buttons and boxes show, the messages, the saved bytes and a
// load back, a switch to the file's page, and a close that could not save.
#include "mapview/fake_map_browser.h"
#include "measure/length_text.h"
#include "route/road_length_encoding.h"
#include "route/road_length_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/widget_common/test_texts.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

// The tests drive one main form that outlives each of them, so the window, the scripted map page
// and the message record are state shared by the whole run. main passes these three pointers to
// the common start-up code, and they must be filled before a test body runs. RouteWidgets::SetUp
// brings the shared window back to a known table before each test. The tests then type, click or
// trigger menu actions, and compare the boxes, the form's fields, the recorded messages and the
// file on disk. File dialogs and questions are answered through environment variables, so those
// have to be set before the action that asks.
const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

using widget_common::messageLine;
using widget_common::u;

// A finished road measurement into a row, as the measuring work writes it.
void measuredLeg(int row, const char* name, long double metres) {
    widget_common::measuredLeg(g_main, row, name, metres);
}

// Typed into a number box and left, as a user does.
void typeInto(TNumberBox* box, const QString& text) {
    box->setText(text);
    // setText does not emit editingFinished, so without this line the box would show the new text
    // while the form went on using the old figure.
    emit box->editingFinished();
}

// One table row as the user sees it: text from the widgets, not the form's stored numbers. The
// tests fill it by position, so the order of the fields must stay as it is. A copy taken before an
// action can be compared with the row afterwards.
struct RowTexts {
    QString name, mode, length, unit, hour, arrive;
    bool operator==(const RowTexts&) const = default;
};

// Lets a failed EXPECT_EQ print the row readably. Length and unit are joined, as in
// [駅|徒歩|4.00Km|6分|08:36].
std::ostream& operator<<(std::ostream& os, const RowTexts& r) {
    return os << '[' << r.name.toStdString() << '|' << r.mode.toStdString() << '|'
              << r.length.toStdString() << r.unit.toStdString() << '|' << r.hour.toStdString()
              << '|' << r.arrive.toStdString() << ']';
}

// The index counts from 0, while the saved file numbers its rows from 1: row 0 here is the line
// that begins "1," there.
RowTexts rowTexts(int i) {
    TZelmar_MainForm* m = g_main;
    return {m->MemoPoint[i]->text(),       m->ComboBoxShudan[i]->currentText(),
            m->NumberBoxLength[i]->text(), m->LblLengthTani[i]->text(),
            m->EditHour[i]->text(),        m->EditArriveTime[i]->text()};
}

// Hozon is true when the table has nothing left unsaved. KyukeiNo is the index of the rest row, or
// -1 for none.
class RouteWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        m->TabControl1->setCurrentWidget(m->TabItemResult);
        // The start time goes back to 0:00 before the clearing, so arrival times in a test that
        // sets no start time are simply the summed leg times: a first leg of 30 minutes arrives at
        // 00:30.
        typeInto(m->NumberBoxStartHour, QStringLiteral("0"));
        typeInto(m->NumberBoxStartMinit, QStringLiteral("0"));
        m->BtnAllClearClick();
        // Clearing all rows leaves the travel modes as they were, so a walk or rest row from an
        // earlier test would otherwise carry over and change the times worked out here.
        for (QComboBox* mode : m->ComboBoxShudan)
            mode->setCurrentIndex(route::kShudanRoad);
        // These come after the mode changes because choosing a mode can move KyukeiNo.
        m->KyukeiNo = -1;
        m->FocusedEditLengthNo = m->OldFocusedEditLengthNo = -2;
        m->SelectedNo = -1;
        qputenv("ZELMAR_AUTO_ANSWER", "ok");
        // An earlier test's path lies in its own temporary folder, so it must not answer a file
        // dialog in this one.
        qunsetenv("ZELMAR_FILE_ANSWER");
        // Comes last, so that messages caused by the reset itself are not counted against the
        // test.
        g_home->clearMessages();
    }
    // Google Test builds a new fixture for each test, so each one gets an empty folder, removed
    // with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(RouteWidgets, RestInsertClearAndClearAll) {
    TZelmar_MainForm* m = g_main;
    typeInto(m->NumberBoxStartHour, QStringLiteral("8"));
    measuredLeg(0, "自宅", 20000); // 30 min at 40 km/h
    // Row 1 is left empty for the rest. At the same 40 km/h these 4 km take 6 minutes.
    measuredLeg(2, "駅", 4000);

    // Row 2 becomes a rest of 1 h 15 min: typed boxes set the slider, "OK" fills the row.
    m->ComboBoxShudan[1]->setCurrentIndex(route::kShudanKyukei);
    EXPECT_EQ(m->KyukeiNo, 1);
    typeInto(m->NumberBoxKyukeiHour, QStringLiteral("1"));
    typeInto(m->NumberBoxKyukeiMinit, QStringLiteral("15"));
    const TTrackBarItem& rest = m->TrackBar[route::kTrackBarKyukei];
    EXPECT_EQ(rest.Value, 75);
    // The slider runs from 0 to 300 minutes, so 75 puts the middle of the knob at a quarter of the
    // track. knobX is the knob's left edge, hence half its width is taken off. One pixel is
    // allowed for rounding.
    EXPECT_NEAR(rest.knobX(), rest.Img->width() * 75.0 / 300 - rest.Btn->width() / 2.0, 1);
    QTest::mouseClick(m->BtnKyukeiOK, Qt::LeftButton);
    // 08:00 and 30 minutes of driving make 08:30, and the rest of 75 minutes ends at 09:45. The
    // last leg adds 6 and arrives at 09:51, for a total of 30 + 75 + 6 = 111 minutes.
    EXPECT_EQ(rowTexts(1), (RowTexts{u("休憩"), u("休憩"), u("0"), u("Km"), u("1時間15分"),
                                     QStringLiteral("09:45")}));
    EXPECT_EQ(m->EditArriveTime[2]->text(), QStringLiteral("09:51"));
    EXPECT_EQ(m->EditTotalHour->text(), u("1時間51分"));
    EXPECT_TRUE(g_home->readMessages().isEmpty());

    // Insert above the rest: it moves down and stays the rest row.
    m->NumberBoxLengthClick(1);
    const RowTexts restRow = rowTexts(1);
    const RowTexts stationRow = rowTexts(2);
    QTest::mouseClick(m->BtnInsurt, Qt::LeftButton);
    EXPECT_EQ(rowTexts(1), (RowTexts{QString(), u("自動車(一般道)"), u("0"), u("Km"), u("0時間0分"),
                                     QStringLiteral("08:30")}));
    // The whole row can be compared, arrival included, because the inserted leg has no length and
    // adds no time: the rest still ends at 09:45.
    EXPECT_EQ(rowTexts(2), restRow);
    EXPECT_EQ(rowTexts(3).name, stationRow.name);
    EXPECT_EQ(rowTexts(3).length, stationRow.length);
    // The rest row's index has to follow the row from 1 to 2, or the next "OK" would write the
    // rest time into the new empty leg.
    EXPECT_EQ(m->KyukeiNo, 2);
    // The selection is used up by the insert, so the clear below needs a click of its own.
    EXPECT_EQ(m->SelectedNo, -1);
    EXPECT_FALSE(m->Hozon);
    EXPECT_EQ(m->NumberBoxTotalLength->text(), QStringLiteral("24.00"));

    // Clear the rest: an empty ordinary leg.
    m->NumberBoxLengthClick(2);
    QTest::mouseClick(m->BtnClear, Qt::LeftButton);
    EXPECT_EQ(rowTexts(2), (RowTexts{QString(), u("自動車(一般道)"), u("0"), u("Km"), u("0時間0分"),
                                     QStringLiteral("08:30")}));
    // Only the two driven legs count now, 30 + 6 minutes. A total under an hour is written without
    // an hour part, unlike the "0時間0分" of an empty row.
    EXPECT_EQ(m->EditTotalHour->text(), u("36分"));

    // Clear all: empty rows, zero totals, and nothing left unsaved.
    m->ComboBoxShudan[0]->setCurrentIndex(route::kShudanWalk);
    QTest::mouseClick(m->BtnAllClear, Qt::LeftButton);
    for (int i = 0; i < kRouteRows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m->MemoPoint[i]->text(), QString());
        EXPECT_EQ(m->NumberBoxLength[i]->text(), QStringLiteral("0"));
        EXPECT_EQ(m->EditHour[i]->text(), u("0時間0分"));
    }
    EXPECT_EQ(m->ComboBoxShudan[0]->currentIndex(), route::kShudanWalk);
    EXPECT_EQ(m->NumberBoxTotalLength->text(), QStringLiteral("0"));
    EXPECT_EQ(m->EditTotalHour->text(), u("0時間0分"));
    EXPECT_TRUE(m->Hozon);
}

TEST_F(RouteWidgets, RestTimeNeedsAMinuteAndARestRow) {
    TZelmar_MainForm* m = g_main;
    measuredLeg(0, "自宅", 20000);
    // Zero hours and zero minutes are refused for their range. The 30 minutes typed next are
    // acceptable, so the second click gets as far as looking for a rest row and finds none. The
    // two messages are compared joined, which also checks their order.
    typeInto(m->NumberBoxKyukeiHour, QStringLiteral("0"));
    typeInto(m->NumberBoxKyukeiMinit, QStringLiteral("0"));
    QTest::mouseClick(m->BtnKyukeiOK, Qt::LeftButton);
    typeInto(m->NumberBoxKyukeiMinit, QStringLiteral("30"));
    QTest::mouseClick(m->BtnKyukeiOK, Qt::LeftButton); // no row is a rest
    EXPECT_EQ(g_home->readMessages(),
              messageLine(route::kKyukeiRangeMessage) + messageLine(route::kNoRestRowMessage));
    // Neither refused click may write into the row that is there.
    EXPECT_EQ(m->NumberBoxLength[0]->text(), QStringLiteral("20.00"));
    EXPECT_EQ(m->EditHour[0]->text(), u("30分"));
}

// A fraction typed into a whole-number box is rounded to what the box shows, and that is the
// figure used: "2.5" rest hours were shown but read as 0 hours, "8.6" as no start hour at all.
TEST_F(RouteWidgets, AFractionInAWholeNumberBoxIsUsedAsTheBoxShowsIt) {
    TZelmar_MainForm* m = g_main;
    const TTrackBarItem& rest = m->TrackBar[route::kTrackBarKyukei];
    struct Case {
        const char *hourTyped, *minuteTyped, *hourShown, *minuteShown;
        int minutes;
    };
    // Halves go up: 2.5 hours become 3, giving 180 minutes, and 9.5 minutes become 10. 14.4 goes
    // down, so 1 hour and 14 minutes give 74. -0.2 becomes a plain 0 with no sign, and "1e0" is
    // read as the number 1.
    const Case cases[] = {
        {"2.5", "0", "3", "0", 180}, {"1", "14.4", "1", "14", 74},   {"0.4", "30.0", "0", "30", 30},
        {"1e0", "5", "1", "5", 65},  {"-0.2", "9.5", "0", "10", 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.hourTyped) + " h " + k.minuteTyped + " min");
        typeInto(m->NumberBoxKyukeiHour, QString::fromLatin1(k.hourTyped));
        typeInto(m->NumberBoxKyukeiMinit, QString::fromLatin1(k.minuteTyped));
        EXPECT_EQ(m->NumberBoxKyukeiHour->text(), QString::fromLatin1(k.hourShown));
        EXPECT_EQ(m->NumberBoxKyukeiMinit->text(), QString::fromLatin1(k.minuteShown));
        // Looked at only after both boxes are typed, since after the hour alone the slider still
        // includes the minutes of the case before.
        EXPECT_EQ(rest.Value, k.minutes);
    }

    measuredLeg(0, "自宅", 20000); // 30 min
    typeInto(m->NumberBoxStartHour, QStringLiteral("8.6"));
    EXPECT_EQ(m->NumberBoxStartHour->text(), QStringLiteral("9"));
    EXPECT_TRUE(m->StartTimeOK);
    QTest::mouseClick(m->BtnArriveTimeChange, Qt::LeftButton);
    // The rounded 9 with the 0 minutes from SetUp makes 09:00, and the leg adds 30 minutes.
    EXPECT_EQ(m->EditArriveTime[0]->text(), QStringLiteral("09:30"));
    EXPECT_EQ(g_home->readMessages(), QString());
}

TEST_F(RouteWidgets, StartTimeIsCheckedWhenTypedAndAppliedByTheUpdateButton) {
    TZelmar_MainForm* m = g_main;
    measuredLeg(0, "自宅", 20000);
    // Hours run from 0 to 23, so 24 is the first one refused. The update button is locked with it,
    // so a bad start time cannot reach the arrival times.
    typeInto(m->NumberBoxStartHour, QStringLiteral("24"));
    EXPECT_EQ(g_home->readMessages(), messageLine(route::kStartTimeMessage));
    EXPECT_FALSE(m->StartTimeOK);
    EXPECT_FALSE(m->BtnArriveTimeChange->isEnabled());

    typeInto(m->NumberBoxStartHour, QStringLiteral("9"));
    typeInto(m->NumberBoxStartMinit, QStringLiteral("5"));
    EXPECT_TRUE(m->StartTimeOK);
    EXPECT_TRUE(m->BtnArriveTimeChange->isEnabled());
    // Typing alone does not move the arrival times.
    EXPECT_EQ(m->EditArriveTime[0]->text(), QStringLiteral("00:30"));
    // The measured leg left the table unsaved. Setting the flag by hand makes the change caused by
    // the button visible.
    m->Hozon = true;
    QTest::mouseClick(m->BtnArriveTimeChange, Qt::LeftButton);
    EXPECT_EQ(m->EditArriveTime[0]->text(), QStringLiteral("09:35"));
    EXPECT_FALSE(m->Hozon);
}

TEST_F(RouteWidgets, SavedTableLoadsBackAsItWas) {
    TZelmar_MainForm* m = g_main;
    typeInto(m->NumberBoxStartHour, QStringLiteral("9"));
    typeInto(m->NumberBoxStartMinit, QStringLiteral("5"));
    // This name holds a comma, the file's field separator, and the next one starts with spaces.
    // They are the two kinds of name that do not come back from the file unchanged.
    measuredLeg(0, "自宅,車庫", 8200);
    measuredLeg(1, "  県道 入口", 640);
    m->ComboBoxShudan[1]->setCurrentIndex(route::kShudanBicycle);
    m->ComboBoxShudan[2]->setCurrentIndex(route::kShudanKyukei);
    typeInto(m->NumberBoxKyukeiHour, QStringLiteral("0"));
    typeInto(m->NumberBoxKyukeiMinit, QStringLiteral("45"));
    m->BtnKyukeiOKClick();
    m->MemoAddress->setText(u("東京駅"));
    // Without an unsaved table, the check that saving sets Hozon would prove nothing.
    ASSERT_FALSE(m->Hozon);

    const QString path = dir.filePath(QStringLiteral("route.txt"));
    // The same path answers both the save here and the load further down.
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    m->MenuSaveRoadLength->trigger();
    EXPECT_TRUE(m->Hozon);
    // Saving rewrites the typed "9" with two digits.
    EXPECT_EQ(m->NumberBoxStartHour->text(), QStringLiteral("09"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The comma in the first name is written as a full stop so the line still splits into its
    // fields, and names and modes are padded with spaces into columns. The times run 09:05 + 12 =
    // 09:17, + 4 = 09:21, + 45 = 10:06, and 12 + 4 + 45 = 61 minutes give the total of 1時間1分.
    EXPECT_EQ(route::SplitFileLines(route::DecodeRoadLengthFile(bytes)),
              (QStringList{u("出発時刻,09:05"), u("1,自宅.車庫  ,自動車(一般道),8.20Km,12分,09:17"),
                           u("2,  県道 入口,自転車     ,0.64Km,4分 ,09:21"),
                           u("3,休憩     ,休憩      ,   0Km,45分,10:06"), u("合計,8.84Km,1時間1分"),
                           u("MapIndex,0"), u("住所/地名,東京駅")}));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")); // code page 932, no mark

    // Three filled rows and the empty one after them, to show that the load does not write past
    // the last row of the file.
    std::vector<RowTexts> before;
    for (int i = 0; i < 4; ++i)
        before.push_back(rowTexts(i));
    const QString total = m->NumberBoxTotalLength->text();
    // Clearing empties the table and also marks it as having nothing unsaved, so the load asks no
    // question. The start hour is changed as well, so the "09" seen later can only come from the
    // file.
    QTest::mouseClick(m->BtnAllClear, Qt::LeftButton);
    typeInto(m->NumberBoxStartHour, QStringLiteral("0"));
    m->MenuLoadRoadLength->trigger();
    EXPECT_TRUE(g_home->readMessages().isEmpty());
    // The only expected differences: the full stop stays, and the leading spaces are trimmed with
    // the padding. The space inside the second name is kept.
    before[0].name = u("自宅.車庫");
    before[1].name = u("県道 入口");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rowTexts(i), before[i]) << "row " << i;
    EXPECT_EQ(m->NumberBoxTotalLength->text(), total);
    EXPECT_EQ(m->NumberBoxStartHour->text(), QStringLiteral("09"));
    EXPECT_EQ(m->MemoAddress->text(), u("東京駅"));
    // The next measurement goes into the row after the last one loaded.
    EXPECT_EQ(m->FocusedEditLengthNo, 3);
    // The row that takes the next measurement is marked in red.
    EXPECT_EQ(m->NumberBoxLength[3]->styleSheet().contains(QStringLiteral("#ff0000")), true);
    EXPECT_FALSE(m->Yomikomi);
    EXPECT_TRUE(m->Hozon);
}

TEST_F(RouteWidgets, AFileThatCannotBeWrittenIsToldAndTheTableStaysUnsaved) {
    TZelmar_MainForm* m = g_main;
    measuredLeg(0, "自宅", 8200);
    // The folder does not exist, so opening the file fails whatever rights the test runs with.
    const QString path = dir.filePath(QStringLiteral("no-such-folder/route.txt"));
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    // Called directly because its result is needed, which triggering the menu action would not
    // give. FormCloseQuery depends on a save reporting its failure.
    EXPECT_FALSE(m->MenuSaveRoadLengthClick());
    EXPECT_FALSE(m->Hozon);
    EXPECT_TRUE(
        g_home->readMessages().startsWith(u("ゼルマー2\t測定結果を保存できませんでした。")));
    EXPECT_FALSE(QFile::exists(path));
}

// A file with a bad line changes nothing: not the rows before it, not the row it names (once left
// with the file's name and its old length), not the totals or the start time.
TEST_F(RouteWidgets, ABadLineLeavesTheTableAsItWas) {
    TZelmar_MainForm* m = g_main;
    typeInto(m->NumberBoxStartHour, QStringLiteral("8"));
    typeInto(m->NumberBoxStartMinit, QStringLiteral("30"));
    // Filled rows with gaps between them, so that the comparison covers both kinds.
    measuredLeg(1, "二行目", 1000);
    measuredLeg(5, "前の行", 3000);
    m->GetTotal();
    // Keeps the load from asking to save first, and lets the end of the test see that a failed
    // load does not touch the flag.
    m->Hozon = true;
    std::vector<RowTexts> before;
    for (int i = 0; i < kRouteRows; ++i)
        before.push_back(rowTexts(i));
    const QString totalBefore = m->NumberBoxTotalLength->text();
    const QString hourBefore = m->EditTotalHour->text();
    const QString path = dir.filePath(QStringLiteral("bad.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The start time and the first row are good, and the second row has a length that is no
    // number. A load that wrote lines as it read them would already have changed the start time
    // and row 0 by then.
    f.write(
        route::EncodeRoadLengthFile({u("出発時刻,10:00"), u("1,自宅,徒歩,2.00Km,30分,10:30"),
                                     u("2,駅,徒歩,二Km,1時間,11:30"), u("合計,6.00Km,1時間30分")}));
    f.close();
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    m->MenuLoadRoadLength->trigger();
    EXPECT_EQ(g_home->readMessages(), messageLine(route::kLoadFailedMessage));
    for (int i = 0; i < kRouteRows; ++i)
        EXPECT_EQ(rowTexts(i), before[static_cast<size_t>(i)]) << "row " << i;
    // The stored length in metres is checked too, since the boxes alone would not show it
    // changing.
    EXPECT_DOUBLE_EQ(static_cast<double>(m->KakuteiRoadLength[1]), 1000.0);
    EXPECT_EQ(m->NumberBoxTotalLength->text(), totalBefore);
    EXPECT_EQ(m->EditTotalHour->text(), hourBefore);
    // Still one digit, as typed: a start time put in by the load would have two.
    EXPECT_EQ(m->NumberBoxStartHour->text(), QStringLiteral("8"));
    EXPECT_EQ(route::ClockText(m->StartTime), QStringLiteral("08:30"));
    EXPECT_TRUE(m->Hozon);
    // The loading flag must be lowered on the failing path as well.
    EXPECT_FALSE(m->Yomikomi);
}

// A file whose first line is no start time fails before the start time boxes take anything:
// the start time stays the user's, and a later save writes it as it was.
TEST_F(RouteWidgets, AStartLineThatIsNoTimeLeavesTheStartTimeAsItWas) {
    TZelmar_MainForm* m = g_main;
    typeInto(m->NumberBoxStartHour, QStringLiteral("8"));
    typeInto(m->NumberBoxStartMinit, QStringLiteral("30"));
    ASSERT_TRUE(m->StartTimeOK);
    const QString path = dir.filePath(QStringLiteral("start.txt"));
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    // In turn: both parts empty, an hour out of range, no colon, letters for digits, and a line
    // without the label. The rest of the file is good, so only the first line can make the load
    // fail.
    for (const char* first :
         {"出発時刻,:", "出発時刻,24:00", "出発時刻,7", "出発時刻,ab:cd", "x"}) {
        SCOPED_TRACE(first);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(route::EncodeRoadLengthFile(
            {u(first), u("1,a,徒歩,1.00Km,15分,07:15"), u("合計,1.00Km,15分")}));
        // Closing writes out the buffered bytes. The load opens the file by its path and could
        // otherwise find it empty.
        f.close();
        g_home->clearMessages();
        m->MenuLoadRoadLength->trigger();
        // Exactly one message: the start time boxes' own range message must not appear, not even
        // for 24:00.
        EXPECT_EQ(g_home->readMessages(), messageLine(route::kLoadFailedMessage));
        EXPECT_EQ(m->NumberBoxStartHour->text(), QStringLiteral("8"));
        EXPECT_EQ(m->NumberBoxStartMinit->text(), QStringLiteral("30"));
        EXPECT_TRUE(m->StartTimeOK);
        EXPECT_TRUE(m->BtnArriveTimeChange->isEnabled());
        EXPECT_EQ(route::ClockText(m->StartTime), QStringLiteral("08:30"));
    }
    EXPECT_EQ(m->RoadLengthLines().first(), u("出発時刻,08:30"));
}

// The totals are taken before the rows' units are decided again: a 500 m leg loaded with "Km"
// chosen shows 0.50 Km in its row and 500.00 m in the total, as the file gave it.
TEST_F(RouteWidgets, LoadedTotalsKeepTheFilesUnits) {
    TZelmar_MainForm* m = g_main;
    const QString path = dir.filePath(QStringLiteral("metres.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(route::EncodeRoadLengthFile(
        {u("出発時刻,07:00"), u("1,a,徒歩,500.00m,8分,07:08"), u("合計,500.00m,8分")}));
    f.close();
    // Asks for kilometres while the file's row is in metres, so that the row and the total can
    // differ.
    m->RadioButtonKM->setChecked(true);
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    m->MenuLoadRoadLength->trigger();
    EXPECT_EQ(m->NumberBoxLength[0]->text(), QStringLiteral("0.50"));
    EXPECT_EQ(m->LblLengthTani[0]->text(), QStringLiteral("Km"));
    EXPECT_EQ(m->NumberBoxTotalLength->text(), QStringLiteral("500.00"));
    EXPECT_EQ(m->LblTotalLengthTani->text(), QStringLiteral("m"));
}

// The rest slider fills the two rest boxes without their change handler reading the slider's
// value back from half-written boxes; a box typed afterwards takes effect at once.
TEST_F(RouteWidgets, TheRestSliderFillsItsBoxesWithoutReadingThemBack) {
    TZelmar_MainForm* m = g_main;
    // Both boxes start at 0 so that 2 hours and 15 minutes really change each of them, giving one
    // record per box.
    typeInto(m->NumberBoxKyukeiHour, QStringLiteral("0"));
    typeInto(m->NumberBoxKyukeiMinit, QStringLiteral("0"));
    TTrackBarItem& rest = m->TrackBar[route::kTrackBarKyukei];
    // Holds the slider's value at the moment each box changes. If the boxes were read back,
    // writing the hours first would give 2 hours and the old 0 minutes, and the slider would drop
    // from 135 to 120.
    std::vector<int> seen;
    const auto hour = QObject::connect(m->NumberBoxKyukeiHour, &TNumberBox::Change,
                                       [&seen, &rest] { seen.push_back(rest.Value); });
    const auto minute = QObject::connect(m->NumberBoxKyukeiMinit, &TNumberBox::Change,
                                         [&seen, &rest] { seen.push_back(rest.Value); });
    // Setting the value and calling the handler stands in for a drag of the slider.
    rest.Value = 135;
    m->SpeedTrackBarChanged(route::kTrackBarKyukei);
    // The handlers hold references to locals of this test, while the boxes live on in the shared
    // window. They must be gone before the test ends, and before the typing below adds to the
    // list.
    QObject::disconnect(hour);
    QObject::disconnect(minute);
    EXPECT_EQ(m->NumberBoxKyukeiHour->text(), QStringLiteral("2"));
    EXPECT_EQ(m->NumberBoxKyukeiMinit->text(), QStringLiteral("15"));
    EXPECT_EQ(seen, (std::vector<int>{135, 135}));
    EXPECT_FALSE(m->NumberBoxChangedByTrackBar);
    typeInto(m->NumberBoxKyukeiMinit, QStringLiteral("30"));
    // The 2 hours set by the slider and the typed 30 minutes: 120 + 30.
    EXPECT_EQ(rest.Value, 150);
}

TEST_F(RouteWidgets, UnsavedTableIsOfferedForSavingBeforeALoad) {
    TZelmar_MainForm* m = g_main;
    const QString path = dir.filePath(QStringLiteral("one.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(route::EncodeRoadLengthFile(
        {u("出発時刻,07:00"), u("1,a,徒歩,1.00Km,15分,07:15"), u("合計,1.00Km,15分")}));
    f.close();
    measuredLeg(0, "自宅", 8200);
    // Refuses the save but lets the load go on. A save would have gone to the same path and
    // replaced the file, and row 0 would then come back as 自宅 instead of "a".
    qputenv("ZELMAR_AUTO_ANSWER", "no");
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    m->MenuLoadRoadLength->trigger();
    EXPECT_EQ(g_home->readMessages(), messageLine(route::kSaveQuestionMessage));
    EXPECT_EQ(m->MemoPoint[0]->text(), u("a"));
    EXPECT_TRUE(m->Hozon);
}

TEST_F(RouteWidgets, AFileSavedOnTheGooglePageBringsTheGooglePageBack) {
    TZelmar_MainForm* m = g_main;
    const QString path = dir.filePath(QStringLiteral("google.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(route::EncodeRoadLengthFile({u("出発時刻,07:00"), u("1,a,徒歩,1.00Km,15分,07:15"),
                                         u("合計,1.00Km,15分"), u("MapIndex,0"),
                                         u("住所/地名,大阪城")}));
    f.close();
    // Leaving the result tab lets the check at the end see that the load brings it back.
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    QTest::mouseClick(m->RadioButtonYahoo, Qt::LeftButton);
    // The test needs to start from the other page: MapIndex 0 in the file stands for the Google
    // page, and 1 is the page just chosen.
    ASSERT_EQ(m->OldMapNo, 1);
    m->RadioButtonSokutei->setChecked(true);
    // Drops the navigation made by the click above, so what is recorded from here on comes from
    // the load.
    g_page->clearRecords();
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    m->MenuLoadRoadLength->trigger();
    EXPECT_TRUE(m->RadioButtonMap->isChecked());
    EXPECT_TRUE(m->RadioButtonGoogle->isChecked());
    EXPECT_EQ(m->OldMapNo, 0);
    ASSERT_FALSE(g_page->navigations().isEmpty());
    EXPECT_TRUE(g_page->navigations().last().contains(QStringLiteral("GoogleMap.html")));
    EXPECT_EQ(m->MemoAddress->text(), u("大阪城"));
    EXPECT_EQ(m->MemoPoint[0]->text(), u("a"));
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemResult);
    EXPECT_FALSE(m->MapLoading);
}

// The load searches the file's address itself, whatever state the search button is in.
TEST_F(RouteWidgets, TheFilesAddressIsSearchedWithTheButtonDisabled) {
    TZelmar_MainForm* m = g_main;
    const QString path = dir.filePath(QStringLiteral("address.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(route::EncodeRoadLengthFile({u("出発時刻,07:00"), u("1,a,徒歩,1.00Km,15分,07:15"),
                                         u("合計,1.00Km,15分"), u("MapIndex,0"),
                                         u("住所/地名,名古屋城")}));
    f.close();
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    QTest::mouseClick(m->RadioButtonGoogle, Qt::LeftButton);
    ASSERT_EQ(m->OldMapNo, 0);
    // The file's page is already the one shown, so the load has no page switch to make. With the
    // flag down, the page counts as ready for the search.
    m->MapLoading = false;
    m->BtnMoveAddress->setEnabled(false);
    g_page->clearRecords();
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    m->MenuLoadRoadLength->trigger();
    // Put back before the checks, because a failing ASSERT leaves the test at once and the shared
    // window would keep its disabled button.
    m->BtnMoveAddress->setEnabled(true);
    const auto searches = g_page->callsNamed(QStringLiteral("DoGeocoder"));
    // One search, neither left out nor repeated.
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(searches.first().params.value(0).toString(), u("名古屋城"));
}

// Last: the window is asked to close.
TEST_F(RouteWidgets, ClosingKeepsTheWindowWhenTheTableCouldNotBeSaved) {
    TZelmar_MainForm* m = g_main;
    measuredLeg(0, "自宅", 8200);
    // "yes" takes the offer to save, and the path in a missing folder makes that save fail.
    qputenv("ZELMAR_AUTO_ANSWER", "yes");
    qputenv("ZELMAR_FILE_ANSWER", dir.filePath(QStringLiteral("no-such-folder/a.txt")).toUtf8());
    bool canClose = true;
    // Started by hand so that finding it active below shows that the refused close did not stop
    // it.
    m->Canvas2Form->Timer1->start();
    m->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    EXPECT_FALSE(m->IsEnding);
    EXPECT_FALSE(m->Hozon);
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive()); // the program goes on
}

} // namespace

// The pointers are still null here. The common code fills them while starting the program and then
// runs the tests.
int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.offline = true;
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
