// The general settings tab, help and the version dialog.
#include "mapview/center_address.h"
#include "platform/message_box.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/version_form.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QUrl>

namespace zelmar::shell {

// Carries changes of the settings controls into the form's fields, the map and the settings file.
// Each signal runs its own handler. Those for the address, the trip places and the ellipsoid write
// their flag to ConfigIni at once and report a failed write, but while IsStart holds they write
// nothing. The yard, cursor and compression handlers leave the file alone.
void TZelmar_MainForm::connectSettingsTab() {
    connect(CheckBoxYard, &QCheckBox::toggled, this, [this] { CheckBoxYardChange(); });
    connect(CheckBoxChangeCursor, &QCheckBox::toggled, this,
            [this] { CheckBoxChangeCursorChange(); });
    connect(TrackBarCompression, &QSlider::valueChanged, this,
            [this] { TrackBarCompressionChange(); });
    connect(CheckBoxNotShowAddress, &QCheckBox::toggled, this,
            [this] { CheckBoxNotShowAddressChange(); });
    connect(CheckBoxShowAllPlaceOnTrip, &QCheckBox::toggled, this,
            [this] { CheckBoxShowAllPlaceOnTripChange(); });
    connect(CheckBoxEllipsoid, &QCheckBox::toggled, this, [this] { CheckBoxEllipsoidChange(); });
}

void TZelmar_MainForm::CheckBoxYardChange() {
    // FormShow fills the box from Yard, so that change comes back here with the same value.
    Yard = CheckBoxYard->isChecked();
}

void TZelmar_MainForm::CheckBoxChangeCursorChange() {
    IsChangeCursor = CheckBoxChangeCursor->isChecked();
}

void TZelmar_MainForm::TrackBarCompressionChange() {
    LblCompression->setText(QStringLiteral("圧縮率: %1").arg(TrackBarCompression->value()));
}

void TZelmar_MainForm::CheckBoxNotShowAddressChange() {
    if (IsStart)
        return;
    if (ChangedByBtnATrip) {
        // The flag covers a single change made by the program, which causes no lookup and no
        // write. It is cleared by the toggled signal, so it must be set only when the box will
        // really change.
        ChangedByBtnATrip = false;
        return;
    }
    if (CheckBoxNotShowAddress->isChecked()) {
        LblCenterAddress->setText(mapview::kCenterLabel.toString());
    } else if (provider() == Provider::Google || provider() == Provider::Yahoo) {
        // Set before GetCenter, so that the flag is already up while the centre is read.
        NotShowAddressChanged = true;
        GetCenter();
    } else if (provider() == Provider::Goo) {
        ShowGooCenterAddress();
    }
    platform::IniFile ini(ConfigIni);
    // If the write fails, the box and the map keep the new state for this run.
    if (!writeFlag(ini, config::NotShowAddress, CheckBoxNotShowAddress->isChecked()))
        platform::showMessage(this, settingsSaveFailedMessage(ini.lastError()));
}

void TZelmar_MainForm::CheckBoxShowAllPlaceOnTripChange() {
    if (IsStart)
        return;
    platform::IniFile ini(ConfigIni);
    if (!writeFlag(ini, config::ShowAllPlaceOnTrip, CheckBoxShowAllPlaceOnTrip->isChecked()))
        platform::showMessage(this, settingsSaveFailedMessage(ini.lastError()));
}

// Lengths already in the table stay as they were measured; the next legs follow the setting.
void TZelmar_MainForm::CheckBoxEllipsoidChange() {
    // Stored before the IsStart test, so a box set during start still takes effect.
    Ellipsoid = CheckBoxEllipsoid->isChecked();
    if (IsStart)
        return;
    platform::IniFile ini(ConfigIni);
    if (!writeFlag(ini, config::Ellipsoid, Ellipsoid))
        platform::showMessage(this, settingsSaveFailedMessage(ini.lastError()));
}

void TZelmar_MainForm::MenuHelpClick() {
    // The desktop's own opener shows the text file.
    const QString file = Folda + QStringLiteral("ReadMe.txt");
    // A missing file or a folder of that name gives the message without asking the desktop to open
    // it.
    if (!QFileInfo(file).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        platform::showMessage(this, QStringLiteral("使い方の表示に失敗しました。"));
}

void TZelmar_MainForm::MenuVersionClick() {
    // The overlay would lie over the dialog. Once the dialog closes and the main window is active
    // again, FormActivate shows the overlay if the map tab is open.
    if (Canvas2Form && !Canvas2Form->isHidden())
        Canvas2Form->hide();
    if (VersionForm)
        VersionForm->exec();
}

} // namespace zelmar::shell
