// The program's filter in front of Qt's X event handling: the hooks' mouse messages become
// HookMouseEvents posted to the main window; their key messages, posted for every key press on
// the display, are taken and dropped; anything else goes on to Qt.
#include "shell/application_service.h"

#include "tests/shell_startup/test_app.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

#include <xcb/xcb.h>

using namespace zelmar::shell;

namespace {

constexpr std::uint32_t kMouseMsg = 0x1F0;
constexpr std::uint32_t kKeyMsg = 0x1F1;

class Receiver : public QObject {
public:
    std::vector<std::uint32_t> mouse;
    bool event(QEvent* e) override {
        if (e->type() != HookMouseEvent::eventType())
            return QObject::event(e);
        mouse.push_back(static_cast<HookMouseEvent*>(e)->wParam);
        return true;
    }
};

// A message as another client sends it.
xcb_client_message_event_t clientMessage(std::uint32_t type, std::uint32_t wParam,
                                         std::uint32_t lParam = 0) {
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE | 0x80;
    ev.format = 32;
    ev.window = 0x400001;
    ev.type = type;
    ev.data.data32[0] = wParam;
    ev.data.data32[1] = lParam;
    return ev;
}

TEST(HookMessageFilter, MouseMessagesGoToTheWindowKeyMessagesAreDroppedOthersPass) {
    zelmar::testing::testApp();
    Receiver main;
    TFMXApplicationService& service = TFMXApplicationService::install();
    service.setTarget(&main, kMouseMsg, kKeyMsg);
    const QByteArray xcb("xcb_generic_event_t");

    auto mouse = clientMessage(kMouseMsg, 0x0201);
    EXPECT_TRUE(service.nativeEventFilter(xcb, &mouse, nullptr));
    auto key = clientMessage(kKeyMsg, 0x41, 0x001E0001);
    EXPECT_TRUE(service.nativeEventFilter(xcb, &key, nullptr)) << "a key message reaches Qt";
    auto other = clientMessage(0x1F2, 0x0201);
    EXPECT_FALSE(service.nativeEventFilter(xcb, &other, nullptr));

    QCoreApplication::sendPostedEvents(&main, HookMouseEvent::eventType());
    EXPECT_EQ(main.mouse, std::vector<std::uint32_t>{0x0201});
    service.setTarget(nullptr, 0, 0);
}

} // namespace
