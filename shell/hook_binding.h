#pragma once
// Binding of the input hook library: the library is linked at load time (the program does not
// start without it) and opened once more by name when the overlay window is created.
#include <QString>

#include <cstdint>

namespace zelmar::shell {

class HookBinding {
public:
    // Loads the library, starts the hooks for targetWindow (an X window id) and registers the
    // mouse message. Returns false when the message could not be registered; the caller then
    // shows "初期設定に失敗しました。終了します。" and closes the main window.
    bool bind(std::uint32_t targetWindow);
    // Stops the hooks and releases the library; safe to call when never bound.
    void unbind();
    // The hooks' messages go to another X window from now on (the target window was made anew,
    // as Qt does when the first GL-drawn child such as the web view appears).
    void retarget(std::uint32_t targetWindow);

    std::uint32_t MouseHookMsg = 0; // registered message number, 0 = not registered
    QString MouseHookMsgName;
    // The key message's number, so that those messages can be told apart and dropped.
    std::uint32_t KeyHookMsg = 0;
    bool isBound() const { return HookLibHandle != nullptr; }

    ~HookBinding() { unbind(); }

private:
    void* HookLibHandle = nullptr;
};

inline const QString kInitFailedMessage = QStringLiteral("初期設定に失敗しました。終了します。");

} // namespace zelmar::shell
