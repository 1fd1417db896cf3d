#pragma once
// Files the program writes for the user (pictures, memo states) appear whole or not at all: the
// bytes go to a temporary file in the same folder, which replaces the target only once it is
// complete, so a full disk or a crash never leaves half a file under the user's name.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zelmar::platform {

// Nothing when the file was written; otherwise why not, in words for the user.
using WriteError = std::optional<QString>;

WriteError writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace zelmar::platform
