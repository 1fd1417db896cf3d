#pragma once
#include <QString>

namespace zelmar::platform {

// The user's documents folder, without trailing separator.
QString documentsFolder();

// Where Zelmar keeps its settings and work files: documents + "/Wendrik/ZelmarData".
QString zelmarDataFolder();

// Creates the folder with every missing parent; true when it exists afterwards.
bool ensureFolder(const QString& path);

} // namespace zelmar::platform
