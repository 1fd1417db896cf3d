// The area fill on a 1920 × 1080 bitmap that is one region from edge to edge (every row is
// reached and every pixel written), against a plain copy of the same pixels measured in the same
// run.
#include "overlay/area_fill.h"
#include "overlay/bitmap_ops.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace zelmar::overlay;

const QSize kBitmap(1920, 1080);

void BM_FillAreaWholeBitmap(benchmark::State& state) {
    QImage image = NewClearedBitmap(kBitmap);
    // Alternating colours: each fill finds the whole bitmap in the previous colour.
    const QRgb colours[2] = {0xFF87CEEBu, 0x30FF0000u};
    int i = 0;
    for (auto _ : state) {
        const QRect written = FillArea(image, QPointF(960, 540), colours[i++ % 2]);
        if (written.size() != kBitmap)
            state.SkipWithError("not the whole bitmap");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillAreaWholeBitmap)->Unit(benchmark::kMillisecond);

// Baseline: copying the bitmap's pixels once.
void BM_CopyBitmapPixels(benchmark::State& state) {
    const QImage from = NewClearedBitmap(kBitmap);
    QImage to = NewClearedBitmap(kBitmap);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBitmapPixels)->Unit(benchmark::kMillisecond);

} // namespace
