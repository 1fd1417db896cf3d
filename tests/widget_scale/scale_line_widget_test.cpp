// The manual scale and the straight line on the real windows with a scripted map page, under a
// real X display: the two clicks on the scale bar, the unit buttons, the pixel box's click, and
// the straight line's distance from the pixels, from the page, and from a loopback distance
// service over the real HTTP client.
#include "local_http_server.h"

#include "mapview/fake_map_browser.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "tests/widget_common/widget_test_setup.h"
#include "widget_scale_common.h"

#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;
using namespace zelmar::widget_scale;

namespace {

const QString kHelpPixelBoxFirst = QStringLiteral(
    "\"pixel\"欄をクリックしてから地図上の縮尺バーの両端をそれぞれクリックして縮尺を設定してくだ"
    "さい。");
const QString kHelpBar =
    QStringLiteral("地図上の縮尺バーの両端をそれぞれクリックして縮尺を設定してください。");
const QString kHelpRowNotRest = QStringLiteral(
    "「測定結果と平均速度設定」タブの「交通手段」が「休憩」でない「距離」欄をクリックすれば距離測"
    "定を始められます。");
const QString kHelpRestRow = QStringLiteral(
    "「道路距離と所要時間」画面の「交通手段」が「休憩」でない「距離」欄をクリックすれば距離測定を"
    "始められます。");
const QString kHelpClick = QStringLiteral("地図上でクリックすれば距離測定が始まります。\r\n"
                                          "経路の表示/非表示は「一般設定」タブで、線の色・太さは"
                                          "「メモ/経路の設定」欄で設定できます。");
const QString kHelpLineEnd = QStringLiteral("目的地点をクリックすれば直線距離が得られます。");

bool isRed(const TNumberBox* box) {
    return box->styleSheet().contains(QStringLiteral("#ff0000"));
}

// Measuring mode on `provider` with the route table as a user leaves it: every row a car leg,
// no row chosen yet, no scale.
void enterMeasuring(QRadioButton* provider) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    m->RadioButtonMap->setChecked(true);
    provider->setChecked(true);
    c->GettingRoadLength = c->Pause = c->GettingLineLength = c->GettingShukushaku = false;
    c->RoadLength = c->MoveLength = 0;
    c->BtnHide->hide();
    c->PanelLength->hide();
    m->GroupBoxSosa->setEnabled(true);
    m->GroupBoxSokuteiMode->setEnabled(true);
    for (int i = 0; i < kRouteRows; ++i)
        m->ComboBoxShudan[i]->setCurrentIndex(0);
    m->FocusedEditLengthNo = m->OldFocusedEditLengthNo = m->SelectedNo = -2;
    m->ShukushakuNoChange = false;
    m->RadioButtonKM->setChecked(true);
    m->NumberBoxShukushaku_M->setTextByProgram(QStringLiteral("0"));
    m->NumberBoxShukushaku_P->setTextByProgram(QStringLiteral("0"));
    m->Shukushaku = 0;
    m->Yard = false;
    m->settings.distanceServiceURL.clear();
    m->settings.distanceAppId.clear();
    g_page->clearRecords();
    m->RadioButtonSokutei->setChecked(true);
    c->Timer1->stop();
    g_home->clearMessages();
}

// The scale from the two boxes as a user sets it with the own-URL provider.
void typeScale(const QString& M, bool km, const QString& P) {
    TZelmar_MainForm* m = g_main;
    (km ? m->RadioButtonKM : m->RadioButtonM)->setChecked(true);
    m->NumberBoxShukushaku_M->setTextByProgram(M);
    m->NumberBoxShukushaku_P->setTextByProgram(P);
}

class ScaleWidgets : public ::testing::Test {
protected:
    void TearDown() override {
        g_main->Canvas2Form->ImgCanvas->show();
        g_main->RadioButtonRoad->setChecked(true);
        g_main->RadioButtonMap->setChecked(true);
    }
};

// Own URL, "1" Km typed, the pixel box clicked, both ends of a 137-pixel bar clicked: the pixel
// box, the scale, the caption by the pointer, the mode group shut between the clicks, the row
// given back; then the unit buttons and a road measured with that scale.
TEST_F(ScaleWidgets, TwoClicksOnTheBarSetTheScale) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    enterMeasuring(m->RadioButtonOther);
    EXPECT_TRUE(m->PanelShukushaku->isEnabled());
    m->OldFocusedEditLengthNo = 2; // the row the user picked before
    // A scale from an earlier bar, which the new distance must drop.
    typeScale(QStringLiteral("2"), true, QStringLiteral("100"));
    ASSERT_EQ(m->Shukushaku, 20);

    m->NumberBoxShukushaku_M->setTextByProgram(QStringLiteral("1"));
    EXPECT_EQ(m->Shukushaku, 0);
    EXPECT_EQ(m->LblHelp->text(), kHelpPixelBoxFirst);
    QTest::mouseClick(m->NumberBoxShukushaku_P, Qt::LeftButton);
    EXPECT_EQ(m->FocusedEditLengthNo, -1);
    EXPECT_EQ(m->LblHelp->text(), kHelpBar);
    EXPECT_TRUE(isRed(m->NumberBoxShukushaku_P));

    ASSERT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("100"));
    leftClick({100, 200});
    EXPECT_TRUE(c->GettingShukushaku);
    EXPECT_FALSE(m->GroupBoxSosa->isEnabled());
    EXPECT_FALSE(c->PanelShukushaku2->isHidden());
    EXPECT_EQ(c->PanelShukushaku2->pos(), c->ImgCanvas->pos() + QPoint(130, 230));
    // The first end empties the pixel box: no scale until the second end.
    EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("0"));
    EXPECT_EQ(m->Shukushaku, 0);

    leftClick({237, 200});
    EXPECT_FALSE(c->GettingShukushaku);
    EXPECT_TRUE(m->GroupBoxSosa->isEnabled());
    EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("137"));
    EXPECT_NEAR(static_cast<double>(m->Shukushaku), 7.299, 0.0005);
    EXPECT_EQ(c->LblShukushaku->text(), QStringLiteral("1Km/137pixel"));
    EXPECT_FALSE(isRed(m->NumberBoxShukushaku_P));
    EXPECT_EQ(m->FocusedEditLengthNo, 2);
    EXPECT_TRUE(isRed(m->NumberBoxLength[2]));
    EXPECT_EQ(m->LblHelp->text(), kHelpClick);

    // The typed distance keeps its number; its unit scales by 1000 (own URL only).
    const long double perKm = m->Shukushaku;
    m->RadioButtonM->setChecked(true);
    EXPECT_EQ(m->Shukushaku, perKm / 1000);
    EXPECT_EQ(c->LblShukushaku->text(), QStringLiteral("1m/137pixel"));
    m->RadioButtonKM->setChecked(true);
    EXPECT_EQ(m->Shukushaku, perKm);

    // A road of 200 pixels with that scale fills the row.
    leftClick({100, 100});
    moveTo({300, 100});
    leftClick({300, 100});
    EXPECT_NEAR(static_cast<double>(m->KakuteiRoadLength[2]), 200 * 1000.0 / 137, 1e-9);
    EXPECT_EQ(m->NumberBoxLength[2]->text(), QStringLiteral("1.46"));
    EXPECT_EQ(m->LblLengthTani[2]->text(), QStringLiteral("Km"));
}

TEST_F(ScaleWidgets, WhatTheBarLeavesForTheRemembered) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    struct Case {
        const char* name;
        int oldRow;
        int shudan;
        QPoint from, to;
        const char* pixels;
        int focused;
        QString help;
        bool routeTab;
    };
    const Case cases[] = {
        {"diagonal bar, car row", 4, 0, {0, 0}, {30, 40}, "50", 4, kHelpClick, false},
        {"rest row: no target", 4, 4, {10, 10}, {110, 10}, "100", -2, kHelpRestRow, false},
        {"all rows filled: pick a row",
         -2,
         0,
         {10, 10},
         {110, 10},
         "100",
         -2,
         kHelpRowNotRest,
         true},
        {"both clicks on one pixel", 4, 0, {60, 60}, {60, 60}, "0", -1, kHelpBar, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        enterMeasuring(m->RadioButtonOther);
        m->NumberBoxShukushaku_M->setTextByProgram(QStringLiteral("500"));
        m->OldFocusedEditLengthNo = k.oldRow;
        if (k.oldRow >= 0)
            m->ComboBoxShudan[k.oldRow]->setCurrentIndex(k.shudan);
        m->NumberBoxShukushaku_PClick();
        leftClick(k.from);
        leftClick(k.to);
        EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QString::fromLatin1(k.pixels));
        EXPECT_EQ(m->FocusedEditLengthNo, k.focused);
        EXPECT_EQ(m->LblHelp->text(), k.help);
        EXPECT_EQ(m->TabControl1->currentWidget() == m->TabItemResult, k.routeTab);
        EXPECT_TRUE(m->GroupBoxSosa->isEnabled());
        // With no scale the next click starts the bar again.
        EXPECT_FALSE(c->GettingShukushaku);
    }
}

// A rest leg takes no road length: after the bar, with a rest row remembered, a click on the
// map starts nothing and the rest keeps its time and no distance.
TEST_F(ScaleWidgets, ABarMeasuredForARestRowMeasuresNothingIntoIt) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    enterMeasuring(m->RadioButtonOther);
    m->ComboBoxShudan[4]->setCurrentIndex(4);
    m->Hours[4] = 0.5;
    m->NumberBoxShukushaku_M->setTextByProgram(QStringLiteral("500"));
    m->OldFocusedEditLengthNo = 4;
    m->NumberBoxShukushaku_PClick();
    leftClick({10, 10});
    leftClick({110, 10});
    ASSERT_GT(m->Shukushaku, 0);
    EXPECT_FALSE(isRed(m->NumberBoxLength[4]));
    leftClick({100, 100});
    moveTo({300, 100});
    leftClick({300, 100});
    EXPECT_FALSE(c->GettingRoadLength);
    EXPECT_EQ(m->KakuteiRoadLength[4], 0);
    EXPECT_EQ(m->NumberBoxLength[4]->text(), QStringLiteral("0"));
    EXPECT_EQ(m->Hours[4], 0.5L);
    m->Hours[4] = 0;
}

// Typed into a number box and left, as a user does.
void typeInto(TNumberBox* box, const QString& text) {
    box->setText(text);
    emit box->editingFinished();
}

// Numbers the locale reads that are no distance ("inf", "nan", "1e400") never reach the scale,
// a row or the road-length file; numbers beyond a box's range are held at its end.
TEST_F(ScaleWidgets, NoInfiniteScaleFromTypedNumbers) {
    TZelmar_MainForm* m = g_main;
    enterMeasuring(m->RadioButtonOther);
    m->RadioButtonM->setChecked(true);
    typeInto(m->NumberBoxShukushaku_M, QStringLiteral("500"));
    for (const char* typed : {"inf", "-inf", "nan", "1e400", "abc"}) {
        SCOPED_TRACE(typed);
        typeInto(m->NumberBoxShukushaku_M, QString::fromLatin1(typed));
        EXPECT_EQ(m->NumberBoxShukushaku_M->text(), QStringLiteral("500"));
        typeInto(m->NumberBoxShukushaku_P, QString::fromLatin1(typed));
        EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("0"));
    }
    typeInto(m->NumberBoxShukushaku_M, QStringLiteral("1e9"));
    EXPECT_EQ(m->NumberBoxShukushaku_M->text(), QStringLiteral("10000.00"));
    typeInto(m->NumberBoxShukushaku_M, QStringLiteral("500"));
    typeInto(m->NumberBoxShukushaku_P, QStringLiteral("5000"));
    EXPECT_EQ(m->NumberBoxShukushaku_P->text(), QStringLiteral("1000"));
    typeInto(m->NumberBoxShukushaku_P, QStringLiteral("100"));
    ASSERT_EQ(m->Shukushaku, 5);

    // A leg of 200 pixels, then the table as the file would hold it.
    m->NumberBoxLengthClick(0);
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    leftClick({100, 100});
    moveTo({300, 100});
    leftClick({300, 100});
    EXPECT_EQ(m->KakuteiRoadLength[0], 1000);
    EXPECT_EQ(m->NumberBoxLength[0]->text(), QStringLiteral("1.00"));
    const QString file = m->RoadLengthLines().join(QLatin1Char('\n'));
    EXPECT_FALSE(file.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << file.toStdString();
    EXPECT_FALSE(file.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << file.toStdString();
    m->BtnAllClearClick();
}

// An automatic rescale writes the pixel box as a scale set by hand does: the box is no longer
// red, the row waiting for the bar is the target again and the help says so; the map stays in
// front (a zoom or a pan must not take the map away from the user).
TEST_F(ScaleWidgets, AnAutomaticRescaleFinishesThePixelBox) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    struct Case {
        const char* name;
        int row;
        QString help;
    };
    const Case cases[] = {
        {"a row waits", 2, kHelpClick},
        {"no row chosen", -2, kHelpRowNotRest},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        enterMeasuring(m->RadioButtonGoogle);
        m->FocusedEditLengthNo = m->OldFocusedEditLengthNo = k.row;
        m->NumberBoxShukushaku_PClick();
        ASSERT_TRUE(isRed(m->NumberBoxShukushaku_P));
        ASSERT_EQ(m->FocusedEditLengthNo, -1);
        g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                            QStringLiteral("ZoomLevel:15;roadmap D = 400"));
        m->SetShukushaku();
        g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                            QStringLiteral("ZoomLevel:15;roadmap D = 200"));
        EXPECT_EQ(m->Shukushaku, 4);
        EXPECT_FALSE(isRed(m->NumberBoxShukushaku_P));
        EXPECT_EQ(m->FocusedEditLengthNo, k.row);
        if (k.row >= 0)
            EXPECT_TRUE(isRed(m->NumberBoxLength[k.row]));
        EXPECT_EQ(m->LblHelp->text(), k.help);
        EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemMain);
        EXPECT_EQ(c->LblShukushaku->text(), m->NumberBoxShukushaku_M->text() +
                                                (m->RadioButtonKM->isChecked() ? "Km/" : "m/") +
                                                m->NumberBoxShukushaku_P->text() + "pixel");
    }
}

// The pixel box takes the bar only when no road is being traced; a pause may take a new scale.
TEST_F(ScaleWidgets, PixelBoxClickWaitsForARunningRoad) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    enterMeasuring(m->RadioButtonOther);
    typeScale(QStringLiteral("200"), false, QStringLiteral("100"));
    m->NumberBoxLengthClick(0);
    ASSERT_EQ(m->FocusedEditLengthNo, 0);
    leftClick({100, 100});
    ASSERT_TRUE(c->GettingRoadLength);
    m->NumberBoxShukushaku_PClick();
    EXPECT_EQ(m->FocusedEditLengthNo, 0);

    pointerTo(screenOf({100, 100}));
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, {100, 100});
    ASSERT_TRUE(c->Pause);
    m->NumberBoxShukushaku_PClick();
    EXPECT_EQ(m->FocusedEditLengthNo, -1);
    EXPECT_EQ(m->OldFocusedEditLengthNo, 0);
    c->Pause = false;
}

// With a map page the unit buttons come with the page's own scale and rescale nothing.
TEST_F(ScaleWidgets, UnitButtonsRescaleOnlyTheOwnUrlScale) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    enterMeasuring(m->RadioButtonGoogle);
    ASSERT_DOUBLE_EQ(static_cast<double>(m->Shukushaku), 2.0);
    const QString caption = c->LblShukushaku->text();
    (m->RadioButtonKM->isChecked() ? m->RadioButtonM : m->RadioButtonKM)->setChecked(true);
    EXPECT_DOUBLE_EQ(static_cast<double>(m->Shukushaku), 2.0);
    EXPECT_EQ(c->LblShukushaku->text(), caption);
    // Entering measuring with no row chosen leaves the map tab in front.
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemMain);
}

// ---- the straight line ----

class LineWidgets : public ScaleWidgets {
protected:
    // Straight-line measuring; with a scale already known, the first row is picked.
    void lineMode(QRadioButton* provider) {
        enterMeasuring(provider);
        g_main->RadioButtonLine->setChecked(true);
        g_main->NumberBoxLengthClick(0);
    }
    void line(QPoint from, QPoint to) {
        leftClick(from);
        EXPECT_TRUE(g_main->Canvas2Form->GettingLineLength);
        EXPECT_EQ(g_main->LblHelp->text(), kHelpLineEnd);
        EXPECT_FALSE(g_main->GroupBoxSosa->isEnabled());
        leftClick(to);
        EXPECT_FALSE(g_main->Canvas2Form->GettingLineLength);
        EXPECT_TRUE(g_main->GroupBoxSosa->isEnabled());
    }
};

TEST_F(LineWidgets, OwnUrlLineIsPixelsTimesTheScale) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    lineMode(m->RadioButtonOther);
    typeScale(QStringLiteral("200"), false, QStringLiteral("100")); // 2 m per pixel
    m->NumberBoxLengthClick(0);
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    line({100, 300}, {200, 300});
    EXPECT_EQ(c->LblLength->text(), QStringLiteral("200.00m"));
    EXPECT_FALSE(c->PanelLength->isHidden());
    EXPECT_FALSE(c->BtnHide->isHidden());
    // Centred on the middle of the line, the button 5 pixels above it.
    const QPoint mid = c->ImgCanvas->pos() + QPoint(150, 300);
    EXPECT_NEAR(c->PanelLength->x() + c->PanelLength->width() / 2.0, mid.x(), 1);
    EXPECT_EQ(c->BtnHide->y() + c->BtnHide->height() + 5, c->PanelLength->y());
    // The line stays drawn on the view and in the route picture (cleared pixels have alpha 1).
    EXPECT_GE(qAlpha(c->Bitmaps.View.pixel(150, 300)), 96);
    ASSERT_FALSE(c->Bitmaps.RootBTM.isNull());
    EXPECT_GE(qAlpha(c->Bitmaps.RootBTM.pixel(150, 300)), 96);
    EXPECT_EQ(m->LblHelp->text(),
              kHelpClick + QStringLiteral(
                               "\r\n「操作」欄の「地図操作」をクリックすれば地図を操作できます。"));

    // A first click on the result's button only closes the result.
    leftClick(c->BtnHide->geometry().center() - c->ImgCanvas->pos());
    EXPECT_TRUE(c->PanelLength->isHidden());
    EXPECT_TRUE(c->BtnHide->isHidden());
    EXPECT_FALSE(c->GettingLineLength);
    EXPECT_EQ(qAlpha(c->Bitmaps.View.pixel(150, 300)), 1);

    // Yards; a line at the right edge keeps its label inside the window.
    m->Yard = true;
    const int right = c->ImgCanvas->width() - 6;
    line({right - 100, 200}, {right, 200});
    EXPECT_EQ(c->LblLength->text(), QStringLiteral("218.72ヤード"));
    EXPECT_EQ(c->PanelLength->x() + c->PanelLength->width(), c->width());
    c->BtnHide->click();
}

TEST_F(LineWidgets, GooglePageGivesTheDistance) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    lineMode(m->RadioButtonGoogle);
    c->Map_Left = 10;
    c->Map_Top = 20;
    g_page->setTagValue(QStringLiteral("distance"), QStringLiteral("value"),
                        QStringLiteral("1234.5"));
    line({100, 100}, {300, 100});
    EXPECT_EQ(c->LblLength->text(), QStringLiteral("1.23Km"));
    QList<QVariantList> asked;
    for (const auto& call : g_page->callsNamed(QStringLiteral("GetPointLatLng")))
        asked << call.params;
    const QPoint o = c->ImgCanvas->pos();
    EXPECT_EQ(asked, (QList<QVariantList>{{qlonglong(o.x() + 90), qlonglong(o.y() + 80)},
                                          {qlonglong(o.x() + 290), qlonglong(o.y() + 80)}}));
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("SetPointName")).at(1).params,
              QVariantList{QStringLiteral("Point1")});
    EXPECT_EQ(g_page->readCount(QStringLiteral("point_lat"), QStringLiteral("value")), 0);

    // A page without a distance: the pixels and the scale.
    g_page->setTagValue(QStringLiteral("distance"), QStringLiteral("value"), QString());
    line({100, 100}, {300, 100});
    EXPECT_EQ(c->LblLength->text(), QStringLiteral("400.00m"));
    c->BtnHide->click();
}

// ---- Yahoo: the page's own distance, or the distance service when one is set up ----

class YahooLineWidgets : public LineWidgets {
protected:
    static void SetUpTestSuite() {
        server_ = new LocalHttpServer;
        server_->setHandler([](const QByteArray& target) -> QByteArray {
            QMutexLocker lock(&mutex_);
            targets_ << target;
            if (answer_.isEmpty())
                return httpAnswer(403, "Forbidden", {}, "<Error>denied</Error>");
            return httpAnswer(200, "OK", "Content-Type: application/xml\r\n", answer_);
        });
        ASSERT_NE(server_->start(), 0);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        lineMode(g_main->RadioButtonYahoo);
        QMutexLocker lock(&mutex_);
        targets_.clear();
        answer_ = "<?xml version=\"1.0\"?>\r\n<YDF>\r\n<Distance>12.5</Distance>\r\n</YDF>\r\n";
    }
    void useService() {
        g_main->settings.distanceServiceURL = QString::fromLatin1(server_->baseUrl());
        g_main->settings.distanceAppId = QStringLiteral("TESTID");
    }
    static QByteArrayList targets() {
        QMutexLocker lock(&mutex_);
        return targets_;
    }
    static void setAnswer(const QByteArray& a) {
        QMutexLocker lock(&mutex_);
        answer_ = a;
    }
    static void pagePositions(const QStringList& lat, const QStringList& lng) {
        g_page->queueTagValues(QStringLiteral("point_lat"), QStringLiteral("value"), lat);
        g_page->queueTagValues(QStringLiteral("point_lng"), QStringLiteral("value"), lng);
    }

    static LocalHttpServer* server_;
    static QMutex mutex_;
    static QByteArrayList targets_;
    static QByteArray answer_;
};
LocalHttpServer* YahooLineWidgets::server_ = nullptr;
QMutex YahooLineWidgets::mutex_;
QByteArrayList YahooLineWidgets::targets_;
QByteArray YahooLineWidgets::answer_;

TEST_F(YahooLineWidgets, ServiceGetsBothPositionsAndGivesTheDistance) {
    useService();
    pagePositions({QStringLiteral("35.6"), QStringLiteral("35.7")},
                  {QStringLiteral("139.7"), QStringLiteral("139.8")});
    line({100, 100}, {300, 100});
    EXPECT_EQ(g_main->Canvas2Form->LblLength->text(), QStringLiteral("12.50Km"));
    EXPECT_EQ(targets(), QByteArrayList{"/OpenLocalPlatform/V1/distance"
                                        "?coordinates=139.7,35.6+139.8,35.7&appid=TESTID"});
    EXPECT_TRUE(g_home->readMessages().isEmpty());
    g_main->Canvas2Form->BtnHide->click();
}

TEST_F(YahooLineWidgets, FailuresAreToldAndThePixelsGiveTheDistance) {
    struct Case {
        const char* name;
        QStringList lat, lng;
        QByteArray answer;
        QString message;
        int requests;
    };
    const QByteArray unclosed = "<YDF>\n<Distance>12.5\n</YDF>\n";
    const Case cases[] = {
        {"no latitude for the start",
         {QString()},
         {QStringLiteral("139.7")},
         {},
         QStringLiteral("緯度の取得に失敗しました。"),
         0},
        {"no longitude for the end",
         {QStringLiteral("35.6")},
         {QStringLiteral("139.7"), QString()},
         {},
         QStringLiteral("経度の取得に失敗しました。"),
         0},
        {"service refuses",
         {QStringLiteral("35.6")},
         {QStringLiteral("139.7")},
         {},
         QStringLiteral("HTTP/1.1 403 Forbidden"),
         1},
        {"distance without its closing tag",
         {QStringLiteral("35.6")},
         {QStringLiteral("139.7")},
         unclosed,
         QStringLiteral("HTTP/1.1 200 OK"),
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        useService();
        typeScale(QStringLiteral("200"), false, QStringLiteral("100")); // 2 m per pixel
        setAnswer(k.answer);
        pagePositions(k.lat, k.lng);
        line({100, 100}, {300, 100});
        EXPECT_EQ(g_main->Canvas2Form->LblLength->text(), QStringLiteral("400.00m"));
        EXPECT_TRUE(g_home->readMessages().contains(k.message))
            << g_home->readMessages().toStdString();
        EXPECT_EQ(targets().size(), k.requests);
        g_main->Canvas2Form->BtnHide->click();
    }
}

// No service address or no application id: no request; the page's own distance as on Google.
TEST_F(YahooLineWidgets, WithoutAServiceThePageGivesTheDistance) {
    g_page->setTagValue(QStringLiteral("distance"), QStringLiteral("value"), QStringLiteral("880"));
    g_main->settings.distanceServiceURL = QString::fromLatin1(server_->baseUrl());
    line({100, 100}, {300, 100});
    EXPECT_EQ(g_main->Canvas2Form->LblLength->text(), QStringLiteral("880.00m"));
    EXPECT_TRUE(targets().isEmpty());
    EXPECT_EQ(g_page->readCount(QStringLiteral("point_lat"), QStringLiteral("value")), 0);
    g_page->setTagValue(QStringLiteral("distance"), QStringLiteral("value"), QString());
    g_main->Canvas2Form->BtnHide->click();
}

} // namespace
