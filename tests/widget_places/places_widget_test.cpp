// Favourites and trips in the real windows with a scripted map page whose zoom, type, centre and
// address follow the calls: adding a favourite on each provider, opening one, renaming and
// deleting on the settings tab with Config.ini checked after each; trips from the place files and
// to random positions, their failures, and the address display left as the user set it.
#include "mapview/fake_map_browser.h"
#include "mapview/goo_coordinates.h"
#include "mapview/goo_url.h"
#include "mapview/trip_place.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "tests/widget_common/page_model.h"
#include "tests/widget_common/test_texts.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace zelmar;
using namespace zelmar::shell;
using platform::IniFile;

namespace {

// Drives one main window and one fake map page that live for the whole program, so tests share
// state through g_main, g_page and g_model, and resetState puts the common part back before each
// test. Actions go in as mouse clicks, menu triggers or direct slot calls. Results are read from
// the widgets, from the calls and navigations the fake page recorded, and from Config.ini on disk.
// Trips take their place files from a temporary TripFolder. main must hand over the start settings
// and the page hook first, because the helpers use the shared pointers without a null check.
const QString kGooBase = QStringLiteral("http://goo.test/");
const QString kGooLink = QStringLiteral("http://goo.test/link/");

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

// The scripted page; the address of a position comes from `place`.
using PageModel = widget_common::AddressedPageModel;
// One object serves all tests: the page hook is installed once, and tests later change or replace
// the contents in place. A place function set by a test therefore works at once and lasts until
// the next showGoogle.
PageModel g_model;

void installPageModel() {
    widget_common::installPageModel(g_page, g_model);
}

// Place and position are filled in during a single pass, so a percent sign in the place cannot be
// mistaken for the position. The zoom then takes the remaining marker: with zoom 8 the link ends
// in "/zoom/8/". The place appears twice, in the title and in the link text.
QString gooSource(const QString& position, int zoom, const QString& place) {
    return QStringLiteral("<html><head>\n<title>%1周辺の地図 - goo地図</title>\n</head><body>\n"
                          "<ul>\n<li class=\"italian\"><a "
                          "href=\"/map/search/latlon/%2/zoom/%3/\">%1周辺</a></li>\n"
                          "</ul>\n</body></html>")
        .arg(place, position)
        .arg(zoom);
}

// Switches the provider without the button's own signal, so what the window normally does on a
// switch does not start from here. Callers therefore set OldMapNo themselves: 0 for Google, 1 for
// Yahoo, 2 for goo and 3 for the own page.
void checkProvider(QRadioButton* r) {
    const QSignalBlocker b(r);
    r->setChecked(true);
}

void mapOperationMode(bool on) {
    TZelmar_MainForm* m = g_main;
    // Both buttons are blocked because checking one of an exclusive pair unchecks the other, which
    // would send a signal of its own.
    const QSignalBlocker b1(m->RadioButtonMap);
    const QSignalBlocker b2(m->RadioButtonSokutei);
    (on ? m->RadioButtonMap : m->RadioButtonSokutei)->setChecked(true);
}

// The Google page at Tokyo station, zoom 14, in map operation mode.
void showGoogle() {
    TZelmar_MainForm* m = g_main;
    checkProvider(m->RadioButtonGoogle);
    m->EditURL->setText(QStringLiteral("GoogleMap.html"));
    m->OldMapNo = 0;
    m->OldLat = QStringLiteral("35.681236");
    m->OldLng = QStringLiteral("139.767125");
    m->OldZoom = QStringLiteral("14");
    m->OldMapType = QStringLiteral("roadmap");
    // The fresh model drops any place function left by an earlier test. It has to be published
    // after the assignment, or the page would keep showing the old model's state.
    g_model = PageModel{};
    g_model.publish();
}

void resetState() {
    TZelmar_MainForm* m = g_main;
    mapOperationMode(true);
    showGoogle();
    // A test that stops at a failed ASSERT can leave these flags set, the timer running or another
    // tab in front. Clearing them here keeps one failure from spreading to the tests after it.
    m->MapLoading = false;
    m->ChangedByOkiniiri = false;
    m->ChangedByBtnATrip = false;
    m->Canvas2Form->Timer1->stop();
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    // Blocked because an ordinary change of such a box can write to Config.ini at once, as the
    // trip tests check for CheckBoxShowAllPlaceOnTrip. The reset must not touch the file.
    for (QCheckBox* box : {m->CheckBoxNotShowAddress, m->CheckBoxShowAllPlaceOnTrip}) {
        const QSignalBlocker b(box);
        box->setChecked(false);
    }
    // A trip can end with its buttons disabled, and a mouse click on a disabled button does
    // nothing, so the next trip test would never start.
    m->BtnTrip->setEnabled(true);
    m->BtnTripJP->setEnabled(true);
    // Cleared last, so that calls and messages caused by the reset itself are not counted by the
    // test.
    g_page->clearRecords();
    g_home->clearMessages();
}

// Gives the parameters of the last call with this name. No call at all gives an empty list, so
// tests check the size before they index into it. Where an earlier call matters too, they ask
// callsNamed directly.
QVariantList params(const QString& call) {
    const auto calls = g_page->callsNamed(call);
    return calls.isEmpty() ? QVariantList{} : calls.last().params;
}

// Raw bytes rather than parsed values, so even a rewrite that changes only the order or layout of
// the file shows up in a comparison.
QByteArray configBytes() {
    QFile f(g_home->configPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Built anew on each call, so a check after an action does not depend on an object made before it.
IniFile config() {
    return IniFile(g_home->configPath());
}

// The favourites go one by one through the settings tab.
void deleteAllFavourites() {
    TZelmar_MainForm* m = g_main;
    // The loop ends only because each click removes one entry. Deleting leaves the combo box with
    // nothing selected, so index 0 has to be chosen again every round.
    while (m->ComboBoxOkiniiri->count() > 0) {
        m->ComboBoxOkiniiri->setCurrentIndex(0);
        QTest::mouseClick(m->BtnOkiniiriDeleteItem, Qt::LeftButton);
    }
}

// A favourite of the Google page at Tokyo station is added with this address.
void addGoogleFavourite(const QString& address) {
    showGoogle();
    // Set after showGoogle, so that publishing the fresh model cannot replace this address.
    g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"), address);
    g_main->MenuAddOkiniiri->trigger();
}

class PlaceWidgets : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
};

// ---- favourites ----

TEST_F(PlaceWidgets, AFavouriteOfEachProviderIsListedAndStoredAtOnce) {
    TZelmar_MainForm* m = g_main;
    deleteAllFavourites();
    ASSERT_EQ(m->OkiniiriCount, 0);

    // Google: the place after the postal code.
    addGoogleFavourite(QStringLiteral("中心地: 〒100-0005 東京都千代田区丸の内"));
    // Yahoo without an address.
    checkProvider(m->RadioButtonYahoo);
    m->OldMapNo = 1;
    m->OldMapType = QStringLiteral("写真");
    m->OldZoom = QStringLiteral("15");
    // With an empty address the title falls back to "住所不明", followed by the provider's suffix.
    g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"), QString());
    m->MenuAddOkiniiri->trigger();
    // goo: the title's place and the address of the map shown.
    const QString pos = QStringLiteral("E139.46.13.15N35.40.40.45");
    checkProvider(m->RadioButtonGoo);
    m->OldMapNo = 2;
    m->EditURL->setText(mapview::GooMapFormURL(kGooBase, "E139.46.13.15", "N35.40.40.45", 8));
    g_page->setHtmlSource(gooSource(pos, 8, QStringLiteral("東京都千代田区")));
    m->MenuAddOkiniiri->trigger();
    // Own page: its title and the URL box.
    checkProvider(m->RadioButtonOther);
    m->OldMapNo = 3;
    m->EditURL->setText(QStringLiteral("https://example.org/map"));
    g_page->setHtmlSource(QStringLiteral("<html><head>\n<title>A & B</title>\n</head></html>"));
    m->MenuAddOkiniiri->trigger();

    const QStringList titles{
        QStringLiteral("東京都千代田区丸の内-Googleマップ"), QStringLiteral("住所不明-Yahoo!地図"),
        QStringLiteral("東京都千代田区-goo地図"), QStringLiteral("A & B-その他地図")};
    // The counts are asserted, not just expected, because the loop below indexes the lists and
    // would otherwise run past their end.
    ASSERT_EQ(m->OkiniiriCount, 4);
    ASSERT_EQ(m->MenuOkiniiriItem.size(), 4u);
    const IniFile ini = config();
    EXPECT_EQ(ini.readInteger("MyFavorite", "Count", -1), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m->Okiniiri[i].Title, titles[i]);
        EXPECT_EQ(m->ComboBoxOkiniiri->itemText(i), titles[i]);
        EXPECT_EQ(m->MenuOkiniiriItem[i]->property("Tag").toInt(), i);
        // Qt reads a single & in a menu text as a shortcut mark, so "A & B" is held as "A && B".
        // The doubling is undone before the comparison; the combo box and the file hold the plain
        // title.
        EXPECT_EQ(m->MenuOkiniiriItem[i]->text().replace("&&", "&"), titles[i]);
        EXPECT_EQ(ini.readString(mapview::favoriteSection(i), "Title", ""), titles[i]);
        // The favourites were added in provider order, so the stored provider number equals the
        // index.
        EXPECT_EQ(ini.readInteger(mapview::favoriteSection(i), "MapNo", -1), i);
    }
    EXPECT_EQ(m->MenuOkiniiri->actions().last(), m->MenuOkiniiriItem[3]);
    EXPECT_EQ(ini.readString("MyFavorite0", "Lat", ""), "35.681236");
    EXPECT_EQ(ini.readString("MyFavorite0", "Zoom", ""), "14");
    EXPECT_EQ(ini.readString("MyFavorite0", "MapType", ""), "roadmap");
    EXPECT_EQ(ini.readString("MyFavorite1", "MapType", ""), QStringLiteral("写真"));
    // The stored address uses "map/latlon/", while the link in the page source uses
    // "map/search/latlon/". Position and zoom are the same in both.
    EXPECT_EQ(ini.readString("MyFavorite2", "URL", ""),
              kGooBase + "map/latlon/" + pos + "/zoom/8/");
    EXPECT_EQ(ini.readString("MyFavorite3", "URL", ""), "https://example.org/map");
    EXPECT_TRUE(g_home->readMessages().isEmpty());
}

TEST_F(PlaceWidgets, OpeningAFavouriteTakesTheMapBackToItsPlace) {
    TZelmar_MainForm* m = g_main;
    deleteAllFavourites();
    addGoogleFavourite(QStringLiteral("中心地: 東京都千代田区丸の内"));
    // A favourite whose provider is missing in the file (as read at start-up).
    mapview::FOkiniiri broken;
    broken.Title = QStringLiteral("住所不明");
    m->Okiniiri.push_back(broken);
    m->OkiniiriCount = 2;
    m->ComboBoxOkiniiri->addItem(broken.Title);
    QAction* brokenItem = m->MenuOkiniiri->addAction(broken.Title);
    brokenItem->setProperty("Tag", 1);
    m->MenuOkiniiriItem.push_back(brokenItem);
    QObject::connect(brokenItem, &QAction::triggered, m, [m] { m->MenuOkiniiriItemClick(1); });

    // Elsewhere: Yahoo, zoom 5, measuring mode, the route table in front.
    checkProvider(m->RadioButtonYahoo);
    m->EditURL->setText(QStringLiteral("YahooMap.html"));
    m->OldMapNo = 1;
    m->OldLat = QStringLiteral("43.06");
    m->OldLng = QStringLiteral("141.35");
    m->OldZoom = QStringLiteral("5");
    m->OldMapType = QStringLiteral("写真");
    // Not blocked, unlike checkProvider, so the window really enters measuring mode. The page
    // calls this causes are dropped by clearRecords before the favourites are opened.
    m->RadioButtonSokutei->setChecked(true);
    m->TabControl1->setCurrentWidget(m->TabItemResult);
    g_page->clearRecords();

    brokenItem->trigger();
    EXPECT_TRUE(g_page->navigations().isEmpty())
        << "a favourite without its provider opens nothing";
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemResult);

    m->MenuOkiniiriItem[0]->trigger();
    EXPECT_TRUE(g_page->navigations().last().endsWith(QStringLiteral("/GoogleMap.html?offline=1")));
    EXPECT_EQ(params("SetMapType"), QVariantList{QStringLiteral("roadmap")});
    EXPECT_EQ(params("ChangeZoom"), QVariantList{14});
    EXPECT_EQ(params("PanTo"), (QVariantList{35.681236, 139.767125}));
    EXPECT_TRUE(m->RadioButtonGoogle->isChecked());
    EXPECT_TRUE(m->RadioButtonMap->isChecked());
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemMain);
    EXPECT_EQ(m->OldMapNo, 0);
    EXPECT_EQ(m->OldZoom, "14");
    EXPECT_EQ(m->TrackBar[0].Value, 14);
    EXPECT_TRUE(m->LblCenterAddress->text().startsWith(QStringLiteral("中心地: 東京都千代田区")));
    EXPECT_FALSE(m->ChangedByOkiniiri);
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
    deleteAllFavourites();
}

TEST_F(PlaceWidgets, RenamingAndDeletingOnTheSettingsTab) {
    TZelmar_MainForm* m = g_main;
    deleteAllFavourites();
    for (const char* a : {"中心地: 一番", "中心地: 二番", "中心地: 三番"})
        addGoogleFavourite(QString::fromUtf8(a));

    m->MenuOkiniiriDeleteItemOrChangeName->trigger();
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemConfig);
    EXPECT_EQ(m->ComboBoxOkiniiri->currentIndex(), -1);
    EXPECT_TRUE(m->EditOkiniiriItemName->text().isEmpty());

    // Renaming: the title into the box, edited, Enter.
    m->ComboBoxOkiniiri->setCurrentIndex(1);
    QTest::mouseClick(m->BtnOkiniiriChangeName, Qt::LeftButton);
    EXPECT_EQ(m->EditOkiniiriItemName->text(), QStringLiteral("二番-Googleマップ"));
    m->EditOkiniiriItemName->setText(QStringLiteral("実家"));
    QTest::keyClick(m->EditOkiniiriItemName, Qt::Key_Return);
    EXPECT_EQ(m->ComboBoxOkiniiri->itemText(1), QStringLiteral("実家"));
    EXPECT_EQ(m->MenuOkiniiriItem[1]->text(), QStringLiteral("実家"));
    EXPECT_EQ(config().readString("MyFavorite1", "Title", ""), QStringLiteral("実家"));
    // An empty name is stored as it is.
    m->EditOkiniiriItemName->clear();
    QTest::keyClick(m->EditOkiniiriItemName, Qt::Key_Return);
    // Three checks tell an empty name from a missing one: the list holds an empty title, the key
    // exists, and reading it with the default "x" gives an empty string. A missing key would have
    // given "x".
    EXPECT_EQ(m->Okiniiri[1].Title, QString());
    EXPECT_TRUE(config().valueExists("MyFavorite1", "Title"));
    EXPECT_EQ(config().readString("MyFavorite1", "Title", "x"), QString());
    // Choosing another entry clears the box.
    m->EditOkiniiriItemName->setText(QStringLiteral("x"));
    m->ComboBoxOkiniiri->setCurrentIndex(2);
    EXPECT_TRUE(m->EditOkiniiriItemName->text().isEmpty());

    // Deleting the first: the others move up, the last menu item goes, the last section too.
    QAction* firstItem = m->MenuOkiniiriItem[0];
    m->ComboBoxOkiniiri->setCurrentIndex(0);
    QTest::mouseClick(m->BtnOkiniiriDeleteItem, Qt::LeftButton);
    ASSERT_EQ(m->OkiniiriCount, 2);
    ASSERT_EQ(m->MenuOkiniiriItem.size(), 2u);
    EXPECT_EQ(m->MenuOkiniiriItem[0], firstItem) << "menu items keep their places";
    EXPECT_EQ(m->MenuOkiniiriItem[0]->text(), QString());
    EXPECT_EQ(m->MenuOkiniiriItem[1]->text(), QStringLiteral("三番-Googleマップ"));
    EXPECT_EQ(m->MenuOkiniiriItem[1]->property("Tag").toInt(), 1);
    EXPECT_EQ(m->ComboBoxOkiniiri->count(), 2);
    EXPECT_EQ(m->ComboBoxOkiniiri->currentIndex(), -1);
    const IniFile ini = config();
    EXPECT_EQ(ini.readInteger("MyFavorite", "Count", -1), 2);
    EXPECT_EQ(ini.readString("MyFavorite0", "Title", "x"), QString());
    EXPECT_EQ(ini.readString("MyFavorite1", "Title", ""), QStringLiteral("三番-Googleマップ"));
    EXPECT_FALSE(ini.sectionExists("MyFavorite2"));
    deleteAllFavourites();
}

// ---- trips ----

// A program folder with its own place files for the trips.
class TripFolder {
public:
    // The Data folder is made first, because opening a file for writing does not create missing
    // directories. Folda gets a trailing slash since relative names such as "Data/h2704world.csv"
    // follow it.
    TripFolder() {
        QDir(dir_.path()).mkpath(QStringLiteral("Data"));
        saved_ = g_main->Folda;
        g_main->Folda = dir_.path() + QLatin1Char('/');
    }
    // The destructor body runs before the members are destroyed, so Folda is back to the old
    // folder before the temporary one is deleted.
    ~TripFolder() { g_main->Folda = saved_; }
    // Opening for writing truncates, so a second call with the same name replaces the file. The
    // content is flushed and closed when f goes out of scope, before the trip reads it.
    void write(const char* name, const QByteArray& content) {
        QFile f(dir_.path() + QStringLiteral("/Data/") + QString::fromLatin1(name));
        f.open(QIODevice::WriteOnly);
        f.write(content);
    }

private:
    QTemporaryDir dir_;
    QString saved_;
};

const QByteArray kHomeHeader =
    "GeoNamesID,都道府県コード,都道府県名,市区町村名,名称,種別,人口,所在地,緯度,経度\n";

TEST_F(PlaceWidgets, HomeTripFromTheFileLeavesTheSwitchedOffAddressDisplayAsItWas) {
    TZelmar_MainForm* m = g_main;
    TripFolder folder;
    folder.write("h2604puboffice.csv",
                 kHomeHeader + "1,13,東京都,千代田区,Chiyoda,PPLA,1,東京都千代田区,35.69,139.75\n");
    {
        const QSignalBlocker b(m->CheckBoxNotShowAddress);
        m->CheckBoxNotShowAddress->setChecked(true); // the user switched the address off
    }
    // The box was ticked without its signal, so the file is brought into line by hand. The
    // snapshot must come after this write, or the comparison at the end would see the test's own
    // change.
    config().writeBool("NotShowAddress", "Value", true);
    const QByteArray before = configBytes();

    QTest::mouseClick(m->BtnTripJP, Qt::LeftButton);

    EXPECT_EQ(params("ChangeZoom").value(0).toInt(), 18);
    ASSERT_EQ(g_page->callsNamed("ChangeZoom").size(), 2) << "from 14 to 8 first";
    EXPECT_EQ(g_page->callsNamed("ChangeZoom").first().params, QVariantList{8});
    const QVariantList pan = params("PanTo");
    ASSERT_EQ(pan.size(), 2);
    EXPECT_EQ(pan[0].typeId(), QMetaType::Float) << "positions are single-precision floats";
    // Accepts a landing point slightly off the file's position: for 35.69, roughly 35.6875 to
    // 35.6925.
    EXPECT_NEAR(pan[0].toDouble(), 35.69, 0.0025 + 1e-6);
    EXPECT_NEAR(pan[1].toDouble(), 139.75, 0.0025 + 1e-6);
    EXPECT_EQ(params("SetMapType"), QVariantList{QStringLiteral("hybrid")});
    EXPECT_EQ(m->OldMapType, "hybrid");
    EXPECT_EQ(m->OldZoom, "18");
    EXPECT_EQ(m->TrackBar[0].Value, 18);
    EXPECT_TRUE(m->LblCenterAddress->text().startsWith(QStringLiteral("中心地: 東京都")))
        << "the address is shown for the trip";
    EXPECT_TRUE(m->CheckBoxNotShowAddress->isChecked());
    EXPECT_FALSE(m->ChangedByBtnATrip);
    EXPECT_EQ(configBytes(), before) << "the program's own switching writes nothing";
    EXPECT_TRUE(m->BtnTrip->isEnabled());
    EXPECT_TRUE(m->BtnTripJP->isEnabled());
    {
        const QSignalBlocker b(m->CheckBoxNotShowAddress);
        m->CheckBoxNotShowAddress->setChecked(false);
    }
    // resetState unticks the box but never touches this key, so the file has to be put back here
    // for later tests.
    config().writeBool("NotShowAddress", "Value", false);
}

TEST_F(PlaceWidgets, AbroadTripFromAHeaderOnlyFileGoesToZeroZeroOnYahoo) {
    TZelmar_MainForm* m = g_main;
    TripFolder folder;
    folder.write("h2704world.csv",
                 "GeoNamesID,国コード,国名,地名,地名(ローマ字),種別,人口,緯度,経度\n");
    checkProvider(m->RadioButtonYahoo);
    m->OldMapNo = 1;
    g_model.place = [](double, double) { return QString(); };
    QTest::mouseClick(m->BtnTrip, Qt::LeftButton);
    // first() is the zoom before the move, 6 abroad against 8 at home; params further down reads
    // the last one, 10.
    EXPECT_EQ(g_page->callsNamed("ChangeZoom").first().params, QVariantList{6});
    EXPECT_EQ(params("PanTo"), (QVariantList{0.0f, 0.0f}));
    EXPECT_EQ(params("SetMapType"), QVariantList{QStringLiteral("写真")});
    EXPECT_EQ(params("ChangeZoom"), QVariantList{10});
    EXPECT_TRUE(m->BtnTrip->isEnabled());
}

TEST_F(PlaceWidgets, AFileThatCannotBeReadEndsTheTripWithItsMessage) {
    TZelmar_MainForm* m = g_main;
    TripFolder folder; // no place files
    QTest::mouseClick(m->BtnTrip, Qt::LeftButton);
    EXPECT_TRUE(g_home->readMessages().contains(QStringLiteral(
        "ゼルマー2\t旅行先のデータファイル「Data/h2704world.csv」を読み込めませんでした。")))
        << g_home->readMessages().toStdString();
    EXPECT_TRUE(g_page->callsNamed("PanTo").isEmpty());
    EXPECT_FALSE(m->BtnTrip->isEnabled()) << "the buttons wait for the next navigation";
    EXPECT_FALSE(m->BtnTripJP->isEnabled());

    g_home->clearMessages();
    folder.write("h2604puboffice.csv",
                 kHomeHeader +
                     "1,13,東京都,千代田区,Chiyoda,PPLA,1,東京都千代田区,北緯35度,139.75\n");
    m->BtnTripJPClick();
    EXPECT_TRUE(g_home->readMessages().contains(
        QStringLiteral("旅行先のデータファイル「Data/"
                       "h2604puboffice.csv」の2行目の緯度・経度が数値ではありません。")));

    // The next navigation gives them back.
    m->BtnNavigateClick(m->BtnNavigate);
    EXPECT_TRUE(m->BtnTrip->isEnabled());
    EXPECT_TRUE(m->BtnTripJP->isEnabled());
}

TEST_F(PlaceWidgets, PlacesWithoutHousesAreDrawnUntilThePageNamesOne) {
    TZelmar_MainForm* m = g_main;
    m->CheckBoxShowAllPlaceOnTrip->setChecked(true);
    EXPECT_TRUE(config().readBool("ShowAllPlaceOnTrip", "Value", false)) << "written at once";
    // A fixed seed makes the drawn positions the same on every run.
    m->TripRandomSource = mapview::TripRandom(2024);
    // The previous trip's latitude in whole degrees. With 0 here, the first landing must be at 30
    // degrees or more north or south, which is checked below.
    m->OldLatR = 0;

    // Abroad on Google: the sea three times, then a place.
    g_model.place = [](double, double) {
        // The lookup being answered is already in the records, so the first three calls see counts
        // of 1 to 3 and get no name. The fourth sees 4 and gets Paris, which ends the search after
        // exactly four lookups.
        return g_page->callsNamed("GetAddressFromLatLng").size() >= 4
                   ? QStringLiteral("フランス パリ")
                   : QString();
    };
    m->BtnTripClick();
    const auto lookups = g_page->callsNamed("GetAddressFromLatLng");
    ASSERT_EQ(lookups.size(), 4);
    EXPECT_EQ(params("PanTo"), lookups.last().params);
    EXPECT_EQ(params("ChangeZoom"), QVariantList{9}) << "a named place abroad";
    const int firstR = m->OldLatR;
    EXPECT_EQ(firstR, static_cast<int>(std::nearbyint(lookups.last().params[0].toDouble())));
    EXPECT_GE(std::abs(firstR), 30);
    EXPECT_TRUE(m->Canvas2Form->LblShorichu->isHidden());

    // The next trip abroad lands at least 30 degrees of latitude away.
    g_page->clearRecords();
    g_model.place = [](double, double) { return QStringLiteral("南極大陸"); };
    m->BtnTripClick();
    // "南極大陸" is a name but does not end the search, so positions are drawn until the limit of 11
    // lookups. The trip then goes to the last one instead of failing.
    EXPECT_EQ(g_page->callsNamed("GetAddressFromLatLng").size(), 11) << "the last one is used";
    EXPECT_GE(std::abs(m->OldLatR - firstR), 30);
    EXPECT_EQ(params("ChangeZoom"), QVariantList{5}) << "the Antarctic stays far";

    // At home on Yahoo: "日本" alone is no address.
    checkProvider(m->RadioButtonYahoo);
    m->OldMapNo = 1;
    g_page->clearRecords();
    g_model.place = [](double, double) { return QStringLiteral("日本"); };
    m->BtnTripJPClick();
    EXPECT_EQ(g_page->callsNamed("GetAddressFromLatLng").size(), 11);
    EXPECT_EQ(params("ChangeZoom"), QVariantList{9});
    const QVariantList pan = params("PanTo");
    ASSERT_EQ(pan.size(), 2);
    const double lat = pan[0].toDouble(), lng = pan[1].toDouble();
    // The home area is a slanted band: latitude from 25 to below 46, longitude 97 to 106 degrees
    // above the latitude. At latitude 35 that allows 132 to 141. The small margin leaves room for
    // rounding.
    EXPECT_TRUE(lat >= 25 && lat < 46 && lng >= lat + 97 - 1e-3 && lng <= lat + 106 + 1e-3);

    // Unblocked on purpose: the change is written to Config.ini at once, so the file is switched
    // back together with the box.
    m->CheckBoxShowAllPlaceOnTrip->setChecked(false);
}

TEST_F(PlaceWidgets, GooTripShowsThePlaceAndThenZoomsIn) {
    TZelmar_MainForm* m = g_main;
    TripFolder folder;
    folder.write("h2604puboffice.csv",
                 kHomeHeader + "1,13,東京都,千代田区,Chiyoda,PPLA,1,東京都千代田区,35.69,139.75\n");
    checkProvider(m->RadioButtonGoo);
    m->OldMapNo = 2;
    m->OldGooURL = mapview::GooMapFormURL(kGooBase, "E139.46.13.15", "N35.40.40.45", 8);
    m->EditURL->setText(m->OldGooURL);
    g_page->setHtmlSource(
        gooSource("E139.46.13.15N35.40.40.45", 8, QStringLiteral("東京都千代田区")));
    m->TripRandomSource = mapview::TripRandom(5);

    m->BtnTripJPClick();
    QStringList gooLoads;
    for (const QString& n : g_page->navigations())
        if (n.startsWith(kGooBase))
            gooLoads << n;
    ASSERT_EQ(gooLoads.size(), 2);
    EXPECT_TRUE(gooLoads[0].endsWith("/zoom/2/")) << gooLoads[0].toStdString();
    EXPECT_TRUE(gooLoads[1].endsWith("/zoom/11/")) << gooLoads[1].toStdString();
    // Cutting 3 characters removes "/2/" and cutting 4 removes "/11/". Both addresses then end in
    // "/zoom" and differ only if the position does.
    EXPECT_EQ(gooLoads[0].chopped(3), gooLoads[1].chopped(4)) << "the same place";
    EXPECT_TRUE(g_page->calls().isEmpty()) << "the goo site has no script interface";
    EXPECT_TRUE(m->Canvas2Form->LblShorichu->isHidden());
    EXPECT_EQ(m->Canvas2Form->LblShorichu->text(), QStringLiteral("処理中..."));
    EXPECT_FALSE(m->BtnTrip->isEnabled());
    EXPECT_TRUE(m->BtnTripJP->isEnabled());
}

// The goo site stand-in answers the address check over HTTP.
TEST_F(PlaceWidgets, GooPlaceAddressComesFromTheSitesPage) {
#ifndef ZELMAR_NODE
    GTEST_SKIP() << "node is needed for the goo stand-in";
#else
    TZelmar_MainForm* m = g_main;
    QProcess site;
    site.setProgram(QStringLiteral(ZELMAR_NODE));
    site.setArguments({QStringLiteral(ZELMAR_GOO_SITE_SCRIPT)});
    site.start();
    ASSERT_TRUE(site.waitForStarted(10000));
    // Waits for a whole line, since the port number may arrive in pieces. waitForReadyRead returns
    // false after ten seconds or when the process ends, which leaves the loop; the text then reads
    // as 0 and the port check below fails the test.
    while (!site.canReadLine() && site.waitForReadyRead(10000)) {
    }
    const int port = site.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);
    const QString savedBase = m->settings.gooBaseURL;
    m->settings.gooBaseURL = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    checkProvider(m->RadioButtonGoo);
    m->OldMapNo = 2;

    EXPECT_EQ(m->GetTripPlaceAddress({35.685f, 139.76f}, mapview::TripKind::Home),
              QStringLiteral("中心地: 東京都千代田区"));
    EXPECT_EQ(m->GetTripPlaceAddress({40.0f, 140.0f}, mapview::TripKind::Home), QString())
        << "a page of the whole country names no place";
    site.terminate();
    site.waitForFinished(5000);
    // The same position gave an address while the site was running, so an empty result now shows
    // that the answer came from the site and was not remembered.
    EXPECT_EQ(m->GetTripPlaceAddress({35.685f, 139.76f}, mapview::TripKind::Home), QString())
        << "a site that does not answer gives no address";
    m->settings.gooBaseURL = savedBase;
#endif
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.offline = true;
    // Both goo addresses are set before the program starts, so goo navigations begin with kGooBase
    // and the goo trip test can pick them out by that prefix.
    start.environment = {{"ZELMAR_GooBaseURL", kGooBase.toUtf8()},
                         {"ZELMAR_GooLinkBaseURL", kGooLink.toUtf8()}};
    start.config = {{"LatLng", "Lat", "35.681236"}, {"LatLng", "Lng", "139.767125"}};
    start.windowSize = false;
    // The page model is installed while the page is being prepared, and the runner waits for the
    // first map, so tests never begin on a page that is still loading.
    start.preparePage = installPageModel;
    start.waitForFirstMap = true;
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
