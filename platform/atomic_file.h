#pragma once
// Files the program writes for the user (the road-length file, memo states, map pictures, the
// settings, the page source copy) appear whole or not at all. The bytes go to a temporary file in
// the same folder; every write is checked, the file is synced to the disk and closed, and only
// then does it replace the target in one rename (the folder is synced after it). Any failure
// removes the temporary file and leaves the old file as it was, so a full disk or a crash never
// leaves half a file, or an empty one, under the user's name.
//
// A file the user may not write (write-protected, or someone else's) is not replaced, although
// the rename alone would be allowed by the folder. A replaced file keeps its owner (where the
// system lets the user give it away: root can) and its permissions. A link under the name stays a
// link: the file it names gets the bytes, and is made where the link names one that is missing.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace zelmar::platform {

// Nothing when the file was written; otherwise why not, in Japanese words for the user, with the
// file's name.
using WriteError = std::optional<QString>;

// A failure names the file as shownAs when given (a file written under a passing name for the
// one the user chose), else as path.
WriteError writeFileAtomically(const QString& path, const QByteArray& bytes,
                               const QString& shownAs = QString());

// A new file of the program's own at path (the memo picture that waits beside the picture it is
// to replace) written the same way, as the replacement of `replaced`: refused when the user may
// not write `replaced`, and given its owner and permissions.
WriteError writeReplacementFile(const QString& path, const QByteArray& bytes,
                                const QString& replaced, const QString& shownAs);

// The file a save under path writes: the path itself, or for a link (or a chain of them) the
// path it names in the end, whether a file stands there or not. Empty for links in a loop.
QString fileBehindLinks(const QString& path);

// Syncs the folder that holds path, so that a rename in it is on the disk (best effort).
void syncFolderOf(const QString& path);

// Why a file could not be written, from the system's error number, in words for the user.
QString fileErrorReason(int errorNumber);

// Removes the temporary files that saves cut off (killed, or the machine stopped) left in the
// folder: only the writer's own names, only the user's own files, only those untouched for at
// least `age`, so that a save still running in another program is never hit. How many went.
int removeLeftTemporaryFiles(const QString& folder,
                             std::chrono::seconds age = std::chrono::minutes(1));

} // namespace zelmar::platform
