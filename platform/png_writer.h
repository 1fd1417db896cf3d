#pragma once
// PNG files through libpng, compressed by zlib at exactly the level the program computes.
#include "platform/encoded_image.h"

#include <QImage>

#include <optional>

namespace zelmar::platform {

enum class PngChannels {
    Rgb,  // a screen picture: opaque
    Rgba, // an overlay bitmap: its alpha kept exactly, not premultiplied
};

// level 0 to 9 is zlib's compression level; without it libpng's default applies.
EncodedImage encodePng(const QImage& image, std::optional<int> level, PngChannels channels);

} // namespace zelmar::platform
