/*
 * Runs the helper's work from the window's constructor and closes the window once it has been
 * shown. FormCreate finds the data folder and key root and passes both to runBrowserEmulation,
 * with this window as parent of the messages.
 */
#include "emulation/tform1.h"

#include "emulation/browser_emulation.h"
#include "platform/app_settings.h"
#include "platform/documents_folder.h"
#include "platform/message_box.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

namespace zelmar::emulation {

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(187, 76);
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 8, 121, 21);
    // Comes before main shows the form, so the outcome is reported first.
    FormCreate();
}

void TForm1::FormCreate() {
    DataFolda = platform::zelmarDataFolder();
    const QString keyRoot =
        platform::AppSettings::load(QCoreApplication::applicationDirPath()).machineKeyRoot;
    IEVer = runBrowserEmulation(DataFolda, keyRoot,
                                [this](const QString& text) { platform::showMessage(this, text); });
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// The zero timer delays the close until control is back in the event loop, after the show event.
void TForm1::FormShow() {
    // Closed once the showing is done; the last window closing ends the program.
    QTimer::singleShot(0, this, &QWidget::close);
}

} // namespace zelmar::emulation
