// The real pelvane program, one run per case, with the documents folder, the machine key root
// and the message boxes pointed at a temporary folder.
#include "emulation/browser_emulation.h"
#include "platform/ini_file.h"
#include "platform/key_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <sys/stat.h>

namespace {

using namespace zelmar;

// The key path without the Wow6432Node part. Apart from one check of the other form, each value
// the pelvane cases store or look up lies under this key.
const QString kPlainKey = emulation::browserEmulationKey(false);

// What the key store holds before the program starts. Text stores the string "11000", the same
// digits as the wanted number, so only the type of the value differs.
enum class Stored { Nothing, Integer11000, Integer10000, Text };

struct Case {
    const char* name;
    bool dataFolder;
    std::optional<int> configIEVer; // nullopt: no Config.ini
    Stored stored;
    bool rootBlocked; // the machine key root lies below a regular file: no right to create
    QStringList messages;
    // IEVer as read back from Config.ini after the run. A reset shows as 0, while -1 is the
    // fallback of the reader: no file or no value was there.
    int IEVerAfter;
    std::optional<std::int32_t> valueAfter; // the integer value afterwards, nullopt = none
};

// One expected line of the message log: the fixed prefix, a tab, then the text of the message.
QString line(const QString& text) {
    return QStringLiteral("ゼルマー2\t") + text;
}

// One prepared run of the program. The constructor lays out the folders, Config.ini and key store
// a case asks for, run() starts the program once, and the readers then open the files afresh, so
// they see what the program left on disk. Each object has its own temporary folder, which goes
// away with it.
class PelvaneRun {
public:
    explicit PelvaneRun(const Case& c) : c_(c) {
        home_ = tmp_.path() + QStringLiteral("/home");
        dataFolda_ = home_ + QStringLiteral("/Documents/Wendrik/ZelmarData");
        // No folder can be made below a regular file, not even by root, whom permission bits would
        // not stop. So the blocked case works under any user.
        keyRoot_ = c.rootBlocked ? tmp_.path() + QStringLiteral("/blocker/machine")
                                 : tmp_.path() + QStringLiteral("/machine");
        QDir().mkpath(home_);
        QFile blocker(tmp_.path() + QStringLiteral("/blocker"));
        blocker.open(QIODevice::WriteOnly);
        if (c.dataFolder)
            QDir().mkpath(dataFolda_);
        if (c.configIEVer)
            platform::IniFile(config()).writeInteger(QStringLiteral("IEVer"),
                                                     QStringLiteral("Value"), *c.configIEVer);
        // With Nothing, no KeyStore is opened here at all. The root folder then does not exist
        // before the run, and the checks that it is still missing afterwards rest on that.
        if (c.stored != Stored::Nothing) {
            platform::KeyStore reg(keyRoot_);
            reg.openKey(kPlainKey, true);
            if (c.stored == Stored::Text)
                reg.writeString(emulation::kEmulationValueName, QStringLiteral("11000"));
            else
                reg.writeInteger(emulation::kEmulationValueName,
                                 c.stored == Stored::Integer11000 ? 11000 : 10000);
        }
    }

    // Returns the program's exit code, -1 when it did not start or did not end within 60 seconds,
    // and -2 when it crashed. Neither negative value can be taken for the 0 the tests ask for.
    int run() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With home and configuration folder both moved, the user-dirs settings of the account
        // running the tests do not decide where Documents lies, and dataFolda_ names the folder
        // the program looks for.
        env.insert(QStringLiteral("HOME"), home_);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_ + QStringLiteral("/.config"));
        env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        env.insert(QStringLiteral("ZELMAR_MESSAGE_LOG"), log());
        // Nobody can click a box on the offscreen platform, so the answer is given in advance.
        env.insert(QStringLiteral("ZELMAR_AUTO_ANSWER"), QStringLiteral("ok"));
        env.insert(QStringLiteral("ZELMAR_MachineKeyRoot"), keyRoot_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PELVANE_PATH), {});
        if (!p.waitForFinished(60000)) {
            p.kill();
            // Waits for the killed process to be gone before p is destroyed.
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // A missing log gives an empty list, the same as a run that showed no message. Skipping empty
    // parts drops the piece after the last line break, so "a\n" counts as one message.
    QStringList messages() const {
        QFile f(log());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int IEVer() const {
        return platform::IniFile(config()).readInteger(QStringLiteral("IEVer"),
                                                       QStringLiteral("Value"), -1);
    }
    // A missing key, a missing value and a value of another type all give nullopt. The key is
    // opened without create, so looking does not make the folders whose absence the tests check
    // afterwards.
    std::optional<std::int32_t> value(const QString& key) const {
        platform::KeyStore reg(keyRoot_);
        std::int32_t v = 0;
        if (!reg.openKey(key, false) || !reg.readInteger(emulation::kEmulationValueName, v))
            return std::nullopt;
        return v;
    }
    // Follows the folder layout of KeyStore: each backslash of the key starts a subfolder, so
    // SOFTWARE\Microsoft becomes SOFTWARE/Microsoft below the key root.
    QString valuesFile() const {
        return keyRoot_ + QLatin1Char('/') +
               QString(kPlainKey).replace(QLatin1Char('\\'), QLatin1Char('/')) +
               QStringLiteral("/values.json");
    }
    const QString& keyRoot() const { return keyRoot_; }
    const QString& dataFolda() const { return dataFolda_; }

private:
    QString config() const { return dataFolda_ + QStringLiteral("/Config.ini"); }
    QString log() const { return tmp_.path() + QStringLiteral("/messages.log"); }

    const Case& c_;
    QTemporaryDir tmp_;
    QString home_;
    QString dataFolda_;
    QString keyRoot_;
};

// The inode number tells a file left alone from one replaced under the same name: a new file
// renamed over the old one brings its own number. 0 means there is no such file.
ino_t inode(const QString& path) {
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(Pelvane, OutcomeMessagesValueAndStoredVersion) {
    const Case cases[] = {
        {"version 11 writes 11000 on the plain path",
         true,
         11,
         Stored::Nothing,
         false,
         {line(emulation::kEmulationDone)},
         11,
         11000},
        {"a value already in place succeeds",
         true,
         11,
         Stored::Integer11000,
         false,
         {line(emulation::kEmulationDone)},
         11,
         11000},
        {"an older value is replaced",
         true,
         11,
         Stored::Integer10000,
         false,
         {line(emulation::kEmulationDone)},
         11,
         11000},
        {"no right to create the key: (3) and the version reset",
         true,
         11,
         Stored::Nothing,
         true,
         {line(emulation::kEmulationFailedWrite)},
         0,
         std::nullopt},
        {"a value of another type: (3) and the version reset",
         true,
         11,
         Stored::Text,
         false,
         {line(emulation::kEmulationFailedWrite)},
         0,
         std::nullopt},
        {"version 7 does nothing", true, 7, Stored::Nothing, false, {}, 7, std::nullopt},
        {"version 0: (2)",
         true,
         0,
         Stored::Nothing,
         false,
         {line(emulation::kEmulationFailedNoVersion)},
         0,
         std::nullopt},
        {"no Config.ini counts as version 0",
         true,
         std::nullopt,
         Stored::Nothing,
         false,
         {line(emulation::kEmulationFailedNoVersion)},
         -1,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PelvaneRun r(c);
        // Taken after the constructor stored its value and before the program runs. It is 0 in the
        // cases that start with no values file, which do not compare it.
        const ino_t before = inode(r.valuesFile());
        // The exit code is 0 in the failing cases too; the outcome shows only in the message, the
        // stored version and the value.
        ASSERT_EQ(r.run(), 0);
        EXPECT_EQ(r.messages(), c.messages);
        EXPECT_EQ(r.IEVer(), c.IEVerAfter);
        EXPECT_EQ(r.value(kPlainKey), c.valueAfter);
        EXPECT_FALSE(r.value(emulation::browserEmulationKey(true))) << "no Wow6432Node on Linux";
        if (c.stored == Stored::Integer11000) {
            EXPECT_EQ(inode(r.valuesFile()), before) << "rewritten although already in place";
        }
        // Versions 7 and 0 end before the key store is needed, so not even its root folder may
        // appear. Cases with a stored value are left out because the constructor has made that
        // folder itself.
        if (c.configIEVer && *c.configIEVer < 8 && c.stored == Stored::Nothing) {
            EXPECT_FALSE(QFileInfo::exists(r.keyRoot())) << "key store touched";
        }
    }
}

// Only the home folder exists here, with no Documents in it. The program must end normally, show
// nothing and leave both the data folder and the key root unmade.
TEST(Pelvane, MissingDataFolderDoesNothing) {
    const Case c{"no data folder", false, std::nullopt, Stored::Nothing, false, {}, -1,
                 std::nullopt};
    PelvaneRun r(c);
    ASSERT_EQ(r.run(), 0);
    EXPECT_TRUE(r.messages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.dataFolda())) << "the helper never creates the data folder";
    EXPECT_FALSE(QFileInfo::exists(r.keyRoot()));
}

TEST(BrowserEmulationKey, PlainAndWow6432NodePaths) {
    EXPECT_EQ(emulation::browserEmulationKey(false),
              QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
                             "FEATURE_BROWSER_EMULATION"));
    EXPECT_EQ(emulation::browserEmulationKey(true),
              QStringLiteral("SOFTWARE\\Wow6432Node\\Microsoft\\Internet Explorer\\Main\\"
                             "FeatureControl\\FEATURE_BROWSER_EMULATION"));
    EXPECT_FALSE(emulation::IsWow64());
}

// Calls the function directly, with the temporary folder as key root. Version 7 comes first
// because a successful write creates the SOFTWARE folder, after which its absence could not be
// checked; version 9 then gives 9 * 1000 = 9000.
TEST(BrowserEmulationKey, WritesTheVersionTimesAThousandAndNothingForSevenOrLess) {
    QTemporaryDir tmp;
    EXPECT_FALSE(emulation::WriteBrowserEmulation(7, tmp.path())) << "7 or less is never written";
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/SOFTWARE")));
    EXPECT_TRUE(emulation::WriteBrowserEmulation(9, tmp.path()));
    platform::KeyStore reg(tmp.path());
    ASSERT_TRUE(reg.openKey(emulation::browserEmulationKey(false), false));
    std::int32_t v = 0;
    ASSERT_TRUE(reg.readInteger(emulation::kEmulationValueName, v));
    EXPECT_EQ(v, 9000);
}

} // namespace
