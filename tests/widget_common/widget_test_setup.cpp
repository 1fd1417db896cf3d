/*
 * Prepares and runs a window test program. TestHome first points the environment at a temporary
 * folder, then the application object, the settings file and the scripted page are made in that
 * order, and runOnWindows builds the windows, waits for start-up and runs the body. The caller's
 * pointers are valid only while the objects they point at live, and are set back to null
 * afterwards.
 */
#include "tests/widget_common/widget_test_setup.h"

#include "mapview/fake_map_browser.h"
#include "overlay/forms/set_font_form.h"
#include "shell/browser_version.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/version_form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace zelmar::widget_common {

TestHome::TestHome() {
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/.config")).toUtf8());
    QDir().mkpath(pagesFolder());
    // The slash ends the base URL, so that a page name appended or resolved against it lands
    // inside the folder.
    qputenv("ZELMAR_MapPageBaseURL",
            QUrl::fromLocalFile(pagesFolder() + QLatin1Char('/')).toString().toUtf8());
    qputenv("ZELMAR_MESSAGE_LOG", messageLog().toUtf8());
    qputenv("ZELMAR_AUTO_ANSWER", "ok");
}

QString TestHome::pagesFolder() const {
    return dir_.path() + QStringLiteral("/pages");
}

QString TestHome::messageLog() const {
    return dir_.path() + QStringLiteral("/messages.log");
}

QString TestHome::readMessages() const {
    QFile f(messageLog());
    // A log that does not exist yet cannot be opened, so it reads as empty, just as after
    // clearMessages().
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void TestHome::clearMessages() const {
    QFile::remove(messageLog());
}

QString TestHome::configPath() const {
    return dir_.path() + QStringLiteral("/Documents/Wendrik/ZelmarData/Config.ini");
}

platform::IniFile TestHome::preparedConfig() const {
    QDir().mkpath(QFileInfo(configPath()).path());
    platform::IniFile ini(configPath());
    // A version without a readable major number is written as 0.
    const int major = shell::browserMajorVersion(shell::GetBrowserVersion()).value_or(0);
    ini.writeInteger(QStringLiteral("IEVer"), QStringLiteral("Value"), major);
    return ini;
}

int runOnWindows(mapview::FakeMapBrowser* page, shell::TZelmar_MainForm*& mainForm, int startRounds,
                 const std::function<bool(const shell::TZelmar_MainForm&)>& starting,
                 const std::function<int()>& body) {
    // The page becomes a child of the main window and is deleted with it, so it has to be made
    // with new and must not be used after this function returns.
    shell::TZelmar_MainForm main([page](QWidget* parent) {
        page->setParent(parent);
        return page;
    });
    // Declared after the main window they are built on, so they are destroyed before it.
    shell::TCanvas2Form canvas(&main);
    shell::TVersionForm version(&main);
    shell::TSetFontForm font(&main);
    mainForm = &main;
    main.show();
    // Not asserted here: a window that never shows fails the tests themselves.
    (void)QTest::qWaitForWindowExposed(&main);
    // Running out of rounds is not an error: the body runs anyway. With 100 rounds the wait ends
    // after about 5 seconds, with 300 after about 15.
    for (int i = 0; i < startRounds && starting(main); ++i)
        QTest::qWait(50);
    main.activateWindow();
    QTest::qWait(200);
    const int rc = body();
    mainForm = nullptr;
    return rc;
}

int runTestsOnWindows(mapview::FakeMapBrowser* page, shell::TZelmar_MainForm*& mainForm,
                      int startRounds,
                      const std::function<bool(const shell::TZelmar_MainForm&)>& starting) {
    return runOnWindows(page, mainForm, startRounds, starting, [] { return RUN_ALL_TESTS(); });
}

int runWidgetTestProgram(int argc, char** argv, const ProgramStart& start,
                         shell::TZelmar_MainForm*& mainForm, const TestHome** home,
                         mapview::FakeMapBrowser** page) {
    ::testing::InitGoogleTest(&argc, argv);
    // Declared before the application object, so the folder also outlives it and is removed last.
    const TestHome testHome;
    if (home)
        *home = &testHome;
    if (start.offline)
        qputenv("ZELMAR_MapPageParameters", "offline=1");
    // Set after the home's own variables, so an entry here can replace one of them, for example
    // ZELMAR_AUTO_ANSWER.
    for (const auto& [name, value] : start.environment)
        qputenv(name, value);
    QApplication app(argc, argv);
    if (start.writeConfig) {
        start.writeConfig();
    } else {
        platform::IniFile ini = testHome.preparedConfig();
        for (const ProgramStart::Value& v : start.config)
            ini.writeString(v.section, v.key, v.value);
        // Written after the listed values, so this size replaces a Form width or height given
        // there unless windowSize is off.
        if (start.windowSize) {
            ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 1100);
            ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Height"), 760);
        }
    }
    // The main window takes the page as its child.
    auto* scripted = new mapview::FakeMapBrowser;
    if (page)
        *page = scripted;
    if (!start.pageScale.isEmpty())
        scripted->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                              start.pageScale);
    if (start.preparePage)
        start.preparePage();
    std::function<bool(const shell::TZelmar_MainForm&)> starting =
        [](const shell::TZelmar_MainForm& m) { return m.IsStart; };
    // IsStart holds during start-up; adding MapLoading keeps the wait going until both are false.
    if (start.waitForFirstMap)
        starting = [](const shell::TZelmar_MainForm& m) { return m.IsStart || m.MapLoading; };
    const int rc = runOnWindows(scripted, mainForm, start.waitForFirstMap ? 300 : 100, starting,
                                start.body ? start.body
                                           : std::function<int()>([] { return RUN_ALL_TESTS(); }));
    // The page went with the main window inside runOnWindows, so the caller's pointer would
    // dangle.
    if (page)
        *page = nullptr;
    if (home)
        *home = nullptr;
    return rc;
}

} // namespace zelmar::widget_common
