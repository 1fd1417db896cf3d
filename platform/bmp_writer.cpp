#include "platform/bmp_writer.h"

#include <QtEndian>

namespace zelmar::platform {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kPixelsPerMetre = 3780; // 96 dots per inch, as the screen

void put16(char*& p, quint16 v) {
    qToLittleEndian(v, p);
    p += 2;
}
void put32(char*& p, quint32 v) {
    qToLittleEndian(v, p);
    p += 4;
}

} // namespace

QByteArray encodeBmp32(const QImage& image) {
    if (image.isNull())
        return {};
    // ARGB32 is B, G, R, A in memory on a little-endian machine; converted per pixel below so
    // that the byte order holds everywhere.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    const quint32 w = static_cast<quint32>(src.width());
    const quint32 h = static_cast<quint32>(src.height());
    const quint32 rowBytes = w * 4;
    const quint32 pixelBytes = rowBytes * h;
    const quint32 offset = kFileHeaderSize + kInfoHeaderSize;

    QByteArray out(static_cast<qsizetype>(offset + pixelBytes), Qt::Uninitialized);
    char* p = out.data();
    *p++ = 'B';
    *p++ = 'M';
    put32(p, offset + pixelBytes);
    put32(p, 0); // reserved
    put32(p, offset);
    put32(p, kInfoHeaderSize);
    put32(p, w);
    put32(p, h); // positive: rows from the bottom up
    put16(p, 1); // planes
    put16(p, 32);
    put32(p, 0); // no compression
    put32(p, pixelBytes);
    put32(p, kPixelsPerMetre);
    put32(p, kPixelsPerMetre);
    put32(p, 0); // no palette
    put32(p, 0);
    for (quint32 y = 0; y < h; ++y) {
        const auto* line =
            reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(h - 1 - y)));
        for (quint32 x = 0; x < w; ++x) {
            const QRgb c = line[x];
            *p++ = static_cast<char>(qBlue(c));
            *p++ = static_cast<char>(qGreen(c));
            *p++ = static_cast<char>(qRed(c));
            *p++ = static_cast<char>(qAlpha(c));
        }
    }
    return out;
}

} // namespace zelmar::platform
