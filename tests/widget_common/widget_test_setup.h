#pragma once
// The set-up every window test program shares: a private home with the automation settings made
// before the application object exists, and the program's window set built around a scripted map
// page, shown and started before the tests run.
#include "platform/ini_file.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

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

// What a window test program starts with, beyond the shared home and a settings file that
// begins with the engine's own version.
struct ProgramStart {
    // The pages show only their embedded base map (MapPageParameters "offline=1").
    bool offline = false;
    // More environment, set before the application object exists.
    std::vector<std::pair<const char*, QByteArray>> environment;
    // More Config.ini values (section, key, value), and the main window saved at 1100 × 760.
    struct Value {
        QString section, key, value;
    };
    std::vector<Value> config;
    bool windowSize = true;
    // Writes the settings file itself instead (the values above are then not written).
    std::function<void()> writeConfig;
    // The scripted page's scale text, when it shows one ("ZoomLevel:15;roadmap D = 200").
    QString pageScale;
    // More of the scripted page, made once the page pointer is set.
    std::function<void()> preparePage;
    // The tests begin once the first map has loaded, not only once start-up is over.
    bool waitForFirstMap = false;
    // What runs on the windows; every test when not given.
    std::function<int()> body;
};

// The whole of a window test program: gtest's arguments, the home, the application object, the
// settings file, the scripted page and the windows, then the tests. `home` and `page` (when
// given) and `mainForm` point at them meanwhile.
int runWidgetTestProgram(int argc, char** argv, const ProgramStart& start,
                         shell::TZelmar_MainForm*& mainForm, const TestHome** home = nullptr,
                         mapview::FakeMapBrowser** page = nullptr);

} // namespace zelmar::widget_common
