// Memo drawing on the real windows with a scripted map page, under a real X display: the memo
// mode's controls, pen and eraser, a shape pending in its frame (restyled, turned, committed or
// dropped), the fill, the highlighter, and the copy selection with its menu.
#include "mapview/fake_map_browser.h"
#include "overlay/bitmap_ops.h"
#include "overlay/memo_frame.h"
#include "platform/ini_file.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/main_form.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

// main hands these to runWidgetTestProgram, and the helpers below reach the overlay through g_main
// without a null check, so they work only while its tests run.
const widget_common::TestHome* g_home = nullptr;
TZelmar_MainForm* g_main = nullptr;
mapview::FakeMapBrowser* g_page = nullptr;

// Fully opaque, and the pixel checks compare all four channels, so a translucent or blended pixel
// does not count as this colour.
constexpr QRgb kSkyBlue = 0xFF87CEEBu;

TCanvas2Form* canvas() {
    return g_main->Canvas2Form;
}
const QImage& view() {
    return canvas()->Bitmaps.View;
}
// The route bitmap has its own origin, and GentenPos is where the view's corner lies in it. With
// GentenPos at (500, 300), view point (100, 100) is read at (600, 400). The sum must lie inside
// the bitmap.
QRgb rootAt(QPointF viewPoint) {
    TCanvas2Form* c = canvas();
    return c->Bitmaps.RootBTM.pixel((viewPoint + c->Bitmaps.GentenPos).toPoint());
}

// A right-button drag on the picture as the window sees it, in steps of 10 pixels.
void rightDrag(QPointF from, QPointF to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    TCanvas2Form* c = canvas();
    c->ImgCanvasMouseDown(Qt::RightButton, keys, from);
    // At least one step, so a drag of no length still sends one move and the division below is
    // never by zero. From (100, 100) to (200, 100) there are ten moves, the last exactly on the
    // end point.
    const int steps = std::max(1, static_cast<int>(QLineF(from, to).length() / 10));
    for (int i = 1; i <= steps; ++i)
        c->ImgCanvasMouseMove(Qt::RightButton, keys, from + (to - from) * i / steps);
    c->ImgCanvasMouseUp(Qt::RightButton, keys, to);
}

void leftPress(QPointF p) {
    // The handlers are called directly, so no event loop is needed and the effect is there when
    // the call returns.
    canvas()->ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, p);
    canvas()->ImgCanvasMouseUp(Qt::LeftButton, Qt::NoModifier, p);
}

// A press on a frame widget at a point given in overlay coordinates.
void pressFrame(QWidget* frame, Qt::MouseButton button, QPointF overlayPoint) {
    // Real Qt events this time, sent to the frame itself. mapFromParent turns the overlay point
    // into the frame's own coordinates, which is right only while the overlay is the frame's
    // parent.
    QTest::mousePress(frame, button, Qt::NoModifier, frame->mapFromParent(overlayPoint.toPoint()));
    QTest::mouseRelease(frame, button, Qt::NoModifier,
                        frame->mapFromParent(overlayPoint.toPoint()));
}

// Only exact matches count, so smoothed edge pixels are left out and the number for a turned line
// is lower than its area.
int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

class MemoWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        m->RadioButtonGoogle->setChecked(true);
        // Going through map mode first drops a shape still pending from an earlier test; going to
        // measuring would have committed it.
        m->RadioButtonMap->setChecked(true);
        // The highlighter goes off before the colour and width are set, because unchecking it puts
        // back the pen's earlier values and would overwrite the sky blue and the 3 below.
        m->CheckBoxMarker->setChecked(false);
        m->CheckBoxKeshigomu->setChecked(false);
        m->CheckBoxFill->setChecked(false);
        m->CheckBoxRenzokuLine->setChecked(false);
        m->ColorPanelMemo->setColor(kSkyBlue);
        m->TrackBarLineWidth->setValue(3);
        m->RadioButtonMemoFree->setChecked(true);
        m->RadioButtonSolidLine->setChecked(true);
        m->IsChangeCursor = false;
        m->RadioButtonMemo->setChecked(true);
        canvas()->Timer1->stop();
        // Cleared last, since several tests count sky blue pixels over the whole view and expect
        // none.
        canvas()->ImgCanvasClear();
    }
    void TearDown() override { g_main->RadioButtonMap->setChecked(true); }
};

TEST_F(MemoWidgets, MemoModeEnablesItsToolsAndTheOtherModesDisableThem) {
    TZelmar_MainForm* m = g_main;
    // Only the tools that are off outside memo mode. The colour group is checked apart from them,
    // because it stays enabled while measuring and goes off only in map mode.
    const QList<QWidget*> memoOnly{
        m->CheckBoxGetColor,    m->CheckBoxKeshigomu,     m->CheckBoxFill,
        m->CheckBoxMarker,      m->CheckBoxRenzokuLine,   m->CheckBoxMemoText,
        m->CheckBoxRenzokuText, m->CheckBoxTextBackColor, m->BtnSetFont};
    for (QWidget* w : memoOnly)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(m->GroupBoxMemoColor->isEnabled());
    EXPECT_TRUE(m->GroupBoxPath->isEnabled());
    EXPECT_FALSE(m->GroupBoxLineStyle->isEnabled()); // the free pen
    EXPECT_TRUE(m->MenuSaveMemo->isEnabled());
    EXPECT_EQ(m->LblHelp->text(), kMemoHelpText);
    EXPECT_EQ(canvas()->LblBlind->text(), QStringLiteral("メモ書き中"));
    // Entering memo mode must have made the route bitmap, which rootAt reads without a check.
    ASSERT_FALSE(canvas()->Bitmaps.RootBTM.isNull());
    m->RadioButtonMemoLine->setChecked(true);
    EXPECT_TRUE(m->GroupBoxLineStyle->isEnabled());

    m->RadioButtonSokutei->setChecked(true);
    for (QWidget* w : memoOnly)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(m->GroupBoxMemoColor->isEnabled());
    m->RadioButtonMap->setChecked(true);
    EXPECT_FALSE(m->GroupBoxMemoColor->isEnabled());
    EXPECT_FALSE(m->CheckBoxFill->isEnabled());
}

TEST_F(MemoWidgets, PenAndEraserDrawOnTheViewAndTheRouteBitmap) {
    TZelmar_MainForm* m = g_main;
    m->RadioButtonDashLine->setChecked(false);
    rightDrag({100, 100}, {200, 100});
    for (int x = 100; x <= 200; x += 10) {
        EXPECT_EQ(view().pixel(x, 100), kSkyBlue) << x;
        EXPECT_EQ(rootAt({double(x), 100}), kSkyBlue) << x;
    }
    m->CheckBoxKeshigomu->setChecked(true);
    // The eraser runs from 140 to 160, so 150 is the middle of its path, while 120 lies 20 pixels
    // before its start and must keep the pen's colour.
    rightDrag({140, 100}, {160, 100});
    EXPECT_EQ(view().pixel(150, 100), overlay::kClearColor);
    EXPECT_EQ(rootAt({150, 100}), overlay::kClearColor);
    EXPECT_EQ(view().pixel(120, 100), kSkyBlue);
}

// A line dragged from (100, 100) to (40, 160): a frame at (30, 90) of 80 × 80 waits with the line
// in it; a style change draws it again, three wheel notches turn it by 15 degrees, and a press
// elsewhere commits it turned, centred where the frame was.
TEST_F(MemoWidgets, APendingShapeIsRestyledTurnedAndCommitted) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    m->RadioButtonMemoLine->setChecked(true);
    rightDrag({100, 100}, {40, 160});
    ASSERT_FALSE(c->SelectionMemoShape->isHidden());
    // The line's box is 60 × 60 from (40, 100), and 10 pixels are added on each side, giving 80 ×
    // 80 at (30, 90). The frame lies in overlay coordinates, hence the picture's own y is added.
    EXPECT_EQ(c->SelectionMemoShape->Rect(), QRectF(30, 90 + c->ImgCanvas->y(), 80, 80));
    EXPECT_EQ(c->RectMemoShape->Bitmap.size(), QSize(80, 80));
    // Point (40, 40) in the frame is (70, 130) in the view, the middle of the dragged line.
    EXPECT_EQ(c->RectMemoShape->Bitmap.pixel(40, 40), kSkyBlue);
    EXPECT_TRUE(
        m->LblHelp->text().startsWith(QStringLiteral("図形の位置はドラッグで変更できます。")));
    EXPECT_EQ(countColour(view(), kSkyBlue), 0) << "nothing is drawn before the commit";

    // QImage shares its data until one side is written, so this copy keeps the solid line while
    // the frame's bitmap is drawn anew. Getting the same picture back later shows that a restyle
    // redraws the shape instead of painting over it.
    const QImage solid = c->RectMemoShape->Bitmap;
    m->RadioButtonDotLine->setChecked(true);
    EXPECT_NE(c->RectMemoShape->Bitmap, solid);
    m->RadioButtonSolidLine->setChecked(true);
    EXPECT_EQ(c->RectMemoShape->Bitmap, solid);

    for (int i = 0; i < 3; ++i) {
        // An angle delta of 120 is one wheel notch, and three of them make 15 degrees, so each
        // turns the shape by 5. sendEvent delivers at once, so the angle can be read right after
        // the loop.
        QWheelEvent wheel(QPointF(40, 40), c->SelectionMemoShape->mapToGlobal(QPointF(40, 40)),
                          QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(c->SelectionMemoShape, &wheel);
    }
    EXPECT_EQ(c->SelectionMemoShape->RotationAngle(), 15);

    // (600, 400) is well outside the frame, which ends at (110, 170), so the press counts as one
    // elsewhere.
    leftPress({600, 400});
    EXPECT_TRUE(c->SelectionMemoShape->isHidden());
    EXPECT_EQ(m->LblHelp->text(), kMemoHelpText);
    // The line's middle stays at the frame's centre (70, 130); its ends turned clockwise.
    EXPECT_EQ(qAlpha(view().pixel(70, 130)), 255);
    EXPECT_EQ(qAlpha(rootAt({70, 130})), 255);
    // The line is about 85 pixels long and 3 wide, some 255 pixels; 60 is a loose floor that
    // leaves room for edge pixels blended by the turn.
    EXPECT_GT(countColour(view(), kSkyBlue), 60);
}

TEST_F(MemoWidgets, LeavingMemoModeCommitsForMeasuringAndDropsForMapOperation) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    m->RadioButtonMemoRectangle->setChecked(true);
    rightDrag({100, 100}, {200, 160});
    ASSERT_FALSE(c->SelectionMemoShape->isHidden());
    m->RadioButtonSokutei->setChecked(true);
    EXPECT_TRUE(c->SelectionMemoShape->isHidden());
    EXPECT_EQ(view().pixel(150, 100), kSkyBlue); // the rectangle's top edge

    m->RadioButtonMemo->setChecked(true);
    // The first rectangle was committed and is still in the view; without this the final count of
    // zero could not hold.
    c->ImgCanvasClear();
    rightDrag({100, 100}, {200, 160});
    ASSERT_FALSE(c->SelectionMemoShape->isHidden());
    m->RadioButtonMap->setChecked(true);
    EXPECT_TRUE(c->SelectionMemoShape->isHidden());
    EXPECT_EQ(countColour(view(), kSkyBlue), 0);
}

TEST_F(MemoWidgets, DeleteDropsThePendingShape) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    m->RadioButtonMemoEllipse->setChecked(true);
    rightDrag({100, 100}, {200, 160});
    // The key handler is called directly, so the test does not depend on which window has the
    // keyboard focus.
    c->FormKeyDown(Qt::Key_Delete);
    EXPECT_TRUE(c->SelectionMemoShape->isHidden());
    EXPECT_EQ(countColour(view(), kSkyBlue), 0);
    EXPECT_EQ(m->LblHelp->text(), kMemoHelpText);
}

// "直線連続描画" commits each line at its release. A right click afterwards (no drag, so no new
// line) commits nothing: not the last line again (a highlighter would darken with every click),
// nor a line that was dropped, nor one from before the map moved.
TEST_F(MemoWidgets, ContinuousLinesARightClickBringsNoShapeBack) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    struct Case {
        const char* name;
        bool highlighter;
        bool committedLine; // a line drawn and committed at its release first
        // Runs before the right clicks and sets up the shape that they must not bring back.
        std::function<void()> then;
    };
    const Case cases[] = {
        {"committed at its release", false, true, [] {}},
        {"highlighter committed at its release", true, true, [] {}},
        {"dropped with [Delete]", false, false,
         [m, c] {
             // The box is off during the drag so that the line waits in its frame and can be
             // dropped. It is checked again afterwards because the clicks must come in continuous
             // mode.
             m->CheckBoxRenzokuLine->setChecked(false);
             rightDrag({100, 100}, {200, 160});
             c->FormKeyDown(Qt::Key_Delete);
             m->CheckBoxRenzokuLine->setChecked(true);
         }},
        {"dropped by map operation", false, false,
         [m, c] {
             m->CheckBoxRenzokuLine->setChecked(false);
             rightDrag({100, 100}, {200, 160});
             m->RadioButtonMap->setChecked(true);
             m->RadioButtonMemo->setChecked(true);
             m->CheckBoxRenzokuLine->setChecked(true);
         }},
        {"before the map moved", false, true,
         [c] {
             // The same fields a finished map drag leaves are set by hand, and PaintRoot then
             // applies the shift of (40, 30).
             overlay::OverlayBitmaps& b = c->Bitmaps;
             b.MapScrooledLengthX = 40;
             b.MapScrooledLengthY = 30;
             b.MapScrooled = true;
             c->PaintRoot();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The framework calls SetUp once per test, not per case, so it is called here to give each
        // case a clean view and the same pen.
        SetUp();
        m->RadioButtonMemoLine->setChecked(true);
        m->CheckBoxMarker->setChecked(k.highlighter);
        m->CheckBoxRenzokuLine->setChecked(true);
        if (k.committedLine) {
            rightDrag({300, 300}, {400, 300});
            ASSERT_TRUE(c->SelectionMemoShape->isHidden()) << "committed at the release";
            ASSERT_NE(view().pixel(350, 300), overlay::kClearColor);
        }
        k.then();
        // Taken after the case's own step, so the shift of the moved map or the committed line is
        // already in both pictures and only the clicks can change them.
        const QImage before = view();
        const QImage rootBefore = c->Bitmaps.RootBTM;
        // Start and end are the same point, so each call is a press, one move that goes nowhere
        // and a release. A second click at another place would also show a shape that the first
        // one had left pending.
        rightDrag({500, 400}, {500, 400});
        rightDrag({520, 420}, {520, 420});
        EXPECT_TRUE(view() == before);
        EXPECT_TRUE(c->Bitmaps.RootBTM == rootBefore);
        EXPECT_TRUE(c->SelectionMemoShape->isHidden());
    }
    m->CheckBoxMarker->setChecked(false);
}

TEST_F(MemoWidgets, AFillClickFillsOnceOnBothBitmapsAndUnchecksTheBox) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    // A closed rectangle committed at once.
    m->RadioButtonMemoRectangle->setChecked(true);
    rightDrag({100, 100}, {200, 160});
    leftPress({600, 400});
    ASSERT_EQ(view().pixel(150, 100), kSkyBlue);
    // The colour changes only after the rectangle is committed, so the ring stays sky blue and the
    // red can come from the fill alone.
    m->ColorPanelMemo->setColor(0xFFFF0000u);
    m->CheckBoxFill->setChecked(true);
    // (150, 130) is the middle of the ring. The bottom edge is at 160, so the check at (150, 170)
    // shows whether the fill ran out through it.
    leftPress({150, 130});
    EXPECT_FALSE(m->CheckBoxFill->isChecked());
    EXPECT_EQ(view().pixel(150, 130), 0xFFFF0000u);
    EXPECT_EQ(rootAt({150, 130}), 0xFFFF0000u);
    EXPECT_EQ(view().pixel(150, 170), overlay::kClearColor); // outside the ring
    // The next click fills nothing.
    leftPress({300, 300});
    EXPECT_EQ(view().pixel(300, 300), overlay::kClearColor);
    (void)c;
}

TEST_F(MemoWidgets, TheHighlighterMakesThePenTranslucentAndWideAndBack) {
    TZelmar_MainForm* m = g_main;
    m->CheckBoxMarker->setChecked(true);
    // Only the alpha changes, from FF to 30; red, green and blue stay those of the sky blue. The
    // sample must follow both the colour and the width.
    EXPECT_EQ(m->ColorPanelMemo->Color(), 0x3087CEEBu);
    EXPECT_EQ(m->TrackBarLineWidth->value(), 15);
    EXPECT_EQ(m->LineSample->color(), 0x3087CEEBu);
    EXPECT_EQ(m->LineSample->thickness(), 15);
    m->CheckBoxMarker->setChecked(false);
    EXPECT_EQ(m->ColorPanelMemo->Color(), kSkyBlue);
    EXPECT_EQ(m->TrackBarLineWidth->value(), 3);
}

// The line sample shows the dashes the shapes are drawn with, in multiples of the line width:
// dashed 3 on 1 off, dotted 1 on 1 off (with the width 3 here: 9 on 3 off, 3 on 3 off).
TEST_F(MemoWidgets, TheLineSampleShowsTheShapesDashes) {
    TZelmar_MainForm* m = g_main;
    m->RadioButtonMemoLine->setChecked(true);
    struct Case {
        const char* name;
        QRadioButton* style;
        int on, off;
    };
    // The solid style is written as one dash of 45, the whole width of the sample, with no gap.
    const Case cases[] = {
        {"dashed", m->RadioButtonDashLine, 9, 3},
        {"dotted", m->RadioButtonDotLine, 3, 3},
        {"solid", m->RadioButtonSolidLine, 45, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.style->setChecked(true);
        // grab paints the widget into a picture, so the check does not depend on what is visible
        // on the screen. The width of 45 is asserted because the run lengths are counted in its
        // pixels.
        const QImage sample = m->LineSample->grab().toImage();
        ASSERT_EQ(sample.width(), 45);
        const int y = sample.height() / 2;
        // Runs along the middle row: drawn (the memo colour) and gaps, the last one cut short.
        std::vector<std::pair<bool, int>> runs;
        for (int x = 0; x < sample.width(); ++x) {
            const bool drawn = sample.pixel(x, y) == kSkyBlue;
            // A new run starts at the first pixel and wherever drawn and gap change over, so
            // neighbouring runs always differ in kind.
            if (runs.empty() || runs.back().first != drawn)
                runs.emplace_back(drawn, 0);
            ++runs.back().second;
        }
        ASSERT_TRUE(runs.front().first) << "the sample starts with a dash";
        // The last run is left out because the sample's edge may cut it. Dashed repeats every 12
        // pixels, which makes 7 runs in 45; dotted repeats every 6, which makes 15, so both pass
        // the floor of 6 below.
        for (std::size_t i = 0; i + 1 < runs.size(); ++i)
            EXPECT_NEAR(runs[i].second, runs[i].first ? k.on : k.off, 1)
                << "run " << i << (runs[i].first ? " drawn" : " gap");
        if (k.off == 0)
            EXPECT_EQ(runs.size(), 1u);
        else
            EXPECT_GE(runs.size(), 6u);
    }
}

// A selection near the right edge: its menu ends at the overlay's edge; "クリア" erases exactly
// the frame; "コピー" puts a picture of the frame's size on the clipboard.
TEST_F(MemoWidgets, TheCopySelectionsMenuClearsAndCopiesTheFramedArea) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    // Both bitmaps start full of one colour, so the erased area can be counted to the pixel.
    c->Bitmaps.View.fill(kSkyBlue);
    c->Bitmaps.RootBTM.fill(kSkyBlue);
    const int w = c->ImgCanvas->width();
    // The drag covers 80 × 60, and with 10 pixels added on each side the frame is 100 × 80,
    // starting at w - 130.
    const QPointF S(w - 120, 100), P(w - 40, 160);
    rightDrag(S, P, Qt::ControlModifier);
    ASSERT_FALSE(c->SelectionForCopy->isHidden());
    EXPECT_FALSE(c->SelectionForCopy->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(m->LblHelp->text().startsWith(QStringLiteral("選択範囲ははドラッグで")));
    const QRectF frame = c->SelectionForCopy->Rect();
    EXPECT_EQ(frame, QRectF(w - 130, 90 + c->ImgCanvas->y(), 100, 80));

    // The press lands at x = w - 40, too near the edge for a wider menu, which must then move left
    // to fit. Its top stays at the press, 20 below the frame's.
    pressFrame(c->SelectionForCopy, Qt::RightButton, frame.topLeft() + QPointF(90, 20));
    ASSERT_FALSE(c->ListBoxMenu->isHidden());
    // QRect::right() is the last column inside, so one is added to compare it with the width.
    EXPECT_EQ(c->ListBoxMenu->geometry().right() + 1, c->width());
    EXPECT_EQ(c->ListBoxMenu->y(), frame.y() + 20);

    // クリア
    c->MenuClearClick();
    EXPECT_TRUE(c->SelectionForCopy->isHidden());
    EXPECT_TRUE(c->ListBoxMenu->isHidden());
    // Back from overlay to picture coordinates by taking off the picture's own y.
    const QRect erased = QRectF(frame.x(), frame.y() - c->ImgCanvas->y(), 100, 80).toRect();
    EXPECT_EQ(countColour(view(), overlay::kClearColor), 100 * 80);
    EXPECT_EQ(view().pixel(erased.topLeft()), overlay::kClearColor);
    EXPECT_EQ(view().pixel(erased.bottomRight()), overlay::kClearColor);
    // bottomRight() is still inside the area, and one step further on both axes is the first pixel
    // that must be left alone.
    EXPECT_EQ(view().pixel(erased.bottomRight() + QPoint(1, 1)), kSkyBlue);
    EXPECT_EQ(rootAt(erased.center()), overlay::kClearColor);

    // コピー
    QGuiApplication::clipboard()->clear();
    rightDrag({100, 100}, {180, 150}, Qt::ControlModifier);
    c->MenuCopyClick();
    EXPECT_FALSE(m->IsCapturing);
    EXPECT_TRUE(c->SelectionForCopy->isHidden());
    const QImage copied = QGuiApplication::clipboard()->image();
    // The drag of 80 × 50 grows by the same 10 pixels on each side to 100 × 70.
    EXPECT_EQ(copied.size(), QSize(100, 70));
    EXPECT_EQ(m->LblHelp->text(), kMemoHelpText);
    EXPECT_FALSE(c->PanelBlind->isHidden());
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    // Every SetUp here enters memo mode, and with a scale already on the page it starts without
    // asking for one.
    start.pageScale = QStringLiteral("ZoomLevel:15;roadmap D = 200");
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main, &g_home, &g_page);
}
