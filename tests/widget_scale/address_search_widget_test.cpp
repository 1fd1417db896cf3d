// Address search and markers on the real windows with a scripted map page: the n-th match of one
// address text, the address display switched on only for the move, the Enter keys, and the
// marker with its default title.
#include "mapview/fake_map_browser.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "tests/widget_common/widget_test_setup.h"
#include "widget_scale_common.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;
using namespace zelmar::widget_scale;

namespace {

QList<QVariantList> geocoderAsks() {
    QList<QVariantList> asks;
    for (const auto& call : g_page->callsNamed(QStringLiteral("DoGeocoder")))
        asks << call.params;
    return asks;
}

int storedNotShowAddress() {
    return platform::IniFile(g_home->configPath())
        .readInteger(QStringLiteral("NotShowAddress"), QStringLiteral("Value"), -1);
}

class AddressWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        m->RadioButtonGoogle->setChecked(true);
        m->RadioButtonMap->setChecked(true);
        m->MapLoading = false;
        m->MemoAddress->clear();
        m->MemoMarkerTitle->clear();
        g_page->clearRecords();
        // The page moves to the match asked for and reports its centre and address.
        g_page->onCall(QStringLiteral("DoGeocoder"), [](const QVariantList& p) {
            const double lat = 35.6 + 0.01 * (p.value(1).toInt() + 1);
            g_page->setTagValue(QStringLiteral("center"), QStringLiteral("innerHTML"),
                                QStringLiteral("Center:%1,139.7").arg(lat, 0, 'f', 2));
            g_page->setTagValue(QStringLiteral("address"), QStringLiteral("value"),
                                QStringLiteral("中心地: 東京都中央区"));
        });
    }
};

TEST_F(AddressWidgets, PressesStepThroughTheMatchesOfOneText) {
    TZelmar_MainForm* m = g_main;
    m->MemoAddress->setText(QStringLiteral("中央"));
    for (int i = 0; i < 3; ++i)
        m->BtnMoveAddress->click();
    const QString a = QStringLiteral("中央");
    EXPECT_EQ(geocoderAsks(), (QList<QVariantList>{{a, 0}, {a, 1}, {a, 2}}));
    EXPECT_EQ(m->BtnMoveAddress->text(), QStringLiteral("次の場所"));
    EXPECT_TRUE(m->BtnDelMarker->isEnabled());
    EXPECT_TRUE(m->MemoAddress->hasFocus());

    // Typing starts again with the first match.
    QTest::keyClick(m->MemoAddress, Qt::Key_1);
    EXPECT_EQ(m->BtnMoveAddress->text(), QStringLiteral("移動"));
    g_page->clearRecords();
    m->BtnMoveAddress->click();
    EXPECT_EQ(geocoderAsks(), (QList<QVariantList>{{QStringLiteral("中央1"), 0}}));

    // Nothing is searched without a text or without a map page.
    g_page->clearRecords();
    m->MemoAddress->clear();
    m->BtnMoveAddress->click();
    m->MemoAddress->setText(a);
    m->MapLoading = true;
    m->BtnMoveAddress->click();
    m->MapLoading = false;
    EXPECT_TRUE(geocoderAsks().isEmpty());
}

// The address is shown during the move; the user's choice to hide it is neither lost nor
// written, and their next click on the box takes effect.
TEST_F(AddressWidgets, SwitchedOffAddressDisplayComesBackUntouched) {
    TZelmar_MainForm* m = g_main;
    m->CheckBoxNotShowAddress->setChecked(true); // the user's click: stored at once
    ASSERT_EQ(storedNotShowAddress(), 1);
    m->MemoAddress->setText(QStringLiteral("中央"));
    m->BtnMoveAddress->click();
    EXPECT_TRUE(m->CheckBoxNotShowAddress->isChecked());
    EXPECT_FALSE(m->ChangedByBtnATrip);
    EXPECT_EQ(storedNotShowAddress(), 1);
    m->CheckBoxNotShowAddress->setChecked(false);
    EXPECT_EQ(storedNotShowAddress(), 0);

    // Switched on: the search leaves the box and the file alone.
    m->BtnMoveAddress->click();
    EXPECT_FALSE(m->CheckBoxNotShowAddress->isChecked());
    EXPECT_FALSE(m->ChangedByBtnATrip);
    EXPECT_EQ(storedNotShowAddress(), 0);
    m->CheckBoxNotShowAddress->setChecked(true);
    EXPECT_EQ(storedNotShowAddress(), 1);
    m->CheckBoxNotShowAddress->setChecked(false);
}

TEST_F(AddressWidgets, EnterKeysAndMarkers) {
    TZelmar_MainForm* m = g_main;
    // Enter in an empty box does nothing; with a text it presses the button beside the box.
    QTest::keyClick(m->MemoAddress, Qt::Key_Return);
    QTest::keyClick(m->MemoMarkerTitle, Qt::Key_Return);
    EXPECT_TRUE(g_page->calls().isEmpty());
    m->MemoAddress->setText(QStringLiteral("中央"));
    QTest::keyClick(m->MemoAddress, Qt::Key_Return);
    EXPECT_EQ(geocoderAsks().size(), 1);
    m->MemoMarkerTitle->setText(QStringLiteral("駅"));
    QTest::keyClick(m->MemoMarkerTitle, Qt::Key_Return);
    ASSERT_EQ(g_page->callsNamed(QStringLiteral("SetMarker")).size(), 1);
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("SetMarker")).at(0).params,
              QVariantList{QStringLiteral("駅")});

    // A marker without a title is "目的地1"; deleting disables the button again.
    g_page->clearRecords();
    m->MemoMarkerTitle->clear();
    m->BtnSetMarker->click();
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("SetMarker")).at(0).params,
              QVariantList{QStringLiteral("目的地1")});
    EXPECT_TRUE(m->BtnDelMarker->isEnabled());
    m->BtnDelMarker->click();
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("DeleteMarker")).size(), 1);
    EXPECT_FALSE(m->BtnDelMarker->isEnabled());
}

} // namespace
