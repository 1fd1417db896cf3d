#pragma once
// The version dialog: product name, version, the maker's page address (a click opens it).
#include <QDialog>

class QLabel;

namespace zelmar::shell {

class TZelmar_MainForm;

class TVersionForm : public QDialog {
    Q_OBJECT
public:
    explicit TVersionForm(QWidget* parent = nullptr);

    // Set while the dialog closes in map operation mode: the next hook event is not the user's.
    bool IsVersionFormClosing = false;

    QLabel* ImgIcon = nullptr;
    QLabel* LblName = nullptr;
    QLabel* LblVersion = nullptr;
    QLabel* ImgBanner = nullptr;
    QLabel* LblURL = nullptr;

    void FormMouseMove();
    void LblURLMouseMove();
    void LblURLClick();
    void FormCloseQuery();
    void FormClose();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    void FormCreate();
    void setUrlColor(const QColor& c);
    TZelmar_MainForm* main_ = nullptr;
};

inline constexpr QRgb kGreenYellow = 0xFFADFF2F;
inline constexpr QRgb kLightPink = 0xFFFFB6C1;

} // namespace zelmar::shell
