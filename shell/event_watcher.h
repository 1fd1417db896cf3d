#pragma once
// Runs a handler when a widget receives one kind of event (focus entering it, the pointer
// entering it), for the form handlers the widgets have no signal for.
#include <QEvent>
#include <QObject>

#include <functional>

namespace zelmar::shell {

class EventWatcher : public QObject {
public:
    // Watches `watched` (which also owns the watcher) for events of `type`.
    EventWatcher(QObject* watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched), type_(type), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == type_)
            handler_();
        return QObject::eventFilter(watched, e);
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

// The handler runs whenever the keyboard focus enters `watched`.
inline void onFocusIn(QObject* watched, std::function<void()> handler) {
    new EventWatcher(watched, QEvent::FocusIn, std::move(handler));
}
// The handler runs whenever the pointer enters `watched`.
inline void onMouseEnter(QObject* watched, std::function<void()> handler) {
    new EventWatcher(watched, QEvent::Enter, std::move(handler));
}

} // namespace zelmar::shell
