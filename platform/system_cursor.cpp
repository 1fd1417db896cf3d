/*
 * Takes the hot spot from the .cur header directly and the picture through Qt's image reader, then
 * pushes the cursor on the application's override stack, which the reload empties again.
 */
#include "platform/system_cursor.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

namespace zelmar::platform {

std::optional<QCursor> loadCursorFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = f.read(22); // ICONDIR (6) + first ICONDIRENTRY (16)
    f.close();
    if (head.size() < 22)
        return std::nullopt;
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    if (qFromLittleEndian<quint16>(b + 2) != 2) // 2 = cursor
        return std::nullopt;
    // In a cursor's entry the words at offsets 4 and 6 are the hot spot: file bytes 10 and 12.
    const int hotX = qFromLittleEndian<quint16>(b + 6 + 4);
    const int hotY = qFromLittleEndian<quint16>(b + 6 + 6);
    QImage image;
    if (!image.load(path, "cur") || image.isNull())
        return std::nullopt;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

bool setSystemCursorFromFile(const QString& path) {
    const auto cursor = loadCursorFile(path);
    if (!cursor)
        return false;
    QGuiApplication::setOverrideCursor(*cursor);
    return true;
}

void reloadSystemCursors() {
    // Each set pushes another entry, so one restore would only uncover the cursor set before.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace zelmar::platform
