// Events of the main window that are not tied to one control: the hook mouse message, keys seen
// wherever the focus is, and the mouse entering or leaving the controls that react to it.
#include "shell/application_service.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace zelmar::shell {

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
            if (w != first || PanelWebBrowser->isAncestorOf(w))
                break;
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (Canvas2Form && (w == Canvas2Form || Canvas2Form->isAncestorOf(w))) {
                if (!Canvas2Form->EditMemoTextTakesKey(w, key))
                    Canvas2Form->FormKeyDown(key);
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
