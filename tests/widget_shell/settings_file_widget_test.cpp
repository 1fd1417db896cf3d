// The settings file in the real windows: a Config.ini saved by a Windows editor (UTF-16 with its
// mark, CR line ends) with a size that is no number and a zoom below the slider; favourites and
// the closing on a data folder that is a real small disk, filled to the last byte (as root).
#include "mapview/fake_map_browser.h"
#include "mapview/favourites.h"
#include "platform/ini_file.h"
#include "shell/browser_version.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "tests/file_faults_common/small_tmpfs.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const widget_common::TestHome* g_home = nullptr;
const file_faults::SmallTmpfs* g_disk = nullptr; // mounted on the data folder, or not (not root)
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

QString dataFolder() {
    return QFileInfo(g_home->configPath()).path();
}

QByteArray readConfig() {
    QFile f(g_home->configPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray utf16le(const QString& text) {
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    return out;
}

// As a Windows editor saves it, with the engine's own version so that no helper starts.
void writeWindowsConfig() {
    QDir().mkpath(dataFolder());
    const int major = browserMajorVersion(GetBrowserVersion()).value_or(0);
    const QString text = QStringLiteral("[IEVer]\rValue=%1\r"
                                        "[Form]\rWidth=abc\rHeight=0\rLeft=30\rTop=20\r"
                                        "[ZoomLevel]\rValue=-5\r"
                                        "[Yard]\rValue=1\r"
                                        "[MyFavorite]\rCount=2\r"
                                        "[MyFavorite0]\rTitle=東京駅-Googleマップ\rMapNo=0\r"
                                        "Lat=35.68\rLng=139.76\rZoom=15\rMapType=roadmap\r"
                                        "[MyFavorite1]\rTitle=大阪-Yahoo!地図\rMapNo=1\r")
                             .arg(major);
    QFile f(g_home->configPath());
    if (f.open(QIODevice::WriteOnly))
        f.write(utf16le(text));
}

QStringList menuTitles() {
    QStringList out;
    for (const mapview::FOkiniiri& f : g_main->Okiniiri)
        out << f.Title;
    return out;
}

QStringList fileTitles() {
    QStringList out;
    for (const mapview::FOkiniiri& f :
         mapview::readFavorites(platform::IniSnapshot::load(g_home->configPath())))
        out << f.Title;
    return out;
}

void addGoogleFavourite(const QString& address) {
    g_main->OldMapNo = 0;
    g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"), address);
    g_main->MenuAddOkiniiri->trigger();
}

// Replacements of Config.ini in the data folder from now on (a file renamed over it or made).
class ConfigReplacements {
public:
    ConfigReplacements()
        : fd_(inotify_init1(IN_NONBLOCK)),
          watch_(inotify_add_watch(fd_, QFile::encodeName(dataFolder()).constData(),
                                   IN_MOVED_TO | IN_CREATE)) {}
    ~ConfigReplacements() { ::close(fd_); }
    int count() {
        alignas(inotify_event) char buf[8192];
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && QByteArray(e->name) == "Config.ini")
                    ++count_;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return count_;
    }
    bool watching() const { return watch_ >= 0; }

private:
    int fd_;
    int watch_;
    int count_ = 0;
};

#define SKIP_WITHOUT_SMALL_DISK()                                                                  \
    if (!g_disk->mounted())                                                                        \
    GTEST_SKIP() << g_disk->whyNot().toStdString()

// ---- start-up (the file as the test wrote it) ----

TEST(SettingsFile, AWindowsEditorsFileIsReadAndAnUnusableSizeGoesToTheWorkArea) {
    TZelmar_MainForm* m = g_main;
    EXPECT_TRUE(m->Yard);
    EXPECT_EQ(menuTitles(), QStringList({QStringLiteral("東京駅-Googleマップ"),
                                         QStringLiteral("大阪-Yahoo!地図")}));
    ASSERT_EQ(m->MenuOkiniiriItem.size(), 2u);
    EXPECT_EQ(m->MenuOkiniiriItem[1]->text(), QStringLiteral("大阪-Yahoo!地図"));
    // Width=abc, Height=0: the work area less 50, not a window without a map.
    const QRect work = m->screen()->availableGeometry();
    EXPECT_EQ(m->size(), QSize(work.width() - 50, work.height() - 50));
    EXPECT_EQ(m->pos(), QPoint(30, 20));
    EXPECT_EQ(m->OldZoom, QStringLiteral("0")) << "ZoomLevel=-5 held to the slider";
    EXPECT_TRUE(g_home->readMessages().isEmpty()) << g_home->readMessages().toStdString();
}

// ---- favourites on a full disk ----

TEST(SettingsFile, FavouriteChangesOnAFullDiskKeepTheFileAndAreSavedWithTheNextSave) {
    SKIP_WITHOUT_SMALL_DISK();
    TZelmar_MainForm* m = g_main;
    const QByteArray before = readConfig();
    g_home->clearMessages();
    g_disk->fill();

    addGoogleFavourite(QStringLiteral("中心地: 〒100-0005 東京都千代田区丸の内"));
    EXPECT_TRUE(g_home->readMessages().contains(
        QStringLiteral("ゼルマー2\tお気に入り地点を保存できませんでした。\\n")))
        << g_home->readMessages().toStdString();
    EXPECT_EQ(m->OkiniiriCount, 3) << "the favourite stays for this session";
    g_home->clearMessages();
    m->ComboBoxOkiniiri->setCurrentIndex(0);
    m->EditOkiniiriItemName->setText(QStringLiteral("東京駅"));
    int key = Qt::Key_Return;
    m->EditOkiniiriItemNameKeyDown(key);
    EXPECT_TRUE(
        g_home->readMessages().contains(QStringLiteral("お気に入り地点を保存できませんでした。")));
    EXPECT_EQ(readConfig(), before) << "the file is kept whole, as it was";
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Config.ini", "filler"}))
        << "no temporary file is left behind";

    // Room again: the next change brings every favourite of the session into the file.
    g_disk->unfill();
    g_home->clearMessages();
    addGoogleFavourite(QStringLiteral("中心地: 〒530-0001 大阪府大阪市北区梅田"));
    EXPECT_TRUE(g_home->readMessages().isEmpty()) << g_home->readMessages().toStdString();
    ASSERT_EQ(m->OkiniiriCount, 4);
    EXPECT_EQ(fileTitles(), menuTitles());
    EXPECT_EQ(fileTitles().value(2), QStringLiteral("東京都千代田区丸の内-Googleマップ"));
    EXPECT_TRUE(readConfig().startsWith("[IEVer]\r\nValue=")) << "written back as UTF-8";
}

// ---- closing ----

TEST(SettingsFile, TheClosingReplacesTheFileOnceForAllItsKeys) {
    TZelmar_MainForm* m = g_main;
    ConfigReplacements replacements;
    ASSERT_TRUE(replacements.watching());
    // Cancelled at the question: the settings are written, the program goes on.
    m->Hozon = false;
    qputenv("ZELMAR_AUTO_ANSWER", "cancel");
    EXPECT_FALSE(m->close());
    qputenv("ZELMAR_AUTO_ANSWER", "ok");
    m->Hozon = true;
    EXPECT_EQ(replacements.count(), 1);
    const platform::IniSnapshot ini = platform::IniFile(g_home->configPath()).snapshot();
    EXPECT_EQ(ini.readInteger("Form", "Width", 0), m->width()) << "the size the window has now";
    EXPECT_EQ(ini.readString("ZoomLevel", "Value", ""), m->OldZoom);
    EXPECT_EQ(ini.readInteger("Yard", "Value", 0), 1);
}

TEST(SettingsFile, ClosingOnAFullDiskKeepsTheFileTellsAndStillEnds) {
    SKIP_WITHOUT_SMALL_DISK();
    TZelmar_MainForm* m = g_main;
    m->TrackBarCompression->setValue(93);
    const QByteArray before = readConfig();
    g_home->clearMessages();
    g_disk->fill();
    EXPECT_TRUE(m->close());
    EXPECT_TRUE(m->IsEnding);
    EXPECT_TRUE(g_home->readMessages().contains(
        QStringLiteral("ゼルマー2\t設定を保存できませんでした。\\n")))
        << g_home->readMessages().toStdString();
    EXPECT_EQ(readConfig(), before) << "not emptied, not half written";
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Config.ini", "filler"}));
    g_disk->unfill();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    widget_common::TestHome home;
    g_home = &home;
    // The data folder is a small disk of its own when the test may mount one.
    const file_faults::SmallTmpfs disk(dataFolder(), 64);
    g_disk = &disk;
    QApplication app(argc, argv);
    writeWindowsConfig();

    auto* page = new mapview::FakeMapBrowser;
    g_page = page;
    return widget_common::runTestsOnWindows(page, g_main, 100,
                                            [](const TZelmar_MainForm& m) { return m.IsStart; });
}
