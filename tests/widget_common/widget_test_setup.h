#pragma once
// The set-up every window test program shares: a private home with the automation settings made
// before the application object exists, and the program's window set built around a scripted map
// page, shown and started before the tests run.
#include "platform/ini_file.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace zelmar::mapview {
class FakeMapBrowser;
}
namespace zelmar::shell {
class TZelmar_MainForm;
}

namespace zelmar::widget_common {

// A temporary folder as HOME and XDG_CONFIG_HOME, with an empty "pages" folder there as the map
// page base, message boxes written to the message log and answered "ok". Construct it before the
// QApplication; the test may set more of the environment before it too.
class TestHome {
public:
    TestHome();

    // The map page base folder (no trailing slash).
    QString pagesFolder() const;
    QString messageLog() const;
    // What the message boxes have written so far (empty when nothing has).
    QString readMessages() const;
    void clearMessages() const;
    // The settings file in the documents folder's data folder (not created here).
    QString configPath() const;
    // Makes the data folder and begins the settings file with the engine's own version as IEVer,
    // so that start-up does not start the helper. Needs the application object.
    platform::IniFile preparedConfig() const;

private:
    QTemporaryDir dir_;
};

// Builds the main window around `page` with the overlay, version and font dialogs, shows the main
// window and waits for it to be exposed and, for at most `startRounds` × 50 ms, while `starting`
// holds; then activates it and runs `body`, whose result it returns. `mainForm` points at the
// main window meanwhile.
int runOnWindows(mapview::FakeMapBrowser* page, shell::TZelmar_MainForm*& mainForm, int startRounds,
                 const std::function<bool(const shell::TZelmar_MainForm&)>& starting,
                 const std::function<int()>& body);
// The same, running every test.
int runTestsOnWindows(mapview::FakeMapBrowser* page, shell::TZelmar_MainForm*& mainForm,
                      int startRounds,
                      const std::function<bool(const shell::TZelmar_MainForm&)>& starting);

} // namespace zelmar::widget_common
