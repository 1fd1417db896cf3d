// Route redraw after a map drag or zoom, on a route bitmap twice the size of a 1920 × 1080
// screen with a 1600 × 900 map view, next to the yardstick of one plain copy of such a bitmap.
// CPU times are the whole process's, since Qt may hand parts of a drawing to its own threads.
#include "overlay/overlay_bitmaps.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using zelmar::overlay::OverlayBitmaps;
using zelmar::overlay::PaintRootStep;

const QSize kScreen(1920, 1080);
const QSize kView(1600, 900);

// A route bitmap with some drawing on it, shared (not copied) into each iteration's state.
QImage routeBitmap(QSize size) {
    QImage image = zelmar::overlay::NewClearedBitmap(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 0), 3));
    for (int i = 0; i < 50; ++i)
        p.drawLine(QPointF(i * 70, 100 + i * 37 % 1900), QPointF(i * 70 + 60, 150 + i * 53 % 1900));
    return image;
}

void prepare(OverlayBitmaps& o, const QImage& root) {
    o.RootBTM = root;
    o.GentenPos = {1000, 600};
}

// One memcpy of the 3840 × 2160 route bitmap into memory already in use.
void BM_MemcpyBaseline(benchmark::State& state) {
    const QImage from = routeBitmap(kScreen * 2);
    QImage to(from.size(), from.format());
    to.fill(0);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PaintRootScroll(benchmark::State& state) {
    const QImage root = routeBitmap(kScreen * 2);
    OverlayBitmaps o;
    o.CreateView(kView);
    for (auto _ : state) {
        prepare(o, root);
        o.MapScrooledLengthX = 30;
        o.MapScrooledLengthY = -20;
        o.MapScrooled = true;
        if (o.PaintRoot(1, 1, kScreen) != PaintRootStep::Scroll)
            state.SkipWithError("no scroll");
        benchmark::DoNotOptimize(o.View.constBits());
    }
}
BENCHMARK(BM_PaintRootScroll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// k = 0.5: the whole route bitmap is shrunk, then grown on the left and top.
void BM_PaintRootZoomOut(benchmark::State& state) {
    const QImage root = routeBitmap(kScreen * 2);
    OverlayBitmaps o;
    o.CreateView(kView);
    for (auto _ : state) {
        prepare(o, root);
        o.MapZoomed = true;
        if (o.PaintRoot(1, 2, kScreen) != PaintRootStep::Zoom)
            state.SkipWithError("no zoom");
        benchmark::DoNotOptimize(o.View.constBits());
    }
}
BENCHMARK(BM_PaintRootZoomOut)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// k = 2: too large as a whole, so only the view is kept, stretched.
void BM_PaintRootZoomInKeepView(benchmark::State& state) {
    const QImage root = routeBitmap(kScreen * 2);
    OverlayBitmaps o;
    o.CreateView(kView);
    for (auto _ : state) {
        prepare(o, root);
        o.MapZoomed = true;
        if (o.PaintRoot(2, 1, kScreen) != PaintRootStep::Zoom)
            state.SkipWithError("no zoom");
        benchmark::DoNotOptimize(o.View.constBits());
    }
}
BENCHMARK(BM_PaintRootZoomInKeepView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// k = 2 on a route bitmap of one screen: the whole bitmap is stretched to twice the screen.
void BM_PaintRootZoomInWhole(benchmark::State& state) {
    const QImage root = routeBitmap(kScreen);
    OverlayBitmaps o;
    o.CreateView(kView);
    for (auto _ : state) {
        o.RootBTM = root;
        o.GentenPos = {100, 100};
        o.MapZoomed = true;
        if (o.PaintRoot(2, 1, kScreen) != PaintRootStep::Zoom)
            state.SkipWithError("no zoom");
        benchmark::DoNotOptimize(o.View.constBits());
    }
}
BENCHMARK(BM_PaintRootZoomInWhole)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
