// Closing the main window: every setting is written, an unsaved route table is offered for
// saving, the standard cursors come back and every waiting loop is told to end.
#include "platform/message_box.h"
#include "platform/system_cursor.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace zelmar::shell {

void TZelmar_MainForm::closeEvent(QCloseEvent* e) {
    if (closing_) { // already accepted (the overlay closing re-enters)
        e->accept();
        return;
    }
    bool CanClose = true;
    FormCloseQuery(CanClose);
    if (CanClose) {
        closing_ = true;
        e->accept();
        emit closeAccepted();
    } else {
        e->ignore();
    }
}

bool TZelmar_MainForm::writeClosingSettings(QString& error) {
    ClosingSettings s;
    s.URL = EditURL->text();
    s.OldGooURL = OldGooURL;
    s.Lat = OldLat;
    s.Lng = OldLng;
    s.Zoom = OldZoom;
    s.MapType = OldMapType;
    // The normal (not maximised) place is what the next start restores: the window's own area,
    // as the first showing puts it back.
    s.normalGeometry = isMaximized() ? normalGeometry() : geometry();
    s.Maximized = isMaximized();
    s.Yard = Yard;
    s.ChangeCursor = IsChangeCursor;
    s.ShowRoadLine = CheckBoxShowRoadLine->isChecked();
    s.Speed = Speed;
    s.Compression = TrackBarCompression->value();
    // One replacement of the file for all keys: it holds all of them or, when the write fails,
    // stays as it was.
    platform::IniFile ini(ConfigIni);
    const bool ok = ini.apply(closingEdits(s));
    error = ini.lastError();
    return ok;
}

void TZelmar_MainForm::FormCloseQuery(bool& CanClose) {
    // 1.
    if (Canvas2Form) {
        Canvas2Form->Timer1->stop();
        Canvas2Form->hide();
    }
    // 2.
    if (provider() == Provider::Goo) {
        OldGooURL = GetGooNow_URL(false);
        EditURL->setText(OldGooURL.isEmpty() ? settings.gooBaseURL : OldGooURL);
    }
    // 3. A settings file that cannot be written is told, and kept as it was. The closing goes
    // on: what is lost is the last window place and map view, and a user whose disk is full
    // must still be able to end the program.
    if (QString error; !writeClosingSettings(error))
        platform::showMessage(this, settingsSaveFailedMessage(error));
    // 4.
    if (!Hozon) {
        TabControl1->setCurrentWidget(TabItemResult);
        const auto answer = platform::showMessage(this, QStringLiteral("測定結果を保存しますか？"),
                                                  platform::MessageIcon::Question,
                                                  platform::MessageButtons::YesNoCancel);
        // A save that did not happen (cancelled, or the file could not be written) keeps the
        // window open like Cancel, so the table is not lost.
        if (answer == platform::MessageAnswer::Cancel ||
            (answer == platform::MessageAnswer::Yes && !MenuSaveRoadLengthClick())) {
            CanClose = false;
            // The program goes on: the overlay's tick, stopped for the closing, runs again.
            if (Canvas2Form)
                Canvas2Form->Timer1->start();
            return;
        }
    }
    // 5.
    platform::reloadSystemCursors();
    IsEnding = true;
    CanClose = true;
}

} // namespace zelmar::shell
