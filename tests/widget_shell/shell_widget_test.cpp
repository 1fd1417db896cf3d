// The main window, the overlay and the hook mouse handling with a scripted map page, under a
// real X display: gates, click or drag, the bounded polls, the picture shift on resize, the
// settings read at creation and written at closing, and the closing question.
#include "mapview/fake_map_browser.h"
#include "measure/help_texts.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/config_ini.h"
#include "shell/hook_gates.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "shell/version_form.h"
#include "shell/wait.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

// These three pointers start null, and the tests use them unchecked. Nothing else in the tests
// assigns them: main hands them to runWidgetTestProgram, so the tests can run only from inside
// start.body. One window and one scripted page serve the whole run, which means that whatever a
// test leaves behind is seen by the next one unless resetState undoes it.
const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;
// What the page was asked to load by the first showing, before any test cleared the records.
QStringList g_startNavigations;

// The values the creation tests expect. What is left out counts as much as what is written: with
// no Speed 1 and 2, no Lng and no URL here, the tests can also see the defaults 80, 4 and 140 and
// the loading of the Google page. A change here needs the matching change in
// SettingsFileReadAtCreation and FirstShowingPlacesWindowAndLoadsGoogleMap.
void writePreparedConfig() {
    platform::IniFile ini = g_home->preparedConfig();
    ini.writeInteger(QStringLiteral("Yard"), QStringLiteral("Value"), 1);
    ini.writeInteger(QStringLiteral("ChangeCursor"), QStringLiteral("Value"), 0);
    ini.writeInteger(QStringLiteral("ShowRoadLine"), QStringLiteral("Value"), 0);
    ini.writeInteger(QStringLiteral("NotShowAddress"), QStringLiteral("Value"), 1);
    ini.writeInteger(QStringLiteral("Compression"), QStringLiteral("Value"), 70);
    ini.writeInteger(QStringLiteral("Speed"), QStringLiteral("0"), 55);
    ini.writeInteger(QStringLiteral("Speed"), QStringLiteral("3"), 15);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 1100);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Height"), 760);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Left"), 30);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Top"), 20);
    ini.writeString(QStringLiteral("LatLng"), QStringLiteral("Lat"), QStringLiteral("35.5"));
    // Count says how many MyFavorite sections follow, numbered from 0. The entries are uneven on
    // purpose of the checks: MyFavorite1 has no MapNo and MyFavorite2 has no Title, and three menu
    // items and three list entries are still expected.
    ini.writeInteger(QStringLiteral("MyFavorite"), QStringLiteral("Count"), 3);
    ini.writeString(QStringLiteral("MyFavorite0"), QStringLiteral("Title"),
                    QStringLiteral("東京駅-Googleマップ"));
    ini.writeInteger(QStringLiteral("MyFavorite0"), QStringLiteral("MapNo"), 0);
    ini.writeString(QStringLiteral("MyFavorite1"), QStringLiteral("Title"),
                    QStringLiteral("大阪-Yahoo!地図"));
    // MyFavorite2 has no title: it reads as 住所不明.
    ini.writeInteger(QStringLiteral("MyFavorite2"), QStringLiteral("MapNo"), 2);
}

// Back to a plain state: map tab, Google, map operation mode, nothing pressed.
void resetState() {
    // The controls come first because choosing a tab, provider or mode runs handlers that may read
    // the page or change fields; the plain fields are then written over whatever those handlers
    // left. Window size, the visibility of PanelSetting, GettingLineLength and ChangedByOkiniiri
    // are not covered, so a test that changes one of them has to put it back itself.
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    m->RadioButtonGoogle->setChecked(true);
    m->RadioButtonMap->setChecked(true);
    m->EditURL->setText(QStringLiteral("GoogleMap.html"));
    m->MapLoading = false;
    m->TrackBarZoomFocused = false;
    // The slider and OldZoom must agree. The wheel test starts from this 6: a page that says 6
    // counts as unchanged, one that says 8 as a new level.
    m->TrackBar[0].Value = 6;
    m->OldZoom = QStringLiteral("6");
    m->OldMapType = QStringLiteral("roadmap");
    c->VertualMouseUp = false;
    c->MapDragging = false;
    // (0, 0) stands for no press seen. ReleaseWithoutSeenPressChangesNothing relies on it, and a
    // handled click puts it back.
    c->MouseDownPoint = QPointF(0, 0);
    c->IsLBtnDowned = false;
    c->Bitmaps.TotalMapScrooledLengthX = c->Bitmaps.TotalMapScrooledLengthY = 0;
    c->Bitmaps.MapScrooledLengthX = c->Bitmaps.MapScrooledLengthY = 0;
    c->Timer1->stop(); // the tick would read the page too
    m->VersionForm->IsVersionFormClosing = false;
    m->activateWindow();
    // Cleared after the controls are set, so the read counts and calls a test checks start at zero
    // and hold nothing from the handlers run above. The tags go as well, or a value scripted by
    // one test would answer the polls of the next.
    g_page->clearRecords();
    g_page->removeTag(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"));
    g_page->removeTag(QStringLiteral("drag_distance_x"), QStringLiteral("value"));
    g_page->removeTag(QStringLiteral("drag_distance_y"), QStringLiteral("value"));
}

// Gives a screen position, the kind QCursor works with, from an offset inside the overlay's
// canvas. The rectangle is asked for on every call, so the result stays right after the window has
// moved or been laid out anew.
QPoint canvasPoint(int dx, int dy) {
    return g_main->Canvas2Form->canvasScreenRect().topLeft() + QPoint(dx, dy);
}

// HandleHookMouse gets only the message number, so the position it works with has to come from the
// real pointer. Under X the move may take effect a little later; without the wait a press or
// release could be handled at the old place. The function returns void because the macro leaves it
// with a bare return on a mismatch.
void pointerTo(QPoint p) {
    QCursor::setPos(p);
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), p, 2000);
}

class ShellWidgets : public ::testing::Test {
protected:
    // Runs before each test and not after it, so the state at the end of one test lasts until the
    // next one starts.
    void SetUp() override { resetState(); }
};

// ---- creation and first showing ----

TEST_F(ShellWidgets, EveryNamedControlExists) {
    // findChild searches the object tree below the main form by object name, to any depth. Overlay
    // controls such as ImgCanvas and LblShorichu are in the list too, so the overlay has to stay
    // in the main form's tree. Of the numbered table rows only samples from both ends are named:
    // LblNo0 and the controls ending in 19.
    const QStringList names{"TabControl1",
                            "TabItemMain",
                            "TabItemResult",
                            "TabItemConfig",
                            "GroupBoxMap",
                            "RadioButtonGoogle",
                            "RadioButtonYahoo",
                            "RadioButtonGoo",
                            "RadioButtonOther",
                            "GroupBoxSosa",
                            "RadioButtonMap",
                            "RadioButtonSokutei",
                            "RadioButtonMemo",
                            "GroupBoxSokuteiMode",
                            "RadioButtonRoad",
                            "RadioButtonLine",
                            "PanelShukushaku",
                            "NumberBoxShukushaku_M",
                            "RadioButtonKM",
                            "RadioButtonM",
                            "NumberBoxShukushaku_P",
                            "PanelZoom",
                            "ImgTrackBarZoom",
                            "BtnTrackBarZoom",
                            "BtnTrip",
                            "BtnTripJP",
                            "GroupBoxMemoColor",
                            "ColorPanelMemo",
                            "RectSampleColor",
                            "LineSample",
                            "TrackBarLineWidth",
                            "GroupBoxPath",
                            "RadioButtonMemoFree",
                            "RadioButtonMemoLine",
                            "RadioButtonSingleArrow",
                            "RadioButtonBothArrow",
                            "RadioButtonMemoEllipse",
                            "RadioButtonMemoRectangle",
                            "GroupBoxLineStyle",
                            "RadioButtonSolidLine",
                            "RadioButtonDashLine",
                            "RadioButtonDotLine",
                            "CheckBoxKeshigomu",
                            "CheckBoxFill",
                            "CheckBoxMarker",
                            "CheckBoxRenzokuLine",
                            "CheckBoxGetColor",
                            "CheckBoxMemoText",
                            "CheckBoxRenzokuText",
                            "CheckBoxTextBackColor",
                            "BtnSetFont",
                            "PanelURL",
                            "EditURL",
                            "BtnNavigate",
                            "LblCenterAddress",
                            "PanelSetting",
                            "MemoAddress",
                            "BtnMoveAddress",
                            "MemoMarkerTitle",
                            "BtnSetMarker",
                            "BtnDelMarker",
                            "BtnHidePanelSetting",
                            "PanelWebBrowser",
                            "PanelHelp",
                            "LblHelp",
                            "BtnInsurt",
                            "BtnClear",
                            "BtnAllClear",
                            "NumberBoxStartHour",
                            "NumberBoxStartMinit",
                            "BtnArriveTimeChange",
                            "LblNo0",
                            "MemoPoint19",
                            "ComboBoxShudan19",
                            "NumberBoxLength19",
                            "LblLengthTani19",
                            "EditHour19",
                            "EditArriveTime19",
                            "NumberBoxTotalLength",
                            "LblTotalLengthTani",
                            "EditTotalHour",
                            "PanelSpeed",
                            "NumberBoxRoadSpeed",
                            "NumberBoxHighwaySpeed",
                            "NumberBoxWalkSpeed",
                            "NumberBoxBycSpeed",
                            "PanelKyukei",
                            "NumberBoxKyukeiHour",
                            "NumberBoxKyukeiMinit",
                            "BtnKyukeiOK",
                            "CheckBoxChangeCursor",
                            "CheckBoxShowRoadLine",
                            "CheckBoxYard",
                            "CheckBoxNotShowAddress",
                            "CheckBoxShowAllPlaceOnTrip",
                            "PanelSetPrinter",
                            "ComboBoxPrinter",
                            "BtnSetPrinter",
                            "BtnPrint",
                            "BtnCancel",
                            "GroupBoxOkiniiri",
                            "ComboBoxOkiniiri",
                            "EditOkiniiriItemName",
                            "GroupBoxCompression",
                            "LblCompression",
                            "TrackBarCompression",
                            "ImgCanvas",
                            "PanelBlind",
                            "LblBlind",
                            "PanelBlind2",
                            "PanelBlind3",
                            "BtnHide",
                            "ImgCapture",
                            "PanelShukushaku2",
                            "LblShukushaku",
                            "PanelLength",
                            "LblLength",
                            "ImgCenterMark",
                            "SelectionMemo",
                            "SelectionMemoShape",
                            "RectAtEditMemoText",
                            "EditMemoText",
                            "SelectionForCopy",
                            "ListBoxMenu",
                            "LblShorichu"};
    // EXPECT and not ASSERT, so that one run names every missing control. The same holds for the
    // menus below, which are looked up as QAction.
    for (const QString& n : names)
        EXPECT_NE(g_main->findChild<QObject*>(n), nullptr) << n.toStdString();
    const QStringList menus{
        "MenuLoadRoadLength", "MenuLoadMemo",    "MenuSaveRoadLength",
        "MenuSaveMemo",       "MenuSaveMap",     "MenuPrintRoadLength",
        "MenuPrintMap",       "MenuAddOkiniiri", "MenuOkiniiriDeleteItemOrChangeName",
        "MenuHelp",           "MenuVersion"};
    for (const QString& n : menus)
        EXPECT_NE(g_main->findChild<QAction*>(n), nullptr) << n.toStdString();
    EXPECT_FALSE(g_main->MenuSaveMemo->isEnabled());
    EXPECT_EQ(g_main->MenuHelp->text(), QStringLiteral("ヘルプ(&H)"));
}

TEST_F(ShellWidgets, SettingsFileReadAtCreation) {
    TZelmar_MainForm* m = g_main;
    EXPECT_TRUE(m->Yard);
    EXPECT_TRUE(m->CheckBoxYard->isChecked());
    EXPECT_FALSE(m->IsChangeCursor);
    EXPECT_FALSE(m->CheckBoxShowRoadLine->isChecked());
    EXPECT_TRUE(m->CheckBoxNotShowAddress->isChecked());
    EXPECT_EQ(m->TrackBarCompression->value(), 70);
    // Entries 0 and 3 come from the prepared file (55 and 15), entries 1 and 2 are the defaults 80
    // and 4. The two checks below follow entry 0 on into the speed box and TrackBar[1].
    EXPECT_EQ(m->Speed, (std::array<int, 4>{55, 80, 4, 15}));
    EXPECT_EQ(m->NumberBoxRoadSpeed->text(), QStringLiteral("55"));
    EXPECT_EQ(m->TrackBar[1].Value, 55);
    // The speed box was set by the program: its change handler has seen (and cleared) the flag,
    // so the user's next typing counts.
    EXPECT_FALSE(m->NumberBoxChangedByTrackBar);
    EXPECT_EQ(m->OldLat, QStringLiteral("35.5"));
    EXPECT_EQ(m->OldLng, QStringLiteral("140")); // default
    // Three favourites: menu items with Tag 0..2 after the separator, and the list.
    ASSERT_EQ(m->MenuOkiniiriItem.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m->MenuOkiniiriItem[i]->property("Tag").toInt(), i);
    EXPECT_EQ(m->MenuOkiniiriItem[2]->text(), QStringLiteral("住所不明"));
    EXPECT_EQ(m->ComboBoxOkiniiri->count(), 3);
    EXPECT_EQ(m->ComboBoxOkiniiri->itemText(1), QStringLiteral("大阪-Yahoo!地図"));
    // Reading put the check box on without writing it back.
    EXPECT_EQ(m->FocusedEditLengthNo, -2);
    EXPECT_EQ(m->SelectedNo, -1);
}

TEST_F(ShellWidgets, FirstShowingPlacesWindowAndLoadsGoogleMap) {
    TZelmar_MainForm* m = g_main;
    // The size written by writePreparedConfig. This holds only while no earlier test has left the
    // window at another size, which is why the resizing tests restore it.
    EXPECT_EQ(m->size(), QSize(1100, 760));
    EXPECT_FALSE(m->IsStart);
    EXPECT_EQ(m->OldMapNo, 0);
    EXPECT_TRUE(m->RadioButtonGoogle->isChecked());
    // No URL in the settings file: the first showing loads the Google page, once.
    EXPECT_EQ(g_startNavigations.filter(QStringLiteral("GoogleMap.html")).size(), 1)
        << g_startNavigations.join(u' ').toStdString();
    // last() on an empty list is undefined, so the test has to stop here if nothing was loaded.
    ASSERT_FALSE(g_startNavigations.isEmpty());
    EXPECT_EQ(g_startNavigations.last(),
              m->settings.mapPageBaseURL + QStringLiteral("GoogleMap.html"));
    EXPECT_TRUE(m->LblHelp->text().endsWith(
        QStringLiteral("\r\n地図上で右クリックすればそこの住所を表示します。")));
    // The overlay lies exactly over the browser panel.
    TCanvas2Form* c = m->Canvas2Form;
    // Both positions are on the screen, since the two widgets need not share a parent. The same
    // comparison is used after each layout change below.
    EXPECT_EQ(c->screenPos(), m->browserPanelScreenPos());
    EXPECT_EQ(c->size(), m->PanelWebBrowser->size());
    EXPECT_TRUE(c->ImgCanvas->isHidden()); // map operation mode: the page gets the mouse
    EXPECT_TRUE(c->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// ---- the hook mouse handling ----

TEST_F(ShellWidgets, ClickReadsMapTypeAndDragPollsSixteenTimes) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    // One tag carries both the level and the map type. From "ZoomLevel:6;Hybrid D = 2000" the type
    // is expected as "hybrid": in lower case and without the part that starts at " D".
    g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                        QStringLiteral("ZoomLevel:6;Hybrid D = 2000"));
    // A click: released 4 pixels from the press.
    pointerTo(canvasPoint(100, 100));
    m->HandleHookMouse(kWmLButtonDown);
    EXPECT_TRUE(c->IsLBtnDowned);
    // Four pixels along both axes, about 5.7 in a straight line, still count as a click: the map
    // type is read and drag_distance_x is not asked for once.
    pointerTo(canvasPoint(104, 104));
    m->HandleHookMouse(kWmLButtonUp);
    EXPECT_EQ(m->OldMapType, QStringLiteral("hybrid"));
    EXPECT_FALSE(c->IsLBtnDowned);
    EXPECT_EQ(c->MouseDownPoint, QPointF(0, 0));
    EXPECT_EQ(g_page->readCount(QStringLiteral("drag_distance_x"), QStringLiteral("value")), 0);

    // A drag of 5 pixels that began on the overlay; the page keeps saying 0.
    g_page->clearRecords();
    g_page->setTagValue(QStringLiteral("drag_distance_x"), QStringLiteral("value"),
                        QStringLiteral("0"));
    g_page->setTagValue(QStringLiteral("drag_distance_y"), QStringLiteral("value"),
                        QStringLiteral("0"));
    pointerTo(canvasPoint(100, 100));
    m->HandleHookMouse(kWmLButtonDown);
    // Only the press and the release go through the hook here, with no mouse move between them, so
    // the drag state that the release works from is filled in by hand. It is set after the press
    // so that handling the press cannot overwrite it.
    c->MapDragging = true;
    c->MapDraggingStartPos = QPointF(canvasPoint(100, 100));
    pointerTo(canvasPoint(105, 100));
    m->HandleHookMouse(kWmLButtonUp);
    // The page goes on answering 0, so the poll uses up its 16 tries and then falls back on the
    // pointer: 105 - 100 = 5 across and 100 - 100 = 0 down. The limit is what keeps a silent page
    // from holding the release for ever.
    EXPECT_EQ(g_page->readCount(QStringLiteral("drag_distance_x"), QStringLiteral("value")), 16);
    EXPECT_EQ(static_cast<double>(c->Bitmaps.MapScrooledLengthX), 5.0); // the mouse difference
    EXPECT_EQ(static_cast<double>(c->Bitmaps.MapScrooledLengthY), 0.0);
    // The total is a running sum. It equals this one drag only because resetState set it to 0 and
    // the click before added nothing.
    EXPECT_EQ(static_cast<double>(c->Bitmaps.TotalMapScrooledLengthX), 5.0);
    EXPECT_FALSE(c->MapDragging);
    // The page's own distance is cleared once after the drag; otherwise the next drag could read
    // the old one as its result.
    EXPECT_EQ(g_page->callsNamed(QStringLiteral("ClearDragDistance")).size(), 1);
    EXPECT_TRUE(c->LblShorichu->isHidden());
    // resetState stopped this timer, so finding it active shows that handling the mouse started it
    // again.
    EXPECT_TRUE(c->Timer1->isActive());
}

TEST_F(ShellWidgets, DragDistanceFromThePage) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    // Queued values are given out one per read. The first read gets 0, which means not ready yet,
    // and the second gets the distance, so the poll ends after 2 reads instead of 16.
    g_page->queueTagValues(QStringLiteral("drag_distance_x"), QStringLiteral("value"),
                           {QStringLiteral("0"), QStringLiteral("-120")});
    g_page->queueTagValues(QStringLiteral("drag_distance_y"), QStringLiteral("value"),
                           {QStringLiteral("0"), QStringLiteral("35")});
    // A line being measured has its start tied to the map, so the start has to move with it: (10 -
    // 120, 10 + 35) gives (-110, 45). A negative coordinate is valid and just lies outside the
    // picture.
    c->GettingLineLength = true;
    c->LineStartPoint = QPointF(10, 10);
    pointerTo(canvasPoint(200, 200));
    m->HandleHookMouse(kWmLButtonDown);
    c->MapDragging = true;
    c->MapDraggingStartPos = QPointF(canvasPoint(200, 200));
    // The pointer moves by (-50, 30) while the page reports (-120, 35). The differing numbers show
    // which source was used: a distance from the page wins over the pointer's.
    pointerTo(canvasPoint(150, 230));
    m->HandleHookMouse(kWmLButtonUp);
    // resetState does not touch this flag, so it is put back here before the checks; left on, it
    // would make drags in later tests move the line start too.
    c->GettingLineLength = false;
    EXPECT_EQ(static_cast<double>(c->Bitmaps.MapScrooledLengthX), -120.0);
    EXPECT_EQ(static_cast<double>(c->Bitmaps.MapScrooledLengthY), 35.0);
    EXPECT_EQ(c->LineStartPoint, QPointF(-110, 45));
    EXPECT_EQ(g_page->readCount(QStringLiteral("drag_distance_x"), QStringLiteral("value")), 2);
}

TEST_F(ShellWidgets, ReleaseWithoutSeenPressChangesNothing) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    // The button flag is on but MouseDownPoint is still (0, 0), as when the press fell outside the
    // gates. The release must only clear the flag. If (0, 0) were taken for a real point, this
    // would look like a long drag and the page would be asked for its distance.
    c->IsLBtnDowned = true;
    pointerTo(canvasPoint(50, 50));
    m->HandleHookMouse(kWmLButtonUp);
    EXPECT_FALSE(c->IsLBtnDowned);
    EXPECT_TRUE(g_page->calls().isEmpty());
    EXPECT_EQ(g_page->readCount(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML")), 0);
}

TEST_F(ShellWidgets, WheelPollsZoomAndMovesSliderUnlessFocused) {
    TZelmar_MainForm* m = g_main;
    pointerTo(canvasPoint(300, 200));
    // The top level: the page's level does not change, 8 polls, slider untouched.
    g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                        QStringLiteral("ZoomLevel:6;roadmap D = 9"));
    m->HandleHookMouse(kWmMouseWheel);
    EXPECT_EQ(g_page->readCount(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML")), 8);
    EXPECT_EQ(m->TrackBar[0].Value, 6);
    // A new level on the second poll: the slider follows.
    g_page->clearRecords();
    // The first answer equals OldZoom, the second differs, so the poll stops after 2 reads. Both
    // the slider and OldZoom take the 8, which makes 8 the level the next wheel event compares
    // with.
    g_page->queueTagValues(
        QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
        {QStringLiteral("ZoomLevel:6;roadmap"), QStringLiteral("ZoomLevel:8;roadmap")});
    m->HandleHookMouse(kWmMouseWheel);
    EXPECT_EQ(g_page->readCount(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML")), 2);
    EXPECT_EQ(m->TrackBar[0].Value, 8);
    EXPECT_EQ(m->OldZoom, QStringLiteral("8"));
    // Over the zoom slider: OldZoom follows the page, the slider does not.
    m->TrackBarZoomFocused = true;
    g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                        QStringLiteral("ZoomLevel:11;roadmap"));
    m->HandleHookMouse(kWmMouseWheel);
    EXPECT_EQ(m->OldZoom, QStringLiteral("11"));
    EXPECT_EQ(m->TrackBar[0].Value, 8);
    // A flag left on would make the gates turn away the real events that follow, as the case "own
    // synthetic input" below shows.
    EXPECT_FALSE(m->Canvas2Form->VertualMouseUp);
}

TEST_F(ShellWidgets, GatesTurnEventsAway) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    g_page->setTagValue(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML"),
                        QStringLiteral("ZoomLevel:9;roadmap"));
    // It has no parent, so nothing ties it to the main form. It is a local, so it goes away with
    // the test even if a check fails before it is hidden.
    QWidget otherWindow; // a window that is neither ours nor owned by ours
    otherWindow.setWindowFlag(Qt::FramelessWindowHint);
    // Puts a window over a screen point and waits until it is really there. The offset (100, 60)
    // makes the point the centre of the 200 by 120 window and still falls inside the 311 by 176
    // version dialog. Being exposed does not yet mean being on top, hence the second wait on what
    // lies under the point. The ASSERT leaves only this lambda, not the test.
    const auto showOver = [](QWidget* w, QPoint at) {
        w->move(at - QPoint(100, 60));
        w->show();
        w->raise();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::topLevelAt(at), w, 2000);
    };
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // Empty by default, because resetState at the top of the loop undoes the tab, mode,
        // provider, URL and flag changes. Only the extra window needs its own step; left showing,
        // it would cover the canvas in the cases after it.
        std::function<void()> tearDown = [] {};
    };
    const std::vector<Case> cases{
        {"another window under the cursor",
         [&] {
             otherWindow.resize(200, 120);
             showOver(&otherWindow, canvasPoint(300, 200));
         },
         [&] { otherWindow.hide(); }},
        {"page loading", [m] { m->MapLoading = true; }},
        {"route table tab", [m] { m->TabControl1->setCurrentWidget(m->TabItemResult); }},
        {"own synthetic input", [c] { c->VertualMouseUp = true; }},
        {"goo start page", [m] { m->EditURL->setText(m->settings.gooBaseURL); }},
        {"own URL provider", [m] { m->RadioButtonOther->setChecked(true); }},
        {"measuring mode", [m] { m->RadioButtonSokutei->setChecked(true); }},
        {"outside the picture", [m] { pointerTo(m->mapToGlobal(QPoint(5, 5))); }},
    };
    for (const Case& k : cases) {
        resetState();
        // Before k.setUp, since one case moves the pointer out of the picture itself and a later
        // move would bring it back in. In the other cases the pointer lies on the canvas, so the
        // gate under test is the one reason to refuse the event.
        pointerTo(canvasPoint(300, 200));
        k.setUp();
        g_page->clearRecords(); // what the mode and provider handlers read is theirs
        // Each gate is tried with both kinds of event. A refused press leaves the button flag off,
        // and a refused wheel does not read the zoom level.
        m->HandleHookMouse(kWmLButtonDown);
        EXPECT_FALSE(c->IsLBtnDowned) << k.name;
        m->HandleHookMouse(kWmMouseWheel);
        EXPECT_EQ(g_page->readCount(QStringLiteral("zoomlevel"), QStringLiteral("innerHTML")), 0)
            << k.name;
        k.tearDown();
    }
    // The version dialog under the cursor turns events away before its closing flag is looked
    // at: the flag stays for the event after the dialog.
    resetState();
    pointerTo(canvasPoint(300, 200));
    showOver(m->VersionForm, canvasPoint(300, 200));
    m->VersionForm->IsVersionFormClosing = true;
    m->HandleHookMouse(kWmLButtonDown);
    EXPECT_FALSE(c->IsLBtnDowned);
    EXPECT_TRUE(m->VersionForm->IsVersionFormClosing);
    m->VersionForm->hide();
    // The version dialog closing in map operation mode swallows one event and clears the flag.
    resetState();
    pointerTo(canvasPoint(300, 200));
    m->VersionForm->IsVersionFormClosing = true;
    m->HandleHookMouse(kWmLButtonDown);
    EXPECT_FALSE(c->IsLBtnDowned);
    EXPECT_FALSE(m->VersionForm->IsVersionFormClosing);
    // The second press, with nothing else changed, is accepted. This shows that the flag costs
    // exactly one event and does not keep the gate shut.
    m->HandleHookMouse(kWmLButtonDown);
    EXPECT_TRUE(c->IsLBtnDowned);
}

// ---- layout ----

TEST_F(ShellWidgets, ResizeShiftsTheOverlayPicture) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    // expected is where the pixel painted at (10, 10) has to be after the window grows by 100 in
    // both directions. For goo it moves by half the growth, 10 + 50 = 60 on both axes. For Google
    // it moves 50 across but only 45 down, which gives (60, 55).
    struct Case {
        QRadioButton* provider;
        QPoint expected;
    };
    const std::vector<Case> cases{{m->RadioButtonGoogle, {60, 55}}, {m->RadioButtonGoo, {60, 60}}};
    for (const Case& k : cases) {
        resetState();
        k.provider->setChecked(true);
        m->EditURL->setText(QStringLiteral("https://example.org/"));
        // An almost transparent white (alpha 1) as the background and one opaque red pixel as the
        // mark. After the shift the mark's old place must read as background again, so a picture
        // that was copied without clearing what it left would fail.
        c->Bitmaps.View.fill(0x01FFFFFF);
        c->Bitmaps.View.setPixel(10, 10, 0xFFFF0000);
        const QSize before = c->size();
        const QSize target = m->size() + QSize(100, 100);
        m->resize(target);
        // The window system may carry out a resize later, so the new size is waited for before the
        // overlay and its picture are measured.
        QTRY_COMPARE_WITH_TIMEOUT(m->size(), target, 3000);
        EXPECT_EQ(c->size(), before + QSize(100, 100));
        EXPECT_EQ(c->Bitmaps.View.size(), c->size());
        EXPECT_EQ(c->Bitmaps.View.pixel(k.expected), 0xFFFF0000u)
            << k.expected.x() << "," << k.expected.y();
        EXPECT_EQ(c->Bitmaps.View.pixel(10, 10), 0x01FFFFFFu);
        // Going back to the old size lets the second provider start from the same one, and leaves
        // the following tests the window they expect.
        m->resize(target - QSize(100, 100));
        QTRY_COMPARE_WITH_TIMEOUT(m->size(), target - QSize(100, 100), 3000);
    }
    resetState();
}

TEST_F(ShellWidgets, WindowSnapsBackToTheLeftColumnHeight) {
    TZelmar_MainForm* m = g_main;
    // Kept for the end of the test, because resetState does not restore the window size.
    const QSize keep = m->size();
    m->resize(m->width(), 300);
    QTRY_VERIFY_WITH_TIMEOUT(m->height() > 300, 3000);
    // The lower edges depend on each other: the help panel ends 5 pixels below GroupBoxMemoColor,
    // and the browser panel ends where the help panel begins. A height of 300 would cut into the
    // left column, so the window grows again until this fits.
    const int gbBottom = m->GroupBoxMemoColor->y() + m->GroupBoxMemoColor->height();
    EXPECT_EQ(m->PanelHelp->y() + m->PanelHelp->height(), gbBottom + 5);
    EXPECT_EQ(m->PanelWebBrowser->y() + m->PanelWebBrowser->height(), m->PanelHelp->y());
    m->resize(keep);
    QTRY_COMPARE_WITH_TIMEOUT(m->size(), keep, 3000);
}

TEST_F(ShellWidgets, HidingTheSearchPanelGivesTheMapItsPlace) {
    TZelmar_MainForm* m = g_main;
    // resetState leaves this flag alone, so it is set here to make the test independent of what
    // ran before.
    m->ChangedByOkiniiri = false;
    ASSERT_TRUE(m->BtnHidePanelSetting->isEnabled());
    // The button toggles, so the panel must be showing before the first measured click; otherwise
    // the checks below would see the two states swapped. The map's top edge is therefore taken
    // only after this step.
    if (m->PanelSetting->isHidden()) // another provider's page had it hidden
        m->BtnHidePanelSetting->click();
    const int top = m->PanelWebBrowser->y();
    m->BtnHidePanelSetting->click();
    EXPECT_TRUE(m->PanelSetting->isHidden());
    // The two captions differ in their spacing as well: two ordinary spaces here, one full-width
    // space in the caption for the shown panel. The comparison is exact, so keep both as they are.
    EXPECT_EQ(m->BtnHidePanelSetting->text(), QStringLiteral("▼  表示"));
    EXPECT_EQ(m->BtnHidePanelSetting->y(), m->PanelURL->y() + m->PanelURL->height());
    EXPECT_LT(m->PanelWebBrowser->y(), top);
    EXPECT_EQ(m->Canvas2Form->screenPos(), m->browserPanelScreenPos());
    EXPECT_TRUE(m->IsPanelSettingVisibleChanged);
    m->BtnHidePanelSetting->click();
    EXPECT_EQ(m->BtnHidePanelSetting->text(), QStringLiteral("▲　隠す"));
    EXPECT_EQ(m->PanelWebBrowser->y(), top);
    m->Canvas2Form->Timer1->stop();
}

TEST_F(ShellWidgets, OtherTabsParkTheBrowserAndHideTheOverlay) {
    TZelmar_MainForm* m = g_main;
    m->TabControl1->setCurrentWidget(m->TabItemConfig);
    EXPECT_TRUE(m->Canvas2Form->isHidden());
    // The browser panel is moved far past the right edge of the window. At the prepared width of
    // 1100 that is x = 2100. Coming back to the map tab has to undo this and line the overlay up
    // with the panel again.
    EXPECT_EQ(m->PanelWebBrowser->x(), m->width() + 1000);
    EXPECT_FALSE(m->PanelSetPrinter->isEnabled());
    m->TabControl1->setCurrentWidget(m->TabItemMain);
    EXPECT_FALSE(m->Canvas2Form->isHidden());
    EXPECT_EQ(m->Canvas2Form->screenPos(), m->browserPanelScreenPos());
}

TEST_F(ShellWidgets, ModeBannerFollowsProvider) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = m->Canvas2Form;
    m->ShowModeBlind(QStringLiteral("距離測定中"));
    EXPECT_FALSE(c->PanelBlind->isHidden());
    EXPECT_EQ(c->LblBlind->text(), QStringLiteral("距離測定中"));
    EXPECT_EQ(c->PanelBlind->width(), 225);
    EXPECT_FALSE(c->PanelBlind2->isHidden());
    // Hidden by hand, so that the last check sees only what the second call does. A banner still
    // showing from the Google case would make it fail for the wrong reason.
    c->PanelBlind->hide();
    c->PanelBlind2->hide();
    m->RadioButtonOther->setChecked(true);
    m->ShowModeBlind(QStringLiteral("メモ書き中"));
    EXPECT_TRUE(c->PanelBlind->isHidden());
}

// ---- settings tab, version dialog ----

TEST_F(ShellWidgets, SettingsTabHandlers) {
    TZelmar_MainForm* m = g_main;
    // Each value set here differs from the one in the prepared file (70, 0 and 1), because Qt
    // sends no change signal when a control is set to what it already holds. The new values are
    // not put back, so the tests on the settings read at creation have to run before this one.
    m->TrackBarCompression->setValue(99);
    EXPECT_EQ(m->LblCompression->text(), QStringLiteral("圧縮率: 99"));
    m->CheckBoxChangeCursor->setChecked(true);
    EXPECT_TRUE(m->IsChangeCursor);
    m->CheckBoxYard->setChecked(false);
    EXPECT_FALSE(m->Yard);
    // Written at once by its change.
    m->CheckBoxShowAllPlaceOnTrip->setChecked(true);
    // The file is opened anew for each check, to see what was really written. The default is the
    // opposite of the expected value both times, so a missing key fails instead of passing by
    // chance.
    EXPECT_TRUE(
        platform::IniFile(g_home->configPath())
            .readBool(QStringLiteral("ShowAllPlaceOnTrip"), QStringLiteral("Value"), false));
    m->CheckBoxShowAllPlaceOnTrip->setChecked(false);
    EXPECT_FALSE(
        platform::IniFile(g_home->configPath())
            .readBool(QStringLiteral("ShowAllPlaceOnTrip"), QStringLiteral("Value"), true));
}

TEST_F(ShellWidgets, VersionDialogHidesAndShowsTheOverlay) {
    TZelmar_MainForm* m = g_main;
    TVersionForm* v = m->VersionForm;
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ゼルマー2のバージョン情報"));
    EXPECT_EQ(v->size(), QSize(311, 176));
    EXPECT_EQ(v->LblVersion->text(), QStringLiteral("Ver 2.61"));
    EXPECT_EQ(v->LblURL->property("URL").toString(), m->settings.mapPageBaseURL);
    // Measured with the label's own font, so an address too long for the label, and thus cut off,
    // fails here whatever font the machine uses.
    EXPECT_LE(QFontMetrics(v->LblURL->font()).horizontalAdvance(v->LblURL->text()),
              v->LblURL->width());
    // MenuVersionClick returns only when the dialog is closed, so the checks on the open dialog
    // and its closing are queued beforehand and run in the dialog's own event loop. Without the
    // reject the test would hang. The dialog is the timer's context object, so the callback cannot
    // run after the dialog is gone.
    QTimer::singleShot(300, v, [v, m] {
        EXPECT_TRUE(m->Canvas2Form->isHidden());
        v->LblURLMouseMove();
        EXPECT_EQ(v->LblURL->property("FontColor").toUInt(), kLightPink);
        v->FormMouseMove();
        EXPECT_EQ(v->LblURL->property("FontColor").toUInt(), kGreenYellow);
        v->reject();
    });
    m->MenuVersionClick();
    EXPECT_TRUE(v->IsVersionFormClosing); // closed in map operation mode
    EXPECT_FALSE(m->Canvas2Form->isHidden());
    // Left on, the flag would swallow the next hook event.
    v->IsVersionFormClosing = false;
}

// Typed text keeps a box's range as its arrows do, and what is no finite number gives way to the
// number the box had; the program's own writes of a measured value keep every digit.
TEST_F(ShellWidgets, NumberBoxesHoldOnlyNumbersInTheirRange) {
    // typed is what the user enters over a held "12", held is what the box must show afterwards,
    // and changed says whether the Change signal is sent.
    struct Case {
        const char* name;
        double min, max;
        int decimals;
        const char* typed;
        const char* held;
        bool changed;
    };
    // A number in range stays as typed: "250" does not become "250.00". A number out of range is
    // replaced by the nearer limit, written with the box's decimals, so 1e9 gives "10000.00" with
    // two and 1500 gives "1000" with none. 1e400 is beyond what a double can hold and counts as
    // not finite, so the 12 comes back. An emptied box is allowed and counts as a change.
    const Case cases[] = {
        {"in range", 0, 10000, 2, "250", "250", true},
        {"infinite", 0, 10000, 2, "inf", "12", false},
        {"infinite, long form", 0, 10000, 2, "-Infinity", "12", false},
        {"not a number", 0, 10000, 2, "nan", "12", false},
        {"beyond every real", 0, 10000, 2, "1e400", "12", false},
        {"letters", 0, 1000, 0, "abc", "12", false},
        {"above the range", 0, 10000, 2, "1e9", "10000.00", true},
        {"below the range", 0, 10000, 2, "-5", "0.00", true},
        {"above, integers", 0, 1000, 0, "1500", "1000", true},
        {"speed above", 5, 80, 0, "500", "80", true},
        {"rest hours above", 0, 5, 0, "7", "5", true},
        {"emptied", 0, 100, 0, "", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TNumberBox box;
        box.setRange(k.min, k.max);
        box.setDecimalDigits(k.decimals);
        // Before the connection below, so this first write cannot be counted as a change.
        box.setTextByProgram(QStringLiteral("12"));
        int changes = 0;
        QObject::connect(&box, &TNumberBox::Change, [&changes] { ++changes; });
        box.setText(QString::fromLatin1(k.typed));
        // setText alone does not send editingFinished, the signal that leaving the box or pressing
        // Enter would send, so it is sent by hand to have the text checked.
        emit box.editingFinished();
        EXPECT_EQ(box.text(), QString::fromLatin1(k.held));
        EXPECT_EQ(changes, k.changed ? 1 : 0);
    }
    // The program's writes: no infinity either, but a long leg in yards keeps its number.
    TNumberBox leg;
    // The range applies to typed text only: 21872.36 is above 10000 and still stays whole when the
    // program writes it. Text that is no finite number is refused on this path too, and the number
    // before it remains.
    leg.setRange(0, 10000);
    leg.setDecimalDigits(2);
    leg.setTextByProgram(QStringLiteral("21872.36"));
    EXPECT_EQ(leg.text(), QStringLiteral("21872.36"));
    leg.setTextByProgram(QStringLiteral("inf"));
    EXPECT_EQ(leg.text(), QStringLiteral("21872.36"));
}

// Every help shows whole: the panel under the map is as high as the tallest help needs at the
// map's width (memo mode's two long lines wrap to four), and showing one moves no map edge.
TEST_F(ShellWidgets, TheHelpPanelFitsEveryHelp) {
    TZelmar_MainForm* m = g_main;
    // The reference for the loop: showing a help text may not change the map's position or size,
    // whatever the length of the text.
    const QRect map = m->PanelWebBrowser->geometry();
    for (const QString& help : measure::HelpTexts()) {
        SCOPED_TRACE(help.left(20).toStdString());
        m->ShowHelp(help);
        // heightForWidth gives the height the wrapped text needs at the label's present width. If
        // that is within the label's height and the label within the panel's, no line is cut off.
        EXPECT_LE(m->LblHelp->heightForWidth(m->LblHelp->width()), m->LblHelp->height());
        EXPECT_EQ(m->LblHelp->width(), m->PanelHelp->width());
        EXPECT_LE(m->LblHelp->height(), m->PanelHelp->height());
        EXPECT_EQ(m->PanelWebBrowser->geometry(), map);
    }
    EXPECT_EQ(m->PanelHelp->y(), map.y() + map.height());
    // A narrower window: the panel grows with the wrapped lines and the map gives it the room.
    const QSize before = m->size();
    m->resize(before.width() - 250, before.height());
    QTRY_VERIFY_WITH_TIMEOUT(m->PanelWebBrowser->width() < map.width(), 2000);
    // The memo help is shown again at the smaller width because its long lines wrap into more
    // lines there, so it is the one that asks for more height.
    m->ShowHelp(measure::HelpMemo());
    EXPECT_LE(m->LblHelp->heightForWidth(m->LblHelp->width()), m->LblHelp->height());
    EXPECT_EQ(m->PanelHelp->y(), m->PanelWebBrowser->y() + m->PanelWebBrowser->height());
    m->resize(before);
    // The whole rectangle has to come back, not just the window size, so growing and shrinking
    // must not leave the map a few pixels off.
    QTRY_COMPARE_WITH_TIMEOUT(m->PanelWebBrowser->geometry(), map, 2000);
}

TEST_F(ShellWidgets, HelpFailureIsReported) {
    // The test program's folder has no ReadMe.txt.
    g_main->MenuHelpClick();
    // A reported message reads as title, tab, text. The closing question further down is looked up
    // in the same form.
    EXPECT_TRUE(
        g_home->readMessages().contains(QStringLiteral("ゼルマー2\t使い方の表示に失敗しました。")));
}

// ---- closing (last: the window closes for good at the end) ----

TEST_F(ShellWidgets, ClosingAsksAboutAnUnsavedTableAndWritesEverySetting) {
    // With Hozon false, closing has to ask before it goes on. googletest runs the tests of a suite
    // in the order they are defined, and this one must stay last: after it the window is closed
    // and IsEnding is on, so shuffling the tests would break the others.
    TZelmar_MainForm* m = g_main;
    m->Hozon = false;
    m->TrackBarCompression->setValue(99);
    // Changed straight in the array and not through a box, so the 6 found in the file shows that
    // closing writes the array itself. The value before was the default 4.
    m->Speed[2] = 6;
    // Answers the question without anyone at the screen, so it has to be set before close();
    // otherwise there would be no answer waiting for the question.
    qputenv("ZELMAR_AUTO_ANSWER", "cancel");
    m->Canvas2Form->Timer1->start();
    EXPECT_FALSE(m->close());
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(m->IsEnding);
    // The program goes on, and so does the overlay's tick that the closing stopped.
    EXPECT_TRUE(m->Canvas2Form->Timer1->isActive());
    EXPECT_EQ(m->TabControl1->currentWidget(), m->TabItemResult);
    EXPECT_TRUE(
        g_home->readMessages().contains(QStringLiteral("ゼルマー2\t測定結果を保存しますか？")));
    // The settings were written before the question.
    const platform::IniFile ini(g_home->configPath());
    // The defaults given here are 0, so a key that was not written cannot pass for the expected 99
    // or 6.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Compression"), QStringLiteral("Value"), 0), 99);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Speed"), QStringLiteral("2"), 0), 6);
    EXPECT_EQ(ini.readString(QStringLiteral("URL"), QStringLiteral("Value"), QString()),
              m->EditURL->text());

    // This time the answer declines saving but lets the closing go on, so close() accepts and
    // IsEnding stays on for the wait at the end.
    qputenv("ZELMAR_AUTO_ANSWER", "no");
    EXPECT_TRUE(m->close());
    EXPECT_TRUE(m->IsEnding);
    // Every key of the closing list is in the file.
    const QList<std::pair<QString, QString>> keys{{"URL", "Value"},
                                                  {"URL", "OldGooURL"},
                                                  {"LatLng", "Lat"},
                                                  {"LatLng", "Lng"},
                                                  {"ZoomLevel", "Value"},
                                                  {"MapType", "Value"},
                                                  {"Form", "Width"},
                                                  {"Form", "Height"},
                                                  {"Form", "Left"},
                                                  {"Form", "Top"},
                                                  {"Form", "Maximized"},
                                                  {"Yard", "Value"},
                                                  {"ChangeCursor", "Value"},
                                                  {"ShowRoadLine", "Value"},
                                                  {"Speed", "0"},
                                                  {"Speed", "1"},
                                                  {"Speed", "2"},
                                                  {"Speed", "3"},
                                                  {"Compression", "Value"}};
    for (const auto& [s, k] : keys)
        EXPECT_TRUE(ini.valueExists(s, k)) << s.toStdString() << "/" << k.toStdString();
    // A wait after closing began ends at once: a tick due a second later has not come.
    bool tickCame = false;
    QObject tickOwner; // ends the tick with this test
    QTimer::singleShot(1000, &tickOwner, [&tickCame] { tickCame = true; });
    // IsEnding is already true, so the wait should end well before its 5000 ms. Had it run in
    // full, the tick due after 1000 ms would have come and set tickCame.
    Wait(5000, m->IsEnding);
    EXPECT_FALSE(tickCame);
}

} // namespace

int main(int argc, char** argv) {
    // The run is put together here and carried out by runWidgetTestProgram. writeConfig has to
    // take effect before the main form is created, since the form reads its settings then; body
    // runs once the form and the page exist.
    widget_common::ProgramStart start;
    start.writeConfig = writePreparedConfig;
    start.body = [] {
        // Copied before RUN_ALL_TESTS, because the first SetUp clears the page's records and with
        // them the trace of the first showing.
        g_startNavigations = g_page->navigations();
        return RUN_ALL_TESTS();
    };
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
