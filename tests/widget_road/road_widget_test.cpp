// Road measurement on the real windows with a scripted map page, under a real X display.
#include "mapview/fake_map_browser.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Xlib last.
#include "platform/synthetic_input.h"

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

const QString kAllFull = QStringLiteral("すべての距離測定欄に測定結果が入力されました。");

void pointerTo(QPoint p) {
    QCursor::setPos(p);
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), p, 2000);
}

QPoint screenOf(QPointF canvasPoint) {
    return g_main->Canvas2Form->ImgCanvas->mapToGlobal(canvasPoint.toPoint());
}

// A left click on the picture as the window sees it: press, release, click.
void leftClick(QPointF p) {
    TCanvas2Form* c = g_main->Canvas2Form;
    pointerTo(screenOf(p));
    c->ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasMouseUp(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasClick();
}

void moveTo(QPointF p, Qt::MouseButtons buttons = Qt::NoButton) {
    pointerTo(screenOf(p));
    g_main->Canvas2Form->ImgCanvasMouseMove(buttons, Qt::NoModifier, p);
}

QStringList markerTexts() {
    QStringList t;
    for (const auto& call : g_page->callsNamed(QStringLiteral("SetStart_EndMarker")))
        t << call.params.value(0).toString();
    return t;
}

class RoadWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        TCanvas2Form* c = m->Canvas2Form;
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        m->RadioButtonGoogle->setChecked(true);
        m->RadioButtonMap->setChecked(true);
        c->GettingRoadLength = c->Pause = false;
        c->RoadLength = c->MoveLength = 0;
        c->PauseCount = 0;
        c->MapDragging = false;
        for (int i = 0; i < kRouteRows; ++i) {
            m->ComboBoxShudan[i]->setCurrentIndex(0);
            m->KakuteiRoadLength[i] = 0;
            m->Hours[i] = 0;
            m->LblLengthTani[i]->setText(QStringLiteral("Km"));
        }
        // The page's scale: 200 m per 100 pixels, 2 m per pixel.
        g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                            QStringLiteral("ZoomLevel:15;roadmap D = 200"));
        g_page->setTagValue(QStringLiteral("map_canvas"), QStringLiteral("offsetLeft"),
                            QStringLiteral("0"));
        g_page->setTagValue(QStringLiteral("map_canvas"), QStringLiteral("offsetTop"),
                            QStringLiteral("0"));
        g_page->clearRecords();
        m->RadioButtonSokutei->setChecked(true);
        c->Timer1->stop();
        g_home->clearMessages();
    }
    void TearDown() override {
        g_main->Canvas2Form->ImgCanvas->show();
        g_main->RadioButtonMap->setChecked(true);
    }
};

TEST_F(RoadWidgets, EnteringMeasuringTellsThePageAndTakesItsScale) {
    TZelmar_MainForm* m = g_main;
    ASSERT_EQ(g_page->callsNamed(QStringLiteral("SetGettingLength")).size(), 1);
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("SetGettingLength"))[0].params,
              QVariantList{QStringLiteral("true")});
    EXPECT_DOUBLE_EQ(static_cast<double>(m->Shukushaku), 2.0);
    EXPECT_EQ(m->OldZoom, QStringLiteral("15"));
    EXPECT_FALSE(m->Canvas2Form->ImgCanvas->isHidden());
    ASSERT_FALSE(m->Canvas2Form->Bitmaps.RootBTM.isNull());
    EXPECT_TRUE(m->GroupBoxSokuteiMode->isEnabled());
    // No row picked yet: the help asks for one.
    EXPECT_EQ(
        m->LblHelp->text(),
        QStringLiteral(
            "「測定結果と平均速度設定」タブの「距離」欄をクリックすれば距離測定を始められます。"));
}

// Start, 100 pixels at 2 m per pixel, pause, resume at the stop point, 50 pixels, end: 300 m.
TEST_F(RoadWidgets, StartPauseResumeEndFillsTheRowAndSelectsTheNextLeg) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->ComboBoxShudan[0]->setCurrentIndex(2); // walking, 4 km/h
    m->NumberBoxLengthClick(0);
    ASSERT_EQ(m->FocusedEditLengthNo, 0);

    leftClick({100, 100});
    ASSERT_TRUE(c->GettingRoadLength);
    EXPECT_FALSE(m->GroupBoxSosa->isEnabled()); // the mode cannot change while tracing
    EXPECT_EQ(m->NumberBoxLength[0]->text(), QStringLiteral("0"));

    // Two moves of 2 pixels: the first adds nothing, the second one segment of 4.
    moveTo({102, 100});
    EXPECT_EQ(static_cast<double>(c->MoveLength), 0.0);
    moveTo({104, 100});
    EXPECT_EQ(static_cast<double>(c->MoveLength), 4.0);
    moveTo({200, 100});
    EXPECT_EQ(static_cast<double>(c->MoveLength), 100.0);
    EXPECT_FALSE(c->PanelLength->isHidden());
    // The page's scale of 200 m put the scale unit on "m".
    ASSERT_TRUE(m->RadioButtonM->isChecked());
    EXPECT_EQ(c->LblLength->text(), QStringLiteral("200.00m"));
    // The line is on the view and, at the same place, on the route bitmap.
    EXPECT_EQ(qAlpha(c->Bitmaps.View.pixel(150, 100)), 255);

    // A right press pauses: the metres so far are committed, the snapshot shows.
    pointerTo(screenOf({200, 100}));
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, {200, 100});
    EXPECT_TRUE(c->Pause);
    EXPECT_FALSE(c->GettingRoadLength);
    EXPECT_DOUBLE_EQ(static_cast<double>(c->RoadLength), 200.0);
    EXPECT_EQ(static_cast<double>(c->MoveLength), 0.0);
    EXPECT_FALSE(c->ImgCapture->isHidden());
    EXPECT_TRUE(m->GroupBoxSosa->isEnabled());
    // A second right press does nothing more.
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, {200, 100});
    EXPECT_EQ(c->PauseCount, 1);

    // Resume at the stop point, 50 more pixels, end.
    leftClick({200, 100});
    EXPECT_TRUE(c->GettingRoadLength);
    EXPECT_FALSE(c->Pause);
    EXPECT_TRUE(c->ImgCapture->isHidden());
    moveTo({250, 100});
    leftClick({250, 100});
    EXPECT_FALSE(c->GettingRoadLength);

    EXPECT_DOUBLE_EQ(static_cast<double>(m->KakuteiRoadLength[0]), 300.0);
    EXPECT_EQ(m->NumberBoxLength[0]->text(), QStringLiteral("300.00"));
    EXPECT_EQ(m->LblLengthTani[0]->text(), QStringLiteral("m"));
    EXPECT_EQ(m->EditHour[0]->text(), QStringLiteral("5分")); // 4.5 minutes rounded
    EXPECT_EQ(m->EditArriveTime[0]->text(), QStringLiteral("00:05"));
    EXPECT_EQ(m->EditTotalHour->text(), QStringLiteral("5分"));
    EXPECT_EQ(markerTexts(),
              (QStringList{QStringLiteral("1.出発地点"), QStringLiteral("1.通過地点(1)"),
                           QStringLiteral("1.到着地点")}));
    // The next leg is selected and marked; the route table is shown.
    EXPECT_EQ(m->FocusedEditLengthNo, 1);
    EXPECT_EQ(m->SelectedNo, 1);
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemResult);
    EXPECT_TRUE(m->NumberBoxLength[1]->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(m->NumberBoxLength[0]->styleSheet().contains(QStringLiteral("#ffffff")));
    EXPECT_TRUE(c->PanelLength->isHidden());
    EXPECT_EQ(c->PauseCount, 0);
    EXPECT_FALSE(m->Hozon);
    EXPECT_TRUE(g_home->readMessages().isEmpty());
}

TEST_F(RoadWidgets, NoLaterLegTakesAResult) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    struct Case {
        const char* name;
        int row;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases{
        {"last row filled", 19, [] {}},
        {"only rests follow", 4,
         [m] {
             for (int i = 5; i < kRouteRows; ++i)
                 m->ComboBoxShudan[i]->setCurrentIndex(4);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        k.setUp();
        m->NumberBoxLengthClick(k.row);
        ASSERT_EQ(m->FocusedEditLengthNo, k.row);
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        leftClick({100, 100});
        moveTo({160, 180});
        leftClick({160, 180});
        EXPECT_DOUBLE_EQ(static_cast<double>(m->KakuteiRoadLength[k.row]), 200.0);
        EXPECT_EQ(m->FocusedEditLengthNo, -2);
        EXPECT_EQ(m->OldFocusedEditLengthNo, -2);
        EXPECT_EQ(m->SelectedNo, -2);
        EXPECT_EQ(g_home->readMessages(),
                  QStringLiteral("ゼルマー2\t") + kAllFull + QStringLiteral("\n"));
        // Further clicks on the map do nothing.
        leftClick({300, 300});
        EXPECT_FALSE(c->GettingRoadLength);
    }
}

TEST_F(RoadWidgets, LeavingMeasuringDropsARunningMeasurementButKeepsAPause) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->NumberBoxLengthClick(0);
    leftClick({100, 100});
    moveTo({150, 100});
    m->GroupBoxSosa->setEnabled(true);
    m->RadioButtonMap->setChecked(true);
    EXPECT_FALSE(c->GettingRoadLength);
    EXPECT_EQ(static_cast<double>(m->KakuteiRoadLength[0]), 0.0);
    EXPECT_TRUE(c->ImgCanvas->isHidden());
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("SetGettingLength")).last().params,
              QVariantList{QStringLiteral("false")});

    m->RadioButtonSokutei->setChecked(true);
    leftClick({100, 100});
    moveTo({150, 100});
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, {150, 100});
    ASSERT_TRUE(c->Pause);
    m->RadioButtonMap->setChecked(true);
    EXPECT_TRUE(c->Pause);
    EXPECT_DOUBLE_EQ(static_cast<double>(c->RoadLength), 100.0);
}

// Back to map operation the page gets a click of the program's own near the overlay's corner,
// marked as the program's while it is under way.
TEST_F(RoadWidgets, BackToMapOperationClicksThePageAsTheProgramsOwnClick) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    struct Press {
        QPoint at;
        bool markedOwn;
    };
    class PressLog : public QObject {
    public:
        explicit PressLog(TCanvas2Form* canvas) : canvas_(canvas) {}
        QList<Press> presses;

    protected:
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress)
                presses.append({static_cast<QMouseEvent*>(e)->globalPosition().toPoint(),
                                canvas_->VertualMouseUp});
            return false;
        }

    private:
        TCanvas2Form* canvas_;
    } log(c);
    const QPoint corner = c->screenPos() + QPoint(5, 5);
    qApp->installEventFilter(&log);
    m->RadioButtonMap->setChecked(true);
    qApp->removeEventFilter(&log);
    // (A press no widget takes is seen again at each parent it travels up to.)
    ASSERT_FALSE(log.presses.isEmpty());
    for (const Press& p : log.presses) {
        EXPECT_EQ(p.at, corner);
        EXPECT_TRUE(p.markedOwn);
    }
    EXPECT_FALSE(c->VertualMouseUp);
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("SetGettingLength")).last().params,
              QVariantList{QStringLiteral("false")});
}

// A left drag in a pause is handed to the page: the picture goes first, then the button is
// released and pressed again, so the new press reaches what lies under the overlay.
TEST_F(RoadWidgets, DragHandOverPressesAgainBelowThePicture) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);

    struct PressSpy : QObject {
        QList<QObject*> receivers;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress)
                receivers << o;
            return false;
        }
    } spy;

    // While a road is traced the map cannot be dragged.
    m->NumberBoxLengthClick(0);
    leftClick({100, 100});
    moveTo({120, 100}, Qt::LeftButton);
    EXPECT_FALSE(c->MapDragging);
    EXPECT_FALSE(c->ImgCanvas->isHidden());
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, {120, 100}); // pause

    pointerTo(screenOf({300, 300}));
    c->ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, {300, 300});
    moveTo({305, 300}, Qt::LeftButton); // 5 pixels: still a click
    EXPECT_FALSE(c->MapDragging);
    qApp->installEventFilter(&spy);
    moveTo({306, 300}, Qt::LeftButton); // 6 pixels: handed over
    EXPECT_TRUE(c->MapDragging);
    EXPECT_TRUE(c->ImgCanvas->isHidden());
    EXPECT_FALSE(c->Timer1->isActive());
    EXPECT_FALSE(c->VertualMouseUp);
    EXPECT_TRUE(c->ImgCapture->isHidden()); // the snapshot goes out of the way too
    QTest::qWait(300);
    platform::buttonUp(x11->display(), platform::MouseButton::Left);
    QTest::qWait(200);
    qApp->removeEventFilter(&spy);
    ASSERT_FALSE(spy.receivers.isEmpty());
    for (QObject* r : spy.receivers)
        EXPECT_NE(r, c->ImgCanvas);
    c->MapDragging = false;
}

// The line drawn before a drag shows shifted by the drag after the route redraw.
TEST_F(RoadWidgets, RouteRedrawKeepsTheLineOnTheMap) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->NumberBoxLengthClick(0);
    leftClick({100, 100});
    moveTo({100, 160});
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, {100, 160});
    ASSERT_EQ(qAlpha(c->Bitmaps.View.pixel(100, 130)), 255);
    const QSize before = c->Bitmaps.RootBTM.size();
    c->Bitmaps.MapScrooledLengthX = 30;
    c->Bitmaps.MapScrooledLengthY = -20;
    c->Bitmaps.MapScrooled = true;
    c->PaintRoot();
    EXPECT_FALSE(c->Bitmaps.MapScrooled);
    EXPECT_EQ(c->Bitmaps.RootBTM.size(), before + QSize(30, 20));
    EXPECT_EQ(qAlpha(c->Bitmaps.View.pixel(130, 110)), 255);
    EXPECT_EQ(c->Bitmaps.View.pixel(100, 130), 0x01FFFFFFu);
    EXPECT_EQ(c->Bitmaps.View.size(), c->ImgCanvas->size());
}

// A zoom too large to rescale the whole route bitmap lets events run; a drag that ends there
// finds the drawings in place and its shift is applied after the zoom, as if it had come next.
TEST_F(RoadWidgets, DragEndingDuringARouteZoomKeepsItsShift) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    overlay::OverlayBitmaps& b = c->Bitmaps;
    const QSize screen = c->screen()->size();
    c->ImgCanvasClear();
    b.RootBTM = overlay::NewClearedBitmap(3 * screen.width(), 3 * screen.height());
    const QPoint centre = b.View.rect().center();
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x)
            b.View.setPixel(centre + QPoint(x, y), 0xFFFF0000);
    b.CopyViewToRoot();
    const long double oldShukushaku = m->OldShukushaku;
    const long double shukushaku = m->Shukushaku;
    m->OldShukushaku = 3; // zoomed in by 1.5
    m->Shukushaku = 2;

    // The same two steps one after the other, on a copy.
    overlay::OverlayBitmaps expected = b;
    expected.MapZoomed = true;
    ASSERT_EQ(expected.PaintRoot(3, 2, screen), overlay::PaintRootStep::Zoom);
    expected.MapScrooledLengthX = 30;
    expected.MapScrooledLengthY = 0;
    expected.MapScrooled = true;
    ASSERT_EQ(expected.PaintRoot(3, 2, screen), overlay::PaintRootStep::Scroll);

    bool dragEnded = false;
    bool viewDuringEvents = false;
    QTimer::singleShot(0, c, [&] {
        // What the message pump does at the end of a map drag.
        viewDuringEvents = !b.View.isNull() && !b.RootBTM.isNull();
        b.MapScrooledLengthX = 30;
        b.MapScrooledLengthY = 0;
        b.MapScrooled = true;
        c->PaintRoot();
        dragEnded = true;
    });
    b.MapZoomed = true;
    c->PaintRoot();
    m->OldShukushaku = oldShukushaku;
    m->Shukushaku = shukushaku;

    ASSERT_TRUE(dragEnded);
    EXPECT_TRUE(viewDuringEvents);
    EXPECT_FALSE(b.MapScrooled);
    EXPECT_FALSE(b.MapZoomed);
    EXPECT_EQ(b.GentenPos, expected.GentenPos);
    EXPECT_EQ(b.RootBTM.size(), expected.RootBTM.size());
    EXPECT_TRUE(b.View == expected.View);
    EXPECT_EQ(qAlpha(b.View.pixel(centre + QPoint(30, 0))), 255); // the mark, zoomed and shifted
    c->ImgCanvasClear();
}

// [Backspace] and [Ctrl]+[Z] reach the measurement the way other keys reach the overlay: they take
// back what was traced since the last click, down to the start, while a text box keeps its own
// [Backspace].
TEST_F(RoadWidgets, UndoKeysTakeBackTracingButLeaveTextBoxesAlone) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    const auto drawn = [c](int x, int y) { return qAlpha(c->Bitmaps.View.pixel(x, y)) == 255; };
    const auto key = [](QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        w->setFocus();
        QTest::keyClick(w, k, mods);
    };
    // Outside a measurement the keys do nothing to it.
    key(c->ImgCanvas, Qt::Key_Backspace);
    EXPECT_FALSE(c->GettingRoadLength);

    // The leg's positions as the tracing appends them on our pages (one per traced point).
    route::LegTrace& trace = m->Route.Trace[0];
    const auto traced = [&trace](int n) {
        for (int i = 0; i < n; ++i)
            trace.push_back({35.0 + i * 0.01, 139.0});
    };
    m->NumberBoxLengthClick(0);
    leftClick({100, 100});
    moveTo({200, 100});
    traced(2);
    pointerTo(screenOf({200, 100}));
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, {200, 100}); // pause: 200 m
    leftClick({200, 100});                                              // resume
    moveTo({200, 100}); // the running figure, as on every move
    const QString atResume = c->LblLength->text();
    moveTo({200, 160});
    traced(1);
    ASSERT_EQ(static_cast<double>(c->MoveLength), 60.0);
    ASSERT_TRUE(drawn(200, 130));

    // A text box keeps its [Backspace] even while a road is traced (a leg's name here).
    QLineEdit* name = m->MemoPoint[1];
    const QString nameBefore = name->text();
    name->setText(QStringLiteral("ab"));
    key(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QStringLiteral("a"));
    EXPECT_EQ(static_cast<double>(c->MoveLength), 60.0);
    name->setText(nameBefore);

    // Since the resume: the 60 pixels and their line go; the pointer is back at the click.
    key(c->ImgCanvas, Qt::Key_Backspace);
    EXPECT_TRUE(c->GettingRoadLength);
    EXPECT_EQ(static_cast<double>(c->MoveLength), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(c->RoadLength), 200.0);
    EXPECT_FALSE(drawn(200, 130));
    EXPECT_TRUE(drawn(150, 100));
    EXPECT_EQ(QCursor::pos(), screenOf({200, 100}));
    EXPECT_EQ(c->OldMousePoint, QPointF(200, 100));
    EXPECT_EQ(c->LblLength->text(), atResume);
    EXPECT_TRUE(g_page->callsNamed(QStringLiteral("RemoveRouteMark")).isEmpty());
    EXPECT_EQ(trace.size(), 2u);

    // Nothing since the resume: the stretch before the pause goes, with its via mark.
    key(c->ImgCanvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(c->GettingRoadLength);
    EXPECT_DOUBLE_EQ(static_cast<double>(c->RoadLength), 0.0);
    EXPECT_FALSE(drawn(150, 100));
    EXPECT_EQ(c->PauseCount, 0);
    EXPECT_EQ(QCursor::pos(), screenOf({100, 100}));
    const auto removed = g_page->callsNamed(QStringLiteral("RemoveRouteMark"));
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].params, QVariantList{QStringLiteral("1.通過地点(1)")});
    EXPECT_TRUE(trace.empty());
    // Ctrl with another key, or nothing left to take back: nothing happens.
    key(c->ImgCanvas, Qt::Key_Backspace, Qt::ShiftModifier);
    key(c->ImgCanvas, Qt::Key_Backspace);
    EXPECT_TRUE(c->GettingRoadLength);
    EXPECT_EQ(c->OldMousePoint, QPointF(100, 100));

    // The leg holds only what is traced afterwards.
    moveTo({130, 100});
    leftClick({130, 100});
    EXPECT_DOUBLE_EQ(static_cast<double>(m->KakuteiRoadLength[0]), 60.0);
    EXPECT_FALSE(c->TraceHist.Active());
}

// A long measurement with many pauses can always take back its last four clicks: the oldest
// click is let go as a new one comes (the history once began anew at the fourth resume, and then
// reached back one click only). Memory stays bounded by five copies of the bitmaps at most: one
// per click that can be taken back and the pause's.
TEST_F(RoadWidgets, UndoAlwaysReachesTheLastFourClicks) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    const auto drawn = [c](double x) {
        return qAlpha(c->Bitmaps.View.pixel(static_cast<int>(x), 100)) == 255;
    };
    const auto undo = [c] {
        c->ImgCanvas->setFocus();
        QTest::keyClick(c->ImgCanvas, Qt::Key_Backspace);
    };
    m->NumberBoxLengthClick(0);
    leftClick({100, 100});
    // Six times: 20 pixels (40 m), a pause and a resume at the stop point.
    constexpr int kResumes = 6;
    for (int i = 1; i <= kResumes; ++i) {
        const QPointF stop(100 + 20 * i, 100);
        moveTo(stop);
        pointerTo(screenOf(stop));
        c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, stop);
        ASSERT_TRUE(c->Pause);
        leftClick(stop);
        ASSERT_TRUE(c->GettingRoadLength);
        EXPECT_LE(c->TraceSnaps.Count(), 4) << "copies after resume " << i;
    }
    moveTo({240, 100});
    g_page->clearRecords();

    // Back to the sixth resume, then the fifth, fourth and third: each time the metres, the line
    // and the pointer as they were at that click, and the via marks of the pauses taken back.
    for (int k = kResumes; k >= kResumes - 3; --k) {
        SCOPED_TRACE(k);
        const double x = 100 + 20 * k;
        undo();
        EXPECT_TRUE(c->GettingRoadLength);
        EXPECT_DOUBLE_EQ(static_cast<double>(c->RoadLength), 40.0 * k);
        EXPECT_EQ(c->OldMousePoint, QPointF(x, 100));
        EXPECT_TRUE(drawn(x - 10));
        EXPECT_FALSE(drawn(x + 10));
        EXPECT_EQ(c->PauseCount, k);
    }
    QStringList removed;
    for (const auto& call : g_page->callsNamed(QStringLiteral("RemoveRouteMark")))
        removed << call.params.value(0).toString();
    EXPECT_EQ(removed,
              (QStringList{QStringLiteral("1.通過地点(6)"), QStringLiteral("1.通過地点(5)"),
                           QStringLiteral("1.通過地点(4)")}));
    // The clicks before the last four were let go: nothing more is taken back.
    undo();
    EXPECT_DOUBLE_EQ(static_cast<double>(c->RoadLength), 120.0);
    EXPECT_EQ(c->OldMousePoint, QPointF(160, 100));
    EXPECT_TRUE(drawn(150));

    leftClick({160, 100});
    EXPECT_DOUBLE_EQ(static_cast<double>(m->KakuteiRoadLength[0]), 120.0);
}

TEST_F(RoadWidgets, TypedSpeedIsClampedAndRetimesItsRows) {
    TZelmar_MainForm* m = g_main;
    m->KakuteiRoadLength[2] = 20000;
    m->GetHours(2); // 20 km at 40 km/h
    m->JikanHyoji(m->Hours[2], m->EditHour[2]);
    ASSERT_EQ(m->EditHour[2]->text(), QStringLiteral("30分"));
    struct Row {
        const char* typed;
        int value;
        const char* hour;
    };
    // "abc" is no number: the box keeps its own; "7.5" is one, but not a whole speed.
    const Row rows[] = {
        {"500", 80, "15分"}, {"abc", 80, "15分"}, {"7.5", 5, "4時間"}, {"20", 20, "1時間"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        m->NumberBoxRoadSpeed->setTextByProgram(QString::fromUtf8(r.typed));
        EXPECT_EQ(m->TrackBar[1].Value, r.value);
        EXPECT_EQ(m->Speed[0], r.value);
        EXPECT_EQ(m->NumberBoxRoadSpeed->text(), QString::number(r.value));
        EXPECT_EQ(m->EditHour[2]->text(), QString::fromUtf8(r.hour));
    }
    // A slider that moves the box does not apply the box's change a second time.
    m->TrackBar[1].Value = 40;
    m->SpeedTrackBarChanged(1);
    EXPECT_EQ(m->NumberBoxRoadSpeed->text(), QStringLiteral("40"));
    EXPECT_FALSE(m->NumberBoxChangedByTrackBar);
    EXPECT_EQ(m->EditHour[2]->text(), QStringLiteral("30分"));
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.config = {{"ChangeCursor", "Value", "1"}, {"ShowRoadLine", "Value", "1"}};
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
