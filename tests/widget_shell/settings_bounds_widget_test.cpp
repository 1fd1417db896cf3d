// Start-up with a Config.ini that a Japanese editor saved in code page 932 and that holds what
// no window should take as it stands: about two hundred thousand favourites (as many as the
// file's size bound lets in), a place beyond the right and bottom edges of the screen (saved on
// a monitor that is gone) and speeds outside their boxes.
#include "mapview/fake_map_browser.h"
#include "mapview/favourites.h"
#include "platform/ini_file.h"
#include "shell/browser_version.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;
int g_favourites = 0; // favourite sections in the file as written

// "東京駅-Googleマップ" and "大阪-Yahoo!地図" in code page 932 (as iconv -t CP932 gives them).
const QByteArray kStation932("\x93\x8c\x8b\x9e\x89\x77-Google\x83\x7d\x83\x62\x83\x76");
const QByteArray kOsaka932("\x91\xe5\x8d\xe3-Yahoo!\x92\x6e\x90\x7d");

QRect workArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QByteArray readConfig() {
    QFile f(g_home->configPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeConfig() {
    QDir().mkpath(QFileInfo(g_home->configPath()).path());
    const int major = browserMajorVersion(GetBrowserVersion()).value_or(0);
    const QRect work = workArea();
    QByteArray text =
        "[IEVer]\r\nValue=" + QByteArray::number(major) +
        "\r\n[Form]\r\nWidth=1100\r\nHeight=760\r\nLeft=" + QByteArray::number(work.right() - 118) +
        "\r\nTop=" + QByteArray::number(work.bottom() - 44) +
        "\r\n[Speed]\r\n0=-5\r\n1=100000\r\n2=0\r\n3=41\r\n"
        "[MyFavorite]\r\nCount=          \r\n"
        "[MyFavorite0]\r\nTitle=" +
        kStation932 +
        "\r\nMapNo=0\r\nLat=35.68\r\nLng=139.76\r\nZoom=15\r\nMapType=roadmap\r\n"
        "[MyFavorite1]\r\nTitle=" +
        kOsaka932 + "\r\nMapNo=1\r\n";
    // Bare sections up to the size a settings file may have.
    int n = 2;
    for (;; ++n) {
        const QByteArray next = "[MyFavorite" + QByteArray::number(n) + "]\n";
        if (text.size() + next.size() > platform::kMaxIniFileBytes)
            break;
        text += next;
    }
    g_favourites = n;
    // The count in the room left for it, so that the size stays as measured.
    const qsizetype at = text.indexOf("Count=") + 6;
    text.replace(at, 10, QByteArray::number(n).leftJustified(10, ' '));
    QFile f(g_home->configPath());
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// ---- start-up (the file as main wrote it) ----

TEST(SettingsBounds, MoreFavouritesThanTheBoundStartWithTheBoundAndSayWhy) {
    TZelmar_MainForm* m = g_main;
    ASSERT_GT(g_favourites, 200000);
    EXPECT_EQ(m->OkiniiriCount, mapview::kMaxFavorites);
    EXPECT_EQ(m->MenuOkiniiriItem.size(), size_t(mapview::kMaxFavorites));
    EXPECT_EQ(m->ComboBoxOkiniiri->count(), mapview::kMaxFavorites);
    // "この地点を追加", "お気に入り地点の編集", the separator, then the favourites in order.
    const QList<QAction*> items = m->MenuOkiniiri->actions();
    ASSERT_EQ(items.size(), 3 + mapview::kMaxFavorites);
    EXPECT_EQ(items[3], m->MenuOkiniiriItem.front());
    EXPECT_EQ(items.back(), m->MenuOkiniiriItem.back());
    EXPECT_EQ(items.back()->property("Tag").toInt(), mapview::kMaxFavorites - 1);
    EXPECT_EQ(g_home->readMessages(),
              QStringLiteral("ゼルマー2\t") + mapview::FavoritesCutMessage() + QLatin1Char('\n'));

    // One more is refused with the reason, and the file stays as it is.
    g_home->clearMessages();
    const QByteArray before = readConfig();
    m->OldMapNo = 0;
    g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"),
                        QStringLiteral("中心地: 京都市"));
    m->MenuAddOkiniiri->trigger();
    EXPECT_EQ(g_home->readMessages(),
              QStringLiteral("ゼルマー2\t") + mapview::FavoritesFullMessage() + QLatin1Char('\n'));
    EXPECT_EQ(m->OkiniiriCount, mapview::kMaxFavorites);
    EXPECT_EQ(m->MenuOkiniiriItem.size(), size_t(mapview::kMaxFavorites));
    EXPECT_EQ(readConfig(), before);
}

TEST(SettingsBounds, ACodePage932FileIsReadAndItsTitlesSurviveTheNextSave) {
    TZelmar_MainForm* m = g_main;
    ASSERT_GE(m->Okiniiri.size(), 2u);
    EXPECT_EQ(m->Okiniiri[0].Title, QStringLiteral("東京駅-Googleマップ"));
    EXPECT_EQ(m->MenuOkiniiriItem[1]->text(), QStringLiteral("大阪-Yahoo!地図"));
    EXPECT_EQ(m->ComboBoxOkiniiri->itemText(0), QStringLiteral("東京駅-Googleマップ"));

    // Renaming the second writes the file: every title whole, in UTF-8.
    m->ComboBoxOkiniiri->setCurrentIndex(1);
    m->EditOkiniiriItemName->setText(QStringLiteral("大阪城"));
    int key = Qt::Key_Return;
    m->EditOkiniiriItemNameKeyDown(key);
    ASSERT_NE(readConfig().left(400), QByteArray()) << "the file is there";
    // iconv refuses a file that is not UTF-8 throughout.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"),
                {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                 QStringLiteral("UTF-8"), g_home->configPath()});
    ASSERT_TRUE(iconv.waitForFinished(30000));
    EXPECT_EQ(iconv.exitCode(), 0) << iconv.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(iconv.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("[MyFavorite0]\r\nTitle=東京駅-Googleマップ\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[MyFavorite1]\r\nTitle=大阪城\r\n")));
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
}

TEST(SettingsBounds, AWindowSavedBeyondTheRightAndBottomEdgesOpensWhollyOnTheWorkArea) {
    const QRect work = workArea();
    EXPECT_EQ(g_main->geometry(),
              QRect(work.right() + 1 - 1100, work.bottom() + 1 - 760, 1100, 760));
}

TEST(SettingsBounds, SpeedsFromTheFileAreHeldToTheirBoxes) {
    TZelmar_MainForm* m = g_main;
    EXPECT_EQ(m->Speed, (std::array<int, 4>{5, 200, 1, 40}));
    EXPECT_EQ(m->NumberBoxRoadSpeed->text(), QStringLiteral("5"));
    EXPECT_EQ(m->NumberBoxHighwaySpeed->text(), QStringLiteral("200"));
    EXPECT_EQ(m->NumberBoxWalkSpeed->text(), QStringLiteral("1"));
    EXPECT_EQ(m->NumberBoxBycSpeed->text(), QStringLiteral("40"));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    widget_common::TestHome home;
    g_home = &home;
    QApplication app(argc, argv);
    writeConfig();
    auto* page = new mapview::FakeMapBrowser;
    g_page = page;
    return widget_common::runTestsOnWindows(page, g_main, 100,
                                            [](const TZelmar_MainForm& m) { return m.IsStart; });
}
