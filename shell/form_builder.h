#pragma once
// Placing a named control at a fixed place, as the form description does.
#include <QRect>
#include <QString>
#include <QWidget>

namespace zelmar::shell {

template <class W>
W* place(QWidget* parent, const QString& name, QRect geometry, const QString& text = {}) {
    auto* w = new W(parent);
    w->setObjectName(name);
    if constexpr (requires { w->setText(text); }) {
        if (!text.isNull())
            w->setText(text);
    }
    if constexpr (requires { w->setTitle(text); }) {
        if (!text.isNull())
            w->setTitle(text);
    }
    if (geometry.width() > 0)
        w->setGeometry(geometry);
    else {
        w->move(geometry.topLeft());
        w->adjustSize();
    }
    return w;
}

// Unnamed caption label (auto-sized).
QWidget* caption(QWidget* parent, int x, int y, const QString& text);

} // namespace zelmar::shell
