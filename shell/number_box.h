#pragma once
// A number entry box: a one-line edit that holds a number in a range, shown with a fixed count
// of decimals (0 = integers). Its text can be read as typed; "Change" is raised when the value
// was set by the program or when the user finished editing a changed text.
#include <QLineEdit>

#include <optional>

namespace zelmar::shell {

// What a number box holds for `text`: empty text stays empty (the handlers treat it as no
// number); a finite number inside [min, max] stays as written; one outside is held at the nearer
// end, and one with more places than `decimals` (or in a form the box's readers do not take,
// such as "3.0" in a whole-number box) is rounded, both shown with `decimals`; anything else
// ("abc", "inf", "nan", "1e400") is refused (nothing) and the box keeps what it had. `clampToRange`
// is off for the program's own writes, which show measured values that may lie beyond what a user
// may type (a long leg in yards).
std::optional<QString> NumberBoxText(const QString& text, double min, double max, int decimals,
                                     bool clampToRange = true);

class TNumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberBox(QWidget* parent = nullptr);

    void setRange(double min, double max);
    void setDecimalDigits(int digits);
    double Min() const { return min_; }
    double Max() const { return max_; }
    int DecimalDigits() const { return decimals_; }

    // The text as a number (clamped), or Min when it is not a number.
    double Value() const;
    // Shows v clamped and formatted; raises Change when the text changes.
    void setValue(double v);
    // The program sets the text as it is; raises Change when the text changes. A text that is
    // not a finite number is refused and the box keeps its text.
    void setTextByProgram(const QString& text);

    // Font colour of the number (the route table marks its target row in red).
    void setFontColor(const QColor& color);

signals:
    void Change();
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void onEditingFinished();
    void applyStyle();
    QColor fontColor_ = Qt::white;
    double min_ = 0;
    double max_ = 100;
    int decimals_ = 0;
    QString committed_;
};

} // namespace zelmar::shell
