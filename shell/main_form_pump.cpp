// Hook mouse messages: a press, release or wheel turn over the embedded page, which keeps all
// mouse input to itself. After the gates, a release is a click or the end of a map drag; the page
// is given time, read back (zoom, map type, drag distance, goo position) and the drawn route is
// shifted with the map.
#include "mapview/center_address.h"
#include "overlay/forms/set_font_form.h"
#include "shell/canvas2_form.h"
#include "shell/hook_gates.h"
#include "shell/main_form.h"
#include "shell/version_form.h"
#include "shell/wait.h"

#include "mapview/map_browser.h"
#include "measure/rounding.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace zelmar::shell {

namespace {
// The desktop the pointer moves on: no drag of the map is longer.
QSize screenExtent() {
    // virtualSize spans all monitors joined into one desktop, not just the primary one. With no
    // screen an invalid size is returned.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize();
}

QPoint roundedCursor() {
    return QCursor::pos(); // whole screen pixels already
}

// Any way out of a drag's evaluation puts the busy sign away, the picture back and the windows
// in order.
class DragEndGuard {
public:
    // Canvas2Form must not be null for as long as the guard lives, because the destructor uses it
    // untested. HandleHookMouse has already returned by then if there is no overlay.
    explicit DragEndGuard(TZelmar_MainForm* m) : m_(m) {}
    ~DragEndGuard() {
        TCanvas2Form* c = m_->Canvas2Form;
        c->LblShorichu->hide();
        // In map operation mode the canvas is left as it is. Otherwise it is shown and lowered, so
        // that the overlay's labels and buttons stay in front of the picture.
        if (!m_->mapOperationMode()) {
            c->ImgCanvas->show();
            c->ImgCanvas->lower();
        }
        m_->restoreWindowOrder();
    }

private:
    TZelmar_MainForm* m_;
};
} // namespace

// Takes one hook message through the gates and then acts on its kind. A press is merely
// remembered; its meaning is settled at the release, when the distance between the two points
// separates a click from a drag. A wheel turn is followed by polling the page until its zoom is
// seen to change or the polling gives up. The waits in between let time pass, so IsEnding is
// tested after them and the method leaves as soon as the program is closing.
void TZelmar_MainForm::HandleHookMouse(unsigned wParam) {
    TCanvas2Form* c = Canvas2Form;
    if (!c)
        return;
    // 3. The gates, in order. The cursor position and the window under it are asked of the X
    // server only when a gate needs them, and for nothing that is not acted on anyway (every
    // pointer motion on the desktop comes here).
    std::optional<QPoint> cursorAt;
    // Read at most once per message, so the gates and the press or release handling all work with
    // the same point.
    const auto cursorPos = [&cursorAt] {
        if (!cursorAt)
            cursorAt = roundedCursor();
        return *cursorAt;
    };
    // The optional keeps "not asked yet" apart from "asked, and none of our windows is there",
    // which is a null pointer and a valid answer.
    std::optional<QWidget*> underAt;
    const auto windowUnder = [&] {
        if (!underAt)
            underAt = QApplication::topLevelAt(cursorPos());
        return *underAt;
    };
    // Values at hand are filled in directly. Those that need the cursor are handed over as
    // functions, so that firstClosedGate calls them only when it gets that far.
    HookGateInput in;
    in.mapLoading = MapLoading;
    in.mapTabActive = mapTabActive();
    in.vertualMouseUp = c->VertualMouseUp;
    // A hidden dialog is under no cursor: no need to ask.
    in.cursorOverVersionForm = [&] {
        if (!VersionForm || VersionForm->isHidden())
            return false;
        QWidget* under = windowUnder();
        // The pointer may be over the dialog itself or over something inside it; both count.
        return under && (under == VersionForm || VersionForm->isAncestorOf(under));
    };
    in.mapOperationMode = mapOperationMode();
    in.versionFormClosing = VersionForm && VersionForm->IsVersionFormClosing;
    in.urlIsGooBase = EditURL->text() == settings.gooBaseURL;
    in.providerIsOther = provider() == Provider::Other;
    in.mapDragging = c->MapDragging;
    in.cursorOverOwnWindow = [&] { return windowUnder() == this; };
    in.cursorInsideCanvas = [&] {
        const QRect cr = c->canvasScreenRect();
        const QPoint p = cursorPos();
        return insideScreenRect(p.x(), p.y(), cr.x(), cr.y(), cr.width(), cr.height());
    };
    const HookGate gate = firstClosedGate(in, lastGateFor(wParam));
    // The flag serves for one message: the one stopped at this gate uses it up, and later ones are
    // judged normally.
    if (gate == HookGate::VersionFormClosing)
        VersionForm->IsVersionFormClosing = false;
    if (gate != HookGate::Pass || !hookMessageActedOn(wParam))
        return;
    const QPoint cursor = cursorPos();

    // 4.
    switch (wParam) {
    case kWmLButtonDown:
        c->IsLBtnDowned = true;
        // Both the click test and the drag test at the release measure from this point.
        c->MouseDownPoint = cursor;
        return;
    case kWmLButtonUp:
        break;
    case kWmMouseWheel: {
        // 6. Only in map operation mode.
        if (!mapOperationMode())
            return;
        const Provider p = provider();
        if ((p == Provider::Google || p == Provider::Yahoo) && !MapLoading &&
            !c->TrackBarChangedByWheel) {
            // The flag is up just around the click the program makes itself. The gates above read
            // it, so that click can be told from a real release by the user.
            c->VertualMouseUp = true;
            // The click lands just inside the overlay's corner: an overlay at (300, 200) is
            // clicked at (305, 205).
            PointClick(c->screenPos() + QPoint(5, 5));
            c->VertualMouseUp = false;
            const ZoomPollResult r = pollZoomAfterWheel(
                [this] {
                    return WebBrowser1 ? WebBrowser1->GetTagValue(QStringLiteral("zoomlevel"),
                                                                  QStringLiteral("innerHTML"))
                                       : QString();
                },
                [this] {
                    Wait(200);
                    return IsEnding;
                },
                TrackBar[0].Value);
            // An empty text means the page gave no zoom, and the last known one is kept.
            if (!r.zoomText.isEmpty())
                OldZoom = r.zoomText;
            if (r.changed && !TrackBarZoomFocused) {
                // The new value has to be stored first, because the knob's position is worked out
                // from it.
                TrackBar[0].Value = r.zoom;
                TrackBar[0].setKnobX(zoomKnobX(ImgTrackBarZoom->width(), BtnTrackBarZoom->width(),
                                               TrackBar[0].Min, TrackBar[0].Max,
                                               TrackBar[0].Value));
            }
        } else if (p == Provider::Goo) {
            // A copy, since ShowGooURLAndZoom refreshes CurrentGooZoom between the polls. The
            // first function holds true as long as nothing has changed, which keeps the polling
            // going.
            const int zoom = CurrentGooZoom;
            pollGooChange([this, zoom] { return CurrentGooZoom == zoom; },
                          [this] {
                              Wait(200);
                              return IsEnding;
                          },
                          [c] { c->ShowGooURLAndZoom(); });
        }
        return;
    }
    default:
        return;
    }

    // 5. Left button up.
    if (classifyRelease(c->MouseDownPoint, cursor) == ReleaseKind::NoPress ||
        !c->SelectionMemo->isHidden() || !c->SelectionMemoShape->isHidden()) {
        // A release with no press before it, or one made while a memo selection is open, is not a
        // map action.
        c->IsLBtnDowned = false;
        return;
    }
    const QPoint U = cursor;
    const Provider p = provider();
    if (p == Provider::Google) {
        // The centre mark is put away while the page is read, and comes back at the end of the
        // method.
        c->ImgCenterMark->hide();
        processPendingEvents();
    }
    if (p == Provider::Goo) {
        c->LblShorichu->show();
        c->LblShorichu->raise();
        processPendingEvents();
        const int zoom = CurrentGooZoom;
        // A release can mean a zoom or a move, so the centre's coordinates are compared too,
        // unlike after a wheel turn. This happens before click and drag are told apart, so a goo
        // click also waits here.
        const QString lat = CurrentGooLat, lng = CurrentGooLng;
        const GooPollResult r = pollGooChange(
            [this, zoom, lat, lng] {
                return CurrentGooZoom == zoom && CurrentGooLat == lat && CurrentGooLng == lng;
            },
            [this] {
                Wait(200);
                return IsEnding;
            },
            [c] { c->ShowGooURLAndZoom(); });
        if (r.stoppedByEnd) {
            // The guard does not exist yet at this point, so the busy sign has to be put away by
            // hand.
            c->LblShorichu->hide();
            return;
        }
    }

    if (classifyRelease(c->MouseDownPoint, U) == ReleaseKind::Click) {
        // 5.6 A click.
        c->MapDragging = false;
        c->LblShorichu->hide();
        if (mapOperationMode() && (p == Provider::Google || p == Provider::Yahoo)) {
            // The page gets a moment to react, as the click may have been on its own map type
            // buttons. The type is then read from the zoom label, and an empty label leaves
            // OldMapType unchanged.
            Wait(200);
            if (IsEnding)
                return;
            const QString label = WebBrowser1
                                      ? WebBrowser1->GetTagValue(QStringLiteral("zoomlevel"),
                                                                 QStringLiteral("innerHTML"))
                                      : QString();
            if (!label.isEmpty())
                OldMapType = mapTypeFromZoomLabel(label);
        }
    } else {
        // 5.7 The end of a drag.
        c->Timer1->stop();
        // For goo the sign is already showing from the polling above, so it is not raised a second
        // time.
        if (!(p == Provider::Google && mapOperationMode()) && c->LblShorichu->isHidden()) {
            c->LblShorichu->show();
            c->LblShorichu->raise();
            restoreWindowOrder();
            processPendingEvents();
        }
        {
            // The inner block ends the guard's life before step 5.8. The early returns inside the
            // block also pass through its destructor.
            DragEndGuard guard(this);
            if (p == Provider::Google || p == Provider::Yahoo) {
                GetCenter();
            } else if (p == Provider::Goo) {
                if (CheckBoxNotShowAddress->isChecked())
                    LblCenterAddress->setText(mapview::kCenterLabel.toString());
                else
                    ShowGooCenterAddress();
                if (!EditURL->text().contains(QStringLiteral("latlon")))
                    GooOldVersionNavigateTime = QTime::currentTime();
            }
            if (IsEnding)
                return;
            // Without MapDragging the centre has been read again, but the route is not shifted.
            if (c->MapDragging) {
                c->MapDragging = false;
                c->Timer1->stop();
                // Counted from the drag's start to the release: from (400, 300) to (460, 280)
                // gives (60, -20), so 60 to the right and 20 up.
                const QPointF mouseDiff(U.x() - c->MapDraggingStartPos.x(),
                                        U.y() - c->MapDraggingStartPos.y());
                overlay::OverlayBitmaps& b = c->Bitmaps;
                // For goo and other pages the pointer's own path is taken as the distance. Google
                // and Yahoo pages report theirs in two fields, which can differ from the pointer's
                // path; mouseDiff and the desktop size are passed along to the polling.
                if (p == Provider::Goo || p == Provider::Other) {
                    b.MapScrooledLengthX = mouseDiff.x();
                    b.MapScrooledLengthY = mouseDiff.y();
                } else {
                    const DragDistanceResult r = pollDragDistance(
                        [this]() -> std::optional<DragDistanceText> {
                            if (!WebBrowser1)
                                return std::nullopt;
                            return DragDistanceText{
                                WebBrowser1->GetTagValue(QStringLiteral("drag_distance_x"),
                                                         QStringLiteral("value")),
                                WebBrowser1->GetTagValue(QStringLiteral("drag_distance_y"),
                                                         QStringLiteral("value"))};
                        },
                        [this] {
                            Wait(200);
                            return IsEnding;
                        },
                        mouseDiff, QSizeF(screenExtent()));
                    if (r.stoppedByEnd)
                        return;
                    b.MapScrooledLengthX = r.x;
                    b.MapScrooledLengthY = r.y;
                    // The fields are emptied once read, so that the next drag does not pick up
                    // this distance again.
                    if (WebBrowser1)
                        WebBrowser1->CallJS(QStringLiteral("ClearDragDistance"));
                    if (c->GettingLineLength)
                        c->LineStartPoint += QPointF(static_cast<double>(b.MapScrooledLengthX),
                                                     static_cast<double>(b.MapScrooledLengthY));
                }
                // The totals add up over several drags: 60 and then -15 leave 45. A drag that
                // comes to zero both ways needs no repaint.
                b.TotalMapScrooledLengthX += b.MapScrooledLengthX;
                b.TotalMapScrooledLengthY += b.MapScrooledLengthY;
                if (b.MapScrooledLengthX != 0 || b.MapScrooledLengthY != 0) {
                    b.MapScrooled = true;
                    c->PaintRoot();
                    processPendingEvents();
                }
            }
        } // 5.7.7 the guard: busy sign away, picture back, window order
    }

    // 5.8
    if (!mapOperationMode()) {
        c->ImgCanvas->show();
        c->ImgCanvas->lower();
    }
    if (c->Pause) {
        c->ImgCapture->show();
        c->PanelLength->show();
        c->PanelShukushaku2->show();
    }
    c->IsLBtnDowned = false;
    // The press has been dealt with, so its point is wiped along with the flag and a later release
    // is not measured from it.
    c->MouseDownPoint = QPointF(0, 0);
    if (provider() == Provider::Google) {
        c->ImgCenterMark->show();
        c->ImgCenterMark->raise();
    }
    // A drag stopped the timer, so it must be started again here. After a click it may still be
    // running, and start then begins its interval anew.
    c->Timer1->start();
}

} // namespace zelmar::shell
