// Address search and markers on the Google and Yahoo pages: the search button moves the map to
// the address, each further press to the next match of the same text; a marker (Google) or
// label (Yahoo) is placed with a title and removed again.
#include "mapview/address_search.h"
#include "mapview/map_browser.h"
#include "shell/canvas2_form.h"
#include "shell/event_watcher.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zelmar::shell {

namespace {
constexpr unsigned kGeocoderAnswerMs = 200;

bool pageShown(const TZelmar_MainForm* m) {
    const Provider p = m->provider();
    return (p == Provider::Google || p == Provider::Yahoo) && !m->MapLoading && m->WebBrowser1;
}
} // namespace

void TZelmar_MainForm::connectAddressSearch() {
    connect(BtnMoveAddress, &QPushButton::clicked, this, &TZelmar_MainForm::BtnMoveAddressClick);
    connect(MemoAddress, &QLineEdit::textChanged, this,
            &TZelmar_MainForm::MemoAddressChangeTracking);
    connect(MemoAddress, &QLineEdit::returnPressed, this, [this] {
        int key = Qt::Key_Return;
        MemoAddressKeyDown(key);
    });
    connect(MemoMarkerTitle, &QLineEdit::returnPressed, this, [this] {
        int key = Qt::Key_Return;
        MemoMarkerTitleKeyDown(key);
    });
    onFocusIn(MemoAddress, [this] { MemoAddressEnter(); });
    onFocusIn(MemoMarkerTitle, [this] { MemoAddressEnter(); });
    connect(BtnSetMarker, &QPushButton::clicked, this, &TZelmar_MainForm::BtnSetMarkerClick);
    connect(BtnDelMarker, &QPushButton::clicked, this, &TZelmar_MainForm::BtnDelMarkerClick);
}

void TZelmar_MainForm::BtnMoveAddressClick() {
    const QString address = MemoAddress->text();
    TCanvas2Form* c = Canvas2Form;
    if (address.isEmpty() || !pageShown(this) || !c)
        return;
    // 1. The address is shown during the move even when its display is switched off; the
    // check box's change is not saved.
    const bool displayOff = CheckBoxNotShowAddress->isChecked();
    if (displayOff) {
        ChangedByBtnATrip = true;
        CheckBoxNotShowAddress->setChecked(false);
    }
    // 2.
    c->Timer1->stop();
    c->ImgCanvas->hide();
    BtnMoveAddress->setText(mapview::kNextPlaceCaption.toString());
    BtnDelMarker->setEnabled(true);
    // 3. The n-th match of this text, from 0.
    WebBrowser1->CallJS(QStringLiteral("DoGeocoder"), {address, AddressSearchCount});
    AddressSearchCount += 1;
    // 4. The map moves under the drawing.
    if (!mapOperationMode())
        c->ImgCanvasClear();
    // 5.
    WaitForPage(kGeocoderAnswerMs);
    if (IsEnding)
        return;
    // 6.
    if (QApplication::activeWindow() == this)
        FormActivate();
    // 7.
    GetCenter();
    if (IsEnding)
        return;
    // 8.
    if (displayOff) {
        ChangedByBtnATrip = true;
        CheckBoxNotShowAddress->setChecked(true);
    }
    // 9.
    MemoAddress->setFocus();
    c->Timer1->start();
}

void TZelmar_MainForm::MemoAddressChangeTracking() {
    // Another text: the next search starts again with the first match.
    AddressSearchCount = 0;
    BtnMoveAddress->setText(mapview::kMoveAddressCaption.toString());
}

void TZelmar_MainForm::MemoAddressEnter() {
    if (Canvas2Form)
        Canvas2Form->FormActivate();
    activateWindow();
    // Japanese input is the input method's own business here; nothing to switch.
}

void TZelmar_MainForm::MemoAddressKeyDown(int& Key) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    Key = 0;
    if (MemoAddress->text().isEmpty())
        return;
    BtnMoveAddress->setFocus();
    BtnMoveAddressClick();
}

void TZelmar_MainForm::MemoMarkerTitleKeyDown(int& Key) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    Key = 0;
    if (MemoMarkerTitle->text().isEmpty())
        return;
    BtnSetMarker->setFocus();
    BtnSetMarkerClick();
}

void TZelmar_MainForm::BtnSetMarkerClick() {
    if (!WebBrowser1)
        return;
    MemoMarkerTitle->setText(mapview::MarkerTitle(MemoMarkerTitle->text()));
    WebBrowser1->CallJS(QStringLiteral("SetMarker"), {MemoMarkerTitle->text()});
    BtnDelMarker->setEnabled(true);
}

void TZelmar_MainForm::BtnDelMarkerClick() {
    if (!pageShown(this))
        return;
    WebBrowser1->CallJS(QStringLiteral("DeleteMarker"), {});
    BtnDelMarker->setEnabled(false);
}

} // namespace zelmar::shell
