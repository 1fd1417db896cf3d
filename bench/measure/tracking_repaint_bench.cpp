// One tracing step as the window does it: the segment drawn on the view and the route bitmap,
// the running length text, and the repaint of the picture control around the segment. "Request"
// counts only asking for the repaint; "Painted" also lets the event loop paint it, as happens
// before the next pointer move is delivered. Runs on the offscreen platform.
#include "measure/length_text.h"
#include "measure/move_length.h"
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
    const QPen pen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    long double moveLength = 0;
    QPointF last(200, 200);
    int i = 0;
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const QPointF next(200 + (i % 1000) * 1.2, 200 + 300 * std::sin(i * 0.01));
        ++i;
        moveLength += measure::GetMoveLength(last, next);
        // The window lends its bitmap to the logic by moving it, as the overlay does.
        o.View = std::move(view.Bitmap);
        if (o.View.isNull())
            o.View = overlay::NewClearedBitmap(1600, 900);
        o.DrawRoadSegment(last, next, pen);
        view.Bitmap = std::move(o.View);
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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
