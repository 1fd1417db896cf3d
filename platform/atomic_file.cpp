#include "platform/atomic_file.h"

#include <QDir>
#include <QSaveFile>

namespace zelmar::platform {

WriteError writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString();
    // An unfinished QSaveFile is thrown away, so the old file (if any) stays as it was.
    if (f.write(bytes) != bytes.size() || !f.commit())
        return QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString();
    return std::nullopt;
}

} // namespace zelmar::platform
