#pragma once
// The pointer shape the program puts up while measuring or drawing, taken from a Windows cursor
// file (.cur) in the Data folder, and the return to the standard shapes.
#include <QCursor>
#include <QString>

#include <optional>

namespace zelmar::platform {

// The cursor in the file with the hot spot the file names; nothing when it cannot be read.
std::optional<QCursor> loadCursorFile(const QString& path);

// Replaces the normal arrow by the cursor of that file for the whole program; false (and the
// shape unchanged) when the file cannot be loaded.
bool setSystemCursorFromFile(const QString& path);

// Back to the standard shapes: every replacement made above is taken away.
void reloadSystemCursors();

} // namespace zelmar::platform
