// Opening a track through "ファイル" → "読み込み" → "ルート(GPX/KML/GeoJSON)" on the real windows
// with a scripted map page: the rows the file fills, the page's line calls (JSON text, the memo
// colour), the table left as it was when the file cannot be read, goo pages, a row's clear.
#include "mapview/fake_map_browser.h"
#include "route/road_length_file.h"
#include "route/route_import.h"
#include "route/transport_modes.h"
#include "shell/color_panel.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;

// Failures show the texts.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// These start null and are filled in main before the first test runs; g_home points at a local of
// main, so it holds only while main is running.
const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// ZELMAR_IMPORT_FIXTURES has to be defined by the build as a quoted string, because it is joined
// to "/" while compiling.
QString fixture(const char* name) {
    return QStringLiteral(ZELMAR_IMPORT_FIXTURES "/") + u(name);
}

// Builds the log entry expected for one message box: title, tab, text, newline. A line break
// inside the text becomes the visible characters \r or \n, so "a\r\nb" still takes one line of the
// log. Entries follow each other, so comparing the whole log with one messageLine also proves that
// nothing else was said.
QString messageLine(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QStringLiteral("ゼルマー2\t") + t + QLatin1Char('\n');
}

// What one table row shows, compared as a whole. points is only a count, so two traces of equal
// length but different positions compare equal.
struct RowShown {
    QString name, length, hour;
    int shudan;
    std::size_t points;
    bool operator==(const RowShown&) const = default;
};

// Texts come from the widgets as the user sees them; the point count comes from Route.Trace, which
// the row's boxes do not show.
RowShown rowShown(int row) {
    TZelmar_MainForm* m = g_main;
    return {m->MemoPoint[row]->text(), m->NumberBoxLength[row]->text(), m->EditHour[row]->text(),
            m->ComboBoxShudan[row]->currentIndex(), m->Route.Trace[row].size()};
}

class RouteImportWidgets : public ::testing::Test {
protected:
    // All tests share one main form, so each starts from an empty table. Hozon is set after the
    // table is emptied, so that opening a file asks nothing about saving, and the message log and
    // page records are cleared last, to drop whatever the reset itself left there.
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        m->BtnAllClearClick();
        for (QComboBox* mode : m->ComboBoxShudan)
            mode->setCurrentIndex(route::kShudanRoad);
        for (route::LegTrace& trace : m->Route.Trace)
            trace.clear();
        m->Hozon = true;
        qputenv("ZELMAR_AUTO_ANSWER", "ok");
        qunsetenv("ZELMAR_FILE_ANSWER");
        g_home->clearMessages();
        g_page->clearRecords();
    }
    void TearDown() override { qunsetenv("ZELMAR_FILE_ANSWER"); }
    QTemporaryDir dir;
};

TEST_F(RouteImportWidgets, TheMenuItemOpensTheFileIntoTheRowsAndOntoThePage) {
    TZelmar_MainForm* m = g_main;
    auto* item = m->findChild<QAction*>(QStringLiteral("MenuLoadRouteImport"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), u("ルート(GPX/KML/GeoJSON)(&G)"));
    EXPECT_TRUE(m->MenuLoad->actions().contains(item));
    EXPECT_EQ(m->MenuLoad->actions().indexOf(item),
              m->MenuLoad->actions().indexOf(m->MenuLoadRoadLength) + 1);

    qputenv("ZELMAR_FILE_ANSWER", fixture("logger.gpx").toUtf8());
    item->trigger();
    // The one name fills two rows, of 4 and 3 points, and the third row stays without a trace.
    EXPECT_EQ(rowShown(0), (RowShown{u("皇居一周"), QStringLiteral("2.06"), u("3分"), 0, 4}));
    EXPECT_EQ(rowShown(1), (RowShown{u("皇居一周"), QStringLiteral("1.87"), u("3分"), 0, 3}));
    EXPECT_EQ(rowShown(2).points, 0u);
    // Imported rows count as unsaved, although they have just come from a file.
    EXPECT_FALSE(m->Hozon);
    EXPECT_EQ(g_home->readMessages(),
              messageLine(
                  u("「logger.gpx」を読み込みました。\r\n線でない地点1個は読み込んでいません。")));

    // Every old line goes first; then one line per row with its points as JSON text, in the
    // memo colour; then the view is fitted.
    QStringList order;
    // The names are collected from the full call list, because callsNamed would lose the order
    // between different calls.
    for (const auto& c : g_page->calls())
        order << c.name;
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("ClearRouteLine"), QStringLiteral("ShowRouteLine"),
                           QStringLiteral("ShowRouteLine"), QStringLiteral("FitRouteLines")}));
    const auto lines = g_page->callsNamed(QStringLiteral("ShowRouteLine"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].params.at(0).toInt(), 1);
    EXPECT_EQ(lines[1].params.at(0).toInt(), 2);
    const QJsonArray points =
        QJsonDocument::fromJson(lines[0].params.at(1).toString().toUtf8()).array();
    ASSERT_EQ(points.size(), 4);
    // Each point is latitude first, then longitude.
    EXPECT_EQ(points[0].toArray(), (QJsonArray{35.6852, 139.7528}));
    EXPECT_EQ(lines[0].params.at(2).toString(),
              QColor::fromRgb(m->ColorPanelMemo->Color()).name(QColor::HexRgb));
    // The page gets the points as one string argument, never pasted script.
    EXPECT_TRUE(lines[0].script.contains(QStringLiteral("\"[[35.6852,139.7528],")));

    // "クリア" of row 2 removes its line.
    g_page->clearRecords();
    m->Route.SelectedNo = 1;
    m->BtnClearClick();
    const auto cleared = g_page->callsNamed(QStringLiteral("ClearRouteLine"));
    ASSERT_EQ(cleared.size(), 1);
    EXPECT_EQ(cleared[0].params.at(0).toInt(), 2);
    EXPECT_EQ(rowShown(1).points, 0u);
    EXPECT_EQ(rowShown(0).points, 4u);
}

// A good file is opened first, so that there are rows, a total and page lines that a failed read
// could damage.
TEST_F(RouteImportWidgets, AFileThatCannotBeReadLeavesTheTableAsItWas) {
    TZelmar_MainForm* m = g_main;
    qputenv("ZELMAR_FILE_ANSWER", fixture("features.geojson").toUtf8());
    m->MenuLoadRouteImportClick();
    std::vector<RowShown> before;
    for (int row = 0; row < 5; ++row)
        before.push_back(rowShown(row));
    const QString totalBefore = m->NumberBoxTotalLength->text();
    const QString bad = dir.filePath(QStringLiteral("memo.gpx"));
    {
        // The inner block closes the file, so its text is on disk before OpenRouteFile reads it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("これはメモです\n");
    }
    g_home->clearMessages();
    g_page->clearRecords();
    // The good import left this false. Setting it true also lets the last check show that a failed
    // read does not mark the table as changed.
    m->Hozon = true; // nothing is asked
    EXPECT_FALSE(m->OpenRouteFile(bad));
    // The expected text comes from the reader itself; the next check ties it to the file's name
    // independently.
    EXPECT_EQ(g_home->readMessages(), messageLine(route::ReadRouteFile(bad).error));
    EXPECT_TRUE(g_home->readMessages().contains(u("「memo.gpx」")));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(rowShown(row), before[row]) << "row " << row;
    EXPECT_EQ(m->NumberBoxTotalLength->text(), totalBefore);
    EXPECT_TRUE(g_page->calls().isEmpty()); // the lines on the page stay too
    EXPECT_TRUE(m->Hozon);
}

// Answering "no" to the save question goes on to the file dialog, where the empty answer means
// cancel. The typed row must still be there, so nothing may be emptied before a file has been
// chosen.
TEST_F(RouteImportWidgets, UnsavedRowsAreAskedAboutFirst) {
    TZelmar_MainForm* m = g_main;
    m->MemoPoint[3]->setText(u("自宅"));
    m->Hozon = false;
    qputenv("ZELMAR_AUTO_ANSWER", "no");
    qputenv("ZELMAR_FILE_ANSWER", "");
    m->MenuLoadRouteImportClick();
    EXPECT_EQ(g_home->readMessages(), messageLine(route::kSaveQuestionMessage.toString()));
    EXPECT_EQ(m->MemoPoint[3]->text(), u("自宅")); // the dialog was cancelled
}

TEST_F(RouteImportWidgets, OnGooPagesTheRowsFillAndTheUserIsToldThereAreNoLines) {
    TZelmar_MainForm* m = g_main;
    {
        // Only the goo button's own signals are held back, so it becomes checked without running
        // what is connected to it. The block ends before the file is opened, so signals work
        // normally during the import.
        const QSignalBlocker quiet(m->RadioButtonGoo);
        m->RadioButtonGoo->setChecked(true);
    }
    EXPECT_TRUE(m->OpenRouteFile(fixture("places.kmz")));
    {
        // SetUp does not touch these buttons, so Google is chosen again here; otherwise later
        // tests would run with goo checked.
        const QSignalBlocker quiet(m->RadioButtonGoogle);
        m->RadioButtonGoogle->setChecked(true);
    }
    EXPECT_EQ(rowShown(0).name, u("鴨川沿い"));
    EXPECT_EQ(rowShown(3).name, u("記録"));
    // Not even the clearing of old lines is sent to the page.
    EXPECT_TRUE(g_page->calls().isEmpty());
    // Only the start of the log is compared, as further messages may follow this one.
    EXPECT_TRUE(g_home->readMessages().startsWith(
        messageLine(route::kRouteImportNoLinesMessage.toString())));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    widget_common::TestHome home;
    g_home = &home;
    qputenv("ZELMAR_MapPageParameters", "offline=1");
    QApplication app(argc, argv);
    {
        // The window size is written before the form is created, and the block ends the ini
        // object's life by then.
        platform::IniFile ini = home.preparedConfig();
        ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 1100);
        ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Height"), 760);
    }
    g_page = new mapview::FakeMapBrowser;
    return widget_common::runTestsOnWindows(g_page, g_main, 100,
                                            [](const TZelmar_MainForm& m) { return m.IsStart; });
}
