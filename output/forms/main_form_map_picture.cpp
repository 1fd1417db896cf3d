// The map picture as the user sees it (web map, route and memos, without covers, frames or the
// centre mark), captured from the screen over the overlay and saved to a file or printed.
#include "mapview/map_browser.h"
#include "output/capture_blinds.h"
#include "output/map_picture_file.h"
#include "output/picture_format.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/screen_capture.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/wait.h"
#include "shell/window_placement.h"

#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace zelmar::shell {

void TZelmar_MainForm::ShowMapTabUntilOverlayVisible() {
    TabControl1->setCurrentWidget(TabItemMain);
    processPendingEvents();
    while (Canvas2Form->isHidden() && !IsEnding)
        Wait(10);
}

void TZelmar_MainForm::TakeCenterMarkOff() {
    if (provider() == Provider::Google)
        Canvas2Form->ImgCenterMark->hide();
    else if (provider() == Provider::Yahoo)
        WebBrowser1->CallJS(QStringLiteral("RemoveCenterMark"));
}

void TZelmar_MainForm::PutCenterMarkBack() {
    if (provider() == Provider::Google)
        Canvas2Form->ImgCenterMark->show();
    else if (provider() == Provider::Yahoo)
        WebBrowser1->CallJS(QStringLiteral("AddCenterMark"));
}

void TZelmar_MainForm::HideBlinds() {
    Canvas2Form->PanelBlind->hide();
    Canvas2Form->PanelBlind2->hide();
    Canvas2Form->PanelBlind3->hide();
}

bool TZelmar_MainForm::TakeCoversOffForCapture() {
    HideBlinds();
    IsCapturing = true;
    TakeCenterMarkOff();
    Wait(200);
    return !IsEnding;
}

void TZelmar_MainForm::PutCoversBackAfterCapture() {
    processPendingEvents();
    IsCapturing = false;
    PutCenterMarkBack();
    RestoreBlindsAfterCapture();
}

void TZelmar_MainForm::RestoreBlindsAfterCapture() {
    output::MapShown shown;
    shown.mapOperationMode = RadioButtonMap->isChecked();
    shown.google = RadioButtonGoogle->isChecked();
    shown.goo = RadioButtonGoo->isChecked();
    shown.ownUrl = RadioButtonOther->isChecked();
    shown.gooLatlonAddress = urlIsGooLatlon();
    const output::Blinds b = output::blindsAfterCapture(shown);
    if (b.blind)
        Canvas2Form->PanelBlind->show();
    if (b.blind2)
        Canvas2Form->PanelBlind2->show();
    if (b.blind3)
        Canvas2Form->PanelBlind3->show();
}

void TZelmar_MainForm::MenuSaveMapClick() {
    // 1-2.
    int filter = 0;
    const QString chosen = platform::askSaveFileName(
        this, QString(), DataFolda, platform::dialogFilter(output::kMapPictureFilter), &filter,
        output::dialogSuffixes());
    if (chosen.isEmpty())
        return;
    const QString fileName = output::withPictureExtension(chosen, filter + 1);
    // 3-6.
    ShowMapTabUntilOverlayVisible();
    if (!TakeCoversOffForCapture())
        return;
    // 7-9.
    CaptureMapImage(0, fileName);
    PutCoversBackAfterCapture();
}

void TZelmar_MainForm::CaptureMapImage(int Dest, const QString& FileName) {
    // 1. The drawing surface is part of the picture; in map operation mode it goes away again
    // afterwards, or it would keep the mouse from the map.
    MapSaveOrPrinting = true;
    IsCapturing = true;
    const bool canvasWasHidden = Canvas2Form->ImgCanvas->isHidden();
    Canvas2Form->ImgCanvas->show();
    ShowMapTabUntilOverlayVisible();
    // 2.
    const QImage picture =
        platform::captureScreen(QRect(Canvas2Form->screenPos(), Canvas2Form->size()));
    // 3.
    processPendingEvents();
    IsCapturing = false;
    if (canvasWasHidden && mapOperationMode())
        Canvas2Form->ImgCanvas->hide();
    // 4-5. A print whose picture could not be taken ends as a failed print does, or the printer
    // panel would stay open for a command that is no longer pending.
    const QString notCaptured = QStringLiteral("地図の画像を取り込めませんでした。");
    if (picture.isNull() && Dest == 1) {
        EndFailedPrint(notCaptured);
    } else if (picture.isNull()) {
        platform::showMessage(this, notCaptured);
    } else if (Dest == 0) {
        if (const auto error =
                output::saveMapPicture(picture, FileName, TrackBarCompression->value()))
            platform::showMessage(this, *error);
    } else {
        PrintMapPicture(picture);
    }
    // 6.
    MapSaveOrPrinting = false;
}

} // namespace zelmar::shell
