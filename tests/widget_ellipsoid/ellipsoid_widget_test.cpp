// Lengths on the ellipsoid on the real windows with a scripted map page, under a real X display.
// The page's view puts the crossing of the equator and the prime meridian at picture pixel
// (300, 200) at zoom 6 (16384 pixels around the world), so a pixel east is 360/16384 degrees of
// longitude; the page's scale says 2 m per pixel, far from the truth there, so that a length
// from the scale and one on the ellipsoid cannot be mistaken for each other.
#include "mapview/fake_map_browser.h"
#include "measure/length_text.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

constexpr double kDegreesPerPixel = 360.0 / 16384;
// GeodSolve -i -e 6378137 1/298.257222101 -p 9: along the equator from 0 to 100 and 200 pixels
// east (2.197265625 and 4.39453125 degrees).
constexpr double kEquator100Pixels = 244598.490512564;
constexpr double kEquator200Pixels = 489196.981025128;
// And 150 pixels (3.2958984375 degrees).
constexpr double kEquator150Pixels = 366897.735768846;

// A length over 1000 m as the running and line rules show it.
QString kmText(double metres) {
    return QString::number(metres / 1000, 'f', 2) + QStringLiteral("Km");
}

const QString kViewId = QStringLiteral("map_view");
const QString kValue = QStringLiteral("value");

// The view with the map content moved right by dx pixels.
QString viewText(int dx = 0) {
    return QStringLiteral("6;%1;%2").arg(8192 - 300 - dx).arg(8192 - 200);
}

void pointerTo(QPoint p) {
    QCursor::setPos(p);
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), p, 2000);
}

QPoint screenOf(QPointF canvasPoint) {
    return g_main->Canvas2Form->ImgCanvas->mapToGlobal(canvasPoint.toPoint());
}

void leftClick(QPointF p) {
    TCanvas2Form* c = g_main->Canvas2Form;
    pointerTo(screenOf(p));
    c->ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasMouseUp(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasClick();
}

void rightPress(QPointF p) {
    pointerTo(screenOf(p));
    g_main->Canvas2Form->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, p);
}

// Moves in steps of 10 pixels along x.
void traceTo(QPointF from, double toX) {
    for (double x = from.x() + 10; x <= toX; x += 10) {
        const QPointF p(x, from.y());
        pointerTo(screenOf(p));
        g_main->Canvas2Form->ImgCanvasMouseMove(Qt::NoButton, Qt::NoModifier, p);
    }
}

// The map dragged by dx pixels, as the pump hands it to the route redraw.
void dragMap(int dx) {
    TCanvas2Form* c = g_main->Canvas2Form;
    g_page->setTagValue(kViewId, kValue, viewText(dx));
    c->Bitmaps.MapScrooledLengthX = dx;
    c->Bitmaps.MapScrooledLengthY = 0;
    c->Bitmaps.MapScrooled = true;
    c->PaintRoot();
}

class EllipsoidWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        TCanvas2Form* c = m->Canvas2Form;
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        m->RadioButtonGoogle->setChecked(true);
        m->RadioButtonMap->setChecked(true);
        m->RadioButtonRoad->setChecked(true);
        c->GettingRoadLength = c->Pause = false;
        c->RoadLength = c->MoveLength = 0;
        c->PauseCount = 0;
        for (int i = 0; i < kRouteRows; ++i) {
            m->ComboBoxShudan[i]->setCurrentIndex(0);
            m->KakuteiRoadLength[i] = 0;
            m->Hours[i] = 0;
            m->Route.Trace[i].clear();
        }
        g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                            QStringLiteral("ZoomLevel:6;roadmap D = 200"));
        g_page->setTagValue(kViewId, kValue, viewText());
        // The map element fills the page (the overlay's timer reads its place).
        const QString id = QStringLiteral("map_canvas");
        for (const char* a : {"offsetLeft", "offsetTop"})
            g_page->setTagValue(id, QString::fromLatin1(a), QStringLiteral("0"));
        g_page->setTagValue(id, QStringLiteral("offsetWidth"), QStringLiteral("1000"));
        g_page->setTagValue(id, QStringLiteral("offsetHeight"), QStringLiteral("600"));
        g_page->clearRecords();
        m->RadioButtonSokutei->setChecked(true);
        c->Timer1->stop();
        c->Map_Left = c->Map_Top = 0;
        c->Map_Width = 1000;
        c->Map_Height = 600;
        m->CheckBoxEllipsoid->setChecked(true);
        m->NumberBoxLengthClick(0);
        ASSERT_EQ(m->FocusedEditLengthNo, 0);
        g_home->clearMessages();
    }
    void TearDown() override {
        g_main->Canvas2Form->ImgCanvas->show();
        g_main->RadioButtonMap->setChecked(true);
        g_main->CheckBoxEllipsoid->setChecked(false);
    }
};

// Start at the crossing, 100 pixels east, pause, the map dragged 150 pixels right, resume at the
// stop point where the map took it, 100 pixels more, end: the positions run along the equator
// without a jump, the row holds their geodesic length, and the running length showed it too.
TEST_F(EllipsoidWidgets, TracedLegKeepsItsPositionsAcrossADragAndIsMeasuredOnThem) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    leftClick({300, 200});
    ASSERT_TRUE(c->GettingRoadLength);
    traceTo({300, 200}, 400);
    EXPECT_EQ(c->LblLength->text(), kmText(kEquator100Pixels));
    rightPress({400, 200});
    ASSERT_TRUE(c->Pause);
    dragMap(150);
    leftClick({550, 200});
    ASSERT_TRUE(c->GettingRoadLength);
    traceTo({550, 200}, 650);
    leftClick({650, 200});
    ASSERT_FALSE(c->GettingRoadLength);

    const route::LegTrace& trace = m->Route.Trace[0];
    ASSERT_EQ(trace.size(), 21u); // the start and one position per 10-pixel step
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(trace[i].lat, 0, 1e-9);
        EXPECT_NEAR(trace[i].lon, static_cast<double>(i) * 10 * kDegreesPerPixel, 1e-9);
    }
    EXPECT_NEAR(static_cast<double>(m->KakuteiRoadLength[0]), kEquator200Pixels, 1e-3);
    EXPECT_EQ(m->NumberBoxLength[0]->text(), QStringLiteral("489.20"));
    EXPECT_EQ(m->LblLengthTani[0]->text(), QStringLiteral("Km"));
    // 489.2 km at 40 km/h.
    EXPECT_EQ(m->EditHour[0]->text(), QStringLiteral("12時間14分"));
    EXPECT_EQ(m->NumberBoxTotalLength->text(), QStringLiteral("489.20"));
    // The page was asked for its view after the clicks and the drag, not on each of the 20 moves.
    EXPECT_LE(g_page->readCount(kViewId, kValue), 3);
}

// From the start at the crossing: 100 pixels east, pause, resume, 100 more, pause.
void twoStretchesPaused() {
    TCanvas2Form* c = g_main->Canvas2Form;
    leftClick({300, 200});
    traceTo({300, 200}, 400);
    rightPress({400, 200});
    leftClick({400, 200});
    traceTo({400, 200}, 500);
    rightPress({500, 200});
    ASSERT_TRUE(c->Pause);
}

// The traced positions, one per 10 pixels east of the crossing.
void expectAlongTheEquator(const route::LegTrace& trace, size_t count) {
    ASSERT_EQ(trace.size(), count);
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(trace[i].lat, 0, 1e-9);
        EXPECT_NEAR(trace[i].lon, static_cast<double>(i) * 10 * kDegreesPerPixel, 1e-9);
    }
}

QStringList removedMarks() {
    QStringList t;
    for (const auto& call : g_page->callsNamed(QStringLiteral("RemoveRouteMark")))
        t << call.params.value(0).toString();
    return t;
}

// Taken back in a pause, the label shows what the row will get: the length on the ellipsoid along
// the positions kept, not the scale's committed metres (once shown until the resume).
TEST_F(EllipsoidWidgets, TakingBackShowsTheLengthTheRowWillGet) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    twoStretchesPaused();
    EXPECT_EQ(c->LblLength->text(), kmText(kEquator200Pixels));
    c->UndoRoadTrace();
    ASSERT_TRUE(c->Pause);
    EXPECT_EQ(c->LblLength->text(), kmText(kEquator100Pixels));
    // Resumed where that stretch began, 50 pixels, taken back while running: the same figure.
    leftClick({400, 200});
    ASSERT_TRUE(c->GettingRoadLength);
    traceTo({400, 200}, 450);
    c->UndoRoadTrace();
    EXPECT_EQ(c->LblLength->text(), kmText(kEquator100Pixels));
    leftClick({400, 200});
    ASSERT_FALSE(c->GettingRoadLength);
    EXPECT_NEAR(static_cast<double>(m->KakuteiRoadLength[0]), kEquator100Pixels, 1e-3);
    expectAlongTheEquator(m->Route.Trace[0], 11);
}

// The target row changed in the pause: taking back cuts the traced leg's positions (not the new
// row's) and removes the via mark by the title it was set with; the resume then takes the leg's
// positions, without the stretch taken back, into the new row.
TEST_F(EllipsoidWidgets, UndoActsOnTheTracedLegAfterTheTargetRowChangedInAPause) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    twoStretchesPaused();
    m->NumberBoxLengthClick(3);
    ASSERT_EQ(m->FocusedEditLengthNo, 3);
    g_page->clearRecords();
    c->UndoRoadTrace();
    EXPECT_EQ(m->Route.Trace[0].size(), 11u);
    EXPECT_TRUE(m->Route.Trace[3].empty());
    EXPECT_EQ(removedMarks(), QStringList{QStringLiteral("1.通過地点(2)")});
    leftClick({400, 200});
    ASSERT_TRUE(c->GettingRoadLength);
    EXPECT_TRUE(m->Route.Trace[0].empty());
    traceTo({400, 200}, 450);
    leftClick({450, 200});
    ASSERT_FALSE(c->GettingRoadLength);
    expectAlongTheEquator(m->Route.Trace[3], 16);
    EXPECT_NEAR(static_cast<double>(m->KakuteiRoadLength[3]), kEquator150Pixels, 1e-3);
    EXPECT_EQ(m->KakuteiRoadLength[0], 0);
}

// A row inserted above the traced leg while it is paused moves the leg's positions down with its
// row; they stay the leg's and follow the target at the resume.
TEST_F(EllipsoidWidgets, ARowInsertedInAPauseKeepsTheTracedPositionsWithTheirLeg) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->NumberBoxLengthClick(1);
    leftClick({300, 200});
    traceTo({300, 200}, 400);
    rightPress({400, 200});
    ASSERT_TRUE(c->Pause);
    // The user picks the first row's distance box (the target too) and "割り込み".
    m->NumberBoxLengthClick(0);
    m->BtnInsurt->click();
    EXPECT_EQ(m->Route.Trace[2].size(), 11u);
    EXPECT_TRUE(m->Route.Trace[1].empty());
    leftClick({400, 200});
    ASSERT_TRUE(c->GettingRoadLength);
    traceTo({400, 200}, 450);
    leftClick({450, 200});
    ASSERT_FALSE(c->GettingRoadLength);
    expectAlongTheEquator(m->Route.Trace[0], 16);
    EXPECT_NEAR(static_cast<double>(m->KakuteiRoadLength[0]), kEquator150Pixels, 1e-3);
    for (int i = 1; i < kRouteRows; ++i)
        EXPECT_TRUE(m->Route.Trace[static_cast<size_t>(i)].empty()) << "row " << i;
}

// With the setting off the scale measures as before; the positions are kept all the same. A page
// that tells no view (another page at that address) keeps none.
TEST_F(EllipsoidWidgets, TheScaleMeasuresWhenTheSettingIsOffOrThePageTellsNoView) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    struct Row {
        const char* name;
        bool ellipsoid;
        bool pageTellsView;
        size_t positions;
    };
    const Row rows[] = {
        {"setting off", false, true, 11},
        {"no view", true, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m->CheckBoxEllipsoid->setChecked(r.ellipsoid);
        if (!r.pageTellsView)
            g_page->removeTag(kViewId, kValue);
        m->NumberBoxLengthClick(0);
        leftClick({300, 200});
        traceTo({300, 200}, 400);
        EXPECT_EQ(c->LblLength->text(),
                  measure::RunningLengthText(200, false, m->RadioButtonKM->isChecked()).text());
        leftClick({400, 200});
        EXPECT_DOUBLE_EQ(static_cast<double>(m->KakuteiRoadLength[0]), 200.0); // 100 × 2 m
        EXPECT_EQ(m->Route.Trace[0].size(), r.positions);
        g_page->setTagValue(kViewId, kValue, viewText());
    }
}

// Measuring the row again replaces its positions; a measurement dropped by leaving measuring mode
// leaves the row at 0 without positions.
TEST_F(EllipsoidWidgets, MeasuringAgainOrDroppingTheLegReplacesItsPositions) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    leftClick({300, 200});
    traceTo({300, 200}, 400);
    leftClick({400, 200});
    ASSERT_EQ(m->Route.Trace[0].size(), 11u);

    m->NumberBoxLengthClick(0);
    leftClick({300, 200});
    traceTo({300, 200}, 350);
    EXPECT_EQ(m->Route.Trace[0].size(), 6u);
    m->RadioButtonMap->setChecked(true);
    EXPECT_FALSE(c->GettingRoadLength);
    EXPECT_EQ(m->KakuteiRoadLength[0], 0);
    EXPECT_TRUE(m->Route.Trace[0].empty());
}

// A straight line on our page: the geodesic between the two clicked positions, without asking
// the page for points or a distance.
TEST_F(EllipsoidWidgets, StraightLineLabelIsTheGeodesic) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->RadioButtonLine->setChecked(true);
    leftClick({300, 200});
    ASSERT_TRUE(c->GettingLineLength);
    leftClick({400, 200});
    ASSERT_FALSE(c->GettingLineLength);
    EXPECT_EQ(c->LblLength->text(), kmText(kEquator100Pixels));
    ASSERT_TRUE(c->LinePosition[1].has_value());
    EXPECT_NEAR(c->LinePosition[1]->lon, 100 * kDegreesPerPixel, 1e-9);
    EXPECT_TRUE(g_page->callsNamed(QStringLiteral("GetPointLatLng")).isEmpty());
    // Off: the page's own distance as before (the scripted page has none: the scale's 200 m).
    m->CheckBoxEllipsoid->setChecked(false);
    leftClick({300, 200});
    leftClick({400, 200});
    EXPECT_EQ(c->LblLength->text(), QStringLiteral("200.00m"));
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("GetPointLatLng")).size(), 2);
}

TEST_F(EllipsoidWidgets, SettingIsWrittenAtOnce) {
    TZelmar_MainForm* m = g_main;
    EXPECT_EQ(m->CheckBoxEllipsoid->text(), QStringLiteral("距離を楕円体上で計算する"));
    for (const bool on : {false, true}) {
        m->CheckBoxEllipsoid->setChecked(on);
        EXPECT_EQ(m->Ellipsoid, on);
        EXPECT_EQ(platform::IniFile(g_home->configPath())
                      .readBool(QStringLiteral("Distance"), QStringLiteral("Ellipsoid"), !on),
                  on);
    }
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.config = {{"ChangeCursor", "Value", "1"}, {"ShowRoadLine", "Value", "1"}};
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
