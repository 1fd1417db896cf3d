// One click of the program's own at a screen point, as if from the user's mouse (the goo site
// gets a right click first), with the pointer put back where it was.
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QCursor>
#include <QGuiApplication>

// Xlib last: its macros clash with Qt names.
#include "platform/synthetic_input.h"

namespace zelmar::shell {

namespace {
constexpr unsigned kReleaseSettleMs = 100;
} // namespace

void TZelmar_MainForm::PointClick(QPoint screenPoint) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    Display* d = x11->display();
    const bool goo = provider() == Provider::Goo;
    if (goo)
        processPendingEvents();
    const QPoint back = QCursor::pos();
    platform::moveTo(d, screenPoint.x(), screenPoint.y());
    if (goo) {
        platform::buttonDown(d, platform::MouseButton::Right);
        platform::buttonUp(d, platform::MouseButton::Right);
    }
    platform::buttonDown(d, platform::MouseButton::Left);
    platform::buttonUp(d, platform::MouseButton::Left);
    // The page must have the release where it happened before the pointer leaves: the browser
    // takes input in a process of its own and would otherwise see the release at the place the
    // pointer went back to, i.e. a drag.
    Wait(kReleaseSettleMs);
    platform::moveTo(d, back.x(), back.y());
    processPendingEvents();
}

} // namespace zelmar::shell
