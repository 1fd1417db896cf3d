/*
 * Lets the user edit the memo font live and puts the opening state back unless OK is pressed.
 * Showing the dialog runs FormShow, which copies the canvas's memo font into the controls, the
 * sample and the Old values while loading_ keeps the handlers quiet. After that a family, size or
 * style control runs its handler, which changes sampleFont_ and the canvas's memo font alike and
 * ends in fontChanged. IsFontChanged carries the outcome to FormClose: OK clears it first, while
 * the other ways of closing leave it as the handlers set it. Without a canvas the handlers change
 * the sample alone.
 */
#include "overlay/forms/set_font_form.h"

#include "overlay/memo_font.h"
#include "overlay/tategaki.h"
#include "overlay/text_memo_image.h"
#include "shell/canvas2_form.h"
#include "shell/color_panel.h"
#include "shell/form_builder.h"
#include "shell/image_control.h"
#include "shell/main_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>

namespace zelmar::shell {

// The number box holds the value and the slider follows it. Ranges are set before the signals are
// connected, so building the control emits no Change.
TComboTrackBar::TComboTrackBar(QWidget* parent, int minimum, int maximum)
    : QWidget(parent), box_(new QSpinBox(this)), slider_(new QSlider(Qt::Horizontal, this)) {
    box_->setObjectName(QStringLiteral("ComboTrackBarFontSizeBox"));
    slider_->setObjectName(QStringLiteral("ComboTrackBarFontSizeSlider"));
    box_->setRange(minimum, maximum);
    slider_->setRange(minimum, maximum);
    box_->setGeometry(0, 0, 60, 24);
    slider_->setGeometry(66, 2, 120, 20);
    // Each new value gives one Change, whichever part moved. Typing 24 moves the slider to 24,
    // whose signal sets the box to the 24 it already has and so stops there. Dragging the slider
    // to 24 sets the box, which finds the slider already at 24 and only emits.
    connect(box_, &QSpinBox::valueChanged, this, [this](int v) {
        if (slider_->value() != v)
            slider_->setValue(v);
        emit Change();
    });
    connect(slider_, &QSlider::valueChanged, box_, &QSpinBox::setValue);
}

int TComboTrackBar::Value() const {
    return box_->value();
}

void TComboTrackBar::setValue(int v) {
    box_->setValue(v);
}

// With a parent that is not the main form, main_ stays null, canvas() returns null and FormShow
// leaves the controls as FormCreate made them.
TSetFontForm::TSetFontForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetFontForm"));
    setWindowTitle(QStringLiteral("フォントの設定"));
    if ((main_ = qobject_cast<TZelmar_MainForm*>(parent)))
        main_->SetFontForm = this;
    FormCreate();
}

// Creates the children with fixed geometry and start values. The signals are connected last, so
// setting the start size here runs no handler and reaches no canvas.
void TSetFontForm::FormCreate() {
    setFixedSize(420, 330);
    caption(this, 12, 16, QStringLiteral("フォント名:"));
    ComboBoxFontName =
        place<QComboBox>(this, QStringLiteral("ComboBoxFontName"), {90, 12, 318, 26});
    ComboBoxFontName->setMaxVisibleItems(20);
    caption(this, 12, 52, QStringLiteral("サイズ:"));
    ComboTrackBarFontSize = new TComboTrackBar(this, kMinFontSize, kMaxFontSize);
    ComboTrackBarFontSize->setObjectName(QStringLiteral("ComboTrackBarFontSize"));
    ComboTrackBarFontSize->setGeometry(90, 48, 190, 26);
    ComboTrackBarFontSize->setValue(overlay::kMemoFontSize);

    auto* style = place<QGroupBox>(this, QStringLiteral("GroupBoxStyle"), {12, 84, 190, 84},
                                   QStringLiteral("スタイル"));
    CheckBoxBold = place<QCheckBox>(style, QStringLiteral("CheckBoxBold"), {10, 22, 80, 22},
                                    QStringLiteral("太字"));
    CheckBoxItalic = place<QCheckBox>(style, QStringLiteral("CheckBoxItalic"), {96, 22, 80, 22},
                                      QStringLiteral("斜体"));
    CheckBoxUnderLine = place<QCheckBox>(style, QStringLiteral("CheckBoxUnderLine"),
                                         {10, 50, 80, 22}, QStringLiteral("下線"));
    CheckBoxStrikeOut = place<QCheckBox>(style, QStringLiteral("CheckBoxStrikeOut"),
                                         {96, 50, 90, 22}, QStringLiteral("打消し線"));
    CheckBoxTategaki = place<QCheckBox>(this, QStringLiteral("CheckBoxTategaki"),
                                        {220, 110, 90, 22}, QStringLiteral("縦書き"));

    auto* sample = place<QGroupBox>(this, QStringLiteral("GroupBoxSample"), {12, 176, 396, 104},
                                    QStringLiteral("サンプル"));
    RectangleFontSample =
        place<QFrame>(sample, QStringLiteral("RectangleFontSample"), {8, 20, 380, 76});
    LblFontSample = place<QLabel>(RectangleFontSample, QStringLiteral("LblFontSample"),
                                  {0, 0, 380, 76}, kFontSampleText);
    LblFontSample->setAlignment(Qt::AlignCenter);
    // The family named for the sample does not exist here; a Japanese family that comes with
    // the program's fonts takes its place.
    setSampleFont(overlay::DefaultMemoFont());
    ImgFontSample =
        place<TImageControl>(RectangleFontSample, QStringLiteral("ImgFontSample"), {0, 0, 10, 10});
    ImgFontSample->setHitTest(false);
    ImgFontSample->hide();

    BtnOK =
        place<QPushButton>(this, QStringLiteral("BtnOK"), {224, 292, 88, 28}, QStringLiteral("OK"));
    BtnCancel = place<QPushButton>(this, QStringLiteral("BtnCancel"), {320, 292, 88, 28},
                                   QStringLiteral("キャンセル"));
    BtnOK->setDefault(true);
    connectControls();
}

void TSetFontForm::connectControls() {
    connect(ComboBoxFontName, &QComboBox::currentIndexChanged, this,
            &TSetFontForm::ComboBoxFontNameChange);
    connect(ComboTrackBarFontSize, &TComboTrackBar::Change, this,
            &TSetFontForm::ComboTrackBarFontSizeChange);
    connect(CheckBoxBold, &QCheckBox::toggled, this, &TSetFontForm::CheckBoxBoldChange);
    connect(CheckBoxItalic, &QCheckBox::toggled, this, &TSetFontForm::CheckBoxItalicChange);
    connect(CheckBoxUnderLine, &QCheckBox::toggled, this, &TSetFontForm::CheckBoxUnderLineChange);
    connect(CheckBoxStrikeOut, &QCheckBox::toggled, this, &TSetFontForm::CheckBoxStrikeOutChange);
    connect(CheckBoxTategaki, &QCheckBox::toggled, this, &TSetFontForm::CheckBoxTategakiChange);
    connect(BtnOK, &QPushButton::clicked, this, &TSetFontForm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TSetFontForm::BtnCancelClick);
}

// Looked up afresh on each call rather than kept, so callers see the main form's present pointer
// and must test it for null.
TCanvas2Form* TSetFontForm::canvas() const {
    return main_ ? main_->Canvas2Form : nullptr;
}

// Changes the member and the label together. The handlers read sampleFont_ back to build the next
// font and to measure text, so setting the label alone would lose the change at the next edit.
void TSetFontForm::setSampleFont(const QFont& font) {
    sampleFont_ = font;
    LblFontSample->setFont(font);
}

void TSetFontForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as when a minimised window is
    // restored. Running FormShow for those would take the half-edited font as the opening state,
    // and Cancel could no longer undo it.
    if (!e->spontaneous())
        FormShow();
}

// Takes the snapshot that FormClose restores, and fills the controls from the memo font. The
// setters below emit the same signals as the user's own changes; loading_ makes the handlers
// return at once, so nothing is written back to the canvas meanwhile.
void TSetFontForm::FormShow() {
    TCanvas2Form* c = canvas();
    if (!c)
        return;
    loading_ = true;
    // The list is filled at the first showing only and reused afterwards.
    if (ComboBoxFontName->count() == 0) {
        ComboBoxFontName->addItems(overlay::InstalledFontFamilies());
        // Filling a list selects its first entry; nothing is chosen until a family matches.
        ComboBoxFontName->setCurrentIndex(-1);
    }
    const QFont font = c->MemoFont();
    openingFamily_ = font.family();
    const int at =
        ComboBoxFontName->findText(font.family(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        ComboBoxFontName->setCurrentIndex(at);
        OldFontNameIndex = at;
    }
    // One number holds the whole style: bold with underline is 1 + 4 = 5, and each box below tests
    // its own bit.
    OldFontStyle = overlay::FontStyleBits(font);
    CheckBoxBold->setChecked(OldFontStyle & overlay::kFontBold);
    CheckBoxItalic->setChecked(OldFontStyle & overlay::kFontItalic);
    CheckBoxUnderLine->setChecked(OldFontStyle & overlay::kFontUnderline);
    CheckBoxStrikeOut->setChecked(OldFontStyle & overlay::kFontStrikeOut);
    ComboTrackBarFontSize->setValue(font.pixelSize());
    // Read back from the control, so it is the size after the box's range of 8 to 144 has been
    // applied, and the sample below uses the same number.
    OldFontSize = ComboTrackBarFontSize->Value();
    // The sample: the selected family, the boxes' style, the size, the memo colour. A family
    // the list does not hold stays the memo's own in the sample too, so the sample and the
    // pending memo's frame are measured in the font the memo is written in.
    QFont sample = sampleFont_;
    sample.setFamily(at >= 0 ? ComboBoxFontName->currentText() : font.family());
    overlay::SetFontStyleBits(sample,
                              (CheckBoxBold->isChecked() ? overlay::kFontBold : 0) |
                                  (CheckBoxItalic->isChecked() ? overlay::kFontItalic : 0) |
                                  (CheckBoxUnderLine->isChecked() ? overlay::kFontUnderline : 0) |
                                  (CheckBoxStrikeOut->isChecked() ? overlay::kFontStrikeOut : 0));
    sample.setPixelSize(OldFontSize);
    setSampleFont(sample);
    // main_ needs no test here: canvas() returned a form, which it does only when main_ is set.
    const QRgb memoColor = main_->ColorPanelMemo->Color();
    LblFontSample->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(memoColor).name(QColor::HexArgb)));
    if (CheckBoxTategaki->isChecked()) {
        // Drawn before centring, because centreSampleImage works from the control's height at that
        // moment.
        c->TategakiDraw(ImgFontSample, kFontSampleText);
        centreSampleImage();
        ImgFontSample->show();
        LblFontSample->hide();
    } else {
        LblFontSample->show();
        ImgFontSample->hide();
    }
    // The vertical flag has no counterpart in the memo font. It is the box's own state, kept from
    // one showing to the next, so the box is read here and not set.
    OldFontTategaki = CheckBoxTategaki->isChecked();
    // The sample's ground is the text box colour whether or not the box is in use.
    RectangleFontSample->setStyleSheet(
        QStringLiteral("QFrame#RectangleFontSample { background: %1; }")
            .arg(QColor::fromRgba(overlay::GetBackColor(memoColor)).name(QColor::HexArgb)));
    OldEditMemoHeight = c->RectAtEditMemoText->height();
    OldSelectionMemoWidth = c->SelectionMemoSize().width();
    OldSelectionMemoHeight = c->SelectionMemoSize().height();
    IsFontChanged = false;
    // Cleared last, once every control has its value; from here on a signal counts as the user's
    // change.
    loading_ = false;
}

void TSetFontForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The event comes both when the window gains and when it loses activation; the test lets only
    // the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TSetFontForm::FormActivate() {
    // The overlay stays over the map inside the main window; this dialog stays above both.
    if (TCanvas2Form* c = canvas())
        c->bringToTop();
}

// Centres vertically and leaves x alone. In the 76 pixel high frame a picture 60 high goes to y =
// 8; one 100 high goes to -12, so the frame cuts it equally above and below.
void TSetFontForm::centreSampleImage() {
    ImgFontSample->move(ImgFontSample->x(),
                        (RectangleFontSample->height() - ImgFontSample->height()) / 2);
}

// An index below 0 means that no family is chosen, as after the list is first filled, so there is
// no name to apply.
void TSetFontForm::ComboBoxFontNameChange() {
    if (loading_ || ComboBoxFontName->currentIndex() < 0)
        return;
    QFont f = sampleFont_;
    f.setFamily(ComboBoxFontName->currentText());
    setSampleFont(f);
    if (TCanvas2Form* c = canvas()) {
        // Works on a copy of the memo's own font and replaces the family alone, so its other
        // attributes stay.
        QFont memo = c->MemoFont();
        memo.setFamily(f.family());
        c->SetMemoFont(memo);
    }
    fontChanged();
}

void TSetFontForm::ComboTrackBarFontSizeChange() {
    if (loading_)
        return;
    const int size = ComboTrackBarFontSize->Value();
    QFont f = sampleFont_;
    f.setPixelSize(size);
    setSampleFont(f);
    if (TCanvas2Form* c = canvas()) {
        QFont memo = c->MemoFont();
        memo.setPixelSize(size);
        c->SetMemoFont(memo);
    }
    fontChanged();
}

// Shared by the four style boxes. The bits come from the sample and are then written whole to both
// fonts, so the memo takes the sample's full style. With bold set (1), checking italic gives 1 | 2
// = 3; unchecking bold then gives 3 & ~1 = 2.
void TSetFontForm::styleBoxChange(QCheckBox* box, int bit) {
    if (loading_)
        return;
    int bits = overlay::FontStyleBits(sampleFont_);
    bits = box->isChecked() ? (bits | bit) : (bits & ~bit);
    QFont f = sampleFont_;
    overlay::SetFontStyleBits(f, bits);
    setSampleFont(f);
    if (TCanvas2Form* c = canvas()) {
        QFont memo = c->MemoFont();
        overlay::SetFontStyleBits(memo, bits);
        c->SetMemoFont(memo);
    }
    fontChanged();
}

void TSetFontForm::CheckBoxBoldChange() {
    styleBoxChange(CheckBoxBold, overlay::kFontBold);
}
void TSetFontForm::CheckBoxItalicChange() {
    styleBoxChange(CheckBoxItalic, overlay::kFontItalic);
}
void TSetFontForm::CheckBoxUnderLineChange() {
    styleBoxChange(CheckBoxUnderLine, overlay::kFontUnderline);
}
void TSetFontForm::CheckBoxStrikeOutChange() {
    styleBoxChange(CheckBoxStrikeOut, overlay::kFontStrikeOut);
}

// Turns a pending text memo by a quarter when vertical writing goes on and back to 0 when it goes
// off. It changes no font itself, but UpdateFontSample may, by unchecking the underline and
// strike-out boxes.
void TSetFontForm::CheckBoxTategakiChange() {
    if (loading_)
        return;
    TCanvas2Form* c = canvas();
    if (c && c->TextMemoPending())
        c->SelectionMemo->setRotationAngle(CheckBoxTategaki->isChecked() ? 90 : 0);
    UpdateFontSample();
    IsFontChanged = true;
}

// UpdateFontSample comes after the height so that both work from the sampleFont_ the caller has
// just set. The flag is what makes FormClose undo the change.
void TSetFontForm::fontChanged() {
    UpdateEditHeight();
    UpdateFontSample();
    IsFontChanged = true;
}

void TSetFontForm::UpdateEditHeight() {
    if (TCanvas2Form* c = canvas())
        c->SetEditMemoHeight(overlay::EditBoxHeight(sampleFont_));
}

// Can call itself through the style boxes. In vertical mode, unchecking a checked underline or
// strike-out box emits toggled, which leads through styleBoxChange and fontChanged back here. The
// recursion ends because setChecked to the present state emits nothing, so an inner call finds the
// box already clear.
void TSetFontForm::UpdateFontSample() {
    const bool vertical = CheckBoxTategaki->isChecked();
    // Disabling stops the user only; the setChecked calls below still work on a disabled box.
    CheckBoxUnderLine->setEnabled(!vertical);
    CheckBoxStrikeOut->setEnabled(!vertical);
    TCanvas2Form* c = canvas();
    if (vertical) {
        if (c)
            c->TategakiDraw(ImgFontSample, kFontSampleText);
        centreSampleImage();
        ImgFontSample->show();
        LblFontSample->hide();
        // Vertical text is neither underlined nor struck out (the boxes' own handlers take the
        // bits off the memo fonts).
        CheckBoxUnderLine->setChecked(false);
        CheckBoxStrikeOut->setChecked(false);
        // Comes after the boxes are cleared, so the pending memo is shown with the underline and
        // strike-out bits already off its font.
        if (c && c->TextMemoPending())
            c->ShowVerticalTextMemo();
    } else {
        ImgFontSample->hide();
        LblFontSample->show();
        // Measured with sampleFont_, to which the handlers give the same family, style and size as
        // the memo's font.
        if (c && c->TextMemoPending())
            c->ShowHorizontalTextMemo(overlay::MeasureMemoText(c->MemoText, sampleFont_));
    }
}

// The flag must be cleared before accept(), which goes through done() to FormClose; still set
// there, it would undo the changes the user has just confirmed.
void TSetFontForm::BtnOKClick() {
    IsFontChanged = false;
    accept();
}

// Leaves IsFontChanged as it is, so FormClose, reached through done(), puts the old state back if
// anything was changed.
void TSetFontForm::BtnCancelClick() {
    reject();
}

// FormClose runs first, so the old font is back in the canvas before QDialog hides the dialog and
// reports its result.
void TSetFontForm::done(int r) {
    FormClose();
    QDialog::done(r);
}

// Undoes the edits if the flag is still set; otherwise it only raises the overlay. The style boxes
// and the size control are not reset from the Old values here, since FormShow fills them from the
// memo font at the next showing.
void TSetFontForm::FormClose() {
    TCanvas2Form* c = canvas();
    if (IsFontChanged && c) {
        QFont f = c->MemoFont();
        // The family in force at opening: list entry OldFontNameIndex when the list held it,
        // else the memo's own, which no entry names.
        f.setFamily(openingFamily_);
        overlay::SetFontStyleBits(f, OldFontStyle);
        f.setPixelSize(OldFontSize);
        // Both fonts are restored before the vertical flag, because the flag's handler redraws the
        // sample and a pending memo from them.
        c->SetMemoFont(f);
        setSampleFont(f);
        c->SetEditMemoHeight(OldEditMemoHeight);
        c->SetSelectionMemoSize(QSizeF(OldSelectionMemoWidth, OldSelectionMemoHeight));
        CheckBoxTategaki->setChecked(OldFontTategaki);
        UpdateEditHeight();
        // Called directly as well, since the flag's handler runs only when the box really changes
        // state.
        UpdateFontSample();
    }
    // Restoring the vertical flag can run CheckBoxTategakiChange, which sets this again; it is
    // cleared so that a later close finds nothing to undo.
    IsFontChanged = false;
    if (c)
        c->bringToTop();
}

} // namespace zelmar::shell
