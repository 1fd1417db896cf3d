// The route export through "ファイル" → "保存" → "ルート(GPX/KML/GeoJSON)" on the real windows
// with a scripted map page, under a real X display. The legs' positions are set on the table
// directly (here no page traces them); what the files hold is checked with outside programs in
// the route export's own tests, so these compare the bytes with the writers' and look at what
// the user is told.
#include "mapview/fake_map_browser.h"
#include "measure/length_text.h"
#include "route/route_export.h"
#include "route/transport_modes.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/file_faults_common/small_tmpfs.h"
#include "tests/widget_common/test_texts.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;
using file_faults::fileBytes;
using file_faults::putFile;
using file_faults::SmallTmpfs;

namespace {

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;

using widget_common::messageLine;
using widget_common::u;

// A finished road measurement into a row, as the measuring work writes it, with the positions a
// trace on our page leaves (none for other pages).
void measuredLeg(int row, const char* name, int shudan, long double metres,
                 route::LegTrace trace = {}) {
    g_main->ComboBoxShudan[row]->setCurrentIndex(shudan);
    widget_common::measuredLeg(g_main, row, name, metres);
    g_main->Route.Trace[row] = std::move(trace);
}

const route::LegTrace kTokyo{{35.681236, 139.767125}, {35.6852, 139.7633}, {35.6895, 139.6917}};
const route::LegTrace kShinjuku{{35.6896, 139.7006}, {35.6909, 139.6995}};

class RouteExportWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        m->TabControl1->setCurrentWidget(m->TabItemResult);
        m->BtnAllClearClick();
        for (QComboBox* mode : m->ComboBoxShudan)
            mode->setCurrentIndex(route::kShudanRoad);
        for (route::LegTrace& trace : m->Route.Trace)
            trace.clear();
        qputenv("ZELMAR_AUTO_ANSWER", "ok");
        qunsetenv("ZELMAR_FILE_ANSWER");
        g_home->clearMessages();
    }
    void TearDown() override { qunsetenv("ZELMAR_FILE_ANSWER"); }
    // The legs the writers get from the table as it stands.
    static std::vector<route::ExportLeg> tableLegs() {
        return route::PlanRouteExport(g_main->Route).legs;
    }
    QTemporaryDir dir;
};

TEST_F(RouteExportWidgets, TheMenuItemSitsUnderSaveAndWritesTheFile) {
    TZelmar_MainForm* m = g_main;
    auto* item = m->findChild<QAction*>(QStringLiteral("MenuSaveRouteExport"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item, m->MenuSaveRouteExport);
    EXPECT_EQ(item->text(), u("ルート(GPX/KML/GeoJSON)(&G)"));
    EXPECT_TRUE(m->MenuSave->actions().contains(item));
    EXPECT_EQ(m->MenuSave->title(), u("保存(&S)"));

    measuredLeg(0, "東京駅 <丸の内口> & \"八重洲\"", route::kShudanRoad, 8200, kTokyo);
    const QString path = dir.filePath(QStringLiteral("route.gpx"));
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    item->trigger();
    EXPECT_EQ(g_home->readMessages(), QString());
    const std::vector<route::ExportLeg> legs = tableLegs();
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].name, u("東京駅 <丸の内口> & \"八重洲\""));
    EXPECT_EQ(fileBytes(path), route::RouteGpx(legs));
    // Exporting is no save of the table: closing still offers to save it.
    EXPECT_FALSE(m->Hozon);
}

TEST_F(RouteExportWidgets, TheFormatFollowsTheFileTypeAndTheRowsLeftOutAreNamed) {
    TZelmar_MainForm* m = g_main;
    measuredLeg(0, "東京駅", route::kShudanRoad, 8200, kTokyo);
    measuredLeg(1, "長野", route::kShudanHighway, 220000); // measured on another page
    measuredLeg(2, "休憩", route::kShudanKyukei, 0);       // a rest is no leg
    measuredLeg(3, "新宿", route::kShudanWalk, 640, kShinjuku);
    measuredLeg(5, "読み込み", route::kShudanBicycle, 3000); // loaded from a file
    const QString leftOut = route::RouteExportLeftOutMessage({1, 5}, true);
    EXPECT_TRUE(leftOut.contains(u("2行目、6行目")));
    struct Row {
        const char* answer;  // what the file dialog returns
        const char* written; // the file that appears
        route::RouteExportFormat format;
    };
    const Row rows[] = {
        {"a.gpx", "a.gpx", route::RouteExportFormat::Gpx},
        {"b.KML", "b.KML", route::RouteExportFormat::Kml},
        {"c.geojson", "c.geojson", route::RouteExportFormat::GeoJson},
        {"d.json", "d.json", route::RouteExportFormat::GeoJson},
        {"e", "e.gpx", route::RouteExportFormat::Gpx}, // the first type's extension is added
    };
    const std::vector<route::ExportLeg> legs = tableLegs();
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[1].row, 3);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer);
        g_home->clearMessages();
        qputenv("ZELMAR_FILE_ANSWER", dir.filePath(QString::fromLatin1(r.answer)).toUtf8());
        EXPECT_TRUE(m->MenuSaveRouteExportClick());
        EXPECT_EQ(fileBytes(dir.filePath(QString::fromLatin1(r.written))),
                  route::RouteExportBytes(r.format, legs));
        EXPECT_EQ(g_home->readMessages(), messageLine(leftOut));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
              static_cast<qsizetype>(std::size(rows)));
}

TEST_F(RouteExportWidgets, WithNoLegToWriteTheUserIsToldAndNoFileIsTouched) {
    TZelmar_MainForm* m = g_main;
    const QString path = dir.filePath(QStringLiteral("old.kml"));
    ASSERT_TRUE(putFile(path, "old route"));
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    // An empty table.
    EXPECT_FALSE(m->MenuSaveRouteExportClick());
    EXPECT_EQ(g_home->readMessages(), messageLine(route::kRouteExportNothingMessage.toString()));
    // Legs, but none with positions: which rows, and nothing written.
    g_home->clearMessages();
    measuredLeg(0, "長野", route::kShudanHighway, 220000);
    measuredLeg(4, "松本", route::kShudanRoad, 30000);
    EXPECT_FALSE(m->MenuSaveRouteExportClick());
    EXPECT_EQ(g_home->readMessages(), messageLine(route::RouteExportLeftOutMessage({0, 4}, false)));
    EXPECT_EQ(fileBytes(path), QByteArray("old route"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("old.kml")});
}

TEST_F(RouteExportWidgets, ACancelledDialogWritesNothingAndSaysNothing) {
    TZelmar_MainForm* m = g_main;
    measuredLeg(0, "東京駅", route::kShudanRoad, 8200, kTokyo);
    qputenv("ZELMAR_FILE_ANSWER", "");
    EXPECT_FALSE(m->MenuSaveRouteExportClick());
    EXPECT_EQ(g_home->readMessages(), QString());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(RouteExportWidgets, AFullDiskKeepsTheOldFileAndSaysWhy) {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    TZelmar_MainForm* m = g_main;
    const QString path = disk.filePath(QStringLiteral("route.geojson"));
    qputenv("ZELMAR_FILE_ANSWER", path.toUtf8());
    measuredLeg(0, "東京駅", route::kShudanRoad, 8200, kTokyo);
    ASSERT_TRUE(m->MenuSaveRouteExportClick());
    const QByteArray saved = fileBytes(path);
    ASSERT_FALSE(saved.isEmpty());

    measuredLeg(1, "新宿", route::kShudanWalk, 640, kShinjuku);
    disk.fill();
    EXPECT_FALSE(m->MenuSaveRouteExportClick());
    EXPECT_EQ(g_home->readMessages(),
              messageLine(u("ルートを書き出せませんでした。\r\n"
                            "ディスクの空き容量が足りません。\nファイル: ") +
                          path));
    EXPECT_EQ(fileBytes(path), saved);
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("route.geojson")});
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.offline = true;
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home);
}
