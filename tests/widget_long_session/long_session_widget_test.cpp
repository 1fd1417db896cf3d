// Long sessions on the real windows with a scripted map page (Xvfb): a thousand map drags and
// wheel zooms while a road is traced and memos are drawn, and a day of the overlay's 100 ms timer,
// each measured by the process's resident size. The bounds are far above what the steady state
// moves by and far below what one bitmap kept per step would add, so they catch leaks, not noise.
#include "mapview/fake_map_browser.h"
#include "overlay/bitmap_memory.h"
#include "overlay/overlay_bitmaps.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

constexpr double kMiB = 1024.0 * 1024.0;

// The resident size of this process, in MiB.
double residentMiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(::getpagesize()) / kMiB
                             : 0;
}

TCanvas2Form* canvas() {
    return g_main->Canvas2Form;
}

// The page's zoom label for a zoom level: 200 m per 100 pixels at 15, doubling per level out.
QString zoomLabel(int zoom) {
    const double d = 200.0 * std::pow(2.0, 15 - zoom);
    return QStringLiteral("ZoomLevel:%1;roadmap D = %2").arg(zoom).arg(d, 0, 'f', 3);
}

void leftClick(QPointF p) {
    TCanvas2Form* c = canvas();
    QCursor::setPos(c->ImgCanvas->mapToGlobal(p.toPoint()));
    c->ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasMouseUp(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasClick();
}
void moveTo(QPointF p, Qt::MouseButtons buttons = Qt::NoButton) {
    canvas()->ImgCanvasMouseMove(buttons, Qt::NoModifier, p);
}
void rightDrag(QPointF from, QPointF to) {
    TCanvas2Form* c = canvas();
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, from);
    for (int i = 1; i <= 8; ++i)
        c->ImgCanvasMouseMove(Qt::RightButton, Qt::NoModifier, from + (to - from) * i / 8);
    c->ImgCanvasMouseUp(Qt::RightButton, Qt::NoModifier, to);
}

// The end of a map drag as the message pump handles it: the page's drag distance shifts the route
// bitmap.
void mapDragged(QPointF by) {
    overlay::OverlayBitmaps& b = canvas()->Bitmaps;
    b.MapScrooledLengthX = by.x();
    b.MapScrooledLengthY = by.y();
    b.TotalMapScrooledLengthX += by.x();
    b.TotalMapScrooledLengthY += by.y();
    b.MapScrooled = true;
    canvas()->PaintRoot();
}

// Drags go round: right, down, left, up, 40 of 150 pixels each way, so that the route bitmap
// grows to its bound on every side.
QPointF dragOf(int i) {
    static const QPointF ways[] = {{150, 0}, {0, 150}, {-150, 0}, {0, -150}};
    return ways[(i / 40) % 4];
}
// A zoom comes with the drag in every other block of 160 rounds: a zoom rescales the route bitmap
// to at most twice the screen, so the drags alone take it to its bound.
bool zoomsIn(int round) {
    return (round / 160) % 2 == 1;
}

class LongSession : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        m->RadioButtonGoogle->setChecked(true);
        m->RadioButtonMap->setChecked(true);
        m->IsChangeCursor = false;
        g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                            zoomLabel(15));
        g_page->setTagValue(QStringLiteral("map_state"), QStringLiteral("value"),
                            QStringLiteral("settled"));
        for (const char* tag : {"offsetLeft", "offsetTop"})
            g_page->setTagValue(QStringLiteral("map_canvas"), QLatin1String(tag),
                                QStringLiteral("0"));
        g_page->onCall(QStringLiteral("ChangeZoom"), [](const QVariantList& params) {
            g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                                zoomLabel(params.value(0).toInt()));
        });
        g_page->clearRecords();
        canvas()->Timer1->stop();
    }
    void TearDown() override {
        g_main->RadioButtonMap->setChecked(true);
        g_page->clearRecords();
    }
};

// Traced road with a pause and a drag in each round (and a zoom in every other block of rounds),
// resumed after; then memo strokes with the same drags and zooms. Memory after the first blocks
// with and without zooms (the route bitmap at its bound by then, the recycled blocks in use) and
// after the third such pair and all thousand rounds differ by less than the bound.
TEST_F(LongSession, AThousandDragsAndZoomsWhileMeasuringAndDrawingKeepMemoryBounded) {
    constexpr int kRounds = 1000;
    constexpr int kWarmUp = 320;
    constexpr int kSamePhase = 960; // two more pairs of blocks after the warm-up
    // 64 MiB of slack plus the copies taking back a traced road may hold: five copies of the
    // bitmaps at most (one per click that can be taken back, the last four, and the pause's), at
    // their three-screen bound (about 72 MiB each on this screen).
    constexpr double kBoundMiB = 64 + 5 * 72;
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    const double start = residentMiB();
    double warm = 0, peak = 0, samePhase = 0;
    QSize largestRoute;
    int zooms = 0;
    QElapsedTimer clock;
    clock.start();

    m->RadioButtonSokutei->setChecked(true);
    c->Timer1->stop();
    ASSERT_GT(static_cast<double>(m->Shukushaku), 0.0);
    m->NumberBoxLengthClick(0);
    const QPointF centre(c->ImgCanvas->width() / 2.0, c->ImgCanvas->height() / 2.0);
    leftClick(centre);
    ASSERT_TRUE(c->GettingRoadLength);

    for (int i = 0; i < kRounds; ++i) {
        const bool measuring = i < kRounds / 2;
        if (i == kRounds / 2) {
            // Right press: the trace pauses; then memo mode for the second half.
            c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, centre);
            m->RadioButtonMemo->setChecked(true);
            c->Timer1->stop();
        }
        const QPointF at = centre + QPointF(((i * 37) % 200) - 100, ((i * 53) % 160) - 80);
        if (measuring) {
            for (int s = 1; s <= 4; ++s)
                moveTo(at + QPointF(10 * s, 6 * s));
            c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, at + QPointF(40, 24));
            ASSERT_TRUE(c->Pause) << i;
        } else {
            rightDrag(at, at + QPointF(60, -30));
        }
        mapDragged(dragOf(i));
        // Zoom in and out again in turn, one wheel notch at a time.
        if (zoomsIn(i)) {
            c->ImgCanvasMouseWheel(i % 2 == 0 ? 120 : -120);
            c->Timer1->stop();
            ++zooms;
        }
        if (measuring) {
            leftClick(at); // resume
            ASSERT_TRUE(c->GettingRoadLength) << i;
            ASSERT_LE(c->TraceSnaps.Count(), 4) << i; // and the pause's copy: five at most
        }
        if (c->Bitmaps.RootBTM.width() * c->Bitmaps.RootBTM.height() >
            largestRoute.width() * largestRoute.height())
            largestRoute = c->Bitmaps.RootBTM.size();
        if (i % 50 == 49) {
            g_page->clearRecords();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        if (i == kWarmUp - 1)
            warm = residentMiB();
        if (i == kSamePhase - 1)
            samePhase = residentMiB();
        if (i % 40 == 39)
            peak = std::max(peak, residentMiB());
    }
    QCoreApplication::processEvents();
    const double end = residentMiB();
    const QSize screen = c->screen()->size();
    const QSize cap = screen * overlay::kMaxRouteScreens;
    std::printf("%d drags and %d zooms: resident size %.1f MiB at the start, %.1f after %d "
                "rounds, %.1f after %d, %.1f after %d (%.1f s), at most %.1f; largest route bitmap "
                "%dx%d (%.1f MiB), its bound "
                "%dx%d (%.1f MiB) on a "
                "%dx%d screen; %zu recycled blocks kept\n",
                kRounds, zooms, start, warm, kWarmUp, samePhase, kSamePhase, end, kRounds,
                clock.elapsed() / 1000.0, peak, largestRoute.width(), largestRoute.height(),
                largestRoute.width() * largestRoute.height() * 4 / kMiB, cap.width(), cap.height(),
                cap.width() * cap.height() * 4 / kMiB, screen.width(), screen.height(),
                overlay::KeptBitmapBlocks());
    EXPECT_LE(largestRoute.width(), cap.width());
    EXPECT_LE(largestRoute.height(), cap.height());
    EXPECT_LT(samePhase - warm, kBoundMiB) << "grew from " << warm << " to " << samePhase;
    EXPECT_LT(end - warm, kBoundMiB) << "grew from " << warm << " to " << end << " MiB";
}

// 864,000 ticks of 100 ms, a third of them in each mode, with events handled every thousand.
TEST_F(LongSession, ADayOfTimerTicksDoesNotGrow) {
    constexpr int kTicks = 24 * 60 * 60 * 10;
    constexpr int kWarmUp = 10000;
    constexpr double kBoundMiB = 8;
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    QRadioButton* modes[] = {m->RadioButtonMap, m->RadioButtonSokutei, m->RadioButtonMemo};
    double warm = 0;
    QElapsedTimer clock;
    clock.start();
    for (int t = 0; t < kTicks; ++t) {
        if (t % (kTicks / 3) == 0) {
            modes[t / (kTicks / 3)]->setChecked(true);
            c->Timer1->stop();
        }
        c->Timer1Timer();
        if (t % 1000 == 999) {
            g_page->clearRecords();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        if (t == kWarmUp - 1)
            warm = residentMiB();
    }
    QCoreApplication::processEvents();
    const double end = residentMiB();
    std::printf("a day of timer ticks: resident size %.1f MiB after %d ticks, %.1f after %d "
                "(%.1f s)\n",
                warm, kWarmUp, end, kTicks, clock.elapsed() / 1000.0);
    EXPECT_LT(end - warm, kBoundMiB) << "grew from " << warm << " to " << end << " MiB";
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.config = {{"ShowRoadLine", "Value", "1"}};
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
