#pragma once
// Pixel-level helpers for the overlay's bitmaps. They are non-premultiplied ARGB so that the
// clear colour survives exactly and colour comparisons of the fill see what was drawn.
#include <QImage>
#include <QPoint>
#include <QRect>

namespace zelmar::overlay {

// White with alpha 1: cleared pixels are almost, but never fully, transparent.
inline constexpr QRgb kClearColor = 0x01FFFFFFu;
inline constexpr QImage::Format kBitmapFormat = QImage::Format_ARGB32;

// A w × h bitmap (at least 1 × 1) filled with the clear colour.
QImage NewClearedBitmap(int w, int h);
inline QImage NewClearedBitmap(QSize size) {
    return NewClearedBitmap(size.width(), size.height());
}
void ClearBitmap(QImage& image);
// Sets the pixels of r (clipped) to the clear colour: erasing, not drawing.
void ClearRect(QImage& image, const QRect& r);
// A w × h bitmap holding src at srcPos (clipped) and the clear colour everywhere else; the same
// as a cleared bitmap with src copied in, without clearing what is overwritten.
QImage NewBitmapAround(int w, int h, QPoint srcPos, const QImage& src);

// Copies the pixels of srcRect in src to dst with srcRect's top-left at dstPos, clipped to both
// bitmaps; the pixels are replaced, not blended. Both must have kBitmapFormat.
void CopyPixels(QImage& dst, QPoint dstPos, const QImage& src, QRect srcRect);
inline void CopyPixels(QImage& dst, QPoint dstPos, const QImage& src) {
    CopyPixels(dst, dstPos, src, src.rect());
}

// Draws src scaled into target (smooth), replacing the destination's pixels wherever the scaled
// picture has anything; cleared pixels of src count as empty.
void DrawScaled(QImage& dst, const QRectF& target, const QImage& src);
// The same drawing on a new cleared bitmap of size: NewClearedBitmap(size) after DrawScaled.
QImage ScaledBitmap(QSize size, const QRectF& target, const QImage& src);

// s drawn over d, both non-premultiplied ARGB; d keeps its exact value where s is fully
// transparent.
QRgb BlendOver(QRgb s, QRgb d);

// Sub-pixel offsets are kept as reals; a whole-pixel copy lands on the nearest pixel.
int NearestPixel(long double x);
// Sizes and screen positions the program rounds the platform's way: halves to the even neighbour.
int RoundedPixel(long double x);

} // namespace zelmar::overlay
