#pragma once
// JPEG files through libjpeg, at exactly the quality the program computes.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace zelmar::output {

struct EncodedImage {
    QByteArray bytes; // the whole file; empty on failure
    QString error;    // libjpeg's or libpng's own words when it failed
    bool ok() const { return !bytes.isEmpty(); }
};

// Baseline JPEG of the picture's colours (alpha is dropped). quality 1 to 100 sets libjpeg's
// quality scaling of the standard tables; without it the library's defaults apply.
EncodedImage encodeJpeg(const QImage& image, std::optional<int> quality);

} // namespace zelmar::output
