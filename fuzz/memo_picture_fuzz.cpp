// A memo picture is whatever file the user picks in the open dialog (a PNG from anywhere, or
// any other file). Any bytes go the way a loaded memo goes: decoded as the program decodes it,
// laid centred over the drawing area, and saved again as the memo state's PNG. Beyond "no
// crash, no undefined behaviour", these rules hold for every picture that decodes:
//  - the view is the drawing area's size, holds the picture's pixels as they are where it lies
//    and the cleared colour elsewhere, and the route bitmap is a copy of it;
//  - the view saved as the memo state's PNG reads back pixel for pixel, alpha included.
#include "fuzz/fuzz_check.h"
#include "overlay/bitmap_ops.h"
#include "overlay/memo_image.h"
#include "overlay/overlay_bitmaps.h"
#include "platform/png_writer.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace {

using namespace zelmar;
using overlay::kBitmapFormat;
using overlay::kClearColor;

using zelmar::fuzz::check;

void checkPlaced(const overlay::OverlayBitmaps& b, const QImage& picture, QSize view) {
    check(b.View.size() == view && b.View.format() == kBitmapFormat, "the view fills the area");
    check(b.RootBTM == b.View, "the route bitmap is the view");
    const QImage source = picture.convertToFormat(kBitmapFormat);
    const overlay::CenterCopy copy = overlay::centerCopy(source.size(), view);
    const QRect placed(copy.destination, copy.source.size());
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const QPoint p(x, y);
            const QRgb want = placed.contains(p)
                                  ? source.pixel(copy.source.topLeft() + (p - placed.topLeft()))
                                  : kClearColor;
            check(b.View.pixel(p) == want, "the picture's pixels as they are, cleared elsewhere");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return -1;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The loader's own call: any format Qt can read, as the file's bytes say.
    QImage picture;
    if (!picture.loadFromData(bytes) || picture.isNull())
        return 0;
    // Drawing areas smaller and larger than most pictures, so that both crop and margin happen.
    const QSize view(8 + static_cast<int>(size % 41), 6 + static_cast<int>((size / 41) % 37));
    overlay::OverlayBitmaps b;
    overlay::PlaceMemoImage(b, picture, view);
    checkPlaced(b, picture, view);

    const platform::EncodedImage saved =
        platform::encodePng(b.View, std::nullopt, platform::PngChannels::Rgba);
    check(saved.ok(), "the view is saved");
    QImage back;
    check(back.loadFromData(saved.bytes, "PNG"), "the saved PNG decodes");
    check(back.convertToFormat(kBitmapFormat) == b.View, "the saved PNG reads back as the view");
    return 0;
}
