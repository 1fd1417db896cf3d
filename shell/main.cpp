// Program entry: own message service, one instance, the four windows in their order, run.
#include "mapview/map_page_scheme.h"
#include "overlay/forms/set_font_form.h"
#include "platform/file_handoff.h"
#include "platform/message_box.h"
#include "platform/qt_translations.h"
#include "platform/single_instance.h"
#include "shell/application_service.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/platform_choice.h"
#include "shell/version_form.h"

#include <QApplication>
#include <QFileInfo>

using namespace zelmar;

int main(int argc, char** argv) {
    shell::chooseXcbUnlessForced(argc, argv);
    mapview::registerMapPageScheme(); // before the browser engine starts
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmar"));
    // The menu entry's name (its StartupWMClass is the application name above): docks and task
    // bars group the window under the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELMAR_APP_ID));
    platform::installQtJapaneseTranslations(app);
    shell::TFMXApplicationService::install();

    // "zelmar FILE": a track to open once the program is up (the desktop entry's %f).
    const QStringList args = QApplication::arguments();
    const QString trackFile = args.size() > 1 ? QFileInfo(args[1]).absoluteFilePath() : QString();

    const QString instanceName = QStringLiteral("Zelmar2Mutex");
    platform::SingleInstanceLock instance(instanceName);
    if (!instance.tryAcquire()) {
        // The running program opens the file and comes to the front.
        if (!trackFile.isEmpty() && platform::handFileToRunningInstance(instanceName, trackFile))
            return 0;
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
    platform::FileHandoffServer handoff(instanceName);
    QObject::connect(&handoff, &platform::FileHandoffServer::fileArrived, &mainForm,
                     &shell::TZelmar_MainForm::OpenRouteFileWhenReady);
    mainForm.show();
    if (!trackFile.isEmpty())
        mainForm.OpenRouteFileWhenReady(trackFile);
    return app.exec();
}
