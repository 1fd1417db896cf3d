// Text memos and the font dialog on the real windows with a scripted map page (Xvfb): the entry
// box at the pointer, text through the input-method path, the pending frame (horizontal and
// vertical, background box, wheel), the commit into both bitmaps, the settings, the dialog.
#include "mapview/fake_map_browser.h"
#include "overlay/forms/selection_frame.h"
#include "overlay/forms/set_font_form.h"
#include "overlay/memo_commit.h"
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
    g_main->CheckBoxMemoText->setChecked(true);
    leftPress(QPointF(120, 90));
    ASSERT_TRUE(c->RectAtEditMemoText->isVisible());
    EXPECT_EQ(c->RectAtEditMemoText->pos(), c->ImgCanvas->mapTo(c, QPoint(120, 90)));
    QLineEdit* edit = c->EditMemoText;
    EXPECT_TRUE(edit->hasFocus());
    // The input method is on for the box and nothing asks it for Latin-only or hidden text.
    EXPECT_TRUE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    const Qt::InputMethodHints latin = Qt::ImhLatinOnly | Qt::ImhPreferLatin | Qt::ImhHiddenText |
                                       Qt::ImhSensitiveData | Qt::ImhDigitsOnly;
    EXPECT_EQ(edit->inputMethodHints() & latin, Qt::ImhNone);
    edit->clear();
    typeThroughInputMethod(edit, QStringLiteral("らーめん"), QStringLiteral("ラーメン"));
    EXPECT_EQ(edit->text(), QStringLiteral("ラーメン"));
    // The memo colour is the box's text colour.
    EXPECT_EQ(c->EditMemoTextColor, kSkyBlue);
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

// The committed drawing equals the memo's image turned by the frame's angle and pasted on the
// frame's centre, on the view and on RootBTM.
void expectCommitted(TCanvas2Form* c, const overlay::TextMemoLook& look, double angle) {
    overlay::OverlayBitmaps expected;
    expected.View = c->Bitmaps.View;
    ASSERT_FALSE(c->Bitmaps.RootBTM.isNull());
    expected.RootBTM = c->Bitmaps.RootBTM;
    expected.GentenPos = c->Bitmaps.GentenPos;
    const overlay::MemoFrame frame = c->SelectionMemo->Frame();
    EXPECT_DOUBLE_EQ(frame.angle, angle);
    const QImage image =
        overlay::TextMemoImage(look, frame.rect.size(), c->ImgMemoTategaki->Bitmap);
    overlay::PasteMemoImage(expected, image, overlay::FrameInView(frame.rect, c->ImgCanvas->y()),
                            angle);
    c->DrawTextOrShape(c->SelectionMemo);
    EXPECT_TRUE(c->Bitmaps.View == expected.View);
    EXPECT_TRUE(c->Bitmaps.RootBTM == expected.RootBTM);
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
    expectCommitted(c, {QStringLiteral("ラーメン"), c->MemoFont(), kSkyBlue, true, false}, 80);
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
    expectCommitted(c, {QStringLiteral("背景"), c->MemoFont(), kSkyBlue, false, true}, 0);
}

TEST_F(TextMemoWidgets, ColourChangeRecoloursEntryAndPendingMemo) {
    TCanvas2Form* c = canvas();
    fontForm()->CheckBoxTategaki->setChecked(true);
    makeMemo(QPointF(150, 150), QStringLiteral("色"));
    g_main->ColorPanelMemo->setColor(0xFFFF0000u);
    EXPECT_EQ(c->EditMemoTextColor, 0xFFFF0000u);
    bool red = false;
    const QImage& strip = c->ImgMemoTategaki->Bitmap;
    for (int y = 0; y < strip.height() && !red; ++y)
        for (int x = 0; x < strip.width(); ++x)
            red |= strip.pixel(x, y) == 0xFFFF0000u;
    EXPECT_TRUE(red) << "the vertical picture is drawn again in the new colour";
    expectCommitted(c, {QStringLiteral("色"), c->MemoFont(), 0xFFFF0000u, true, false}, 90);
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
    EXPECT_EQ(c->LblMemo->font().pixelSize(), opening.pixelSize());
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
    EXPECT_EQ(c->LblMemo->font().family(), QStringLiteral("Noto Serif CJK JP"));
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

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    widget_common::TestHome home;
    QApplication app(argc, argv);
    {
        platform::IniFile ini = home.preparedConfig();
        ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 1100);
        ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Height"), 760);
    }
    auto* page = new mapview::FakeMapBrowser;
    return widget_common::runTestsOnWindows(page, g_main, 100,
                                            [](const TZelmar_MainForm& m) { return m.IsStart; });
}
