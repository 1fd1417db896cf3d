// Saving and loading through the menus when the disk is full or the chosen file is a named pipe:
// the road-length file and the memo work state keep their old files whole and the table stays
// unsaved, the user is told why in Japanese, and no load waits on a pipe.
#include "mapview/fake_map_browser.h"
#include "measure/length_text.h"
#include "overlay/memo_state.h"
#include "platform/ini_file.h"
#include "route/road_length_file.h"
#include "route/transport_modes.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/file_faults_common/fifo_watch.h"
#include "tests/file_faults_common/small_tmpfs.h"
#include "tests/widget_common/test_texts.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;
using file_faults::fileBytes;
using file_faults::SmallTmpfs;

namespace {

// The main form and the test home are handed to runWidgetTestProgram in main, and the fixture and
// tests use both without a null check, so they can run only under that main.
const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;

using widget_common::messageLine;
using widget_common::u;

// A finished road measurement into a row, as the measuring work writes it.
void measuredLeg(int row, const char* name, long double metres) {
    widget_common::measuredLeg(g_main, row, name, metres);
}

// A stroke of the memo pen on the overlay's picture.
void drawOnMemo(QRgb colour, int y) {
    // The stroke goes straight into the view picture, past the mouse handlers, and the route
    // bitmap gets nothing. The painter ends with the function, so the picture is free again before
    // a save reads it.
    QPainter p(&g_main->Canvas2Form->Bitmaps.View);
    p.setPen(QPen(QColor::fromRgba(colour), 5));
    p.drawLine(20, y, 300, y + 40);
}

class FileWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        // One form serves all the tests, so the tab, the table and the mode boxes are put back
        // here; whatever an earlier test left would otherwise leak into the next.
        TZelmar_MainForm* m = g_main;
        m->TabControl1->setCurrentWidget(m->TabItemResult);
        m->BtnAllClearClick();
        for (QComboBox* mode : m->ComboBoxShudan)
            mode->setCurrentIndex(route::kShudanRoad);
        // The file answer is unset until a test names its own path, so no test can save to or load
        // from the path of the one before.
        qputenv("ZELMAR_AUTO_ANSWER", "ok");
        qunsetenv("ZELMAR_FILE_ANSWER");
        // Cleared last, because the tests compare the whole message text and nothing logged by the
        // resetting above may count.
        g_home->clearMessages();
    }
    void TearDown() override { qunsetenv("ZELMAR_FILE_ANSWER"); }
    // The framework builds a new fixture object for each test, so the directory starts empty and
    // is removed with it.
    QTemporaryDir dir;
};

TEST_F(FileWidgets, RoadLengthSaveOnAFullDiskKeepsTheOldFileAndTheTableUnsaved) {
    // Where the small file system cannot be mounted, the test is skipped with the reason instead
    // of failing.
    SmallTmpfs disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    TZelmar_MainForm* m = g_main;
    const QString path = disk.filePath(QStringLiteral("route.txt"));
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    measuredLeg(0, "自宅", 8200);
    ASSERT_TRUE(m->MenuSaveRoadLengthClick());
    ASSERT_TRUE(m->Hozon);
    // These bytes are the reference for the check after the failed save. They must not be empty,
    // or two failed reads would compare equal.
    const QByteArray saved = fileBytes(path);
    ASSERT_FALSE(saved.isEmpty());

    // The second row makes the table unsaved again and also makes its content differ from the
    // file, so a save that got through would show in the bytes.
    measuredLeg(1, "駅", 640);
    ASSERT_FALSE(m->Hozon);
    // The disk is filled only now, since the first save needed the room. The file answer still
    // holds the same path, so the next save aims at the existing file.
    disk.fill();
    EXPECT_FALSE(m->MenuSaveRoadLengthClick());
    EXPECT_FALSE(m->Hozon); // asked again at closing
    // Nothing was cleared since SetUp, so this single message also shows that the successful save
    // said nothing.
    EXPECT_EQ(g_home->readMessages(),
              messageLine(u("測定結果を保存できませんでした。\r\n"
                            "ディスクの空き容量が足りません。\nファイル: ") +
                          path));
    EXPECT_EQ(fileBytes(path), saved);
    // With route.txt alone in the list, the failed save left no partial or temporary file beside
    // it.
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("route.txt")});
}

TEST_F(FileWidgets, MemoSaveOnAFullDiskKeepsThePictureAndEverySection) {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    TZelmar_MainForm* m = g_main;
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    m->RadioButtonGoogle->setChecked(true);
    m->RadioButtonMemo->setChecked(true);
    // With the timer stopped, no tick can touch the overlay between the strokes and the saves.
    m->Canvas2Form->Timer1->stop();
    m->Canvas2Form->ImgCanvasClear();
    const QString ini = disk.filePath(overlay::kMemoIniName);
    {
        // A section that has nothing to do with the picture, written beforehand, so the test can
        // see that a save keeps its neighbours. The block ends the IniFile object before the form
        // works on the same file.
        platform::IniFile other(ini);
        ASSERT_TRUE(other.replaceSection(QStringLiteral("other"),
                                         {{QStringLiteral("MapNo"), QStringLiteral("1")}}));
    }
    const QString picture = disk.filePath(QStringLiteral("trip.png"));
    qputenv("ZELMAR_FILE_ANSWER", picture.toUtf8());
    drawOnMemo(0xFF87CEEBu, 40);
    m->MenuSaveMemoClick();
    ASSERT_EQ(g_home->readMessages(), QString());
    const QByteArray savedPicture = fileBytes(picture);
    const QByteArray savedIni = fileBytes(ini);
    ASSERT_FALSE(savedPicture.isEmpty());
    // The section takes its name from the picture: trip.png is kept under [trip], next to the
    // untouched [other].
    ASSERT_TRUE(savedIni.contains("[trip]") && savedIni.contains("[other]"));

    // A red stroke from (20, 200) to (300, 240), clear of the first at y 40 to 80, makes the
    // picture differ from the saved one.
    drawOnMemo(0xFFFF0000u, 200);
    disk.fill();
    m->MenuSaveMemoClick();
    EXPECT_EQ(g_home->readMessages(),
              messageLine(u("メモ書き作業状態を保存できませんでした。\n"
                            "ディスクの空き容量が足りません。\nファイル: ") +
                          picture));
    EXPECT_EQ(fileBytes(picture), savedPicture);
    // A save touches both the picture and the ini file, so both are compared byte for byte; a new
    // picture with an old section, or the reverse, would fail.
    EXPECT_EQ(fileBytes(ini), savedIni);
    EXPECT_EQ(disk.entries(), (QStringList{overlay::kMemoIniName, QStringLiteral("trip.png")}));
    m->RadioButtonMap->setChecked(true);
}

TEST_F(FileWidgets, ARoadLengthLoadDoesNotWaitOnANamedPipe) {
    TZelmar_MainForm* m = g_main;
    // Set by hand, so the load starts with the table counted as saved, whatever the clearing in
    // SetUp left.
    m->Hozon = true;
    // Opening a pipe for reading normally blocks until somebody opens it for writing, so a plain
    // open of this path could hang the window.
    file_faults::FifoWatch pipe(dir.filePath(QStringLiteral("route.txt")));
    ASSERT_TRUE(pipe.ok());
    qputenv("ZELMAR_FILE_ANSWER", pipe.path().toUtf8());
    m->MenuLoadRoadLength->trigger();
    EXPECT_FALSE(pipe.readerWaited());
    EXPECT_EQ(g_home->readMessages(), messageLine(route::kLoadFailedMessage.toString()));
    EXPECT_FALSE(m->Yomikomi);
}

TEST_F(FileWidgets, AMemoLoadDoesNotWaitOnANamedPipe) {
    TZelmar_MainForm* m = g_main;
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    m->RadioButtonGoogle->setChecked(true);
    // The section repeats the form's present place, size and panel state, so a load that applied
    // them would not move the window for later tests.
    const QRect place = m->geometry();
    platform::IniFile ini(dir.filePath(overlay::kMemoIniName));
    ASSERT_TRUE(ini.replaceSection(
        QStringLiteral("pipe"),
        {{QStringLiteral("MapNo"), QStringLiteral("0")},
         {QStringLiteral("MapType"), QStringLiteral("roadmap")},
         {QStringLiteral("Lat"), QStringLiteral("35.681")},
         {QStringLiteral("Lng"), QStringLiteral("139.767")},
         {QStringLiteral("Zoom"), QStringLiteral("12")},
         {QStringLiteral("URL"), QString()},
         {QStringLiteral("MainFormLeft"), QString::number(place.x())},
         {QStringLiteral("MainFormTop"), QString::number(place.y())},
         {QStringLiteral("MainFormWidth"), QString::number(place.width())},
         {QStringLiteral("MainFormHeight"), QString::number(place.height())},
         {QStringLiteral("IsMainFormMaximized"), QStringLiteral("0")},
         {QStringLiteral("IsPanelSettingVisible"),
          m->PanelSetting->isVisible() ? QStringLiteral("1") : QStringLiteral("0")}}));
    // The pipe is called pipe.png to match the section [pipe] above, so the load finds an entry
    // for it and goes on to the picture.
    file_faults::FifoWatch pipe(dir.filePath(QStringLiteral("pipe.png")));
    ASSERT_TRUE(pipe.ok());
    qputenv("ZELMAR_FILE_ANSWER", pipe.path().toUtf8());
    m->MenuLoadMemoClick();
    EXPECT_FALSE(pipe.readerWaited());
    EXPECT_EQ(g_home->readMessages(), messageLine(overlay::kMemoLoadFailed));
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive()); // the load ended as a failed picture does
    m->RadioButtonMap->setChecked(true);
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.offline = true;
    // The page's scale, so that memo mode starts without asking for one.
    start.pageScale = QStringLiteral("ZoomLevel:15;roadmap D = 200");
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home);
}
