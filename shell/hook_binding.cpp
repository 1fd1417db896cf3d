#include "shell/hook_binding.h"

#include "hooklib/ostrane.h"
#include "platform/shared_block.h"

#include <QGuiApplication>

#include <dlfcn.h>

// X11 headers last: their macros clash with Qt's.
#include "platform/x_messages.h"

namespace zelmar::shell {

bool HookBinding::bind(std::uint32_t targetWindow) {
    if (!HookLibHandle) {
        // Already linked at load time; this only adds a reference, as the hooks' owner.
        HookLibHandle = dlopen("libostrane.so", RTLD_NOW | RTLD_NOLOAD);
        if (!HookLibHandle)
            HookLibHandle = dlopen("libostrane.so", RTLD_NOW);
        StartMouseKeyHook(targetWindow); // a failed start only means no hook messages arrive
    }
    MouseHookMsgName = QString::fromUtf16(GetMouseHookMsgString());
    MouseHookMsg = 0;
    KeyHookMsg = 0;
    if (auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        MouseHookMsg =
            platform::registerMessage(x11->display(), MouseHookMsgName.toUtf8().constData());
        KeyHookMsg = platform::registerMessage(
            x11->display(), QString::fromUtf16(GetKeyHookMsgString()).toUtf8().constData());
    }
    return MouseHookMsg != 0;
}

void HookBinding::retarget(std::uint32_t targetWindow) {
    if (!HookLibHandle)
        return;
    // The running hooks read their target from the shared block for every message they post;
    // only the target changes (stopping and starting the readers again could lose them).
    platform::SharedBlockView block;
    if (block.isOpen())
        block.write(platform::SharedField::TargetWnd, targetWindow);
}

void HookBinding::unbind() {
    if (!HookLibHandle)
        return;
    StopMouseKeyHook();
    dlclose(HookLibHandle);
    HookLibHandle = nullptr;
}

} // namespace zelmar::shell
