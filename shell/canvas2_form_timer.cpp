// The overlay's 100 ms tick: keep the overlay over the map and above the main window, follow the
// map element inside the page, the delayed goo click, window moves and resizes, the Yahoo
// right-click address, the focus hand-back and colour picking from the screen.
#include "shell/canvas2_form.h"

#include "mapview/map_browser.h"
#include "measure/page_answers.h"
#include "measure/rounding.h"
#include "overlay/bitmap_ops.h"
#include "overlay/forms/set_font_form.h"
#include "overlay/highlighter.h"
#include "platform/pointer_state.h"
#include "platform/screen_capture.h"
#include "platform/system_cursor.h"
#include "shell/color_panel.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace zelmar::shell {

namespace {
// Under X11 the server itself is asked, since Qt's own button state follows only the events Qt has
// received. Elsewhere the state is put together from Qt's cursor position and buttons.
platform::PointerState pointerNow() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return platform::queryPointer(x11->display());
    platform::PointerState s;
    s.valid = true;
    const QPoint p = QCursor::pos();
    s.x = p.x();
    s.y = p.y();
    const Qt::MouseButtons b = QGuiApplication::mouseButtons();
    s.left = b & Qt::LeftButton;
    s.right = b & Qt::RightButton;
    return s;
}

// A placement of the map element, or -1 when the page tells none the window could hold.
int offsetOrMinusOne(const QString& text, int windowExtent) {
    // The callers test for the negative value: trackMapElement leaves the centre mark alone
    // without a width and height, and mouseOverMap does nothing without a left and top.
    return measure::PageElementOffset(text, windowExtent).value_or(-1);
}
} // namespace

// The order matters: trackMapElement refreshes the Map_ fields that followMainWindow and
// mouseOverMap then use. The flag cleared in step 7 is read in step 6, so it must not be cleared
// earlier.
void TCanvas2Form::Timer1Timer() {
    TZelmar_MainForm* m = main_;
    // 1.
    if (m->IsEnding || m->IsStart || !m->mapTabActive())
        return;
    // 2.
    if (m->isMinimized()) {
        // Remembered for step 4, which raises the overlay and activates the window on the first
        // tick after the window is back.
        IsMainFormMinimized = true;
        return;
    }
    // The font dialog's pointer may be null. While the dialog is visible the regular raising in
    // step 3 is left out.
    const bool fontDialogUp = m->SetFontForm && m->SetFontForm->isVisible();
    // 3. Keep the order.
    if (QApplication::activeWindow() == m && !fontDialogUp && !m->mapOperationMode())
        bringToTop();
    // 4. Back from minimised.
    if (IsMainFormMinimized) {
        IsMainFormMinimized = false;
        bringToTop();
        m->activateWindow();
    }
    // 5.
    if (!m->MapLoading) {
        // While a page loads, its element may be missing or not laid out yet, so the Map_ fields
        // keep their last values.
        trackMapElement();
        delayedGooClick();
    }
    // 6.
    followMainWindow();
    // 7.
    m->MainFormSizeChangedByMenuLoadMemo = false;
    // 8.
    mouseOverMap();
    // 9.
    if (m->RadioButtonMemo->isChecked())
        pickColor();
    // 10. The font dialog stays above the overlay: nothing to do for a child overlay.
}

// Only the Google and Yahoo pages have a map element that is followed; for other providers the
// Map_ fields stay as they were.
void TCanvas2Form::trackMapElement() {
    TZelmar_MainForm* m = main_;
    const Provider p = m->provider();
    if ((p != Provider::Google && p != Provider::Yahoo) || !m->WebBrowser1)
        return;
    const QString id = p == Provider::Google ? QStringLiteral("map_canvas") : QStringLiteral("map");
    // One rectangle comparison covers all four values. A value that turns to -1, or comes back
    // from it, counts as a change too and makes the page's view be asked for again.
    const QRect before(Map_Left, Map_Top, Map_Width, Map_Height);
    const int w = m->width();
    const int h = m->height();
    Map_Left = offsetOrMinusOne(m->WebBrowser1->GetTagValue(id, QStringLiteral("offsetLeft")), w);
    Map_Width = offsetOrMinusOne(m->WebBrowser1->GetTagValue(id, QStringLiteral("offsetWidth")), w);
    Map_Top = offsetOrMinusOne(m->WebBrowser1->GetTagValue(id, QStringLiteral("offsetTop")), h);
    Map_Height =
        offsetOrMinusOne(m->WebBrowser1->GetTagValue(id, QStringLiteral("offsetHeight")), h);
    if (QRect(Map_Left, Map_Top, Map_Width, Map_Height) != before)
        MapViewChanged(); // the page keeps its centre when its map element is resized
    if (p == Provider::Google) {
        PanelBlind->move(Map_Left, PanelBlind->y());
        // (While the page has not told where its map is, the mark stays where it was.)
        if (!IsLBtnDowned && !m->IsCapturing && Map_Width >= 0 && Map_Height >= 0) {
            // With the map at left 10 and 800 wide and a mark 32 wide, x is 10 + 400 - 16 = 394.
            // The mark is left in place during a left-button press and during a capture.
            ImgCenterMark->move(Map_Left + Map_Width / 2 - ImgCenterMark->width() / 2,
                                Map_Top + Map_Height / 2 - ImgCenterMark->height() / 2);
            ImgCenterMark->show();
            ImgCenterMark->raise();
        }
    } else {
        // On Yahoo the banner ends 5 pixels before the map's right edge: with left 0, map width
        // 800 and banner width 225, x is 570 and the banner ends at 795.
        PanelBlind->move(Map_Left + Map_Width - 5 - PanelBlind->width(), PanelBlind->y());
    }
    PanelBlind->move(PanelBlind->x(), Map_Top);
    OldMap_Top = Map_Top;
}

// An invalid time means that no click is waiting. Otherwise the click is due once more than seven
// seconds have passed since the stored time.
void TCanvas2Form::delayedGooClick() {
    TZelmar_MainForm* m = main_;
    if (!m->GooOldVersionNavigateTime.isValid())
        return;
    if (QTime::currentTime() <= m->GooOldVersionNavigateTime.addSecs(7))
        return;
    // Cleared before the conditions are checked, so each stored time is used once: a click that
    // does not suit the current state is dropped, not put off.
    m->GooOldVersionNavigateTime = QTime();
    if (m->provider() != Provider::Goo || m->EditURL->text().contains(QStringLiteral("latlon")) ||
        GettingRoadLength || GettingLineLength || GettingShukushaku ||
        !RectAtEditMemoText->isHidden() || !SelectionMemo->isHidden() ||
        !SelectionMemoShape->isHidden() || m->MapSaveOrPrinting || m->ChangedByOkiniiri)
        return;
    // With the canvas hidden the overlay lets the mouse through, so the click made below reaches
    // the page.
    ImgCanvas->hide();
    VertualMouseUp = true;
    // With the overlay at (200, 100), 900 wide, and ImgCanvas at y 30, the click lands at screen
    // point (935, 400).
    m->PointClick(screenPos() + QPoint(width() - 165, ImgCanvas->y() + 270));
    VertualMouseUp = false;
    if (!m->mapOperationMode())
        ImgCanvas->show();
}

// The window's place and size are compared with those recorded at the end of the last completed
// run, so a difference stays visible over several ticks until it has been dealt with.
void TCanvas2Form::followMainWindow() {
    TZelmar_MainForm* m = main_;
    const bool moved = m->pos() != m->MainFormPos;
    const bool resized = m->width() != m->MainFormWidth || m->height() != m->MainFormHeight;
    if (!moved && !resized && !m->IsPanelSettingVisibleChanged)
        return;
    moveOverBrowser();
    // A held left button can mean that the window is still being dragged. The overlay keeps moving
    // along, but hiding the canvas and reloading the page wait for the release.
    if (pointerNow().left)
        return; // nothing recorded: the next tick tries again
    const Provider p = m->provider();
    if (p == Provider::Google || p == Provider::Yahoo) {
        const int x =
            p == Provider::Google ? Map_Left : Map_Left + Map_Width - 5 - PanelBlind->width();
        PanelBlind->move(x, Map_Top);
        ImgCenterMark->move(Map_Left + Map_Width / 2 - ImgCenterMark->width() / 2,
                            Map_Top + Map_Height / 2 - ImgCenterMark->height() / 2);
    }
    if (resized || m->IsPanelSettingVisibleChanged) {
        ImgCanvas->hide();
        // Remembers whether the straight line's result was on show, so that it can be brought back
        // after the reload.
        const bool hadHide = !BtnHide->isHidden();
        if (hadHide) {
            BtnHide->hide();
            PanelLength->hide();
        }
        if ((p == Provider::Google || p == Provider::Yahoo) &&
            !m->MainFormSizeChangedByMenuLoadMemo) {
            m->BtnNavigateClick(Timer1); // reload at the kept position
            processPendingEvents();
        }
        if (!m->mapOperationMode()) {
            ImgCanvas->show();
            if (hadHide) {
                // The button sits 5 pixels above the length panel: with the panel at y 200 and a
                // button 24 high, y is 171.
                BtnHide->move(PanelLength->x(), PanelLength->y() - BtnHide->height() - 5);
                BtnHide->show();
                PanelLength->show();
            }
        }
    }
    m->MainFormPos = m->pos();
    m->MainFormWidth = m->width();
    m->MainFormHeight = m->height();
    m->IsPanelSettingVisibleChanged = false;
}

// Works only in map operation mode, with the main window active and the map's place known. The
// pointer is read once, so the address asked for below belongs to the point of the click even if
// the pointer moves during the wait.
void TCanvas2Form::mouseOverMap() {
    TZelmar_MainForm* m = main_;
    if (QApplication::activeWindow() != m || !m->mapOperationMode() || Map_Left < 0 || Map_Top < 0)
        return;
    const platform::PointerState ptr = pointerNow();
    const QPoint cursor(ptr.x, ptr.y);
    if (!QRect(screenPos(), size()).contains(cursor))
        return;
    // 8.1 Right-click address on the Yahoo page.
    if (m->provider() == Provider::Yahoo && !MapRightClicking && ptr.right && m->WebBrowser1) {
        MapRightClicking = true;
        m->WebBrowser1->CallJS(QStringLiteral("SetTitle"), {QStringLiteral("GetAddress")});
        m->Wait(200);
        // The program may begin to end during the wait; the page is then not called again.
        if (m->IsEnding)
            return;
        const QPoint panel = m->browserPanelScreenPos();
        // Turns the screen point into one inside the map element: with the cursor at x 640, the
        // panel at 200 and Map_Left 10, x is 430.
        const int x = cursor.x() - panel.x() - Map_Left;
        const int y = cursor.y() - panel.y() - Map_Top;
        m->WebBrowser1->CallJS(QStringLiteral("ShowAddress"), {x, y});
        MapRightClicking = false;
    }
    // 8.2 After a press over the page the keyboard focus comes back to the window.
    const Qt::MouseButtons b = QGuiApplication::mouseButtons();
    // The press is only noted; the focus moves on a later tick that finds both buttons up, so it
    // is not taken away in the middle of a drag.
    if (b & (Qt::LeftButton | Qt::RightButton) || ptr.left || ptr.right) {
        IsMouseDowned = true;
    } else if (IsMouseDowned) {
        IsMouseDowned = false;
        m->BtnNavigate->setFocus();
    }
}

// The picking spans several ticks: a press with the box checked takes the colour and unchecks the
// box, so one press picks once. A later tick that finds the button released restores the cursors.
void TCanvas2Form::pickColor() {
    TZelmar_MainForm* m = main_;
    const platform::PointerState ptr = pointerNow();
    if (m->CheckBoxGetColor->isChecked() && ptr.left) {
        m->CheckBoxGetColor->setChecked(false);
        IsGettingColor = true;
        platform::setSystemCursorFromFile(m->Folda + QStringLiteral("Data/spoit.cur"));
        processPendingEvents();
        const QPoint P(ptr.x, ptr.y);
        const QRect cr = canvasScreenRect();
        const QImage& view = Bitmaps.View;
        if (cr.contains(P) && !view.isNull()) {
            const QPoint local = P - cr.topLeft();
            // The canvas is hidden only where the view is clear. Over a drawn pixel it stays, so
            // the capture takes the drawing's colour. The bounds check comes first because the
            // view and the canvas may differ in size.
            if (view.rect().contains(local) && view.pixel(local) == overlay::kClearColor) {
                ImgCanvas->hide();
                processPendingEvents(); // the screen must show the map, not the overlay
            }
        }
        // The block starts 4 pixels left of and above the pointer, so pixel (4, 4) is the one
        // under it: for (500, 300) the block starts at (496, 296). A failed capture leaves the
        // memo colour unchanged.
        const QImage block = platform::captureScreen(QRect(P.x() - 4, P.y() - 4, 8, 8));
        if (!block.isNull()) {
            const QRgb px = block.pixel(4, 4);
            m->ColorPanelMemo->setColor(
                overlay::HighlighterColour(px, m->CheckBoxMarker->isChecked()));
        }
        ImgCanvas->show();
    } else if (!m->CheckBoxGetColor->isChecked() && !ptr.left && IsGettingColor) {
        IsGettingColor = false;
        platform::reloadSystemCursors();
    }
}

} // namespace zelmar::shell
