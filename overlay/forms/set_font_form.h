#pragma once
// The font dialog for text memos ("フォントの設定"): family, size, style and vertical writing.
// Every change shows at once in the entry box, a pending text memo and the sample; "OK" keeps
// the changes, "キャンセル" or closing the window brings back what was in force at opening.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace zelmar::shell {

class TCanvas2Form;
class TImageControl;
class TZelmar_MainForm;

// A number box with a slider beside it (the font size); Change when either moved.
class TComboTrackBar : public QWidget {
    Q_OBJECT
public:
    TComboTrackBar(QWidget* parent, int minimum, int maximum);
    int Value() const;
    void setValue(int v);

signals:
    void Change();

private:
    QSpinBox* box_;
    QSlider* slider_;
};

class TSetFontForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetFontForm(QWidget* parent = nullptr);

    // ---- controls ----
    QComboBox* ComboBoxFontName = nullptr;
    TComboTrackBar* ComboTrackBarFontSize = nullptr;
    QCheckBox* CheckBoxBold = nullptr;
    QCheckBox* CheckBoxItalic = nullptr;
    QCheckBox* CheckBoxUnderLine = nullptr;
    QCheckBox* CheckBoxStrikeOut = nullptr;
    QCheckBox* CheckBoxTategaki = nullptr;
    QFrame* RectangleFontSample = nullptr;
    QLabel* LblFontSample = nullptr;
    TImageControl* ImgFontSample = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    // ---- fields ----
    int OldFontNameIndex = -1;
    bool OldFontTategaki = false;
    int OldFontStyle = 0; // bold 1, italic 2, underline 4, strike-out 8
    int OldFontSize = 0;
    double OldEditMemoHeight = 0;
    double OldSelectionMemoWidth = 0;
    double OldSelectionMemoHeight = 0;
    bool IsFontChanged = false;

    // ---- handlers ----
    void FormShow();
    void FormActivate();
    void ComboBoxFontNameChange();
    void ComboTrackBarFontSizeChange();
    void CheckBoxBoldChange();
    void CheckBoxItalicChange();
    void CheckBoxUnderLineChange();
    void CheckBoxStrikeOutChange();
    void CheckBoxTategakiChange();
    void BtnOKClick();
    void BtnCancelClick();
    void FormClose();
    // The entry box's height for the sample's font.
    void UpdateEditHeight();
    // The sample, and a pending text memo, as the vertical flag and the font now stand.
    void UpdateFontSample();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Every way of closing (OK, キャンセル, the window's close button, Esc) passes here.
    void done(int r) override;

private:
    void FormCreate();
    void connectControls();
    // A style box changed: its bit in the sample's style, copied to the memo fonts.
    void styleBoxChange(QCheckBox* box, int bit);
    // After a family, size or style change: entry box height, sample, change flag.
    void fontChanged();
    void setSampleFont(const QFont& font);
    void centreSampleImage();
    TCanvas2Form* canvas() const;
    TZelmar_MainForm* main_ = nullptr;
    QFont sampleFont_;
    QString openingFamily_; // the memo font's family when the dialog opened
    bool loading_ = false;  // FormShow is filling the controls: no change of the user's
};

inline const QString kFontSampleText = QStringLiteral("あいう AaBbCc");
// The size box's range; only the lower bound is fixed.
inline constexpr int kMinFontSize = 8;
inline constexpr int kMaxFontSize = 144;

} // namespace zelmar::shell
