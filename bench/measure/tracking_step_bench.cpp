// One step of tracing a road: the pixel length of the move, the running length text and the
// segment drawn on the view and on the route bitmap (twice a 1920 × 1080 screen).
#include "measure/length_text.h"
#include "measure/move_length.h"
#include "overlay/overlay_bitmaps.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace zelmar;

void BM_TrackingStep(benchmark::State& state) {
    overlay::OverlayBitmaps o;
    o.CreateView(QSize(1600, 900));
    o.RootBTM = overlay::NewClearedBitmap(3840, 2160);
    o.GentenPos = {1000, 600};
    const QPen pen(QColor(255, 0, 0), static_cast<qreal>(state.range(0)), Qt::SolidLine,
                   Qt::RoundCap, Qt::RoundJoin);
    const long double shukushaku = 3.6764L;
    long double moveLength = 0;
    QPointF last(200, 200);
    int i = 0;
    for (auto _ : state) {
        // A wandering pointer, 5 to 9 pixels per move.
        const QPointF next(200 + (i % 1000) * 1.2, 200 + 300 * std::sin(i * 0.01));
        ++i;
        moveLength += measure::GetMoveLength(last, next);
        o.DrawRoadSegment(last, next, pen);
        benchmark::DoNotOptimize(
            measure::RunningLengthText(moveLength * shukushaku, false, false).text());
        last = next;
    }
}
BENCHMARK(BM_TrackingStep)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_GetMoveLength(benchmark::State& state) {
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(measure::GetMoveLength(measure::SinglePoint{x, 7.5f},
                                                        measure::SinglePoint{3.25f, -9.0f}));
        x += 0.5f;
    }
}
BENCHMARK(BM_GetMoveLength);

} // namespace
