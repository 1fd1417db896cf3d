#include "shell/application_service.h"

#include <QCoreApplication>

// X11 headers last: their macros clash with Qt's.
#include "platform/x_messages.h"

namespace zelmar::shell {
namespace {
TFMXApplicationService* g_service = nullptr;
}

QEvent::Type HookMouseEvent::eventType() {
    static const int type = QEvent::registerEventType();
    return static_cast<QEvent::Type>(type);
}

TFMXApplicationService& TFMXApplicationService::install() {
    if (!g_service) {
        g_service = new TFMXApplicationService; // lives as long as the process
        QCoreApplication::instance()->installNativeEventFilter(g_service);
    }
    return *g_service;
}

TFMXApplicationService* TFMXApplicationService::instance() {
    return g_service;
}

void TFMXApplicationService::setTarget(QObject* mainWindow, std::uint32_t mouseHookMsg,
                                       std::uint32_t keyHookMsg) {
    target_ = mainWindow;
    mouseHookMsg_ = mouseHookMsg;
    keyHookMsg_ = keyHookMsg;
}

bool TFMXApplicationService::nativeEventFilter(const QByteArray& eventType, void* message,
                                               qintptr* /*result*/) {
    if (!target_ || mouseHookMsg_ == 0 || eventType != "xcb_generic_event_t")
        return false;
    if (platform::decodeXcbClientMessage(message, keyHookMsg_))
        return true;
    const auto hook = platform::decodeXcbClientMessage(message, mouseHookMsg_);
    if (!hook)
        return false;
    // Posted, not delivered here: the handler waits for the page and re-enters the loop.
    QCoreApplication::postEvent(target_, new HookMouseEvent(hook->wParam));
    return true;
}

} // namespace zelmar::shell
