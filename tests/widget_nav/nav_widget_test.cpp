// The map view's handlers in the real windows with a scripted map page that behaves like ours
// (zoom, type and centre follow the calls; zoomlevel reports "D = " for the centre): provider
// switches carrying zoom, type and place, the goo URL and slider, the centre address polling, the
// automatic scale and its failures, the wheel over the overlay and the sliders.
#include "mapview/fake_map_browser.h"
#include "mapview/goo_coordinates.h"
#include "mapview/goo_url.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/widget_common/page_model.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const QString kGooBase = QStringLiteral("http://goo.test/");
const QString kGooLink = QStringLiteral("http://goo.test/link/");
const QString kTokyoLat = QStringLiteral("35.681236");
const QString kTokyoLng = QStringLiteral("139.767125");

const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

// The scripted page; it reports the true scale at its centre.
struct PageModel : widget_common::PageModel {
    PageModel() { mercatorScale = true; }
};
PageModel g_model;

void installPageModel() {
    widget_common::installPageModel(g_page, g_model);
}

QString gooSource(const QString& position, int zoom, const QString& place) {
    return QStringLiteral("<html><head>\n<title>%1周辺の地図 - goo地図</title>\n</head><body>\n"
                          "<ul>\n<li class=\"italian\"><a "
                          "href=\"/map/search/latlon/%2/zoom/%3/\">%1周辺</a></li>\n"
                          "</ul>\n</body></html>")
        .arg(place, position)
        .arg(zoom);
}

void mapOperationMode(bool on) {
    TZelmar_MainForm* m = g_main;
    // The mode handlers belong to the measuring work; these tests only need the mode itself.
    const QSignalBlocker b1(m->RadioButtonMap);
    const QSignalBlocker b2(m->RadioButtonSokutei);
    (on ? m->RadioButtonMap : m->RadioButtonSokutei)->setChecked(true);
}

void checkProvider(QRadioButton* r) {
    const QSignalBlocker b(r);
    r->setChecked(true);
}

void resetState() {
    TZelmar_MainForm* m = g_main;
    mapOperationMode(true);
    m->MapLoading = false;
    m->TrackBarZoomFocused = false;
    m->ChangedByOkiniiri = false;
    m->Canvas2Form->TrackBarChangedByWheel = false;
    m->Canvas2Form->GettingLineLength = false;
    // A pending timer-driven reload (the search panel was hidden by the goo switch) would nest
    // inside the next test's waits.
    m->IsPanelSettingVisibleChanged = false;
    m->Canvas2Form->Timer1->stop();
    g_page->setNavigateError(QString());
    g_page->clearRecords();
    g_home->clearMessages();
}

QVariantList params(const QString& call) {
    const auto calls = g_page->callsNamed(call);
    return calls.isEmpty() ? QVariantList{} : calls.last().params;
}

class NavWidgets : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
};

// ---- providers and navigation ----

TEST_F(NavWidgets, GoogleYahooGooGoogleCarriesZoomTypeAndPlace) {
    TZelmar_MainForm* m = g_main;
    // On Google at zoom 14, photo with labels, over Tokyo station.
    checkProvider(m->RadioButtonGoogle);
    m->EditURL->setText(QStringLiteral("GoogleMap.html"));
    m->OldMapNo = 0;
    m->OldLat = kTokyoLat;
    m->OldLng = kTokyoLng;
    m->OldZoom = QStringLiteral("14");
    m->OldMapType = QStringLiteral("hybrid");
    g_model = PageModel{};
    g_model.type = QStringLiteral("hybrid");
    g_model.publish();

    // Google -> Yahoo: one zoom level up, the photo type, the same place.
    g_model.yahoo = true;
    QTest::mouseClick(m->RadioButtonYahoo, Qt::LeftButton);
    ASSERT_FALSE(g_page->navigations().isEmpty());
    EXPECT_EQ(g_page->navigations().first(), QStringLiteral("about:blank"));
    EXPECT_EQ(g_page->navigations().last(), QUrl::fromLocalFile(g_home->pagesFolder()).toString() +
                                                QStringLiteral("/YahooMap.html?offline=1"));
    EXPECT_EQ(params(QStringLiteral("SetMapType")), QVariantList{QStringLiteral("写真")});
    EXPECT_EQ(params(QStringLiteral("ChangeZoom")), QVariantList{15});
    EXPECT_EQ(params(QStringLiteral("PanTo")), (QVariantList{35.681236, 139.767125}));
    EXPECT_EQ(m->OldMapNo, 1);
    EXPECT_EQ(m->OldMapType, QStringLiteral("写真"));
    EXPECT_EQ(m->OldLat, kTokyoLat);
    EXPECT_EQ(m->TrackBar[0].Value, 15); // map operation mode: the slider follows
    EXPECT_FALSE(m->MapLoading);
    EXPECT_TRUE(m->GroupBoxMap->isEnabled());
    EXPECT_TRUE(m->GroupBoxSosa->isEnabled());
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
    EXPECT_EQ(m->BtnSetMarker->text(), QStringLiteral("ラベル設置"));
    EXPECT_TRUE(m->LblCenterAddress->text().startsWith(QStringLiteral("中心地: 東京都")));

    // Yahoo -> goo: the goo site's own form at Yahoo zoom - 7, in its coordinate text.
    const QString lngText = mapview::GetGooLatLngText(false, kTokyoLng);
    const QString latText = mapview::GetGooLatLngText(true, kTokyoLat);
    const QString gooURL = mapview::GooMapFormURL(kGooBase, lngText, latText, 8);
    g_page->setHtmlSource(gooSource(lngText + latText, 8, QStringLiteral("東京都千代田区")));
    g_page->clearRecords();
    QTest::mouseClick(m->RadioButtonGoo, Qt::LeftButton);
    EXPECT_EQ(g_page->navigations().last(), gooURL);
    EXPECT_EQ(m->EditURL->text(), gooURL);
    EXPECT_EQ(m->OldGooURL, gooURL);
    EXPECT_EQ(m->OldMapNo, 2);
    EXPECT_EQ(m->CurrentGooZoom, 8);
    EXPECT_EQ(m->TrackBar[0].Value, 14);    // goo zoom + 6
    EXPECT_TRUE(g_page->calls().isEmpty()); // the goo site has no script interface
    EXPECT_TRUE(m->LblCenterAddress->text().startsWith(
        QStringLiteral("中心地: 東京都千代田区(とうきょうと")))
        << m->LblCenterAddress->text().toStdString();
    EXPECT_FALSE(m->BtnHidePanelSetting->isEnabled());
    EXPECT_FALSE(m->BtnSetMarker->isEnabled());

    // goo -> Google: the goo position and zoom + 6; "写真" is no Google type.
    g_model.yahoo = false;
    g_page->clearRecords();
    QTest::mouseClick(m->RadioButtonGoogle, Qt::LeftButton);
    EXPECT_EQ(m->OldMapNo, 0);
    EXPECT_EQ(params(QStringLiteral("ChangeZoom")), QVariantList{14});
    EXPECT_EQ(params(QStringLiteral("SetMapType")), QVariantList{QStringLiteral("roadmap")});
    const QVariantList pan = params(QStringLiteral("PanTo"));
    ASSERT_EQ(pan.size(), 2);
    EXPECT_NEAR(pan[0].toDouble(), 35.681236, 2e-6);
    EXPECT_NEAR(pan[1].toDouble(), 139.767125, 2e-6);
    EXPECT_TRUE(m->BtnHidePanelSetting->isEnabled());
    EXPECT_TRUE(m->Canvas2Form->ImgCenterMark->isVisible());
}

TEST_F(NavWidgets, EmptyUrlBoxDoesNothing) {
    TZelmar_MainForm* m = g_main;
    m->Canvas2Form->Timer1->start();
    m->EditURL->clear();
    m->BtnNavigateClick(m->BtnNavigate);
    EXPECT_TRUE(g_page->navigations().isEmpty());
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
    EXPECT_TRUE(m->GroupBoxMap->isEnabled());
    EXPECT_FALSE(m->MapLoading);
}

TEST_F(NavWidgets, OwnUrlThatCannotBeOpenedIsReported) {
    TZelmar_MainForm* m = g_main;
    m->Shukushaku = 3;
    g_page->setNavigateError(QStringLiteral("unsupported scheme"));
    m->EditURL->setText(QStringLiteral("gopher://nowhere/"));
    QTest::keyClick(m->EditURL, Qt::Key_Return);
    EXPECT_TRUE(g_home->readMessages().contains(
        QStringLiteral("ゼルマー2\t指定されたURLに接続できません。")));
    EXPECT_TRUE(m->RadioButtonOther->isChecked());
    EXPECT_EQ(m->Shukushaku, 0);
    EXPECT_FALSE(m->MapLoading);
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
    // The provider and mode boxes wait for the next navigation that completes.
    EXPECT_FALSE(m->GroupBoxMap->isEnabled());
    EXPECT_FALSE(m->GroupBoxSosa->isEnabled());
    EXPECT_TRUE(m->LblCenterAddress->isHidden());
    EXPECT_TRUE(m->PanelZoom->isHidden());
    EXPECT_FALSE(m->MenuSaveMemo->isEnabled());

    // Typing the Google page's name and Enter is the Google button.
    g_page->setNavigateError(QString());
    g_model = PageModel{};
    g_model.publish();
    m->EditURL->setText(QStringLiteral("GoogleMap.html"));
    QTest::keyClick(m->EditURL, Qt::Key_Return);
    EXPECT_TRUE(m->RadioButtonGoogle->isChecked());
    EXPECT_TRUE(m->LblHelp->text().endsWith(
        QStringLiteral("\r\n地図上で右クリックすればそこの住所を表示します。")));
    EXPECT_TRUE(m->GroupBoxMap->isEnabled());
    EXPECT_TRUE(m->PanelZoom->isVisible());
    EXPECT_TRUE(g_page->navigations().last().endsWith(QStringLiteral("/GoogleMap.html?offline=1")));
}

TEST_F(NavWidgets, OwnAddressWithoutSchemeIsCompletedNotRefused) {
    TZelmar_MainForm* m = g_main;
    m->EditURL->setText(QStringLiteral("www.example.com"));
    QTest::keyClick(m->EditURL, Qt::Key_Return);
    ASSERT_FALSE(g_page->navigations().isEmpty());
    EXPECT_EQ(g_page->navigations().last(), QStringLiteral("http://www.example.com"));
    EXPECT_TRUE(m->RadioButtonOther->isChecked());
    EXPECT_FALSE(
        g_home->readMessages().contains(QStringLiteral("指定されたURLに接続できません。")));
    EXPECT_FALSE(m->MapLoading);
}

// ---- centre address ----

TEST_F(NavWidgets, CenterIsPolledAndReadInJapanOnly) {
    TZelmar_MainForm* m = g_main;
    checkProvider(m->RadioButtonGoogle);
    m->OldLat = QStringLiteral("1");
    m->OldLng = QStringLiteral("1");
    m->LblCenterAddress->setText(QStringLiteral("中心地:"));
    // The page fills its centre late.
    g_page->queueTagValues(QStringLiteral("center"), QStringLiteral("innerHTML"),
                           {QString(), QString(), QStringLiteral("Center:35.0116,135.7681")});
    g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"),
                        QStringLiteral("中心地: 京都府京都市"));
    m->GetCenter();
    EXPECT_EQ(g_page->readCount(QStringLiteral("center"), QStringLiteral("innerHTML")), 3);
    EXPECT_EQ(m->OldLat, QStringLiteral("35.0116"));
    EXPECT_EQ(m->OldLng, QStringLiteral("135.7681"));
    EXPECT_TRUE(m->LblCenterAddress->text().startsWith(
        QStringLiteral("中心地: 京都府京都市(きょうとふきょうとし")))
        << m->LblCenterAddress->text().toStdString();

    // Abroad: the address as the page gives it, no reading.
    g_page->setTagValue(QStringLiteral("center"), QStringLiteral("innerHTML"),
                        QStringLiteral("Center:48.8566,2.3522"));
    g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"),
                        QStringLiteral("中心地: フランス パリ"));
    m->GetCenter();
    EXPECT_EQ(m->LblCenterAddress->text(), QStringLiteral("中心地: フランス パリ"));

    // The same centre again: nothing is read, the label stays.
    g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"),
                        QStringLiteral("中心地: 別の住所"));
    m->GetCenter();
    EXPECT_EQ(m->LblCenterAddress->text(), QStringLiteral("中心地: フランス パリ"));

    // Display off and on again: the address is refreshed though the map did not move, and the
    // choice is kept in the settings file.
    m->CheckBoxNotShowAddress->setChecked(true);
    EXPECT_EQ(m->LblCenterAddress->text(), QStringLiteral("中心地:"));
    m->CheckBoxNotShowAddress->setChecked(false);
    EXPECT_EQ(m->LblCenterAddress->text(), QStringLiteral("中心地: 別の住所"));
    EXPECT_FALSE(platform::IniFile(g_home->configPath())
                     .readBool(QStringLiteral("NotShowAddress"), QStringLiteral("Value"), true));

    // A page that never reports its centre changes nothing.
    g_page->removeTag(QStringLiteral("center"), QStringLiteral("innerHTML"));
    g_page->clearRecords();
    m->GetCenter();
    EXPECT_EQ(g_page->readCount(QStringLiteral("center"), QStringLiteral("innerHTML")), 11);
    EXPECT_EQ(m->OldLat, QStringLiteral("48.8566"));
    EXPECT_EQ(m->LblCenterAddress->text(), QStringLiteral("中心地: 別の住所"));
    g_model.publish();
}

// ---- goo addresses ----

TEST_F(NavWidgets, ShiftDiagnosticShowsThePositionAndWritesTheSource) {
    TZelmar_MainForm* m = g_main;
    checkProvider(m->RadioButtonGoo);
    m->OldGooURLText.clear();
    g_page->removeTag(QStringLiteral("now_url"), QStringLiteral("value"));
    const QString source =
        gooSource(QStringLiteral("E139.45.0N35.40.0"), 9, QStringLiteral("東京都港区"));
    g_page->setHtmlSource(source);
    const QString url = m->GetGooNow_URL(true);
    EXPECT_EQ(url, kGooBase + QStringLiteral("map/latlon/E139.45.0N35.40.0/zoom/9/"));
    EXPECT_TRUE(
        g_home->readMessages().contains(url + QStringLiteral("\\r\\n35.67,139.746805555556,9")))
        << g_home->readMessages().toStdString();
    QFile f(m->DataFolda + QStringLiteral("/HTMLSource.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              source.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) +
                  QStringLiteral("\r\n"));

    // A page without a position: the slider's zoom, no place, and the message.
    g_home->clearMessages();
    g_page->setHtmlSource(QStringLiteral("<html><head><title>goo地図</title></head></html>"));
    m->TrackBar[0].Value = 10;
    EXPECT_TRUE(m->GetGooNow_URL(true).isEmpty());
    EXPECT_EQ(m->CurrentGooZoom, 4);
    EXPECT_TRUE(m->CurrentGooLat.isEmpty());
    EXPECT_EQ(m->LblCenterAddress->text(), QStringLiteral("中心地:"));
    EXPECT_TRUE(g_home->readMessages().contains(QStringLiteral("URLを取得できませんでした。")));
    checkProvider(m->RadioButtonGoogle);
}

// [Shift] is the window's: typed into the page (its own control has the keys there, and hands
// back the ones it does not use to its panel) it starts nothing; on a control of the window it
// starts the diagnostic once, however far the unused key travels up.
TEST_F(NavWidgets, ShiftTypedIntoThePageStartsNoDiagnostic) {
    TZelmar_MainForm* m = g_main;
    checkProvider(m->RadioButtonGoo);
    m->OldGooURLText.clear();
    g_page->removeTag(QStringLiteral("now_url"), QStringLiteral("value"));
    g_page->setHtmlSource(
        gooSource(QStringLiteral("E139.45.0N35.40.0"), 9, QStringLiteral("東京都港区")));
    QFile::remove(m->DataFolda + QStringLiteral("/HTMLSource.txt"));
    const QString diagnostic = QStringLiteral("\\r\\n35.67,139.746805555556,9");
    // The page's focused control (the real browser's is a child of its view in the panel).
    auto* pageControl = new QLineEdit(m->PanelWebBrowser);
    pageControl->show();
    pageControl->setFocus();
    for (QWidget* receiver : std::initializer_list<QWidget*>{pageControl, m->PanelWebBrowser}) {
        QTest::keyClick(receiver, Qt::Key_Shift);
        EXPECT_FALSE(g_home->readMessages().contains(diagnostic))
            << receiver->objectName().toStdString();
        EXPECT_FALSE(QFile::exists(m->DataFolda + QStringLiteral("/HTMLSource.txt")));
    }
    delete pageControl;

    m->BtnNavigate->setFocus();
    QTest::keyClick(m->BtnNavigate, Qt::Key_Shift);
    EXPECT_EQ(g_home->readMessages().count(diagnostic), 1) << g_home->readMessages().toStdString();
    EXPECT_TRUE(QFile::exists(m->DataFolda + QStringLiteral("/HTMLSource.txt")));
    checkProvider(m->RadioButtonGoogle);
}

TEST_F(NavWidgets, GooZoomSliderReloadsTheLinkFormAtTheNewZoom) {
    TZelmar_MainForm* m = g_main;
    checkProvider(m->RadioButtonGoo);
    m->OldMapNo = 2;
    const QString link = kGooLink + QStringLiteral("map.php?MAP=E139.45.0N35.40.0&ZM=5&X=1");
    m->EditURL->setText(link);
    m->OldGooURL = link;
    g_page->setTagValue(QStringLiteral("now_url"), QStringLiteral("value"), link);
    g_page->setHtmlSource(QStringLiteral("<title>東京都港区 - goo地図</title>"));
    m->TrackBar[0].Value = 11;
    // The site reports the address it shows.
    const auto follow =
        QObject::connect(g_page, &mapview::MapBrowser::urlChanged, [](const QString& url) {
            g_page->setTagValue(QStringLiteral("now_url"), QStringLiteral("value"), url);
        });
    // A click on the track at goo zoom 1 (slider 7).
    const int x = static_cast<int>(std::lround(7.0 * m->ImgTrackBarZoom->width() / 21));
    QTest::mouseClick(m->ImgTrackBarZoom, Qt::LeftButton, {}, QPoint(x, 10));
    const QString expected = kGooLink + QStringLiteral("map.php?MAP=E139.45.0N35.40.0&ZM=1&W=1");
    EXPECT_EQ(m->TrackBar[0].Value, 7);
    EXPECT_EQ(m->CurrentGooZoom, 1);
    ASSERT_FALSE(g_page->navigations().isEmpty());
    EXPECT_EQ(g_page->navigations().last(), expected);
    EXPECT_EQ(m->OldGooURL, expected);
    EXPECT_FALSE(m->ShukushakuChangedByTrackbar);
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());

    // A click left of the track: the goo slider stops at 2 (goo zoom -4).
    QTest::mouseClick(m->ImgTrackBarZoom, Qt::LeftButton, {}, QPoint(0, 10));
    EXPECT_EQ(m->TrackBar[0].Value, 2);
    EXPECT_TRUE(g_page->navigations().last().endsWith(QStringLiteral("&ZM=-4&W=1")));
    QObject::disconnect(follow);
    g_page->removeTag(QStringLiteral("now_url"), QStringLiteral("value"));
    checkProvider(m->RadioButtonGoogle);
    m->EditURL->setText(QStringLiteral("GoogleMap.html"));
    m->OldMapNo = 0;
}

// ---- automatic scale ----

TEST_F(NavWidgets, PageScaleFillsTheBoxesOrAsksForTheScale) {
    TZelmar_MainForm* m = g_main;
    checkProvider(m->RadioButtonGoogle);
    m->TrackBar[0].Value = 14;
    m->Shukushaku = 0;
    g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                        QStringLiteral("ZoomLevel:14;roadmap D = 1000"));
    m->SetShukushaku();
    EXPECT_EQ(m->Shukushaku, 10);
    EXPECT_EQ(m->NumberBoxShukushaku_M->text(), QStringLiteral("500"));
    EXPECT_TRUE(m->RadioButtonM->isChecked());
    EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("50"));
    EXPECT_EQ(m->Canvas2Form->LblShukushaku->text(), QStringLiteral("500m/50pixel"));
    EXPECT_FALSE(m->ShukushakuNoChange);

    // Yahoo's table at the same slider value.
    checkProvider(m->RadioButtonYahoo);
    g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                        QStringLiteral("ZoomLevel:14;地図 D = 2000"));
    m->SetShukushaku();
    EXPECT_EQ(m->NumberBoxShukushaku_M->text(), QStringLiteral("1"));
    EXPECT_TRUE(m->RadioButtonKM->isChecked());
    EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("50"));

    // The page keeps reporting the same scale: six reads, the boxes stay. (The pixel box is
    // written the way the program writes it, keeping the scale.)
    const long double kept = m->Shukushaku;
    m->ShukushakuNoChange = true;
    m->NumberBoxShukushaku_P->setTextByProgram(QStringLiteral("77"));
    EXPECT_EQ(m->Shukushaku, kept);
    EXPECT_FALSE(m->ShukushakuNoChange);
    g_page->clearRecords();
    m->SetShukushaku();
    EXPECT_EQ(g_page->readCount(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML")), 6);
    EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("77"));

    // No distance on the page: the message, no scale, the boxes open for the user.
    m->PanelShukushaku->setEnabled(false);
    g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                        QStringLiteral("ZoomLevel:14;地図"));
    m->SetShukushaku();
    EXPECT_EQ(m->Shukushaku, 0);
    EXPECT_TRUE(m->PanelShukushaku->isEnabled());
    EXPECT_TRUE(g_home->readMessages().contains(
        QStringLiteral("縮尺を設定できませんでした。手動で設定してください。")));

    // goo: the table, and a zoom outside it.
    checkProvider(m->RadioButtonGoo);
    m->CurrentGooZoom = 10;
    m->SetGooShukushaku();
    EXPECT_NEAR(static_cast<double>(m->Shukushaku), 100.0 / 93, 1e-12);
    EXPECT_EQ(m->Canvas2Form->LblShukushaku->text(), QStringLiteral("100m/93pixel"));
    g_home->clearMessages();
    m->CurrentGooZoom = 13;
    m->SetGooShukushaku();
    EXPECT_EQ(m->Shukushaku, 0);
    EXPECT_TRUE(g_home->readMessages().contains(QStringLiteral("縮尺を設定できませんでした。")));
    checkProvider(m->RadioButtonGoogle);
    g_model.publish();
}

TEST_F(NavWidgets, WheelOverTheOverlayZoomsAndRescales) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    checkProvider(m->RadioButtonGoogle);
    g_model = PageModel{};
    g_model.publish();
    m->TrackBar[0].Value = 14;
    m->Shukushaku = g_model.D() / 100;
    mapOperationMode(false);
    c->ImgCanvas->show();
    auto turn = [c](QPoint angle) {
        const QPointF at(50, 50);
        QWheelEvent e(at, c->ImgCanvas->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c->ImgCanvas, &e);
    };
    auto wheel = [turn](int delta) { turn(QPoint(0, delta)); };
    // A sideways turn (a tilted wheel, a touchpad swipe) zooms neither way.
    const long double before = m->Shukushaku;
    for (const int sideways : {120, -120}) {
        turn(QPoint(sideways, 0));
        EXPECT_TRUE(g_page->callsNamed(QStringLiteral("ChangeZoom")).isEmpty()) << sideways;
        EXPECT_EQ(m->TrackBar[0].Value, 14) << sideways;
        EXPECT_EQ(m->Shukushaku, before) << sideways;
    }
    wheel(-120);
    EXPECT_EQ(params(QStringLiteral("ChangeZoom")), QVariantList{13});
    EXPECT_EQ(m->TrackBar[0].Value, 13);
    EXPECT_EQ(m->OldZoom, QStringLiteral("13"));
    EXPECT_NEAR(static_cast<double>(m->Shukushaku / before), 2.0, 1e-6);
    EXPECT_NEAR(static_cast<double>(m->OldShukushaku), static_cast<double>(before), 1e-12);
    // Google's scale bar at zoom 13 is 1 Km.
    EXPECT_EQ(
        c->LblShukushaku->text(),
        QStringLiteral("1Km/%1pixel").arg(std::trunc(1000 / static_cast<double>(m->Shukushaku))));
    EXPECT_FALSE(c->TrackBarChangedByWheel);
    EXPECT_TRUE(c->Timer1->isActive());
    EXPECT_TRUE(c->ImgCanvas->isVisible());

    // The page refuses a zoom: the slider takes the page's.
    g_page->onCall(QStringLiteral("ChangeZoom"), [](const QVariantList&) { g_model.publish(); });
    wheel(120);
    EXPECT_EQ(m->TrackBar[0].Value, 13);
    installPageModel();

    // At the lowest zoom the wheel stays there.
    m->TrackBar[0].Value = 0;
    wheel(-120);
    EXPECT_EQ(params(QStringLiteral("ChangeZoom")), QVariantList{0});
    EXPECT_EQ(m->TrackBar[0].Value, 0);
    c->ImgCanvas->hide();
}

// ---- sliders ----

TEST_F(NavWidgets, SpeedAndRestSlidersWriteTheirBoxesAndApplyTheSpeed) {
    TZelmar_MainForm* m = g_main;
    m->TabControl1->setCurrentWidget(m->TabItemResult);
    QTest::qWait(100);
    TTrackBarItem& road = m->TrackBar[1];
    QPushButton* knob = road.Btn;
    // Dragged far beyond the right end: the knob stops there and the value is the maximum.
    const QPoint grip(knob->width() / 2, knob->height() / 2);
    QTest::mousePress(knob, Qt::LeftButton, {}, grip);
    QTest::mouseMove(knob, grip + QPoint(400, 0));
    EXPECT_DOUBLE_EQ(road.knobX(), road.Img->width() - knob->width() / 2.0);
    QTest::mouseRelease(knob, Qt::LeftButton, {}, grip);
    EXPECT_EQ(road.Value, road.Max);
    EXPECT_EQ(m->NumberBoxRoadSpeed->text(), QString::number(road.Max));
    // The new speed reaches the route table, and the user's next typed speed is not swallowed.
    EXPECT_EQ(m->Speed[0], road.Max);
    EXPECT_FALSE(m->NumberBoxChangedByTrackBar);

    // A click in the middle of the rest slider: hours and minutes.
    TTrackBarItem& rest = m->TrackBar[5];
    const bool restShown = m->PanelKyukei->isVisible();
    m->PanelKyukei->show();
    QTest::mouseClick(rest.Img, Qt::LeftButton, {}, QPoint(rest.Img->width() / 2, 5));
    const int v =
        static_cast<int>(std::nearbyint(300.0 * (rest.Img->width() / 2) / rest.Img->width()));
    EXPECT_EQ(rest.Value, v);
    EXPECT_EQ(m->NumberBoxKyukeiHour->text(), QString::number(v / 60));
    EXPECT_EQ(m->NumberBoxKyukeiMinit->text(), QString::number(v % 60));
    m->PanelKyukei->setVisible(restShown);
    m->TabControl1->setCurrentWidget(m->TabItemMain);
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    start.offline = true;
    start.environment = {{"ZELMAR_GooBaseURL", kGooBase.toUtf8()},
                         {"ZELMAR_GooLinkBaseURL", kGooLink.toUtf8()}};
    start.config = {{"NotShowAddress", "Value", "0"},
                    {"LatLng", "Lat", kTokyoLat},
                    {"LatLng", "Lng", kTokyoLng}};
    start.windowSize = false;
    start.preparePage = [] {
        installPageModel();
        g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"),
                            QStringLiteral("中心地: 東京都千代田区丸の内"));
    };
    // The first map is loaded before the tests start.
    start.waitForFirstMap = true;
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
