#pragma once
// The helper's one window: it does all the work while it is created and closes itself as soon as
// it is shown, which ends the program.
#include <QWidget>

class QLineEdit;

namespace zelmar::emulation {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QString DataFolda;
    int IEVer = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();

    QLineEdit* Edit1 = nullptr;
};

} // namespace zelmar::emulation
