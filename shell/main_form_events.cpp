// Events of the main window that are not tied to one control: the hook mouse message, keys seen
// wherever the focus is, and the mouse entering or leaving the controls that react to it.
#include "shell/application_service.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace zelmar::shell {

namespace {

// Controls whose [Backspace] and [Ctrl]+[Z] edit text.
bool takesTyping(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return combo && combo->isEditable();
}

} // namespace

bool TZelmar_MainForm::event(QEvent* e) {
    if (e->type() == HookMouseEvent::eventType()) {
        HandleHookMouse(static_cast<HookMouseEvent*>(e)->wParam);
        return true;
    }
    // The native window was made anew: the hook messages must follow it.
    if (e->type() == QEvent::WinIdChange && Canvas2Form && Canvas2Form->hooks.isBound())
        Canvas2Form->hooks.retarget(static_cast<std::uint32_t>(internalWinId()));
    return QMainWindow::event(e);
}

bool TZelmar_MainForm::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
        if (auto* w = qobject_cast<QWidget*>(watched);
            w && w->window() == this && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
            // Once per key, where it arrives first: a key no control takes travels on up the
            // parents and would be seen again at each. Keys typed inside the page stay the
            // page's, as the page's own control keeps its keys; it hands back the ones it does
            // not use to its panel, which is not where they arrived.
            QWidget* first = focusWidget() ? focusWidget() : this;
            if (w != first)
                break;
            const int key = static_cast<QKeyEvent*>(e)->key();
            const Qt::KeyboardModifiers shift = static_cast<QKeyEvent*>(e)->modifiers();
            if (PanelWebBrowser->isAncestorOf(w)) {
                // While a road is traced the page lies under the overlay's picture and takes no
                // typing; it may have kept the focus from a map drag in a pause.
                if (Canvas2Form && Canvas2Form->RoadTraceOpen() &&
                    !Canvas2Form->ImgCanvas->isHidden() && TCanvas2Form::IsTraceUndoKey(key, shift))
                    Canvas2Form->UndoRoadTrace();
                break;
            }
            if (Canvas2Form && (w == Canvas2Form || Canvas2Form->isAncestorOf(w))) {
                if (!Canvas2Form->EditMemoTextTakesKey(w, key))
                    Canvas2Form->FormKeyDown(key, shift);
            } else if (Canvas2Form && Canvas2Form->RoadTraceOpen() && !takesTyping(w) &&
                       TCanvas2Form::IsTraceUndoKey(key, shift)) {
                Canvas2Form->UndoRoadTrace(); // a key a button or list has no use for
            } else
                FormKeyDown(key);
        }
        break;
    case QEvent::Enter:
        if (watched == PanelSetting)
            PanelSettingMouseEnter();
        else if (watched == PanelSetPrinter)
            PanelSetPrinterMouseEnter();
        else if (watched == ImgTrackBarZoom)
            ImgTrackBarZoomMouseEnter();
        break;
    case QEvent::Leave:
        if (watched == ImgTrackBarZoom)
            ImgTrackBarZoomMouseLeave();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        // The sliders: knob drags and clicks on the track.
        const QVariant tag = watched->property("Tag");
        if (!tag.isValid() || watched->parent() == nullptr)
            break;
        const int index = tag.toInt();
        if (index < 0 || index > 5 ||
            (watched != TrackBar[index].Img && watched != TrackBar[index].Btn))
            break;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint global = me->globalPosition().toPoint();
        if (watched == TrackBar[index].Btn) {
            if (e->type() == QEvent::MouseButtonPress)
                TrackBarBtnMouseDown(index, global);
            else if (e->type() == QEvent::MouseMove)
                TrackBarBtnMouseMove(index, global);
            else
                TrackBarBtnMouseUp(index, global);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease)
            TrackBarMouseUp(index, me->position().toPoint());
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace zelmar::shell
