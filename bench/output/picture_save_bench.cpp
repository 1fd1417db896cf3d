// Saving a 1920 × 1080 map capture at compression 50 (JPEG quality 50, zlib level 5) against the
// same encoders with the libraries' defaults (quality 75, level 6), and loading a memo state of
// that size against decoding its picture alone.
#include "output/picture_format.h"
#include "overlay/memo_image.h"
#include "overlay/memo_state.h"
#include "platform/atomic_file.h"
#include "platform/jpeg_writer.h"
#include "platform/png_writer.h"

#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zelmar;

// Goes through output::jpegQuality and output::pngLevel, so the JPEG and PNG cases start from one
// setting.
constexpr double kCompression = 50;
const QSize kCapture(1920, 1080);

// Land and water areas, roads, a drawn route and some noise: what a map capture holds.
QImage mapCapture() {
    QImage img(kCapture, QImage::Format_ARGB32);
    img.fill(QColor(236, 232, 222));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(170, 210, 240));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(1500, 300), 400, 250);
    p.setBrush(QColor(200, 230, 190));
    p.drawRect(200, 600, 500, 300);
    // The modulo wraps line ends back into the picture: at i = 52 the top end is 52 * 37 = 1924,
    // so x becomes 4. Every fifth i, starting with 0, gives the wide coloured line, the others the
    // narrow white one.
    for (int i = 0; i < 60; ++i) {
        p.setPen(QPen(i % 5 ? QColor(255, 255, 255) : QColor(250, 200, 90), i % 5 ? 4 : 8));
        p.drawLine(QPointF(i * 37 % 1920, 0), QPointF((i * 97 + 400) % 1920, 1080));
        p.drawLine(QPointF(0, i * 23 % 1080), QPointF(1920, (i * 61 + 200) % 1080));
    }
    p.setPen(QPen(QColor(255, 0, 0), 3));
    // Each segment advances 30 pixels, with y between 500 and 589. The ends need not meet: segment
    // 0 stops at y 500 and segment 1 starts at 517.
    for (int i = 0; i < 40; ++i)
        p.drawLine(QPointF(300 + i * 30, 500 + (i * 17) % 90),
                   QPointF(330 + i * 30, 500 + (i * 29) % 90));
    // The painter has to be finished before setPixel changes the image it was drawing on.
    p.end();
    // A fixed seed gives the same noise in every run, so timings from different runs are for equal
    // pixels.
    quint32 seed = 7;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 5) {
            // Unsigned arithmetic wraps at 32 bits. The first step gives 3429651764; its upper
            // half is 52332, a multiple of 7, so d is -3. d stays within -3 to 3, and the clamp
            // keeps red a valid byte.
            seed = seed * 1103515245u + 12345u;
            const QRgb c = img.pixel(x, y);
            const int d = static_cast<int>((seed >> 16) % 7) - 3;
            img.setPixel(x, y, qRgb(std::clamp(qRed(c) + d, 0, 255), qGreen(c), qBlue(c)));
        }
    return img;
}

// Drawn on the first call and kept, so the four encoder cases all get the same pixels.
const QImage& capture() {
    static const QImage img = mapCapture();
    return img;
}

void BM_JpegCompression50(benchmark::State& state) {
    const int quality = output::jpegQuality(kCompression);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::encodeJpeg(capture(), quality).bytes.size());
}
BENCHMARK(BM_JpegCompression50)->Unit(benchmark::kMillisecond);

void BM_JpegLibraryDefaults(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::encodeJpeg(capture(), std::nullopt).bytes.size());
}
BENCHMARK(BM_JpegLibraryDefaults)->Unit(benchmark::kMillisecond);

void BM_PngCompression50(benchmark::State& state) {
    const int level = output::pngLevel(kCompression);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::encodePng(capture(), level, platform::PngChannels::Rgb).bytes.size());
}
BENCHMARK(BM_PngCompression50)->Unit(benchmark::kMillisecond);

// Keeps the Rgb channels of the compression 50 case, so the two calls differ only in the level.
void BM_PngLibraryDefaults(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            platform::encodePng(capture(), std::nullopt, platform::PngChannels::Rgb).bytes.size());
}
BENCHMARK(BM_PngLibraryDefaults)->Unit(benchmark::kMillisecond);

// A memo state of a 1920 × 1080 drawing area in a folder of its own.
struct SavedMemo {
    // Must stay declared before image: members are initialised in this order, and image takes its
    // path from dir. Destroying dir removes the folder and its files.
    QTemporaryDir dir;
    QString image;
    SavedMemo() : image(dir.filePath(QStringLiteral("trip.png"))) {
        QImage drawing = overlay::NewClearedBitmap(kCapture);
        QPainter p(&drawing);
        p.setPen(QPen(QColor(255, 0, 0), 3));
        for (int i = 0; i < 200; ++i)
            p.drawLine(QPointF(i * 9, 300 + (i * 37) % 400),
                       QPointF(i * 9 + 9, 300 + (i * 53) % 400));
        p.end();
        const auto png = platform::encodePng(drawing, std::nullopt, platform::PngChannels::Rgba);
        platform::writeFileAtomically(image, png.bytes);
        overlay::MemoData d;
        d.MapNo = 0;
        overlay::writeMemoSection(image, d);
    }
};

// Written on the first call and kept until the program ends. Both memo cases call this before
// their loops, so making the files is not timed.
const SavedMemo& savedMemo() {
    static const SavedMemo memo;
    return memo;
}

// The section read, the picture decoded and laid over a drawing area of the same size.
void BM_MemoStateLoad(benchmark::State& state) {
    const SavedMemo& memo = savedMemo();
    overlay::OverlayBitmaps bitmaps;
    for (auto _ : state) {
        const auto data = overlay::readMemoSection(memo.image, overlay::MemoData{});
        QImage picture;
        if (!data || !picture.load(memo.image))
            state.SkipWithError("memo state not readable");
        overlay::PlaceMemoImage(bitmaps, picture, kCapture);
        benchmark::DoNotOptimize(bitmaps.RootBTM.constBits());
    }
}
BENCHMARK(BM_MemoStateLoad)->Unit(benchmark::kMillisecond);

// Baseline: decoding the picture alone.
void BM_MemoPictureDecodeOnly(benchmark::State& state) {
    const SavedMemo& memo = savedMemo();
    for (auto _ : state) {
        QImage picture;
        picture.load(memo.image);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_MemoPictureDecodeOnly)->Unit(benchmark::kMillisecond);

} // namespace
