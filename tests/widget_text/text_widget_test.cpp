// Text memos and the font dialog on the real windows with a scripted map page (Xvfb): the entry
// box at the pointer, text through the input-method path, the pending frame (horizontal and
// vertical, background box, wheel), the commit into both bitmaps, the settings, the dialog.
#include "mapview/fake_map_browser.h"
#include "overlay/bitmap_ops.h"
#include "overlay/forms/selection_frame.h"
#include "overlay/forms/set_font_form.h"
#include "overlay/memo_font.h"
#include "overlay/text_memo_image.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/image_control.h"
#include "shell/main_form.h"
#include "tests/widget_common/widget_test_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace zelmar;
using namespace zelmar::shell;

namespace {

TZelmar_MainForm* g_main = nullptr;

constexpr QRgb kSkyBlue = 0xFF87CEEBu;

TCanvas2Form* canvas() {
    return g_main->Canvas2Form;
}
TSetFontForm* fontForm() {
    return g_main->SetFontForm;
}

// Text committed by the input method, as IBus or Fcitx deliver it: a preedit first, then the
// converted text.
void typeThroughInputMethod(QWidget* w, const QString& preedit, const QString& commit) {
    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(w, &composing);
    QInputMethodEvent done;
    done.setCommitString(commit);
    QApplication::sendEvent(w, &done);
}

// A left click on the map picture at canvas point p, with the pointer there.
void leftPress(QPointF p) {
    TCanvas2Form* c = canvas();
    const QPoint screen = c->ImgCanvas->mapToGlobal(p.toPoint());
    QCursor::setPos(screen);
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), screen, 2000);
    c->ImgCanvasMouseDown(Qt::LeftButton, Qt::NoModifier, p);
    c->ImgCanvasMouseUp(Qt::LeftButton, Qt::NoModifier, p);
}

void wheel(QWidget* w, int delta) {
    const QPointF at = QPointF(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

class TextMemoWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        TZelmar_MainForm* m = g_main;
        m->TabControl1->setCurrentWidget(m->TabItemMain);
        m->RadioButtonMap->setChecked(true);
        m->RadioButtonMemo->setChecked(true);
        m->ColorPanelMemo->setColor(kSkyBlue);
        m->CheckBoxTextBackColor->setChecked(false);
        m->CheckBoxRenzokuText->setChecked(false);
        fontForm()->CheckBoxTategaki->setChecked(false);
        canvas()->Bitmaps.CreateRootBTM();
        canvas()->ImgCanvasClear();
        QTest::qWait(50);
    }
    void TearDown() override {
        canvas()->SelectionMemo->hide();
        canvas()->RectAtEditMemoText->hide();
        fontForm()->hide();
    }
    // "文字挿入", a click at p, the text typed through the input method, [Enter].
    void makeMemo(QPointF p, const QString& text) {
        g_main->CheckBoxMemoText->setChecked(true);
        leftPress(p);
        QLineEdit* edit = canvas()->EditMemoText;
        ASSERT_TRUE(edit->hasFocus());
        edit->clear();
        typeThroughInputMethod(edit, QStringLiteral("にほん"), text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

TEST_F(TextMemoWidgets, EntryBoxAtThePointerTakesInputMethodText) {
    TCanvas2Form* c = canvas();
    // Whatever the box asked the input method for last, a new entry asks for text that may be
    // Japanese: nothing Latin-only, hidden or numeric.
    const Qt::InputMethodHints latin = Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhHiddenText |
                                       Qt::ImhSensitiveData | Qt::ImhDigitsOnly;
    c->EditMemoText->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhDigitsOnly);
    g_main->CheckBoxMemoText->setChecked(true);
    leftPress(QPointF(120, 90));
    ASSERT_TRUE(c->RectAtEditMemoText->isVisible());
    EXPECT_EQ(c->RectAtEditMemoText->pos(), c->ImgCanvas->mapTo(c, QPoint(120, 90)));
    QLineEdit* edit = c->EditMemoText;
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->inputMethodHints() & latin, Qt::ImhNone);
    // The memo colour is the box's text colour.
    EXPECT_EQ(c->EditMemoTextColor, kSkyBlue);
    // What the input method hands over, converted, is the memo's text; the reading it showed
    // while composing is not.
    edit->clear();
    typeThroughInputMethod(edit, QStringLiteral("らーめん"), QStringLiteral("ラーメン"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(c->TextMemoPending());
    EXPECT_EQ(c->MemoText, QStringLiteral("ラーメン"));
}

// The entry box shows its text at its top, where the memo will start, however tall the box.
TEST_F(TextMemoWidgets, EntryBoxTextAtTheTop) {
    TCanvas2Form* c = canvas();
    QFont small = c->MemoFont();
    small.setPixelSize(10); // the box stays 33 high: room above and below a centred line
    c->SetMemoFont(small);
    g_main->CheckBoxMemoText->setChecked(true);
    leftPress(QPointF(120, 90));
    QLineEdit* edit = c->EditMemoText;
    edit->setText(QStringLiteral("MMMM"));
    edit->clearFocus(); // no text cursor in the picture
    const QImage shot = edit->grab().toImage();
    c->SetMemoFont(overlay::DefaultMemoFont());
    const QRgb ground = shot.pixel(shot.width() - 2, shot.height() / 2);
    int top = -1, bottom = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width() / 2; ++x)
            if (shot.pixel(x, y) != ground) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0) << "no text drawn";
    // The line ends above the box's middle: a centred line would reach below it.
    EXPECT_LT(bottom, shot.height() / 2)
        << "ink rows " << top << "-" << bottom << " of " << shot.height();
}

// [Enter] in the entry box is the box's alone: with a shape pending it neither commits the shape
// nor moves the box to the pointer; the new memo lands where the box was.
TEST_F(TextMemoWidgets, EnterInTheBoxLeavesAPendingShapeAndTheBoxsPlace) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    m->CheckBoxMemoText->setChecked(true);
    leftPress(QPointF(100, 300));
    ASSERT_TRUE(c->RectAtEditMemoText->isVisible());
    const QPoint box = c->RectAtEditMemoText->pos();
    // A line dragged with the right button while the box waits.
    m->RadioButtonMemoLine->setChecked(true);
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, QPointF(400, 100));
    for (int i = 1; i <= 10; ++i)
        c->ImgCanvasMouseMove(Qt::RightButton, Qt::NoModifier, QPointF(400 + 10 * i, 100 + 5 * i));
    c->ImgCanvasMouseUp(Qt::RightButton, Qt::NoModifier, QPointF(500, 150));
    ASSERT_FALSE(c->SelectionMemoShape->isHidden());
    const QImage before = c->Bitmaps.View;
    // Back to the box, the pointer far from it.
    QLineEdit* edit = c->EditMemoText;
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 2000);
    const QPoint away = c->ImgCanvas->mapToGlobal(QPoint(600, 400));
    QCursor::setPos(away);
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), away, 2000);
    edit->clear();
    typeThroughInputMethod(edit, QStringLiteral("めも"), QStringLiteral("メモ"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(c->SelectionMemoShape->isHidden()) << "the shape was committed";
    EXPECT_TRUE(c->Bitmaps.View == before);
    ASSERT_TRUE(c->TextMemoPending());
    EXPECT_EQ(c->SelectionMemo->Rect().topLeft(), QPointF(box));
    c->SelectionMemoShape->hide();
    m->RadioButtonMemoFree->setChecked(true);
}

TEST_F(TextMemoWidgets, EnterMakesAPendingFrameAndANextEnterCommits) {
    TCanvas2Form* c = canvas();
    makeMemo(QPointF(100, 100), QStringLiteral("日本語のメモ"));
    // The same [Enter] must not commit the memo it made.
    ASSERT_TRUE(c->SelectionMemo->isVisible());
    EXPECT_FALSE(c->RectAtEditMemoText->isVisible());
    EXPECT_FALSE(g_main->CheckBoxMemoText->isChecked());
    EXPECT_EQ(c->SelectionMemo->RotationAngle(), 0);
    const QSizeF text = overlay::MeasureMemoText(QStringLiteral("日本語のメモ"), c->MemoFont());
    EXPECT_EQ(c->SelectionMemo->Rect(),
              QRectF(c->ImgCanvas->mapTo(c, QPoint(100, 100)), overlay::TextMemoFrameSize(text)));
    EXPECT_TRUE(
        g_main->LblHelp->text().startsWith(QStringLiteral("文字の色・フォントを変更できます。")));

    const QImage before = c->Bitmaps.View;
    c->ImgCanvas->setFocus();
    QTest::keyClick(c->ImgCanvas, Qt::Key_Return);
    EXPECT_FALSE(c->SelectionMemo->isVisible());
    EXPECT_NE(c->Bitmaps.View, before) << "the text is in the drawing";
    EXPECT_TRUE(g_main->LblHelp->text().startsWith(QStringLiteral("操作は右ボタン")));
}

TEST_F(TextMemoWidgets, EmptyEnterOrUncheckingClosesTheBoxWithoutAMemo) {
    TCanvas2Form* c = canvas();
    makeMemo(QPointF(50, 50), QString());
    EXPECT_FALSE(c->RectAtEditMemoText->isVisible());
    EXPECT_FALSE(c->SelectionMemo->isVisible());

    g_main->CheckBoxMemoText->setChecked(true);
    leftPress(QPointF(60, 60));
    ASSERT_TRUE(c->RectAtEditMemoText->isVisible());
    g_main->CheckBoxMemoText->setChecked(false);
    EXPECT_FALSE(c->RectAtEditMemoText->isVisible());
}

TEST_F(TextMemoWidgets, ContinuousInsertionKeepsTheOption) {
    g_main->CheckBoxRenzokuText->setChecked(true);
    EXPECT_TRUE(g_main->CheckBoxMemoText->isChecked());
    makeMemo(QPointF(80, 80), QStringLiteral("続けて"));
    EXPECT_TRUE(g_main->CheckBoxMemoText->isChecked());
    EXPECT_TRUE(canvas()->SelectionMemo->isVisible());
}

// [Delete] typed in the entry box deletes a character of its text; the shape pending meanwhile
// stays (the overlay's [Delete] dropped it).
TEST_F(TextMemoWidgets, DeleteInTheEntryBoxEditsItsTextAndKeepsThePendingShape) {
    TZelmar_MainForm* m = g_main;
    TCanvas2Form* c = canvas();
    m->CheckBoxMemoText->setChecked(true);
    leftPress(QPointF(100, 300));
    ASSERT_TRUE(c->RectAtEditMemoText->isVisible());
    m->RadioButtonMemoLine->setChecked(true);
    c->ImgCanvasMouseDown(Qt::RightButton, Qt::NoModifier, QPointF(400, 100));
    c->ImgCanvasMouseMove(Qt::RightButton, Qt::NoModifier, QPointF(450, 130));
    c->ImgCanvasMouseUp(Qt::RightButton, Qt::NoModifier, QPointF(500, 150));
    ASSERT_FALSE(c->SelectionMemoShape->isHidden());
    QLineEdit* edit = c->EditMemoText;
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 2000);
    edit->setText(QStringLiteral("メモ"));
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("モ"));
    EXPECT_FALSE(c->SelectionMemoShape->isHidden()) << "the pending shape was dropped";
    EXPECT_TRUE(c->RectAtEditMemoText->isVisible());
    c->SelectionMemoShape->hide();
    m->RadioButtonMemoFree->setChecked(true);
}

// The memo's ink: what differs from the cleared drawing.
QRect inkBox(const QImage& image, QRect within = QRect()) {
    if (within.isNull())
        within = image.rect();
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) != overlay::kClearColor)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The mean column of the ink in some rows.
double inkColumn(const QImage& image, int top, int bottom) {
    double sum = 0;
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                sum += x;
                ++n;
            }
    return n ? sum / n : -1;
}

// Commits the pending memo and returns its ink on the view. It lies centred on the frame (the
// picture control's top taken off), and RootBTM holds the same drawing at the origin.
QRect commitPending(TCanvas2Form* c) {
    const QPointF centre = c->SelectionMemo->Rect().center() - QPointF(0, c->ImgCanvas->y());
    c->DrawTextOrShape(c->SelectionMemo);
    EXPECT_FALSE(c->SelectionMemo->isVisible());
    const QImage& view = c->Bitmaps.View;
    const QRect ink = inkBox(view);
    EXPECT_FALSE(ink.isEmpty()) << "nothing committed";
    EXPECT_NEAR(QRectF(ink).center().x(), centre.x(), 2.0);
    EXPECT_NEAR(QRectF(ink).center().y(), centre.y(), 2.0);
    EXPECT_EQ(c->Bitmaps.GentenPos, QPointF(0, 0));
    EXPECT_TRUE(c->Bitmaps.RootBTM.copy(view.rect()) == view) << "RootBTM differs from the view";
    return ink;
}

TEST_F(TextMemoWidgets, VerticalMemoTurnedTwoNotchesBackCommitsAt80Degrees) {
    TCanvas2Form* c = canvas();
    fontForm()->CheckBoxTategaki->setChecked(true);
    makeMemo(QPointF(300, 60), QStringLiteral("ラーメン"));
    ASSERT_TRUE(c->SelectionMemo->isVisible());
    EXPECT_EQ(c->SelectionMemo->RotationAngle(), 90);
    const QSize strip = c->ImgMemoTategaki->Bitmap.size();
    EXPECT_EQ(c->SelectionMemo->Rect().size(), QSizeF(strip.width() + 10, strip.height() + 10));
    wheel(c->SelectionMemo, -120);
    wheel(c->SelectionMemo, -120);
    EXPECT_EQ(c->SelectionMemo->RotationAngle(), 80);
    const QRect ink = commitPending(c);
    // A column of text, 10 degrees short of upright: it runs down and to the right, so the ink
    // of its bottom quarter lies right of that of its top quarter.
    EXPECT_GT(ink.height(), 2 * ink.width());
    const int quarter = ink.height() / 4;
    const double top = inkColumn(c->Bitmaps.View, ink.top(), ink.top() + quarter);
    const double bottom = inkColumn(c->Bitmaps.View, ink.bottom() - quarter, ink.bottom());
    EXPECT_GT(bottom - top, 3) << "top " << top << ", bottom " << bottom;
}

TEST_F(TextMemoWidgets, BackgroundBoxInTheInvertedColour) {
    TCanvas2Form* c = canvas();
    g_main->CheckBoxTextBackColor->setChecked(true);
    makeMemo(QPointF(200, 200), QStringLiteral("背景"));
    EXPECT_EQ(c->RectangleMemo->FillColor.rgba(), 0xC8783114u);
    // Off and on again while pending: the box follows.
    g_main->CheckBoxTextBackColor->setChecked(false);
    EXPECT_EQ(c->RectangleMemo->FillColor.alpha(), 0);
    g_main->CheckBoxTextBackColor->setChecked(true);
    const QSizeF frame = c->SelectionMemo->Rect().size();
    const QRect ink = commitPending(c);
    // The box fills the frame, in the inverted colour at alpha $C8 over the cleared drawing.
    EXPECT_EQ(ink.size(), frame.toSize());
    const QRgb corner = c->Bitmaps.View.pixel(ink.topLeft() + QPoint(1, 1));
    EXPECT_NEAR(qRed(corner), 0x78, 1);
    EXPECT_NEAR(qGreen(corner), 0x31, 1);
    EXPECT_NEAR(qBlue(corner), 0x14, 1);
    EXPECT_GE(qAlpha(corner), 0xC8);
}

TEST_F(TextMemoWidgets, ColourChangeRecoloursEntryAndPendingMemo) {
    TCanvas2Form* c = canvas();
    fontForm()->CheckBoxTategaki->setChecked(true);
    makeMemo(QPointF(150, 150), QStringLiteral("色"));
    g_main->ColorPanelMemo->setColor(0xFFFF0000u);
    EXPECT_EQ(c->EditMemoTextColor, 0xFFFF0000u);
    const QRect ink = commitPending(c);
    int red = 0, sky = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            red += c->Bitmaps.View.pixel(x, y) == 0xFFFF0000u;
            sky += c->Bitmaps.View.pixel(x, y) == kSkyBlue;
        }
    EXPECT_GT(red, 10) << "the memo is committed in the new colour";
    EXPECT_EQ(sky, 0);
}

TEST_F(TextMemoWidgets, DeleteDropsThePendingMemo) {
    TCanvas2Form* c = canvas();
    makeMemo(QPointF(100, 300), QStringLiteral("消す"));
    const QImage before = c->Bitmaps.View;
    c->ImgCanvas->setFocus();
    QTest::keyClick(c->ImgCanvas, Qt::Key_Delete);
    EXPECT_FALSE(c->SelectionMemo->isVisible());
    EXPECT_TRUE(c->Bitmaps.View == before);
}

TEST_F(TextMemoWidgets, FontDialogCancelRestoresOkKeeps) {
    TCanvas2Form* c = canvas();
    TSetFontForm* f = fontForm();
    makeMemo(QPointF(100, 100), QStringLiteral("フォント"));
    const QFont opening = c->MemoFont();
    // Closing takes the height the opening font gives the box ("あ" and 5 pixels).
    const int editHeight = qRound(overlay::EditBoxHeight(opening));
    const QSizeF frame = c->SelectionMemo->Rect().size();

    f->show();
    QTest::qWait(50);
    EXPECT_EQ(f->ComboTrackBarFontSize->Value(), opening.pixelSize());
    EXPECT_EQ(f->ComboBoxFontName->currentText(), opening.family());
    f->ComboTrackBarFontSize->setValue(30);
    EXPECT_EQ(c->MemoFont().pixelSize(), 30);
    EXPECT_GT(c->SelectionMemo->Rect().height(), frame.height());
    EXPECT_GT(c->RectAtEditMemoText->height(), editHeight);
    QTest::mouseClick(f->BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(c->MemoFont().pixelSize(), opening.pixelSize());
    EXPECT_EQ(c->RectAtEditMemoText->height(), editHeight);
    EXPECT_EQ(c->SelectionMemo->Rect().size(), frame);

    // Another family with OK stays, and the next opening selects it.
    f->show();
    QTest::qWait(50);
    const int other = f->ComboBoxFontName->findText(QStringLiteral("Noto Serif CJK JP"));
    ASSERT_GE(other, 0);
    f->ComboBoxFontName->setCurrentIndex(other);
    QTest::mouseClick(f->BtnOK, Qt::LeftButton);
    EXPECT_EQ(c->MemoFont().family(), QStringLiteral("Noto Serif CJK JP"));
    f->show();
    QTest::qWait(50);
    EXPECT_EQ(f->ComboBoxFontName->currentIndex(), other);
    EXPECT_EQ(f->OldFontNameIndex, other);
    f->close(); // closing without a change keeps it
    EXPECT_EQ(c->MemoFont().family(), QStringLiteral("Noto Serif CJK JP"));
    // Back to the default for the other tests.
    c->SetMemoFont(overlay::DefaultMemoFont());
}

TEST_F(TextMemoWidgets, FontDialogVerticalTurnsThePendingFrame) {
    TCanvas2Form* c = canvas();
    TSetFontForm* f = fontForm();
    makeMemo(QPointF(100, 100), QStringLiteral("縦に"));
    f->show();
    QTest::qWait(50);
    f->CheckBoxUnderLine->setChecked(true);
    EXPECT_TRUE(c->MemoFont().underline());
    f->CheckBoxTategaki->setChecked(true);
    EXPECT_FALSE(f->CheckBoxUnderLine->isChecked());
    EXPECT_FALSE(f->CheckBoxUnderLine->isEnabled());
    EXPECT_FALSE(f->CheckBoxStrikeOut->isEnabled());
    EXPECT_FALSE(c->MemoFont().underline());
    EXPECT_EQ(c->SelectionMemo->RotationAngle(), 90);
    const QSize strip = c->ImgMemoTategaki->Bitmap.size();
    EXPECT_EQ(c->SelectionMemo->Rect().size(), QSizeF(strip.width() + 10, strip.height() + 10));
    EXPECT_TRUE(f->ImgFontSample->isVisible());
    EXPECT_FALSE(f->LblFontSample->isVisible());
    // The sample's picture is centred in its rectangle.
    EXPECT_EQ(f->ImgFontSample->y(),
              (f->RectangleFontSample->height() - f->ImgFontSample->height()) / 2);
    // Closing with the window's button brings horizontal writing back.
    f->close();
    EXPECT_FALSE(f->CheckBoxTategaki->isChecked());
    EXPECT_EQ(c->SelectionMemo->RotationAngle(), 0);
    EXPECT_TRUE(f->CheckBoxUnderLine->isEnabled());
}

// A memo font whose family the list does not hold (the first opening selects nothing then):
// the sample and the pending frame keep being measured in the memo's own family, not in the
// list's first entry, and "キャンセル" brings that family back.
TEST_F(TextMemoWidgets, FontDialogWithoutAMatchingFamilyKeepsTheMemosOwn) {
    TCanvas2Form* c = canvas();
    TSetFontForm* f = fontForm();
    const QString missing = QStringLiteral("Zelmar No Such Family");
    QFont own = overlay::DefaultMemoFont();
    own.setFamily(missing);
    c->SetMemoFont(own);
    makeMemo(QPointF(100, 100), QStringLiteral("Width test MMM"));
    const QSizeF opening = c->SelectionMemo->Rect().size();

    f->ComboBoxFontName->clear(); // as at the program's first opening: the list is filled then
    f->show();
    QTest::qWait(50);
    ASSERT_GT(f->ComboBoxFontName->count(), 1);
    EXPECT_EQ(f->ComboBoxFontName->currentIndex(), -1);
    EXPECT_EQ(f->LblFontSample->font().family(), missing);
    f->CheckBoxBold->setChecked(true);
    EXPECT_EQ(c->MemoFont().family(), missing);
    const QSizeF bold = c->SelectionMemo->Rect().size();
    QTest::mouseClick(f->BtnCancel, Qt::LeftButton);
    EXPECT_EQ(c->MemoFont().family(), missing);
    EXPECT_FALSE(c->MemoFont().bold());
    EXPECT_EQ(c->SelectionMemo->Rect().size(), opening);
    c->SelectionMemo->hide();

    // The frame a bold memo gets from [Enter] in that family is the one the dialog gave.
    QFont ownBold = own;
    ownBold.setBold(true);
    c->SetMemoFont(ownBold);
    makeMemo(QPointF(100, 100), QStringLiteral("Width test MMM"));
    EXPECT_EQ(c->SelectionMemo->Rect().size(), bold);
    c->SetMemoFont(overlay::DefaultMemoFont());
}

} // namespace

int main(int argc, char** argv) {
    widget_common::ProgramStart start;
    return widget_common::runWidgetTestProgram(argc, argv, start, g_main);
}
