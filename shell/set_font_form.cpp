/*
 * Creates the dialog with its title and registers it with the main form when that is its parent.
 */
#include "shell/set_font_form.h"

#include "shell/main_form.h"

namespace zelmar::shell {

TSetFontForm::TSetFontForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetFontForm"));
    setWindowTitle(QStringLiteral("フォントの設定"));
    if (auto* m = qobject_cast<TZelmar_MainForm*>(parent))
        m->SetFontForm = this;
}

} // namespace zelmar::shell
