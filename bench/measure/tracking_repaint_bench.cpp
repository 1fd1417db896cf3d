// One tracing step as the window does it: the segment drawn on the view and the route bitmap,
// the running length text, and the repaint of the picture control around the segment. "Request"
// counts only asking for the repaint; "Painted" also lets the event loop paint it, as happens
// before the next pointer move is delivered. The memo steps on the same path follow: a pen
// stroke and an eraser step on a 1920 × 1080 view, and the pending shape's frame re-sized and
// re-rendered for the next pointer position, each painted. Runs on the offscreen platform.
#include "measure/length_text.h"
#include "measure/move_length.h"
#include "overlay/forms/selection_frame.h"
#include "overlay/memo_shape.h"
#include "overlay/memo_stroke.h"
#include "overlay/overlay_bitmaps.h"
#include "shell/image_control.h"

#include <QApplication>
#include <QPen>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace zelmar;

void step(benchmark::State& state, bool paint) {
    shell::TImageControl view;
    view.resize(1600, 900);
    view.show();
    overlay::OverlayBitmaps o;
    o.CreateView(QSize(1600, 900));
    o.RootBTM = overlay::NewClearedBitmap(3840, 2160);
    o.GentenPos = {1000, 600};
    // The control paints the bitmaps' view, as the overlay's picture does.
    view.paintFrom(&o.View);
    const QPen pen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    long double moveLength = 0;
    QPointF last(200, 200);
    int i = 0;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const QPointF next(200 + (i % 1000) * 1.2, 200 + 300 * std::sin(i * 0.01));
        ++i;
        moveLength += measure::GetMoveLength(last, next);
        o.DrawRoadSegment(last, next, pen);
        benchmark::DoNotOptimize(
            measure::RunningLengthText(moveLength * 3.6764L, false, false).text());
        view.update(QRectF(last, next).normalized().toAlignedRect().adjusted(-4, -4, 4, 4));
        if (paint)
            QCoreApplication::processEvents();
        last = next;
    }
}

void BM_TrackingStepRepaintRequest(benchmark::State& state) {
    step(state, false);
}
void BM_TrackingStepRepaintPainted(benchmark::State& state) {
    step(state, true);
}
BENCHMARK(BM_TrackingStepRepaintRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackingStepRepaintPainted)->Unit(benchmark::kMicrosecond);

const QSize kFullView(1920, 1080);

// A pen (or eraser) step of the memo tools on a 1920 × 1080 view and a route bitmap of twice
// the screen, with the picture control's repaint of the touched rectangle, painted.
void memoStep(benchmark::State& state, bool eraser) {
    shell::TImageControl view;
    view.resize(kFullView);
    view.show();
    overlay::OverlayBitmaps o;
    o.CreateView(kFullView);
    o.RootBTM = overlay::NewClearedBitmap(kFullView * 2);
    o.GentenPos = {960, 540};
    if (eraser) { // something to rub out
        o.View.fill(0xFF87CEEBu);
        o.RootBTM.fill(0xFF87CEEBu);
    }
    view.paintFrom(&o.View);
    const overlay::MemoPen pen{0xFF87CEEBu, 3, overlay::LineStyle::Solid};
    QPointF last(200, 200);
    int i = 0;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // 8 pixels on: past the width threshold, as a pointer moving at speed gives.
        const QPointF next(200 + (i % 200) * 8, 540 + 300 * std::sin(i * 0.05));
        ++i;
        const QRect touched = overlay::MemoStrokeStep(o, last, next, pen, eraser);
        if (touched.isEmpty())
            state.SkipWithError("no step");
        view.update(touched);
        QCoreApplication::processEvents();
    }
}
void BM_MemoPenStepPainted(benchmark::State& state) {
    memoStep(state, false);
}
void BM_MemoEraserStepPainted(benchmark::State& state) {
    memoStep(state, true);
}
BENCHMARK(BM_MemoPenStepPainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoEraserStepPainted)->Unit(benchmark::kMicrosecond);

// The pending shape follows the pointer: the frame re-sized to the drag, the shape (an arrow
// with two heads, dashed, or an ellipse) rendered into its bitmap, and the frame painted over a
// 1920 × 1080 overlay. The drag grows to about 600 × 400 pixels.
void pendingFrame(benchmark::State& state, overlay::MemoTool tool) {
    QWidget overlayWidget;
    overlayWidget.resize(kFullView);
    shell::TSelectionFrame frame(&overlayWidget);
    auto* rect = new shell::TSelectionRect(&frame);
    overlayWidget.show();
    const overlay::MemoPen pen{0xFF87CEEBu, 3, overlay::LineStyle::Dash};
    const QPointF S(300, 300);
    int i = 0;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const QPointF P(S.x() + 100 + (i % 500), S.y() + 50 + (i % 350));
        ++i;
        frame.setFrame({overlay::FrameForDrag(S, P, 0), 0});
        overlay::DrawRectMemoShape(rect->Bitmap, tool, pen, frame.Rect().size(), S, P);
        rect->update();
        QCoreApplication::processEvents();
    }
}
void BM_PendingArrowFramePainted(benchmark::State& state) {
    pendingFrame(state, overlay::MemoTool::BothArrow);
}
void BM_PendingEllipseFramePainted(benchmark::State& state) {
    pendingFrame(state, overlay::MemoTool::Ellipse);
}
BENCHMARK(BM_PendingArrowFramePainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PendingEllipseFramePainted)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
