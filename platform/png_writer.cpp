#include "platform/png_writer.h"

#include <csetjmp>

#include <png.h>

namespace zelmar::platform {
namespace {

struct Sink {
    QByteArray* bytes;
};

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void onFlush(png_structp) {}

// libpng's own words are not the user's: the caller says what failed.
[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything with a destructor lives in the caller; between setjmp and longjmp only C objects.
bool compress(const QImage& pixels, std::optional<int> level, bool alpha, Sink* sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, onWrite, onFlush);
    if (level)
        png_set_compression_level(png, *level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()),
                 static_cast<png_uint_32>(pixels.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height(); ++y)
        png_write_row(png, pixels.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

EncodedImage encodePng(const QImage& image, std::optional<int> level, PngChannels channels) {
    EncodedImage out;
    if (image.isNull()) {
        out.error = kNoPictureMessage;
        return out;
    }
    const bool alpha = channels == PngChannels::Rgba;
    // RGBA8888 (not premultiplied) and RGB888 are byte-ordered R, G, B(, A): PNG's own order.
    const QImage pixels =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QByteArray bytes;
    Sink sink{&bytes};
    if (compress(pixels, level, alpha, &sink))
        out.bytes = std::move(bytes);
    else
        out.error = kEncodeFailedMessage;
    return out;
}

} // namespace zelmar::platform
