#pragma once
// A picture file encoded in memory, ready to be written whole, or the encoder's reason why not.
#include <QByteArray>
#include <QString>

namespace zelmar::platform {

struct EncodedImage {
    QByteArray bytes; // the whole file; empty on failure
    QString error;    // libjpeg's or libpng's own words when it failed
    bool ok() const { return !bytes.isEmpty(); }
};

} // namespace zelmar::platform
