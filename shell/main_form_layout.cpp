// The main window's life on the screen: first showing, resizing, the overlay kept over the
// browser panel, mode banners, tab changes, the search panel toggle and activation.
#include "mapview/goo_url.h"
#include "mapview/providers.h"
#include "overlay/forms/set_font_form.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/config_ini.h"
#include "shell/connection_check.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "shell/wait.h"

#include "measure/help_texts.h"
#include "measure/rounding.h"
#include "overlay/bitmap_ops.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>

namespace zelmar::shell {

namespace {
// Keeps the browser panel, the help line beneath it and the separate overlay window lined up while
// the main window is shown, resized, switched between tabs or activated. showEvent starts FormShow
// once, and while IsStart holds that restores the saved place and opens the first map. Later
// resizes go through FormResize, which settles the help panel first, because the browser panel
// fills the room between BtnHidePanelSetting and that panel, and fits the overlay last, because it
// follows the browser panel. Canvas2Form may be null, and the methods that use it test for that.
constexpr int kHelpPanelHeight = 46; // the panel as made: two lines
constexpr int kHelpPanelPad = 4;     // room above and below the text
// The first pixel row below the widget, in its parent's coordinates: y 40 and height 100 give 140.
// Two results can be compared only if both widgets are measured from the same origin.
int bottomOf(const QWidget* w) {
    return w->y() + w->height();
}
int roundPx(long double v) {
    return static_cast<int>(measure::Round(v));
}
} // namespace

Provider TZelmar_MainForm::provider() const {
    if (RadioButtonYahoo->isChecked())
        return Provider::Yahoo;
    if (RadioButtonGoo->isChecked())
        return Provider::Goo;
    if (RadioButtonOther->isChecked())
        return Provider::Other;
    // Google is also the answer when no radio button is checked, so callers always get a provider.
    return Provider::Google;
}

bool TZelmar_MainForm::mapOperationMode() const {
    return RadioButtonMap->isChecked();
}

bool TZelmar_MainForm::mapTabActive() const {
    return TabControl1->currentWidget() == TabItemMain;
}

bool TZelmar_MainForm::urlIsGooLatlon() const {
    return mapview::IsGooLatLonURL(EditURL->text(), settings.gooBaseURL);
}

int TZelmar_MainForm::mapTabContentHeight() const {
    // The tab control less its tab row.
    return TabControl1->height() - TabControl1->tabBar()->height();
}

int TZelmar_MainForm::minimumWindowHeight() const {
    const int extra = height() - mapTabContentHeight(); // menu bar and tab row
    // The 10 is the 5 that helpPanelY leaves under the help panel plus the 5 FormResize wants
    // between the column's end and the panel's end. With the column ending at 600 the content is
    // 610 high and the help panel ends at 605, which just passes the test in FormResize.
    return extra + bottomOf(GroupBoxMemoColor) + 10;
}

QSize TZelmar_MainForm::minimumRestoredSize() const {
    // The left column whole, and beside it a map of some use.
    const int besideMap = width() - TabControl1->width() + PanelShukushaku->width() + 6;
    // The scale panel's width and the 6 are the same amounts that are taken off when the browser
    // panel is sized, so kMinimumRestoredMapWidth is what remains for the map itself.
    return {besideMap + kMinimumRestoredMapWidth, minimumWindowHeight()};
}

int TZelmar_MainForm::helpPanelY() const {
    // Counts up from the bottom of the tab's content, so the panel's height must be final before
    // this is asked: fitHelpPanel first, then the move.
    return mapTabContentHeight() - PanelHelp->height() - 5;
}

// Makes the panel high enough for the longest of the known help texts at the present width, so
// that changing from one to another does not move the map's lower edge. Only heights are set here;
// the callers set the widths afterwards.
void TZelmar_MainForm::fitHelpPanel() {
    const int width = std::max(1, TabControl1->width() - PanelShukushaku->width() - 6);
    const QMargins margins = LblHelp->contentsMargins();
    const QFontMetrics metrics(LblHelp->font());
    // The height of 1 << 20 is just a ceiling no wrapped text reaches, so the width alone decides
    // the line breaks. The max keeps the width positive in a very narrow window.
    const QRect room(0, 0, std::max(1, width - margins.left() - margins.right()), 1 << 20);
    int height = kHelpPanelHeight;
    for (const QString& text : measure::HelpTexts()) {
        const int textHeight =
            metrics.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, text).height();
        // kHelpPanelHeight is the floor. With no margins a text 60 high gives 64, while one 30
        // high gives 34 and leaves the panel at 46.
        height = std::max(height, textHeight + margins.top() + margins.bottom() + kHelpPanelPad);
    }
    PanelHelp->resize(PanelHelp->width(), height);
    LblHelp->resize(LblHelp->width(), height);
}

void TZelmar_MainForm::ShowHelp(const QString& text) {
    LblHelp->setText(text);
    // A help beyond the ones the panel was made for (a long word in a narrow window) still
    // shows whole: the panel grows and the map gives it the room.
    if (LblHelp->heightForWidth(LblHelp->width()) > PanelHelp->height()) {
        const int height = LblHelp->heightForWidth(LblHelp->width()) + kHelpPanelPad;
        PanelHelp->resize(PanelHelp->width(), height);
        LblHelp->resize(LblHelp->width(), height);
        // While IsStart holds, FormResize does no layout; it tests whether the map pages can be
        // reached and may end the program, so it is not called then.
        if (!IsStart)
            FormResize();
    }
}

QPoint TZelmar_MainForm::browserPanelScreenPos() const {
    return TabItemMain->mapToGlobal(PanelWebBrowser->pos());
}

void TZelmar_MainForm::placeOverlay() {
    if (Canvas2Form)
        Canvas2Form->placeOverBrowser();
}

void TZelmar_MainForm::restoreWindowOrder() {
    if (!Canvas2Form)
        return;
    // An open font dialog must stay in front, and raising the overlay now would cover it.
    if (SetFontForm && SetFontForm->isVisible())
        return;
    Canvas2Form->bringToTop(); // the main window is right below its own child
}

void TZelmar_MainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // A spontaneous show comes from the window system, such as when a minimised window returns.
    // Only the first show made by the program itself leads to FormShow.
    if (!formShown_ && !e->spontaneous()) {
        // Set before FormShow runs, because FormShow processes pending events and another show
        // event arriving there must not start it again.
        formShown_ = true;
        // The window has its real size only now: the creation layout is taken again.
        layoutBrowserPanel();
        FormShow();
    }
}

void TZelmar_MainForm::FormShow() {
    QString savedURL = config::kDefaultURL;
    if (IsStart) {
        // 1.1 A stale copy of the Google page is no concern here: the engine revalidates it.
        // One reading of the file; one that could not be read was told at creation and counts
        // as missing.
        const ShowingSettings saved = readShowingSettings(ConfigIni);
        if (saved.fileExists) {
            if (!isMaximized()) {
                const SavedFormPlace place{saved.Width, saved.Height, saved.Left, saved.Top};
                // The fixed rectangle stands in only when the window has no screen to ask for its
                // free area.
                QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
                const WindowPlacement p =
                    placeSavedWindow(place, size(), work, minimumRestoredSize());
                // Back to the normal state first, so that the geometry below is applied to a
                // normal window.
                if (p.madeNormal)
                    showNormal();
                // Saved and restored as the window's own area: a place that includes the frame
                // would creep by the frame's size at every start.
                setGeometry(p.geometry);
            }
            OldLat = saved.Lat;
            OldLng = saved.Lng;
            OldZoom = saved.Zoom;
            OldMapType = saved.MapType;
            savedURL = saved.URL;
            OldGooURL = saved.OldGooURL;
            // The new window size may wrap the help texts differently, and helpPanelY subtracts
            // the panel's height, so the fit has to come before the move.
            fitHelpPanel();
            PanelHelp->move(PanelHelp->x(), helpPanelY());
        } else {
            OldLat = config::kDefaultLat;
            OldLng = config::kDefaultLng;
            OldZoom = config::kDefaultZoom;
            OldMapType = config::kDefaultGoogleMapType;
            savedURL = config::kDefaultURL;
            fitHelpPanel();
            // With no saved place the help panel is set from the left column instead of the
            // window: it ends 5 below the column, the same distance FormResize accepts as its
            // minimum.
            PanelHelp->move(PanelHelp->x(), bottomOf(GroupBoxMemoColor) - PanelHelp->height() + 5);
        }
    }
    // 2. (The panel's width follows the window, which may have changed size above.)
    PanelWebBrowser->resize(TabControl1->width() - PanelShukushaku->width() - 6,
                            PanelWebBrowser->height());
    fitBarsToBrowserWidth();
    PanelHelp->resize(PanelWebBrowser->width(), PanelHelp->height());
    // Done after the help panel has its final y, as that is the lower edge of the map. At least
    // one pixel of height is kept even if the two edges meet or cross.
    PanelWebBrowser->resize(PanelWebBrowser->width(),
                            std::max(1, PanelHelp->y() - bottomOf(BtnHidePanelSetting)));
    // 3.
    MainFormPos = pos();
    MainFormWidth = width();
    MainFormHeight = height();
    TabControl1->setCurrentWidget(TabItemMain);
    placeOverlay();

    // 4. The first map.
    if (IsStart) {
        // A saved address of the earlier Google or Yahoo page is replaced by the present one, so
        // that the tests below recognise it and choose the provider's button, not "other".
        if (savedURL == OldGoogleMapURL)
            savedURL = mapview::kGoogleMapPage.toString();
        else if (savedURL == OldYahooMapURL)
            savedURL = mapview::kYahooMapPage.toString();
        // Only the end of the address is compared, so whatever base stands before the page name
        // does not matter. OldMapNo is 0 for Google, 1 for Yahoo, 2 for goo and 3 for another
        // page.
        if (savedURL.endsWith(mapview::kGoogleMapPage.toString())) {
            OldMapNo = 0;
            RadioButtonGoogleClick();
        } else if (savedURL.endsWith(mapview::kYahooMapPage.toString())) {
            OldMapNo = 1;
            RadioButtonYahooClick();
        } else if (savedURL == settings.gooBaseURL) {
            OldMapNo = 2;
            RadioButtonGooClick();
        } else if (savedURL != OldGooURL) {
            OldMapNo = 3;
            RadioButtonOther->setChecked(true);
            EditURL->setText(savedURL);
            BtnNavigateClick();
        } else {
            OldMapNo = 2;
            RadioButtonGooClick();
        }
    }

    // 5.
    processPendingEvents();
    if (Canvas2Form)
        Canvas2Form->show();
    // Showing the overlay can take the activation with it, so the main window asks for it back.
    activateWindow();

    // 6. Settings into their controls.
    CheckBoxYard->setChecked(Yard);
    CheckBoxChangeCursor->setChecked(IsChangeCursor);
    for (int i = 0; i < 4; ++i) {
        // TrackBar[0] is the zoom bar, so the four speeds sit one place higher: Speed[0] goes to
        // TrackBar[1] and Speed[3] to TrackBar[4].
        TrackBar[i + 1].Value = Speed[i];
        TNumberBox* box = speedBoxes()[i];
        // The flag is raised only if the text will really change. With equal text there might be
        // no change to clear it, and the user's next edit would be taken for one made by a track
        // bar.
        if (box->text() != QString::number(Speed[i])) {
            NumberBoxChangedByTrackBar = true;
            box->setTextByProgram(QString::number(Speed[i])); // its change clears the flag
        }
        placeKnob(i + 1);
    }

    // 7.
    ShowHelp(
        measure::HelpModeOnPage(provider() == Provider::Google || provider() == Provider::Yahoo));
}

void TZelmar_MainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

// Lays the map tab out from the bottom up: help panel, browser panel, bars, then overlay. While
// IsStart holds it stops after the reachability test, and FormShow does the first layout instead.
void TZelmar_MainForm::FormResize() {
    // 1. During start-up the map pages must be reachable, or there is nothing to show.
    if (IsStart) {
        if (!mapPagesReachable(settings.mapPageBaseURL)) {
            platform::showMessage(this, kNoInternetMessage);
            std::_Exit(1); // at once: nothing is written
        }
        return;
    }
    // 2.
    fitHelpPanel();
    PanelHelp->move(PanelHelp->x(), helpPanelY());
    // 3. Never lower than the left column. The window snaps to the height at which the help
    // line ends 5 below the column (so that the next resize lays out instead of snapping again).
    if (bottomOf(PanelHelp) < bottomOf(GroupBoxMemoColor) + 5) {
        // This resize brings a resize event of its own, and that event runs the full layout at the
        // corrected height. The present pass therefore ends here and does not go on with outdated
        // sizes.
        resize(width(), minimumWindowHeight());
        PanelHelp->move(PanelHelp->x(), helpPanelY());
        return;
    }
    // 4.
    placeBrowserPanelBelowButton();
    PanelWebBrowser->resize(TabControl1->width() - PanelShukushaku->width() - 6,
                            PanelWebBrowser->height());
    PanelHelp->resize(PanelWebBrowser->width(), PanelHelp->height());
    LblHelp->resize(PanelWebBrowser->width(), PanelHelp->height());
    fitBarsToBrowserWidth(); // the bars above the map follow its width
    // 5.
    if (!mapTabActive()) {
        // On another tab the panel is parked to the right of the window. The spot depends on the
        // window's width, so it is worked out again at each resize; otherwise a widened window
        // could uncover the panel.
        PanelWebBrowser->move(width() + kParkOffset, PanelWebBrowser->y());
        activateWindow();
    }
    // 6.
    FitOverlayToBrowser();
}

void TZelmar_MainForm::placeBrowserPanelBelowButton() {
    const int top = bottomOf(BtnHidePanelSetting);
    PanelWebBrowser->setGeometry(PanelWebBrowser->x(), top, PanelWebBrowser->width(),
                                 std::max(1, PanelHelp->y() - top));
}

void TZelmar_MainForm::FitOverlayToBrowser() {
    if (!Canvas2Form)
        return;
    TCanvas2Form* c = Canvas2Form;
    // The old size must be read before placeOverBrowser changes it, as the shift of the picture is
    // worked out from both sizes.
    const QSize old = c->size();
    c->placeOverBrowser();
    if (IsStart)
        return;
    const QPointF d = pictureShift(old, c->size(), provider());
    const QRect cr = canvasRect(c->size(), urlIsGooLatlon());
    c->ImgCanvas->setGeometry(cr);
    // The picture keeps its place relative to the map's centre.
    overlay::OverlayBitmaps& bitmaps = c->Bitmaps;
    // The picture is copied into a fresh cleared bitmap of the new canvas size. Parts moved past
    // the edge are lost and newly gained edges start out cleared.
    QImage b = overlay::NewClearedBitmap(cr.size());
    if (!bitmaps.View.isNull())
        overlay::CopyPixels(b, QPoint(roundPx(d.x()), roundPx(d.y())), bitmaps.View);
    bitmaps.View = std::move(b);
    c->ImgCanvas->update();
    if (!bitmaps.RootBTM.isNull())
        bitmaps.SetRootFromView();
    // The start of the leg being measured moves by the exact shift, while the bitmap and widgets
    // need whole pixels.
    if (c->GettingLineLength)
        c->LineStartPoint += d;
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // whole overlay is hidden, and the button and length panel would then miss the shift and sit
    // beside their spot later.
    if (!c->BtnHide->isHidden()) {
        c->BtnHide->move(c->BtnHide->pos() + QPoint(roundPx(d.x()), roundPx(d.y())));
        c->PanelLength->move(c->PanelLength->pos() + QPoint(roundPx(d.x()), roundPx(d.y())));
    }
    if (!c->PanelBlind->isHidden())
        ShowModeBlind(RadioButtonSokutei->isChecked() ? QStringLiteral("距離測定中")
                                                      : QStringLiteral("メモ書き中"));
}

// Gathers the present sizes, lets showModeBlindLayout decide and then applies the result.
// FitOverlayToBrowser calls this again after a resize, since the banner's place depends on the
// canvas.
void TZelmar_MainForm::ShowModeBlind(const QString& Caption) {
    if (!Canvas2Form)
        return;
    TCanvas2Form* c = Canvas2Form;
    BlindInput in;
    in.provider = provider();
    in.canvas = c->ImgCanvas->geometry();
    in.blindWidth = c->PanelBlind->width();
    in.blindHeight = c->PanelBlind->height();
    in.blind2Height = c->PanelBlind2->height();
    in.mapLeft = c->Map_Left;
    in.mapWidth = c->Map_Width;
    in.gooLatlonPage = urlIsGooLatlon();
    const BlindLayout l = showModeBlindLayout(in);
    // Without apply, the banner panels keep their place, caption and visibility.
    if (!l.apply)
        return;
    c->PanelBlind->setGeometry(l.blind);
    c->PanelBlind->show();
    c->PanelBlind->raise();
    c->LblBlind->setText(Caption);
    if (l.blind2)
        c->PanelBlind2->setGeometry(*l.blind2);
    c->PanelBlind2->setVisible(l.blind2Visible);
    c->PanelBlind3->move(l.blind3Pos);
    c->PanelBlind3->setVisible(l.blind3Visible);
}

void TZelmar_MainForm::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // ActivationChange is sent both when the window gains and when it loses activation; the second
    // test keeps the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TZelmar_MainForm::FormActivate() {
    if (!Canvas2Form)
        return;
    TCanvas2Form* c = Canvas2Form;
    if (c->isHidden() && mapTabActive())
        c->show();
    if (!c->isHidden())
        restoreWindowOrder();
    // The canvas stays hidden in map operation mode, where the page below needs the mouse, and
    // also during a drag. After a drag HandleHookMouse brings it back.
    if (mapTabActive() && provider() != Provider::Goo && !mapOperationMode() && !c->MapDragging &&
        !c->VartualClick)
        c->ImgCanvas->show();
}

void TZelmar_MainForm::FormKeyDown(int key) {
    if (key == Qt::Key_Shift && provider() == Provider::Goo && !EditURL->hasFocus())
        GetGooNow_URL(true);
}

// Brings the browser panel and overlay back for the map tab, and puts both away for the others.
void TZelmar_MainForm::TabControl1Change() {
    if (!Canvas2Form)
        return;
    if (mapTabActive()) {
        PanelWebBrowser->move(GroupBoxSosa->x() + GroupBoxSosa->width() + 2,
                              bottomOf(BtnHidePanelSetting));
        // The overlay takes its place from the panel's position on screen, so this follows the
        // move.
        placeOverlay();
        Canvas2Form->ImgCanvas->setVisible(!mapOperationMode());
        Canvas2Form->show();
        activateWindow();
    } else {
        PanelWebBrowser->move(width() + kParkOffset, PanelWebBrowser->y());
        activateWindow();
        // The overlay is a window of its own and is not covered by a tab page; left showing it
        // would lie over the other tabs.
        if (!Canvas2Form->isHidden())
            Canvas2Form->hide();
        QGuiApplication::inputMethod()->commit(); // close the input method's composition
        QGuiApplication::inputMethod()->hide();
        if (TabControl1->currentWidget() == TabItemConfig) {
            PanelSetPrinter->setEnabled(MapPrinting || RoadLengthPrinting);
            if (PanelSetPrinter->isEnabled())
                PanelSetPrinter->setFocus();
        }
    }
}

void TZelmar_MainForm::BtnHidePanelSettingClick() {
    if (!Canvas2Form)
        return;
    // Timer1 rests while the layout changes and events are processed. It is started again below
    // when the change did not come with ChangedByOkiniiri set.
    Canvas2Form->Timer1->stop();
    PanelSetting->setVisible(PanelSetting->isHidden());
    processPendingEvents();
    if (!PanelSetting->isHidden()) {
        // One pixel of overlap with the panel: if the panel ends at 140, the button starts at 139.
        BtnHidePanelSetting->move(BtnHidePanelSetting->x(), bottomOf(PanelSetting) - 1);
        BtnHidePanelSetting->setText(QStringLiteral("▲　隠す"));
        if (provider() == Provider::Goo && !CheckBoxNotShowAddress->isChecked())
            ShowGooCenterAddress();
    } else {
        BtnHidePanelSetting->move(BtnHidePanelSetting->x(), bottomOf(PanelURL));
        BtnHidePanelSetting->setText(QStringLiteral("▼  表示"));
    }
    // The button's bottom edge is the top of the map, so the button must have moved before the
    // browser panel is placed, and the overlay comes after both.
    placeBrowserPanelBelowButton();
    FitOverlayToBrowser();
    processPendingEvents();
    if (!ChangedByOkiniiri) {
        IsPanelSettingVisibleChanged = true;
        Canvas2Form->Timer1->start();
    } else if (provider() == Provider::Google || provider() == Provider::Yahoo) {
        BtnNavigateClick();
    }
}

void TZelmar_MainForm::PanelSettingMouseEnter() {
    activateWindow();
}

void TZelmar_MainForm::PanelSetPrinterMouseEnter() {
    activateWindow();
    PanelSetPrinter->setFocus();
}

void TZelmar_MainForm::ImgTrackBarZoomMouseEnter() {
    // HandleHookMouse reads this flag after a wheel turn and leaves the zoom knob alone while the
    // pointer is on the bar.
    TrackBarZoomFocused = true;
}

void TZelmar_MainForm::ImgTrackBarZoomMouseLeave() {
    TrackBarZoomFocused = false;
}

} // namespace zelmar::shell
