#pragma once
// Memory for the overlay's large bitmaps. Every drag and zoom makes new bitmaps of a screen or
// more, mostly of the sizes just given up. Fresh memory of that size costs more than the copy
// into it (the system faults in and zeroes every page), so large bitmaps take their memory from
// a few recycled blocks, each of which comes back when the last QImage sharing it is gone.
#include <QImage>

#include <cstddef>

namespace zelmar::overlay {

// Bitmaps below this many bytes are allocated the ordinary way.
inline constexpr std::size_t kRecycledBitmapBytes = std::size_t{1} << 20;
// Free blocks kept for reuse; no more than one zoom step has in use at its peak (the old and
// the new route bitmap, a premultiplied source and a scaled picture).
inline constexpr std::size_t kKeptBitmapBlocks = 3;

// A w × h bitmap (at least 1 × 1) of format with undefined pixels. Copies share the memory
// until written, as with any QImage.
QImage NewUninitialisedBitmap(int w, int h, QImage::Format format);

// Free blocks now held for reuse (for tests).
std::size_t KeptBitmapBlocks();

} // namespace zelmar::overlay
