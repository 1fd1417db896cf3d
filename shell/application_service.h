#pragma once
// The program's own message handling in front of Qt's: hook messages posted by the input hook
// library arrive as X ClientMessages and are handed, in order, to the main window as
// HookMouseEvent (a posted Qt event, because the handler may wait and re-enter the event loop).
#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QPointer>

#include <cstdint>

class QObject;

namespace zelmar::shell {

class HookMouseEvent : public QEvent {
public:
    explicit HookMouseEvent(std::uint32_t wParam) : QEvent(eventType()), wParam(wParam) {}
    static QEvent::Type eventType();
    const std::uint32_t wParam; // the mouse message identifier (0x0200 move, 0x0201 left down ...)
};

class TFMXApplicationService : public QAbstractNativeEventFilter {
public:
    // Installs itself on the application; there is one for the process.
    static TFMXApplicationService& install();
    static TFMXApplicationService* instance();

    // Where hook mouse messages go, and the registered messages of the hooks (0 = none yet). The
    // key messages the hooks post for every key press on the display are taken and dropped: the
    // program has no use for them, and Qt would warn about each and ask the X server its name.
    void setTarget(QObject* mainWindow, std::uint32_t mouseHookMsg, std::uint32_t keyHookMsg = 0);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QObject> target_;
    std::uint32_t mouseHookMsg_ = 0;
    std::uint32_t keyHookMsg_ = 0;
};

} // namespace zelmar::shell
