#include "platform/screen_capture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace zelmar::platform {

QImage captureScreen(const QRect& rect) {
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Window 0 is the root window: everything on the screen, in screen coordinates.
    const QPixmap shot = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
    if (shot.isNull())
        return {};
    return shot.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace zelmar::platform
