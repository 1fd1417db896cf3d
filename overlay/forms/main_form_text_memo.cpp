// The text memo settings on the main window ("文字挿入", "文字連続挿入", "文字の背景に色を付ける",
// the memo colour's text part) and the font button.
#include "overlay/forms/set_font_form.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace zelmar::shell {

void TZelmar_MainForm::connectTextMemoSettings() {
    connect(CheckBoxMemoText, &QCheckBox::toggled, this, &TZelmar_MainForm::CheckBoxMemoTextChange);
    connect(CheckBoxRenzokuText, &QCheckBox::toggled, this,
            &TZelmar_MainForm::CheckBoxRenzokuTextChange);
    connect(CheckBoxTextBackColor, &QCheckBox::toggled, this,
            &TZelmar_MainForm::CheckBoxTextBackColorChange);
    connect(BtnSetFont, &QPushButton::clicked, this, &TZelmar_MainForm::BtnSetFontClick);
}

void TZelmar_MainForm::CheckBoxMemoTextChange() {
    // Unchecked: the entry box goes, with what was typed in it.
    if (!CheckBoxMemoText->isChecked() && Canvas2Form)
        Canvas2Form->RectAtEditMemoText->hide();
}

void TZelmar_MainForm::CheckBoxRenzokuTextChange() {
    if (CheckBoxRenzokuText->isChecked())
        CheckBoxMemoText->setChecked(true);
}

void TZelmar_MainForm::CheckBoxTextBackColorChange() {
    if (Canvas2Form)
        Canvas2Form->TextBackColorChange();
}

// The text part of ColorPanelMemoChange, which runs it.
void TZelmar_MainForm::ColorPanelMemoTextChange() {
    if (Canvas2Form)
        Canvas2Form->TextMemoColorChange();
}

void TZelmar_MainForm::BtnSetFontClick() {
    if (RadioButtonSokutei->isChecked() || !SetFontForm)
        return;
    // At the top-left of the work area, modal; the overlay stays over the map within this
    // window, so the order is right again once the dialog has gone.
    const QScreen* s = screen();
    const QPoint topLeft = s ? s->availableGeometry().topLeft() : QPoint(0, 0);
    SetFontForm->move(topLeft + QPoint(5, 5));
    SetFontForm->exec();
    restoreWindowOrder();
}

} // namespace zelmar::shell
