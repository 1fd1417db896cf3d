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

bool TZelmar_MainForm::writeClosingSettings() {
    platform::IniFile ini(ConfigIni);
    bool ok = true;
    ok &= writeText(ini, config::UrlValue, EditURL->text());
    ok &= writeText(ini, config::OldGooURL, OldGooURL);
    ok &= writeText(ini, config::Lat, OldLat);
    ok &= writeText(ini, config::Lng, OldLng);
    ok &= writeText(ini, config::ZoomLevel, OldZoom);
    ok &= writeText(ini, config::MapType, OldMapType);
    // The normal (not maximised) place is what the next start restores.
    // The window's own area, as the first showing puts it back.
    const QRect g = isMaximized() ? normalGeometry() : geometry();
    ok &= writeInt(ini, config::FormWidth, g.width());
    ok &= writeInt(ini, config::FormHeight, g.height());
    ok &= writeInt(ini, config::FormLeft, g.x());
    ok &= writeInt(ini, config::FormTop, g.y());
    ok &= writeFlag(ini, config::FormMaximized, isMaximized());
    ok &= writeFlag(ini, config::Yard, Yard);
    ok &= writeFlag(ini, config::ChangeCursor, IsChangeCursor);
    ok &= writeFlag(ini, config::ShowRoadLine, CheckBoxShowRoadLine->isChecked());
    for (int i = 0; i < 4; ++i)
        ok &= writeInt(ini, config::Speed[i], Speed[i]);
    ok &= writeInt(ini, config::Compression, TrackBarCompression->value());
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
    // 3. A settings file that cannot be written is told, not silently lost.
    if (!writeClosingSettings())
        platform::showMessage(this, QStringLiteral("設定を保存できませんでした。"));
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
