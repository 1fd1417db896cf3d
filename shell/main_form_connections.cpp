// Operations whose full behaviour belongs to the map providers, the centre address, the route
// file, the favourites and the sliders. What is here is the least that lets the window start,
// load its first map and stay coherent; those subjects replace these bodies with their own.
#include "mapview/map_browser.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Xlib last: its macros clash with Qt names.
#include "platform/synthetic_input.h"

namespace zelmar::shell {

namespace {
const QString kModeHelp = QStringLiteral("「操作」欄の「距離測定」をクリックすれば距離測定モードになります。");
const QString kAddressHelp = QStringLiteral("地図上で右クリックすればそこの住所を表示します。");
} // namespace

QString TZelmar_MainForm::mapPageAddress(const QString& urlBoxText) const {
    if (urlBoxText == QStringLiteral("GoogleMap.html") || urlBoxText == QStringLiteral("YahooMap.html"))
        return settings.mapPageBaseURL + urlBoxText;
    return urlBoxText;
}

void TZelmar_MainForm::RadioButtonGoogleClick() {
    RadioButtonGoogle->setChecked(true);
    EditURL->setText(QStringLiteral("GoogleMap.html"));
    LblHelp->setText(kModeHelp + QStringLiteral("\r\n") + kAddressHelp);
    BtnSetMarker->setText(QStringLiteral("マーカー設置"));
    BtnDelMarker->setText(QStringLiteral("マーカー消去"));
    BtnMoveAddress->setText(QStringLiteral("移動"));
    if (Canvas2Form)
        Canvas2Form->ImgCenterMark->show();
    BtnNavigateClick(RadioButtonGoogle);
}

void TZelmar_MainForm::RadioButtonYahooClick() {
    RadioButtonYahoo->setChecked(true);
    EditURL->setText(QStringLiteral("YahooMap.html"));
    LblHelp->setText(kModeHelp + QStringLiteral("\r\n") + kAddressHelp);
    BtnSetMarker->setText(QStringLiteral("ラベル設置"));
    BtnDelMarker->setText(QStringLiteral("ラベル消去"));
    BtnMoveAddress->setText(QStringLiteral("移動"));
    if (Canvas2Form)
        Canvas2Form->ImgCenterMark->hide();
    BtnNavigateClick(RadioButtonYahoo);
}

void TZelmar_MainForm::RadioButtonGooClick() {
    if (MapLoading)
        return;
    RadioButtonGoo->setChecked(true);
    Shukushaku = 0;
    LblHelp->setText(kModeHelp);
    EditURL->setText(OldGooURL.isEmpty() ? settings.gooBaseURL : OldGooURL);
    if (Canvas2Form)
        Canvas2Form->ImgCenterMark->hide();
    BtnNavigateClick(RadioButtonGoo);
}

void TZelmar_MainForm::BtnNavigateClick(QObject* /*Sender*/) {
    if (EditURL->text().isEmpty() || !WebBrowser1)
        return;
    if (Canvas2Form)
        Canvas2Form->Timer1->stop();
    GroupBoxMap->setEnabled(false);
    GroupBoxSosa->setEnabled(false);
    MapLoading = true;
    const QString problem = WebBrowser1->Navigate(mapPageAddress(EditURL->text()));
    auto done = [this] {
        MapLoading = false;
        GroupBoxSosa->setEnabled(true);
        GroupBoxMap->setEnabled(mapOperationMode());
        if (Canvas2Form && !ChangedByOkiniiri)
            Canvas2Form->Timer1->start();
    };
    if (!problem.isEmpty()) {
        done();
        return;
    }
    connect(WebBrowser1, &mapview::MapBrowser::loadFinished, this, done, Qt::SingleShotConnection);
}

void TZelmar_MainForm::PointClick(QPoint screenPoint) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    const QPoint back = QCursor::pos();
    platform::click(x11->display(), platform::MouseButton::Left, screenPoint.x(), screenPoint.y());
    platform::moveTo(x11->display(), back.x(), back.y());
}

QString TZelmar_MainForm::GetGooNow_URL(bool /*NeedSave*/) {
    return WebBrowser1 ? WebBrowser1->currentUrl() : QString();
}

void TZelmar_MainForm::ShowGooCenterAddress() {}

void TZelmar_MainForm::GetCenter() {}

void TZelmar_MainForm::MenuSaveRoadLengthClick() {}

void TZelmar_MainForm::MenuOkiniiriItemClick(int /*index*/) {}

void TZelmar_MainForm::TrackBarBtnMouseDown(int, QPoint) {}
void TZelmar_MainForm::TrackBarBtnMouseMove(int, QPoint) {}
void TZelmar_MainForm::TrackBarBtnMouseUp(int, QPoint) {}
void TZelmar_MainForm::TrackBarMouseUp(int, QPoint) {}

void TCanvas2Form::ShowGooURLAndZoom() {}

} // namespace zelmar::shell
