#pragma once
// Files the program writes for the user (the road-length file, memo states, map pictures, the
// settings, the page source copy) appear whole or not at all. The bytes go to a temporary file in
// the same folder; every write is checked, the file is synced to the disk and closed, and only
// then does it replace the target in one rename (the folder is synced after it). Any failure
// removes the temporary file and leaves the old file as it was, so a full disk or a crash never
// leaves half a file, or an empty one, under the user's name.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zelmar::platform {

// Nothing when the file was written; otherwise why not, in Japanese words for the user, with the
// file's name.
using WriteError = std::optional<QString>;

// A failure names the file as shownAs when given (a file written under a passing name for the
// one the user chose), else as path.
WriteError writeFileAtomically(const QString& path, const QByteArray& bytes,
                               const QString& shownAs = QString());

// Why a file could not be written, from the system's error number, in words for the user.
QString fileErrorReason(int errorNumber);

} // namespace zelmar::platform
