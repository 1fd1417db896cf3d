#pragma once
// JPEG files through libjpeg, at exactly the quality the program computes.
#include "platform/encoded_image.h"

#include <QImage>

#include <optional>

namespace zelmar::platform {

// Baseline JPEG of the picture's colours (alpha is dropped). quality 1 to 100 sets libjpeg's
// quality scaling of the standard tables; without it the library's defaults apply.
EncodedImage encodeJpeg(const QImage& image, std::optional<int> quality);

} // namespace zelmar::platform
