#pragma once
#include <QDialog>

namespace zelmar::shell {

// The font dialog for text memos ("フォントの設定"); its controls and work come with the text
// memos.
class TSetFontForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetFontForm(QWidget* parent = nullptr);
};

} // namespace zelmar::shell
