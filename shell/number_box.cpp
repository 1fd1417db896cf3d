#include "shell/number_box.h"

#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace zelmar::shell {

namespace {

QString formatted(double v, int decimals) {
    // Rounded in floating point: a huge value rounded to a whole number stays defined, and a
    // negative zero ("-0.4" rounded) shows as "0".
    return QString::number(decimals == 0 ? std::round(v) + 0.0 : v, 'f', decimals);
}

// Whether the readers of a box with `decimals` places take `text` as `v` (they read the C form:
// whole-number boxes as integers, the others as decimals), so that what the box shows is what
// is used.
bool readAsShown(const QString& text, double v, int decimals) {
    bool ok = false;
    if (decimals == 0) {
        (void)text.toLongLong(&ok);
        return ok;
    }
    (void)text.toDouble(&ok);
    const double scale = std::pow(10.0, decimals);
    return ok && std::round(v * scale) / scale == v;
}

} // namespace

std::optional<QString> NumberBoxText(const QString& text, double min, double max, int decimals,
                                     bool clampToRange) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return text;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = t.toDouble(&ok); // the C form, as a script or a test writes it
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    if (!clampToRange)
        return text;
    // Typed: held to the range, and a fraction beyond the box's places ("2.5" hours, or a
    // grouped "1,000") rounded to what the box's readers take.
    if (v >= min && v <= max && readAsShown(t, v, decimals))
        return text;
    return formatted(std::clamp(v, min, max), decimals);
}

TNumberBox::TNumberBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
    committed_ = text();
    applyStyle();
    connect(this, &QLineEdit::editingFinished, this, &TNumberBox::onEditingFinished);
}

void TNumberBox::setRange(double min, double max) {
    min_ = min;
    max_ = max;
}

void TNumberBox::setDecimalDigits(int digits) {
    decimals_ = std::max(0, digits);
}

double TNumberBox::Value() const {
    bool ok = false;
    const double v = text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return min_;
    return std::clamp(v, min_, max_);
}

void TNumberBox::setValue(double v) {
    if (!std::isfinite(v))
        v = min_;
    setTextByProgram(formatted(std::clamp(v, min_, max_), decimals_));
}

void TNumberBox::setTextByProgram(const QString& t) {
    const std::optional<QString> held = NumberBoxText(t, min_, max_, decimals_, false);
    if (!held || *held == text())
        return;
    setText(*held);
    committed_ = *held;
    emit Change();
}

void TNumberBox::setFontColor(const QColor& color) {
    fontColor_ = color;
    applyStyle();
}

void TNumberBox::applyStyle() {
    // Dark box so that the white and red numbers of the route table and the scale read well.
    setStyleSheet(QStringLiteral("QLineEdit { background: #2b2f36; color: %1; border: 1px solid "
                                 "#555; border-radius: 2px; padding: 0 3px; }"
                                 "QLineEdit:disabled { background: #5a5e66; color: #bbb; }")
                      .arg(fontColor_.name()));
}

void TNumberBox::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void TNumberBox::onEditingFinished() {
    // Typed text keeps the box's range, as its arrows do; what is no number gives way to the
    // number the box had.
    const std::optional<QString> held = NumberBoxText(text(), min_, max_, decimals_);
    if (!held) {
        setText(committed_);
        return;
    }
    if (*held != text())
        setText(*held);
    if (text() == committed_)
        return;
    committed_ = text();
    emit Change();
}

} // namespace zelmar::shell
