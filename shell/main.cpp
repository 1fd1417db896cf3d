// Program entry: own message service, one instance, the four windows in their order, run.
#include "overlay/forms/set_font_form.h"
#include "platform/message_box.h"
#include "platform/qt_translations.h"
#include "platform/single_instance.h"
#include "shell/application_service.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/platform_choice.h"
#include "shell/version_form.h"

#include <QApplication>

using namespace zelmar;

int main(int argc, char** argv) {
    shell::chooseXcbUnlessForced(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmar"));
    // The menu entry's name (its StartupWMClass is the application name above): docks and task
    // bars group the window under the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELMAR_APP_ID));
    platform::installQtJapaneseTranslations(app);
    shell::TFMXApplicationService::install();

    platform::SingleInstanceLock instance(QStringLiteral("Zelmar2Mutex"));
    if (!instance.tryAcquire()) {
        platform::showMessage(
            nullptr,
            QStringLiteral("「ゼルマー2」は既に起動しています。\rタスクバーを確認してください。"),
            platform::MessageIcon::Information);
        return 0;
    }

    shell::TZelmar_MainForm mainForm;
    shell::TCanvas2Form canvas(&mainForm);
    if (canvas.hooks.MouseHookMsg == 0)
        return 1; // the hook message could not be registered: told, and nothing written
    shell::TVersionForm versionForm(&mainForm);
    shell::TSetFontForm setFontForm(&mainForm);
    // Closing the main window ends the program, as its users expect, without relying on Qt
    // finding no other window still up (the page's own windows included).
    QObject::connect(&mainForm, &shell::TZelmar_MainForm::closeAccepted, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    mainForm.show();
    return app.exec();
}
