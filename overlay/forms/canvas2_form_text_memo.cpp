// Text memos on the overlay: the entry box at the pointer, the pending memo's frame (horizontal
// or vertical writing, with or without its background box), its commit into the drawings, and
// what the memo settings change in them.
#include "overlay/forms/selection_frame.h"
#include "overlay/forms/set_font_form.h"
#include "overlay/memo_font.h"
#include "overlay/tategaki.h"
#include "overlay/text_memo_image.h"
#include "platform/system_cursor.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/image_control.h"
#include "shell/main_form.h"
#include "shell/wait.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>

namespace zelmar::shell {

namespace {
QString argbName(QRgb c) {
    return QColor::fromRgba(c).name(QColor::HexArgb);
}
} // namespace

bool TCanvas2Form::TextBackColorOn() const {
    return main_->CheckBoxTextBackColor->isChecked();
}

bool TCanvas2Form::TategakiOn() const {
    return main_->SetFontForm && main_->SetFontForm->CheckBoxTategaki->isChecked();
}

QRgb TCanvas2Form::memoColor() const {
    return main_->ColorPanelMemo->Color();
}

bool TCanvas2Form::TextMemoPending() const {
    return !SelectionMemo->isHidden();
}

QFont TCanvas2Form::MemoFont() const {
    return EditMemoText->font();
}

void TCanvas2Form::SetMemoFont(const QFont& font) {
    EditMemoText->setFont(font);
    if (TextMemoPending() && !PendingTategaki)
        ShowTextMemoPicture();
}

void TCanvas2Form::SetEditMemoHeight(double h) {
    RectAtEditMemoText->resize(RectAtEditMemoText->width(), qRound(h));
    EditMemoText->resize(RectAtEditMemoText->size());
}

QSizeF TCanvas2Form::SelectionMemoSize() const {
    return SelectionMemo->Rect().size();
}

void TCanvas2Form::SetSelectionMemoSize(QSizeF size) {
    overlay::MemoFrame f = SelectionMemo->Frame();
    f.rect.setSize(size);
    SelectionMemo->setFrame(f);
}

void TCanvas2Form::SetEditMemoTextColor(QRgb color) {
    EditMemoTextColor = color;
    ShowEditBackColor();
}

void TCanvas2Form::ShowEditBackColor() {
    // The box's fill sits behind a transparent edit; the text takes the memo colour.
    const QString fill = TextBackColorOn() ? argbName(overlay::GetBackColor(memoColor()))
                                           : QStringLiteral("transparent");
    RectAtEditMemoText->setStyleSheet(
        QStringLiteral("QFrame#RectAtEditMemoText { background: %1; }").arg(fill));
    EditMemoText->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; }")
                                    .arg(argbName(EditMemoTextColor)));
}

void TCanvas2Form::StartTextEntry(QPointF) {
    RectAtEditMemoText->move(mapFromGlobal(QCursor::pos()));
    EditMemoTextColor = memoColor();
    RectAtEditMemoText->show();
    processPendingEvents();
    ShowEditBackColor(); // the text colour and the box's fill, once
    RectAtEditMemoText->raise();
    EditMemoText->raise();
    EditMemoText->setFocus(Qt::OtherFocusReason);
    // Japanese is typed through the desktop's input method (IBus or Fcitx). Qt has no hint that
    // asks their engines for hiragana, so the entry asks for no Latin-only or hidden input and
    // the engine stays in the mode the user set; its panel is shown where the platform has one.
    EditMemoText->setInputMethodHints(Qt::ImhNone);
    QGuiApplication::inputMethod()->show();
}

namespace {
bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

bool TCanvas2Form::EditMemoTextTakesKey(const QObject* receiver, int) const {
    // Every key typed there edits its text: [Delete] deletes a character, not the pending memo.
    return receiver == EditMemoText;
}

bool TCanvas2Form::EditMemoTextKeyDown(int key) {
    if (!isEnter(key))
        return false;
    RectAtEditMemoText->hide();
    ImgCanvas->setFocus(); // the overlay's keys ([Enter], [Delete]) reach the pending memo
    if (!main_->CheckBoxRenzokuText->isChecked())
        main_->CheckBoxMemoText->setChecked(false);
    const QString text = EditMemoText->text();
    if (text.isEmpty())
        return true;
    const QSizeF textSize = overlay::MeasureMemoText(text, EditMemoText->font());
    overlay::MemoFrame frame;
    frame.rect = QRectF(RectAtEditMemoText->pos(), overlay::TextMemoFrameSize(textSize));
    SelectionMemo->setFrame(frame);
    MemoText = text;
    processPendingEvents();
    if (TategakiOn()) {
        ShowVerticalTextMemo();
        SelectionMemo->setRotationAngle(90);
    } else {
        ShowHorizontalTextMemo(textSize);
        SelectionMemo->setRotationAngle(0);
    }
    SelectionMemo->show();
    RectangleMemo->show();
    RectangleMemo->StartBlinking();
    SelectionMemo->raise();
    main_->ShowHelp(kTextMemoHelpText);
    return true;
}

void TCanvas2Form::TategakiDraw(TImageControl* Img, const QString& Str) {
    Img->Bitmap = overlay::TategakiDraw(Str, EditMemoText->font(), EditMemoTextColor);
    Img->resize(Img->Bitmap.isNull() ? QSize(0, 0) : Img->Bitmap.size());
    Img->update();
}

void TCanvas2Form::ShowVerticalTextMemo() {
    PendingTategaki = true;
    TategakiDraw(ImgMemoTategaki, MemoText);
    SetSelectionMemoSize(QSizeF(ImgMemoTategaki->width() + 10, ImgMemoTategaki->height() + 10));
    ShowTextMemoPicture();
}

void TCanvas2Form::ShowHorizontalTextMemo(QSizeF textSize) {
    PendingTategaki = false;
    SetSelectionMemoSize(overlay::TextMemoFrameSize(textSize));
    ShowTextMemoPicture();
}

void TCanvas2Form::ShowTextMemoPicture() {
    const std::optional<QRgb> back =
        TextBackColorOn() ? std::optional<QRgb>(overlay::GetBackColor(memoColor())) : std::nullopt;
    if (PendingTategaki) {
        RectangleMemo->FillColor = Qt::transparent;
        RectangleMemo->Bitmap = overlay::PendingVerticalPicture(
            overlay::VerticalTextImage(ImgMemoTategaki->Bitmap, back));
    } else {
        RectangleMemo->FillColor = back ? QColor::fromRgba(*back) : QColor(Qt::transparent);
        RectangleMemo->Bitmap = overlay::HorizontalTextImage(MemoText, MemoFont(), memoColor(),
                                                             SelectionMemoSize(), std::nullopt);
    }
    RectangleMemo->update();
}

void TCanvas2Form::TextMemoColorChange() {
    SetEditMemoTextColor(memoColor()); // with the box's fill
    if (!RectAtEditMemoText->isHidden())
        EditMemoText->raise();
    if (!TextMemoPending())
        return;
    if (PendingTategaki)
        ShowVerticalTextMemo();
    else
        ShowTextMemoPicture();
}

void TCanvas2Form::TextBackColorChange() {
    if (!RectAtEditMemoText->isHidden()) {
        ShowEditBackColor();
        EditMemoText->raise();
    }
    if (TextMemoPending())
        ShowTextMemoPicture();
}

QImage TCanvas2Form::TextMemoPicture() const {
    const overlay::TextMemoLook look{MemoText, MemoFont(), memoColor(), PendingTategaki,
                                     TextBackColorOn()};
    return overlay::TextMemoImage(look, SelectionMemoSize(), ImgMemoTategaki->Bitmap);
}

void TCanvas2Form::SelectionMemoMouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        platform::setSystemCursorFromFile(main_->Folda + QStringLiteral("Data/Drag.cur"));
}

void TCanvas2Form::SelectionMemoMouseUp() {
    platform::reloadSystemCursors();
}

namespace {
// [Enter] in the entry box makes the memo and goes no further: the box does not see it, and
// the window's key handling (which sees every key first, as the application's filter) leaves
// it alone, see EditMemoTextTakesKey.
class EditMemoTextKeys : public QObject {
public:
    explicit EditMemoTextKeys(TCanvas2Form* canvas) : QObject(canvas), canvas_(canvas) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        return canvas_->EditMemoTextKeyDown(static_cast<QKeyEvent*>(e)->key());
    }

private:
    TCanvas2Form* canvas_;
};
} // namespace

void TCanvas2Form::connectTextMemo() {
    EditMemoText->installEventFilter(new EditMemoTextKeys(this));
    connect(SelectionMemo, &TSelectionFrame::mouseDown, this,
            [this](Qt::MouseButton button, QPointF, overlay::Corner) {
                SelectionMemoMouseDown(button);
            });
    connect(SelectionMemo, &TSelectionFrame::mouseUp, this, &TCanvas2Form::SelectionMemoMouseUp);
}

} // namespace zelmar::shell
