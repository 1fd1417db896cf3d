#pragma once
// The windowing platform the program asks Qt for. Its input stand-ins (the hooks, synthetic
// clicks, registered messages) need X, so on a desktop with an X server (an X11 session, or
// XWayland in a Wayland session) it runs on xcb, unless a platform was chosen explicitly.
#include <QByteArray>
#include <QStringList>

namespace zelmar::shell {

// True when xcb is to be chosen: no platform forced through QT_QPA_PLATFORM (platformEnv) or the
// "-platform" argument, and an X display named (displayEnv, $DISPLAY).
bool shouldChooseXcb(const QByteArray& platformEnv, const QStringList& arguments,
                     const QByteArray& displayEnv);

// Sets QT_QPA_PLATFORM to xcb when shouldChooseXcb holds; call before the application object.
void chooseXcbUnlessForced(int argc, char** argv);

} // namespace zelmar::shell
