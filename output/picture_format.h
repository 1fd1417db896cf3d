#pragma once
// Which kind of picture file a name asks for, the extension a dialog's file type adds, and how the
// compression setting of the settings tab turns into JPEG quality and zlib level.
#include <QString>
#include <QStringList>

#include <optional>

namespace zelmar::output {

enum class PictureFormat { Bmp, Png, Jpeg };

// The save dialog's file types, as "label|patterns" pairs; filter index 1 is the first pair.
inline const QString kMapPictureFilter = QStringLiteral(
    "ピクチャファイル(*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg|ビットマップ(*.bmp)|*.bmp|"
    "PNGファイル(*.png)|*.png|JPEGファイル(*.jpg)|*.jpg");

// The extension added to a name typed without one, by the chosen file type (1-based): 2 ".bmp",
// 3 ".png", anything else ".jpg".
QString extensionForFilterIndex(int filterIndex);

// The extensions of the dialog's four file types without their dots, by filter index from 0, for
// the dialog to add before it asks about replacing a file.
QStringList dialogSuffixes();

// fileName as typed, with the file type's extension appended when it has none.
QString withPictureExtension(const QString& fileName, int filterIndex);

// By extension, in any letter case; ".jpeg" is a JPEG too. Nothing for any other extension.
std::optional<PictureFormat> pictureFormatOf(const QString& fileName);

// The compression setting v (0 to 99): JPEG quality 100 − Round(v), at least 1; zlib level
// Round(v / 10), at most 9 (Round takes halves to the even neighbour).
int jpegQuality(double v);
int pngLevel(double v);

} // namespace zelmar::output
