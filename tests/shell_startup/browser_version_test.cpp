/*
 * Checks how the map engine's version text leads to running a helper program, and what Config.ini
 * remembers of it. browserMajorVersion takes the number from the text, helperNeeded compares it
 * with the stored one, and checkBrowserVersionAndRunHelper joins both with the messages and the
 * helper process. The version text is passed in, so these cases don't depend on the engine
 * installed. Message boxes are answered and logged through environment variables, which stay set
 * for the process; each test that runs the check therefore points the log at its own folder first.
 */
#include "shell/browser_version.h"
#include "shell/config_ini.h"

#include "tests/shell_startup/test_app.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelmar::shell;

// The number is what stands before the first ".", so a text without one, or with nothing before
// it, has no version. "abc.1" does have a part before the dot, which isn't a number and counts as
// 0, and helperNeeded then turns that down as not above 7.
TEST(BrowserVersion, MajorVersionFromTheVersionText) {
    struct Row {
        const char* text;
        std::optional<int> major;
    } rows[] = {
        {"11.0.9600.18282", 11},
        {"102.0.5005.177", 102},
        {"9.0", 9},
        {"", std::nullopt},
        {".11.0", std::nullopt}, // first "." at the first position
        {"11", std::nullopt},    // no "." at all
        {"abc.1", 0},            // not a number
    };
    for (const Row& r : rows)
        EXPECT_EQ(browserMajorVersion(QString::fromLatin1(r.text)), r.major) << r.text;
}

// Both conditions are needed: 7 with nothing stored fails the first, 11 against a stored 11 fails
// the second.
TEST(BrowserVersion, HelperRunsOnlyForANewVersionAbove7) {
    EXPECT_FALSE(helperNeeded(7, 0));
    EXPECT_TRUE(helperNeeded(8, 0));
    EXPECT_FALSE(helperNeeded(11, 11));
    EXPECT_TRUE(helperNeeded(11, 0));
    EXPECT_TRUE(helperNeeded(102, 11));
}

TEST(BrowserVersion, TheEngineReportsItsOwnVersion) {
    const auto major = browserMajorVersion(GetBrowserVersion());
    ASSERT_TRUE(major.has_value());
    // A lower bound, so that an engine update doesn't break the test. From 8 on the helper can be
    // needed at all.
    EXPECT_GE(*major, 8);
}

namespace {

// A folder for one test, holding its Config.ini, its message log and its helper. It is deleted
// with this object, so the object must outlive the helper's run and the checks.
struct HelperRun {
    QTemporaryDir dir;
    QString config() const { return dir.filePath("Config.ini"); }
    QString log() const { return dir.filePath("messages.log"); }
    // One message per line, as title, tab and text. A log that doesn't exist gives an empty list,
    // which is how a test sees that nothing was shown.
    QStringList messages() const {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    int storedIEVer() const {
        // -1 tells a missing key from a stored 0.
        return readInt(zelmar::platform::IniFile(config()), config::IEVer, -1);
    }
};

QApplication& app() {
    return zelmar::testing::testApp();
}

} // namespace

// The failure must leave 0 behind, not 11: with 11 stored, helperNeeded(11, 11) would be false at
// the next start and the helper would not be tried again.
TEST(BrowserVersion, HelperThatCannotStartResetsTheStoredVersion) {
    app();
    HelperRun run;
    qputenv("ZELMAR_MESSAGE_LOG", run.log().toLocal8Bit());
    qputenv("ZELMAR_AUTO_ANSWER", "ok");
    checkBrowserVersionAndRunHelper(nullptr, run.dir.filePath("missing-helper"), run.config(), 0,
                                    false, "11.0.9600.18282");
    EXPECT_EQ(
        run.messages(),
        QStringList(
            {QStringLiteral("ゼルマー2\t地図表示を滑らかにするために\"Pelvane.exe\"を実行します。"),
             QStringLiteral("ゼルマー2\t地図表示を滑らかにするのに失敗しました。(1)")}));
    EXPECT_EQ(run.storedIEVer(), 0);
}

// The helper's own copy of Config.ini shows what was stored when it started, and the file "done",
// made after 0.3 seconds, shows whether the call waited for it.
TEST(BrowserVersion, VersionIsStoredBeforeTheHelperRunsAndTheHelperIsAwaited) {
    app();
    HelperRun run;
    qputenv("ZELMAR_MESSAGE_LOG", run.log().toLocal8Bit());
    qputenv("ZELMAR_AUTO_ANSWER", "ok");
    // The stand-in helper copies what it finds in Config.ini, then takes a moment to end.
    const QString helper = run.dir.filePath("helper.sh");
    QFile h(helper);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(("#!/bin/sh\ncp '" + run.config() + "' '" + run.dir.filePath("seen.ini") +
             "'\nsleep 0.3\ntouch '" + run.dir.filePath("done") + "'\n")
                .toLocal8Bit());
    // Closed before it is run, so that the whole script has been written out.
    h.close();
    h.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    checkBrowserVersionAndRunHelper(nullptr, helper, run.config(), 0, true, "11.0.9600.18282");
    EXPECT_TRUE(QFile::exists(run.dir.filePath("done"))) << "returns only after the helper ended";
    EXPECT_EQ(readInt(zelmar::platform::IniFile(run.dir.filePath("seen.ini")), config::IEVer, -1),
              11);
    EXPECT_EQ(run.storedIEVer(), 11);
    ASSERT_EQ(run.messages().size(), 1);
    // The log keeps a message on one line by writing its line break as the characters \r\n, hence
    // the doubled backslashes.
    EXPECT_TRUE(run.messages()[0].endsWith(QStringLiteral(
        "\\r\\n「ユーザーアカウント制御」の画面を表示して実行を許可してください。")));
}

// The helper's path doesn't exist, so an attempt to run it would leave messages in the log.
// Config.ini must not appear either, as there is nothing new to store.
TEST(BrowserVersion, SameVersionAsStoredDoesNothing) {
    app();
    HelperRun run;
    qputenv("ZELMAR_MESSAGE_LOG", run.log().toLocal8Bit());
    checkBrowserVersionAndRunHelper(nullptr, run.dir.filePath("missing-helper"), run.config(), 11,
                                    false, "11.0.9600.18282");
    EXPECT_TRUE(run.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(run.config()));
}
