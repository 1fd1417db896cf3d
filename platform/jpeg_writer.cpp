/*
 * Compresses a picture to JPEG in memory. encodeJpeg converts it to packed RGB and passes compress
 * an empty buffer for libjpeg to allocate, then copies the result into a QByteArray. A fatal
 * libjpeg error jumps back into compress, which returns false.
 */
#include "platform/jpeg_writer.h"

#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>

namespace zelmar::platform {
namespace {

struct ErrorManager {
    // Must stay the first member: libjpeg keeps a pointer to pub, and onError casts it back to the
    // whole struct to reach jump.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg's own words are not the user's: the caller says what failed.
[[noreturn]] void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr) {} // warnings are not the user's business

// Everything with a destructor lives in the caller; between setjmp and longjmp only C objects.
bool compress(const QImage& rgb, std::optional<int> quality, unsigned char** buffer,
              unsigned long* size) {
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = onMessage;
    // Set before the first call that can fail; cinfo starts zeroed, so destroying it works even if
    // its creation failed.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space and resets the quantisation tables, so the quality has to be set after
    // it.
    jpeg_set_defaults(&cinfo);
    if (quality)
        jpeg_set_quality(&cinfo, *quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // QImage pads rows to four bytes (3 pixels hold 9 bytes but take 12), so each row is
        // looked up on its own.
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

EncodedImage encodeJpeg(const QImage& image, std::optional<int> quality) {
    EncodedImage out;
    if (image.isNull()) {
        out.error = kNoPictureMessage;
        return out;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (compress(rgb, quality, &buffer, &size))
        out.bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    else
        out.error = kEncodeFailedMessage;
    std::free(buffer);
    return out;
}

} // namespace zelmar::platform
