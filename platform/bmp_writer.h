#pragma once
// Windows bitmap files, 32 bits per pixel: the picture as the screen showed it, byte for byte.
#include <QByteArray>
#include <QImage>

namespace zelmar::platform {

// A BMP file: 14-byte file header, 40-byte information header (no compression), rows bottom-up,
// each pixel blue, green, red, alpha. An empty array for a null image.
QByteArray encodeBmp32(const QImage& image);

} // namespace zelmar::platform
