/*
 * Saves a picture in three stages, each of which can end the call with a message for the user: the
 * format is read from the file name, the picture is encoded in memory, and the bytes are written
 * atomically.
 */
#include "output/map_picture_file.h"

#include "output/picture_format.h"
#include "platform/bmp_writer.h"
#include "platform/jpeg_writer.h"
#include "platform/png_writer.h"

#include <QFileInfo>

namespace zelmar::output {

platform::WriteError saveMapPicture(const QImage& picture, const QString& fileName,
                                    double compression) {
    // Settled first, so an extension without a format costs no encoding and leaves the disk
    // untouched.
    const auto format = pictureFormatOf(fileName);
    if (!format)
        return QStringLiteral("「.%1」のファイルには保存できません。\n"
                              "拡張子を「.bmp」「.png」「.jpg」のどれかにしてください。")
            .arg(QFileInfo(fileName).suffix());
    platform::EncodedImage encoded;
    switch (*format) {
    case PictureFormat::Bmp:
        // Only the bytes are set here; if they come back empty, the message below has no reason
        // after its first line.
        encoded.bytes = platform::encodeBmp32(picture);
        break;
    case PictureFormat::Jpeg:
        encoded = platform::encodeJpeg(picture, jpegQuality(compression));
        break;
    case PictureFormat::Png:
        encoded = platform::encodePng(picture, pngLevel(compression), platform::PngChannels::Rgb);
        break;
    }
    if (!encoded.ok())
        return QStringLiteral("地図経路・メモ画像を作れませんでした。\n") + encoded.error;
    // A WriteError that holds a value means failure, so the condition is true when the write
    // failed.
    if (const auto error = platform::writeFileAtomically(fileName, encoded.bytes))
        return QStringLiteral("地図経路・メモ画像を保存できませんでした。\n") + *error;
    return std::nullopt;
}

} // namespace zelmar::output
