#pragma once
// Placing a named control at a fixed place, as the form description does, and sizing a label's
// panel to its text.
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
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

// A label's panel sized to the label's text in its font plus the margins; the label fills it.
inline void sizePanelToText(QFrame* panel, QLabel* label, int mx, int my) {
    const QFontMetrics fm(label->font());
    const QSize s(fm.horizontalAdvance(label->text()) + mx, fm.height() + my);
    panel->resize(s);
    label->setGeometry(0, 0, s.width(), s.height());
}

// Unnamed caption label (auto-sized).
QWidget* caption(QWidget* parent, int x, int y, const QString& text);

} // namespace zelmar::shell
