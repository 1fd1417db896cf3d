#pragma once
// Reading a file the user named (or one of the program's data files) without ever waiting on it:
// only a regular file is read. A named pipe would hold the window until something writes into
// it, and a device or a folder is no file of ours; both count as unreadable.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zelmar::platform {

// The whole file; nothing when it is missing, unreadable, not a regular file, or larger than
// maxBytes.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes);

} // namespace zelmar::platform
