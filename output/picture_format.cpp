/*
 * Links file names, dialog filter indexes and the compression setting to picture formats and
 * encoder parameters; the dialog suffixes come from the same index mapping that completes a typed
 * name, so the two agree.
 */
#include "output/picture_format.h"

#include "measure/rounding.h"

#include <QFileInfo>

#include <algorithm>

namespace zelmar::output {

QString extensionForFilterIndex(int filterIndex) {
    switch (filterIndex) {
    case 2:
        return QStringLiteral(".bmp");
    case 3:
        return QStringLiteral(".png");
    default:
        return QStringLiteral(".jpg");
    }
}

QStringList dialogSuffixes() {
    QStringList suffixes;
    // Gives jpg, bmp, png, jpg; mid(1) drops the dot.
    for (int filterIndex = 1; filterIndex <= 4; ++filterIndex)
        suffixes << extensionForFilterIndex(filterIndex).mid(1);
    return suffixes;
}

QString withPictureExtension(const QString& fileName, int filterIndex) {
    // Anything after the last dot counts as an extension: "map.v2" stays as it is, and
    // pictureFormatOf then finds no format for it.
    if (!QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + extensionForFilterIndex(filterIndex);
}

std::optional<PictureFormat> pictureFormatOf(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (ext == QLatin1String("png"))
        return PictureFormat::Png;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    return std::nullopt;
}

int jpegQuality(double v) {
    // 30 gives quality 70; a setting of 100 would give 0 and is raised to 1.
    return static_cast<int>(std::clamp<std::int64_t>(100 - measure::Round(v), 1, 100));
}

int pngLevel(double v) {
    // 25 gives 2.5, rounded to the even 2; 99 gives 9.9, rounded to 10 and cut to 9.
    return static_cast<int>(std::clamp<std::int64_t>(measure::Round(v / 10.0), 0, 9));
}

} // namespace zelmar::output
