// Loading a memo work state in the real windows with a scripted map page: the messages of a
// picture without a section and of an unreadable picture, the section without a map that stops
// the load silently, the map and drawing brought back, and the timer and flags the load gives
// back when it ends, also for a goo state saved where the site showed no position.
#include "mapview/fake_map_browser.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "tests/widget_common/page_model.h"
#include "tests/widget_common/test_texts.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

constexpr QRgb kRed = 0xFFFF0000u;

using PageModel = widget_common::AddressedPageModel;
PageModel g_model;

void installPageModel() {
    widget_common::installPageModel(g_page, g_model);
}

QVariantList params(const QString& call) {
    const auto calls = g_page->callsNamed(call);
    return calls.isEmpty() ? QVariantList{} : calls.last().params;
}

// The Google page in map operation mode with the overlay's timer running, as after a load.
void showGoogle() {
    TZelmar_MainForm* m = g_main;
    {
        const QSignalBlocker b(m->RadioButtonGoogle);
        m->RadioButtonGoogle->setChecked(true);
    }
    m->RadioButtonMap->setChecked(true);
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    m->EditURL->setText(QStringLiteral("GoogleMap.html"));
    m->OldMapNo = 0;
    m->OldLat = QStringLiteral("35.681236");
    m->OldLng = QStringLiteral("139.767125");
    m->OldZoom = QStringLiteral("14");
    m->OldMapType = QStringLiteral("roadmap");
    m->MapLoading = false;
    m->ChangedByOkiniiri = false;
    m->MainFormSizeChangedByMenuLoadMemo = false;
    m->Canvas2Form->Timer1->start();
    g_model = PageModel{};
    g_model.publish();
    g_page->clearRecords();
    g_home->clearMessages();
}

// A folder with Memo.ini holding `section` under `name` and, unless `picture` is null, the
// picture name.png; `pictureBytes` replaces the picture by other bytes when not empty.
struct MemoFolder {
    QTemporaryDir dir;
    QString picture(const QString& name) const { return dir.filePath(name + ".png"); }
    void write(const QString& name, const QString& section, const QImage& image,
               const QByteArray& pictureBytes = {}) const {
        QFile ini(dir.filePath(QStringLiteral("Memo.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Append));
        if (!section.isNull())
            ini.write(QStringLiteral("[%1]\r\n%2").arg(name, section).toUtf8());
        if (!pictureBytes.isEmpty()) {
            QFile f(picture(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pictureBytes);
        } else if (!image.isNull()) {
            EXPECT_TRUE(image.save(picture(name)));
        }
    }
};

// A 20 x 20 drawing in opaque red.
QImage redSquare() {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(kRed);
    return image;
}

// The load chosen in the open dialog; a load that has not ended after `limitMs` is ended the way
// closing the program ends it (the result tells).
bool loadMemo(const QString& path, int limitMs = 30000) {
    TZelmar_MainForm* m = g_main;
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    bool cutShort = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, m, [m, &cutShort] {
        cutShort = true;
        m->IsEnding = true;
    });
    watchdog.start(limitMs);
    m->MenuLoadMemo->trigger();
    watchdog.stop();
    m->IsEnding = false;
    qunsetenv("ZELMAR_FILE_ANSWER");
    return !cutShort;
}

class MemoStateWidgets : public ::testing::Test {
protected:
    void SetUp() override { showGoogle(); }
    void TearDown() override {
        g_main->RadioButtonMap->setChecked(true);
        if (g_main->PanelSetting->isHidden())
            g_main->BtnHidePanelSettingClick();
    }
};

// Loads that stop before anything changes: the timer keeps running, the flags stay clear and the
// map is not touched.
TEST_F(MemoStateWidgets, LoadsThatStopBeforeTheMapChangeNothing) {
    struct Case {
        const char* name;
        QString picture; // the file chosen; empty: the dialog cancelled
        QString section; // Memo.ini's section for it; null: no Memo.ini
        QString message;
    };
    MemoFolder folder;
    folder.write(QStringLiteral("nomap"), QStringLiteral("Lat=35\r\nZoom=14\r\n"), redSquare());
    MemoFolder bare;
    bare.write(QStringLiteral("nodata"), QString(), redSquare());
    const Case cases[] = {
        {"dialog cancelled", QString(), QString(), QString()},
        {"no Memo.ini beside the picture", bare.picture(QStringLiteral("nodata")), QString(),
         QStringLiteral("ゼルマー2\t\"nodata\"のデータはありませんでした。\n")},
        {"a section without its map: the silent stop", folder.picture(QStringLiteral("nomap")),
         QString(), QString()},
    };
    TZelmar_MainForm* m = g_main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showGoogle();
        ASSERT_TRUE(loadMemo(c.picture));
        EXPECT_EQ(g_home->readMessages(), c.message);
        EXPECT_TRUE(g_page->navigations().isEmpty());
        EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
        EXPECT_FALSE(m->ChangedByOkiniiri);
        EXPECT_FALSE(m->MainFormSizeChangedByMenuLoadMemo);
        EXPECT_TRUE(m->RadioButtonMap->isChecked());
        EXPECT_EQ(m->EditURL->text(), QStringLiteral("GoogleMap.html"));
    }
}

// A Google state loaded while the Yahoo page is shown: the Google page at the saved place, memo
// mode, the drawing centred on the view, and the timer and flags as the load leaves them; an
// unreadable picture is told after the map is back.
TEST_F(MemoStateWidgets, AGoogleStateBringsItsMapBackAndThenItsDrawing) {
    struct Case {
        const char* name;
        QByteArray pictureBytes; // empty: the red square
        QString message;
        bool drawn;
    };
    const Case cases[] = {
        {"a picture", {}, QString(), true},
        {"bytes that are no picture", QByteArrayLiteral("not a picture"),
         QStringLiteral("ゼルマー2\tメモを読み込めませんでした。\n"), false},
    };
    TZelmar_MainForm* m = g_main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showGoogle();
        {
            const QSignalBlocker b(m->RadioButtonYahoo);
            m->RadioButtonYahoo->setChecked(true);
        }
        m->EditURL->setText(QStringLiteral("YahooMap.html"));
        m->OldMapNo = 1;
        MemoFolder folder;
        folder.write(QStringLiteral("tokyo"),
                     QStringLiteral("MapNo=0\r\nMapType=hybrid\r\nLat=34.7\r\nLng=135.5\r\n"
                                    "Zoom=12\r\nURL=\r\n"),
                     redSquare(), c.pictureBytes);
        ASSERT_TRUE(loadMemo(folder.picture(QStringLiteral("tokyo"))));
        EXPECT_EQ(g_home->readMessages(), c.message);
        ASSERT_FALSE(g_page->navigations().isEmpty());
        EXPECT_TRUE(g_page->navigations().last().contains(QStringLiteral("GoogleMap.html")));
        EXPECT_EQ(params(QStringLiteral("SetMapType")), QVariantList{QStringLiteral("hybrid")});
        EXPECT_EQ(params(QStringLiteral("ChangeZoom")), QVariantList{12});
        EXPECT_EQ(params(QStringLiteral("PanTo")), (QVariantList{34.7, 135.5}));
        EXPECT_TRUE(m->RadioButtonGoogle->isChecked());
        EXPECT_EQ(m->OldMapNo, 0);
        EXPECT_TRUE(m->RadioButtonMemo->isChecked());
        const QImage& view = m->Canvas2Form->Bitmaps.View;
        EXPECT_EQ(view.pixel(view.width() / 2, view.height() / 2) == kRed, c.drawn);
        EXPECT_NE(view.pixel(0, 0), kRed);
        EXPECT_FALSE(m->MapLoading);
        EXPECT_FALSE(m->ChangedByOkiniiri);
        EXPECT_TRUE(m->MainFormSizeChangedByMenuLoadMemo);
        EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
    }
}

// A goo state saved on the site's start page has no position: its load ends, keeps the map that
// is shown without loading anything, and lays the drawing over it.
TEST_F(MemoStateWidgets, AGooStateWithoutPositionEndsWithItsDrawingOverTheMapShown) {
    TZelmar_MainForm* m = g_main;
    MemoFolder folder;
    folder.write(QStringLiteral("start"), QStringLiteral("MapNo=2\r\nURL=\r\n"), redSquare());
    ASSERT_TRUE(loadMemo(folder.picture(QStringLiteral("start"))))
        << "the load waited for a navigation that never started";
    EXPECT_EQ(g_home->readMessages(), QString());
    EXPECT_TRUE(g_page->navigations().isEmpty());
    EXPECT_TRUE(m->RadioButtonGoogle->isChecked());
    EXPECT_EQ(m->EditURL->text(), QStringLiteral("GoogleMap.html"));
    EXPECT_EQ(m->OldMapNo, 0);
    EXPECT_TRUE(m->RadioButtonMemo->isChecked());
    const QImage& view = m->Canvas2Form->Bitmaps.View;
    EXPECT_EQ(view.pixel(view.width() / 2, view.height() / 2), kRed);
    EXPECT_FALSE(m->MapLoading);
    EXPECT_FALSE(m->ChangedByOkiniiri);
    EXPECT_TRUE(m->MainFormSizeChangedByMenuLoadMemo);
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
}

// A state's window comes back wholly on the work area, as at start-up: a hand-edited size of
// 100000 made a 32767-pixel window (9 GB, then the end of the program), and a place on a monitor
// that is gone left a sliver of the window in view. A Memo.ini too large to read says so.
TEST_F(MemoStateWidgets, AStatesWindowComesBackWhollyOnTheWorkArea) {
    TZelmar_MainForm* m = g_main;
    const QRect before = m->geometry();
    const QRect work = m->screen()->availableGeometry();
    const QSize fitted(work.width() - 50, work.height() - 50);
    const struct {
        const char* name;
        int left, top, width, height;
        QSize size;
    } cases[]{
        {"beyond the right and bottom edges", work.right() - 118, work.bottom() - 44, 1100, 760,
         QSize(1100, 760)},
        {"far larger than any screen, far to the left and above", -70000, -70000, 100000, 100000,
         fitted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showGoogle();
        MemoFolder folder;
        folder.write(QStringLiteral("far"),
                     QStringLiteral("MapNo=0\r\nMapType=roadmap\r\nLat=35\r\nLng=139\r\n"
                                    "Zoom=12\r\nMainFormLeft=%1\r\nMainFormTop=%2\r\n"
                                    "MainFormWidth=%3\r\nMainFormHeight=%4\r\n"
                                    "IsMainFormMaximized=0\r\n")
                         .arg(c.left)
                         .arg(c.top)
                         .arg(c.width)
                         .arg(c.height),
                     redSquare());
        ASSERT_TRUE(loadMemo(folder.picture(QStringLiteral("far"))));
        EXPECT_EQ(g_home->readMessages(), QString());
        EXPECT_EQ(m->size(), c.size);
        EXPECT_TRUE(work.contains(m->geometry())) << m->geometry().x() << "," << m->geometry().y();
        EXPECT_TRUE(m->RadioButtonMemo->isChecked()) << "the load went on to the drawing";
    }

    showGoogle();
    MemoFolder big;
    big.write(QStringLiteral("big"),
              QStringLiteral("MapNo=0\r\n") +
                  QString(int(zelmar::platform::kMaxIniFileBytes), QLatin1Char(';')),
              redSquare());
    ASSERT_TRUE(loadMemo(big.picture(QStringLiteral("big"))));
    const QString told = g_home->readMessages();
    EXPECT_TRUE(told.startsWith(QStringLiteral("ゼルマー2\tメモを読み込めませんでした。\\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("大きすぎる"))) << told.toStdString();
    EXPECT_TRUE(g_page->navigations().isEmpty());

    m->setGeometry(before);
}

// A goo state saved where the site shows no position keeps the address the page is at, so that a
// load brings that page back; the saved address was empty and named no map to return to.
TEST_F(MemoStateWidgets, AGooStateSavedWithoutAPositionKeepsThePagesAddress) {
    TZelmar_MainForm* m = g_main;
    const QString start = m->settings.gooBaseURL;
    {
        const QSignalBlocker b(m->RadioButtonGoo);
        m->RadioButtonGoo->setChecked(true);
    }
    m->OldMapNo = 2;
    g_page->Navigate(start);
    g_page->setHtmlSource(QStringLiteral("<html><body>goo</body></html>"));
    QTest::qWait(100);
    MemoFolder folder;
    qputenv("ZELMAR_FILE_ANSWER", folder.picture(QStringLiteral("start")).toUtf8());
    m->MenuSaveMemoClick();
    qunsetenv("ZELMAR_FILE_ANSWER");
    EXPECT_EQ(g_home->readMessages(), QString());
    const platform::IniSnapshot ini =
        platform::IniSnapshot::load(folder.dir.filePath(QStringLiteral("Memo.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("start"), QStringLiteral("MapNo"), {}),
              QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("start"), QStringLiteral("URL"), {}), start);
    g_page->setHtmlSource(QString());
}

// Whoever set MapLoading to wait for a navigation learns at once when none starts; the timer is
// left as it was.
TEST_F(MemoStateWidgets, ANavigationThatDoesNotStartClearsMapLoading) {
    TZelmar_MainForm* m = g_main;
    m->EditURL->clear();
    m->MapLoading = true;
    m->BtnNavigateClick();
    EXPECT_FALSE(m->MapLoading);
    EXPECT_TRUE(g_page->navigations().isEmpty());
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.offline = true;
    start.preparePage = installPageModel;
    start.waitForFirstMap = true;
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
