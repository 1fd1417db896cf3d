// The memo work state: the drawing saved as a PNG beside its section of Memo.ini, and loaded
// again over the same map view in a window placed as it was.
#include "mapview/center_address.h"
#include "mapview/map_browser.h"
#include "mapview/providers.h"
#include "overlay/memo_state.h"
#include "overlay/memo_state_save.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/png_writer.h"
#include "platform/regular_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/wait.h"
#include "shell/window_placement.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace zelmar::shell {

void TZelmar_MainForm::connectMemoState() {
    connect(MenuSaveMemo, &QAction::triggered, this, &TZelmar_MainForm::MenuSaveMemoClick);
    connect(MenuLoadMemo, &QAction::triggered, this, &TZelmar_MainForm::MenuLoadMemoClick);
}

overlay::MemoData TZelmar_MainForm::memoWindowState() const {
    overlay::MemoData d;
    // The window's own area, as the settings file keeps it and setGeometry puts it back.
    const QRect place = isMaximized() ? normalGeometry() : geometry();
    d.MainFormLeft = place.x();
    d.MainFormTop = place.y();
    d.MainFormWidth = place.width();
    d.MainFormHeight = place.height();
    d.IsMainFormMaximized = isMaximized();
    d.IsPanelSettingVisible = PanelSetting->isVisible();
    return d;
}

void TZelmar_MainForm::MenuSaveMemoClick() {
    // 1-2.
    const QString chosen = platform::askSaveFileName(this, QString(), DataFolda,
                                                     platform::dialogFilter(overlay::kMemoFilter),
                                                     nullptr, {QStringLiteral("png")});
    if (chosen.isEmpty())
        return;
    const QString image = overlay::memoImageFileName(chosen);
    if (const auto problem = overlay::memoNameProblem(image)) {
        platform::showMessage(this, *problem);
        return;
    }
    // 3. The view bitmap with its alpha, as the overlay holds it.
    const auto png =
        platform::encodePng(Canvas2Form->Bitmaps.View, std::nullopt, platform::PngChannels::Rgba);
    if (!png.ok()) {
        platform::showMessage(this, QStringLiteral("メモ書き作業状態を保存できませんでした。\n") +
                                        png.error);
        return;
    }
    // 4-5. The record changes only with a save that was made.
    overlay::MemoData next = MemoData;
    next.MapNo = OldMapNo;
    if (next.MapNo > 1) {
        next.URL = GetGooNow_URL(false);
        // Where the site shows no position (its start page), the address the page is at brings
        // the same view back; an empty one would name no map at all.
        if (next.URL.isEmpty() && WebBrowser1 &&
            WebBrowser1->currentUrl().startsWith(settings.gooBaseURL))
            next.URL = WebBrowser1->currentUrl();
    } else {
        next.MapType = OldMapType;
        next.Lat = OldLat;
        next.Lng = OldLng;
        next.Zoom = OldZoom;
    }
    const overlay::MemoData window = memoWindowState();
    next.MainFormLeft = window.MainFormLeft;
    next.MainFormTop = window.MainFormTop;
    next.MainFormWidth = window.MainFormWidth;
    next.MainFormHeight = window.MainFormHeight;
    next.IsMainFormMaximized = window.IsMainFormMaximized;
    next.IsPanelSettingVisible = window.IsPanelSettingVisible;
    // 3 and 6: the picture and its section, written so that a crash between them leaves no
    // section without its picture, nor the reverse.
    if (const auto error = overlay::saveMemoState(
            image, png.bytes, next, DataFolda + QLatin1Char('/') + overlay::kMemoSaveNoteName)) {
        platform::showMessage(this, QStringLiteral("メモ書き作業状態を保存できませんでした。\n") +
                                        *error);
        return;
    }
    MemoData = next;
}

void TZelmar_MainForm::MenuLoadMemoClick() {
    // 1-2.
    const QString image = platform::askOpenFileName(this, QString(), DataFolda,
                                                    platform::dialogFilter(overlay::kMemoFilter));
    if (image.isEmpty())
        return;
    // 3-4.
    const auto read = overlay::readMemoSection(image, memoWindowState());
    if (!read) {
        // A Memo.ini that could not be read says why, not that the picture has no section.
        const std::optional<QString> problem = overlay::memoIniProblem(image);
        platform::showMessage(
            this, problem ? overlay::kMemoLoadFailed + QLatin1Char('\n') + *problem
                          : overlay::memoNoDataMessage(overlay::memoSectionName(image)));
        return;
    }
    if (read->MapNo == -1)
        return;
    MemoData = *read;

    // A goo state saved where the site showed no position (its start page) names no map to go
    // back to: the map stays as it is shown, and the window and the drawing come back.
    const bool keepMap = MemoData.MapNo == 2 && MemoData.URL.isEmpty();

    // 5.
    Canvas2Form->Timer1->stop();
    ChangedByOkiniiri = true;
    if (!keepMap) {
        OldMapNo = MemoData.MapNo;
        if (MemoData.MapNo == 0 || MemoData.MapNo == 1) {
            EditURL->setText(MemoData.MapNo == 0 ? mapview::kGoogleMapPage.toString()
                                                 : mapview::kYahooMapPage.toString());
            (MemoData.MapNo == 0 ? RadioButtonGoogle : RadioButtonYahoo)->setChecked(true);
            OldLat = MemoData.Lat;
            OldLng = MemoData.Lng;
            OldZoom = MemoData.Zoom;
            OldMapType = MemoData.MapType;
        } else {
            EditURL->setText(MemoData.URL);
            RadioButtonGoo->setChecked(true);
            OldGooURL = MemoData.URL;
        }
    }
    // 6.
    if (TabControl1->currentWidget() != TabItemMain) {
        TabControl1->setCurrentWidget(TabItemMain);
        processPendingEvents();
    }
    if (!RadioButtonMap->isChecked()) {
        RadioButtonMap->setChecked(true);
        processPendingEvents();
    }
    // 7.
    if (MemoData.IsMainFormMaximized) {
        showMaximized();
    } else {
        showNormal();
        // Held to the work area as at start-up: a size from the file is no bound of its own.
        const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
        const overlay::MemoData& d = MemoData;
        setGeometry(
            placeSavedWindow({d.MainFormWidth, d.MainFormHeight, d.MainFormLeft, d.MainFormTop},
                             size(), work, minimumRestoredSize())
                .geometry);
    }
    // 8.
    Wait(1000);
    if (IsEnding)
        return;
    // 9.
    bool toggled = false;
    if (!keepMap && PanelSetting->isVisible() != MemoData.IsPanelSettingVisible) {
        BtnHidePanelSettingClick();
        WaitForPage(2000);
        if (IsEnding)
            return;
        toggled = true;
    }
    // 10.
    const Provider p = provider();
    if (!keepMap &&
        (p == Provider::Goo || ((p == Provider::Google || p == Provider::Yahoo) && !toggled))) {
        LblCenterAddress->setText(mapview::kCenterLabel.toString());
        MapLoading = true;
        BtnNavigateClick();
        while (MapLoading && !IsEnding)
            Wait(10);
        if (IsEnding)
            return;
    }
    // 11.
    RadioButtonMemo->setChecked(true);
    processPendingEvents();
    // 12-14.
    // Only a regular file is read: a named pipe chosen in the dialog would hold the window.
    QImage B;
    const std::optional<QByteArray> bytes =
        platform::readRegularFile(image, overlay::kMaxMemoPictureBytes);
    if (!bytes || !B.loadFromData(*bytes) || !Canvas2Form->LoadMemoPicture(B))
        platform::showMessage(this, overlay::kMemoLoadFailed);
    // 15.
    ChangedByOkiniiri = false;
    MainFormSizeChangedByMenuLoadMemo = true;
    Canvas2Form->Timer1->start();
}

} // namespace zelmar::shell
