/*
 * Builds the data folder's path from the user's documents folder; building a path creates nothing,
 * only ensureFolder does.
 */
#include "platform/documents_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace zelmar::platform {

QString documentsFolder() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath();
    // Stops at one character, so a root path "/" stays "/".
    while (docs.size() > 1 && docs.endsWith(QLatin1Char('/')))
        docs.chop(1);
    return docs;
}

QString zelmarDataFolder() {
    return documentsFolder() + QStringLiteral("/Wendrik/ZelmarData");
}

bool ensureFolder(const QString& path) {
    return QDir().mkpath(path);
}

} // namespace zelmar::platform
