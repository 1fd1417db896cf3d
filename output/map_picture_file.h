#pragma once
// Writing the captured map picture to the file the user named.
#include "platform/atomic_file.h"

#include <QImage>
#include <QString>

namespace zelmar::output {

// The picture in the format its extension names (BMP 32 bits per pixel, JPEG and PNG at the
// quality and level of the compression setting), written whole or not at all. The error is the
// message for the user: an extension that names no picture format, an encoder failure or a
// failed write.
platform::WriteError saveMapPicture(const QImage& picture, const QString& fileName,
                                    double compression);

} // namespace zelmar::output
